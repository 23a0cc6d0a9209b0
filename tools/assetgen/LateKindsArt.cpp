#include "tools/assetgen/LateKindsArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

Paint solid(const Rgba& c, float w = 2) { return Paint::flat(c, w, shade(c, 0.45f)); }
Paint lit(const Rgba& c, float w = 2) {
  return Paint::gradient(shade(c, 1.2f), shade(c, 0.78f), w, shade(c, 0.45f));
}

void bolts(Canvas& c, float x0, float x1, float y, int n, float r, const Rgba& colour) {
  for (int i = 0; i < n; ++i) {
    const float x = x0 + (x1 - x0) * (float(i) + 0.5f) / float(n);
    c.circle(x, y, r, solid(colour, 1));
  }
}

void cog(Canvas& c, float cx, float cy, float r, int teeth, const Rgba& colour) {
  std::vector<Pt> pts;
  for (int i = 0; i < teeth * 4; ++i) {
    const float a = float(i) / float(teeth * 4) * 2 * kPi;
    const float rr = (i % 4 < 2) ? r : r * 0.78f;
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  c.polygon(pts, lit(colour, 1.5f));
  c.circle(cx, cy, r * 0.32f, solid(shade(colour, 0.6f), 1));
}

// --- monsters ---

// A pink steel slab with rivets and a dark slot the rod works in.
void monstersBase(Canvas& c, float W, float H) {
  const Rgba pink = rgb(200, 70, 140);
  c.rect(2, H * 0.25f, W - 2, H - 2, H * 0.12f, lit(pink));
  c.rect(W * 0.04f, H * 0.12f, W * 0.96f, H * 0.32f, 4, lit(rgb(235, 120, 180)));
  bolts(c, W * 0.05f, W * 0.95f, H * 0.62f, 12, std::max(2.f, H * 0.05f), rgb(250, 210, 230));
  c.rect(W * 0.7f, H * 0.14f, W * 0.84f, H * 0.3f, 3, solid(rgb(50, 20, 40)));
}

// A lattice crane frame with a cross beam at the top for the wheel's axle and a platform on top.
void monstersCrane(Canvas& c, float W, float H) {
  const Rgba lw = rgb(120, 40, 110);
  const float t = std::max(3.f, W * 0.035f);
  const float l0 = W * 0.08f, r0 = W * 0.92f, lt = W * 0.3f, rt = W * 0.7f, top = H * 0.06f;
  c.line(l0, H - 2, lt, top, t, lw);
  c.line(r0, H - 2, rt, top, t, lw);
  for (int i = 0; i < 7; ++i) {
    const float f0 = float(i) / 7, f1 = float(i + 1) / 7;
    const float y0 = H - 2 - (H - 2 - top) * f0, y1 = H - 2 - (H - 2 - top) * f1;
    const float a0 = l0 + (lt - l0) * f0, b0 = r0 + (rt - r0) * f0;
    const float a1 = l0 + (lt - l0) * f1, b1 = r0 + (rt - r0) * f1;
    c.line(a0, y0, b1, y1, t * 0.5f, shade(lw, 1.3f));
    c.line(b0, y0, a1, y1, t * 0.5f, shade(lw, 1.3f));
    c.line(a1, y1, b1, y1, t * 0.6f, lw);
  }
  c.rect(W * 0.18f, 2, W * 0.82f, top + t, 3, lit(rgb(240, 200, 60)));
  // Warning stripes along the top platform.
  for (int i = 0; i < 6; ++i) {
    const float x = W * (0.2f + 0.1f * float(i));
    c.line(x, top + t * 0.8f, x + W * 0.05f, 4, std::max(2.f, W * 0.02f), rgb(40, 30, 40));
  }
}

// The pump's rod: a polished piston in its cylinder with a bulging nozzle at the bottom.
void monstersPump(Canvas& c, float W, float H) {
  c.rect(W * 0.38f, 2, W * 0.62f, H * 0.5f, 3,
         Paint::gradient(rgb(235, 235, 245), rgb(150, 150, 165), 1.5f, rgb(70, 70, 80)));
  c.rect(W * 0.12f, H * 0.45f, W * 0.88f, H * 0.85f, W * 0.15f, lit(rgb(170, 60, 200)));
  for (int i = 0; i < 3; ++i) {
    const float y = H * (0.53f + 0.1f * float(i));
    c.line(W * 0.15f, y, W * 0.85f, y, std::max(2.f, H * 0.012f), rgb(110, 30, 140));
  }
  c.polygon({{W * 0.3f, H * 0.85f}, {W * 0.7f, H * 0.85f}, {W * 0.58f, H - 2}, {W * 0.42f, H - 2}},
            solid(rgb(60, 30, 70)));
}

// A bone lying on the ground.
void bone(Canvas& c, float W, float H, const Rgba& colour) {
  const float r = H * 0.2f;
  c.rect(W * 0.18f, H * 0.4f, W * 0.82f, H * 0.62f, 2, solid(colour, 1.5f));
  for (float x : {W * 0.15f, W * 0.85f})
    for (float y : {H * 0.36f, H * 0.66f}) c.circle(x, y, r, solid(colour, 1.5f));
}

// --- zombies ---

// A rusty patched engine: riveted plates, a grille, a glowing green porthole and a crank.
void zombiesMachine(Canvas& c, float W, float H) {
  const Rgba rust = rgb(150, 95, 60), green = rgb(110, 160, 90);
  c.rect(W * 0.04f, H * 0.12f, W * 0.96f, H - 2, W * 0.04f, lit(green));
  c.rect(W * 0.1f, H * 0.2f, W * 0.42f, H * 0.55f, 4, lit(rust));
  c.rect(W * 0.6f, H * 0.3f, W * 0.9f, H * 0.62f, 4, lit(shade(rust, 1.2f)));
  for (int i = 0; i < 6; ++i) {
    const float x = W * (0.14f + 0.045f * float(i));
    c.line(x, H * 0.26f, x, H * 0.5f, std::max(2.f, W * 0.01f), rgb(60, 40, 30));
  }
  c.circle(W * 0.52f, H * 0.72f, H * 0.13f, solid(rgb(70, 80, 70), 2));
  c.circle(W * 0.52f, H * 0.72f, H * 0.09f, Paint::gradient(rgb(200, 255, 120), rgb(90, 200, 60)));
  bolts(c, W * 0.06f, W * 0.94f, H * 0.9f, 14, std::max(2.f, H * 0.02f), rgb(200, 210, 190));
  c.rect(W * 0.02f, H * 0.06f, W * 0.98f, H * 0.16f, 4, lit(rgb(90, 110, 80)));
  // Stitches over a crack, the way its zombies mend things.
  c.line(W * 0.66f, H * 0.75f, W * 0.86f, H * 0.86f, 2, rgb(40, 30, 30));
  for (int i = 0; i < 5; ++i) {
    const float x = W * (0.68f + 0.04f * float(i)), y = H * (0.76f + 0.022f * float(i));
    c.line(x - 3, y - 5, x + 3, y + 5, 2, rgb(40, 30, 30));
  }
}

void zombiesBase(Canvas& c, float W, float H) {
  c.rect(2, H * 0.25f, W - 2, H - 2, 6, lit(rgb(85, 70, 60)));
  for (int i = 0; i < 5; ++i) {
    const float x = W * (0.05f + 0.2f * float(i));
    c.rect(x, H * 0.15f, x + W * 0.1f, H * 0.5f, 3, lit(rgb(120, 120, 110)));
  }
  bolts(c, W * 0.05f, W * 0.95f, H * 0.75f, 8, std::max(2.f, H * 0.05f), rgb(180, 170, 150));
}

// A bent exhaust pipe with a rain cap, sooty at the top.
void zombiesExhaust(Canvas& c, float W, float H) {
  c.rect(W * 0.28f, H * 0.12f, W * 0.72f, H - 2, 3,
         Paint::gradient(rgb(170, 170, 160), rgb(90, 90, 85), 1.5f, rgb(40, 40, 40)));
  c.rect(W * 0.12f, H * 0.05f, W * 0.88f, H * 0.16f, 2, solid(rgb(50, 50, 50)));
  for (int i = 0; i < 3; ++i)
    c.rect(W * 0.22f, H * (0.4f + 0.2f * float(i)), W * 0.78f, H * (0.44f + 0.2f * float(i)), 1,
           solid(rgb(120, 80, 50), 1));
}

// A wooden-and-steel tower with the piston's guide rails on the left and a lamp on top.
void zombiesExtractor(Canvas& c, float W, float H) {
  const Rgba wood = rgb(140, 100, 60);
  c.rect(W * 0.05f, H * 0.88f, W * 0.95f, H - 2, 4, lit(rgb(80, 80, 75)));
  c.line(W * 0.12f, H * 0.88f, W * 0.2f, H * 0.06f, std::max(4.f, W * 0.04f), wood);
  c.line(W * 0.9f, H * 0.88f, W * 0.72f, H * 0.06f, std::max(4.f, W * 0.04f), wood);
  for (int i = 0; i < 6; ++i) {
    const float y = H * (0.8f - 0.13f * float(i));
    c.line(W * 0.14f, y, W * 0.86f, y - H * 0.08f, std::max(3.f, W * 0.02f), shade(wood, 0.8f));
  }
  // The piston's rails.
  c.rect(W * 0.18f, H * 0.08f, W * 0.22f, H * 0.88f, 1, solid(rgb(110, 110, 120), 1));
  c.rect(W * 0.31f, H * 0.08f, W * 0.35f, H * 0.88f, 1, solid(rgb(110, 110, 120), 1));
  c.rect(W * 0.1f, H * 0.03f, W * 0.85f, H * 0.09f, 3, lit(rgb(110, 150, 90)));
  c.circle(W * 0.8f, H * 0.02f + 6, 6,
           Paint::gradient(rgb(255, 250, 150), rgb(240, 200, 40), 1, rgb(90, 70, 10)));
  // The drip tray the oil runs into.
  c.rect(W * 0.05f, H * 0.82f, W * 0.45f, H * 0.88f, 2, solid(rgb(30, 30, 35)));
}

void zombiesPiston(Canvas& c, float W, float H) {
  c.rect(W * 0.35f, H * 0.2f, W * 0.65f, H - 2, 2,
         Paint::gradient(rgb(240, 240, 240), rgb(150, 150, 160), 1.5f, rgb(60, 60, 70)));
  c.rect(W * 0.05f, 2, W * 0.95f, H * 0.22f, 4, lit(rgb(200, 90, 40)));
  c.rect(W * 0.2f, H * 0.9f, W * 0.8f, H - 2, 2, solid(rgb(60, 60, 60)));
}

// The zombies' graveyard ground: gravestone, bone, rock, skull, grass tuft, a hand out of the ground.
void zombiesGround(Canvas& c, float W, float H, int kind) {
  const Rgba stone = rgb(150, 150, 145), bark = rgb(120, 90, 50);
  switch (kind) {
    case 1:
      c.rect(W * 0.3f, H * 0.1f, W * 0.7f, H - 2, W * 0.2f, lit(stone));
      c.line(W * 0.5f, H * 0.3f, W * 0.5f, H * 0.75f, 2, rgb(70, 70, 70));
      c.line(W * 0.4f, H * 0.45f, W * 0.6f, H * 0.45f, 2, rgb(70, 70, 70));
      break;
    case 2:
      bone(c, W, H, rgb(245, 240, 225));
      break;
    case 3:
      c.ellipse(W * 0.4f, H * 0.6f, W * 0.3f, H * 0.35f, lit(shade(bark, 0.9f)));
      c.ellipse(W * 0.72f, H * 0.7f, W * 0.2f, H * 0.25f, lit(bark));
      break;
    case 4:
      c.ellipse(W * 0.5f, H * 0.5f, W * 0.32f, H * 0.42f, solid(rgb(245, 240, 225), 1.5f));
      c.circle(W * 0.38f, H * 0.45f, H * 0.12f, solid(rgb(30, 30, 30), 0));
      c.circle(W * 0.62f, H * 0.45f, H * 0.12f, solid(rgb(30, 30, 30), 0));
      break;
    case 5:
      for (int i = 0; i < 5; ++i) {
        const float x = W * (0.2f + 0.15f * float(i));
        c.line(x, H - 2, x + W * 0.06f * float(i - 2), H * 0.1f, std::max(2.f, W * 0.04f), rgb(80, 140, 60));
      }
      break;
    default: {
      const Rgba skin = rgb(140, 190, 110);
      c.rect(W * 0.4f, H * 0.35f, W * 0.6f, H - 2, 3, solid(skin, 1.5f));
      for (int i = 0; i < 4; ++i) {
        const float x = W * (0.38f + 0.075f * float(i));
        c.rect(x, H * 0.05f + float(i % 2) * H * 0.08f, x + W * 0.06f, H * 0.45f, W * 0.03f, solid(skin, 1));
      }
      c.ellipse(W * 0.5f, H - 3, W * 0.35f, H * 0.1f, solid(rgb(90, 70, 50), 0));
    }
  }
}

// --- aliens ---

// The alien console: a tall dome-topped body with three dial faces where the pointers pivot, a
// screen, blinking lights, and a low basin at the right that the oil drops fall into.
void aliensMachine(Canvas& c, float W, float H) {
  const Rgba hull = rgb(170, 200, 215), trim = rgb(90, 200, 170);
  auto fromBottom = [H](float y) { return H - y; };
  // The basin at the right (the drop lands 64 px above the bottom at x 527).
  c.rect(W * 0.78f, fromBottom(70), W * 0.99f, H - 2, 8, lit(rgb(120, 140, 160)));
  c.ellipse(W * 0.88f, fromBottom(68), W * 0.1f, 8, Paint::gradient(rgb(80, 230, 110), rgb(40, 150, 70)));
  // The main body with its dome. It ends short of the gear turning behind it (centred 422 px from
  // the left and 306 px from the bottom), so that the gear's right side shows.
  c.rect(W * 0.02f, fromBottom(470), W * 0.74f, H - 2, 18, lit(hull));
  c.ellipse(W * 0.47f, fromBottom(470), W * 0.27f, H * 0.16f,
            Paint::gradient(rgb(200, 240, 255), rgb(120, 190, 220), 2, rgb(50, 90, 110)));
  c.rect(W * 0.02f, fromBottom(80), W * 0.74f, fromBottom(50), 4, lit(trim));
  // Dial faces where the pointers pivot: (399, 518), (66, 408), (398, 400) px from the bottom left.
  for (Pt p : {Pt{399, 518}, Pt{66, 408}, Pt{398, 400}}) {
    c.circle(p.x, fromBottom(p.y), 42, solid(rgb(40, 50, 60), 3));
    c.circle(p.x, fromBottom(p.y), 36, Paint::gradient(rgb(250, 255, 245), rgb(200, 230, 210)));
    for (int i = 0; i < 8; ++i) {
      const float a = float(i) / 8 * 2 * kPi;
      c.line(p.x + std::cos(a) * 28, fromBottom(p.y) + std::sin(a) * 28, p.x + std::cos(a) * 34,
             fromBottom(p.y) + std::sin(a) * 34, 2, rgb(40, 60, 50));
    }
  }
  // A screen with a green wave, and rows of lights.
  c.rect(W * 0.2f, fromBottom(330), W * 0.5f, fromBottom(220), 8, solid(rgb(20, 40, 40), 3));
  std::vector<Pt> wave;
  for (int i = 0; i <= 20; ++i) {
    const float x = W * 0.22f + W * 0.26f * float(i) / 20;
    wave.push_back({x, fromBottom(275) + 25 * std::sin(float(i) * 0.9f)});
  }
  for (size_t i = 1; i < wave.size(); ++i)
    c.line(wave[i - 1].x, wave[i - 1].y, wave[i].x, wave[i].y, 3, rgb(90, 255, 120));
  for (int i = 0; i < 6; ++i)
    c.circle(W * (0.1f + 0.11f * float(i)), fromBottom(150), 10,
             solid(i % 3 == 0   ? rgb(255, 80, 80)
                   : i % 3 == 1 ? rgb(255, 220, 60)
                                : rgb(80, 230, 120),
                   1.5f));
  // The pipe from the dome down to the basin.
  c.line(W * 0.74f, fromBottom(250), W * 0.9f, fromBottom(250), 10, rgb(100, 120, 140));
}

// Glowing crystals on the alien ground.
void aliensGround(Canvas& c, float W, float H) {
  const Rgba glow = rgb(120, 230, 220);
  for (int i = 0; i < 3; ++i) {
    const float x = W * (0.25f + 0.25f * float(i)), h = H * (0.55f + 0.2f * float(i % 2));
    c.polygon({{x - W * 0.09f, H - 2},
               {x - W * 0.05f, H - h},
               {x, H - h - H * 0.15f},
               {x + W * 0.05f, H - h},
               {x + W * 0.09f, H - 2}},
              Paint::gradient(shade(glow, 1.2f), shade(glow, 0.7f), 1.5f, rgb(40, 90, 100)));
  }
}

// --- robot ---

// The slab the robot stands on, hanging from its top edge: steel with hazard stripes.
void robotBase(Canvas& c, float W, float H) {
  c.rect(2, 2, W - 2, H - 2, 6, lit(rgb(120, 124, 130)));
  c.rect(2, 2, W - 2, H * 0.25f, 4, solid(rgb(250, 200, 40)));
  for (int i = 0; i < 26; ++i) {
    const float x = W * float(i) / 26;
    c.line(x, H * 0.25f - 2, x + W * 0.025f, 4, std::max(3.f, W * 0.012f), rgb(40, 40, 40));
  }
  bolts(c, W * 0.03f, W * 0.97f, H * 0.7f, 16, std::max(3.f, H * 0.04f), rgb(200, 205, 210));
}

// A sign on two posts with a robot head and a bolt on it.
void robotSign(Canvas& c, float W, float H) {
  c.rect(W * 0.15f, H * 0.6f, W * 0.2f, H - 2, 1, solid(rgb(90, 90, 95), 1));
  c.rect(W * 0.8f, H * 0.6f, W * 0.85f, H - 2, 1, solid(rgb(90, 90, 95), 1));
  c.rect(2, 2, W - 2, H * 0.7f, 8, lit(rgb(60, 120, 200)));
  c.rect(W * 0.08f, H * 0.12f, W * 0.32f, H * 0.56f, 6, solid(rgb(200, 210, 220)));
  c.circle(W * 0.15f, H * 0.3f, H * 0.05f, solid(rgb(255, 60, 60), 1));
  c.circle(W * 0.25f, H * 0.3f, H * 0.05f, solid(rgb(255, 60, 60), 1));
  c.rect(W * 0.13f, H * 0.42f, W * 0.27f, H * 0.47f, 1, solid(rgb(60, 60, 60), 0));
  c.polygon({{W * 0.62f, H * 0.08f},
             {W * 0.48f, H * 0.4f},
             {W * 0.6f, H * 0.4f},
             {W * 0.52f, H * 0.64f},
             {W * 0.74f, H * 0.3f},
             {W * 0.62f, H * 0.3f}},
            solid(rgb(255, 220, 40), 1.5f));
}

void joystick(Canvas& c, float W, float H) {
  c.rect(W * 0.05f, H * 0.6f, W * 0.95f, H - 2, 6, lit(rgb(70, 70, 80)));
  c.line(W * 0.5f, H * 0.65f, W * 0.62f, H * 0.2f, std::max(4.f, W * 0.12f), rgb(40, 40, 45));
  c.circle(W * 0.63f, H * 0.18f, W * 0.2f,
           Paint::gradient(rgb(255, 110, 100), rgb(200, 30, 30), 1.5f, rgb(90, 10, 10)));
  c.rect(W * 0.15f, H * 0.75f, W * 0.35f, H * 0.85f, 2, solid(rgb(80, 230, 100), 1));
}

// The giant robot: a wheeled chassis with two tyres, a torso with its chest light, shoulders with
// the exhaust stacks, a head with a visor, and two arms working a pump handle. The frame moves the
// arms, the handle and the chest light through a cycle.
void robot(Canvas& c, float W, float H, int frame) {
  const Rgba body = rgb(235, 150, 40), steel = rgb(150, 158, 170), dark = rgb(50, 52, 58);
  const float phase = float(frame - 1) / 5.f * 2 * kPi;
  const float lift = std::sin(phase);  // -1..1
  // Tyres at the bottom corners (their smoke is at +-218 px).
  for (float x : {W * 0.07f, W * 0.93f}) {
    c.circle(x, H - 48, 46, solid(dark, 3));
    c.circle(x, H - 48, 20, solid(steel, 2));
    const float a = phase * 0.5f;
    c.line(x - std::cos(a) * 18, H - 48 - std::sin(a) * 18, x + std::cos(a) * 18, H - 48 + std::sin(a) * 18,
           4, dark);
  }
  c.rect(W * 0.06f, H - 110, W * 0.94f, H - 40, 12, lit(steel));
  // Legs and torso.
  c.rect(W * 0.3f, H * 0.55f, W * 0.42f, H - 100, 6, lit(shade(steel, 0.9f)));
  c.rect(W * 0.58f, H * 0.55f, W * 0.7f, H - 100, 6, lit(shade(steel, 0.9f)));
  c.rect(W * 0.2f, H * 0.26f, W * 0.8f, H * 0.6f, 24, lit(body));
  c.circle(W * 0.5f, H * 0.42f, W * 0.06f, solid(dark, 2));
  const float glow = 0.5f + 0.5f * std::cos(phase);
  c.circle(W * 0.5f, H * 0.42f, W * 0.045f, Paint::flat(mix(rgb(120, 30, 30), rgb(255, 90, 70), glow)));
  // Exhaust stacks on the shoulders, leaning out (the smoke is at +-185 px, 315 px up).
  c.line(W * 0.5f - 150, H * 0.3f, W * 0.5f - 185, H - 315, 22, dark);
  c.line(W * 0.5f + 150, H * 0.3f, W * 0.5f + 185, H - 315, 22, dark);
  // Head with its visor and antenna.
  c.rect(W * 0.36f, H * 0.07f, W * 0.64f, H * 0.25f, 16, lit(body));
  c.rect(W * 0.39f, H * 0.12f, W * 0.61f, H * 0.18f, 10,
         Paint::gradient(rgb(120, 230, 255), rgb(40, 140, 200), 2, dark));
  const float eye = W * 0.45f + W * 0.1f * (0.5f + 0.5f * lift);
  c.circle(eye, H * 0.15f, W * 0.018f, Paint::flat(rgb(255, 255, 255)));
  c.line(W * 0.5f, H * 0.07f, W * 0.5f, H * 0.02f, 4, dark);
  c.circle(W * 0.5f, H * 0.02f + 4, 6, solid(rgb(255, 60, 60), 1));
  // Arms working the pump handle in front of the chest, up and down with the frame.
  const float handY = H * 0.6f - lift * H * 0.08f;
  for (int side = -1; side <= 1; side += 2) {
    const float sx = W * 0.5f + float(side) * W * 0.3f, sy = H * 0.32f;
    const float ex = W * 0.5f + float(side) * W * 0.38f, ey = H * 0.48f - lift * H * 0.04f;
    const float hx = W * 0.5f + float(side) * W * 0.16f;
    c.line(sx, sy, ex, ey, 28, shade(steel, 0.85f));
    c.line(ex, ey, hx, handY, 24, shade(steel, 0.85f));
    c.circle(sx, sy, 22, solid(steel, 2));
    c.circle(hx, handY, 18, solid(dark, 2));
  }
  c.line(W * 0.34f, handY, W * 0.66f, handY, 12, rgb(240, 200, 40));
  c.rect(W * 0.47f, handY, W * 0.53f, H - 110, 2, lit(rgb(200, 205, 210), 1.5f));
}

// Scrap on the robot's ground: bolt, nut, a cog, an oil can, a plate, a cable.
void robotGround(Canvas& c, float W, float H, int kind) {
  const Rgba steel = rgb(150, 155, 165);
  switch (kind) {
    case 1:
      c.rect(W * 0.1f, H * 0.4f, W * 0.75f, H * 0.62f, 2, lit(steel, 1.5f));
      c.rect(W * 0.7f, H * 0.2f, W * 0.9f, H * 0.82f, 2, lit(steel, 1.5f));
      break;
    case 2: {
      std::vector<Pt> hex;
      for (int i = 0; i < 6; ++i)
        hex.push_back({W * 0.5f + std::cos(float(i) * kPi / 3) * W * 0.3f,
                       H * 0.5f + std::sin(float(i) * kPi / 3) * H * 0.42f});
      c.polygon(hex, lit(steel, 1.5f));
      c.ellipse(W * 0.5f, H * 0.5f, W * 0.12f, H * 0.17f, solid(rgb(60, 60, 60), 0));
      break;
    }
    case 3:
      cog(c, W * 0.5f, H * 0.5f, H * 0.45f, 8, steel);
      break;
    case 4:
      c.rect(W * 0.25f, H * 0.25f, W * 0.7f, H - 2, 3, lit(rgb(200, 50, 40), 1.5f));
      c.line(W * 0.65f, H * 0.3f, W * 0.9f, H * 0.1f, 3, rgb(80, 80, 80));
      break;
    case 5:
      c.polygon({{W * 0.05f, H * 0.8f}, {W * 0.3f, H * 0.2f}, {W * 0.9f, H * 0.35f}, {W * 0.8f, H * 0.9f}},
                lit(rgb(110, 115, 120), 1.5f));
      break;
    default:
      for (int i = 0; i < 12; ++i) {
        const float x0 = W * (0.05f + 0.075f * float(i)), x1 = x0 + W * 0.075f;
        c.line(x0, H * (0.5f + 0.25f * std::sin(float(i))), x1, H * (0.5f + 0.25f * std::sin(float(i + 1))),
               std::max(2.f, H * 0.12f), rgb(40, 40, 45));
      }
  }
}

int numberIn(const std::string& name, const char* prefix) {
  int n = 0;
  std::sscanf(name.c_str() + std::string(prefix).size(), "%d", &n);
  return n;
}

}  // namespace

bool drawLateKindPicture(const std::string& name, Canvas& canvas) {
  const float W = float(canvas.width()), H = float(canvas.height());
  constexpr const char* kZombieGround = "platform_12_ground_decoration";
  constexpr const char* kRobotGround = "platform_14_ground_decoration";
  constexpr const char* kRobotFrame = "platform_14_robot";
  if (name == "platform_11_oil_base.png")
    monstersBase(canvas, W, H);
  else if (name == "platform_11_oil_crane.png")
    monstersCrane(canvas, W, H);
  else if (name == "platform_11_oil_pump.png")
    monstersPump(canvas, W, H);
  else if (name == "platform_11_ground_decoration.png")
    bone(canvas, W, H, rgb(250, 235, 245));
  else if (name == "platform_12_machine_main.png")
    zombiesMachine(canvas, W, H);
  else if (name == "platform_12_machine_base.png")
    zombiesBase(canvas, W, H);
  else if (name == "platform_12_machine_exhaust.png")
    zombiesExhaust(canvas, W, H);
  else if (name == "platform_12_machine_extractor.png")
    zombiesExtractor(canvas, W, H);
  else if (name == "platform_12_machine_extractor_part.png")
    zombiesPiston(canvas, W, H);
  else if (name.starts_with(kZombieGround))
    zombiesGround(canvas, W, H, numberIn(name, kZombieGround));
  else if (name == "platform_12_machine_gear.png")
    cog(canvas, W / 2, H / 2, std::min(W, H) / 2 - 2, 10, rgb(150, 110, 70));
  else if (name == "platform_13_machine.png")
    aliensMachine(canvas, W, H);
  else if (name == "platform_13_machine_gear.png")
    cog(canvas, W / 2, H / 2, std::min(W, H) / 2 - 2, 12, rgb(150, 110, 210));
  else if (name == "platform_13_ground_decoration.png")
    aliensGround(canvas, W, H);
  else if (name == "platform_14_base.png")
    robotBase(canvas, W, H);
  else if (name == "platform_14_sign.png")
    robotSign(canvas, W, H);
  else if (name == "platform_14_joystick.png")
    joystick(canvas, W, H);
  else if (name.starts_with(kRobotGround))
    robotGround(canvas, W, H, numberIn(name, kRobotGround));
  else if (name.starts_with(kRobotFrame))
    robot(canvas, W, H, std::clamp(numberIn(name, kRobotFrame), 1, 5));
  else
    return false;
  return true;
}

}  // namespace assetgen
