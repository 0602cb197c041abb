/*
 * Keeps a label's content size in step with its text: the setters here store their value and end
 * in relayout, which measures the text through the label's own surface and sets the content size.
 * Alignment and outline colour do not enter that sum. describe gives the state as one line,
 * leaving out wrap and outline when they are zero.
 */
#include "engine/label.hpp"

#include <algorithm>

#include "engine/text_layout.hpp"
#include "runtime/format.hpp"

namespace arpg::engine {

std::string_view alignName(HAlign a) {
  switch (a) {
    case HAlign::Left:
      return "left";
    case HAlign::Center:
      return "center";
    case HAlign::Right:
      return "right";
  }
  return "left";
}

std::shared_ptr<Label> Label::create(MeasuringSurface surface, std::string text,
                                     std::string fontFile, double fontSize) {
  auto l = makeNode<Label>();
  l->surface_ = std::move(surface);
  l->text_ = std::move(text);
  l->font_ = std::move(fontFile);
  l->fontSize_ = fontSize;
  l->relayout();
  return l;
}

void Label::setText(std::string text) {
  text_ = std::move(text);
  relayout();
}

void Label::setFontFile(std::string f) {
  font_ = std::move(f);
  relayout();
}

void Label::setFontSize(double s) {
  fontSize_ = s;
  relayout();
}

void Label::setWrapWidth(double w) {
  wrap_ = std::max(0.0, w);
  relayout();
}

void Label::enableOutline(Color3 color, double size) {
  outlineColor_ = color;
  outline_ = std::max(0.0, size);
  relayout();
}

void Label::relayout() {
  // A label made without create has no surface, so its setters only store and the size stays as it
  // was.
  if (!surface_)
    return;
  Font font{font_, fontSize_};
  std::vector<LayoutItem> items;
  appendGlyphs(*surface_, font, text_, items);
  TextExtent e = measureText(items, wrap_, surface_->lineHeight(font));
  double w = wrap_ > 0 ? wrap_ : e.width;
  // A set wrap width counts even when the lines are shorter: wrap 200 with outline 2 gives 204.
  setContentSize({w + 2 * outline_, e.height + 2 * outline_});
}

std::string Label::describe() const {
  std::string out = "text=" + runtime::quotedText(text_) + " font=" + runtime::quotedText(font_) +
                    " size=" + runtime::formatNumber(fontSize_);
  if (wrap_ > 0)
    out += " wrap=" + runtime::formatNumber(wrap_);
  out += " align=" + std::string(alignName(hAlign_));
  if (outline_ > 0)
    out += " outline=" + runtime::formatNumber(outline_);
  return out;
}

}  // namespace arpg::engine
