/*
 * Places a group of sprites that are children of an outside node, not of this one. Two parallel
 * lists hold each sprite and its offset at the same index, so they must grow and empty together. A
 * sprite stands at the origin plus its offset. The list's own reference keeps it alive while it
 * has no parent, as between the two halves of Setup.
 */
#include "framework/SpriteAtlas.h"

#include <algorithm>

// This drops the list's references only; it does not take the sprites off their parent.
SpriteAtlas::~SpriteAtlas() { ReleaseSprites(); }

bool SpriteAtlas::init() {
  parent_ = nullptr;
  zOrder_ = 0;
  return engine::Node::init();
}

// Walks from the head, so the cost grows with the index: 2 takes two steps. An index past the end
// runs out as null, the same answer a negative one gets.
List<engine::Sprite*>::Iterator SpriteAtlas::spriteAt(int i) const {
  if (i < 0) return nullptr;
  auto it = sprites_.head;
  for (; it && i > 0; --i) it = it->next;
  return it;
}

List<engine::Vec2>::Iterator SpriteAtlas::positionAt(int i) const {
  if (i < 0) return nullptr;
  auto it = positions_.head;
  for (; it && i > 0; --i) it = it->next;
  return it;
}

int SpriteAtlas::GetSpriteCount() const {
  int n = 0;
  for (auto it = sprites_.head; it; it = it->next) ++n;
  return n;
}

void SpriteAtlas::Setup(engine::Node* parent, int zOrder) {
  // Removal has to come first, because the adding step skips sprites that still have a parent.
  RemoveSpritesFromParentNode();
  parent_ = parent;
  zOrder_ = zOrder;
  AddSpritesToParentNode();
}

void SpriteAtlas::RemoveSpritesFromParentNode() {
  for (auto it = sprites_.head; it; it = it->next)
    if (it->value->getParent()) it->value->removeFromParent();
}

void SpriteAtlas::AddSpritesToParentNode() {
  if (!parent_) return;
  for (auto it = sprites_.head; it; it = it->next)
    if (!it->value->getParent()) parent_->addChild(it->value, zOrder_);
}

void SpriteAtlas::AddSprite(engine::Sprite* sprite, float x, float y) {
  if (!sprite) return;
  // Before Setup has given a parent, the sprite just waits in the lists.
  if (parent_) parent_->addChild(sprite, zOrder_);
  // Paired with the release in ReleaseSprites.
  sprite->retain();
  sprite->setPosition(origin_.x + x, origin_.y + y);
  // Both lists are appended to at the tail, which makes the index the order of adding.
  sprites_.AddAfter(sprites_.tail, sprite);
  positions_.AddAfter(positions_.tail, engine::Vec2(x, y));
}

engine::Sprite* SpriteAtlas::AddSprite(const char* file, float x, float y) {
  // A null name or a failed load gives a null sprite, which AddSprite ignores and the caller gets
  // back.
  engine::Sprite* s = file ? engine::Sprite::create(file) : nullptr;
  AddSprite(s, x, y);
  return s;
}

engine::Sprite* SpriteAtlas::AddSpriteWithSpriteFrameName(const char* frameName, float x, float y) {
  engine::Sprite* s = frameName ? engine::Sprite::createWithSpriteFrameName(frameName) : nullptr;
  AddSprite(s, x, y);
  return s;
}

engine::Sprite* SpriteAtlas::GetSprite(int i) const {
  auto it = spriteAt(i);
  return it ? it->value : nullptr;
}

engine::Vec2 SpriteAtlas::GetSpriteRelativePosition(int i) const {
  auto it = positionAt(i);
  // An unknown index gives a default vector, so the result alone does not tell whether the sprite
  // exists.
  return it ? it->value : engine::Vec2();
}

void SpriteAtlas::SetSpriteRelativePosition(int i, float x, float y) {
  auto s = spriteAt(i);
  auto p = positionAt(i);
  if (!s || !p) return;
  p->value = {x, y};
  s->value->setPosition(origin_.x + x, origin_.y + y);
}

void SpriteAtlas::SetSpriteVisible(int i, bool visible) {
  if (auto s = spriteAt(i)) s->value->setVisible(visible);  // an index past the end: nothing
}

// Works from the stored offsets and not from where the sprites now stand, so repeated calls do not
// add up.
void SpriteAtlas::OnPositionUpdated() {
  auto p = positions_.head;
  for (auto s = sprites_.head; s && p; s = s->next, p = p->next)
    s->value->setPosition(origin_.x + p->value.x, origin_.y + p->value.y);
}

// Two sprites 40 wide at offsets 0 and 100 from a zero origin reach from -20 to 120, a span of
// 140. Content sizes are used, so a sprite's scale and rotation do not count, and each box is
// taken as centred on its place.
float SpriteAtlas::spanAlong(bool vertical) const {
  float lo = 999999, hi = -999999;
  auto p = positions_.head;
  for (auto s = sprites_.head; s && p; s = s->next, p = p->next) {
    const engine::Size& size = s->value->getContentSize();
    float half = (vertical ? size.height : size.width) / 2;
    float centre = vertical ? origin_.y + p->value.y : origin_.x + p->value.x;
    lo = std::min(lo, centre - half);
    hi = std::max(hi, centre + half);
  }
  return hi - lo;
}

float SpriteAtlas::GetSizeX() const { return spanAlong(false); }
float SpriteAtlas::GetSizeY() const { return spanAlong(true); }

void SpriteAtlas::SetOpacity(unsigned char opacity) {
  for (auto it = sprites_.head; it; it = it->next) it->value->setOpacity(opacity);
}

void SpriteAtlas::ReleaseSprites() {
  for (auto it = sprites_.head; it; it = it->next)
    if (it->value->referenceCount() != 0) it->value->release();
  sprites_.Clear();
  positions_.Clear();
}
