#include "tools/assetgen/ExtractorLabArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/KindPaints.h"

namespace assetgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A round dial face with ticks from `from` to `to` degrees (0 up, clockwise), the last ones red.
void dial(Canvas& c, float x, float y, float r, float from, float to, int ticks) {
  c.circle(x, y, r, solid(rgb(250, 248, 236), std::max(2.f, r * 0.08f)));
  for (int i = 0; i <= ticks; ++i) {
    const float a = (from + (to - from) * float(i) / float(ticks)) * kPi / 180.f;
    const float lw = std::max(1.f, r * 0.05f);
    c.line(x + std::sin(a) * r * 0.72f, y - std::cos(a) * r * 0.72f, x + std::sin(a) * r * 0.9f,
           y - std::cos(a) * r * 0.9f, lw, i >= ticks - 1 ? rgb(220, 40, 40) : rgb(40, 40, 40));
  }
}

// A pipe of width w along the points.
void pipe(Canvas& c, std::initializer_list<Pt> pts, float w, const Rgba& colour) {
  const Pt* prev = nullptr;
  for (const Pt& p : pts) {
    if (prev) {
      c.line(prev->x, prev->y, p.x, p.y, w, shade(colour, 0.5f));
      c.line(prev->x, prev->y, p.x, p.y, w * 0.7f, colour);
    }
    prev = &p;
  }
}

// The extraction machine: a riveted housing with a rounded top the worker walks on, a vat of oil
// bubbling on the left over the wave screen and the big dial, two small gauges, the pump's shaft in
// the middle over the wheel's housing, pipes and valves on the right and the well pipe into the
// ground. The moving parts are sprites of their own placed over this picture.
void extractor(Canvas& c, float W, float H) {
  const Rgba body = rgb(92, 112, 132), dark = rgb(50, 60, 74), steel = rgb(180, 188, 198);
  const Rgba yellow = rgb(244, 192, 40), oil = rgb(30, 26, 34);
  // The well pipe into the ground and the feet.
  c.rect(W * 0.46f, H * 0.9f, W * 0.54f, H - 1, 2, lit(steel));
  c.rect(W * 0.02f, 2, W * 0.98f, H * 0.97f, W * 0.05f, lit(body, 3));
  c.rect(W * 0.02f, 2, W * 0.98f, H * 0.07f, W * 0.03f, solid(shade(body, 0.8f)));
  // Hazard stripes along the foot.
  for (int i = 0; i < 16; ++i) {
    const float x = W * (0.05f + 0.056f * float(i));
    c.polygon(
        {{x, H * 0.95f}, {x + W * 0.03f, H * 0.95f}, {x + W * 0.05f, H * 0.91f}, {x + W * 0.02f, H * 0.91f}},
        Paint::flat(i % 2 ? oil : yellow));
  }
  // Rivets along the edges.
  for (int i = 0; i < 14; ++i) {
    const float x = W * (0.06f + 0.068f * float(i));
    c.circle(x, H * 0.12f, 3, solid(steel, 1));
    c.circle(x, H * 0.88f, 3, solid(steel, 1));
  }
  // The vat on the left, open at the top, with its oil surface (the bubbles rise from there).
  const float vx = W * 0.2f, vy = H * 0.45f;
  c.rect(vx - W * 0.13f, vy, vx + W * 0.13f, H * 0.57f, 6, lit(rgb(150, 90, 60)));
  c.ellipse(vx, vy, W * 0.13f, H * 0.025f, solid(oil, 2));
  for (int i = 0; i < 5; ++i)
    c.circle(vx - W * 0.08f + W * 0.04f * float(i), vy - H * 0.005f, W * 0.008f, solid(rgb(90, 80, 96), 1));
  // The wave screen's bezel (the scrolling lines are a sprite over it).
  c.rect(W * 0.12f, H * 0.585f, W * 0.265f, H * 0.67f, 6, solid(dark, 3));
  c.rect(W * 0.134f, H * 0.6f, W * 0.254f, H * 0.655f, 3, Paint::flat(rgb(16, 40, 28)));
  // The big dial: both needles share its centre, one sweeping the upper half, one the lower.
  dial(c, W * 0.158f, H * 0.81f, std::min(W * 0.075f, H * 0.085f), -90, 270, 16);
  // Two small gauges with their jumping pointers.
  for (float gx : {0.358f, 0.395f}) {
    c.rect(W * (gx - 0.016f), H * 0.39f, W * (gx + 0.016f), H * 0.475f, 4, solid(rgb(240, 240, 230), 2));
    c.line(W * gx, H * 0.395f, W * gx, H * 0.405f, 1.5f, rgb(200, 40, 40));
  }
  c.rect(W * 0.33f, H * 0.36f, W * 0.425f, H * 0.5f, 6, Paint::flat({0, 0, 0, 0}, 3, dark));
  // The pump's shaft and the wheel's housing in the middle.
  c.rect(W * 0.47f, H * 0.14f, W * 0.53f, H * 0.56f, 3, lit(steel));
  c.rect(W * 0.41f, H * 0.78f, W * 0.59f, H * 0.99f, 10, solid(dark, 3));
  c.rect(W * 0.43f, H * 0.54f, W * 0.57f, H * 0.6f, 4, solid(shade(steel, 0.8f)));
  // The tray the oil drips into.
  c.rect(W * 0.44f, H * 0.93f, W * 0.56f, H * 0.96f, 2, solid(oil, 1));
  // Pipes and valves on the right, and a warning light on top.
  pipe(c, {{W * 0.62f, H * 0.9f}, {W * 0.62f, H * 0.3f}, {W * 0.9f, H * 0.3f}, {W * 0.9f, H * 0.9f}},
       W * 0.04f, steel);
  pipe(c, {{W * 0.53f, H * 0.25f}, {W * 0.76f, H * 0.25f}, {W * 0.76f, H * 0.75f}}, W * 0.03f,
       rgb(200, 70, 50));
  for (float vy2 : {0.45f, 0.65f}) {
    c.circle(W * 0.9f, H * vy2, W * 0.03f, solid(rgb(220, 50, 40), 2));
    c.line(W * 0.87f, H * vy2, W * 0.93f, H * vy2, 3, rgb(120, 20, 20));
  }
  c.rect(W * 0.66f, H * 0.55f, W * 0.86f, H * 0.8f, 6, lit(rgb(230, 230, 224)));
  c.polygon({{W * 0.76f, H * 0.58f}, {W * 0.8f, H * 0.67f}, {W * 0.76f, H * 0.73f}, {W * 0.72f, H * 0.67f}},
            solid(oil, 1));
  c.circle(W * 0.86f, H * 0.12f, W * 0.02f, solid(rgb(255, 140, 40), 2));
}

// The pump's head: a cylinder block with bolts and a round gauge face whose needle pivots just under
// the centre.
void pump(Canvas& c, float W, float H) {
  c.rect(W * 0.05f, H * 0.03f, W * 0.95f, H * 0.97f, W * 0.15f, lit(rgb(200, 80, 50), 2));
  for (float y : {0.1f, 0.9f})
    for (float x : {0.15f, 0.85f}) c.circle(W * x, H * y, W * 0.05f, solid(rgb(210, 210, 210), 1));
  dial(c, W * 0.5f, H * 0.59f, W * 0.4f, -90, 90, 8);
}

// A needle pointing up from its pivot (at pivotY of the height from the top), with its hub.
void needle(Canvas& c, float W, float H, float pivotY, const Rgba& colour) {
  const float px = W * 0.5f, py = H * pivotY;
  c.polygon({{px, 1}, {px + W * 0.32f, py}, {px, H - 1}, {px - W * 0.32f, py}}, solid(colour, 1));
  c.circle(px, py, W * 0.4f, solid(rgb(60, 60, 64), 1));
}

// The wheel: a rim, six spokes and a red mark so that its turning shows.
void pumpWheel(Canvas& c, float W, float H) {
  const float cx = W / 2, cy = H / 2, r = std::min(W, H) / 2 - 2;
  c.circle(cx, cy, r, solid(rgb(60, 64, 72), 3));
  c.circle(cx, cy, r * 0.8f, solid(rgb(170, 176, 186), 2));
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * kPi / 3;
    c.line(cx, cy, cx + std::cos(a) * r * 0.8f, cy + std::sin(a) * r * 0.8f, r * 0.1f, rgb(80, 84, 92));
  }
  c.circle(cx + r * 0.62f, cy, r * 0.12f, solid(rgb(220, 40, 40), 1));
  c.circle(cx, cy, r * 0.18f, solid(rgb(60, 64, 72), 2));
}

// A drop of oil, round at the bottom and pointed at the top.
void oilDrop(Canvas& c, float W, float H) {
  const float r = W * 0.45f;
  c.circle(W / 2, H - r - 1, r, solid(rgb(30, 26, 34), 1));
  c.polygon({{W / 2, 1}, {W / 2 + r * 0.9f, H - r * 1.3f}, {W / 2 - r * 0.9f, H - r * 1.3f}},
            Paint::flat(rgb(30, 26, 34)));
  c.circle(W * 0.38f, H - r * 1.2f, r * 0.25f, Paint::flat(rgb(120, 120, 140)));
}

// The screen's green trace: a wave with a smaller echo, repeating across the picture so that the
// scrolling window shows it moving.
void displayLines(Canvas& c, float W, float H) {
  c.clear(rgb(16, 40, 28));
  for (int i = 1; i < 4; ++i) c.line(W * float(i) / 4, 0, W * float(i) / 4, H, 1, rgb(30, 70, 50));
  c.line(0, H / 2, W, H / 2, 1, rgb(30, 70, 50));
  const int steps = int(W);
  for (int i = 0; i < steps; ++i) {
    const float x0 = float(i), x1 = float(i + 1);
    auto y = [&](float x, float amp, float period) { return H / 2 - std::sin(x / period * 2 * kPi) * amp; };
    c.line(x0, y(x0, H * 0.36f, W / 3), x1, y(x1, H * 0.36f, W / 3), 2, rgb(90, 255, 140));
    c.line(x0, y(x0, H * 0.15f, W / 7), x1, y(x1, H * 0.15f, W / 7), 1, rgb(240, 230, 90));
  }
}

// The laboratory: a lab house with its roof, door and windows with flasks, a computer console with
// a monitor under the lights (they are sprites of their own), a sign with a flask on the wall, and
// on the right a tall glass tank with its metal rims and the gantry the wires hang from (the
// glowing fluid is drawn over it).
void scienceLab(Canvas& c, float W, float H) {
  const Rgba wall = rgb(232, 236, 244), roof = rgb(70, 110, 170), dark = rgb(50, 60, 80);
  c.rect(W * 0.02f, H * 0.3f, W * 0.68f, H - 1, 4, lit(wall, 3));
  c.polygon({{W * 0.0f, H * 0.31f}, {W * 0.35f, H * 0.12f}, {W * 0.7f, H * 0.31f}}, lit(roof, 3));
  c.rect(W * 0.05f, H * 0.78f, W * 0.15f, H - 1, 3, solid(rgb(120, 90, 70), 2));
  // Windows with flasks on their sills.
  for (int i = 0; i < 2; ++i) {
    const float x = W * (0.05f + 0.11f * float(i)), y = H * 0.4f;
    c.rect(x, y, x + W * 0.085f, y + H * 0.18f, 3, solid(rgb(150, 205, 240), 2));
    const Rgba liquid = i ? rgb(120, 220, 90) : rgb(230, 80, 160);
    const float fx = x + W * 0.042f, fy = y + H * 0.17f;
    c.polygon({{fx - W * 0.006f, fy - H * 0.1f},
               {fx + W * 0.006f, fy - H * 0.1f},
               {fx + W * 0.025f, fy},
               {fx - W * 0.025f, fy}},
              solid(liquid, 1));
  }
  // The console: a monitor with a graph, the lights' panel and a keyboard.
  c.rect(W * 0.3f, H * 0.33f, W * 0.48f, H * 0.5f, 4, solid(dark, 3));
  c.rect(W * 0.315f, H * 0.345f, W * 0.465f, H * 0.485f, 2, Paint::flat(rgb(20, 50, 70)));
  c.line(W * 0.33f, H * 0.46f, W * 0.37f, H * 0.4f, 2, rgb(90, 255, 140));
  c.line(W * 0.37f, H * 0.4f, W * 0.41f, H * 0.44f, 2, rgb(90, 255, 140));
  c.line(W * 0.41f, H * 0.44f, W * 0.45f, H * 0.37f, 2, rgb(90, 255, 140));
  c.rect(W * 0.32f, H * 0.56f, W * 0.46f, H * 0.72f, 4, solid(rgb(40, 44, 56), 3));
  c.rect(W * 0.3f, H * 0.74f, W * 0.48f, H * 0.8f, 3, solid(rgb(120, 128, 140), 2));
  c.rect(W * 0.31f, H * 0.8f, W * 0.47f, H - 1, 2, lit(rgb(150, 156, 170)));
  // The sign with a round flask.
  const float sx = W * 0.57f, sy = H * 0.55f;
  c.rect(sx - W * 0.07f, sy - H * 0.13f, sx + W * 0.07f, sy + H * 0.13f, 8, solid(rgb(255, 255, 255), 3));
  c.circle(sx, sy + H * 0.04f, W * 0.045f, solid(rgb(243, 171, 11), 2));
  c.rect(sx - W * 0.012f, sy - H * 0.09f, sx + W * 0.012f, sy, 2, solid(rgb(200, 230, 245), 2));
  // The glass tank and its gantry.
  const float tx0 = W * 0.69f, tx1 = W * 0.985f, ty0 = H * 0.22f, ty1 = H * 0.87f;
  c.rect(tx0, ty0, tx1, ty1, 10,
         Paint::gradient(rgb(220, 240, 250, 0.8f), rgb(180, 215, 235, 0.8f), 3, dark));
  c.line(tx0 + W * 0.03f, ty0 + H * 0.04f, tx0 + W * 0.03f, ty1 - H * 0.04f, 4, rgb(255, 255, 255, 0.8f));
  c.rect(tx0 - W * 0.01f, ty1, tx1 + W * 0.01f, H - 1, 4, lit(rgb(120, 128, 140)));
  c.rect(tx0 - W * 0.01f, ty0 - H * 0.03f, tx1 + W * 0.01f, ty0 + H * 0.01f, 3, lit(rgb(120, 128, 140)));
  const float gx = W * 0.837f;
  c.line(tx0, H * 0.22f, gx, H * 0.1f, 4, dark);
  c.line(tx1, H * 0.22f, gx, H * 0.1f, 4, dark);
  c.rect(gx - W * 0.04f, H * 0.08f, gx + W * 0.04f, H * 0.14f, 3, solid(rgb(240, 190, 40), 2));
}

// A computer light, drawn white so that its tint shows: a bevelled square or an arrow to the right.
void light(Canvas& c, float W, float H, bool arrow) {
  const Paint p = Paint::gradient(rgb(255, 255, 255), rgb(205, 205, 205), 1.5f, rgb(120, 120, 120));
  if (arrow)
    c.polygon({{W * 0.12f, H * 0.1f}, {W * 0.92f, H * 0.5f}, {W * 0.12f, H * 0.9f}}, p);
  else
    c.rect(W * 0.08f, H * 0.08f, W * 0.92f, H * 0.92f, W * 0.15f, p);
}

// The fluid's surface, white to take its tint: a swell moving across and bubbles that rise and
// burst, frame 1 to 5.
void fluidTop(Canvas& c, float W, float H, int frame) {
  const float phase = float(frame - 1) / 5.f * 2 * kPi;
  std::vector<Pt> surface;
  surface.push_back({0, H});
  for (int i = 0; i <= 24; ++i) {
    const float x = W * float(i) / 24;
    surface.push_back({x, H * 0.55f - std::sin(x / W * 4 * kPi + phase) * H * 0.12f});
  }
  surface.push_back({W, H});
  c.polygon(surface, Paint::flat(rgb(255, 255, 255)));
  const float xs[] = {0.15f, 0.36f, 0.58f, 0.8f};
  for (int i = 0; i < 4; ++i) {
    const float t = std::fmod(float(frame - 1) / 5.f + float(i) * 0.27f, 1.f);
    const float r = H * (0.08f + 0.1f * t);
    c.circle(W * xs[i] + std::sin(phase + float(i)) * W * 0.02f, H * (0.55f - 0.45f * t) + r * 0.2f, r,
             Paint::flat(rgb(255, 255, 255, 1.f - t * 0.5f), 1.5f, rgb(215, 215, 215)));
  }
}

// The bundle of wires: a clamp at the top, five cables of their colours hanging down to the harness
// the worker holds at the bottom.
void wires(Canvas& c, float W, float H) {
  const Rgba colours[] = {rgb(220, 50, 40), rgb(50, 120, 220), rgb(240, 200, 40), rgb(40, 40, 44),
                          rgb(60, 180, 80)};
  for (int i = 0; i < 5; ++i) {
    const float x0 = W * (0.3f + 0.1f * float(i)), x1 = W * (0.42f + 0.04f * float(i));
    const float bow = (float(i) - 2) * W * 0.08f;
    Pt prev{x0, H * 0.08f};
    for (int s = 1; s <= 10; ++s) {
      const float t = float(s) / 10;
      const Pt p{x0 + (x1 - x0) * t + std::sin(t * kPi) * bow, H * (0.08f + 0.8f * t)};
      c.line(prev.x, prev.y, p.x, p.y, std::max(2.f, W * 0.05f), colours[i]);
      prev = p;
    }
  }
  c.rect(W * 0.2f, 0, W * 0.8f, H * 0.1f, 2, solid(rgb(120, 128, 140), 2));
  c.rect(W * 0.36f, H * 0.86f, W * 0.64f, H - 1, 3, solid(rgb(70, 76, 88), 2));
}

}  // namespace

bool drawExtractorLabPicture(const std::string& name, Canvas& canvas) {
  const float W = float(canvas.width()), H = float(canvas.height());
  if (name == "platform_09_extractor.png")
    extractor(canvas, W, H);
  else if (name == "platform_09_pump.png")
    pump(canvas, W, H);
  else if (name == "platform_09_pump_pointer.png")
    needle(canvas, W, H, 0.82f, rgb(220, 40, 40));
  else if (name == "platform_09_extractor_pointer.png")
    needle(canvas, W, H, 0.72f, rgb(30, 30, 36));
  else if (name == "platform_09_pointer.png")
    needle(canvas, W, H, 0.5f, rgb(200, 40, 40));
  else if (name == "platform_09_pump_wheel.png")
    pumpWheel(canvas, W, H);
  else if (name == "platform_09_oil_drop.png")
    oilDrop(canvas, W, H);
  else if (name == "platform_09_display_lines.png")
    displayLines(canvas, W, H);
  else if (name == "platform_10_science_lab.png")
    scienceLab(canvas, W, H);
  else if (name == "platform_10_computer_square.png" || name == "platform_10_computer_arrow.png")
    light(canvas, W, H, name == "platform_10_computer_arrow.png");
  else if (name.rfind("platform_10_experiment_fluid", 0) == 0 && name.size() > 29)
    fluidTop(canvas, W, H, std::clamp(name[28] - '0', 1, 5));
  else if (name == "platform_10_experiment_wires.png")
    wires(canvas, W, H);
  else
    return false;
  return true;
}

}  // namespace assetgen
