#include "tools/assetgen/StationWorkshopCampArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/assetgen/KindPaints.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// --- the petrol station ---

// A fuel pump standing on the ground at x: its body with the price display, the nozzle in its
// holster and the hose curling down.
void pump(Canvas& c, float x, float top, float bottom, float w, const Rgba& colour) {
  const float h = bottom - top;
  c.rect(x - w * 0.65f, bottom - h * 0.06f, x + w * 0.65f, bottom, 2, lit(rgb(190, 190, 195), 1));
  c.rect(x - w / 2, top, x + w / 2, bottom - h * 0.06f, w * 0.12f, lit(colour));
  c.rect(x - w * 0.36f, top + h * 0.1f, x + w * 0.36f, top + h * 0.3f, 2, solid(rgb(30, 40, 40), 1));
  for (int i = 0; i < 3; ++i) {
    const float y = top + h * (0.14f + 0.05f * float(i));
    c.line(x - w * 0.28f, y, x + w * 0.1f * float(i + 1) - w * 0.1f, y, std::max(1.f, h * 0.015f),
           rgb(120, 240, 140));
  }
  c.rect(x - w * 0.3f, top + h * 0.4f, x + w * 0.3f, top + h * 0.55f, 1, solid(rgb(250, 250, 240), 1));
  const float hx = x + w / 2;
  c.rect(hx, top + h * 0.38f, hx + w * 0.18f, top + h * 0.52f, 1, solid(rgb(40, 40, 45), 1));
  c.line(hx + w * 0.1f, top + h * 0.52f, hx + w * 0.3f, top + h * 0.75f, std::max(2.f, w * 0.08f),
         rgb(30, 30, 35));
  c.line(hx + w * 0.3f, top + h * 0.75f, x + w * 0.2f, bottom - h * 0.1f, std::max(2.f, w * 0.08f),
         rgb(30, 30, 35));
}

// The forecourt: a canopy on pillars over three pumps (at the cars' three stops) with the shop
// behind them and the station's sign standing on the canopy, whose flat top is where the
// attendant stands.
void petrolStation(Canvas& c, TextFace& face, float W, float H) {
  const Rgba red = rgb(220, 50, 40), white = rgb(248, 248, 244), glass = rgb(140, 200, 235);
  const float roofTop = H * 0.218f, roofBottom = H * 0.3f;
  // The shop at the back, right.
  c.rect(W * 0.44f, H * 0.48f, W * 0.97f, H - 1, 3, lit(rgb(236, 226, 200)));
  c.rect(W * 0.48f, H * 0.58f, W * 0.72f, H * 0.86f, 2,
         Paint::gradient(shade(glass, 1.2f), glass, 2, shade(glass, 0.5f)));
  c.rect(W * 0.78f, H * 0.6f, W * 0.9f, H - 1, 2, solid(rgb(120, 80, 50)));
  c.circle(W * 0.8f, H * 0.8f, W * 0.008f, solid(rgb(240, 200, 60), 1));
  c.rect(W * 0.5f, H * 0.51f, W * 0.7f, H * 0.56f, 2, solid(red, 1));
  c.text(face, "SHOP", W * 0.6f, H * 0.535f, W * 0.18f, H * 0.045f, white, shade(red, 0.6f));
  // The pillars and the canopy, striped along its edge, with its lamps underneath.
  for (float x : {0.07f, 0.27f, 0.52f, 0.93f})
    c.rect(W * (x - 0.015f), roofBottom, W * (x + 0.015f), H - 1, 1, lit(rgb(225, 225, 230), 1));
  c.rect(W * 0.02f, roofTop, W * 0.98f, roofBottom, 4, lit(white));
  c.rect(W * 0.02f, roofTop + (roofBottom - roofTop) * 0.35f, W * 0.98f,
         roofTop + (roofBottom - roofTop) * 0.7f, 1, Paint::flat(red));
  for (int i = 0; i < 6; ++i) {
    const float x = W * (0.1f + 0.16f * float(i));
    c.rect(x, roofBottom, x + W * 0.07f, roofBottom + H * 0.012f, 2, solid(rgb(255, 250, 190), 1));
  }
  // The sign on the canopy's right end.
  c.rect(W * 0.78f, roofTop - H * 0.06f, W * 0.79f, roofTop, 0, solid(rgb(90, 90, 100), 1));
  c.rect(W * 0.92f, roofTop - H * 0.06f, W * 0.93f, roofTop, 0, solid(rgb(90, 90, 100), 1));
  c.rect(W * 0.7f, H * 0.02f, W * 0.98f, roofTop - H * 0.05f, 6, lit(red));
  c.text(face, "PETROL", W * 0.84f, (H * 0.02f + roofTop - H * 0.05f) / 2, W * 0.24f, H * 0.09f, white,
         shade(red, 0.5f));
  c.polygon(
      {{W * 0.745f, H * 0.06f}, {W * 0.755f, H * 0.09f}, {W * 0.745f, H * 0.11f}, {W * 0.735f, H * 0.09f}},
      solid(white, 1));
  // The three pumps, where the cars stop.
  const Rgba colours[] = {rgb(240, 200, 40), rgb(60, 160, 80), rgb(60, 120, 210)};
  const float stops[] = {120.f / 650, 230.f / 650, 430.f / 650};
  for (int i = 0; i < 3; ++i) pump(c, W * stops[i], H * 0.64f, H - 1, W * 0.075f, colours[i]);
}

// A car seen from the side facing right, its wheel arches over the wheels' centres (the wheels are
// sprites of their own); tall makes a van of it.
void car(Canvas& c, float W, float H, float rearX, float frontX, const Rgba& body, bool tall) {
  const float wheelR = 25, bottom = H - 6;
  const float belt = tall ? H * 0.42f : H * 0.5f, roof = tall ? H * 0.03f : H * 0.08f;
  // The cabin with its windows.
  std::vector<Pt> cabin =
      tall ? std::vector<Pt>{{W * 0.04f, belt}, {W * 0.06f, roof}, {W * 0.66f, roof}, {W * 0.84f, belt}}
           : std::vector<Pt>{{W * 0.16f, belt}, {W * 0.3f, roof}, {W * 0.62f, roof}, {W * 0.8f, belt}};
  c.polygon(cabin, lit(body));
  const float wy0 = roof + (belt - roof) * 0.15f, wy1 = belt - (belt - roof) * 0.08f;
  if (tall) {
    c.rect(W * 0.1f, wy0, W * 0.36f, wy1, 3, solid(rgb(150, 210, 240), 1));
    c.rect(W * 0.4f, wy0, W * 0.62f, wy1, 3, solid(rgb(150, 210, 240), 1));
    c.polygon({{W * 0.66f, wy0}, {W * 0.69f, wy0}, {W * 0.8f, wy1}, {W * 0.66f, wy1}},
              solid(rgb(150, 210, 240), 1));
  } else {
    c.polygon({{W * 0.24f, wy1}, {W * 0.32f, wy0}, {W * 0.45f, wy0}, {W * 0.45f, wy1}},
              solid(rgb(150, 210, 240), 1));
    c.polygon({{W * 0.49f, wy1}, {W * 0.49f, wy0}, {W * 0.61f, wy0}, {W * 0.74f, wy1}},
              solid(rgb(150, 210, 240), 1));
  }
  // The lower body, the arches, the lights and the bumpers.
  c.rect(2, belt - 2, W - 2, bottom, H * 0.12f, lit(body));
  for (float x : {rearX, frontX}) c.circle(x, H - 3.5f, wheelR + 3, Paint::flat(rgb(35, 35, 40)));
  c.line(W * 0.05f, belt + (bottom - belt) * 0.3f, W * 0.95f, belt + (bottom - belt) * 0.3f, 2,
         shade(body, 0.6f));
  c.rect(W - 12, belt + 4, W - 2, belt + 14, 3, solid(rgb(255, 245, 170), 1));
  c.rect(2, belt + 4, 10, belt + 14, 2, solid(rgb(230, 40, 40), 1));
  c.rect(W * 0.45f, belt + 10, W * 0.5f, belt + 13, 1, solid(rgb(60, 60, 60), 1));
}

// --- the engineering workshop ---

// A gear wheel with its teeth, a rim, spokes between holes and the hub; on the sprite it turns.
void gearWheel(Canvas& c, float cx, float cy, float r, int teeth, const Rgba& steel) {
  std::vector<Pt> pts;
  for (int i = 0; i < teeth * 4; ++i) {
    const float a = float(i) / float(teeth * 4) * 2 * kPi;
    const float rr = (i % 4 == 1 || i % 4 == 2) ? r : r * 0.82f;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.polygon(pts, Paint::gradient(shade(steel, 1.2f), shade(steel, 0.85f), std::max(1.f, r * 0.03f),
                                 shade(steel, 0.45f)));
  for (int i = 0; i < 5; ++i) {
    const float a = (float(i) + 0.5f) / 5 * 2 * kPi;
    c.circle(cx + std::cos(a) * r * 0.48f, cy + std::sin(a) * r * 0.48f, r * 0.17f,
             Paint::flat(shade(steel, 0.35f), 1, shade(steel, 0.3f)));
  }
  c.circle(cx, cy, r * 0.22f, solid(shade(steel, 0.75f)));
  c.circle(cx, cy, r * 0.08f, Paint::flat(rgb(40, 40, 45)));
  c.rect(cx - r * 0.03f, cy - r * 0.3f, cx + r * 0.03f, cy - r * 0.22f, 0, Paint::flat(rgb(40, 40, 45)));
}

// The workshop: a hall under a sawtooth roof of skylights, a chimney, a roller door and a door
// with its wrench sign, and the steel plate on the front where the big gear turns.
void workshop(Canvas& c, float W, float H) {
  const Rgba wall = rgb(232, 196, 120), roofC = rgb(90, 100, 120), steel = rgb(110, 118, 130);
  const float eaves = H * 0.3f;
  c.rect(W * 0.15f, H * 0.04f, W * 0.23f, eaves, 1, lit(rgb(170, 80, 60)));
  c.rect(W * 0.14f, H * 0.03f, W * 0.24f, H * 0.07f, 1, solid(rgb(80, 80, 90), 1));
  // Four saw teeth: a slope and a glazed upright each.
  const int teeth = 4;
  const float x0 = W * 0.05f, x1 = W * 0.95f, step = (x1 - x0) / teeth;
  for (int i = 0; i < teeth; ++i) {
    const float a = x0 + step * float(i), b = a + step;
    c.polygon({{a, eaves}, {b, H * 0.12f}, {b, eaves}}, lit(roofC));
    c.polygon({{b - step * 0.02f, H * 0.14f}, {b - step * 0.02f, eaves - 2}, {b - step * 0.14f, eaves - 2}},
              Paint::flat(rgb(170, 215, 240)));
  }
  c.rect(W * 0.06f, eaves, W * 0.94f, H - 1, 2, lit(wall));
  for (int row = 1; row < 8; ++row) {
    const float y = eaves + (H - eaves) * float(row) / 8;
    c.line(W * 0.06f, y, W * 0.94f, y, 1, shade(wall, 0.85f));
  }
  // The roller door, left, with its slats, and the side door, right.
  c.rect(W * 0.1f, H * 0.64f, W * 0.34f, H - 1, 2, lit(rgb(170, 175, 185)));
  for (int i = 1; i < 8; ++i) {
    const float y = H * 0.64f + (H * 0.36f) * float(i) / 8;
    c.line(W * 0.1f, y, W * 0.34f, y, 1.5f, rgb(120, 125, 135));
  }
  c.rect(W * 0.74f, H * 0.7f, W * 0.86f, H - 1, 2, solid(rgb(60, 110, 160)));
  c.rect(W * 0.765f, H * 0.74f, W * 0.835f, H * 0.82f, 1, solid(rgb(170, 215, 240), 1));
  // The wrench sign over the door.
  c.circle(W * 0.8f, H * 0.6f, H * 0.05f, solid(rgb(250, 250, 240)));
  c.line(W * 0.78f, H * 0.63f, W * 0.82f, H * 0.57f, H * 0.015f, rgb(60, 60, 70));
  c.circle(W * 0.822f, H * 0.565f, H * 0.015f, Paint::flat(rgb(60, 60, 70)));
  // Windows either side of the plate.
  for (float x : {0.12f, 0.26f, 0.68f, 0.82f})
    c.rect(W * x, H * 0.38f, W * (x + 0.08f), H * 0.52f, 2, solid(rgb(170, 215, 240), 1));
  // The plate the gear turns on: its centre 500 units above the ground, a little wider than the
  // gear's 300 units.
  const float unit = W / 1100, gx = W * 0.5f, gy = H - 500 * unit, gr = 170 * unit;
  c.circle(gx, gy, gr, lit(steel));
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) / 8 * 2 * kPi;
    c.circle(gx + std::cos(a) * gr * 0.9f, gy + std::sin(a) * gr * 0.9f, gr * 0.04f,
             solid(rgb(60, 60, 70), 1));
  }
}

// The scraps lying about the workshop, by type: pebbles, a nut, a pipe, a bolt, an old tyre, a
// small cog and a screw.
void workshopScrap(Canvas& c, int type, float W, float H) {
  const Rgba steel = rgb(150, 156, 168), stone = rgb(120, 130, 125);
  switch (type) {
    case 1:
      c.ellipse(W * 0.28f, H * 0.62f, W * 0.24f, H * 0.34f, lit(stone));
      c.ellipse(W * 0.62f, H * 0.7f, W * 0.2f, H * 0.26f, lit(shade(stone, 1.1f)));
      c.ellipse(W * 0.85f, H * 0.78f, W * 0.12f, H * 0.18f, lit(shade(stone, 0.9f)));
      break;
    case 2: {
      std::vector<Pt> hex;
      for (int i = 0; i < 6; ++i) {
        const float a = float(i) / 6 * 2 * kPi;
        hex.push_back({W / 2 + std::cos(a) * W * 0.45f, H / 2 + std::sin(a) * H * 0.44f});
      }
      c.polygon(hex, lit(steel));
      c.ellipse(W / 2, H / 2, W * 0.18f, H * 0.18f, Paint::flat(shade(steel, 0.4f)));
      break;
    }
    case 3:
      c.rect(W * 0.08f, H * 0.2f, W * 0.9f, H * 0.85f, 2, lit(rgb(200, 120, 60)));
      c.ellipse(W * 0.9f, H * 0.52f, W * 0.08f, H * 0.33f, solid(rgb(200, 120, 60)));
      c.ellipse(W * 0.9f, H * 0.52f, W * 0.05f, H * 0.22f, Paint::flat(rgb(60, 40, 30)));
      break;
    case 4:
      c.rect(W * 0.05f, H * 0.15f, W * 0.3f, H * 0.85f, 2, lit(steel));
      c.rect(W * 0.3f, H * 0.38f, W * 0.95f, H * 0.62f, 1, lit(steel, 1));
      for (int i = 0; i < 5; ++i) {
        const float x = W * (0.4f + 0.11f * float(i));
        c.line(x, H * 0.38f, x + W * 0.05f, H * 0.62f, 1, shade(steel, 0.5f));
      }
      break;
    case 5:
      c.ellipse(W / 2, H / 2, W * 0.48f, H * 0.46f, solid(rgb(40, 40, 45)));
      c.ellipse(W / 2, H / 2, W * 0.26f, H * 0.22f, Paint::flat(rgb(70, 150, 120)));
      break;
    case 6:
      gearWheel(c, W / 2, H / 2, std::min(W, H) * 0.48f, 8, rgb(200, 160, 60));
      break;
    default:
      c.circle(W * 0.25f, H / 2, H * 0.4f, lit(steel, 1));
      c.line(W * 0.25f, H * 0.3f, W * 0.25f, H * 0.7f, 1.5f, shade(steel, 0.4f));
      c.rect(W * 0.42f, H * 0.4f, W * 0.95f, H * 0.6f, 1, lit(steel, 1));
      break;
  }
}

// --- the geologists' camp ---

// Survey stakes with their tape marking out the empty site, a bare patch and a bush or two.
void emptySite(Canvas& c, float W, float H) {
  c.ellipse(W * 0.5f, H * 0.9f, W * 0.44f, H * 0.1f, Paint::flat(rgb(160, 130, 80, 0.7f)));
  const float stakes[] = {0.1f, 0.37f, 0.63f, 0.9f};
  for (int i = 0; i < 4; ++i) {
    const float x = W * stakes[i], top = H * (0.7f + 0.04f * float(i % 2));
    c.rect(x - 3, top, x + 3, H * 0.93f, 1, solid(rgb(170, 120, 70), 1));
    c.polygon({{x + 3, top}, {x + 22, top + 6}, {x + 3, top + 12}}, solid(rgb(250, 120, 30), 1));
    if (i < 3)
      c.line(x + 3, top + 14, W * stakes[i + 1] - 3, H * (0.7f + 0.04f * float((i + 1) % 2)) + 14, 2,
             rgb(250, 200, 40));
  }
  for (float x : {0.04f, 0.96f}) {
    c.circle(W * x, H * 0.9f, H * 0.07f, lit(rgb(90, 150, 50)));
    c.circle(W * x + H * 0.06f, H * 0.92f, H * 0.05f, lit(rgb(110, 170, 60)));
  }
}

// The camp: a dome tent and a ridge tent, the table with rock samples and a laptop, a flag and a
// satellite dish on its mast, and crates of equipment.
void geoCamp(Canvas& c, float W, float H) {
  const float ground = H - 2;
  // The dome tent, left.
  c.ellipse(W * 0.17f, ground, W * 0.16f, H * 0.5f, lit(rgb(240, 140, 40)));
  c.line(W * 0.17f, ground - H * 0.5f, W * 0.17f, ground, 2, shade(rgb(240, 140, 40), 0.6f));
  c.line(W * 0.05f, ground - H * 0.3f, W * 0.29f, ground - H * 0.3f, 2, shade(rgb(240, 140, 40), 0.6f));
  c.ellipse(W * 0.17f, ground - H * 0.08f, W * 0.05f, H * 0.16f, Paint::flat(rgb(70, 40, 20)));
  // The ridge tent, right of the middle.
  const Rgba green = rgb(70, 150, 90);
  c.polygon({{W * 0.56f, ground},
             {W * 0.66f, ground - H * 0.46f},
             {W * 0.86f, ground - H * 0.46f},
             {W * 0.9f, ground}},
            lit(shade(green, 0.85f)));
  c.polygon({{W * 0.5f, ground}, {W * 0.61f, ground - H * 0.48f}, {W * 0.72f, ground}}, lit(green));
  c.polygon({{W * 0.57f, ground}, {W * 0.61f, ground - H * 0.28f}, {W * 0.65f, ground}},
            Paint::flat(rgb(30, 50, 35)));
  c.line(W * 0.5f, ground, W * 0.46f, ground - 2, 2, rgb(90, 70, 50));
  // The table with its samples and laptop.
  c.rect(W * 0.31f, ground - H * 0.24f, W * 0.47f, ground - H * 0.21f, 1, solid(rgb(180, 130, 80), 1));
  c.line(W * 0.32f, ground - H * 0.21f, W * 0.32f, ground, 3, rgb(120, 90, 60));
  c.line(W * 0.46f, ground - H * 0.21f, W * 0.46f, ground, 3, rgb(120, 90, 60));
  c.rect(W * 0.4f, ground - H * 0.33f, W * 0.45f, ground - H * 0.24f, 1, solid(rgb(50, 60, 80), 1));
  c.rect(W * 0.405f, ground - H * 0.32f, W * 0.445f, ground - H * 0.26f, 0, Paint::flat(rgb(120, 220, 200)));
  for (int i = 0; i < 3; ++i)
    c.ellipse(W * (0.33f + 0.022f * float(i)), ground - H * 0.26f, W * 0.01f, H * 0.02f,
              solid(hsv(20.f + 25.f * float(i), 0.5f, 0.6f), 1));
  // Crates.
  c.rect(W * 0.9f, ground - H * 0.14f, W * 0.99f, ground, 2, lit(rgb(170, 120, 60)));
  c.line(W * 0.9f, ground - H * 0.07f, W * 0.99f, ground - H * 0.07f, 2, rgb(110, 80, 40));
  // The flag.
  c.line(W * 0.03f, ground, W * 0.03f, H * 0.1f, 3, rgb(110, 110, 120));
  c.polygon({{W * 0.03f, H * 0.1f}, {W * 0.1f, H * 0.14f}, {W * 0.03f, H * 0.18f}},
            solid(rgb(230, 50, 40), 1));
  // The dish on its mast, aimed up at the sky.
  const float mx = W * 0.95f;
  c.line(mx, ground - H * 0.14f, mx, H * 0.35f, 4, rgb(120, 120, 130));
  c.line(mx - W * 0.03f, ground - H * 0.14f, mx, H * 0.5f, 2, rgb(120, 120, 130));
  c.ellipse(mx - W * 0.04f, H * 0.25f, W * 0.06f, H * 0.13f, lit(rgb(235, 235, 240)));
  c.ellipse(mx - W * 0.035f, H * 0.25f, W * 0.04f, H * 0.1f, Paint::flat(rgb(200, 205, 215)));
  c.line(mx - W * 0.035f, H * 0.25f, mx - W * 0.1f, H * 0.16f, 2, rgb(90, 90, 100));
  c.circle(mx - W * 0.1f, H * 0.16f, H * 0.015f, Paint::flat(rgb(60, 60, 70)));
}

// The measuring instrument: a yellow case with its wave screen and the sockets of its two lights,
// on a tripod over the probe that goes into the ground.
void instrument(Canvas& c, float W, float H) {
  const Rgba yellow = rgb(245, 200, 50), steel = rgb(120, 125, 135);
  c.line(W * 0.5f, H * 0.4f, W * 0.1f, H - 2, 3, steel);
  c.line(W * 0.5f, H * 0.4f, W * 0.9f, H - 2, 3, steel);
  c.line(W * 0.5f, H * 0.4f, W * 0.5f, H - 2, 5, rgb(60, 60, 70));
  c.rect(W * 0.44f, H * 0.88f, W * 0.56f, H - 1, 1, solid(rgb(40, 40, 45), 1));
  c.line(W * 0.5f, H * 0.02f, W * 0.2f, 0, 1.5f, rgb(60, 60, 70));
  c.rect(W * 0.1f, H * 0.03f, W * 0.9f, H * 0.4f, 5, lit(yellow));
  c.rect(W * 0.17f, H * 0.08f, W * 0.45f, H * 0.33f, 2, solid(rgb(30, 50, 40), 1));
  std::vector<Pt> wave;
  for (int i = 0; i <= 12; ++i) {
    const float t = float(i) / 12;
    wave.push_back({W * (0.19f + 0.24f * t), H * (0.205f + 0.06f * std::sin(t * 4 * kPi))});
  }
  for (size_t i = 1; i < wave.size(); ++i)
    c.line(wave[i - 1].x, wave[i - 1].y, wave[i].x, wave[i].y, 1.2f, rgb(120, 240, 140));
  // The lights' sockets, under the light sprites.
  for (float y : {22.f, 44.f}) c.circle(55.f * W / 90, y * H / 160, 8.f * W / 90, solid(rgb(40, 40, 45), 1));
  c.rect(W * 0.75f, H * 0.1f, W * 0.84f, H * 0.34f, 1, Paint::flat(shade(yellow, 0.8f)));
}

// A cluster of stones, drawn white for the game to tint.
void stones(Canvas& c, float W, float H) {
  c.ellipse(W * 0.3f, H * 0.62f, W * 0.22f, H * 0.34f,
            Paint::gradient(rgb(255, 255, 255), rgb(215, 215, 215)));
  c.ellipse(W * 0.62f, H * 0.68f, W * 0.16f, H * 0.27f,
            Paint::gradient(rgb(245, 245, 245), rgb(205, 205, 205)));
  c.ellipse(W * 0.84f, H * 0.78f, W * 0.1f, H * 0.18f,
            Paint::gradient(rgb(235, 235, 235), rgb(200, 200, 200)));
  c.ellipse(W * 0.12f, H * 0.84f, W * 0.08f, H * 0.13f,
            Paint::gradient(rgb(240, 240, 240), rgb(210, 210, 210)));
}

// --- the three backdrops, standing on the ground line ---

void hills(Canvas& c, float W, float H, const Rgba& near, const Rgba& far, float phase) {
  std::vector<Pt> back{{0, H}}, front{{0, H}};
  for (int i = 0; i <= 48; ++i) {
    const float t = float(i) / 48;
    back.push_back({t * W, H * (0.3f + 0.12f * std::sin(t * 7 + phase))});
    front.push_back({t * W, H * (0.55f + 0.1f * std::sin(t * 11 + phase * 2))});
  }
  back.push_back({W, H});
  front.push_back({W, H});
  c.polygon(back, Paint::gradient(shade(far, 1.15f), far));
  c.polygon(front, Paint::gradient(shade(near, 1.1f), shade(near, 0.85f)));
}

// Hills behind a roadside: lamp posts and a billboard.
void roadsideBack(Canvas& c, float W, float H) {
  hills(c, W, H, rgb(250, 200, 90), rgb(245, 170, 120), 0.6f);
  for (float x : {0.05f, 0.3f, 0.7f, 0.95f}) {
    c.line(W * x, H, W * x, H * 0.35f, 4, rgb(110, 110, 120));
    c.line(W * x, H * 0.35f, W * x + 18, H * 0.33f, 3, rgb(110, 110, 120));
    c.ellipse(W * x + 18, H * 0.345f, 8, 4, Paint::flat(rgb(255, 245, 180)));
  }
  c.line(W * 0.14f, H, W * 0.14f, H * 0.5f, 4, rgb(110, 90, 70));
  c.line(W * 0.22f, H, W * 0.22f, H * 0.5f, 4, rgb(110, 90, 70));
  c.rect(W * 0.1f, H * 0.28f, W * 0.26f, H * 0.52f, 3, lit(rgb(80, 160, 220)));
  c.rect(W * 0.12f, H * 0.33f, W * 0.18f, H * 0.47f, 2, Paint::flat(rgb(240, 240, 240)));
  c.circle(W * 0.22f, H * 0.4f, H * 0.06f, Paint::flat(rgb(250, 210, 60)));
}

// An industrial skyline: sheds, chimneys and a tower crane on green hills.
void workshopBack(Canvas& c, float W, float H) {
  hills(c, W, H, rgb(80, 200, 160), rgb(150, 215, 200), 1.7f);
  const Rgba grey = rgb(130, 150, 160);
  c.rect(W * 0.02f, H * 0.45f, W * 0.18f, H, 2, lit(grey, 1));
  c.rect(W * 0.06f, H * 0.15f, W * 0.09f, H * 0.45f, 1, lit(rgb(170, 90, 80), 1));
  c.rect(W * 0.8f, H * 0.5f, W * 0.98f, H, 2, lit(grey, 1));
  c.rect(W * 0.9f, H * 0.2f, W * 0.925f, H * 0.5f, 1, lit(rgb(170, 90, 80), 1));
  c.line(W * 0.72f, H, W * 0.72f, H * 0.1f, 4, rgb(240, 190, 40));
  c.line(W * 0.6f, H * 0.12f, W * 0.86f, H * 0.12f, 4, rgb(240, 190, 40));
  c.line(W * 0.64f, H * 0.12f, W * 0.64f, H * 0.3f, 1.5f, rgb(60, 60, 60));
  c.rect(W * 0.63f, H * 0.3f, W * 0.65f, H * 0.34f, 0, Paint::flat(rgb(60, 60, 60)));
}

// A meadow under mountains, with trees and flowers.
void meadowBack(Canvas& c, float W, float H) {
  c.polygon({{0, H * 0.7f},
             {W * 0.2f, H * 0.1f},
             {W * 0.4f, H * 0.6f},
             {W * 0.6f, H * 0.05f},
             {W * 0.85f, H * 0.55f},
             {W, H * 0.2f},
             {W, H},
             {0, H}},
            Paint::gradient(rgb(160, 170, 200), rgb(120, 130, 160)));
  for (float x : {0.2f, 0.6f})
    c.polygon(
        {{W * (x - 0.06f), H * 0.28f}, {W * x, H * (x < 0.5f ? 0.1f : 0.05f)}, {W * (x + 0.06f), H * 0.26f}},
        Paint::flat(rgb(250, 250, 255)));
  hills(c, W, H, rgb(180, 200, 40), rgb(140, 190, 70), 2.9f);
  for (float x : {0.08f, 0.3f, 0.78f, 0.92f}) {
    c.rect(W * x - 4, H * 0.6f, W * x + 4, H * 0.8f, 1, solid(rgb(120, 80, 40), 1));
    c.circle(W * x, H * 0.55f, H * 0.1f, lit(rgb(60, 140, 60)));
  }
  for (int i = 0; i < 14; ++i)
    c.circle(W * (0.03f + 0.07f * float(i)), H * (0.86f + 0.05f * float(i % 3)), 3,
             Paint::flat(hsv(float(i) * 50.f, 0.6f, 1.f)));
}

}  // namespace

bool drawStationWorkshopCampPicture(TextFace& face, const std::string& name, Canvas& canvas) {
  const float W = float(canvas.width()), H = float(canvas.height());
  if (name == "platform_06_petrol_station.png")
    petrolStation(canvas, face, W, H);
  else if (name == "platform_06_car1.png")
    car(canvas, W, H, W / 2 - 109, W / 2 + 111, rgb(220, 60, 60), false);
  else if (name == "platform_06_car2.png")
    car(canvas, W, H, W / 2 - 102, W / 2 + 119, rgb(70, 130, 220), true);
  else if (name == "platform_06_back.png")
    roadsideBack(canvas, W, H);
  else if (name == "platform_07_engineering.png")
    workshop(canvas, W, H);
  else if (name == "platform_07_engineering_gear.png")
    gearWheel(canvas, W / 2, H / 2, std::min(W, H) / 2 - 1, 12, rgb(150, 160, 175));
  else if (name.starts_with("platform_07_ground_decoration"))
    workshopScrap(canvas, name[29] - '0', W, H);
  else if (name == "platform_07_back.png")
    workshopBack(canvas, W, H);
  else if (name == "platform_08_back2.png")
    emptySite(canvas, W, H);
  else if (name == "platform_08_geo_camp.png")
    geoCamp(canvas, W, H);
  else if (name == "platform_08_instrument.png")
    instrument(canvas, W, H);
  else if (name == "platform_08_ground_decoration.pvr")
    stones(canvas, W, H);
  else if (name == "platform_08_back.png")
    meadowBack(canvas, W, H);
  else
    return false;
  return true;
}

}  // namespace assetgen
