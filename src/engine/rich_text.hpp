#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/diagnostics.hpp"
#include "engine/node.hpp"
#include "engine/surface.hpp"

namespace arpg::engine {

// One run of a rich text: a stretch of text in one colour, or an inline picture.
struct RichRun {
  enum class Kind { Text, Image };
  Kind kind = Kind::Text;
  std::string text;
  Color3 color;
  std::string src;
  double scale = 1;
  bool visible = true;
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

// The markup of the rich-text label:
//   <div fontcolor=#rrggbb>text</div>   text in a colour; divs nest, the inner colour wins;
//                                       a div without fontcolor keeps the outer colour
//   <img src="file" scale=0.7 visible=true/>   an inline picture; src is required, scale
//                                       defaults to 1, visible (true/false/1/0) to true;
//                                       "<img ...>" and a following "</img>" are accepted too
// Attribute values may be bare or quoted with " or '. Anything else that starts with "<" is
// malformed: an unknown tag or attribute, a colour that is not # and six hex digits, a tag
// left open or closed twice. Text outside tags is kept byte for byte.
struct RichParse {
  std::vector<RichRun> runs;
  std::string error;  // empty when the markup is well formed
};
RichParse parseRichText(std::string_view markup, Color3 baseColor);

// The rich-text label: lays its runs out within a maximum width (text_layout.hpp) with the
// measures of the surface it was made with, its pictures at the surface's sizes.
// Malformed markup is shown as plain text, the markup itself, with one diagnostic line.
class RichLabel : public Node {
 public:
  RichLabel() { setAnchorPoint({0, 0}); }
  static std::shared_ptr<RichLabel> create(MeasuringSurface surface, std::string fontFile,
                                           double fontSize, double maxWidth, Diagnostics log);
  std::string_view kind() const override { return "RichLabel"; }

  void setText(std::string markup);
  const std::string& markup() const { return markup_; }
  const std::vector<RichRun>& runs() const { return runs_; }
  // The text of the text runs, without the markup.
  std::string plainText() const;
  bool malformed() const { return malformed_; }
  double maxWidth() const { return maxWidth_; }
  double fontSize() const { return fontSize_; }
  const std::string& fontFile() const { return font_; }
  std::string describe() const override;

 private:
  void relayout();
  std::string font_;
  double fontSize_ = 20;
  double maxWidth_ = 0;
  MeasuringSurface surface_;
  Diagnostics log_;
  std::string markup_;
  std::vector<RichRun> runs_;
  bool malformed_ = false;
};

}  // namespace arpg::engine
