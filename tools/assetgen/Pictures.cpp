/*
 * Draws a picture by its name onto a canvas. drawPicture packs the canvas, name, tint flag, size
 * and name hash into an Art, offers the picture to the specialised art modules in turn, and then
 * walks a long chain of name tests in which the first match draws. The helpers size their shapes
 * mostly as fractions of the canvas, with y running down from the top, so one helper serves many
 * picture sizes. Variation comes from the name hash, which makes a rerun give the same picture.
 * Because the tests are plain substring matches, a narrow one has to stand before a wider one.
 */
#include "tools/assetgen/Pictures.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/CharacterArt.h"
#include "tools/assetgen/ExtractorLabArt.h"
#include "tools/assetgen/LateKindsArt.h"
#include "tools/assetgen/PlatformArt.h"
#include "tools/assetgen/StationWorkshopCampArt.h"
#include "tools/assetgen/TownArt.h"
#include "tools/assetgen/WorkplaceArt.h"
#include "tools/assetgen/WorldArt.h"

namespace assetgen {

namespace {

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// rfind from position 0 can match at the very start and nowhere else, so the rest of the string is
// not searched.
bool starts(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A name without a dot comes back whole, since substr takes npos as "to the end".
std::string stemOf(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The last number in a name ("worker07_eyes" -> 7), or -1.
int lastNumber(const std::string& s) {
  int value = -1;
  // The loop head has no increment: a digit run moves i past its end, another character moves it
  // by one.
  for (size_t i = 0; i < s.size();) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      // Leading zeros are read as decimal, so "07" is 7. A digit run beyond the range of int makes
      // stoi throw, so numbers in names must stay short.
      value = std::stoi(s.substr(i, j - i));
      i = j;
    } else {
      ++i;
    }
  }
  return value;
}

// Gives the platform kind or town level, which stands first in a name: "platform_14_robot_3" gives
// 14, where lastNumber gives 3. Without digits the result is -1.
int firstNumber(const std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(s[i]))) {
      size_t j = i;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      return std::stoi(s.substr(i, j - i));
    }
  }
  return -1;
}

// A short readable label from the name: the common prefixes go, underscores become blanks.
std::string labelOf(const std::string& name) {
  std::string s = stemOf(name);
  // Twelve characters are "platform_", two digits and an underscore, so "platform_06_truck"
  // becomes "truck". The size test keeps a shorter name whole instead of cutting it to nothing.
  if (starts(s, "platform_") && s.size() > 12) s = s.substr(12);
  // Longer prefixes stand before the shorter ones they begin with: were "hud_" tested before
  // "hud_icon_", a label would keep a stray "icon". A new prefix has to keep that order.
  static const char* prefixes[] = {
      "head_bgline_", "hud_icon_",   "hud_",           "icon_btn_",       "icon_",      "btn_",
      "ui_",          "popup_",      "settings_icon_", "moregames_icon_", "town_icon_", "town_popup_",
      "workplace_",   "spinandwin_", "worldoil_",      "game_",           "town_"};
  for (const char* p : prefixes) {
    // A name that is nothing but the prefix stays as it is, so the label does not end up empty.
    // One prefix is cut at the most.
    if (starts(s, p) && s.size() > std::string(p).size()) {
      s = s.substr(std::string(p).size());
      break;
    }
  }
  for (char& ch : s) {
    if (ch == '_') ch = ' ';
  }
  return s;
}

std::string upper(std::string s) {
  // toupper is undefined for negative values, which a plain char may hold, hence the cast first.
  for (char& ch : s) ch = char(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// The drawing state of one picture, handed to the helpers. Canvas, face and name are references,
// so an Art must not outlive the arguments of drawPicture.
struct Art {
  Canvas& c;
  TextFace& face;
  const std::string& name;
  // Set when the manifest row's extra column is "tint"; it turns the colours that go through col()
  // and outlineFor() into greys.
  bool white;
  // Tinted or mirrored by the game: text would come out tinted or mirrored, so there is none.
  bool noText;
  // Canvas size in pixels, kept as floats for the fractions below.
  float W, H;
  unsigned hash;

  // Outline width grows with the shorter side: 1 px up to 40 px, 2.5 px at 100 px, and 4 px from
  // 160 px on.
  float ow() const { return std::clamp(std::min(W, H) / 40.f, 1.f, 4.f); }
  // Maps the hash to a steady value from 0 up to, but not including, spread; the default gives a
  // hue in degrees.
  float hue(float spread = 360.f) const { return float(hash % 997) / 997.f * spread; }

  // Colours go to light greys when the code tints the picture.
  Rgba col(const Rgba& x) const {
    if (!white) return x;
    // Brightness is weighted as the eye sees it and then squeezed into 0.78 to 1. Black becomes
    // 0.78 and white 1, so a tint stays strong while the shading remains visible. Alpha passes
    // through unchanged.
    const float l = 0.3f * x.r + 0.59f * x.g + 0.11f * x.b;
    const float v = 0.78f + 0.22f * l;
    return {v, v, v, x.a};
  }
  // Takes the colour before greying, as flat() and grad() pass it. Tinted pictures get one fixed
  // grey, others a dark shade of their own fill.
  Rgba outlineFor(const Rgba& x) const { return white ? Rgba{0.55f, 0.55f, 0.55f, 1} : shade(x, 0.35f); }
  // A negative width stands for the default from ow(), which leaves 0 free for callers that want
  // no outline.
  Paint flat(const Rgba& x, float w = -1) const {
    return Paint::flat(col(x), w < 0 ? ow() : w, outlineFor(x));
  }
  Paint grad(const Rgba& top, const Rgba& bottom, float w = -1) const {
    // The outline follows the bottom colour, the darker end in the usual top-lit gradients.
    return Paint::gradient(col(top), col(bottom), w < 0 ? ow() : w, outlineFor(bottom));
  }
  void label(const std::string& s, float cx, float cy, float maxW, float maxH) {
    if (noText) return;
    if (white) {
      c.text(face, s, cx, cy, maxW, maxH, {1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 1});
    } else {
      c.text(face, s, cx, cy, maxW, maxH, {1, 1, 1, 1}, {0.08f, 0.08f, 0.1f, 1});
    }
  }
};

const float kPi = std::numbers::pi_v<float>;

// The first hit wins, so a colour word outranks "disabled". These are substring tests: "red" also
// matches inside a longer word such as "credits".
Rgba namedColour(const std::string& n, const Rgba& fallback) {
  if (has(n, "green")) return rgb(76, 187, 66);
  if (has(n, "orange")) return rgb(246, 146, 30);
  if (has(n, "blue")) return rgb(52, 130, 219);
  if (has(n, "bordo")) return rgb(150, 30, 60);
  if (has(n, "violet")) return rgb(128, 70, 190);
  if (has(n, "red")) return rgb(222, 50, 45);
  if (has(n, "white")) return rgb(245, 245, 245);
  if (has(n, "disabled")) return rgb(150, 150, 150);
  return fallback;
}

// Buttons: a rounded plate with a lighter text plate inside; pressed ones sit darker.
void button(Art& a) {
  const std::string& n = a.name;
  // The back button is a disc with an arrow pointing left, so it returns before the plate shapes
  // are reached.
  if (has(n, "btn_back")) {
    const bool pressed = has(n, "selected");
    const Rgba base = pressed ? rgb(200, 60, 50) : rgb(235, 80, 65);
    a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1, a.grad(shade(base, 1.2f), base));
    const float s = std::min(a.W, a.H);
    a.c.polygon({{a.W / 2 - s * 0.25f, a.H / 2},
                 {a.W / 2 + s * 0.12f, a.H / 2 - s * 0.25f},
                 {a.W / 2 + s * 0.12f, a.H / 2 + s * 0.25f}},
                a.flat(rgb(255, 255, 255), 1));
    return;
  }
  // The second argument is just the fallback: a colour word in the name beats the blue of the
  // cloud save buttons and the default orange.
  Rgba base = namedColour(n, has(n, "cloudsave") ? rgb(52, 130, 219) : rgb(246, 146, 30));
  if (has(n, "quiz_answer")) base = rgb(240, 240, 240);
  const bool pressed = has(n, "selected");
  if (pressed) base = shade(base, 0.8f);
  const float r = a.H * 0.3f, inset = std::max(2.f, a.H * 0.06f);
  // A pressed plate has its top edge moved down by 4 % of the height while the bottom edge stays,
  // and the text plate moves with it. At 100 px that is 4 px.
  const float dy = pressed ? a.H * 0.04f : 0.f;
  a.c.rect(1, 1 + dy, a.W - 1, a.H - 1, r, a.grad(shade(base, 1.25f), shade(base, 0.85f)));
  // Text plate.
  a.c.rect(inset * 2, inset * 1.6f + dy, a.W - inset * 2, a.H - inset * 2.2f + dy, r * 0.7f,
           Paint::gradient(a.col(shade(base, 1.45f)), a.col(shade(base, 1.1f)), 1, a.col(shade(base, 0.9f))));
}

void headLine(Art& a) {
  a.c.rect(0, 0, a.W, a.H, 0, Paint::gradient(a.col(rgb(40, 62, 96)), a.col(rgb(22, 36, 60))));
  // The lower limits of 2 px here and 1 px for the top strip keep both visible on a very flat
  // picture.
  a.c.rect(0, a.H - std::max(2.f, a.H * 0.06f), a.W, a.H, 0, Paint::flat(a.col(rgb(250, 200, 60))));
  a.c.rect(0, 0, a.W, std::max(1.f, a.H * 0.04f), 0, Paint::flat(a.col(rgb(90, 120, 170))));
}

// Figures: a head, a body, arms and legs; the pose number moves the limbs.
struct Figure {
  // Colours of the parts; hat matters just when hardHat is set.
  Rgba skin, body, legs, hat;
  // Extras that figure() adds on top of the plain body.
  bool hardHat = false, horns = false, antenna = false, coat = false, tie = false;
};

// Chooses clothes and features by the kind the name starts with. The starting colours are the
// worker's, so that branch has nothing to add but the hat. The hash is used by the last branch
// alone.
Figure figureFor(const std::string& n, unsigned hash) {
  Figure f{rgb(247, 200, 160), rgb(240, 120, 30), rgb(50, 80, 140), rgb(255, 214, 0)};
  if (starts(n, "worker") || has(n, "jackhammer") || has(n, "classroom_worker") || has(n, "stats_worker")) {
    f.hardHat = true;
  } else if (starts(n, "scientist")) {
    f.body = rgb(245, 245, 250), f.legs = rgb(70, 70, 90), f.coat = true;
  } else if (starts(n, "geologist")) {
    f.body = rgb(90, 160, 80), f.legs = rgb(120, 90, 60), f.hat = rgb(200, 170, 110), f.hardHat = true;
  } else if (starts(n, "geophysicist")) {
    f.body = rgb(40, 160, 170), f.legs = rgb(60, 60, 80), f.hat = rgb(230, 230, 230), f.hardHat = true;
  } else if (starts(n, "monster")) {
    f.skin = rgb(150, 90, 200), f.body = rgb(150, 90, 200), f.legs = rgb(110, 60, 160), f.horns = true;
  } else if (starts(n, "zombie")) {
    f.skin = rgb(140, 190, 110), f.body = rgb(110, 100, 90), f.legs = rgb(70, 70, 100);
  } else if (starts(n, "alien")) {
    f.skin = rgb(120, 230, 120), f.body = rgb(170, 170, 190), f.legs = rgb(120, 120, 150), f.antenna = true;
  } else {
    // Anyone else: a suit in a colour of their own.
    f.body = hsv(float(hash % 360), 0.45f, 0.55f), f.legs = rgb(40, 40, 50), f.tie = true;
    // The hash gives five saturations from 0.25 to 0.49 and three brightness steps, 0.95, 0.80 and
    // 0.65, so these people differ in skin while one name keeps its own.
    f.skin = hsv(25.f, 0.25f + float(hash % 5) * 0.06f, 0.95f - float(hash % 3) * 0.15f);
  }
  return f;
}

// Where a body's separate eyes picture goes, in pixels from the top-left.
struct EyeBox {
  float x = 0, y = 0, w = 0, h = 0;
};

// Draws from back to front: legs, arms, body, then head and hat, so that each later part hides the
// joints of the earlier ones. With an eyeBox the head is placed around it and the body follows the
// head. The pose must not be negative, or the remainders below leave their range.
void figure(Art& a, const Figure& f, int pose, bool drawEyes, const std::string& tag,
            const EyeBox* eyeBox = nullptr) {
  const float W = a.W, H = a.H;
  // Limited by both width and height, so the head fits narrow pictures as well as flat ones.
  float headR = std::min(W * 0.22f, H * 0.16f);
  float headY = H * 0.2f, headX = W / 2;
  if (eyeBox) {
    // The head goes round the eyes, which sit a little above its middle.
    headR = std::clamp(std::max(eyeBox->w * 0.75f, eyeBox->h * 1.6f), headR * 0.8f, W * 0.4f);
    // Keeps the whole head inside the picture sideways. The cap of 0.4 W on headR also keeps the
    // two clamp bounds in order.
    headX = std::clamp(eyeBox->x + eyeBox->w / 2, headR, W - headR);
    headY = std::clamp(eyeBox->y + eyeBox->h / 2 + headR * 0.15f, headR + 1, H * 0.5f);
  }
  // The body ends at 70 % of the height, or lower when eyes placed far down push the head down, so
  // that it keeps at least a fifth of the height.
  const float bodyTop = headY + headR * 0.9f, bodyBottom = std::max(H * 0.7f, bodyTop + H * 0.2f);
  const float cx = W / 2, bw = W * 0.22f, limb = std::max(2.f, W * 0.07f);
  // Multiplying by 37 scatters neighbouring poses over -45 to 44 degrees: pose 0 gives -45, pose 1
  // gives -8, pose 2 gives 29. The legs do the same with 53 over -30 to 29.
  const float swing = float((pose * 37) % 90 - 45) * kPi / 180.f;
  const float legSwing = float((pose * 53) % 60 - 30) * kPi / 180.f;
  const float legLen = H - bodyBottom - 2;
  // Legs.
  for (int side = -1; side <= 1; side += 2) {
    // The side's sign mirrors the angle, so the legs open or close together, by 15 degrees at the
    // most.
    const float ang = side * legSwing * 0.5f;
    const float x0 = cx + float(side) * bw * 0.45f;
    a.c.line(x0, bodyBottom - 2, x0 + std::sin(ang) * legLen, bodyBottom + std::cos(ang) * legLen - limb / 2,
             limb * 1.3f, a.col(f.legs));
  }
  // Arms.
  const float armLen = (bodyBottom - bodyTop) * 0.9f;
  for (int side = -1; side <= 1; side += 2) {
    // The arms hang 0.5 radians outwards, and the opposite signs of swing turn both the same way
    // on screen. A swing of 0.5 gives -0.9 on the left and 0.1 on the right.
    const float ang = float(side) * (0.5f + (side < 0 ? swing : -swing) * 0.8f);
    const float x0 = cx + float(side) * bw;
    const float ex = x0 + std::sin(ang) * armLen, ey = bodyTop + 4 + std::cos(ang) * armLen;
    a.c.line(x0, bodyTop + 4, ex, ey, limb, a.col(shade(f.body, 0.85f)));
    a.c.circle(ex, ey, limb * 0.7f, a.flat(f.skin, 1));
  }
  // Body.
  a.c.rect(cx - bw, bodyTop, cx + bw, bodyBottom, bw * 0.4f,
           a.grad(shade(f.body, 1.15f), shade(f.body, 0.85f)));
  // The tie and the coat's seam come after the body because they lie on it.
  if (f.tie)
    a.c.polygon({{cx, bodyTop},
                 {cx - bw * 0.15f, bodyTop + (bodyBottom - bodyTop) * 0.55f},
                 {cx + bw * 0.15f, bodyTop + (bodyBottom - bodyTop) * 0.55f}},
                a.flat(rgb(200, 30, 40), 1));
  if (f.coat) a.c.line(cx, bodyTop + 2, cx, bodyBottom - 2, 1.5f, a.col(rgb(180, 180, 190)));
  // Head.
  if (f.antenna) {
    // The antenna is drawn before the head, whose disc then hides the foot of the stalk; the horns
    // rely on the same order.
    a.c.line(headX, headY - headR, headX + headR * 0.4f, headY - headR * 1.6f, std::max(1.5f, limb * 0.4f),
             a.col(f.skin));
    a.c.circle(headX + headR * 0.4f, headY - headR * 1.6f, headR * 0.18f, a.flat(rgb(255, 80, 80), 1));
  }
  if (f.horns) {
    for (int side = -1; side <= 1; side += 2)
      a.c.polygon({{headX + float(side) * headR * 0.5f, headY - headR * 0.6f},
                   {headX + float(side) * headR * 0.95f, headY - headR * 1.5f},
                   {headX + float(side) * headR * 0.9f, headY - headR * 0.3f}},
                  a.flat(rgb(240, 230, 200), 1));
  }
  a.c.circle(headX, headY, headR, a.flat(f.skin));
  if (f.hardHat) {
    // The hat goes over the head: a dome across its upper half, then a brim wider than the head.
    a.c.ellipse(headX, headY - headR * 0.45f, headR * 1.05f, headR * 0.55f, a.flat(f.hat));
    a.c.rect(headX - headR * 1.25f, headY - headR * 0.25f, headX + headR * 1.25f, headY - headR * 0.05f, 1,
             a.flat(f.hat, 1));
  }
  // Off when the eyes are a separate picture laid over the body; a pair drawn here would show
  // through while that one blinks.
  if (drawEyes) {
    for (int side = -1; side <= 1; side += 2)
      a.c.circle(headX + float(side) * headR * 0.35f, headY + headR * 0.1f, headR * 0.12f,
                 Paint::flat(a.col(rgb(20, 20, 20))));
  }
  a.c.line(headX - headR * 0.3f, headY + headR * 0.5f, headX + headR * 0.3f, headY + headR * 0.5f,
           std::max(1.f, headR * 0.1f), a.col(rgb(120, 50, 40)));
  // The tag, a pose number for standing figures, goes on the chest. Walking frames pass an empty
  // one.
  if (!tag.empty()) a.label(tag, cx, (bodyTop + bodyBottom) / 2, bw * 1.9f, (bodyBottom - bodyTop) * 0.5f);
}

// Eye pictures: open (with pupils), half closed (b1) and closed (b2).
void eyes(Art& a) {
  // "_b2" and "_b1" are looked for in the name; with neither the eyes are open.
  const int state = has(a.name, "_b2") ? 2 : has(a.name, "_b1") ? 1 : 0;
  const float rx = a.W * 0.22f, ry = a.H * 0.42f;
  // The lid takes its colour from the same table as the body, so the lids of a monster or a zombie
  // match its skin.
  const Rgba lid = figureFor(a.name, a.hash).skin;
  for (int side = -1; side <= 1; side += 2) {
    const float cx = a.W / 2 + float(side) * a.W * 0.25f, cy = a.H / 2;
    // A closed eye is a full lid with a dark line below its middle; the white and the pupil are
    // skipped.
    if (state == 2) {
      a.c.ellipse(cx, cy, rx, ry, Paint::flat(lid, 1, shade(lid, 0.6f)));
      a.c.line(cx - rx * 0.8f, cy + ry * 0.2f, cx + rx * 0.8f, cy + ry * 0.2f, std::max(1.f, ry * 0.25f),
               rgb(40, 30, 30));
      continue;
    }
    a.c.ellipse(cx, cy, rx, ry, Paint::flat(rgb(255, 255, 255), 1, rgb(40, 40, 40)));
    a.c.circle(cx, cy + ry * 0.15f, std::min(rx, ry) * 0.45f, Paint::flat(rgb(25, 25, 30)));
    // The lid is laid over the finished eye and ends at its centre, which leaves the lower half
    // open.
    if (state == 1) a.c.rect(cx - rx, cy - ry - 1, cx + rx, cy, 1, Paint::flat(lid, 1, shade(lid, 0.6f)));
  }
}

// Shapes for platform scenery and screen pictures.
void cloud(Art& a) {
  const Paint p = Paint::flat(a.col(rgb(255, 255, 255)), a.ow(), a.col(rgb(200, 215, 230)));
  a.c.ellipse(a.W * 0.5f, a.H * 0.6f, a.W * 0.45f, a.H * 0.35f, p);
  a.c.circle(a.W * 0.35f, a.H * 0.45f, a.H * 0.3f, p);
  a.c.circle(a.W * 0.6f, a.H * 0.38f, a.H * 0.34f, p);
  // A last white ellipse without the blue-grey edge covers the outlines where the puffs overlap,
  // so the cloud reads as one shape.
  a.c.ellipse(a.W * 0.5f, a.H * 0.62f, a.W * 0.42f, a.H * 0.3f, Paint::flat(a.col(rgb(255, 255, 255))));
}

Rgba platformHue(const std::string& n) {
  // A name outside the platforms gets -1 and so takes the hash colour at the end.
  const int kind = starts(n, "platform_") ? firstNumber(n) : -1;
  static const Rgba hues[] = {rgb(170, 120, 70), rgb(60, 140, 200), rgb(150, 160, 170), rgb(200, 110, 60),
                              rgb(90, 110, 160), rgb(220, 60, 60),  rgb(230, 170, 40),  rgb(110, 170, 80),
                              rgb(90, 90, 110),  rgb(80, 190, 210), rgb(150, 90, 200),  rgb(120, 150, 90),
                              rgb(90, 220, 160), rgb(160, 170, 190)};
  // Kinds count from 1 and the table from 0: "platform_03" takes entry 2, the grey. Kinds past 14
  // fall through to the hash colour, so a longer table needs this limit raised too.
  if (kind >= 1 && kind <= 14) return hues[kind - 1];
  return hsv(float(nameHash(n) % 360), 0.5f, 0.75f);
}

void backdrop(Art& a) {
  const Rgba base = platformHue(a.name);
  const bool sea = has(a.name, "platform_02");
  // The outline starts in the bottom left corner and closes at the bottom right, so the area under
  // the crest is filled.
  std::vector<Pt> hills{{0, a.H}};
  // Five to seven half waves, sampled four times each; the hash sets their number and their phase,
  // so platforms get different skylines.
  const int bumps = 5 + int(a.hash % 3);
  for (int i = 0; i <= bumps * 4; ++i) {
    const float t = float(i) / float(bumps * 4);
    // The crest moves between 20 % and 50 % of the height from the top. The sea ignores it and
    // uses a flat line at 55 %.
    const float y = a.H * (0.35f + 0.15f * std::sin(t * kPi * float(bumps) + float(a.hash % 7)));
    hills.push_back({t * a.W, sea ? a.H * 0.55f : y});
  }
  hills.push_back({a.W, a.H});
  a.c.polygon(
      hills, a.grad(shade(sea ? rgb(70, 150, 210) : base, 1.3f), shade(sea ? rgb(20, 80, 150) : base, 0.8f)));
  // The strip of ground or deep water covers the lowest 18 % in front of the hills.
  a.c.rect(0, a.H * 0.82f, a.W, a.H, 0, a.flat(shade(sea ? rgb(20, 80, 150) : rgb(120, 90, 60), 0.9f), 0));
}

void gear(Art& a, int teeth) {
  const float cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2 - 1;
  std::vector<Pt> pts;
  // A tooth takes four points, two on the outer radius and two at 80 % of it. Eight teeth make 32
  // points, 11.25 degrees apart, giving slanted flanks.
  for (int i = 0; i < teeth * 4; ++i) {
    const float ang = float(i) / float(teeth * 4) * 2 * kPi;
    const float rr = (i % 4 < 2) ? r : r * 0.8f;
    pts.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
  }
  a.c.polygon(pts, a.grad(rgb(190, 195, 205), rgb(120, 125, 140)));
  a.c.circle(cx, cy, r * 0.3f, a.flat(rgb(80, 85, 95)));
}

void wheel(Art& a) {
  const float cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2 - 1;
  a.c.circle(cx, cy, r, a.flat(rgb(40, 40, 45)));
  a.c.circle(cx, cy, r * 0.55f, a.flat(rgb(190, 190, 200)));
  // Four full diameters at 0, 45, 90 and 135 degrees make eight spokes.
  for (int i = 0; i < 4; ++i) {
    const float ang = float(i) * kPi / 4;
    a.c.line(cx - std::cos(ang) * r * 0.5f, cy - std::sin(ang) * r * 0.5f, cx + std::cos(ang) * r * 0.5f,
             cy + std::sin(ang) * r * 0.5f, std::max(1.f, r * 0.08f), a.col(rgb(90, 90, 100)));
  }
}

void drop(Art& a, const Rgba& colour) {
  // Bounded by width and height, so that the round part fits and there is still room for the tip
  // above it.
  const float r = std::min(a.W * 0.48f, a.H * 0.34f);
  const float cy = a.H - r - 1;
  // The triangle's base lies 0.2 r above the circle's centre, where the circle is 0.98 r wide to
  // each side. At 0.95 r the corners stay hidden inside it and the drop has no shoulders.
  a.c.polygon({{a.W / 2, 1}, {a.W / 2 - r * 0.95f, cy - r * 0.2f}, {a.W / 2 + r * 0.95f, cy - r * 0.2f}},
              a.flat(colour, 0));
  a.c.circle(a.W / 2, cy, r, a.flat(colour, 0));
  a.c.circle(a.W / 2 - r * 0.35f, cy - r * 0.2f, r * 0.2f, Paint::flat(a.col(rgb(255, 255, 255, 0.6f))));
}

void rocks(Art& a) {
  const Rgba base = shade(platformHue(a.name), 0.8f);
  // Two to four boulders, their centres spread evenly from 20 % to 80 % of the width.
  const int n = 2 + int(a.hash % 3);
  for (int i = 0; i < n; ++i) {
    const float cx = a.W * (0.2f + 0.6f * float(i) / float(std::max(1, n - 1)));
    // Shifting the hash by i gives a rock its own height, a radius of 0.30, 0.45 or 0.60 of the
    // picture's. The centre is set so that the rock rests on the bottom edge.
    const float rx = a.W / float(n + 1), ry = a.H * (0.3f + 0.15f * float((a.hash >> i) % 3));
    a.c.ellipse(cx, a.H - ry - 1, rx, ry, a.grad(shade(base, 1.2f), base));
  }
}

// A jagged line from left to right in steps of a sixth of the width, starting at mid-height.
void cracks(Art& a) {
  float x = 2, y = a.H / 2;
  unsigned s = a.hash;
  while (x < a.W - 2) {
    // A small random generator seeded with the name's hash, so the same name cracks the same way.
    // The high bits are used below because the low ones of such a generator repeat quickly.
    s = s * 1103515245u + 12345u;
    const float nx = std::min(a.W - 2, x + a.W / 6),
                ny = std::clamp(y + float(int(s >> 16) % 9 - 4) * a.H / 10, 2.f, a.H - 2);
    // The last step is cut to end exactly at W - 2, which is what ends the loop. Vertical jumps
    // run from -4 to 4 tenths of the height, clamped inside the picture.
    a.c.line(x, y, nx, ny, std::max(1.5f, a.H / 8), a.col(rgb(60, 40, 30)));
    x = nx, y = ny;
  }
}

// A building: a body with a roof, windows and its name on a sign.
void building(Art& a, const Rgba& base) {
  const float W = a.W, H = a.H;
  const float roofH = H * 0.18f;
  a.c.rect(W * 0.08f, roofH, W * 0.92f, H - 1, std::min(W, H) * 0.03f,
           a.grad(shade(base, 1.2f), shade(base, 0.8f)));
  a.c.polygon({{W * 0.03f, roofH + 2}, {W * 0.5f, 1}, {W * 0.97f, roofH + 2}},
              a.grad(shade(base, 0.7f), shade(base, 0.55f)));
  // One window column per 60 px of width and one row per 70 px under the roof, within limits. A
  // 300 by 400 picture gets 5 columns and 4 rows, as (400 - 72) / 70 is 4.7.
  const int cols = std::clamp(int(W / 60), 2, 8), rows = std::clamp(int((H - roofH) / 70), 1, 6);
  // The grid takes 70 % of the wall's height, which leaves the foot of the building for the sign.
  const float gx = W * 0.84f / float(cols), gy = (H - roofH) * 0.7f / float(rows);
  for (int r = 0; r < rows; ++r)
    for (int k = 0; k < cols; ++k) {
      // A window fills the middle half of its cell, with a quarter free on either side.
      const float x0 = W * 0.08f + gx * (float(k) + 0.25f), y0 = roofH + gy * (float(r) + 0.3f);
      a.c.rect(x0, y0, x0 + gx * 0.5f, y0 + gy * 0.45f, 1, a.flat(rgb(250, 230, 140), 1));
    }
  const float signH = std::clamp(H * 0.14f, 10.f, 40.f);
  const float signY = H - signH * 1.6f;
  a.c.rect(W * 0.2f, signY, W * 0.8f, signY + signH * 1.2f, signH * 0.3f, a.flat(rgb(250, 250, 240), 1));
  // The sign has dark letters on a light board, the reverse of label(), so the text goes straight
  // to the canvas and has to check noText itself.
  if (!a.noText)
    a.c.text(a.face, upper(labelOf(a.name)), W / 2, signY + signH * 0.6f, W * 0.56f, signH * 1.1f,
             a.col(rgb(30, 30, 40)), a.col(rgb(250, 250, 240)));
}

// A storage tank: a cylinder with a domed top and a ladder.
void tank(Art& a, const Rgba& base) {
  const float W = a.W, H = a.H, lid = H * 0.12f;
  a.c.rect(W * 0.05f, lid, W * 0.95f, H - lid * 0.5f, 2, a.grad(shade(base, 1.25f), shade(base, 0.8f)));
  // The bottom ellipse rounds off the foot of the body. The lid follows later, as it must cover
  // the body's straight upper edge.
  a.c.ellipse(W / 2, H - lid * 0.5f, W * 0.45f, lid * 0.5f, a.flat(shade(base, 0.8f)));
  a.c.ellipse(W / 2, lid, W * 0.45f, lid, a.grad(shade(base, 1.4f), shade(base, 1.1f)));
  for (int i = 0; i < 6; ++i) {
    // Six rungs, starting a lid's height below the dome and spaced evenly down the right side.
    const float y = lid * 2 + (H - lid * 3) * float(i) / 6.f;
    a.c.line(W * 0.8f, y, W * 0.88f, y, 2, a.col(shade(base, 0.5f)));
  }
  a.label(upper(labelOf(a.name)), W * 0.45f, H * 0.55f, W * 0.6f, H * 0.2f);
}

// A machine: a boxy body with dials and pipes.
void machine(Art& a, const Rgba& base) {
  const float W = a.W, H = a.H;
  a.c.rect(1, H * 0.1f, W - 1, H - 1, std::min(W, H) * 0.06f, a.grad(shade(base, 1.2f), shade(base, 0.75f)));
  a.c.rect(W * 0.15f, H * 0.2f, W * 0.85f, H * 0.45f, std::min(W, H) * 0.04f, a.flat(shade(base, 0.5f)));
  // One dial per 80 px, from one to five. Their spacing is 0.6 W / dials and their diameter at
  // most 0.4 W / dials, so they do not touch.
  const int dials = std::clamp(int(W / 80), 1, 5);
  for (int i = 0; i < dials; ++i)
    a.c.circle(W * (0.2f + 0.6f * (float(i) + 0.5f) / float(dials)), H * 0.33f,
               std::min(W / float(dials * 5), H * 0.08f), a.flat(rgb(240, 240, 200), 1));
  a.label(upper(labelOf(a.name)), W / 2, H * 0.7f, W * 0.85f, H * 0.22f);
}

void vehicle(Art& a, const Rgba& base) {
  const float W = a.W, H = a.H;
  // The load box ends at 70 % of the width and the cab starts at 68 %, so the two overlap and no
  // gap shows. The vehicle faces right.
  a.c.rect(1, H * 0.2f, W * 0.7f, H * 0.85f, H * 0.08f, a.grad(shade(base, 1.2f), shade(base, 0.8f)));
  a.c.rect(W * 0.68f, H * 0.35f, W - 1, H * 0.85f, H * 0.15f, a.grad(shade(base, 1.1f), shade(base, 0.75f)));
  a.c.rect(W * 0.76f, H * 0.42f, W * 0.93f, H * 0.6f, 2, a.flat(rgb(180, 220, 250), 1));
  a.label(upper(labelOf(a.name)), W * 0.35f, H * 0.52f, W * 0.6f, H * 0.4f);
}

void ship(Art& a) {
  const float W = a.W, H = a.H;
  a.c.polygon({{1, H * 0.45f}, {W - 1, H * 0.45f}, {W * 0.88f, H - 1}, {W * 0.08f, H - 1}},
              a.grad(rgb(200, 60, 50), rgb(120, 30, 30)));
  // The deckhouse reaches 2 % of the height below the deck line and is drawn after the hull, so it
  // stands on the deck without a seam.
  a.c.rect(W * 0.65f, H * 0.1f, W * 0.85f, H * 0.47f, 2, a.grad(rgb(240, 240, 240), rgb(190, 190, 200)));
  a.label("TANKER", W * 0.4f, H * 0.72f, W * 0.5f, H * 0.4f);
}

void tree(Art& a) {
  const float W = a.W, H = a.H;
  // The trunk runs up to mid-height and the crown is painted over its upper end.
  a.c.rect(W * 0.42f, H * 0.5f, W * 0.58f, H - 1, 2, a.grad(rgb(140, 90, 50), rgb(100, 60, 30)));
  a.c.ellipse(W / 2, H * 0.33f, W * 0.46f, H * 0.3f, a.grad(rgb(110, 200, 90), rgb(50, 130, 50)));
  a.c.circle(W * 0.32f, H * 0.45f, W * 0.2f, a.grad(rgb(100, 190, 80), rgb(50, 130, 50)));
}

void needle(Art& a, const Rgba& colour) {
  a.c.rect(a.W * 0.2f, 1, a.W * 0.8f, a.H - 1, a.W * 0.3f, a.flat(colour, 1));
}

void propeller(Art& a, int frame) {
  // The blade's width follows a cosine, as if seen edge-on while turning: 91 % of full at frame 1
  // and 10 % at frame 5. The cycle repeats after ten frames.
  const float stretch = 0.55f + 0.45f * std::cos(float(frame) * kPi / 5.f);
  const float half = a.W / 2 * stretch;
  a.c.rect(a.W / 2 - half, a.H * 0.3f, a.W / 2 + half, a.H * 0.7f, a.H * 0.2f, a.flat(rgb(60, 60, 70), 1));
  a.c.circle(a.W / 2, a.H / 2, std::min(a.H * 0.5f, a.W * 0.1f), a.flat(rgb(120, 120, 130), 1));
}

void helicopter(Art& a) {
  const float W = a.W, H = a.H;
  // The tail boom comes first, so the cabin hides its root. The nose with its window points left.
  a.c.rect(W * 0.55f, H * 0.38f, W - 2, H * 0.5f, H * 0.05f, a.flat(rgb(220, 200, 40)));
  a.c.ellipse(W * 0.35f, H * 0.5f, W * 0.32f, H * 0.35f, a.grad(rgb(250, 220, 60), rgb(200, 160, 20)));
  a.c.ellipse(W * 0.25f, H * 0.42f, W * 0.12f, H * 0.16f, a.flat(rgb(170, 220, 250), 1));
  a.c.line(W * 0.1f, H * 0.95f, W * 0.6f, H * 0.95f, std::max(2.f, H * 0.05f), a.col(rgb(60, 60, 60)));
}

// A pumpjack: skid, motor and crank with its counterweight on the left, the samson post in the
// middle, the walking beam rocking on it and the horse head over the well on the right, its rod
// going down into the ground. The crank turns a sixth of a turn per frame.
void derrick(Art& a, int frame) {
  const float W = a.W, H = a.H;
  // Common line width for the rods; the thicker parts are multiples of it.
  const float lw = std::max(2.f, W * 0.012f);
  const Rgba steel = rgb(70, 78, 96), beam = rgb(236, 128, 32), dark = rgb(45, 45, 52);
  const float groundY = H * 0.95f;
  // Skid on the ground.
  a.c.rect(W * 0.04f, groundY - H * 0.035f, W * 0.9f, groundY + H * 0.02f, 3,
           a.grad(rgb(110, 110, 120), dark));
  // Motor house by the crank.
  a.c.rect(W * 0.05f, groundY - H * 0.2f, W * 0.17f, groundY - H * 0.035f, 4,
           a.grad(rgb(60, 150, 80), rgb(30, 100, 50)));
  a.c.line(W * 0.17f, groundY - H * 0.12f, W * 0.26f, groundY - H * 0.28f, lw * 0.8f, a.col(dark));
  // Crank and counterweight.
  const float angle = float(frame - 1) / 6.f * 2 * kPi;
  // The crank's centre stands at the same x as the back end of the beam, so the pitman arm runs
  // nearly upright.
  const float kx = W * 0.26f, ky = groundY - H * 0.28f, crankR = H * 0.16f;
  // y grows downwards, so the crank turns clockwise on screen. Frame 1 has the pin level to the
  // right; at frame 2, 60 degrees on, it lies 0.87 of the radius below the centre.
  const float pinX = kx + std::cos(angle) * crankR, pinY = ky + std::sin(angle) * crankR;
  a.c.rect(kx - W * 0.03f, ky, kx + W * 0.03f, groundY - H * 0.035f, 2, a.flat(steel));
  // The counterweight sits opposite the pin, at 60 % of the crank's radius.
  const float wx = kx - std::cos(angle) * crankR * 0.6f, wy = ky - std::sin(angle) * crankR * 0.6f;
  // The offsets run at right angles to the crank, which keeps the weight in line with it as it
  // turns. It widens from a quarter of the radius at the shaft to 0.55 at the far end.
  a.c.polygon({{kx + std::sin(angle) * crankR * 0.25f, ky - std::cos(angle) * crankR * 0.25f},
               {wx + std::sin(angle) * crankR * 0.55f, wy - std::cos(angle) * crankR * 0.55f},
               {wx - std::sin(angle) * crankR * 0.55f, wy + std::cos(angle) * crankR * 0.55f},
               {kx - std::sin(angle) * crankR * 0.25f, ky + std::cos(angle) * crankR * 0.25f}},
              a.grad(rgb(200, 60, 50), rgb(140, 30, 30)));
  a.c.line(kx, ky, pinX, pinY, lw * 1.6f, a.col(dark));
  a.c.circle(kx, ky, lw * 1.4f, a.flat(rgb(200, 200, 200), 1));
  // Samson post (an A-frame) carrying the beam's pivot.
  const float px = W * 0.5f, py = H * 0.3f;
  // Both legs end in the pivot point, which the beam then tilts about.
  a.c.line(W * 0.4f, groundY - H * 0.03f, px, py, lw * 1.6f, a.col(steel));
  a.c.line(W * 0.6f, groundY - H * 0.03f, px, py, lw * 1.6f, a.col(steel));
  a.c.line(W * 0.44f, groundY - H * 0.25f, W * 0.56f, groundY - H * 0.25f, lw, a.col(steel));
  // Walking beam: its back end follows the crank pin, its front end (the horse head) the other way.
  const float back = px - (W * 0.24f), front = W * 0.78f;
  // The pin's height over the crank's centre, from -1 to 1, times 0.22 is the beam's slope. At
  // frame 2 it is 0.19.
  const float tilt = (pinY - ky) / crankR * 0.22f;
  // The same slope is added at the back and taken off at the front, so one end sinks as the other
  // rises. With W at 400, frame 2 lowers the back by 18 px and lifts the front by 21.
  const float backY = py + (px - back) * tilt, frontY = py - (front - px) * tilt;
  a.c.line(back, backY, pinX, pinY, lw * 1.2f, a.col(dark));  // pitman arm
  // A line has no outline of its own, so the beam is drawn twice: a wide dark one, then a narrower
  // bright one over it.
  a.c.line(back, backY, front, frontY, lw * 3.2f, a.col(shade(beam, 0.7f)));
  a.c.line(back, backY, front, frontY, lw * 2.2f, a.col(beam));
  // Horse head: a curved plate at the front end.
  const float hh = H * 0.22f;
  // The points hang on frontY, so the head rises and falls with the beam.
  a.c.polygon({{front - W * 0.04f, frontY - hh * 0.5f},
               {front + W * 0.03f, frontY - hh * 0.45f},
               {front + W * 0.055f, frontY},
               {front + W * 0.03f, frontY + hh * 0.5f},
               {front - W * 0.04f, frontY + hh * 0.25f}},
              a.grad(shade(beam, 1.1f), shade(beam, 0.75f)));
  // Bridle and polished rod down into the well head.
  const float rodX = front + W * 0.05f;
  // The rod goes from the moving beam down into the ground. The well head comes after it and
  // covers its lower part, so the rod seems to enter it.
  a.c.line(rodX, frontY, rodX, groundY + H * 0.03f, std::max(1.5f, lw * 0.6f), a.col(rgb(30, 30, 30)));
  a.c.rect(rodX - W * 0.025f, groundY - H * 0.07f, rodX + W * 0.025f, groundY + H * 0.02f, 2,
           a.grad(rgb(150, 150, 160), rgb(90, 90, 100)));
  // The pivot bolt is drawn last, to lie over both the beam and the post.
  a.c.circle(px, py, lw * 1.8f, a.flat(rgb(60, 60, 60), 1));
}

void robot(Art& a, int frame) {
  const float W = a.W, H = a.H;
  const Rgba body = rgb(160, 170, 190);
  a.c.rect(W * 0.25f, H * 0.3f, W * 0.75f, H * 0.75f, W * 0.04f,
           a.grad(shade(body, 1.2f), shade(body, 0.8f)));
  a.c.rect(W * 0.35f, H * 0.08f, W * 0.65f, H * 0.3f, W * 0.04f, a.grad(shade(body, 1.2f), body));
  for (int side = -1; side <= 1; side += 2)
    a.c.circle(W / 2 + float(side) * W * 0.07f, H * 0.18f, W * 0.035f, a.flat(rgb(255, 60, 60), 1));
  // Five frames make one full swing, so frame 6 would repeat frame 1. The angle reaches 0.6
  // radians at the most.
  const float ang = std::sin(float(frame - 1) / 5.f * 2 * kPi) * 0.6f;
  for (int side = -1; side <= 1; side += 2) {
    const float x0 = W / 2 + float(side) * W * 0.25f, y0 = H * 0.36f;
    // A cosine ignores the sign of its angle, so both arms lift together. The hands hang 0.25 H
    // below the shoulders at frame 1 and 0.21 H at frame 2.
    a.c.line(x0, y0, x0 + float(side) * W * 0.2f, y0 + H * 0.25f * std::cos(ang * float(side)), W * 0.06f,
             a.col(shade(body, 0.8f)));
  }
  a.c.rect(W * 0.2f, H * 0.75f, W * 0.8f, H * 0.9f, W * 0.03f, a.flat(rgb(90, 90, 100)));
  a.c.circle(W * 0.3f, H * 0.92f, H * 0.07f, a.flat(rgb(40, 40, 45)));
  a.c.circle(W * 0.7f, H * 0.92f, H * 0.07f, a.flat(rgb(40, 40, 45)));
  a.label("ROBOT " + std::to_string(frame), W / 2, H * 0.55f, W * 0.45f, H * 0.12f);
}

void fluid(Art& a, int frame) {
  const Rgba c = rgb(255, 255, 255);
  std::vector<Pt> top{{0, a.H}};
  // The surface is two full waves in 25 points, between 25 % and 65 % of the height from the top.
  // Each frame moves the phase on by one radian.
  for (int i = 0; i <= 24; ++i) {
    const float t = float(i) / 24.f;
    top.push_back({t * a.W, a.H * (0.45f + 0.2f * std::sin(t * 4 * kPi + float(frame)))});
  }
  top.push_back({a.W, a.H});
  a.c.polygon(top, Paint::flat(a.col(c), 0));
  // Three bubbles at three heights, passed on from one to the next by the frame number, so the
  // pattern repeats every third frame.
  for (int i = 0; i < 3; ++i)
    a.c.circle(a.W * (0.2f + 0.3f * float(i)), a.H * (0.3f - 0.05f * float((frame + i) % 3)), a.H * 0.1f,
               Paint::flat(a.col(c), 1, a.col(rgb(200, 200, 200))));
}

// Round icon badges with a symbol or a short text.
void icon(Art& a) {
  const std::string& n = a.name;
  const float cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2 - 1;
  // A hue from the hash, kept by symbols that set just their text, such as ">" and "H".
  Rgba base = hsv(a.hue(), 0.6f, 0.85f);
  std::string text;
  // The tests from here to "build_finish" are separate ifs, so a later match overrides an earlier
  // one and their order is a ranking. The blank counts as a text, which keeps the three-letter
  // fallback below from filling the circle.
  if (has(n, "red_circle")) base = rgb(230, 40, 40), text = " ";  // the game writes "!" or a count on it
  if (has(n, "cash")) base = rgb(90, 190, 70), text = "$";
  if (has(n, "xp")) base = has(n, "disabled") ? rgb(150, 150, 150) : rgb(60, 150, 230), text = "XP";
  if (has(n, "close")) base = rgb(220, 60, 50), text = "X";
  if (has(n, "question")) base = rgb(60, 130, 220), text = "?";
  if (has(n, "add")) base = rgb(80, 180, 80), text = "+";
  if (has(n, "next")) text = ">";
  if (has(n, "facebook")) base = rgb(59, 89, 152), text = "f";
  if (has(n, "twitter")) base = rgb(29, 161, 242), text = "t";
  if (has(n, "email")) base = rgb(120, 120, 140), text = "@";
  if (has(n, "reset")) base = rgb(200, 80, 60), text = "R";
  if (has(n, "time")) base = rgb(240, 240, 240), text = "T";
  if (has(n, "home")) text = "H";
  if (has(n, "back")) text = "<";
  if (has(n, "done")) base = rgb(70, 180, 70), text = "OK";
  if (has(n, "video")) base = rgb(220, 60, 60), text = "TV";
  if (has(n, "gift")) base = rgb(230, 80, 150), text = "G";
  if (has(n, "zbk")) text = "Z";
  if (has(n, "tap")) base = rgb(250, 200, 40), text = "TAP";
  if (has(n, "crisis")) base = rgb(230, 90, 30), text = "!";
  if (has(n, "welcomeback")) base = rgb(250, 190, 50), text = "HI";
  if (has(n, "investors")) text = "INV";
  if (has(n, "workplace")) text = "NAV";
  if (has(n, "friends")) text = "FR";
  if (has(n, "stockmarket")) base = rgb(60, 160, 90), text = "STK";
  if (has(n, "capacity_full")) base = rgb(230, 120, 30), text = "FULL";
  if (has(n, "rebuild")) base = rgb(200, 70, 60), text = "FIX";
  if (has(n, "watchad")) base = rgb(220, 60, 60), text = "AD";
  // Comes after "cash" and so has to look for it again; otherwise a finish button paid with cash
  // would read "DONE".
  if (has(n, "build_finish")) base = rgb(90, 190, 70), text = has(n, "cash") ? "$" : "DONE";
  if (has(n, "settings_icon_next")) {  // the row's arrow: a plain chevron on the white panel
    const float w = a.W, h = a.H, t = w * 0.32f;
    a.c.polygon({{w * 0.1f, h * 0.05f},
                 {w * 0.1f + t, h * 0.05f},
                 {w * 0.9f, h * 0.5f},
                 {w * 0.1f + t, h * 0.95f},
                 {w * 0.1f, h * 0.95f},
                 {w * 0.9f - t, h * 0.5f}},
                a.flat(rgb(150, 156, 185), 1));
    return;
  }
  // Runs just when no symbol was found, so a settings icon for sound becomes a gear while one for
  // e-mail keeps its "@".
  if (has(n, "settings") && text.empty()) {
    gear(a, 8);
    return;
  }
  // Oil outranks the texts chosen above: a name with "tapoil" also holds "tap", yet it comes out
  // as a drop.
  if (has(n, "oil")) {
    drop(a, rgb(30, 30, 40));
    return;
  }
  if (has(n, "locked")) {
    const Rgba metal = has(n, "white") ? rgb(250, 250, 250) : rgb(240, 190, 40);
    // The shackle is a rounded frame with a clear middle; the lock's body drawn next covers its
    // lower part.
    a.c.rect(a.W * 0.3f, a.H * 0.08f, a.W * 0.7f, a.H * 0.6f, a.W * 0.2f,
             Paint::flat({0, 0, 0, 0}, std::max(2.f, a.W * 0.08f), a.col(rgb(150, 150, 160))));
    a.c.rect(a.W * 0.15f, a.H * 0.4f, a.W * 0.85f, a.H - 1, a.W * 0.08f,
             a.grad(shade(metal, 1.1f), shade(metal, 0.8f)));
    a.c.circle(a.W / 2, a.H * 0.65f, a.W * 0.07f, a.flat(rgb(60, 50, 30), 0));
    return;
  }
  // With no known symbol the badge shows the first three letters of the label.
  if (text.empty()) text = upper(labelOf(n)).substr(0, 3);
  a.c.circle(cx, cy, r, a.grad(shade(base, 1.25f), shade(base, 0.8f)));
  a.label(text, cx, cy, r * 1.5f, r * 1.3f);
}

// Panels, popups, plates and speech bubbles: a rounded light panel with a title strip.
void panel(Art& a, bool bubble) {
  // The tail takes a fifth of the height, up to 20 px, and the plate above is shortened by that
  // much.
  const float tail = bubble ? std::min(a.H * 0.2f, 20.f) : 0.f;
  const float r = std::min(a.W, a.H) * 0.12f;
  // "change" and "count" are matched anywhere in the name, so "exchange" counts as one of these
  // dark plates too.
  const bool hud = has(a.name, "hud_") || has(a.name, "count") || has(a.name, "change");
  // The plates that carry the game's white outlined texts (the credits and the reset question, the
  // investors' locked notice, the hired-for badge, the statistics' plaques) are a deep blue on
  // which white reads.
  const bool whiteText = has(a.name, "credits") || has(a.name, "investor_locked") ||
                         has(a.name, "stockholders_time") || has(a.name, "stats_header");
  // The dark plate wins over the blue one when a name matches both.
  const Rgba base = hud ? rgb(40, 50, 70) : whiteText ? rgb(48, 68, 112) : rgb(250, 246, 232);
  // The tail starts 4 px inside the plate and is drawn first, so the plate covers the joint.
  if (bubble)
    a.c.polygon({{a.W * 0.2f, a.H - tail - 4}, {a.W * 0.35f, a.H - tail - 4}, {a.W * 0.18f, a.H - 1}},
                a.flat(base));
  a.c.rect(1, 1, a.W - 1, a.H - tail - 1, r, a.grad(shade(base, 1.05f), shade(base, 0.9f)));
  // The title band; the credits' is deep enough to hold both its heading (366u above the panel's
  // middle) and the reset question's (410u), and ends 315u up (157.5 px), above the name 246u up.
  const float band = has(a.name, "credits") ? 0.5f - 157.5f / a.H : 0.16f;
  // Low plates, dark plates and bubbles get no title band. For a credits panel 600 px high the
  // band ends at 0.2375 of the height, 142.5 px down, which is 157.5 px above the middle.
  if (!bubble && a.H > 120 && !hud)
    a.c.rect(a.ow() + 1, a.ow() + 1, a.W - a.ow() - 1, a.H * band, r * 0.6f,
             a.flat(whiteText ? rgb(70, 130, 200) : rgb(60, 110, 180), 0));
}

// A continent's plate on the world map: a deep blue plate with a pointer to its continent at the
// edge the game anchors it by (below for the plates standing above their point, above for those
// hanging under it). The pointer takes 22u of the picture's 65, so that the plate's middle is where
// the game writes the continent's name and multiplier, 22u beyond the picture's.
void continentPlate(Art& a) {
  const bool hanging = has(a.name, "africa") || has(a.name, "australia") || has(a.name, "southamerica");
  const float tail = 22.f * a.H / 65.f, r = (a.H - tail) * 0.3f;
  const Rgba base = rgb(44, 64, 104);
  // In a picture 65 px high the plate spans 22 to 64 when hanging and 1 to 43 when standing.
  const float top = hanging ? tail : 1.f, bottom = hanging ? a.H - 1.f : a.H - tail;
  const float mx = a.W / 2, w = tail * 0.9f;
  // The pointer reaches 2 px into the plate and is drawn before it, so no line shows between them.
  if (hanging)
    a.c.polygon({{mx - w, top + 2}, {mx, 1}, {mx + w, top + 2}}, a.flat(base));
  else
    a.c.polygon({{mx - w, bottom - 2}, {mx, a.H - 1}, {mx + w, bottom - 2}}, a.flat(base));
  a.c.rect(1, top, a.W - 1, bottom, r, a.grad(shade(base, 1.2f), shade(base, 0.9f)));
}

// The bank's exchange card: a dark card on which an oil barrel turns into a stack of banknotes. The
// top strip (the price line) and the bottom third (the button) stay plain.
void exchangeCard(Art& a) {
  // The name contains "change" by way of "exchange", so panel() picks its dark colour and leaves
  // out the title band. A renamed picture would lose both.
  panel(a, false);
  // The drawing keeps between 22 % and 68 % of the height, which leaves the strips for the price
  // and the button free.
  const float W = a.W, H = a.H, top = H * 0.22f, bottom = H * 0.68f, mid = (top + bottom) / 2;
  // The barrel, standing on the left, with its hoops and an oil drop on its side.
  const Rgba steel = rgb(60, 90, 150);
  const float bl = W * 0.14f, br = W * 0.34f;
  a.c.rect(bl, top, br, bottom, W * 0.03f, a.grad(shade(steel, 1.25f), shade(steel, 0.8f)));
  for (float y : {top + (bottom - top) * 0.28f, top + (bottom - top) * 0.72f})
    a.c.rect(bl - 2, y - H * 0.015f, br + 2, y + H * 0.015f, 2, a.flat(rgb(40, 50, 70), 0));
  a.c.ellipse((bl + br) / 2, top + 2, (br - bl) / 2, H * 0.025f, a.flat(shade(steel, 1.4f), 1));
  // The same drop as in drop(), with a circle and a slightly narrower triangle, but placed freely
  // on the barrel.
  const float dr = (br - bl) * 0.16f, dx = (bl + br) / 2, dy = mid + dr * 0.3f;
  a.c.polygon({{dx, dy - dr * 2.1f}, {dx - dr * 0.95f, dy - dr * 0.2f}, {dx + dr * 0.95f, dy - dr * 0.2f}},
              a.flat(rgb(255, 246, 0), 0));
  a.c.circle(dx, dy, dr, a.flat(rgb(255, 246, 0), 0));
  // The arrow from the oil to the cash.
  const Rgba arrow = rgb(255, 246, 0);
  a.c.rect(W * 0.40f, mid - H * 0.035f, W * 0.53f, mid + H * 0.035f, 0, a.flat(arrow, 0));
  a.c.polygon({{W * 0.52f, mid - H * 0.1f}, {W * 0.60f, mid}, {W * 0.52f, mid + H * 0.1f}}, a.flat(arrow, 0));
  // The banknotes: a slanted stack, the top one marked with the dollar.
  const Rgba note = rgb(90, 190, 70);
  const float nl = W * 0.64f, nr = W * 0.88f, nh = (bottom - top) * 0.34f;
  for (int i = 0; i < 4; ++i) {
    // The notes are stacked from the bottom up, each 42 % of a note's height above the last, so a
    // part of the lower one stays visible. Odd notes are shifted a little to the right.
    const float y = bottom - nh - float(i) * nh * 0.42f, x = float(i % 2) * W * 0.012f;
    a.c.rect(nl + x, y, nr + x, y + nh, 3, a.grad(shade(note, 1.15f), shade(note, 0.8f)));
  }
  // Repeats y for the last note, i = 3, which is also a shifted one; that is why 0.012 W is added
  // to the disc and the dollar. A different number of notes needs both changed.
  const float ty = bottom - nh - 3 * nh * 0.42f;
  a.c.circle((nl + nr) / 2 + W * 0.012f, ty + nh / 2, nh * 0.32f, a.flat(shade(note, 1.35f), 1));
  a.label("$", (nl + nr) / 2 + W * 0.012f, ty + nh / 2, nh * 0.5f, nh * 0.5f);
}

// The oil stack: an upright oil drum, rims and hoops in greys, which the game tints as a shadow
// and fills from the bottom up in ink as the oil comes in.
void oilStack(Art& a) {
  // The ellipses are at least 2 px high, so a narrow drum still looks round.
  const float W = a.W, H = a.H, rx = W / 2 - 2, ry = std::max(2.f, W * 0.1f);
  const float top = ry + 1, bottom = H - ry - 1;
  a.c.rect(2, top, W - 2, bottom, 0, a.grad(rgb(255, 255, 255), rgb(226, 226, 226)));
  a.c.ellipse(W / 2, bottom, rx, ry, a.flat(rgb(226, 226, 226)));
  // Painted inside the side outlines, it hides the upper edge of the bottom ellipse, so the drum's
  // wall reads as one surface.
  a.c.rect(2 + a.ow(), top, W - 2 - a.ow(), bottom, 0, Paint::flat(a.col(rgb(240, 240, 240)), 0));
  for (float t : {0.3f, 0.62f}) {
    const float y = top + (bottom - top) * t;
    a.c.rect(2, y - H * 0.025f, W - 2, y + H * 0.025f, 1, a.flat(rgb(200, 200, 200), 1));
  }
  // A light strip down the left side, kept clear of both ends. Its colour bypasses col() and stays
  // pure white.
  a.c.rect(W * 0.18f, top + H * 0.06f, W * 0.28f, bottom - H * 0.06f, W * 0.05f,
           Paint::flat({1, 1, 1, 1}, 0));
  // The lid comes after the body and hoops because it has to cover the wall's upper edge; the
  // small dark ellipse on it is the opening.
  a.c.ellipse(W / 2, top, rx, ry, a.flat(rgb(245, 245, 245)));
  a.c.ellipse(W * 0.7f, top, W * 0.08f, ry * 0.4f, Paint::flat(a.col(rgb(190, 190, 190)), 0));
}

void hand(Art& a) {
  const float W = a.W, H = a.H;
  const Rgba skin = rgb(250, 210, 170);
  // The finger points up and is drawn first. The palm then covers its root, and the cuff the lower
  // edge of the palm.
  a.c.rect(W * 0.44f, 2, W * 0.68f, H * 0.6f, W * 0.12f, a.flat(skin));
  a.c.rect(W * 0.2f, H * 0.42f, W * 0.9f, H * 0.85f, W * 0.18f, a.flat(skin));
  a.c.rect(W * 0.3f, H * 0.83f, W * 0.8f, H - 2, W * 0.06f, a.flat(rgb(60, 120, 200)));
}

void crate(Art& a) {
  const Rgba wood = rgb(200, 140, 70);
  a.c.rect(1, 1, a.W - 1, a.H - 1, std::min(a.W, a.H) * 0.06f,
           a.grad(shade(wood, 1.15f), shade(wood, 0.85f)));
  // The boards of the cross are 8 % of the shorter side, but at least 2 px, so that they show on
  // small pieces.
  const float lw = std::max(2.f, std::min(a.W, a.H) * 0.08f);
  a.c.line(a.W * 0.15f, a.H * 0.15f, a.W * 0.85f, a.H * 0.85f, lw, a.col(shade(wood, 0.6f)));
  a.c.line(a.W * 0.85f, a.H * 0.15f, a.W * 0.15f, a.H * 0.85f, lw, a.col(shade(wood, 0.6f)));
}

void parachute(Art& a) {
  const float W = a.W, H = a.H;
  a.c.ellipse(W / 2, H * 0.3f, W * 0.48f, H * 0.28f, a.grad(rgb(240, 70, 60), rgb(250, 250, 250)));
  a.c.rect(0, H * 0.3f, W, H * 0.6f, 0, Paint::flat({0, 0, 0, 0}));
  // Four cords start at even steps from 6 % to 94 % of the width and meet at the bottom centre,
  // where the load hangs.
  for (int i = 0; i < 4; ++i)
    a.c.line(W * (0.06f + 0.293f * float(i)), H * 0.32f, W / 2, H - 2, std::max(1.f, W * 0.01f),
             a.col(rgb(60, 60, 60)));
}

void giftBox(Art& a) {
  const Rgba box = rgb(230, 70, 140);
  a.c.rect(a.W * 0.08f, a.H * 0.3f, a.W * 0.92f, a.H - 1, 4, a.grad(shade(box, 1.15f), shade(box, 0.8f)));
  // The ribbon runs down the middle of the box, and two ellipses above the lid make its bow.
  a.c.rect(a.W * 0.42f, a.H * 0.3f, a.W * 0.58f, a.H - 1, 0, a.flat(rgb(250, 220, 60), 1));
  a.c.ellipse(a.W * 0.35f, a.H * 0.2f, a.W * 0.15f, a.H * 0.1f, a.flat(rgb(250, 220, 60)));
  a.c.ellipse(a.W * 0.65f, a.H * 0.2f, a.W * 0.15f, a.H * 0.1f, a.flat(rgb(250, 220, 60)));
}

// The prize wheel: sixteen sectors, sector i between 22.5 i and 22.5 (i + 1) degrees counterclockwise
// from 3 o'clock, each with its prize (the game's prize table; "HIRE" for a manager or investor).
void wheelOfFortune(Art& a) {
  const float cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2 - 2;
  const int sectors = 16;
  // The index is the sector number, so the order of this list decides where a prize appears and
  // must follow the game's table.
  const char* prizes[sectors] = {"11", "6", "8",    "4", "5",  "10", "7",    "9",
                                 "15", "3", "HIRE", "2", "12", "1",  "HIRE", "13"};
  for (int i = 0; i < sectors; ++i) {
    const float a0 = float(i) / sectors * 2 * kPi, a1 = float(i + 1) / sectors * 2 * kPi;
    std::vector<Pt> pts{{cx, cy}};
    // Nine points split the arc into eight chords of 2.8 degrees each, close enough to a curve.
    for (int k = 0; k <= 8; ++k) {
      const float t = a0 + (a1 - a0) * float(k) / 8;
      // Sine is subtracted because y runs down, which makes the sectors go counterclockwise on
      // screen.
      pts.push_back({cx + std::cos(t) * r, cy - std::sin(t) * r});
    }
    // The first letter is enough to tell "HIRE" from the numbers; such sectors are gold, the
    // others alternate between two hues.
    const bool character = prizes[i][0] == 'H';
    a.c.polygon(pts,
                a.flat(character ? rgb(250, 200, 40) : hsv(float(i % 2) * 180.f + 200.f, 0.55f, 0.9f), 1));
    const float mid = (a0 + a1) / 2;
    // The text stands upright at 72 % of the radius in the middle of its sector and is limited in
    // size to fit there.
    a.c.text(a.face, prizes[i], cx + std::cos(mid) * r * 0.72f, cy - std::sin(mid) * r * 0.72f, r * 0.3f,
             r * 0.16f, rgb(255, 255, 255), rgb(40, 40, 60));
  }
  // The rim is drawn last, over the outer ends of the sectors.
  a.c.circle(cx, cy, r, Paint::flat({0, 0, 0, 0}, a.ow() * 1.5f, a.col(rgb(250, 200, 60))));
}

void medal(Art& a) {
  const float cx = a.W / 2, cy = a.H / 2, r = std::min(a.W, a.H) / 2 - 1;
  const Rgba gold = has(a.name, "disabled") ? rgb(160, 160, 160) : rgb(250, 200, 50);
  a.c.circle(cx, cy, r, a.grad(shade(gold, 1.2f), shade(gold, 0.8f)));
  std::vector<Pt> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points alternate between 0.7 r and 0.3 r, which gives five spikes. Starting at -90
    // degrees puts the first at the top.
    const float ang = -kPi / 2 + float(i) * kPi / 5, rr = i % 2 ? r * 0.3f : r * 0.7f;
    star.push_back({cx + std::cos(ang) * rr, cy + std::sin(ang) * rr});
  }
  a.c.polygon(star, a.flat(shade(gold, 1.4f), 1));
}

void cloudButton(Art& a) {
  cloud(a);
  // Saving points the arrow up to the cloud; a name without "save" gets the arrow down.
  const bool up = has(a.name, "save");
  const float cx = a.W / 2, cy = a.H * 0.58f, s = a.W * 0.15f;
  const Rgba c = rgb(60, 130, 220);
  a.c.rect(cx - s * 0.3f, cy - s * 0.6f, cx + s * 0.3f, cy + s * 0.8f, 1, a.flat(c, 0));
  // The arrowhead's base lies 0.2 s inside the end of the shaft in either direction, so the two
  // shapes join.
  const float tip = up ? cy - s * 1.2f : cy + s * 1.4f, baseY = up ? cy - s * 0.4f : cy + s * 0.6f;
  a.c.polygon({{cx, tip}, {cx - s, baseY}, {cx + s, baseY}}, a.flat(c, 0));
}

// Continent regions: each frame holds one region drawn in place on the shared canvas.
void region(Art& a) {
  const std::string stem = stemOf(a.name);
  // The word after the last underscore names the region. Without an underscore npos + 1 wraps to 0
  // and the whole stem is used.
  const std::string part = stem.substr(stem.rfind('_') + 1);
  struct Spot {
    const char* name;
    float x, y;
  };
  static const Spot spots[] = {{"north", 0.5f, 0.25f},          {"south", 0.5f, 0.75f},
                               {"east", 0.75f, 0.5f},           {"west", 0.25f, 0.5f},
                               {"central", 0.5f, 0.5f},         {"alaska", 0.18f, 0.2f},
                               {"canada", 0.5f, 0.22f},         {"usa", 0.5f, 0.48f},
                               {"mexico", 0.42f, 0.7f},         {"queensland", 0.75f, 0.35f},
                               {"walesvictoria", 0.72f, 0.72f}, {"southeast", 0.72f, 0.72f},
                               {"middleeast", 0.22f, 0.55f}};
  // A region missing from the table stays in the centre of the picture.
  float x = 0.5f, y = 0.5f;
  for (const Spot& s : spots) {
    if (part == s.name) x = s.x, y = s.y;
  }
  // Central America sits low on its continent.
  if (has(a.name, "northamerica_central")) x = 0.55f, y = 0.85f;
  std::vector<Pt> blob;
  const float r = a.W * 0.16f;
  for (int i = 0; i < 36; ++i) {
    const float ang = float(i) / 36 * 2 * kPi;
    // The sine of three times the angle gives a blob with three lobes, its radius between 0.7 r
    // and r, turned by the hash.
    const float rr = r * (0.85f + 0.15f * std::sin(ang * 3 + float(a.hash % 5)));
    blob.push_back({a.W * x + std::cos(ang) * rr * 1.2f, a.H * y + std::sin(ang) * rr});
  }
  // These colours do not go through col(), so the region looks the same whether or not it is
  // tinted.
  a.c.polygon(blob, Paint::flat(rgb(245, 245, 245), 3, rgb(150, 150, 150)));
  a.c.text(a.face, upper(part), a.W * x, a.H * y, r * 2.2f, r * 0.5f, rgb(120, 120, 120), rgb(250, 250, 250));
}

void loadingScreen(Art& a) {
  // Sky over the whole picture, then ground over the lowest quarter.
  a.c.rect(0, 0, a.W, a.H, 0, Paint::gradient(rgb(70, 150, 230), rgb(250, 200, 120)));
  a.c.rect(0, a.H * 0.75f, a.W, a.H, 0, Paint::gradient(rgb(150, 110, 70), rgb(90, 60, 40)));
  a.c.text(a.face, "GUSHMORE", a.W / 2, a.H * 0.4f, a.W * 0.8f, a.H * 0.12f, rgb(250, 250, 250),
           rgb(30, 30, 40));
  a.c.text(a.face, "loading", a.W / 2, a.H * 0.52f, a.W * 0.4f, a.H * 0.05f, rgb(250, 250, 250),
           rgb(30, 30, 40));
}

void particleTexture(Art& a) {
  // The radius comes from the width alone, so these textures are meant to be square.
  const float cx = a.W / 2, cy = a.H / 2, r = a.W / 2 - 1;
  if (has(a.name, "ring")) {
    // Shapes are plain white, so the emitter's start and finish colours can show through as they
    // are.
    a.c.circle(cx, cy, r, Paint::flat({0, 0, 0, 0}, r * 0.25f, {1, 1, 1, 1}));
  } else if (has(a.name, "bubble")) {
    a.c.circle(cx, cy, r, Paint::flat({1, 1, 1, 0.3f}, 2, {1, 1, 1, 1}));
    a.c.circle(cx - r * 0.35f, cy - r * 0.35f, r * 0.2f, Paint::flat({1, 1, 1, 1}));
  } else if (has(a.name, "spark")) {
    // Eight points, four at the edges and four pulled in towards the centre, make a star with
    // straight sides.
    a.c.polygon({{cx, 1},
                 {cx + r * 0.25f, cy - r * 0.25f},
                 {a.W - 1, cy},
                 {cx + r * 0.25f, cy + r * 0.25f},
                 {cx, a.H - 1},
                 {cx - r * 0.25f, cy + r * 0.25f},
                 {1, cy},
                 {cx - r * 0.25f, cy - r * 0.25f}},
                Paint::flat({1, 1, 1, 1}));
  } else {
    // Soft round puff: stacked translucent discs.
    const int steps = has(a.name, "smoke") ? 8 : 5;
    // Each disc is smaller than the last, so opacity builds towards the middle: 0.25 at the rim,
    // and about 0.76 at the centre after five discs or 0.90 after eight.
    for (int i = 0; i < steps; ++i)
      a.c.circle(cx, cy, r * (1.f - float(i) / float(steps)), Paint::flat({1, 1, 1, 0.25f}));
  }
}

void toggle(Art& a) {
  if (has(a.name, "handle")) {
    a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1, a.grad(rgb(255, 255, 255), rgb(210, 210, 215)));
  } else {
    // A corner radius of half the height turns the track's ends into half circles.
    a.c.rect(1, 1, a.W - 1, a.H - 1, a.H / 2, a.flat(rgb(240, 240, 240)));
  }
}

void confetti(Art& a, int n) {
  // The hue moves 45 degrees per piece, so the colours repeat after eight.
  a.c.rect(1, 1, a.W - 1, a.H - 1, 1, Paint::flat(hsv(float(n) * 45.f, 0.8f, 0.95f), 1, rgb(60, 60, 60)));
}

// The last resort of drawPicture: a coloured plate bearing the picture's own name, so an asset
// without a drawing can still be recognised.
void generic(Art& a) {
  const Rgba base = starts(a.name, "platform_") ? platformHue(a.name) : hsv(a.hue(), 0.5f, 0.85f);
  a.c.rect(1, 1, a.W - 1, a.H - 1, std::min(a.W, a.H) * 0.12f, a.grad(shade(base, 1.2f), shade(base, 0.8f)));
  a.label(upper(labelOf(a.name)), a.W / 2, a.H / 2, a.W * 0.85f, a.H * 0.45f);
}

// Matches at the start of the name, so a picture that merely mentions a worker further on is not a
// figure. drawPicture uses it to choose figure(), and isMirroredByTheGame to keep text off.
bool isCharacter(const std::string& n) {
  static const char* kinds[] = {"worker", "scientist", "geologist",       "geophysicist",     "monster",
                                "zombie", "alien",     "jackhammer_dude", "classroom_worker", "stats_worker"};
  for (const char* k : kinds)
    if (starts(n, k)) return true;
  return false;
}

}  // namespace

// The result becomes Art's noText. A picture that the game starts to flip has to be added here, or
// its text would read backwards.
bool isMirroredByTheGame(const std::string& n) {
  // The info bubble and the collect-oil hand are shown mirrored; characters turn to walk both ways.
  return n == "popup_info.png" || n == "hand.png" || isCharacter(n);
}

// eyesEntry may be null; when given, it is the row of the eyes picture that goes with a body, and
// its size is needed to place the head.
void drawPicture(TextFace& face, const Entry& e, Canvas& c, const Entry* eyesEntry) {
  const std::string& n = e.name;
  const bool tint = e.extra == "tint";
  // The values are matched to Art's fields by position, so a field added or moved there has to be
  // added or moved here.
  Art a{c, face, n, tint, tint || isMirroredByTheGame(n), float(c.width()), float(c.height()), nameHash(n)};
  const std::string stem = stemOf(n);
  // The specialised modules go first, and a true result ends the work. Some conditions further
  // down also call a drawing function: there too false means the name was not taken and the later
  // tests still get it.
  if (drawCharacterPicture(e, c, eyesEntry)) return;
  if (drawTownPicture(face, n, c)) return;
  if (drawPlatformPicture(face, n, c)) return;
  if (drawExtractorLabPicture(n, c)) return;
  if (drawStationWorkshopCampPicture(face, n, c)) return;
  if (drawLateKindPicture(n, c)) return;
  if (n == "empty_texture.png" || n == "empty_circle.png" || n == "icon_empty.pvr") {
    if (n == "empty_texture.png")
      c.clear({1, 1, 1, 1});
    else
      a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1, Paint::flat({1, 1, 1, 1}));
  } else if (e.kind == "frame") {
    // The simple blob is used just when the world map's own drawing does not take the region.
    if (!drawContinentRegion(c, n)) region(a);
  } else if (starts(n, "particle_")) {
    particleTexture(a);
  } else if (starts(n, "loading")) {
    loadingScreen(a);
  } else if (starts(n, "head_bgline")) {
    headLine(a);
  } else if (starts(n, "workplace_") && drawWorkplaceTile(c, n)) {
    // drawn
  } else if (starts(n, "classroom_") && drawClassroomPicture(c, n)) {
    // drawn
  } else if (starts(n, "btn_")) {
    button(a);
  } else if (n == "ui_bank_exchange.png") {
    // Has to stand before the "ui_" test, which would make a plain panel of it.
    exchangeCard(a);
  } else if (has(n, "_eyes")) {
    // Comes before the figures, because "worker07_eyes" also starts with a figure's kind.
    eyes(a);
  } else if (isCharacter(n)) {
    // A name without a number gives -1, and figure() needs a pose of 0 or more.
    const int pose = std::max(0, lastNumber(stem));
    const bool walk = has(n, "walk");
    EyeBox box;
    int ex = 0, ey = 0;
    // Both numbers must be read and the eyes' row must be there; failing that, the figure gets
    // eyes of its own and the default head.
    const bool placed = eyesEntry && std::sscanf(e.extra.c_str(), "eyes=%d,%d", &ex, &ey) == 2;
    // Two design units make a pixel. With "eyes=40,200", a canvas 160 px high and eyes 20 px high,
    // x is 20 and y is 160 - 100 - 20 = 40.
    if (placed) {
      // Design units to pixels, and from bottom-left to top-left.
      box = {float(ex) / 2, a.H - float(ey) / 2 - float(eyesEntry->height), float(eyesEntry->width),
             float(eyesEntry->height)};
    }
    // Each walking step has two pictures, so step 3 becomes pose 6, or 7 when the name ends in
    // "b". Walking and working figures carry no number on the chest.
    figure(a, figureFor(n, a.hash), walk ? pose * 2 + (has(n, "b.") ? 1 : 0) : pose, !placed,
           walk || has(n, "classroom") || has(n, "stats") || has(n, "jackhammer") ? "" : std::to_string(pose),
           placed ? &box : nullptr);
    if (has(n, "jackhammer")) {
      // The tool is drawn after the figure and so stands in front of it.
      a.c.rect(a.W * 0.62f, a.H * 0.45f, a.W * 0.72f, a.H - 2, 2, a.flat(rgb(80, 80, 90), 1));
    }
  } else if (has(n, "cloud_save") || has(n, "cloud_load")) {
    // Stands before the plain "cloud" test, which would match these names as well.
    cloudButton(a);
  } else if (has(n, "cloud")) {
    cloud(a);
  } else if (has(n, "_back") && starts(n, "platform_")) {
    backdrop(a);
  } else if (has(n, "hole")) {
    a.c.ellipse(a.W / 2, a.H / 2, a.W / 2 - 1, a.H / 2 - 1, a.grad(rgb(60, 45, 35), rgb(25, 20, 15)));
  } else if (has(n, "storage_tank") && !has(n, "fence")) {
    tank(a, platformHue(n));
  } else if (has(n, "fence")) {
    // Nine posts at steps of W / 8.6: the last starts at 93 % of the width and, being 3 % wide,
    // still fits.
    for (int i = 0; i <= 8; ++i)
      a.c.rect(a.W * float(i) / 8.6f, a.H * 0.1f, a.W * float(i) / 8.6f + a.W * 0.03f, a.H - 1, 1,
               a.flat(rgb(200, 200, 210), 1));
    a.c.rect(1, a.H * 0.3f, a.W - 1, a.H * 0.45f, 1, a.flat(rgb(200, 200, 210), 1));
  } else if (has(n, "ground_cracks")) {
    // Tested before "ground", which is part of the same name.
    cracks(a);
  } else if (has(n, "ground")) {
    rocks(a);
  } else if (has(n, "gear")) {
    gear(a, 10);
  } else if (has(n, "wheel") && !has(n, "spinandwin")) {
    // The prize wheel's pictures are left out here and matched by their full names further down.
    wheel(a);
  } else if (has(n, "oil_drop")) {
    // Platform 13 has green drops, the others dark ones.
    drop(a, has(n, "platform_13") ? rgb(60, 220, 90) : rgb(25, 25, 35));
  } else if (has(n, "pointer") && !has(n, "spinandwin")) {
    needle(a, rgb(220, 40, 40));
  } else if (has(n, "oil_derrick_")) {
    // The frame number at the end of the name sets the crank's angle; 1 is the start of the turn.
    derrick(a, lastNumber(stem));
  } else if (has(n, "robot") && starts(n, "platform_14_robot")) {
    robot(a, lastNumber(stem));
  } else if (has(n, "experiment_fluid")) {
    fluid(a, lastNumber(stem));
  } else if (has(n, "propeller")) {
    // A propeller without a number is drawn as frame 1, nearly at full width.
    propeller(a, std::max(1, lastNumber(stem)));
  } else if (has(n, "helicopter_body")) {
    helicopter(a);
  } else if (has(n, "tanker") && has(n, "platform_02")) {
    ship(a);
  } else if (has(n, "tree")) {
    tree(a);
  } else if (has(n, "truck") || (has(n, "car") && starts(n, "platform_06"))) {
    // "car" is short enough to turn up inside other words, so it counts on platform 6 alone.
    vehicle(a, has(n, "truck") ? rgb(230, 130, 40) : hsv(a.hue(), 0.7f, 0.9f));
  } else if (has(n, "shadow")) {
    // The black bypasses col(), since greying would turn the shadow light.
    a.c.ellipse(a.W / 2, a.H / 2, a.W / 2 - 1, a.H / 2 - 1, Paint::flat({0, 0, 0, 0.3f}));
  } else if (has(n, "water_line")) {
    a.c.rect(1, 1, a.W - 1, a.H - 1, a.H / 2, a.flat(rgb(255, 255, 255), 0));
  } else if (has(n, "fish")) {
    // Facing right, the way it swims when not mirrored: the tail fans out on the left.
    a.c.ellipse(a.W * 0.6f, a.H / 2, a.W * 0.38f, a.H * 0.4f, a.flat(rgb(250, 250, 250), 1));
    a.c.polygon({{a.W * 0.3f, a.H / 2}, {1, 1}, {1, a.H - 1}}, a.flat(rgb(250, 250, 250), 1));
    a.c.circle(a.W * 0.8f, a.H * 0.42f, a.H * 0.08f, a.flat(rgb(40, 40, 40), 0));
  } else if (has(n, "fire")) {
    drop(a, rgb(250, 140, 30));
  } else if (has(n, "_led") || has(n, "computer_")) {  // "_led": not the "disabled" pictures
    const Rgba led = has(n, "green") ? rgb(60, 230, 80)
                     : has(n, "red") ? rgb(240, 50, 40)
                                     : rgb(255, 255, 255);
    if (has(n, "arrow"))
      a.c.polygon({{1, 1}, {a.W - 1, a.H / 2}, {1, a.H - 1}}, a.flat(led, 1));
    else if (has(n, "square"))
      a.c.rect(1, 1, a.W - 1, a.H - 1, 1, a.flat(led, 1));
    else
      a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1, a.flat(led, 1));
  } else if (has(n, "wires")) {
    // The wires start at 20 to 80 % of the width and end at 35 to 65 %, so they draw together
    // towards the bottom.
    for (int i = 0; i < 4; ++i)
      a.c.line(a.W * (0.2f + 0.2f * float(i)), 0, a.W * (0.35f + 0.1f * float(i)), a.H - 2,
               std::max(2.f, a.W * 0.05f), a.col(hsv(float(i) * 90.f, 0.7f, 0.8f)));
  } else if (starts(n, "platform_") &&
             (has(n, "machine") || has(n, "extractor") || has(n, "pump") || has(n, "instrument") ||
              has(n, "crane") || has(n, "oil_base") || has(n, "display") || has(n, "joystick") ||
              has(n, "base") || has(n, "sign"))) {
    // Reached by platform parts that no test above has claimed, so a part with its own drawing
    // must be tested earlier.
    machine(a, platformHue(n));
  } else if (starts(n, "platform_") || (starts(n, "town_level") && has(n, "building"))) {
    // The catch-all for what is left of the platforms: from here on no name starting with
    // "platform_" gets through.
    building(a, starts(n, "town_") ? hsv(a.hue(), 0.45f, 0.8f) : platformHue(n));
  } else if (starts(n, "town_level") && has(n, "_bg")) {
    a.c.rect(0, 0, a.W, a.H, 0, a.grad(rgb(140, 200, 110), rgb(90, 150, 70), 0));
    // The first number in the name is the town's level.
    a.label("TOWN " + std::to_string(firstNumber(n)), a.W / 2, a.H * 0.9f, a.W * 0.5f, a.H * 0.08f);
  } else if (starts(n, "package_box_part")) {
    crate(a);
  } else if (starts(n, "package_box")) {
    crate(a);
  } else if (has(n, "parachute")) {
    parachute(a);
  } else if (has(n, "freegift_box")) {
    giftBox(a);
  } else if (has(n, "confetti")) {
    confetti(a, lastNumber(stem));
  } else if (n == "spinandwin_wheel.png") {
    wheelOfFortune(a);
  } else if (n == "spinandwin_pointer.png") {
    // The triangle points down, onto the wheel below it.
    a.c.polygon({{a.W / 2, a.H - 1}, {1, 1}, {a.W - 1, 1}}, a.flat(rgb(230, 50, 50)));
  } else if (n == "spinandwin_center.png") {
    a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1, a.grad(rgb(250, 220, 80), rgb(220, 160, 30)));
  } else if (n == "hand.png") {
    hand(a);
  } else if (n == "ring.png") {
    a.c.circle(a.W / 2, a.H / 2, std::min(a.W, a.H) / 2 - 1,
               Paint::flat({0, 0, 0, 0}, a.W * 0.1f, {1, 1, 1, 1}));
  } else if (n == "icon_fb_profile_picture.png") {
    // Drawn over a square picture that fills 93 % of it: open in the middle, and its band covers
    // the picture's edges and corners.
    a.c.rect(1, 1, a.W - 1, a.H - 1, a.W * 0.06f, Paint::flat({0, 0, 0, 0}, a.W * 0.07f, {1, 1, 1, 1}));
  } else if (has(n, "badge") || has(n, "milestone_reached") || has(n, "collectreward") ||
             has(n, "classroom_skill")) {
    medal(a);
  } else if (has(n, "toggle")) {
    toggle(a);
  } else if (n == "hud_oil_capacity.png") {
    // Stands before the tests for "hud_", which would draw a panel instead.
    oilStack(a);
  } else if (starts(n, "icon_") || starts(n, "hud_icon_") || has(n, "_icon_") || starts(n, "hud_tapoil_") ||
             has(n, "red_circle")) {
    // Names with "count" or "change" hold a figure written by the game, so they get a plain plate
    // and no symbol.
    if (has(n, "count") || has(n, "change"))
      panel(a, false);
    else
      icon(a);
  } else if (n == "popup_investor_locked_close.png") {
    // A round red button with its X (the name says "locked", but it is the notice's close).
    const float r = std::min(a.W, a.H) / 2 - 1;
    a.c.circle(a.W / 2, a.H / 2, r, a.grad(shade(rgb(220, 60, 50), 1.25f), shade(rgb(220, 60, 50), 0.8f)));
    a.label("X", a.W / 2, a.H / 2, r * 1.5f, r * 1.3f);
  } else if (has(n, "bubble") || n == "popup_hireme.png" || n == "popup_info.png") {
    panel(a, true);
    // For the two mirrored pictures label() does nothing, so "popup_info.png" stays a bare bubble.
    a.label(upper(labelOf(n)), a.W / 2, a.H * 0.4f, a.W * 0.8f, a.H * 0.35f);
  } else if (starts(n, "popup_") || starts(n, "town_popup") || starts(n, "ui_") ||
             has(n, "stockholders_time") || has(n, "stats_header") || has(n, "hud_") ||
             has(n, "classroom_table") || has(n, "credits") || has(n, "spinandwin_base")) {
    panel(a, false);
  } else if (starts(n, "worldoil_popup_")) {
    // The "popup_" test above looks at the start of the name, so these still get here.
    continentPlate(a);
  } else if (n == "worldoil_map.png") {
    drawWorldMap(c);
  } else if (n == "worldoil_expand.png") {
    drawConquerButton(c);
  } else {
    generic(a);
  }
}

}  // namespace assetgen
