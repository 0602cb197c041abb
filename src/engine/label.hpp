#pragma once

#include <memory>
#include <string>

#include "engine/node.hpp"
#include "engine/surface.hpp"

namespace arpg::engine {

enum class HAlign { Left, Center, Right };

std::string_view alignName(HAlign a);

// A TTF label. Its content size is the text laid out (text_layout.hpp) with the measures of the
// surface it was made with: the width is the wrap width when one is set, else the widest line;
// the height is the sum of the line heights; an outline adds twice its size to both.
class Label : public Node {
 public:
  Label() { setAnchorPoint({0.5, 0.5}); }
  static std::shared_ptr<Label> create(MeasuringSurface surface, std::string text,
                                       std::string fontFile, double fontSize);
  std::string_view kind() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const std::string& fontFile() const { return font_; }
  void setFontFile(std::string f);
  double fontSize() const { return fontSize_; }
  void setFontSize(double s);
  // 0: no wrapping.
  double wrapWidth() const { return wrap_; }
  void setWrapWidth(double w);
  void setHAlign(HAlign a) { hAlign_ = a; }
  void enableOutline(Color3 color, double size);
  Color3 outlineColor() const { return outlineColor_; }
  // The height as the rule gives it (the content size's height).
  double height() const { return contentSize().height; }
  std::string describe() const override;

 private:
  void relayout();
  MeasuringSurface surface_;
  std::string text_;
  std::string font_;
  double fontSize_ = 20;
  double wrap_ = 0;
  HAlign hAlign_ = HAlign::Left;
  double outline_ = 0;
  Color3 outlineColor_{0, 0, 0};
};

}  // namespace arpg::engine
