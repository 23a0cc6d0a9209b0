/*
 * Paints the workplace tiles, the speech bubbles and the classroom screen's pictures out of plain
 * shapes. Two entry points take a canvas and a file name, compare the name with the ones they
 * know, and hand the canvas with its width and height to one drawing helper; an unknown name gives
 * false and leaves the canvas untouched. Helpers paint back to front, so a later shape covers an
 * earlier one and the order of calls is part of the picture. y grows downwards, so subtracting
 * from y moves up. Nothing is kept between calls.
 */
#include "tools/assetgen/WorkplaceArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

const Rgba kInk = rgb(40, 44, 60);

// The outline takes its colour from the fill through shade, so recolouring a shape recolours its
// edge too.
Paint Solid(const Rgba& c, float outline = 2) { return Paint::flat(c, outline, shade(c, 0.45f)); }

// A small derrick: a lattice tower on a base.
void Derrick(Canvas& c, float x, float base, float h) {
  const float w = h * 0.45f;
  const Rgba steel = rgb(90, 90, 100);
  c.rect(x - w * 0.7f, base - h * 0.06f, x + w * 0.7f, base, 2, Solid(rgb(120, 100, 80)));
  c.line(x - w / 2, base - h * 0.06f, x, base - h, 4, steel);
  c.line(x + w / 2, base - h * 0.06f, x, base - h, 4, steel);
  for (int i = 1; i < 5; ++i) {
    // t runs from 0.2 to 0.8 up the tower, and the half width shrinks by the same share, which
    // puts each rung's ends exactly on the sloping legs. With h = 100 the legs start 22.5 from the
    // centre; the first rung lies 24.8 above the base and reaches 18 to each side.
    const float t = float(i) / 5, y = base - h * 0.06f - (h * 0.94f) * t, half = w / 2 * (1 - t);
    c.line(x - half, y, x + half, y, 2.5f, steel);
  }
  // The cap is sized in pixels and rises 8 above h, so a caller has to leave that room over the
  // tower.
  c.rect(x - 5, base - h - 8, x + 5, base - h + 2, 1, Solid(rgb(230, 60, 50), 1));
}

void Globe(Canvas& c, float W, float H) {
  // The radius follows the shorter side, which keeps the globe round on an oblong canvas. Its
  // centre lies left of the middle to make room for the derrick.
  const float cx = W * 0.42f, cy = H * 0.42f, r = std::min(W, H) * 0.34f;
  // The post starts at 0.95 r below the centre, inside the disc, so the globe painted next hides
  // its upper end.
  c.rect(cx - r * 0.15f, cy + r * 0.95f, cx + r * 0.15f, H * 0.92f, 3, Solid(rgb(150, 120, 80)));
  c.ellipse(cx, H * 0.93f, r * 0.6f, H * 0.04f, Solid(rgb(130, 100, 70)));
  c.circle(cx, cy, r, Paint::gradient(rgb(110, 190, 245), rgb(40, 110, 200), 3, rgb(20, 60, 120)));
  const Paint land = Paint::gradient(rgb(150, 210, 100), rgb(90, 160, 70), 2, rgb(50, 100, 40));
  // Land corners are offsets in units of r. The farthest of both shapes lies about 0.83 r from the
  // centre, so the land stays on the globe without clipping.
  c.polygon({{cx - r * 0.7f, cy - r * 0.4f},
             {cx - r * 0.2f, cy - r * 0.6f},
             {cx - r * 0.1f, cy - r * 0.1f},
             {cx - r * 0.45f, cy + r * 0.1f},
             {cx - r * 0.35f, cy + r * 0.6f},
             {cx - r * 0.6f, cy + r * 0.2f}},
            land);
  c.polygon({{cx + r * 0.15f, cy - r * 0.7f},
             {cx + r * 0.7f, cy - r * 0.45f},
             {cx + r * 0.6f, cy + r * 0.1f},
             {cx + r * 0.3f, cy + r * 0.55f},
             {cx + r * 0.1f, cy + r * 0.1f}},
            land);
  // The fill has zero alpha, so this second circle adds only a rim and leaves the land visible.
  c.circle(cx, cy, r, Paint::flat({0, 0, 0, 0}, 4, rgb(200, 160, 60)));
  Derrick(c, W * 0.84f, H * 0.95f, H * 0.55f);
}

void Clipboard(Canvas& c, float W, float H) {
  const float x0 = W * 0.18f, x1 = W * 0.82f, y0 = H * 0.1f, y1 = H * 0.96f;
  c.rect(x0, y0, x1, y1, 10, Solid(rgb(190, 140, 80)));
  c.rect(x0 + 14, y0 + 22, x1 - 14, y1 - 12, 4, Solid(rgb(252, 252, 246), 1));
  c.rect(W * 0.38f, y0 - 8, W * 0.62f, y0 + 22, 6, Solid(rgb(150, 150, 160)));
  for (int i = 0; i < 4; ++i) {
    // Four rows share the sheet's height less 90 pixels: with H = 300 they are 42 apart, at y =
    // 90, 132, 174 and 216. The insets and the 24 pixel boxes don't scale, so the boxes stay apart
    // only when H is above about 216.
    const float y = y0 + 60 + float(i) * (y1 - y0 - 90) / 4;
    c.rect(x0 + 30, y - 12, x0 + 54, y + 12, 3, Paint::flat({1, 1, 1, 1}, 2, kInk));
    // The last row gets no tick and reads as a task still open.
    if (i < 3) {
      c.line(x0 + 33, y, x0 + 41, y + 8, 4, rgb(40, 170, 70));
      c.line(x0 + 41, y + 8, x0 + 56, y - 14, 4, rgb(40, 170, 70));
    }
    c.line(x0 + 70, y, x1 - 34, y, 5, rgb(150, 160, 180));
  }
}

// Positions are fractions of W and H, so the scene stretches with the canvas, while corner radii
// and stroke widths stay in pixels.
void Classroom(Canvas& c, float W, float H) {
  c.rect(W * 0.08f, H * 0.06f, W * 0.92f, H * 0.62f, 6, Solid(rgb(140, 100, 60)));
  c.rect(W * 0.11f, H * 0.1f, W * 0.89f, H * 0.57f, 3, Paint::flat(rgb(40, 90, 60), 0));
  const Rgba chalk = rgb(240, 240, 230);
  c.line(W * 0.18f, H * 0.2f, W * 0.5f, H * 0.2f, 3, chalk);
  c.line(W * 0.18f, H * 0.3f, W * 0.42f, H * 0.3f, 3, chalk);
  // Three strokes share their end points and form one zigzag graph.
  c.line(W * 0.56f, H * 0.46f, W * 0.66f, H * 0.3f, 3, chalk);
  c.line(W * 0.66f, H * 0.3f, W * 0.74f, H * 0.4f, 3, chalk);
  c.line(W * 0.74f, H * 0.4f, W * 0.84f, H * 0.2f, 3, chalk);
  // The teacher's desk and a pupil's chair in front.
  c.rect(W * 0.2f, H * 0.7f, W * 0.62f, H * 0.78f, 3, Solid(rgb(170, 120, 70)));
  c.rect(W * 0.23f, H * 0.78f, W * 0.27f, H * 0.97f, 1, Solid(rgb(130, 90, 50)));
  c.rect(W * 0.55f, H * 0.78f, W * 0.59f, H * 0.97f, 1, Solid(rgb(130, 90, 50)));
  c.rect(W * 0.72f, H * 0.66f, W * 0.86f, H * 0.8f, 3, Solid(rgb(70, 120, 200)));
  c.rect(W * 0.72f, H * 0.8f, W * 0.75f, H * 0.97f, 1, Solid(rgb(60, 60, 70)));
  c.rect(W * 0.83f, H * 0.8f, W * 0.86f, H * 0.97f, 1, Solid(rgb(60, 60, 70)));
}

void Monitor(Canvas& c, float W, float H) {
  c.rect(W * 0.1f, H * 0.06f, W * 0.9f, H * 0.7f, 10, Solid(rgb(60, 64, 80)));
  c.rect(W * 0.14f, H * 0.11f, W * 0.86f, H * 0.64f, 4, Paint::gradient(rgb(30, 40, 70), rgb(20, 28, 50), 0));
  // Bars stand on this line, just above the screen's lower edge at 0.64 H. The tallest reaches
  // 0.18 H and the trend line ends at 0.12 H, both below the screen's top at 0.11 H; larger values
  // would run onto the frame.
  const float base = H * 0.6f;
  const float heights[] = {0.14f, 0.22f, 0.2f, 0.32f, 0.42f};
  for (int i = 0; i < 5; ++i) {
    const float x = W * (0.2f + 0.13f * float(i));
    c.rect(x, base - H * heights[i], x + W * 0.09f, base, 2,
           Paint::flat(hsv(90.f + 40.f * float(i), 0.6f, 0.9f), 0));
  }
  c.line(W * 0.22f, base - H * 0.2f, W * 0.8f, base - H * 0.48f, 4, rgb(250, 220, 60));
  c.rect(W * 0.44f, H * 0.7f, W * 0.56f, H * 0.86f, 1, Solid(rgb(90, 94, 110)));
  c.rect(W * 0.3f, H * 0.86f, W * 0.7f, H * 0.94f, 6, Solid(rgb(90, 94, 110)));
}

void MedalShelf(Canvas& c, float W, float H) {
  c.rect(W * 0.04f, H * 0.8f, W * 0.96f, H * 0.9f, 3, Solid(rgb(160, 110, 60)));
  const Rgba metals[] = {rgb(205, 127, 50), rgb(250, 200, 50), rgb(200, 200, 210)};
  const float xs[] = {0.22f, 0.5f, 0.78f}, rs[] = {0.13f, 0.17f, 0.13f};
  for (int i = 0; i < 3; ++i) {
    // The centre is worked back from the shelf, so a medal of any size ends 4 pixels above it.
    // With H = 100 the middle one has r = 20.4 and cy = 55.6, and its ribbons begin near y = 12.8.
    const float x = W * xs[i], r = H * rs[i] * 1.2f, cy = H * 0.8f - r - 4;
    // Both ribbons end at 0.6 r above the centre, inside the disc, so they must be painted before
    // the medal that covers their ends.
    c.polygon({{x - r * 0.5f, cy - r * 2.1f},
               {x - r * 0.1f, cy - r * 2.1f},
               {x + r * 0.15f, cy - r * 0.6f},
               {x - r * 0.25f, cy - r * 0.6f}},
              Solid(rgb(60, 110, 200), 1));
    c.polygon({{x + r * 0.1f, cy - r * 2.1f},
               {x + r * 0.5f, cy - r * 2.1f},
               {x + r * 0.25f, cy - r * 0.6f},
               {x - r * 0.15f, cy - r * 0.6f}},
              Solid(rgb(220, 60, 60), 1));
    c.circle(x, cy, r,
             Paint::gradient(shade(metals[i], 1.25f), shade(metals[i], 0.8f), 2, shade(metals[i], 0.5f)));
    std::vector<Pt> star;
    // Ten corners, 36 degrees apart, alternate between the outer and inner radius to give five
    // points. Starting at minus 90 degrees puts the first tip straight up.
    for (int k = 0; k < 10; ++k) {
      const float a = -std::numbers::pi_v<float> / 2 + float(k) * std::numbers::pi_v<float> / 5;
      const float rr = k % 2 ? r * 0.25f : r * 0.6f;
      star.push_back({x + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    c.polygon(star, Paint::flat(shade(metals[i], 1.45f), 1, shade(metals[i], 0.6f)));
  }
}

// A speech bubble with its tail at the bottom left; the game writes the caption on it.
void Bubble(Canvas& c, float W, float H) {
  const float tail = H * 0.22f;
  const Paint paper = Paint::gradient(rgb(255, 255, 255), rgb(232, 236, 244), 2, rgb(90, 100, 130));
  // The tail's root reaches 4 pixels into the body, which is painted afterwards and covers the
  // root's edge. With H = 100 the root is at 74, the body ends at 78 and the tip is at 99.
  c.polygon({{W * 0.2f, H - tail - 4}, {W * 0.34f, H - tail - 4}, {W * 0.16f, H - 1}}, paper);
  c.rect(1, 1, W - 1, H - tail, (H - tail) * 0.35f, paper);
}

// --- the classroom screen ---

// The skill's medal: gold with a star once learned, grey with a padlock before.
void SkillMedal(Canvas& c, float W, float H, bool learned) {
  const float cx = W / 2, cy = H / 2, r = std::min(W, H) / 2 - 2;
  const Rgba metal = learned ? rgb(250, 200, 50) : rgb(150, 156, 168);
  c.circle(cx, cy, r, Paint::gradient(shade(metal, 1.2f), shade(metal, 0.8f), 3, shade(metal, 0.45f)));
  c.circle(cx, cy, r * 0.82f, Paint::flat({0, 0, 0, 0}, 3, shade(metal, 0.6f)));
  if (learned) {
    std::vector<Pt> star;
    for (int i = 0; i < 10; ++i) {
      const float ang = -std::numbers::pi_v<float> / 2 + float(i) * std::numbers::pi_v<float> / 5;
      const float rr = i % 2 ? r * 0.3f : r * 0.7f;
      star.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
    }
    c.polygon(star, Solid(shade(metal, 1.35f), 1.5f));
    return;
  }
  // A padlock in the lower half, its shackle clear under the name (which ends just above the
  // middle) and its body inside the inner ring.
  const Rgba lock = rgb(90, 96, 110);
  // lw is half the lock's width. With r = 100 the body spans 30 to each side and from 26 to 65
  // below the centre; its lower corners are about 72 from the centre, within the ring at 82.
  const float lw = r * 0.3f, top = cy + r * 0.26f;
  // The shackle is a whole ring centred on the body's top edge; the body painted next hides its
  // lower half.
  c.circle(cx, top, lw * 0.62f, Paint::flat({0, 0, 0, 0}, r * 0.07f, lock));
  c.rect(cx - lw, top, cx + lw, top + lw * 1.3f, 4, Solid(lock));
  c.circle(cx, top + lw * 0.6f, lw * 0.16f, Paint::flat(rgb(40, 44, 52), 0));
}

// The teacher's desk the worker stands beside: a wooden top, a drawer block and legs.
void Desk(Canvas& c, float W, float H) {
  const Rgba wood = rgb(176, 118, 62), dark = rgb(120, 76, 36);
  c.rect(W * 0.02f, H * 0.12f, W * 0.98f, H * 0.26f, 6, Paint::gradient(shade(wood, 1.15f), wood, 3, dark));
  c.rect(W * 0.06f, H * 0.26f, W * 0.12f, H * 0.98f, 2, Solid(dark));
  c.rect(W * 0.88f, H * 0.26f, W * 0.94f, H * 0.98f, 2, Solid(dark));
  c.rect(W * 0.56f, H * 0.26f, W * 0.86f, H * 0.8f, 4, Solid(wood));
  // Each line closes a drawer, and the knob 0.09 H above it falls near that drawer's middle: 0.37
  // H in the one from 0.26 H to 0.46 H.
  for (float y : {0.46f, 0.66f}) {
    c.line(W * 0.58f, H * y, W * 0.84f, H * y, 2, dark);
    c.circle(W * 0.71f, H * (y - 0.09f), H * 0.03f, Solid(rgb(220, 190, 90), 1));
  }
  // Books and an apple on the top.
  c.rect(W * 0.18f, H * 0.03f, W * 0.3f, H * 0.12f, 2, Solid(rgb(60, 110, 190), 1));
  c.rect(W * 0.19f, H * 0.0f + 2, W * 0.28f, H * 0.05f, 2, Solid(rgb(200, 80, 60), 1));
  c.circle(W * 0.42f, H * 0.075f, H * 0.045f, Solid(rgb(220, 50, 40), 1));
}

// A plain button or panel for the screen's own texts: no lettering of its own.
void PlainPlate(Canvas& c, float W, float H, const Rgba& colour) {
  // Corners follow the shorter side, so a wide button keeps even rounding: 200 by 50 gives 11
  // pixels.
  const float r = std::min(W, H) * 0.22f;
  c.rect(2, 2, W - 2, H - 2, r,
         Paint::gradient(shade(colour, 1.2f), shade(colour, 0.8f), 3, shade(colour, 0.45f)));
  c.rect(W * 0.05f, H * 0.08f, W * 0.95f, H * 0.3f, r * 0.6f, Paint::flat(shade(colour, 1.3f), 0));
}

// The classroom's worker in a hard hat, his face where the game puts his eyes (their box's lower
// left at eyesX, eyesY pixels from the picture's lower left): idle with his arms down, raising his
// hand when the next skill can be learned, and reading an open book while he learns.
void ClassroomWorker(Canvas& c, float W, float H, float eyesX, float eyesY, int pose) {
  const Rgba skin = rgb(250, 205, 160), shirt = rgb(235, 130, 50), jeans = rgb(50, 80, 150);
  // The face centre is 30 right of and 12 above the eye box's lower left, with y flipped: eyesY =
  // 208 on a canvas 300 high gives cy = 80. The head has a fixed size while the hip follows H. The
  // hat rises about 42 above cy, so H must exceed eyesY by at least 55 or so.
  const float cx = eyesX + 30, cy = H - eyesY - 12, r = 36;
  const float neck = cy + r, hip = H * 0.7f;
  // Legs, then the body, then the head with its hard hat.
  c.line(cx - 12, hip, cx - 18, H - 4, 14, jeans);
  c.line(cx + 12, hip, cx + 18, H - 4, 14, jeans);
  c.rect(cx - 34, neck - 2, cx + 34, hip + 6, 12, Solid(shirt));
  c.circle(cx, cy, r, Solid(skin));
  c.line(cx - 12, cy + 20, cx + 12, cy + 20, 3, rgb(150, 70, 60));
  c.ellipse(cx, cy - r * 0.55f, r * 1.05f, r * 0.62f, Solid(rgb(250, 205, 20)));
  c.rect(cx - r * 1.3f, cy - r * 0.45f, cx + r * 1.3f, cy - r * 0.3f, 2, Solid(rgb(240, 190, 10), 1.5f));
  const float shoulder = neck + 12;
  // Pose 0 is idle and 1 raises a hand; any other value draws the reader.
  if (pose == 0) {
    c.line(cx - 34, shoulder, cx - 40, hip, 11, shirt);
    c.line(cx + 34, shoulder, cx + 40, hip, 11, shirt);
    c.circle(cx - 40, hip + 4, 7, Solid(skin, 1));
    c.circle(cx + 40, hip + 4, 7, Solid(skin, 1));
  } else if (pose == 1) {
    c.line(cx - 34, shoulder, cx - 40, hip, 11, shirt);
    c.circle(cx - 40, hip + 4, 7, Solid(skin, 1));
    // The hand goes near the top edge whatever the height, and the clamp to W - 10 keeps it on a
    // narrow canvas.
    c.line(cx + 34, shoulder, std::min(W - 10, cx + 56), 12, 11, shirt);
    c.circle(std::min(W - 10, cx + 56), 10, 8, Solid(skin, 1));
  } else {
    // Both hands hold the open book in front of him.
    const float bx = std::min(W - 44, cx + 52), by = shoulder + 26;
    c.line(cx - 34, shoulder, bx - 26, by + 10, 11, shirt);
    c.line(cx + 34, shoulder, bx + 20, by + 14, 11, shirt);
    // Both pages share the spine at bx, and their outer edges sit 10 pixels higher, which makes
    // the book look open.
    c.polygon({{bx - 40, by - 18}, {bx, by - 8}, {bx, by + 30}, {bx - 40, by + 20}},
              Solid(rgb(250, 250, 240), 1.5f));
    c.polygon({{bx, by - 8}, {bx + 40, by - 18}, {bx + 40, by + 20}, {bx, by + 30}},
              Solid(rgb(240, 240, 230), 1.5f));
    c.rect(bx - 44, by + 18, bx + 44, by + 28, 3, Solid(rgb(60, 110, 190), 1));
  }
}
}  // namespace

// The bubble test matches by ending, so one drawing serves many names. The suffix has 11
// characters, and the size check must come first: a shorter name would make the unsigned
// subtraction wrap. A bare "_bubble.png" is refused, as something has to precede it.
bool drawWorkplaceTile(Canvas& c, const std::string& name) {
  const float W = float(c.width()), H = float(c.height());
  if (name == "workplace_worldoil_image.png")
    Globe(c, W, H);
  else if (name == "workplace_tasks_image.png")
    Clipboard(c, W, H);
  else if (name == "workplace_classroom_image.png")
    Classroom(c, W, H);
  else if (name == "workplace_stats_image.png")
    Monitor(c, W, H);
  else if (name == "workplace_badges_image.png")
    MedalShelf(c, W, H);
  else if (name.size() > 11 && name.compare(name.size() - 11, 11, "_bubble.png") == 0)
    Bubble(c, W, H);
  else
    return false;
  return true;
}

// The worker's two numbers are the eye position within each picture, so they have to change
// together with the place where the game lays the eyes. They also move the whole figure: 78 for
// the learning pose puts its centre at x = 108, against 58 when idle.
bool drawClassroomPicture(Canvas& c, const std::string& name) {
  const float W = float(c.width()), H = float(c.height());
  // Both medal names lead here, and the second comparison decides between star and padlock.
  if (name == "classroom_skill.png" || name == "classroom_skill_disabled.png")
    SkillMedal(c, W, H, name == "classroom_skill.png");
  else if (name == "classroom_table.png")
    Desk(c, W, H);
  else if (name == "classroom_learn.png")
    PlainPlate(c, W, H, rgb(80, 190, 90));
  else if (name == "classroom_learning.png")
    PlainPlate(c, W, H, rgb(40, 150, 170));
  else if (name == "classroom_worker_idle.png")
    ClassroomWorker(c, W, H, 28, 208, 0);
  else if (name == "classroom_worker_learnnow.png")
    ClassroomWorker(c, W, H, 32, 206, 1);
  else if (name == "classroom_worker_learning.png")
    ClassroomWorker(c, W, H, 78, 203, 2);
  else
    return false;
  return true;
}

}  // namespace assetgen
