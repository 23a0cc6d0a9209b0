#include "game/NodeBuilder.h"

#include "engine/TextureCache.h"

namespace layout {

namespace {

engine::Vec2 Position(const NodeSpec& spec, const Frame& frame) {
  const engine::Vec2 origin = spec.origin >= 0 && static_cast<std::size_t>(spec.origin) < frame.origins.size()
                                  ? frame.origins[spec.origin]
                                  : engine::Vec2{};
  return {origin.x + spec.offset.x * frame.unit, origin.y + spec.offset.y * frame.unit};
}

// What every row sets the same way.
void Place(engine::Node* node, const NodeSpec& spec, const Frame& frame) {
  node->setAnchorPoint(spec.anchor);
  node->setPosition(Position(spec, frame));
  if (spec.opacity != 255) node->setOpacity(spec.opacity);
  if (spec.tagged) node->setTag(spec.tag);
  node->setVisible(spec.shown);
}

}  // namespace

engine::Sprite* MakeSpriteNode(const NodeSpec& spec, const Frame& frame) {
  const char* file = spec.shape == Shape::Box ? "empty_texture.png" : spec.source;
  engine::Sprite* sprite = file ? engine::Sprite::create(file) : nullptr;
  if (!sprite) sprite = engine::Sprite::create();
  if (spec.shape == Shape::Box)
    sprite->setTextureRect({0, 0, spec.size.width * frame.unit, spec.size.height * frame.unit});
  if (spec.coloured) sprite->setColor(spec.colour);
  if (spec.scale != 1) sprite->setScale(spec.scale);
  if (spec.flipX) sprite->setFlippedX(true);
  Place(sprite, spec, frame);
  return sprite;
}

void SetPicture(engine::Sprite* sprite, const std::string& file) {
  if (!sprite) return;
  if (engine::Texture* texture = engine::TextureCache::shared().addImageIfKnown(file))
    sprite->setTexture(texture);
}

engine::Label* MakeTextNode(const NodeSpec& spec, const Frame& frame) {
  const float wrap = spec.size.width > 0 ? spec.size.width * frame.unit / spec.scale : 0;
  engine::Label* label =
      engine::Label::create(spec.font ? spec.font : style::kFontSmall, spec.source ? spec.source : "",
                            engine::Label::Alignment::Center, wrap);
  if (!label) return nullptr;
  label->setScale(spec.scale);
  if (spec.coloured) label->setColor(spec.colour);
  Place(label, spec, frame);
  return label;
}

}  // namespace layout
