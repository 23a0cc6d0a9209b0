#pragma once
// Text in a bitmap font. The layout is made at once by setString and the other setters, so the
// content size is right straight after them (callers lay out by label widths every frame).
// Content width = the longest line, height = line height x lines; font pixels become points by
// the content scale (1 px = 2 points). With a maximum line width the text wraps at spaces; a word
// longer than the line stays whole on a line of its own. Anchor defaults to the centre.
#include <memory>
#include <string>
#include <vector>

#include "engine/BitmapFont.h"
#include "engine/Node.h"

namespace engine {

class Label : public Node {
 public:
  enum class Alignment { Left, Center, Right };

  // Null when the font cannot be read.
  static Label* create(const std::string& font, const std::string& text,
                       Alignment alignment = Alignment::Left, float maxLineWidth = 0) {
    return makeNode<Label>(font, text, alignment, maxLineWidth);
  }

  Label();
  using Node::init;
  bool init(const std::string& font, const std::string& text, Alignment alignment, float maxLineWidth);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // In points; 0 turns wrapping off.
  void setMaxLineWidth(float width);
  float getMaxLineWidth() const { return maxLineWidth_; }
  void setAlignment(Alignment alignment);
  Alignment getAlignment() const { return alignment_; }

  // A halo drawn first, width points around the text in the colour (0, the default, draws none), so
  // that the text reads over whatever stands behind it. Its glyphs come from haloFont, each centred
  // on the text's own (a font without a dark rim gives a clean halo), or from the label's font.
  void setOutline(const Color3B& colour, float width, const std::string& haloFont = {});
  float getOutlineWidth() const { return outlineWidth_; }

  const std::string& getFontName() const { return fontName_; }
  const BitmapFont* getFont() const { return font_.get(); }
  int getLineCount() const { return lines_; }
  // Height of one line in points.
  float getLineHeight() const;

  // Where each drawn glyph sits, in node space (for tests and hit boxes).
  struct PlacedGlyph {
    const Glyph* glyph;
    char32_t code;
    Vec2 origin;  // bottom-left corner of the glyph's picture
    Size size;
  };
  const std::vector<PlacedGlyph>& getPlacedGlyphs() const { return placed_; }

  void draw(Renderer& r, const Affine& toWorld) override;
  const char* typeName() const override { return "Label"; }
  std::string describeContent() const override { return text_; }

 private:
  void layout();

  std::string fontName_;
  std::shared_ptr<const BitmapFont> font_;
  std::string text_;
  Alignment alignment_ = Alignment::Left;
  float maxLineWidth_ = 0;
  int lines_ = 0;
  Color3B outlineColour_{};
  float outlineWidth_ = 0;
  std::shared_ptr<const BitmapFont> haloFont_;
  std::vector<PlacedGlyph> placed_;
};

}  // namespace engine
