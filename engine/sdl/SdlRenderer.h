#pragma once
// Draws the engine's quads with an SDL_Renderer: textured, tinted and translucent, under the node's
// full transform, with flips and clip rectangles. Design points (origin bottom-left, y up) map to
// output pixels (origin top-left) with the fixed-width scale outputWidth / 1536.
//
// Texture rects are in points of the texture with the origin at the picture's top-left, as sprite
// sheets give them. A rect that reaches beyond the picture is drawn clamped: the parts outside
// repeat the picture's edge texels, which for the white 1-px picture is a solid rectangle of the
// tint. The quad is cut at the picture's edges so the inside keeps its exact mapping.
//
// Each piece is drawn as a rotated, flipped copy of a texel rectangle (exact on every SDL backend,
// the software one included); upright pieces are snapped to whole pixels and clipped here. Only a
// sheared transform (a non-uniform scale under a rotated parent) goes through textured triangles.
//
// SDL textures are made from the engine textures' pixels the first time they are drawn. A texture
// without pixels (headless runs load none) is decoded from its file when there is one, else drawn
// as a flat rectangle of its tint.
#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

namespace engine {

class Texture;

class SdlRenderer : public Renderer {
 public:
  // Where the SDL copies of textures are kept:
  //  InTexture: in the engine texture's backend slot, freed with the texture (the window, which
  //             lives long and sees textures come and go);
  //  Local:     in this object, freed with it (a one-off offscreen drawing, which must not disturb
  //             the window's copies).
  enum class Caching { InTexture, Local };

  // The SDL renderer is not owned and must outlive this object.
  explicit SdlRenderer(SDL_Renderer* renderer, Caching caching = Caching::InTexture);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the output, resets the clip and reads the output size; call before drawing a frame.
  void beginFrame(uint8_t r = 0, uint8_t g = 0, uint8_t b = 0);

  void drawQuad(const Quad& q) override;
  void pushClip(const Rect& worldRect) override;
  void popClip() override;

  // Design points -> output pixels (as of the last beginFrame).
  SDL_FPoint toPixels(Vec2 p) const;
  int quadsDrawn() const { return quadsDrawn_; }  // since beginFrame

  struct Copy;  // an SDL texture made from an engine texture

 private:
  Copy* copyFor(const Texture& t);
  void emit(SDL_Texture* texture, const Quad& q, SDL_Color color, const Size& points, int pixelsWide,
            int pixelsHigh);
  // Snaps an upright piece to whole pixels and clips it; false when nothing of it is left.
  bool uprightPiece(SDL_FRect& dst, SDL_Rect& src, bool constantX, bool constantY, int flip) const;
  void applyClip();

  SDL_Renderer* renderer_;
  Caching caching_;
  std::shared_ptr<SDL_Renderer*> token_;  // copies in texture slots check it before freeing
  int outW_ = 1, outH_ = 1;
  float scale_ = 1;
  std::vector<SDL_Rect> clips_;  // each already intersected with the one below
  std::unordered_map<const Texture*, std::unique_ptr<Copy>> local_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int quadsDrawn_ = 0;
};

}  // namespace engine
