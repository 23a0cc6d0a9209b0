/*
 * Turns one layout row into one node: a sprite for a picture or box, a label for text. Each maker
 * applies what is particular to its kind, then a shared step sets anchor, position, opacity, tag
 * and visibility. The row's z is not applied here, and no node gets a parent; both are left to the
 * caller.
 */
#include "game/NodeBuilder.h"

#include "engine/TextureCache.h"

namespace layout {

namespace {

engine::Vec2 Position(const NodePlacement& place, const Frame& frame) {
  const engine::Vec2 origin =
      place.origin >= 0 && static_cast<std::size_t>(place.origin) < frame.origins.size()
          ? frame.origins[place.origin]
          : engine::Vec2{};
  return {origin.x + place.offset.x * frame.unit, origin.y + place.offset.y * frame.unit};
}

// What every row sets the same way.
void Place(engine::Node* node, const NodePlacement& place, const Frame& frame) {
  node->setAnchorPoint(place.anchor);
  node->setPosition(Position(place, frame));
  if (place.opacity != 255) node->setOpacity(place.opacity);
  if (place.tagged) node->setTag(place.tag);
  node->setVisible(place.shown);
}

}  // namespace

engine::Sprite* MakeSpriteNode(const NodePlacement& place, const Frame& frame) {
  const char* file = place.shape == Shape::Box ? "empty_texture.png" : place.source;
  engine::Sprite* sprite = file ? engine::Sprite::create(file) : nullptr;
  if (!sprite) sprite = engine::Sprite::create();
  if (place.shape == Shape::Box)
    sprite->setTextureRect({0, 0, place.size.width * frame.unit, place.size.height * frame.unit});
  if (place.coloured) sprite->setColor(place.colour);
  if (place.scale != 1) sprite->setScale(place.scale);
  if (place.flipX) sprite->setFlippedX(true);
  Place(sprite, place, frame);
  return sprite;
}

void SetPicture(engine::Sprite* sprite, const std::string& file) {
  if (!sprite) return;
  // When the cache gives no texture, the sprite keeps what it already shows.
  if (engine::Texture* texture = engine::TextureCache::shared().addImageIfKnown(file))
    sprite->setTexture(texture);
}

engine::Label* MakeTextNode(const NodePlacement& place, const Frame& frame) {
  // The label is scaled after it wraps, so the width is divided by the scale: 300 units at unit 1
  // and scale 0.6 wrap at 500, which shows as 300.
  const float wrap = place.size.width > 0 ? place.size.width * frame.unit / place.scale : 0;
  engine::Label* label =
      engine::Label::create(place.font ? place.font : style::kFontSmall, place.source ? place.source : "",
                            engine::Label::Alignment::Center, wrap);
  if (!label) return nullptr;
  label->setScale(place.scale);
  if (place.coloured) label->setColor(place.colour);
  Place(label, place, frame);
  return label;
}

}  // namespace layout
