#pragma once
// A screen's nodes as a table. Each row says what a node is (a picture, a line of text or a plain
// coloured box), which member of its owner keeps it, where it stands (one of the screen's named
// origins plus an offset in layout units), and its anchor, scale, z, colour, opacity, tag and
// whether it starts shown. One builder makes the rows' nodes in row order, so the child order is
// the table's order. A missing picture gives an empty sprite, so a layout never fails; a text whose
// font cannot be read gives no node, and its member stays null.
//
//   Box(&Nodes::plate, kBlack, 500, 76).At(kAtName, 0, -500).Z(45).Opacity(178).Hidden(),
//   Text(&Nodes::title, "FULL", 0.6f).At(kAtStack, 0, 270).Z(46).Anchor(kLabelMiddle),
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameStyle.h"

namespace layout {

enum class Shape : std::uint8_t { Picture, Text, Box };

// The kind-free part of a row: what the builder makes.
struct NodePlacement {
  Shape shape = Shape::Picture;
  // The picture's file, or the text.
  const char* source = nullptr;
  const char* font = style::kFontSmall;
  // The origin's number in the frame; -1 (or any number the frame has not): the point (0, 0).
  int origin = -1;
  engine::Vec2 offset;
  // A box's size; a text's wrap width (0: no wrap), on screen.
  engine::Size size;
  engine::Vec2 anchor{0.5f, 0.5f};
  float scale = 1;
  int z = 0;
  bool coloured = false;
  engine::Color3B colour = style::kWhite;
  std::uint8_t opacity = 255;
  bool tagged = false;
  int tag = 0;
  bool shown = true;
  bool flipX = false;
};

// Where the rows stand: the screen's origins, by the rows' origin numbers, and the size of one
// layout unit in points (offsets and sizes are multiplied by it).
struct Frame {
  std::span<const engine::Vec2> origins;
  float unit = 1;
};

// The node of a picture or box row, not yet added anywhere.
engine::Sprite* MakeSpriteNode(const NodePlacement& place, const Frame& frame);
// The node of a text row, not yet added anywhere; null when its font cannot be read.
engine::Label* MakeTextNode(const NodePlacement& place, const Frame& frame);

// Gives a sprite made from a row with a null file its picture as the row would have: a missing
// picture leaves it empty.
void SetPicture(engine::Sprite* sprite, const std::string& file);

// A row: its place and the member of Owner that keeps its node.
template <class Owner>
struct NodeRow {
  engine::Sprite* Owner::*sprite = nullptr;
  engine::Label* Owner::*label = nullptr;
  NodePlacement place;

  constexpr NodeRow At(int origin, float x = 0, float y = 0) const {
    NodeRow row = *this;
    row.place.origin = origin;
    row.place.offset = {x, y};
    return row;
  }
  constexpr NodeRow Z(int z) const {
    NodeRow row = *this;
    row.place.z = z;
    return row;
  }
  constexpr NodeRow Anchor(engine::Vec2 anchor) const {
    NodeRow row = *this;
    row.place.anchor = anchor;
    return row;
  }
  constexpr NodeRow Scale(float scale) const {
    NodeRow row = *this;
    row.place.scale = scale;
    return row;
  }
  constexpr NodeRow Colour(engine::Color3B colour) const {
    NodeRow row = *this;
    row.place.coloured = true;
    row.place.colour = colour;
    return row;
  }
  constexpr NodeRow Opacity(std::uint8_t opacity) const {
    NodeRow row = *this;
    row.place.opacity = opacity;
    return row;
  }
  constexpr NodeRow Tag(int tag) const {
    NodeRow row = *this;
    row.place.tagged = true;
    row.place.tag = tag;
    return row;
  }
  // A text wrapped at this width on screen, in units.
  constexpr NodeRow Wrap(float width) const {
    NodeRow row = *this;
    row.place.size = {width, 0};
    return row;
  }
  constexpr NodeRow Font(const char* font) const {
    NodeRow row = *this;
    row.place.font = font;
    return row;
  }
  constexpr NodeRow FlipX() const {
    NodeRow row = *this;
    row.place.flipX = true;
    return row;
  }
  constexpr NodeRow Hidden() const {
    NodeRow row = *this;
    row.place.shown = false;
    return row;
  }
};

// A picture. With a null file the sprite is empty, for a picture chosen when the node is made.
template <class Owner>
constexpr NodeRow<Owner> Picture(engine::Sprite* Owner::*member, const char* file) {
  NodeRow<Owner> row;
  row.sprite = member;
  row.place.shape = Shape::Picture;
  row.place.source = file;
  return row;
}

// A line of text in the small font, centred, at this scale.
template <class Owner>
constexpr NodeRow<Owner> Text(engine::Label* Owner::*member, const char* text, float scale) {
  NodeRow<Owner> row;
  row.label = member;
  row.place.shape = Shape::Text;
  row.place.source = text;
  row.place.scale = scale;
  return row;
}

// A plain box of the colour, width by height units.
template <class Owner>
constexpr NodeRow<Owner> Box(engine::Sprite* Owner::*member, engine::Color3B colour, float width,
                             float height) {
  NodeRow<Owner> row;
  row.sprite = member;
  row.place.shape = Shape::Box;
  row.place.size = {width, height};
  return row.Colour(colour);
}

// Makes the rows' nodes in order, keeps each in its member and hands it to add(node, z).
template <class Owner, std::size_t N, class Add>
void BuildNodes(Owner& owner, const NodeRow<Owner> (&rows)[N], const Frame& frame, Add&& add) {
  for (const NodeRow<Owner>& row : rows) {
    engine::Node* node = nullptr;
    if (row.label)
      node = owner.*row.label = MakeTextNode(row.place, frame);
    else if (row.sprite)
      node = owner.*row.sprite = MakeSpriteNode(row.place, frame);
    if (node) add(node, row.place.z);
  }
}

}  // namespace layout
