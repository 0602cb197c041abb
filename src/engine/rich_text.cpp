/*
 * Turns a small markup into runs of coloured text and pictures, then measures them to size a
 * label. readTag scans one tag, parseInto acts on it with a stack of colours, and parseRichText
 * turns a failure into one plain run holding the whole markup. RichLabel::setText stores the runs
 * and calls relayout, which sets the content size from them. Errors travel as text, with an empty
 * string meaning success.
 */
#include "engine/rich_text.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/text_layout.hpp"
#include "runtime/format.hpp"

namespace arpg::engine {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Pairs of digits make the channels: "#ff8000" gives 15*16+15 = 255, 8*16+0 = 128 and 0. Short
// forms such as "#f80" fail the length test.
std::optional<Color3> parseColor(std::string_view v) {
  if (v.size() != 7 || v[0] != '#')
    return std::nullopt;
  int d[6];
  for (int i = 0; i < 6; ++i) {
    d[i] = hexDigit(v[static_cast<std::size_t>(i) + 1]);
    if (d[i] < 0)
      return std::nullopt;
  }
  return Color3{static_cast<std::uint8_t>(d[0] * 16 + d[1]),
                static_cast<std::uint8_t>(d[2] * 16 + d[3]),
                static_cast<std::uint8_t>(d[4] * 16 + d[5])};
}

struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
  std::vector<std::pair<std::string, std::string>> attrs;
};

// Reads one tag starting at s[i] == '<'; advances i past '>'. Answers an error text or "".
std::string readTag(std::string_view s, std::size_t& i, Tag& tag) {
  // On an error i stays where the scan stopped, and the caller gives up on the whole markup.
  ++i;
  if (i < s.size() && s[i] == '/') {
    tag.closing = true;
    ++i;
  }
  std::size_t n0 = i;
  // The cast matters: isalpha is undefined for negative values, which bytes of non-ASCII text can
  // be where char is signed.
  while (i < s.size() && std::isalpha(static_cast<unsigned char>(s[i])))
    ++i;
  // The name must follow the sign directly, so "a < b" fails here with an empty name.
  tag.name = std::string(s.substr(n0, i - n0));
  if (tag.name.empty())
    return "a \"<\" that starts no tag";
  for (;;) {
    while (i < s.size() && isBlank(s[i]))
      ++i;
    if (i >= s.size())
      return "tag <" + tag.name + "> is not closed";
    if (s[i] == '>') {
      ++i;
      return {};
    }
    if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>') {
      tag.selfClosing = true;
      i += 2;
      return {};
    }
    if (tag.closing)
      return "closing tag </" + tag.name + "> carries attributes";
    std::size_t a0 = i;
    while (i < s.size() && (std::isalpha(static_cast<unsigned char>(s[i])) || s[i] == '_'))
      ++i;
    std::string attr(s.substr(a0, i - a0));
    if (attr.empty())
      return "bad character in tag <" + tag.name + ">";
    while (i < s.size() && isBlank(s[i]))
      ++i;
    if (i >= s.size() || s[i] != '=')
      return "attribute " + attr + " has no value";
    ++i;
    while (i < s.size() && isBlank(s[i]))
      ++i;
    std::string value;
    if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
      char q = s[i++];
      // There are no escapes: the value runs to the next quote of the same kind, and blanks, ">"
      // and the other quote are kept in it.
      std::size_t v0 = i;
      while (i < s.size() && s[i] != q)
        ++i;
      if (i >= s.size())
        return "attribute " + attr + " has an unclosed quote";
      value = std::string(s.substr(v0, i - v0));
      ++i;
    } else {
      // A bare value stops before "/>" but keeps a lone slash: src=ui/a.png/> gives "ui/a.png" and
      // leaves the "/>" to close the tag.
      std::size_t v0 = i;
      while (i < s.size() && !isBlank(s[i]) && s[i] != '>' &&
             !(s[i] == '/' && i + 1 < s.size() && s[i + 1] == '>')) {
        ++i;
      }
      value = std::string(s.substr(v0, i - v0));
      if (value.empty())
        return "attribute " + attr + " has no value";
    }
    tag.attrs.emplace_back(std::move(attr), std::move(value));
  }
}

std::optional<bool> parseBool(std::string_view v) {
  if (v == "true" || v == "1")
    return true;
  if (v == "false" || v == "0")
    return false;
  return std::nullopt;
}

// The whole text must be a number from 0 to 1e6, so "0.7x" fails on the leftover "x". Writing !(d
// >= 0) also rejects NaN, which d < 0 would let through, and the upper limit rejects infinity. The
// copy supplies the terminating zero that strtod needs.
std::optional<double> parseNumber(std::string_view v) {
  std::string tmp(v);
  char* end = nullptr;
  double d = std::strtod(tmp.c_str(), &end);
  if (tmp.empty() || *end != '\0' || !(d >= 0) || d > 1e6)
    return std::nullopt;
  return d;
}

std::string parseInto(std::string_view s, Color3 base, std::vector<RichRun>& runs) {
  // The last entry is the current colour. Each opening div pushes one, even without fontcolor, so
  // that each closing div has its own entry to pop.
  std::vector<Color3> colors{base};
  std::string text;
  auto flush = [&] {
    if (text.empty())
      return;
    // Neighbouring text of one colour is joined: "a<div>b</div>c" becomes the single run "abc",
    // while a different fontcolor on the div would give three runs.
    if (!runs.empty() && runs.back().kind == RichRun::Kind::Text &&
        runs.back().color == colors.back()) {
      runs.back().text += text;
    } else {
      runs.push_back(RichRun{RichRun::Kind::Text, text, colors.back(), {}, 1, true});
    }
    text.clear();
  };
  bool imgOpen = false;  // "<img ...>" without "/>": a "</img>" may follow at once
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      text += s[i++];
      // Even a blank after "<img ...>" counts as text, so a "</img>" behind it is an error.
      imgOpen = false;
      continue;
    }
    Tag tag;
    if (std::string err = readTag(s, i, tag); !err.empty())
      return err;
    if (tag.name == "div") {
      if (tag.selfClosing)
        return "a <div/> holds nothing";
      // Pending text belongs to the colour in force before this tag, so it must be stored before
      // the stack changes.
      flush();
      if (tag.closing) {
        // The base colour at the bottom is never popped, since colors.back() needs an entry.
        if (colors.size() < 2)
          return "a </div> without its <div>";
        colors.pop_back();
        continue;
      }
      // Starts from the outer colour, which a div without fontcolor keeps; if fontcolor is
      // repeated, the last one counts.
      Color3 c = colors.back();
      for (const auto& [k, v] : tag.attrs) {
        if (k != "fontcolor")
          return "unknown attribute " + k + " of <div>";
        auto parsed = parseColor(v);
        if (!parsed)
          return "fontcolor " + v + " is not # and six hex digits";
        c = *parsed;
      }
      colors.push_back(c);
      continue;
    }
    if (tag.name == "img") {
      if (tag.closing) {
        if (!imgOpen)
          return "a </img> without its <img>";
        imgOpen = false;
        continue;
      }
      // Stores the text before the picture first, so that the runs keep the order of the markup.
      flush();
      RichRun run{RichRun::Kind::Image, {}, colors.back(), {}, 1, true};
      bool hasSrc = false;
      for (const auto& [k, v] : tag.attrs) {
        if (k == "src") {
          run.src = v;
          hasSrc = true;
        } else if (k == "scale") {
          auto d = parseNumber(v);
          if (!d)
            return "scale " + v + " is not a number";
          run.scale = *d;
        } else if (k == "visible") {
          auto b = parseBool(v);
          if (!b)
            return "visible " + v + " is not true or false";
          run.visible = *b;
        } else {
          return "unknown attribute " + k + " of <img>";
        }
      }
      if (!hasSrc)
        return "an <img> without src";
      runs.push_back(std::move(run));
      imgOpen = !tag.selfClosing;
      continue;
    }
    return "unknown tag <" + tag.name + ">";
  }
  if (colors.size() > 1)
    return "a <div> is not closed";
  // Text after the last tag is still pending at this point.
  flush();
  return {};
}

}  // namespace

RichParse parseRichText(std::string_view markup, Color3 base) {
  RichParse out;
  out.error = parseInto(markup, base, out.runs);
  if (!out.error.empty()) {
    // Runs gathered before the error are dropped; otherwise their text would appear twice, once
    // alone and once within the raw markup.
    out.runs.clear();
    if (!markup.empty())
      out.runs.push_back(RichRun{RichRun::Kind::Text, std::string(markup), base, {}, 1, true});
  }
  return out;
}

// Nothing is measured yet: the content size is first computed by setText.
std::shared_ptr<RichLabel> RichLabel::create(MeasuringSurface surface, std::string fontFile,
                                             double fontSize, double maxWidth, Diagnostics log) {
  auto l = makeNode<RichLabel>();
  l->surface_ = std::move(surface);
  l->font_ = std::move(fontFile);
  l->fontSize_ = fontSize;
  l->maxWidth_ = maxWidth;
  l->log_ = std::move(log);
  return l;
}

void RichLabel::setText(std::string markup) {
  markup_ = std::move(markup);
  // The node's colour is read now as the base, so a later setColor reaches the runs only at the
  // next setText.
  RichParse p = parseRichText(markup_, color());
  malformed_ = !p.error.empty();
  if (malformed_ && log_)
    log_("rich text: " + p.error + "; shown as plain text: " + markup_);
  runs_ = std::move(p.runs);
  relayout();
}

// Pictures leave no trace or gap: text "a", a picture and text "b" give "ab".
std::string RichLabel::plainText() const {
  std::string out;
  for (const auto& r : runs_) {
    if (r.kind == RichRun::Kind::Text)
      out += r.text;
  }
  return out;
}

void RichLabel::relayout() {
  // Without a surface nothing can be measured, and the content size stays as it was.
  if (!surface_)
    return;
  Font font{font_, fontSize_};
  std::vector<LayoutItem> items;
  for (const auto& r : runs_) {
    if (r.kind == RichRun::Kind::Text) {
      appendGlyphs(*surface_, font, r.text, items);
    } else if (r.visible) {
      // A picture of unknown size takes no room, and a hidden one is skipped altogether though it
      // stays in runs_. A 40x20 picture at scale 0.7 counts as 28x14.
      Size s = surface_->pictureSize(r.src).value_or(Size{});
      items.push_back(LayoutItem{s.width * r.scale, s.height * r.scale, false, false});
    }
  }
  TextExtent e = measureText(items, maxWidth_, surface_->lineHeight(font));
  setContentSize({e.width, e.height});
}

std::string RichLabel::describe() const {
  std::string out =
      "text=" + runtime::quotedText(plainText()) + " runs=" + std::to_string(runs_.size()) +
      " size=" + runtime::formatNumber(fontSize_) + " maxWidth=" + runtime::formatNumber(maxWidth_);
  if (malformed_)
    out += " malformed";
  return out;
}

}  // namespace arpg::engine
