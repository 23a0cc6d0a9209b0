/*
 * Picks a texture rectangle and turns it into one quad for the renderer. Whole textures and plain
 * rectangles go through setTextureRect, which clears any frame and trim offset; sheet frames go
 * through setSpriteFrame, which sets texture, rectangle, content size and offset together. quadFor
 * reads that state afresh on every draw, so changes need no further call.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
  return frame ? createWithSpriteFrame(frame) : nullptr;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

bool Sprite::init() { return true; }

bool Sprite::init(const std::string& file) {
  if (!init()) return false;
  Texture* tex = TextureCache::shared().addImageIfKnown(file);
  if (!tex) return false;
  showWhole(tex);
  return true;
}

bool Sprite::init(Texture* texture) {
  if (!init()) return false;
  showWhole(texture);
  return true;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
  if (!init()) return false;
  texture_ = texture;
  setTextureRect(rect);
  return true;
}

bool Sprite::init(SpriteFrame* frame) {
  if (!frame || !init()) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::showWhole(Texture* texture) {
  texture_ = texture;
  // A null texture is accepted: the size is then zero and draw sends nothing.
  Size s = texture ? texture->getContentSize() : Size();
  setTextureRect(Rect(0, 0, s.width, s.height));
}

void Sprite::setTexture(const std::string& file) { showWhole(TextureCache::shared().addImage(file)); }

void Sprite::setTexture(Texture* texture) { showWhole(texture); }

void Sprite::setTextureRect(const Rect& rect) {
  // Without this getSpriteFrame and describeContent would go on naming the old frame.
  frame_.reset();
  rect_ = rect;
  trimOffset_ = {};
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  // A null frame, as for a name not in the cache, leaves the old picture.
  if (!frame) return;
  RefPtr<SpriteFrame> keep(frame);
  texture_ = frame->getTexture();
  rect_ = frame->getRect();
  // With content 100x80, rectangle 60x40 and offset (5,-3) the trim offset below is (25,17): half
  // the spare space plus the offset.
  Size content = frame->getOriginalSize();
  setContentSize(content);
  // The trim offset is measured from the centre of the untrimmed picture.
  trimOffset_ = {(content.width - rect_.size.width) / 2 + frame->getOffset().x,
                 (content.height - rect_.size.height) / 2 + frame->getOffset().y};
  frame_ = std::move(keep);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  setSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(frameName));
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  // Compares picture and rectangle, so a different frame object cutting out the same area counts
  // as displayed.
  return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_;
}

void Sprite::draw(Renderer& r, const Affine& toWorld) {
  if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
  r.drawQuad(quadFor(toWorld));
}

Quad Sprite::quadFor(const Affine& toWorld) const {
  Quad q;
  q.texture = texture_.get();
  q.texRect = rect_;
  q.size = rect_.size;
  q.toWorld = toWorld;
  if (trimOffset_.x != 0 || trimOffset_.y != 0) {
    Affine shift;
    shift.tx = trimOffset_.x;
    shift.ty = trimOffset_.y;
    q.toWorld = toWorld.concat(shift);
  }
  q.color = getColor();
  float opacity = 1;
  // Includes this node: opacities 128, 255 and 128 up the tree give about 0.25.
  for (const Node* n = this; n; n = n->getParent()) opacity *= n->getOpacity() / 255.0f;
  q.opacity = opacity;
  q.flipX = flipX_;
  q.flipY = flipY_;
  q.blend = blend_;
  return q;
}

std::string Sprite::describeContent() const {
  if (frame_ && !frame_->getName().empty()) return frame_->getName();
  return texture_ ? texture_->getName() : std::string();
}

}  // namespace engine
