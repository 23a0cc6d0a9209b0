/*
 * Paints the town's pictures by file name: the buildings of each level, a backdrop per level, the
 * two poses of a worker with a jackhammer and a bonus card. drawTownPicture parses the name,
 * measures the canvas and hands over to one painter. A building's name is turned into a row of a
 * table, whose kind picks the case that draws it and whose colour and word vary it, so many
 * buildings can share one drawing. Nearly all positions are fractions of the canvas size, while
 * outlines and small overlaps are in pixels. Shapes are laid from back to front, so the order of
 * the calls is part of each picture. Nothing is kept between calls.
 */
#include "tools/assetgen/TownArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tools/assetgen/Manifest.h"

namespace assetgen {

namespace {

// Names a way of drawing, not a single building: several rows of the table may share a kind and
// differ in colour and word. Each value needs a case in building().
enum class Kind {
  House,
  Church,
  Market,
  Hall,
  School,
  Fountain,
  Tower,
  Mansion,
  Booth,
  FireStation,
  Hospital,
  Cart,
  Police,
  Shop,
  Bench,
  Pagoda,
  Dome,
  Bank,
  Pole,
  Energy,
  Flowers,
  Picnic,
  Factory,
};

// The near-black shared by window frames, lettering edges and thin details. Wall outlines mostly
// come from solid() and lit() instead, which darken the fill colour.
Rgba ink() { return rgb(40, 34, 44); }
// One colour with an outline darkened from that same colour, so a new body colour brings its
// matching outline along.
Paint solid(const Rgba& c, float w = 2) { return Paint::flat(c, w, shade(c, 0.45f)); }
// Like solid(), but the fill runs from a lighter to a darker shade around the given colour, which
// gives large surfaces some volume.
Paint lit(const Rgba& c, float w = 2) {
  return Paint::gradient(shade(c, 1.15f), shade(c, 0.85f), w, shade(c, 0.45f));
}

// The look of each building, level by level (three a level; level 10 has two).
struct Look {
  // The rows are found by position alone, three to a level, so a row can't be left out even where
  // a level has fewer buildings. Level 11 starts at row (11 - 1) * 3 = 30 only because level 10
  // has a third, filler row.
  Kind kind;
  // Red, green and blue from 0 to 255. Most kinds use it for the walls, but the pagoda uses it for
  // its roofs and the picnic for its parasol.
  std::array<int, 3> body;
  // Read only by the kinds that call sign(), and by the tower to choose its window layout. The
  // booth, the cart and the pagoda write fixed words of their own, so a word given here would not
  // show on them.
  const char* sign;  // a short word on the front, or none
};
// clang-format off
const Look kLooks[14 * 3] = {
    {Kind::House, {236, 200, 150}, nullptr},  // level 1, building 1
    {Kind::House, {170, 205, 235}, nullptr},  // level 1, building 2
    {Kind::House, {245, 170, 150}, nullptr},  // level 1, building 3
    {Kind::Church, {235, 230, 215}, nullptr},  // level 2, building 1
    {Kind::Market, {240, 200, 110}, "MARKET"},  // level 2, building 2
    {Kind::Hall, {225, 215, 190}, "TOWN HALL"},  // level 2, building 3
    {Kind::School, {230, 120, 90}, "SCHOOL"},  // level 3, building 1
    {Kind::Fountain, {170, 190, 210}, nullptr},  // level 3, building 2
    {Kind::Tower, {190, 175, 160}, nullptr},  // level 3, building 3
    {Kind::Mansion, {130, 90, 160}, nullptr},  // level 4, building 1
    {Kind::Booth, {220, 50, 45}, nullptr},  // level 4, building 2
    {Kind::FireStation, {215, 60, 50}, "FIRE"},  // level 4, building 3
    {Kind::Hospital, {245, 245, 245}, nullptr},  // level 5, building 1
    {Kind::Cart, {245, 190, 60}, nullptr},  // level 5, building 2
    {Kind::Police, {70, 110, 190}, "POLICE"},  // level 5, building 3
    {Kind::Shop, {150, 100, 70}, "COFFEE"},  // level 6, building 1
    {Kind::House, {210, 180, 220}, nullptr},  // level 6, building 2
    {Kind::Shop, {235, 110, 170}, "BORDEL"},  // level 6, building 3
    {Kind::Factory, {110, 150, 90}, "ZOMBIES"},  // level 7, building 1
    {Kind::Bench, {150, 100, 60}, nullptr},  // level 7, building 2
    {Kind::Tower, {215, 200, 150}, nullptr},  // level 7, building 3
    {Kind::Pagoda, {210, 60, 50}, nullptr},  // level 8, building 1
    {Kind::Shop, {240, 180, 70}, "PIZZA"},  // level 8, building 2
    {Kind::Shop, {80, 80, 120}, "MUSIC"},  // level 8, building 3
    {Kind::Shop, {120, 190, 90}, "ORGANIC"},  // level 9, building 1
    {Kind::Shop, {200, 150, 200}, "CLOTHES"},  // level 9, building 2
    {Kind::Dome, {160, 200, 170}, nullptr},  // level 9, building 3
    {Kind::Bank, {225, 220, 200}, "BANK"},  // level 10, building 1
    {Kind::Shop, {190, 70, 60}, "RESTAURANT"},  // level 10, building 2
    {Kind::House, {0, 0, 0}, nullptr},  // level 10 has two buildings
    {Kind::Pole, {230, 230, 235}, "BARBER"},  // level 11, building 1
    {Kind::Shop, {200, 80, 80}, "MEAT"},  // level 11, building 2
    {Kind::Shop, {250, 170, 200}, "CANDY"},  // level 11, building 3
    {Kind::Energy, {120, 180, 220}, nullptr},  // level 12, building 1
    {Kind::Flowers, {230, 80, 120}, nullptr},  // level 12, building 2
    {Kind::Picnic, {220, 70, 60}, nullptr},  // level 12, building 3
    {Kind::Factory, {150, 160, 180}, "ROBOTS"},  // level 13, building 1
    {Kind::Fountain, {200, 170, 120}, nullptr},  // level 13, building 2
    {Kind::Shop, {140, 90, 50}, "PUB"},  // level 13, building 3
    {Kind::Shop, {240, 210, 150}, "BAKERY"},  // level 14, building 1
    {Kind::Shop, {90, 130, 110}, "BOOKS"},  // level 14, building 2
    {Kind::Tower, {200, 170, 200}, "HOTEL"},  // level 14, building 3
};
// clang-format on

struct Box {
  // Canvas pixels with y growing downwards: y0 is the top edge and y1 the bottom, usually the
  // ground line. Details are placed as y0 plus a share of h().
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  float cx() const { return (x0 + x1) / 2; }
};

// Splits the box into cols by rows equal cells and puts one pane in the middle of each. The box is
// therefore the area to fill, margins included, not the outline of the glass.
void windows(Canvas& c, const Box& b, int cols, int rows, const Rgba& glass = rgb(255, 236, 150)) {
  const float gx = b.w() / float(cols), gy = b.h() / float(rows);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      // The pane takes 56% of the cell's width after a 22% margin and 60% of its height after a
      // 20% margin, which leaves equal margins on the far sides. A change to one share needs the
      // other changed with it, or the panes drift off centre.
      const float x = b.x0 + gx * (float(k) + 0.22f), y = b.y0 + gy * (float(r) + 0.2f);
      c.rect(x, y, x + gx * 0.56f, y + gy * 0.6f, 1, Paint::flat(glass, 1.5f, ink()));
      // The glazing bar sits at 0.28 of the cell, half of the pane's 0.56.
      c.line(x + gx * 0.28f, y, x + gx * 0.28f, y + gy * 0.6f, 1, ink());
    }
}

// Placed by its centre and its foot, so a caller can stand it on the ground or on a step without
// working out the corners.
void door(Canvas& c, float cx, float bottom, float w, float h, const Rgba& colour = rgb(120, 70, 40)) {
  c.rect(cx - w / 2, bottom - h, cx + w / 2, bottom, w * 0.25f, solid(colour, 1.5f));
  // The knob never gets smaller than one pixel in radius, so it survives on narrow doors.
  c.circle(cx + w * 0.25f, bottom - h * 0.45f, std::max(1.f, w * 0.06f), Paint::flat(rgb(240, 210, 80)));
}

// Takes y and h as absolute canvas values, with the box used only for the width.
void sign(Canvas& c, TextFace& face, const char* text, const Box& b, float y, float h, const Rgba& plate) {
  // Rows of the table without a word pass null, and then neither the plate nor the text is drawn.
  if (!text) return;
  c.rect(b.x0 + b.w() * 0.08f, y, b.x1 - b.w() * 0.08f, y + h, h * 0.25f, solid(plate, 1.5f));
  // The text is given 78% of the box's width against the plate's 84%, and 80% of the plate's
  // height, which keeps a rim of plate around a long word such as RESTAURANT.
  c.text(face, text, b.cx(), y + h / 2, b.w() * 0.78f, h * 0.8f, rgb(255, 255, 255), ink());
}

// The top is the canvas y of the ridge, not a height above the wall. The eaves stand out by 8% of
// the width on both sides and reach one pixel into the wall, so no gap opens between them.
void pitchedRoof(Canvas& c, const Box& b, float top, const Rgba& colour) {
  c.polygon({{b.x0 - b.w() * 0.08f, b.y0 + 1}, {b.cx(), top}, {b.x1 + b.w() * 0.08f, b.y0 + 1}}, lit(colour));
}

void awning(Canvas& c, const Box& b, float y, float h, const Rgba& colour) {
  const int stripes = 6;
  // Six stripes share 110% of the box's width, and the first begins 5% outside it, so the awning
  // overhangs both ends equally.
  const float sw = (b.w() + b.w() * 0.1f) / float(stripes);
  for (int i = 0; i < stripes; ++i) {
    const float x = b.x0 - b.w() * 0.05f + sw * float(i);
    // Five corners make a strip with a pointed lower edge. The point hangs a quarter of h below
    // the rest, so the awning needs 1.25 * h of free space.
    c.polygon({{x, y}, {x + sw, y}, {x + sw, y + h}, {x + sw / 2, y + h * 1.25f}, {x, y + h}},
              Paint::flat(i % 2 ? rgb(250, 250, 245) : colour, 1, shade(colour, 0.5f)));
  }
}

// Each case is a complete picture, painted back to front over whatever the canvas already holds.
// Bands of the front are given as shares of the box's height, so moving one means checking its
// neighbours.
void building(Canvas& c, TextFace& face, const Look& look, float W, float H) {
  const Rgba body = rgb(look.body[0], look.body[1], look.body[2]);
  // The cart, the fountain and the bench are placed by H alone, so changing this value moves the
  // other buildings but not those.
  const float g = H - 2;  // ground line
  // There is no default: a kind without a case would draw nothing, while drawTownPicture would
  // still report the picture as done.
  switch (look.kind) {
    case Kind::House: {
      const Box b{W * 0.14f, H * 0.42f, W * 0.86f, g};
      // Drawn before the roof, which hides its foot. Above the middle of the chimney, at 0.67 W,
      // the roof's slope lies at about 0.24 H, so only the part from 0.18 H down to there stays
      // visible.
      c.rect(W * 0.62f, H * 0.18f, W * 0.72f, H * 0.38f, 1, solid(rgb(150, 80, 60)));  // chimney
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      pitchedRoof(c, b, H * 0.12f, rgb(190, 70, 55));
      // The two window boxes stop 0.06 W short of the centre, inside the door's half width of 0.08
      // W. The panes' own margins keep them clear: the left pane runs from about 0.21 W to 0.37 W
      // and the door starts at 0.42 W.
      windows(c, {b.x0, b.y0 + b.h() * 0.1f, b.cx() - W * 0.06f, b.y0 + b.h() * 0.55f}, 1, 1);
      windows(c, {b.cx() + W * 0.06f, b.y0 + b.h() * 0.1f, b.x1, b.y0 + b.h() * 0.55f}, 1, 1);
      door(c, b.cx(), g, W * 0.16f, b.h() * 0.45f);
      c.rect(W * 0.05f, g - H * 0.06f, W * 0.95f, g, 1, Paint::flat(rgb(100, 170, 80), 1, ink()));  // hedge
      // The hedge has just covered the foot of the door, so the door is painted again on top with
      // the same measures. Both calls have to change together, or two doors show.
      door(c, b.cx(), g, W * 0.16f, b.h() * 0.45f);
      break;
    }
    case Kind::Church: {
      const Box b{W * 0.1f, H * 0.5f, W * 0.7f, g};
      // The tower overlaps the nave from 0.62 W to 0.7 W and is painted after the nave and its
      // roof, so it stands in front of the roof's right end.
      const Box tower{W * 0.62f, H * 0.28f, W * 0.88f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      pitchedRoof(c, b, H * 0.34f, rgb(110, 90, 140));
      c.rect(tower.x0, tower.y0, tower.x1, tower.y1, 2, lit(shade(body, 0.95f)));
      c.polygon({{tower.x0 - 2, tower.y0}, {tower.cx(), H * 0.1f}, {tower.x1 + 2, tower.y0}},
                lit(rgb(110, 90, 140)));
      c.line(tower.cx(), H * 0.01f, tower.cx(), H * 0.1f, 3, rgb(240, 200, 60));
      c.line(tower.cx() - W * 0.04f, H * 0.04f, tower.cx() + W * 0.04f, H * 0.04f, 3, rgb(240, 200, 60));
      c.circle(tower.cx(), tower.y0 + tower.h() * 0.2f, tower.w() * 0.28f, solid(rgb(120, 170, 230), 1.5f));
      c.circle(b.cx(), b.y0 + b.h() * 0.28f, b.w() * 0.1f, solid(rgb(200, 120, 200), 1.5f));
      door(c, b.cx(), g, W * 0.16f, b.h() * 0.42f);
      break;
    }
    case Kind::Market:
    // The market and the shops differ only in the awning's colour. Going down the front, the sign
    // takes 0.05 to 0.21 of the height, the windows' box 0.26 to 0.5, the awning 0.55 to about
    // 0.68 with its points, and the shop window starts at 0.72.
    case Kind::Shop: {
      const Box b{W * 0.08f, H * 0.3f, W * 0.92f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      c.rect(b.x0 - 3, b.y0 - H * 0.04f, b.x1 + 3, b.y0 + 2, 1, solid(shade(body, 0.7f)));
      sign(c, face, look.sign, b, b.y0 + b.h() * 0.05f, b.h() * 0.16f, shade(body, 0.55f));
      windows(c, {b.x0, b.y0 + b.h() * 0.26f, b.x1, b.y0 + b.h() * 0.5f}, 3, 1);
      awning(c, b, b.y0 + b.h() * 0.55f, b.h() * 0.1f,
             look.kind == Kind::Market ? rgb(60, 150, 70) : shade(body, 0.8f));
      c.rect(b.x0 + b.w() * 0.08f, b.y0 + b.h() * 0.72f, b.cx() - b.w() * 0.1f, g - 2, 2,
             Paint::flat(rgb(180, 220, 240), 1.5f, ink()));  // shop window
      door(c, b.cx() + b.w() * 0.22f, g, b.w() * 0.2f, b.h() * 0.3f);
      break;
    }
    case Kind::Hall:
    // The hall and the bank share walls, gable, columns, sign and step. What tells them apart is
    // above the wall: a clock tower or a dollar sign in the gable.
    case Kind::Bank: {
      const Box b{W * 0.06f, H * 0.38f, W * 0.94f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 1, lit(body));
      c.polygon({{b.x0 - 4, b.y0 + 2}, {b.cx(), H * 0.2f}, {b.x1 + 4, b.y0 + 2}}, lit(shade(body, 0.85f)));
      if (look.kind == Kind::Hall) {
        // Painted after the gable so that its base at 0.24 H covers the ridge at 0.2 H, and the
        // tower seems to rise out of the roof.
        c.rect(b.cx() - W * 0.08f, H * 0.06f, b.cx() + W * 0.08f, H * 0.24f, 1, lit(shade(body, 0.9f)));
        c.circle(b.cx(), H * 0.14f, W * 0.06f, solid(rgb(250, 250, 240), 1.5f));
        c.line(b.cx(), H * 0.14f, b.cx(), H * 0.1f, 1.5f, ink());
        c.line(b.cx(), H * 0.14f, b.cx() + W * 0.03f, H * 0.14f, 1.5f, ink());
      } else {
        c.text(face, "$", b.cx(), H * 0.31f, W * 0.15f, H * 0.08f, rgb(250, 210, 60), ink());
      }
      // The columns stand at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width. The middle one is on the
      // door's axis, so the door must be painted later to cover its lower part.
      for (int i = 0; i < 5; ++i) {
        const float x = b.x0 + b.w() * (0.1f + 0.2f * float(i));
        c.rect(x - W * 0.025f, b.y0 + b.h() * 0.18f, x + W * 0.025f, g - 4, 1, lit(rgb(245, 245, 240), 1));
      }
      sign(c, face, look.sign, b, b.y0 + 2, b.h() * 0.15f, shade(body, 0.5f));
      c.rect(b.x0 - 4, g - 6, b.x1 + 4, g, 1, solid(shade(body, 0.8f), 1));
      door(c, b.cx(), g - 5, W * 0.12f, b.h() * 0.32f);
      break;
    }
    case Kind::School: {
      const Box b{W * 0.06f, H * 0.42f, W * 0.94f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      // The bell gable reaches two pixels into the wall below it, which hides the seam. Its roof
      // starts at 0.34 W, so it stays clear of the flag, which ends at 0.3 W.
      c.rect(b.cx() - W * 0.12f, H * 0.24f, b.cx() + W * 0.12f, b.y0 + 2, 1, lit(body));
      c.polygon({{b.cx() - W * 0.16f, H * 0.25f}, {b.cx(), H * 0.12f}, {b.cx() + W * 0.16f, H * 0.25f}},
                lit(rgb(90, 70, 60)));
      c.circle(b.cx(), H * 0.3f, W * 0.05f, solid(rgb(240, 200, 60), 1.5f));  // bell
      c.line(W * 0.12f, H * 0.42f, W * 0.12f, H * 0.12f, 2, ink());           // flag pole
      c.rect(W * 0.12f, H * 0.12f, W * 0.3f, H * 0.2f, 0, Paint::flat(rgb(60, 120, 220), 1, ink()));
      sign(c, face, look.sign, b, b.y0 + b.h() * 0.06f, b.h() * 0.16f, rgb(60, 70, 90));
      windows(c, {b.x0, b.y0 + b.h() * 0.3f, b.x1, b.y0 + b.h() * 0.62f}, 4, 1);
      door(c, b.cx(), g, W * 0.16f, b.h() * 0.34f);
      break;
    }
    case Kind::Tower: {
      const Box b{W * 0.18f, H * 0.06f, W * 0.82f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      c.rect(b.x0 - 3, b.y0, b.x1 + 3, b.y0 + H * 0.04f, 1, solid(shade(body, 0.7f)));
      // A sign takes the place of the top row of windows. Without one, six rows fill 0.74 of the
      // height, and with one, five rows fill 0.64, so a storey stays about the same height, 0.123
      // against 0.128.
      if (look.sign) {
        sign(c, face, look.sign, b, b.y0 + b.h() * 0.06f, b.h() * 0.09f, rgb(160, 40, 90));
        windows(c, {b.x0, b.y0 + b.h() * 0.18f, b.x1, b.y0 + b.h() * 0.82f}, 3, 5);
      } else {
        windows(c, {b.x0, b.y0 + b.h() * 0.08f, b.x1, b.y0 + b.h() * 0.82f}, 3, 6);
      }
      c.rect(b.cx() - W * 0.14f, b.y0 + b.h() * 0.86f, b.cx() + W * 0.14f, g, 1,
             Paint::flat(rgb(180, 220, 240), 1.5f, ink()));
      c.line(b.cx(), b.y0 + b.h() * 0.86f, b.cx(), g, 1.5f, ink());
      break;
    }
    case Kind::Mansion: {
      const Box b{W * 0.1f, H * 0.4f, W * 0.9f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      // The left edges of the two corner towers. Each is 0.18 W wide, so they cover 0.1 to 0.28
      // and 0.72 to 0.9, flush with the outer walls.
      for (float x : {W * 0.1f, W * 0.72f}) {
        c.rect(x, H * 0.22f, x + W * 0.18f, g, 1, lit(shade(body, 0.85f)));
        c.polygon({{x - 3, H * 0.23f}, {x + W * 0.09f, H * 0.06f}, {x + W * 0.18f + 3, H * 0.23f}},
                  lit(rgb(60, 40, 80)));
        c.circle(x + W * 0.09f, H * 0.32f, W * 0.04f, solid(rgb(250, 240, 90), 1));
      }
      // The roof gets a box of its own between the towers. Its overhang laps slightly over them,
      // which is why it comes after them.
      pitchedRoof(c, {W * 0.28f, b.y0, W * 0.72f, g}, H * 0.22f, rgb(60, 40, 80));
      windows(c, {W * 0.3f, b.y0 + b.h() * 0.1f, W * 0.7f, b.y0 + b.h() * 0.45f}, 2, 1, rgb(250, 240, 90));
      // Two eyes glowing from the attic: monsters live here.
      c.circle(b.cx() - W * 0.04f, H * 0.33f, W * 0.025f, Paint::flat(rgb(120, 255, 80)));
      c.circle(b.cx() + W * 0.04f, H * 0.33f, W * 0.025f, Paint::flat(rgb(120, 255, 80)));
      door(c, b.cx(), g, W * 0.18f, b.h() * 0.4f, rgb(70, 40, 30));
      break;
    }
    case Kind::Booth: {
      const Box b{W * 0.3f, H * 0.08f, W * 0.7f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 3, lit(body));
      c.rect(b.x0 + b.w() * 0.12f, b.y0 + b.h() * 0.18f, b.x1 - b.w() * 0.12f, b.y1 - b.h() * 0.1f, 1,
             Paint::flat(rgb(190, 225, 245), 1.5f, ink()));
      // The glass runs from 0.18 to 0.9 of the height, and bars at 0.36, 0.54 and 0.72 cut it into
      // four equal panes. The telephone, at 0.38 to 0.52, fits between the first two bars.
      for (int i = 1; i < 4; ++i)
        c.line(b.x0 + b.w() * 0.12f, b.y0 + b.h() * (0.18f + 0.18f * float(i)), b.x1 - b.w() * 0.12f,
               b.y0 + b.h() * (0.18f + 0.18f * float(i)), 2, shade(body, 0.8f));
      c.text(face, "PHONE", b.cx(), b.y0 + b.h() * 0.09f, b.w() * 0.85f, b.h() * 0.09f, rgb(255, 255, 255),
             ink());
      c.rect(b.cx() - b.w() * 0.12f, b.y0 + b.h() * 0.38f, b.cx() + b.w() * 0.12f, b.y0 + b.h() * 0.52f, 1,
             solid(rgb(40, 40, 40), 1));
      break;
    }
    case Kind::FireStation:
    case Kind::Police: {
      const Box b{W * 0.06f, H * 0.34f, W * 0.94f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      c.rect(b.x0 - 3, b.y0 - H * 0.03f, b.x1 + 3, b.y0 + 2, 1, solid(shade(body, 0.7f)));
      sign(c, face, look.sign, b, b.y0 + b.h() * 0.05f, b.h() * 0.16f, shade(body, 0.5f));
      if (look.kind == Kind::FireStation) {
        // Two garage doors, each 0.41 of the width, cover 0.06 to 0.47 and 0.53 to 0.94, mirrored
        // about the centre.
        for (float x : {b.x0 + b.w() * 0.06f, b.cx() + b.w() * 0.03f}) {
          c.rect(x, b.y0 + b.h() * 0.34f, x + b.w() * 0.41f, g, 2, solid(rgb(235, 235, 230), 1.5f));
          for (int i = 1; i < 4; ++i)
            c.line(x, b.y0 + b.h() * (0.34f + 0.16f * float(i)), x + b.w() * 0.41f,
                   b.y0 + b.h() * (0.34f + 0.16f * float(i)), 1.5f, rgb(160, 160, 160));
        }
        c.circle(b.cx(), H * 0.24f, W * 0.06f, solid(rgb(250, 200, 60), 1.5f));  // the alarm bell
      } else {
        // Drawn after the roof slab, so that the lamp stands in front of it and reaches down to
        // the top of the wall.
        c.rect(b.cx() - W * 0.05f, H * 0.2f, b.cx() + W * 0.05f, b.y0, 1,
               solid(rgb(230, 40, 40), 1.5f));  // the light
        windows(c, {b.x0, b.y0 + b.h() * 0.3f, b.x1, b.y0 + b.h() * 0.62f}, 4, 1);
        door(c, b.cx(), g, W * 0.18f, b.h() * 0.32f, rgb(40, 60, 120));
      }
      break;
    }
    case Kind::Hospital: {
      const Box b{W * 0.08f, H * 0.18f, W * 0.92f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      c.rect(b.cx() - W * 0.14f, b.y0 + b.h() * 0.06f, b.cx() + W * 0.14f, b.y0 + b.h() * 0.3f, 3,
             solid(rgb(255, 255, 255), 1.5f));
      // The cross is two bars, both centred at 0.18 of the height like the white plate behind
      // them. Moving one of the three means moving the others.
      c.rect(b.cx() - W * 0.04f, b.y0 + b.h() * 0.08f, b.cx() + W * 0.04f, b.y0 + b.h() * 0.28f, 0,
             Paint::flat(rgb(225, 40, 40)));
      c.rect(b.cx() - W * 0.11f, b.y0 + b.h() * 0.14f, b.cx() + W * 0.11f, b.y0 + b.h() * 0.22f, 0,
             Paint::flat(rgb(225, 40, 40)));
      windows(c, {b.x0, b.y0 + b.h() * 0.36f, b.x1, b.y0 + b.h() * 0.74f}, 4, 2, rgb(170, 215, 240));
      c.rect(b.cx() - W * 0.15f, b.y0 + b.h() * 0.8f, b.cx() + W * 0.15f, g, 1,
             Paint::flat(rgb(170, 215, 240), 1.5f, ink()));
      break;
    }
    case Kind::Cart: {
      const float top = H * 0.1f;
      c.line(W * 0.5f, top + H * 0.1f, W * 0.5f, H * 0.55f, 2, ink());
      c.polygon({{W * 0.1f, top + H * 0.16f}, {W * 0.5f, top}, {W * 0.9f, top + H * 0.16f}},
                Paint::flat(rgb(230, 60, 50), 1.5f, ink()));
      c.rect(W * 0.14f, H * 0.52f, W * 0.86f, H * 0.82f, 3, lit(body));
      c.text(face, "HOT DOG", W * 0.5f, H * 0.64f, W * 0.66f, H * 0.14f, rgb(255, 255, 255), ink());
      c.ellipse(W * 0.5f, H * 0.48f, W * 0.2f, H * 0.05f,
                solid(rgb(200, 120, 60), 1));  // the sausage in its bun
      // The wheels reach from 0.79 H to 0.97 H and are painted last, so they overlap the cart's
      // lower edge at 0.82 H.
      c.circle(W * 0.28f, H * 0.88f, H * 0.09f, solid(rgb(50, 50, 55), 1.5f));
      c.circle(W * 0.72f, H * 0.88f, H * 0.09f, solid(rgb(50, 50, 55), 1.5f));
      break;
    }
    case Kind::Fountain: {
      c.ellipse(W * 0.5f, H * 0.86f, W * 0.44f, H * 0.1f, lit(body));
      c.rect(W * 0.06f, H * 0.78f, W * 0.94f, H * 0.9f, 3, lit(body));
      c.ellipse(W * 0.5f, H * 0.79f, W * 0.38f, H * 0.05f, Paint::flat(rgb(90, 170, 230)));
      c.rect(W * 0.44f, H * 0.4f, W * 0.56f, H * 0.8f, 2, lit(body));
      c.ellipse(W * 0.5f, H * 0.4f, W * 0.24f, H * 0.05f, lit(body));
      // The step of two gives only -1 and 1, one jet for each side, falling to 0.2 W and 0.8 W.
      for (int s = -1; s <= 1; s += 2)
        c.line(W * 0.5f, H * 0.3f, W * (0.5f + 0.3f * float(s)), H * 0.72f, 3, rgb(120, 190, 240));
      c.line(W * 0.5f, H * 0.38f, W * 0.5f, H * 0.1f, 4, rgb(120, 190, 240));
      break;
    }
    case Kind::Bench: {
      c.rect(W * 0.1f, H * 0.38f, W * 0.9f, H * 0.5f, 2, lit(body));
      c.rect(W * 0.1f, H * 0.54f, W * 0.9f, H * 0.64f, 2, lit(body));
      c.rect(W * 0.06f, H * 0.66f, W * 0.94f, H * 0.74f, 2, lit(body));
      for (float x : {W * 0.18f, W * 0.82f}) c.line(x, H * 0.38f, x, H - 3, 4, rgb(60, 60, 65));
      c.line(W * 0.5f, H * 0.05f, W * 0.5f, H - 3, 3, rgb(60, 60, 65));  // a street lamp behind
      c.circle(W * 0.5f, H * 0.07f, W * 0.07f, Paint::flat(rgb(255, 240, 150), 1.5f, ink()));
      break;
    }
    case Kind::Pagoda: {
      const Box b{W * 0.16f, H * 0.3f, W * 0.84f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(rgb(245, 220, 170)));
      for (int i = 0; i < 2; ++i) {
        // The lower roof comes first, with its eaves from 0.04 W to 0.96 W at 0.32 H. The second
        // is 0.14 H higher and 0.1 W narrower on each side.
        const float y = H * (0.3f - 0.14f * float(i)), half = W * (0.46f - 0.1f * float(i));
        c.polygon({{W * 0.5f - half, y + H * 0.02f},
                   {W * 0.5f - half * 0.7f, y - H * 0.08f},
                   {W * 0.5f + half * 0.7f, y - H * 0.08f},
                   {W * 0.5f + half, y + H * 0.02f}},
                  lit(body));
      }
      c.circle(W * 0.2f, H * 0.4f, W * 0.05f, solid(rgb(240, 60, 40), 1));
      c.circle(W * 0.8f, H * 0.4f, W * 0.05f, solid(rgb(240, 60, 40), 1));  // lanterns
      c.rect(b.cx() - W * 0.2f, b.y0 + b.h() * 0.1f, b.cx() + W * 0.2f, b.y0 + b.h() * 0.28f, 2,
             solid(rgb(200, 40, 40), 1.5f));
      c.text(face, "MARKET", b.cx(), b.y0 + b.h() * 0.19f, W * 0.36f, b.h() * 0.14f, rgb(255, 220, 80),
             ink());
      windows(c, {b.x0, b.y0 + b.h() * 0.36f, b.x1, b.y0 + b.h() * 0.62f}, 3, 1);
      door(c, b.cx(), g, W * 0.16f, b.h() * 0.3f, rgb(170, 40, 40));
      break;
    }
    case Kind::Dome: {
      c.rect(W * 0.1f, H * 0.62f, W * 0.9f, g, 2, lit(rgb(150, 155, 170)));
      c.ellipse(W * 0.5f, H * 0.62f, W * 0.38f, H * 0.26f, lit(body));
      c.rect(W * 0.08f, H * 0.6f, W * 0.92f, H * 0.66f, 1, solid(rgb(120, 125, 140)));
      // A flying saucer parked on the roof.
      c.ellipse(W * 0.5f, H * 0.2f, W * 0.34f, H * 0.06f, lit(rgb(170, 175, 190)));
      c.ellipse(W * 0.5f, H * 0.15f, W * 0.14f, H * 0.07f,
                Paint::flat(rgb(140, 240, 140, 0.9f), 1.5f, ink()));
      for (int i = 0; i < 5; ++i)
        c.circle(W * (0.26f + 0.12f * float(i)), H * 0.21f, W * 0.02f, Paint::flat(rgb(255, 240, 90)));
      // The strut joins the top of the dome, 0.62 H - 0.26 H = 0.36 H, to the saucer's underside,
      // 0.2 H + 0.06 H = 0.26 H. It has to follow if either of them moves.
      c.line(W * 0.5f, H * 0.36f, W * 0.5f, H * 0.26f, 2, ink());
      door(c, W * 0.5f, g, W * 0.18f, H * 0.22f, rgb(90, 200, 110));
      break;
    }
    case Kind::Pole: {
      const Box b{W * 0.1f, H * 0.34f, W * 0.9f, g};
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      sign(c, face, look.sign, b, b.y0 + b.h() * 0.05f, b.h() * 0.16f, rgb(50, 60, 110));
      c.rect(b.x0 + b.w() * 0.08f, b.y0 + b.h() * 0.3f, b.cx(), g - 3, 2,
             Paint::flat(rgb(180, 220, 240), 1.5f, ink()));
      door(c, b.cx() + b.w() * 0.22f, g, b.w() * 0.2f, b.h() * 0.4f);
      // The striped barber's pole at the door.
      const float x = b.x1 - b.w() * 0.06f;
      c.rect(x - W * 0.04f, b.y0 + b.h() * 0.25f, x + W * 0.04f, b.y0 + b.h() * 0.6f, 3,
             solid(rgb(250, 250, 250), 1.5f));
      // Each stripe climbs 0.04 of the height from left to right. The lowest ends at 0.27 + 0.24 +
      // 0.04 = 0.55, inside the white pole that ends at 0.6.
      for (int i = 0; i < 4; ++i) {
        const float y = b.y0 + b.h() * (0.27f + 0.08f * float(i));
        c.line(x - W * 0.035f, y + b.h() * 0.04f, x + W * 0.035f, y, 3,
               i % 2 ? rgb(50, 80, 200) : rgb(220, 40, 40));
      }
      break;
    }
    case Kind::Energy: {
      // Solar panels in front, a wind turbine behind.
      c.line(W * 0.68f, H * 0.22f, W * 0.68f, g, 4, rgb(235, 235, 240));
      const float hx = W * 0.68f, hy = H * 0.22f, r = H * 0.2f;
      for (int i = 0; i < 3; ++i) {
        // The blades are a third of a turn apart, in radians. Taking off a quarter turn points the
        // first one straight up, because y grows downwards; its tip is at 0.22 H - 0.2 H = 0.02 H,
        // just inside the canvas.
        const float ang = float(i) * 2.0944f - 1.5708f;
        c.line(hx, hy, hx + std::cos(ang) * r, hy + std::sin(ang) * r, 4, rgb(245, 245, 250));
      }
      c.circle(hx, hy, W * 0.025f, solid(rgb(200, 200, 210), 1));
      for (int i = 0; i < 2; ++i) {
        const float x = W * (0.06f + 0.26f * float(i));
        // The panel leans to the right: its top edge is shifted by 0.06 W against the bottom one.
        // The cross bar halfway up is therefore shifted by half of that, 0.03 W, so that it ends
        // on both slanted sides.
        c.polygon(
            {{x, H * 0.9f}, {x + W * 0.06f, H * 0.62f}, {x + W * 0.3f, H * 0.62f}, {x + W * 0.24f, H * 0.9f}},
            Paint::flat(rgb(40, 80, 160), 2, rgb(200, 210, 230)));
        c.line(x + W * 0.15f, H * 0.62f, x + W * 0.12f, H * 0.9f, 1.5f, rgb(200, 210, 230));
        c.line(x + W * 0.03f, H * 0.76f, x + W * 0.27f, H * 0.76f, 1.5f, rgb(200, 210, 230));
        c.line(x + W * 0.14f, H * 0.9f, x + W * 0.14f, g, 3, rgb(90, 90, 100));
      }
      break;
    }
    case Kind::Flowers: {
      c.rect(W * 0.04f, H * 0.72f, W * 0.96f, g, 4, lit(rgb(140, 90, 60)));
      for (int i = 0; i < 7; ++i) {
        // The heights repeat every three flowers, at 0.36 H, 0.44 H and 0.52 H, so the blooms
        // don't form a straight row.
        const float x = W * (0.1f + 0.13f * float(i)), y = H * (0.36f + 0.08f * float(i % 3));
        c.line(x, y, x, H * 0.74f, 2.5f, rgb(60, 140, 50));
        // The hue goes from 330 for the first flower to 630 for the last, past a full circle of
        // 360 from the second one on.
        const Rgba petal = hsv(float(i) * 50.f + 330.f, 0.6f, 0.95f);
        for (int k = 0; k < 5; ++k) {
          // Five petals, a fifth of a turn apart. Both offsets use W, so the ring stays round on a
          // canvas that isn't square.
          const float ang = float(k) * 1.2566f;
          c.circle(x + std::cos(ang) * W * 0.035f, y + std::sin(ang) * W * 0.035f, W * 0.03f,
                   Paint::flat(petal, 1, ink()));
        }
        c.circle(x, y, W * 0.02f, Paint::flat(rgb(250, 220, 60)));
      }
      break;
    }
    case Kind::Picnic: {
      c.line(W * 0.5f, H * 0.2f, W * 0.5f, H * 0.74f, 3, ink());
      c.polygon({{W * 0.12f, H * 0.34f}, {W * 0.5f, H * 0.12f}, {W * 0.88f, H * 0.34f}},
                Paint::flat(body, 2, ink()));
      // The wedges lie over a parasol already filled with the body colour and leave gaps between
      // them. The odd ones are cream, at 0.31 to 0.4 W and 0.69 to 0.78 W along the rim, and the
      // even ones only add outlines.
      for (int i = 0; i < 4; ++i)
        c.polygon({{W * (0.12f + 0.19f * float(i)), H * 0.34f},
                   {W * 0.5f, H * 0.12f},
                   {W * (0.21f + 0.19f * float(i)), H * 0.34f}},
                  Paint::flat(i % 2 ? rgb(250, 250, 245) : body, 1, ink()));
      c.rect(W * 0.14f, H * 0.7f, W * 0.86f, H * 0.76f, 1, lit(rgb(170, 110, 60)));
      c.rect(W * 0.16f, H * 0.66f, W * 0.84f, H * 0.71f, 1,
             Paint::flat(rgb(230, 60, 60), 1, ink()));  // the cloth
      for (float x : {W * 0.22f, W * 0.78f}) c.line(x, H * 0.76f, x, g, 3, rgb(120, 80, 40));
      c.rect(W * 0.06f, H * 0.84f, W * 0.34f, H * 0.88f, 1, lit(rgb(170, 110, 60)));
      c.rect(W * 0.66f, H * 0.84f, W * 0.94f, H * 0.88f, 1, lit(rgb(170, 110, 60)));
      c.rect(W * 0.56f, H * 0.58f, W * 0.68f, H * 0.66f, 2, solid(rgb(200, 150, 80), 1));  // a basket
      break;
    }
    case Kind::Factory: {
      const Box b{W * 0.06f, H * 0.4f, W * 0.94f, g};
      c.rect(W * 0.66f, H * 0.08f, W * 0.8f, b.y0, 1, lit(rgb(120, 110, 110)));  // chimney
      c.rect(W * 0.64f, H * 0.06f, W * 0.82f, H * 0.1f, 1, solid(rgb(90, 80, 80)));
      // Three saw teeth, each upright on its left and sloping down to the right. They reach two
      // pixels below the top of the wall, which is painted afterwards and covers their feet.
      for (int i = 0; i < 3; ++i) {
        const float x = b.x0 + b.w() * float(i) / 3.f;
        c.polygon({{x, b.y0 + 2}, {x, b.y0 - H * 0.12f}, {x + b.w() / 3.f, b.y0 + 2}},
                  lit(shade(body, 0.8f)));
      }
      c.rect(b.x0, b.y0, b.x1, b.y1, 2, lit(body));
      sign(c, face, look.sign, b, b.y0 + b.h() * 0.08f, b.h() * 0.18f, shade(body, 0.45f));
      // A gear on the front.
      const float gx = b.x0 + b.w() * 0.22f, gy = b.y0 + b.h() * 0.58f, gr = b.h() * 0.18f;
      std::vector<Pt> teeth;
      for (int i = 0; i < 32; ++i) {
        // Four points make one tooth, two on the outer radius and two at 78% of it, so 32 points
        // give eight teeth. The count has to stay a multiple of four for the rim to close evenly.
        const float ang = float(i) / 32.f * 6.2832f, rr = (i % 4 < 2) ? gr : gr * 0.78f;
        teeth.push_back({gx + std::cos(ang) * rr, gy + std::sin(ang) * rr});
      }
      c.polygon(teeth, solid(rgb(230, 200, 60), 1.5f));
      c.circle(gx, gy, gr * 0.3f, Paint::flat(shade(body, 0.6f)));
      c.rect(b.cx(), b.y0 + b.h() * 0.36f, b.x1 - b.w() * 0.08f, g, 2,
             solid(rgb(200, 200, 190), 1.5f));  // loading door
      break;
    }
  }
}

// A skyline of far buildings and hills on the lower part only: the sky and its clouds stay open.
void backdrop(Canvas& c, int level, float W, float H) {
  // The shapes are drawn from a hash of the level's name instead of a random source, so a level
  // gets the same skyline each time as long as nameHash gives the same value. Any level number
  // works here.
  const unsigned hash = nameHash("town_level" + std::to_string(level));
  // The outline starts at the bottom left corner and is closed at the bottom right after the loop,
  // so the wave between them becomes a filled area.
  std::vector<Pt> hills{{0, H}};
  for (int i = 0; i <= 32; ++i) {
    const float t = float(i) / 32.f;
    // The crest swings between 0.47 H and 0.63 H. The hash only shifts the wave along, so all
    // levels have hills of the same size.
    hills.push_back({t * W, H * (0.55f + 0.08f * std::sin(t * 9.f + float(hash % 11)))});
  }
  hills.push_back({W, H});
  // The hue stays between 190 and 249 with little saturation, which keeps the far houses a pale
  // blue.
  const Rgba far = hsv(float(hash % 60) + 190.f, 0.22f, 0.78f, 1);
  unsigned s = hash;
  for (float x = 0; x < W;) {
    // A linear congruential step; unsigned arithmetic wraps on overflow, which it relies on. The
    // sizes below use shifted bits because the lowest bits of such a generator repeat after very
    // few steps.
    s = s * 1103515245u + 12345u;
    // Five widths are possible, from 0.05 W to 0.098 W. With the gap added, x moves on by at least
    // 0.06 W, so the loop ends.
    const float w = W * (0.05f + float((s >> 16) % 5) * 0.012f);
    // Seven heights, from 0.2 H to 0.5 H above a base at 0.75 H. The tallest house thus begins at
    // 0.25 H and leaves the top quarter to the sky.
    const float h = H * (0.2f + float((s >> 8) % 7) * 0.05f);
    c.rect(x, H * 0.75f - h, x + w, H, 1, Paint::flat(far, 0));
    // One column of windows down to 0.7 H. A house 0.2 H high starts at 0.55 H and gets two, at
    // 0.59 H and 0.66 H; one 0.5 H high gets six.
    for (float wy = H * 0.75f - h + H * 0.04f; wy < H * 0.7f; wy += H * 0.07f)
      c.rect(x + w * 0.25f, wy, x + w * 0.45f, wy + H * 0.03f, 0, Paint::flat(shade(far, 1.15f)));
    x += w + W * 0.01f;
  }
  // Painted after the houses, so the hills hide their lower parts and the skyline seems to stand
  // behind them.
  c.polygon(hills, Paint::gradient(rgb(150, 205, 120), rgb(100, 160, 80)));
  c.rect(0, H * 0.9f, W, H, 0, Paint::flat(rgb(110, 170, 85)));
}

// The worker leans on his jackhammer: frame 1 with the hammer lifted, frame 2 biting the ground
// with dust, his body shaken down a little.
void jackhammerDude(Canvas& c, int frame, float W, float H) {
  // Only the parity of the number counts: even frames strike and odd ones lift.
  const bool down = frame % 2 == 0;
  // Moves the body, the head and the shoulders but not the feet, which stay at the bottom of the
  // canvas, so the legs shorten as he is pushed down.
  const float dy = down ? H * 0.03f : 0.f;
  // The hammer has an offset of its own and travels further than the body. The chisel's tip is at
  // 0.96 H when it strikes and at 0.88 H when it is lifted.
  const float hammerY = down ? H * 0.02f : -H * 0.06f;
  const Rgba skin = rgb(247, 200, 160), vest = rgb(250, 140, 30), jeans = rgb(50, 80, 140);
  // Legs apart.
  c.line(W * 0.38f, H * 0.62f + dy, W * 0.3f, H - 3, W * 0.1f, jeans);
  c.line(W * 0.56f, H * 0.62f + dy, W * 0.64f, H - 3, W * 0.1f, jeans);
  c.rect(W * 0.2f, H - 8, W * 0.36f, H - 1, 2, solid(rgb(90, 60, 40), 1));
  c.rect(W * 0.58f, H - 8, W * 0.74f, H - 1, 2, solid(rgb(90, 60, 40), 1));
  // Body with a safety vest.
  c.rect(W * 0.3f, H * 0.3f + dy, W * 0.64f, H * 0.66f + dy, W * 0.08f, lit(vest));
  c.line(W * 0.3f, H * 0.5f + dy, W * 0.64f, H * 0.5f + dy, 3, rgb(250, 250, 120));
  // Head and hard hat.
  c.circle(W * 0.47f, H * 0.2f + dy, W * 0.14f, solid(skin, 1.5f));
  c.ellipse(W * 0.47f, H * 0.13f + dy, W * 0.16f, H * 0.05f, solid(rgb(255, 214, 0), 1.5f));
  c.rect(W * 0.27f, H * 0.14f + dy, W * 0.67f, H * 0.17f + dy, 1, solid(rgb(255, 214, 0), 1));
  c.circle(W * 0.42f, H * 0.21f + dy, 1.6f, Paint::flat(ink()));
  c.circle(W * 0.52f, H * 0.21f + dy, 1.6f, Paint::flat(ink()));
  c.line(W * 0.42f, H * 0.26f + dy, W * 0.52f, H * 0.26f + dy, 1.5f, rgb(120, 50, 40));
  // The jackhammer in front: T-handle, motor body, chisel.
  const float hx = W * 0.72f;
  c.rect(hx - W * 0.07f, H * 0.46f + hammerY, hx + W * 0.07f, H * 0.72f + hammerY, 3, lit(rgb(90, 95, 110)));
  c.line(hx - W * 0.16f, H * 0.44f + hammerY, hx + W * 0.16f, H * 0.44f + hammerY, 5, rgb(40, 40, 45));
  c.line(hx, H * 0.72f + hammerY, hx, H * 0.94f + hammerY, 4, rgb(170, 175, 185));
  // Arms to the handle.
  c.line(W * 0.36f, H * 0.36f + dy, hx - W * 0.14f, H * 0.44f + hammerY, W * 0.07f, shade(vest, 0.85f));
  c.line(W * 0.6f, H * 0.36f + dy, hx + W * 0.12f, H * 0.44f + hammerY, W * 0.07f, shade(vest, 0.85f));
  c.circle(hx - W * 0.14f, H * 0.44f + hammerY, W * 0.04f, Paint::flat(skin, 1, ink()));
  c.circle(hx + W * 0.12f, H * 0.44f + hammerY, W * 0.04f, Paint::flat(skin, 1, ink()));
  if (down) {
    for (int i = 0; i < 4; ++i)
      c.circle(hx + W * (-0.12f + 0.08f * float(i)), H * (0.95f - 0.03f * float(i % 2)), W * 0.04f,
               Paint::flat(rgb(200, 180, 150, 0.8f)));
  } else {
    c.line(hx - W * 0.1f, H * 0.85f, hx - W * 0.16f, H * 0.8f, 1.5f, rgb(80, 80, 80));  // motion lines
    c.line(hx + W * 0.1f, H * 0.85f, hx + W * 0.16f, H * 0.8f, 1.5f, rgb(80, 80, 80));
  }
}

// The card that tells of a new platform kind: its title is written over the top third; below it a
// platform stands in the sea, a creature with glowing eyes peering over its deck, stars around it.
void bonusPlatformCard(Canvas& c, float W, float H) {
  const Rgba cream = rgb(250, 246, 232);
  c.rect(1, 1, W - 1, H - 1, std::min(W, H) * 0.12f,
         Paint::gradient(shade(cream, 1.05f), shade(cream, 0.9f), 2, ink()));
  // The town's blue band, deep enough for the kind's name 210u up the 260u card.
  c.rect(3, 3, W - 3, H * 0.33f, std::min(W, H) * 0.07f, Paint::flat(rgb(60, 110, 180)));
  // The tops of the water and of the platform, from which the other heights of the scene are
  // measured. The legs run on to 0.92 H and are painted after the water, so they show through it.
  const float sea = H * 0.84f, deck = H * 0.66f;
  c.rect(W * 0.08f, sea, W * 0.92f, H * 0.94f, 4, Paint::gradient(rgb(90, 170, 230), rgb(40, 110, 190)));
  // Legs, deck, derrick.
  for (float x : {0.3f, 0.46f, 0.62f}) c.line(W * x, deck, W * x, H * 0.92f, W * 0.025f, rgb(80, 80, 95));
  c.rect(W * 0.24f, deck - H * 0.05f, W * 0.7f, deck + H * 0.02f, 2, lit(rgb(230, 120, 30)));
  // The tip and the axis of the derrick. Its feet are 0.07 W to either side, on the deck's upper
  // edge at 0.61 H.
  const float top = H * 0.36f, mx = W * 0.36f;
  c.line(mx - W * 0.07f, deck - H * 0.05f, mx, top, W * 0.018f, rgb(90, 90, 110));
  c.line(mx + W * 0.07f, deck - H * 0.05f, mx, top, W * 0.018f, rgb(90, 90, 110));
  for (float t : {0.3f, 0.6f}) {
    // Walks up the derrick by the share t while the half width shrinks at the same rate, so both
    // ends of the brace land on the legs. For t = 0.3 the brace is at 0.61 H - 0.25 H * 0.3 =
    // 0.535 H, with a half width of 0.049 W.
    const float y = deck - H * 0.05f + (top - deck + H * 0.05f) * t, half = W * 0.07f * (1 - t);
    c.line(mx - half, y, mx + half, y, W * 0.012f, rgb(90, 90, 110));
  }
  c.rect(mx - W * 0.03f, top - H * 0.04f, mx + W * 0.03f, top + H * 0.01f, 1, solid(rgb(90, 90, 110), 1));
  // The flare stands near the right end of the deck, which leaves the stretch from the derrick's
  // foot at 0.43 W to about 0.66 W free for the figure placed there.
  c.line(W * 0.67f, deck - H * 0.05f, W * 0.67f, deck - H * 0.2f, W * 0.02f, rgb(60, 60, 60));  // flare stack
  c.circle(W * 0.67f, deck - H * 0.23f, H * 0.035f, Paint::flat(rgb(255, 150, 40)));
  // The newcomer of each kind is a picture of its own, which the game stands on the deck.
  // Stars for the news.
  for (const auto& [x, y, s] :
       {std::array<float, 3>{0.16f, 0.5f, 0.05f}, {0.84f, 0.46f, 0.06f}, {0.78f, 0.7f, 0.035f}}) {
    // Each triple holds a position and a size; only the first needs its type spelled out. The
    // radius is taken from H alone, 0.1 H for the first star, so the arms are equally long in both
    // directions.
    const float sx = W * x, sy = H * y, sr = H * s * 2;
    // Eight corners, alternating between a tip at the full radius and a notch at 0.3 of it along
    // both axes, give a star with four points.
    c.polygon({{sx, sy - sr},
               {sx + sr * 0.3f, sy - sr * 0.3f},
               {sx + sr, sy},
               {sx + sr * 0.3f, sy + sr * 0.3f},
               {sx, sy + sr},
               {sx - sr * 0.3f, sy + sr * 0.3f},
               {sx - sr, sy},
               {sx - sr * 0.3f, sy - sr * 0.3f}},
              solid(rgb(255, 214, 0), 1));
  }
}

}  // namespace

// Tries the name patterns in turn and returns after the first match. Nothing is painted before a
// match, so on false the canvas is as the caller left it. Only the buildings need the typeface.
bool drawTownPicture(TextFace& face, const std::string& name, Canvas& canvas) {
  const float W = float(canvas.width()), H = float(canvas.height());
  int level = 0, index = 0, frame = 0;
  // Seven characters and the closing zero, matching the %7s in the patterns below. A longer limit
  // there would write past the end of this array.
  char rest[8] = {};
  // Three conversions mean that both numbers and some extension were found; what the extension
  // says isn't checked. The range test must come before the table is indexed, and a name such as
  // town_level15_building1.png fails it and falls through to false.
  if (std::sscanf(name.c_str(), "town_level%d_building%d.%7s", &level, &index, rest) == 3 && level >= 1 &&
      level <= 14 && index >= 1 && index <= 3) {
    // Levels and buildings count from 1 and the table from 0. For town_level3_building2.png the
    // row is (3 - 1) * 3 + 2 - 1 = 7, the fountain.
    building(canvas, face, kLooks[(level - 1) * 3 + index - 1], W, H);
    return true;
  }
  // The level has no limits here because it only seeds the backdrop and indexes nothing.
  if (std::sscanf(name.c_str(), "town_level%d_bg.%7s", &level, rest) == 2) {
    backdrop(canvas, level, W, H);
    return true;
  }
  if (std::sscanf(name.c_str(), "jackhammer_dude_%d.%7s", &frame, rest) == 2) {
    jackhammerDude(canvas, frame, W, H);
    return true;
  }
  // Compared as a whole, extension included, unlike the patterns above.
  if (name == "town_popup_bonus_platform.png") {
    bonusPlatformCard(canvas, W, H);
    return true;
  }
  return false;
}

}  // namespace assetgen
