#include "tools/assetgen/PlatformArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/KindPaints.h"

namespace assetgen {

namespace {

// A lattice mast: two legs narrowing to the top with cross braces.
void lattice(Canvas& c, float x0, float x1, float top, float bottom, float topHalf, const Rgba& steel,
             float lw) {
  const float mid = (x0 + x1) / 2;
  const float lt = mid - topHalf, rt = mid + topHalf;
  c.line(x0, bottom, lt, top, lw, steel);
  c.line(x1, bottom, rt, top, lw, steel);
  const int bays = 6;
  for (int i = 0; i < bays; ++i) {
    const float f0 = float(i) / bays, f1 = float(i + 1) / bays;
    const float y0 = bottom + (top - bottom) * f0, y1 = bottom + (top - bottom) * f1;
    const float l0 = x0 + (lt - x0) * f0, r0 = x1 + (rt - x1) * f0;
    const float l1 = x0 + (lt - x0) * f1, r1 = x1 + (rt - x1) * f1;
    c.line(l0, y0, r1, y1, lw * 0.6f, steel);
    c.line(r0, y0, l1, y1, lw * 0.6f, steel);
    c.line(l1, y1, r1, y1, lw * 0.6f, steel);
  }
}

// The rig seen from the side: a two-storey deck on a truss, the drilling derrick in the middle,
// the crane and the flare boom on the left, the quarters and the helipad on the right.
void oilRig(Canvas& c, float W, float H) {
  const Rgba steel = rgb(70, 78, 96), yellow = rgb(242, 190, 40), red = rgb(210, 60, 50);
  const float lw = std::max(2.f, W * 0.008f);
  const float deckY = H * 0.62f, lowerY = H * 0.8f;
  // Truss under the decks down to the picture's bottom (the legs go on into the sea).
  c.rect(W * 0.06f, lowerY, W * 0.94f, lowerY + H * 0.04f, 2, lit(rgb(120, 128, 140)));
  for (int i = 0; i < 8; ++i) {
    const float x0 = W * (0.08f + 0.11f * float(i)), x1 = x0 + W * 0.11f;
    c.line(x0, lowerY + H * 0.04f, x1, H - 2, lw * 0.7f, steel);
    c.line(x1, lowerY + H * 0.04f, x0, H - 2, lw * 0.7f, steel);
  }
  c.rect(W * 0.04f, H - H * 0.03f, W * 0.96f, H - 1, 1, lit(rgb(100, 108, 120)));
  // Lower deck with its modules and the main deck above.
  c.rect(W * 0.1f, deckY + H * 0.04f, W * 0.3f, lowerY, 3, lit(rgb(90, 150, 200)));
  c.rect(W * 0.32f, deckY + H * 0.04f, W * 0.56f, lowerY, 3, lit(rgb(230, 230, 230)));
  c.rect(W * 0.58f, deckY + H * 0.04f, W * 0.8f, lowerY, 3, lit(rgb(240, 150, 40)));
  c.rect(W * 0.02f, deckY, W * 0.98f, deckY + H * 0.04f, 2, lit(rgb(130, 136, 148)));
  // The drilling derrick.
  lattice(c, W * 0.36f, W * 0.52f, H * 0.04f, deckY, W * 0.02f, steel, lw);
  c.rect(W * 0.42f, H * 0.02f, W * 0.46f, H * 0.06f, 1, solid(red, 1));
  // The flare boom pointing up and out to the left.
  c.line(W * 0.12f, deckY, W * 0.03f, H * 0.3f, lw * 1.5f, steel);
  c.line(W * 0.18f, deckY, W * 0.03f, H * 0.3f, lw * 0.8f, steel);
  // The crane: a cab and its jib.
  c.rect(W * 0.22f, deckY - H * 0.1f, W * 0.3f, deckY, 2, lit(yellow));
  c.line(W * 0.26f, deckY - H * 0.08f, W * 0.05f, deckY - H * 0.4f, lw * 1.3f, shade(yellow, 0.8f));
  c.line(W * 0.05f, deckY - H * 0.4f, W * 0.05f, deckY - H * 0.2f, lw * 0.5f, rgb(40, 40, 40));
  c.rect(W * 0.04f, deckY - H * 0.2f, W * 0.06f, deckY - H * 0.17f, 1, solid(rgb(40, 40, 40), 1));
  // The quarters with windows, and the helipad on its supports above them.
  c.rect(W * 0.6f, deckY - H * 0.2f, W * 0.9f, deckY, 3, lit(rgb(236, 236, 240)));
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 5; ++i) {
      const float x = W * (0.63f + 0.055f * float(i)), y = deckY - H * (0.17f - 0.08f * float(row));
      c.rect(x, y, x + W * 0.03f, y + H * 0.04f, 1, solid(rgb(110, 190, 240), 1));
    }
  // The helicopter sets down 190 units left of the rig's right edge, 580 above its foot (of 1100
  // by 760): the pad's deck lies right there.
  const float padX = W * (1 - 190.f / 1100.f), padTop = H * (1 - 580.f / 760.f);
  const float padY = padTop + H * 0.03f;
  c.line(W * 0.64f, padY, W * 0.7f, deckY - H * 0.2f, lw, steel);
  c.line(W * 0.95f, padY, W * 0.86f, deckY - H * 0.2f, lw, steel);
  c.rect(W * 0.6f, padTop, W * 0.99f, padY, 2, lit(rgb(80, 90, 100)));
  c.ellipse(padX, padY - H * 0.015f, W * 0.07f, H * 0.012f, solid(yellow, 1));
  c.line(padX - W * 0.02f, padY - H * 0.025f, padX - W * 0.02f, padY - H * 0.005f, lw * 0.6f,
         rgb(255, 255, 255));
  c.line(padX + W * 0.02f, padY - H * 0.025f, padX + W * 0.02f, padY - H * 0.005f, lw * 0.6f,
         rgb(255, 255, 255));
}

// A flame narrowing to its tip, yellow at the heart.
void flame(Canvas& c, float W, float H) {
  c.polygon({{W * 0.5f, 1},
             {W * 0.9f, H * 0.55f},
             {W * 0.8f, H * 0.85f},
             {W * 0.5f, H - 1},
             {W * 0.2f, H * 0.85f},
             {W * 0.1f, H * 0.55f}},
            Paint::gradient(rgb(255, 120, 30), rgb(230, 60, 20), 1, rgb(160, 40, 10)));
  c.polygon({{W * 0.5f, H * 0.3f}, {W * 0.72f, H * 0.65f}, {W * 0.5f, H * 0.92f}, {W * 0.28f, H * 0.65f}},
            Paint::gradient(rgb(255, 250, 180), rgb(255, 200, 50)));
}

// An oil tanker: red hull under a dark deck line, pipes and tank hatches along the deck, the
// bridge with its windows and funnel at the stern.
void tanker(Canvas& c, float W, float H) {
  const float deck = H * 0.5f;
  c.polygon({{1, deck}, {W - 1, deck}, {W * 0.93f, H - 1}, {W * 0.05f, H - 1}},
            Paint::gradient(rgb(60, 60, 70), rgb(40, 40, 48), 2, rgb(20, 20, 24)));
  c.polygon(
      {{W * 0.02f, deck + H * 0.2f}, {W * 0.985f, deck + H * 0.2f}, {W * 0.93f, H - 1}, {W * 0.05f, H - 1}},
      Paint::gradient(rgb(210, 60, 50), rgb(140, 30, 30), 2, rgb(80, 20, 20)));
  c.rect(1, deck - H * 0.02f, W - 1, deck + H * 0.03f, 1, solid(rgb(230, 230, 230), 1));
  for (int i = 0; i < 5; ++i) {
    const float x = W * (0.3f + 0.11f * float(i));
    c.rect(x, deck - H * 0.09f, x + W * 0.07f, deck - H * 0.01f, 2, lit(rgb(80, 150, 90), 1));
  }
  c.line(W * 0.28f, deck - H * 0.12f, W * 0.88f, deck - H * 0.12f, std::max(2.f, H * 0.02f),
         rgb(200, 200, 60));
  c.rect(W * 0.04f, deck - H * 0.42f, W * 0.22f, deck - H * 0.02f, 3, lit(rgb(245, 245, 245)));
  c.rect(W * 0.02f, deck - H * 0.46f, W * 0.24f, deck - H * 0.4f, 2, solid(rgb(230, 230, 235), 1));
  for (int i = 0; i < 4; ++i) {
    const float x = W * (0.055f + 0.04f * float(i));
    c.rect(x, deck - H * 0.37f, x + W * 0.025f, deck - H * 0.28f, 1, solid(rgb(110, 190, 240), 1));
  }
  c.rect(W * 0.12f, deck - H * 0.7f, W * 0.18f, deck - H * 0.46f, 2, lit(rgb(230, 120, 40)));
  c.rect(W * 0.12f, deck - H * 0.7f, W * 0.18f, deck - H * 0.64f, 1, solid(rgb(40, 40, 40), 1));
  c.line(W * 0.92f, deck, W * 0.96f, deck - H * 0.25f, std::max(2.f, H * 0.015f), rgb(70, 70, 80));
}

// The storage tank: a steel cylinder with its roof, weld rings and a stair climbing its side, the
// gauge's dial (its pointer is a sprite of its own, pivoting at the dial's centre) and an oil-drop
// emblem.
void storageTank(Canvas& c, float W, float H) {
  const Rgba steel = rgb(214, 220, 228), dark = rgb(90, 98, 110);
  const float lid = H * 0.1f, x0 = W * 0.04f, x1 = W * 0.96f;
  c.rect(x0, lid, x1, H - lid * 0.5f, 2, Paint::gradient(shade(steel, 1.05f), shade(steel, 0.8f), 2, dark));
  c.ellipse(W / 2, H - lid * 0.5f, (x1 - x0) / 2, lid * 0.5f, solid(shade(steel, 0.75f)));
  for (int i = 1; i < 5; ++i) {
    const float y = lid + (H - lid * 1.5f) * float(i) / 5.f;
    c.line(x0, y, x1, y, 2, shade(steel, 0.7f));
  }
  c.ellipse(W / 2, lid, (x1 - x0) / 2, lid, lit(rgb(190, 196, 206)));
  c.rect(W * 0.3f, H * 0.45f, W * 0.7f, H * 0.55f, 3, solid(rgb(210, 60, 50)));
  c.polygon({{W * 0.5f, H * 0.3f}, {W * 0.56f, H * 0.4f}, {W * 0.5f, H * 0.44f}, {W * 0.44f, H * 0.4f}},
            solid(rgb(30, 30, 40)));
  // The stair, rising to the right.
  for (int i = 0; i < 9; ++i) {
    const float y = H - lid - (H - lid * 2.5f) * float(i) / 9.f, x = W * (0.62f + 0.035f * float(i));
    c.line(x, y, x + W * 0.04f, y - H * 0.09f, std::max(2.f, W * 0.006f), dark);
    c.line(x + W * 0.01f, y - H * 0.02f, x + W * 0.03f, y - H * 0.02f, std::max(2.f, W * 0.008f), dark);
  }
  // The gauge's dial.
  const float gx = W * 0.132f, gy = H * 0.28f, gr = std::min(W, H) * 0.14f;
  c.circle(gx, gy, gr, solid(rgb(250, 250, 240), 3));
  for (int i = 0; i <= 6; ++i) {
    const float a = (-70.f + 20.f * float(i)) * 3.14159f / 180.f;
    c.line(gx + std::sin(a) * gr * 0.7f, gy - std::cos(a) * gr * 0.7f, gx + std::sin(a) * gr * 0.92f,
           gy - std::cos(a) * gr * 0.92f, 2, i >= 5 ? rgb(220, 40, 40) : rgb(40, 40, 40));
  }
}

// The headquarters: a glass office tower between two lower wings, its entrance with a canopy, the
// company's oil drop over the door and a flag on the roof.
void headquarters(Canvas& c, float W, float H) {
  const Rgba stone = rgb(226, 222, 210), glass = rgb(110, 170, 215);
  c.rect(W * 0.02f, H * 0.5f, W * 0.3f, H - 1, 3, lit(stone));
  c.rect(W * 0.7f, H * 0.5f, W * 0.98f, H - 1, 3, lit(stone));
  for (int side = 0; side < 2; ++side)
    for (int row = 0; row < 3; ++row)
      for (int i = 0; i < 3; ++i) {
        const float x = W * (side ? 0.73f : 0.05f) + W * 0.085f * float(i),
                    y = H * (0.55f + 0.13f * float(row));
        c.rect(x, y, x + W * 0.06f, y + H * 0.08f, 1, solid(glass, 1));
      }
  c.rect(W * 0.3f, H * 0.12f, W * 0.7f, H - 1, 3, lit(rgb(70, 90, 120)));
  for (int col = 0; col < 5; ++col)
    for (int row = 0; row < 9; ++row) {
      const float x = W * (0.33f + 0.07f * float(col)), y = H * (0.16f + 0.075f * float(row));
      c.rect(x, y, x + W * 0.055f, y + H * 0.06f, 1,
             Paint::gradient(shade(glass, 1.2f), shade(glass, 0.85f), 1, shade(glass, 0.5f)));
    }
  c.rect(W * 0.42f, H * 0.86f, W * 0.58f, H - 1, 2, solid(rgb(60, 60, 70)));
  c.rect(W * 0.38f, H * 0.83f, W * 0.62f, H * 0.86f, 2, solid(rgb(200, 60, 50)));
  c.polygon({{W * 0.5f, H * 0.02f}, {W * 0.54f, H * 0.08f}, {W * 0.5f, H * 0.11f}, {W * 0.46f, H * 0.08f}},
            solid(rgb(30, 30, 40)));
  c.line(W * 0.66f, H * 0.12f, W * 0.66f, 1, std::max(2.f, W * 0.006f), rgb(80, 80, 80));
  c.rect(W * 0.66f, 1, W * 0.76f, H * 0.05f, 1, solid(rgb(220, 60, 50), 1));
}

// The refinery: two tall vent stacks (the smoke rises from their tops), a distillation column with
// its rings, a round tank on the right and pipes joining them over a low plant house.
void refinery(Canvas& c, float W, float H) {
  const Rgba steel = rgb(200, 205, 215), dark = rgb(80, 86, 98), red = rgb(210, 60, 50);
  const float lw = std::max(2.f, W * 0.008f);
  c.rect(W * 0.02f, H * 0.72f, W * 0.66f, H - 1, 3, lit(rgb(230, 220, 200)));
  for (int i = 0; i < 6; ++i) {
    const float x = W * (0.05f + 0.1f * float(i));
    c.rect(x, H * 0.78f, x + W * 0.06f, H * 0.86f, 1, solid(rgb(110, 190, 240), 1));
  }
  for (float x : {0.317f, 0.495f}) {
    c.rect(W * (x - 0.03f), 1, W * (x + 0.03f), H * 0.72f, 2, lit(steel));
    for (int i = 0; i < 3; ++i) {
      const float y = H * (0.06f + 0.1f * float(i));
      c.rect(W * (x - 0.03f), y, W * (x + 0.03f), y + H * 0.03f, 1, solid(red, 1));
    }
  }
  c.rect(W * 0.12f, H * 0.2f, W * 0.2f, H * 0.72f, 6, lit(rgb(236, 236, 240)));
  for (int i = 0; i < 6; ++i) {
    const float y = H * (0.26f + 0.075f * float(i));
    c.line(W * 0.12f, y, W * 0.2f, y, lw * 0.6f, dark);
  }
  const float tx = W * 0.723f, top = H * 0.215f;
  c.rect(W * 0.58f, top + H * 0.05f, W * 0.87f, H - 1, 3, lit(steel));
  c.ellipse(tx, top + H * 0.05f, W * 0.145f, H * 0.05f, lit(rgb(180, 186, 196)));
  c.rect(W * 0.62f, H * 0.55f, W * 0.83f, H * 0.62f, 2, solid(red, 1));
  // The worker's platform on the right with its railing.
  c.rect(W * 0.87f, H * 0.9f, W * 0.99f, H * 0.93f, 1, solid(dark, 1));
  c.line(W * 0.87f, H * 0.84f, W * 0.99f, H * 0.84f, lw * 0.6f, dark);
  c.line(W * 0.2f, H * 0.5f, W * 0.29f, H * 0.5f, lw * 1.5f, dark);
  c.line(W * 0.35f, H * 0.6f, W * 0.47f, H * 0.6f, lw * 1.5f, dark);
  c.line(W * 0.52f, H * 0.45f, W * 0.58f, H * 0.45f, lw * 1.5f, dark);
}

// The tanker truck's body without its wheels (they turn as sprites of their own): the silver
// tank on the trailer at the back and the cab with its window at the front, on the right.
void truck(Canvas& c, float W, float H) {
  c.rect(W * 0.01f, H * 0.72f, W * 0.97f, H * 0.84f, 2, solid(rgb(50, 50, 56)));
  c.rect(W * 0.02f, H * 0.12f, W * 0.7f, H * 0.72f, H * 0.28f, lit(rgb(215, 220, 228)));
  c.rect(W * 0.06f, H * 0.36f, W * 0.66f, H * 0.48f, 2, solid(rgb(230, 120, 40), 1));
  c.rect(W * 0.73f, H * 0.2f, W * 0.97f, H * 0.74f, 6, lit(rgb(230, 130, 40)));
  c.rect(W * 0.82f, H * 0.26f, W * 0.95f, H * 0.46f, 3, solid(rgb(150, 210, 245), 1));
  c.rect(W * 0.955f, H * 0.55f, W * 0.99f, H * 0.64f, 1, solid(rgb(255, 240, 150), 1));
  c.line(W * 0.75f, H * 0.2f, W * 0.75f, H * 0.02f, std::max(2.f, W * 0.012f), rgb(80, 80, 80));
}

}  // namespace

bool drawPlatformPicture(TextFace& /*face*/, const std::string& name, Canvas& canvas) {
  const float W = float(canvas.width()), H = float(canvas.height());
  if (name == "platform_02_oil_rig.png")
    oilRig(canvas, W, H);
  else if (name == "platform_02_fire.pvr")
    flame(canvas, W, H);
  else if (name == "platform_02_tanker.png")
    tanker(canvas, W, H);
  else if (name == "platform_03_storage_tank.png")
    storageTank(canvas, W, H);
  else if (name == "platform_04_refinery.png")
    refinery(canvas, W, H);
  else if (name == "platform_04_truck.png")
    truck(canvas, W, H);
  else if (name == "platform_05_headquarters.png")
    headquarters(canvas, W, H);
  else
    return false;
  return true;
}

}  // namespace assetgen
