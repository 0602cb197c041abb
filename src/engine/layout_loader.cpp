/*
 * Turns a layout text into a tree of nodes, in two passes: a replaceable reader makes a record of
 * the text, then build walks that record and calls itself for the children. loadFile only finds
 * and reads the file and hands its text to loadText, which picks the binding that answers
 * callbacks before the first node is built. Fields does the typed reading of one record and
 * reports through the load's Context, so a bad field costs a log line and not the load. An empty
 * root in the result means that no tree was made.
 */
#include "engine/layout_loader.hpp"

#include <algorithm>
#include <cmath>

#include "engine/director.hpp"
#include "engine/label.hpp"
#include "engine/rich_text.hpp"
#include "engine/screen.hpp"
#include "engine/scroll_view.hpp"
#include "engine/sprite.hpp"
#include "runtime/file_text.hpp"
#include "runtime/index_cast.hpp"
#include "runtime/record_reader.hpp"
#include "runtime/text_place.hpp"

namespace arpg::engine {

using runtime::Table;
using runtime::Value;

void ControllerRegistry::add(std::string name, std::shared_ptr<LayoutBinding> controller) {
  // A second controller under the same name replaces the first. The registry shares ownership,
  // while find hands out a plain pointer that the caller must not keep past such a replacement.
  controllers_[std::move(name)] = std::move(controller);
}

LayoutBinding* ControllerRegistry::find(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.get();
}

// One load's state, passed down the recursion. The binding is borrowed and may be null; a button
// that names a callback is then reported like one whose name is unknown.
struct LayoutLoader::Context {
  std::string file;
  LayoutBinding* binding = nullptr;
  Director& director;

  void fault(const std::string& where, const std::string& what) const {
    director.log("layout " + file + ": node " + where + ": " + what);
  }
};

namespace {

// Keys every node accepts, then the keys of each kind. Anything else is reported, so that a
// misspelt key in a layout does not pass unnoticed.
constexpr std::string_view kCommonKeys[] = {
    "kind",   "tag",    "name",     "x",     "y",       "pos",     "anchor", "size",    "scale",
    "scaleX", "scaleY", "rotation", "color", "opacity", "visible", "z",      "children"};

// Typed access to one node record. It holds references only, so the table, the path and the key
// list must outlive it. The getters treat nil as absent and stay silent; a wrong type is reported
// and the default returned.
struct Fields {
  const Table& t;
  const std::string& where;
  const LayoutLoader::Context& ctx;
  const std::vector<std::string_view>& extra;

  bool known(std::string_view k) const {
    for (auto c : kCommonKeys) {
      if (c == k)
        return true;
    }
    for (auto c : extra) {
      if (c == k)
        return true;
    }
    return false;
  }
  // Must run after build has filled the kind's extra keys, or those would be reported as unknown.
  // Entries without a text key are reported too, since a node record has no use for list items.
  void checkKeys() const {
    t.forEach([&](const Value& k, const Value&) {
      if (!k.isText() || !known(k.text())) {
        ctx.fault(where, "unknown key " +
                             (k.isText() ? std::string(k.text()) : std::string("[positional]")));
      }
    });
  }
  bool has(std::string_view k) const { return !t.get(k).isNil(); }
  double number(std::string_view k, double def) const {
    Value v = t.get(k);
    if (v.isNil())
      return def;
    if (!v.isNumber()) {
      ctx.fault(where, std::string(k) + " is not a number");
      return def;
    }
    return v.number();
  }
  bool flag(std::string_view k, bool def) const {
    Value v = t.get(k);
    if (v.isNil())
      return def;
    if (!v.isNumber() || (v.number() != 0 && v.number() != 1)) {
      ctx.fault(where, std::string(k) + " is not 0 or 1");
      return def;
    }
    return v.number() == 1;
  }
  std::string text(std::string_view k, std::string def = {}) const {
    Value v = t.get(k);
    if (v.isNil())
      return def;
    if (!v.isText()) {
      ctx.fault(where, std::string(k) + " is not a text");
      return def;
    }
    return std::string(v.text());
  }
  // A pair {a, b} of numbers.
  bool pair(std::string_view k, double& a, double& b) const {
    Value v = t.get(k);
    if (v.isNil())
      return false;
    const auto& p = v.table();
    if (!p || p->length() != 2 || !p->get(1).isNumber() || !p->get(2).isNumber()) {
      ctx.fault(where, std::string(k) + " is not a pair of numbers");
      return false;
    }
    a = p->get(1).number();
    b = p->get(2).number();
    return true;
  }
  bool color(std::string_view k, Color3& out) const {
    Value v = t.get(k);
    if (v.isNil())
      return false;
    const auto& p = v.table();
    // Dereferences p, so it may be called only after the null and length tests; the order of the
    // || chain below sees to that.
    auto ok = [&](int i) {
      Value c = p->get(i);
      return c.isNumber() && c.number() >= 0 && c.number() <= 255;
    };
    if (!p || p->length() != 3 || !ok(1) || !ok(2) || !ok(3)) {
      ctx.fault(where, std::string(k) + " is not three numbers from 0 to 255");
      return false;
    }
    // Fractions are cut off: 127.9 becomes 127. The range test above keeps the casts within a
    // byte.
    out = Color3{static_cast<std::uint8_t>(p->get(1).number()),
                 static_cast<std::uint8_t>(p->get(2).number()),
                 static_cast<std::uint8_t>(p->get(3).number())};
    return true;
  }
};

HAlign alignOf(const std::string& s, const Fields& f) {
  if (s == "center")
    return HAlign::Center;
  if (s == "right")
    return HAlign::Right;
  if (s != "left")
    f.ctx.fault(f.where, "align " + s + " is not left, center or right");
  return HAlign::Left;
}

// Null when the key is absent or empty, so the caller leaves that state's background alone. A
// frame that the cache lacks is reported, yet the sprite is still made from its name.
std::shared_ptr<Scale9Sprite> backgroundOf(Director& d, const Fields& f, std::string_view key) {
  std::string frame = f.text(key);
  if (frame.empty())
    return nullptr;
  if (!d.surface().spriteFrameSize(frame))
    f.ctx.fault(f.where, "frame " + frame + " is not in the frame cache");
  return Scale9Sprite::createWithFrame(d.surface(), frame);
}

}  // namespace

RecordReader sharedLayoutReader() {
  return [](std::string_view text, std::string& error) -> runtime::TablePtr {
    runtime::RecordRead read =
        runtime::readRecord(text, runtime::RecordReaderLimits{kLayoutMaxDepth});
    if (read.blank()) {
      error = "the text is empty";
    } else if (!read.ok()) {
      // The reader's byte offset is turned into a place in the text while the text is still at
      // hand; the loader only passes the message on.
      error = read.error + " at " + runtime::textPlace(text, read.offset);
    }
    return read.record;
  };
}

LayoutLoader::LayoutLoader(Director& director) : director_(director) {}

// Makes the node by its kind first, then applies the common fields over it, then adds the
// children. Null means the kind was missing or unknown, and the children of such a record are
// never visited. The path counts list positions from 1: root/2/1 is the first entry under the
// root's second.
NodePtr LayoutLoader::build(Context& ctx, const Table& t, const std::string& where) {
  std::string kind;
  if (Value k = t.get("kind"); k.isText())
    kind = std::string(k.text());
  std::vector<std::string_view> extra;
  NodePtr node;
  Fields probe{t, where, ctx, extra};
  if (kind == "Node") {
    node = Node::create();
  } else if (kind == "Layer") {
    node = Layer::create();
  } else if (kind == "LayerColor") {
    // Starting values only: color, opacity and size among the common fields below replace them
    // when given.
    node = LayerColor::create(Color3{0, 0, 0}, 255, kDesignSize);
  } else if (kind == "Sprite" || kind == "Scale9Sprite") {
    extra = {"frame", "file", "preferredSize"};
    std::string frame = probe.text("frame"), file = probe.text("file");
    const Surface& surface = director_.surface();
    if (!frame.empty() && !surface.spriteFrameSize(frame)) {
      ctx.fault(where, "frame " + frame + " is not in the frame cache");
    }
    if (kind == "Sprite") {
      // A frame wins over a file when both are named.
      node = !frame.empty()  ? Sprite::createWithFrame(surface, frame)
             : !file.empty() ? Sprite::createWithFile(surface, file)
                             : Sprite::create();
    } else {
      auto s9 = !frame.empty() ? Scale9Sprite::createWithFrame(surface, frame)
                               : Scale9Sprite::createWithFile(surface, file);
      double w = 0, h = 0;
      if (probe.pair("preferredSize", w, h))
        s9->setPreferredSize({w, h});
      node = s9;
    }
  } else if (kind == "Label") {
    extra = {"text", "font", "fontSize", "width", "align", "outline", "outlineColor"};
    auto l = Label::create(director_.measuringSurface(), probe.text("text"), probe.text("font"),
                           probe.number("fontSize", 20));
    l->setWrapWidth(probe.number("width", 0));
    if (probe.has("align"))
      l->setHAlign(alignOf(probe.text("align"), probe));
    // Read even without an outline, so that a bad colour is reported. color leaves oc untouched on
    // failure, which keeps it black.
    Color3 oc{0, 0, 0};
    probe.color("outlineColor", oc);
    if (probe.has("outline"))
      l->enableOutline(oc, probe.number("outline", 0));
    node = l;
  } else if (kind == "RichLabel") {
    extra = {"text", "font", "fontSize", "maxWidth"};
    auto r = RichLabel::create(director_.measuringSurface(), probe.text("font"),
                               probe.number("fontSize", 20), probe.number("maxWidth", 0),
                               director_.diagnostics());
    r->setText(probe.text("text"));
    node = r;
  } else if (kind == "ControlButton") {
    extra = {"title",    "font",          "fontSize", "normal",  "highlighted",
             "disabled", "preferredSize", "enabled",  "callback"};
    auto b = ControlButton::create();
    if (auto bg = backgroundOf(director_, probe, "normal"))
      b->setBackground(ControlState::Normal, bg);
    if (auto bg = backgroundOf(director_, probe, "highlighted"))
      b->setBackground(ControlState::Highlighted, bg);
    if (auto bg = backgroundOf(director_, probe, "disabled"))
      b->setBackground(ControlState::Disabled, bg);
    if (probe.has("title"))
      b->setTitle(director_.measuringSurface(), probe.text("title"), probe.text("font"),
                  probe.number("fontSize", 20));
    double w = 0, h = 0;
    if (probe.pair("preferredSize", w, h))
      b->setPreferredSize({w, h});
    b->setEnabled(probe.flag("enabled", true));
    if (std::string cb = probe.text("callback"); !cb.empty()) {
      // Without a binding the handler is empty, which leads to the same fault as an unknown name.
      // The button is kept either way, just without this handler.
      ControlHandler h2 = ctx.binding ? ctx.binding->callbackNamed(cb) : ControlHandler{};
      if (h2) {
        b->addHandler(kTouchUpInside, std::move(h2));
      } else {
        ctx.fault(where, "no callback named " + cb);
      }
    }
    node = b;
  } else if (kind == "ScrollView") {
    extra = {"viewSize", "contentSize", "direction", "bounce", "clip"};
    auto v = ScrollView::create({0, 0});
    double w = 0, h = 0;
    if (probe.pair("viewSize", w, h))
      v->setViewSize({w, h});
    if (probe.pair("contentSize", w, h))
      v->setScrolledSize({w, h});
    // Both "vertical" and an unknown word leave the direction that create gave; only the unknown
    // word is reported.
    std::string dir = probe.text("direction", "vertical");
    if (dir == "horizontal") {
      v->setDirection(ScrollDirection::Horizontal);
    } else if (dir == "both") {
      v->setDirection(ScrollDirection::Both);
    } else if (dir != "vertical") {
      ctx.fault(where, "direction " + dir + " is not vertical, horizontal or both");
    }
    v->setBounceable(probe.flag("bounce", true));
    v->setClipsToBounds(probe.flag("clip", true));
    node = v;
  } else {
    ctx.fault(where, kind.empty() ? "no kind" : "unknown kind " + kind + "; left out");
    return nullptr;
  }

  Fields f{t, where, ctx, extra};
  f.checkKeys();
  if (f.has("tag")) {
    double tag = f.number("tag", Node::kNoTag);
    // The bound keeps the cast within int and also stops infinity, which equals its own floor. So
    // 7 passes, while 7.5 and 3e9 are refused with the same message.
    if (std::floor(tag) == tag && std::abs(tag) < 2.0e9) {
      node->setTag(static_cast<int>(tag));
    } else {
      ctx.fault(where, "tag is not a whole number");
    }
  }
  if (f.has("name"))
    node->setName(f.text("name"));
  double a = 0, b = 0;
  // Comes after the kind's own setup, so for a Label it replaces the size worked out from the
  // text, until a setter lays the text out again.
  if (f.pair("size", a, b))
    node->setContentSize({a, b});
  if (f.pair("anchor", a, b))
    node->setAnchorPoint({a, b});
  if (f.pair("pos", a, b))
    node->setPosition(a, b);
  // pos is applied first and serves as the default here, so x or y overrides one coordinate: pos
  // {10, 20} with x 5 gives (5, 20).
  node->setPosition(f.number("x", node->position().x), f.number("y", node->position().y));
  // The uniform scale goes first so that a single axis can differ: scale 2 with scaleX 3 gives 3
  // across and 2 up. In the other order scale would overwrite the axis.
  if (f.has("scale"))
    node->setScale(f.number("scale", 1));
  if (f.has("scaleX"))
    node->setScaleX(f.number("scaleX", 1));
  if (f.has("scaleY"))
    node->setScaleY(f.number("scaleY", 1));
  node->setRotation(f.number("rotation", 0));
  Color3 c;
  if (f.color("color", c))
    node->setColor(c);
  double op = f.number("opacity", node->opacity());
  // Clamped before the conversion, so 300 becomes 255 and -5 becomes 0. A value that toInteger
  // refuses leaves the opacity as it was.
  node->setOpacity(
      runtime::toInteger<std::uint8_t>(std::clamp(op, 0.0, 255.0)).value_or(node->opacity()));
  node->setVisible(f.flag("visible", true));

  if (Value kids = t.get("children"); !kids.isNil()) {
    const auto& list = kids.table();
    if (!list) {
      ctx.fault(where, "children is not a list");
    } else {
      for (std::size_t i = 1; i <= list->length(); ++i) {
        std::string childWhere = where + "/" + std::to_string(i);
        runtime::TablePtr rec = list->get(static_cast<int>(i)).table();
        if (!rec) {
          ctx.fault(childWhere, "is not a record");
          // A bad entry is skipped alone; its siblings are still built and keep their own numbers
          // in the path.
          continue;
        }
        NodePtr child = build(ctx, *rec, childWhere);
        if (!child)
          continue;
        // z is an argument of the parent's addChild, so it is read here and not in the child's own
        // build. The extra keys passed are this node's, which does no harm because number does not
        // consult them.
        double zv = Fields{*rec, childWhere, ctx, extra}.number("z", 0);
        // Written as a negation so that NaN, which fails every comparison, is caught as well. The
        // cast below then fits an int and drops the fraction: 2.7 becomes 2.
        if (!(std::abs(zv) < 1.0e6)) {
          ctx.fault(childWhere, "z is out of range");
          zv = 0;
        }
        int z = static_cast<int>(zv);
        node->addChild(child, z);
      }
    }
  }
  return node;
}

LayoutLoader::Result LayoutLoader::loadText(std::string_view text, std::string_view name,
                                            LayoutBinding* owner) {
  Result out;
  if (!reader_) {
    director_.log("layout " + std::string(name) + ": no layout-file reader is loaded");
    return out;
  }
  std::string error;
  runtime::TablePtr doc = reader_(text, error);
  if (!doc) {
    director_.log("layout " + std::string(name) + ": not a record: " + error);
    return out;
  }
  Context ctx{std::string(name), owner, director_};
  if (Value c = doc->get("controller"); c.isText()) {
    // The name is reported back even when nothing is registered under it, or when the load later
    // fails for want of a root.
    out.controller = std::string(c.text());
    LayoutBinding* registered = director_.controllers().find(out.controller);
    if (!registered) {
      director_.log("layout " + std::string(name) + ": no controller class named " +
                    out.controller);
    }
    // A given owner goes before the registered controller. The lookup above still runs, so a
    // missing controller is logged with an owner too.
    if (!ctx.binding)
      ctx.binding = registered;
  }
  runtime::TablePtr root = doc->get("root").table();
  if (!root) {
    director_.log("layout " + std::string(name) + ": no root record");
    return out;
  }
  out.root = build(ctx, *root, "root");
  return out;
}

LayoutLoader::Result LayoutLoader::loadFile(std::string_view path, LayoutBinding* owner) {
  std::string why;
  std::optional<std::filesystem::path> where = root_->file(path, why);
  if (!where) {
    director_.log("layout " + std::string(path) + ": " + why);
    return {};
  }
  // The size cap applies to the read itself. The text stays owned by this local until loadText,
  // which only views it, has returned.
  runtime::FileText file = runtime::readFileText(*where, kLayoutMaxBytes);
  if (!file.ok()) {
    director_.log("layout " + std::string(path) + ": " + file.error);
    return {};
  }
  return loadText(file.text, path, owner);
}

}  // namespace arpg::engine
