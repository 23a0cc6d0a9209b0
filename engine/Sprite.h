#pragma once
// A node showing a rectangle of a texture. The rectangle is in points of the texture and may be
// larger than the picture: the picture is then stretched with clamped edges, which for the plain
// white texture gives a solid rectangle of the sprite's colour. Content size = rectangle size
// (a sheet frame's untrimmed size). Anchor defaults to the centre.
#include <string>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrames.h"
#include "engine/Texture.h"

namespace engine {

class Sprite : public Node {
 public:
  static Sprite* create() { return makeNode<Sprite>(); }
  // Null when neither a file nor the asset manifest knows the name.
  static Sprite* create(const std::string& file) { return makeNode<Sprite>(file); }
  static Sprite* createWithTexture(Texture* texture) { return makeNode<Sprite>(texture); }
  static Sprite* createWithTexture(Texture* texture, const Rect& rect) {
    return makeNode<Sprite>(texture, rect);
  }
  static Sprite* createWithSpriteFrame(SpriteFrame* frame) { return makeNode<Sprite>(frame); }
  // Null when the frame cache has no such frame.
  static Sprite* createWithSpriteFrameName(const std::string& name);

  Sprite();
  bool init() override;
  bool init(const std::string& file);
  bool init(Texture* texture);
  bool init(Texture* texture, const Rect& rect);
  bool init(SpriteFrame* frame);

  // Both reset the rectangle to the whole new picture (content size follows).
  void setTexture(const std::string& file);
  void setTexture(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }

  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }

  // Texture, rectangle and untrimmed size of the frame.
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& frameName);
  // The frame last set; null after setTexture or setTextureRect.
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  // Mirror the picture only; anchor and content size stay.
  void setFlippedX(bool f) { flipX_ = f; }
  void setFlippedY(bool f) { flipY_ = f; }
  bool isFlippedX() const { return flipX_; }
  bool isFlippedY() const { return flipY_; }

  // How the picture meets what is under it: straight alpha unless the texture is premultiplied.
  void setBlend(Blend b) { blend_ = b; }
  Blend getBlend() const { return blend_; }
  void draw(Renderer& r, const Affine& toWorld) override;
  // The quad draw() sends: the rectangle (with a sheet frame's trim offset), tint, opacity, flips.
  Quad quadFor(const Affine& toWorld) const;
  const char* typeName() const override { return "Sprite"; }
  std::string describeContent() const override;

 private:
  void showWhole(Texture* texture);

  RefPtr<Texture> texture_;
  RefPtr<SpriteFrame> frame_;
  Rect rect_;
  Vec2 trimOffset_;  // where the rectangle sits inside the content (trimmed sheet frames)
  bool flipX_ = false, flipY_ = false;
  Blend blend_ = Blend::Straight;
};

}  // namespace engine
