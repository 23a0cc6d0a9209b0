#include "engine/Label.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace engine {

namespace {

constexpr float kPointsPerPixel = 1.0f / Texture::kContentScale;

struct LineGlyph {
  const Glyph* glyph;
  char32_t code;
  float x;  // pen position in points from the line's start
};

// A line is a range of the shared glyph list.
struct Line {
  size_t begin = 0, end = 0;
  float width = 0;  // pen advance in points
};

// Buffers every layout reuses: a label whose text changes every frame allocates nothing once warm.
// All labels live on the main thread.
struct LayoutBuffers {
  std::u32string text;
  std::vector<LineGlyph> glyphs;
  std::vector<Line> lines;
};

LayoutBuffers& buffers() {
  static LayoutBuffers b;
  return b;
}

// Advances the pen over a run of characters with kerning against the previous one; glyphs are
// appended when a list is given.
void appendRun(const BitmapFont& font, const std::u32string& text, size_t from, size_t to, float& width,
               char32_t& previous, std::vector<LineGlyph>* glyphs) {
  for (size_t i = from; i < to; ++i) {
    char32_t c = text[i];
    const Glyph* g = font.glyph(c);
    // Characters the font lacks take no room.
    if (!g) continue;
    if (previous) width += float(font.kerning(previous, c)) * kPointsPerPixel;
    if (glyphs) glyphs->push_back({g, c, width});
    width += float(g->xAdvance) * kPointsPerPixel;
    previous = c;
  }
}

// Greedy wrapping of one paragraph at spaces.
void wrapParagraph(const BitmapFont& font, const std::u32string& text, size_t from, size_t to, float maxWidth,
                   LayoutBuffers& out) {
  Line line;
  line.begin = out.glyphs.size();
  char32_t previous = 0;
  bool lineHasWord = false;
  size_t i = from;
  while (i < to) {
    size_t spacesEnd = i;
    while (spacesEnd < to && text[spacesEnd] == U' ') ++spacesEnd;
    size_t wordEnd = spacesEnd;
    while (wordEnd < to && text[wordEnd] != U' ') ++wordEnd;
    if (maxWidth > 0 && lineHasWord && wordEnd > spacesEnd) {
      float grown = line.width;
      char32_t p = previous;
      appendRun(font, text, i, wordEnd, grown, p, nullptr);
      if (grown > maxWidth) {
        // The spaces at the break are dropped; the word starts the next line.
        line.end = out.glyphs.size();
        out.lines.push_back(line);
        line = Line();
        line.begin = out.glyphs.size();
        previous = 0;
        i = spacesEnd;
      }
    }
    appendRun(font, text, i, wordEnd, line.width, previous, &out.glyphs);
    if (wordEnd > spacesEnd) lineHasWord = true;
    i = wordEnd;
  }
  line.end = out.glyphs.size();
  out.lines.push_back(line);
}

}  // namespace

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

bool Label::init(const std::string& font, const std::string& text, Alignment alignment, float maxLineWidth) {
  font_ = BitmapFont::load(font);
  if (!font_) return false;
  fontName_ = font;
  text_ = text;
  alignment_ = alignment;
  maxLineWidth_ = std::max(0.0f, maxLineWidth);
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setMaxLineWidth(float width) {
  width = std::max(0.0f, width);
  if (width == maxLineWidth_) return;
  maxLineWidth_ = width;
  layout();
}

void Label::setAlignment(Alignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layout();
}

float Label::getLineHeight() const { return font_ ? float(font_->lineHeight()) * kPointsPerPixel : 0; }

void Label::layout() {
  placed_.clear();
  lines_ = 0;
  if (!font_ || text_.empty()) {
    setContentSize({0, 0});
    return;
  }
  LayoutBuffers& buf = buffers();
  decodeUtf8(text_, buf.text);
  buf.glyphs.clear();
  buf.lines.clear();
  const std::u32string& text = buf.text;
  const std::vector<Line>& lines = buf.lines;
  size_t start = 0;
  for (;;) {
    size_t end = start;
    while (end < text.size() && text[end] != U'\n') ++end;
    // A carriage return before the line feed belongs to the break.
    size_t stop = end > start && text[end - 1] == U'\r' ? end - 1 : end;
    wrapParagraph(*font_, text, start, stop, maxLineWidth_, buf);
    if (end >= text.size()) break;
    start = end + 1;
  }

  float width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  float lineHeight = getLineHeight();
  float height = lineHeight * float(lines.size());
  lines_ = int(lines.size());
  setContentSize({width, height});

  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    float shift = alignment_ == Alignment::Left     ? 0
                  : alignment_ == Alignment::Center ? (width - l.width) / 2
                                                    : width - l.width;
    float top = height - lineHeight * float(n);
    for (size_t k = l.begin; k < l.end; ++k) {
      const LineGlyph& lg = buf.glyphs[k];
      const Glyph& g = *lg.glyph;
      if (g.width <= 0 || g.height <= 0) continue;
      Size size(float(g.width) * kPointsPerPixel, float(g.height) * kPointsPerPixel);
      Vec2 origin(shift + lg.x + float(g.xOffset) * kPointsPerPixel,
                  top - float(g.yOffset) * kPointsPerPixel - size.height);
      placed_.push_back({lg.glyph, lg.code, origin, size});
    }
  }
}

void Label::draw(Renderer& r, const Affine& toWorld) {
  if (placed_.empty()) return;
  float opacity = 1;
  for (const Node* n = this; n; n = n->getParent()) opacity *= float(n->getOpacity()) / 255.0f;
  Quad q;
  q.opacity = opacity;
  // The halo: each glyph (the halo font's, centred on the text's) once in each of eight directions.
  if (outlineWidth_ > 0) {
    q.color = outlineColour_;
    const float w = outlineWidth_, d = outlineWidth_ * 0.7071f;
    const Vec2 offsets[] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {d, d}, {-d, d}, {d, -d}, {-d, -d}};
    const BitmapFont* font = haloFont_ ? haloFont_.get() : font_.get();
    for (const PlacedGlyph& p : placed_) {
      const Glyph* g = haloFont_ ? haloFont_->glyph(p.code) : p.glyph;
      if (!g) continue;
      q.texture = font->pageTexture(g->page);
      q.size = Size(float(g->width) * kPointsPerPixel, float(g->height) * kPointsPerPixel);
      q.texRect =
          Rect(float(g->x) * kPointsPerPixel, float(g->y) * kPointsPerPixel, q.size.width, q.size.height);
      const Vec2 at(p.origin.x + (p.size.width - q.size.width) / 2,
                    p.origin.y + (p.size.height - q.size.height) / 2);
      for (const Vec2& offset : offsets) {
        Affine shift;
        shift.tx = at.x + offset.x;
        shift.ty = at.y + offset.y;
        q.toWorld = toWorld.concat(shift);
        r.drawQuad(q);
      }
    }
  }
  q.color = getColor();
  for (const PlacedGlyph& p : placed_) {
    const Glyph& g = *p.glyph;
    q.texture = font_->pageTexture(g.page);
    q.texRect = Rect(float(g.x) * kPointsPerPixel, float(g.y) * kPointsPerPixel, p.size.width, p.size.height);
    q.size = p.size;
    Affine shift;
    shift.tx = p.origin.x;
    shift.ty = p.origin.y;
    q.toWorld = toWorld.concat(shift);
    r.drawQuad(q);
  }
}

void Label::setOutline(const Color3B& colour, float width, const std::string& haloFont) {
  outlineColour_ = colour;
  outlineWidth_ = width;
  haloFont_ = nullptr;
  // A halo font that cannot be read draws no halo rather than the label's own rimmed glyphs.
  if (!haloFont.empty() && !(haloFont_ = BitmapFont::load(haloFont))) outlineWidth_ = 0;
}

}  // namespace engine
