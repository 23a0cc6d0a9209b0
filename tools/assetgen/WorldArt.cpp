#include "tools/assetgen/WorldArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {

// Rough coastlines in degrees (longitude, latitude), clockwise from the west.
// clang-format off
const std::vector<Pt> kAfrica = {
    {-17, 15}, {-16, 21}, {-13, 28}, {-9, 33}, {-5, 36}, {3, 37}, {10, 37}, {11, 33}, {20, 31}, {25, 32},
    {32, 31}, {35, 28}, {39, 21}, {43, 12}, {51, 12}, {51, 10}, {47, 4}, {40, -3}, {40, -10}, {40, -16},
    {35, -24}, {32, -29}, {27, -34}, {20, -35}, {18, -32}, {15, -27}, {12, -17}, {13, -10}, {12, -5},
    {9, -1}, {9, 4}, {5, 5}, {-4, 5}, {-8, 4}, {-13, 8}};
const std::vector<Pt> kAustralia = {
    {114, -22}, {114, -26}, {115, -34}, {118, -35}, {123, -34}, {129, -31}, {135, -34}, {138, -35},
    {140, -38}, {146, -39}, {150, -37}, {153, -31}, {153, -25}, {150, -22}, {146, -19}, {145, -15},
    {142, -11}, {141, -13}, {140, -17}, {137, -16}, {136, -12}, {132, -11}, {130, -13}, {127, -14},
    {123, -17}, {121, -19}};
const std::vector<Pt> kAsia = {
    {26, 40}, {36, 36}, {35, 32}, {34, 28}, {39, 21}, {43, 13}, {45, 13}, {52, 16}, {58, 22}, {60, 25},
    {57, 26}, {52, 27}, {50, 30}, {56, 27}, {62, 25}, {67, 24}, {72, 21}, {73, 16}, {77, 8}, {80, 13},
    {80, 16}, {87, 21}, {92, 22}, {94, 18}, {98, 16}, {98, 9}, {100, 4}, {104, 1}, {103, 8}, {105, 9},
    {109, 12}, {108, 17}, {106, 20}, {110, 21}, {117, 23}, {121, 29}, {122, 31}, {119, 35}, {122, 37},
    {119, 39}, {122, 41}, {128, 38}, {129, 35}, {130, 42}, {135, 44}, {141, 52}, {137, 54}, {140, 59},
    {150, 59}, {156, 51}, {163, 59}, {170, 60}, {176, 64}, {176, 68}, {170, 70}, {160, 70}, {150, 72},
    {140, 72}, {130, 71}, {113, 74}, {104, 77}, {95, 76}, {80, 73}, {70, 73}, {68, 69}, {60, 69},
    {55, 62}, {55, 55}, {52, 50}, {47, 45}, {48, 42}, {40, 42}, {30, 41}};
const std::vector<Pt> kEurope = {
    {-10, 36}, {-9, 43}, {-2, 44}, {-5, 48}, {-1, 49}, {2, 51}, {5, 53}, {8, 54}, {9, 57}, {11, 58},
    {5, 59}, {5, 62}, {10, 64}, {15, 68}, {20, 70}, {28, 71}, {32, 70}, {40, 67}, {45, 68}, {55, 68},
    {60, 69}, {55, 62}, {55, 55}, {52, 50}, {47, 45}, {40, 42}, {30, 41}, {26, 40}, {24, 37}, {22, 37},
    {20, 40}, {16, 38}, {18, 40}, {13, 45}, {12, 44}, {16, 41}, {12, 38}, {8, 44}, {3, 43}, {0, 39},
    {-2, 37}};
const std::vector<Pt> kNorthAmerica = {
    {-168, 66}, {-162, 70}, {-156, 71}, {-141, 70}, {-128, 70}, {-115, 68}, {-100, 68}, {-95, 72},
    {-80, 73}, {-70, 67}, {-62, 58}, {-55, 52}, {-60, 47}, {-66, 44}, {-70, 42}, {-75, 38}, {-76, 35},
    {-81, 31}, {-80, 26}, {-82, 27}, {-84, 30}, {-89, 30}, {-94, 29}, {-97, 26}, {-97, 22}, {-95, 19},
    {-91, 19}, {-87, 21}, {-88, 16}, {-84, 15}, {-83, 11}, {-78, 9}, {-80, 7}, {-85, 10}, {-87, 13},
    {-92, 14}, {-96, 16}, {-105, 20}, {-106, 23}, {-112, 29}, {-110, 23}, {-115, 30}, {-117, 33},
    {-121, 35}, {-124, 40}, {-124, 46}, {-125, 50}, {-131, 55}, {-137, 59}, {-147, 61}, {-152, 59},
    {-157, 57}, {-163, 55}, {-158, 59}, {-162, 60}, {-165, 63}};
const std::vector<Pt> kSouthAmerica = {
    {-80, 8}, {-77, 9}, {-72, 12}, {-67, 11}, {-62, 11}, {-58, 7}, {-52, 5}, {-50, 0}, {-45, -2},
    {-38, -4}, {-35, -7}, {-39, -14}, {-40, -21}, {-45, -23}, {-48, -26}, {-53, -34}, {-58, -35},
    {-57, -38}, {-62, -39}, {-65, -42}, {-66, -47}, {-69, -51}, {-68, -55}, {-72, -54}, {-75, -50},
    {-74, -44}, {-73, -38}, {-72, -30}, {-71, -22}, {-70, -18}, {-76, -14}, {-80, -6}, {-81, -3},
    {-79, 1}, {-78, 4}};
// Islands drawn on the world map only.
const std::vector<std::vector<Pt>> kIslands = {
    {{-55, 60}, {-45, 60}, {-40, 65}, {-22, 70}, {-20, 80}, {-40, 83}, {-60, 82}, {-70, 78}, {-58, 75}, {-52, 68}},
    {{-5, 50}, {1, 51}, {2, 53}, {-1, 55}, {-2, 57}, {-4, 59}, {-6, 58}, {-5, 55}, {-3, 54}, {-5, 52}},
    {{44, -25}, {47, -25}, {50, -15}, {49, -12}, {44, -17}},
    {{130, 31}, {135, 34}, {140, 35}, {142, 40}, {141, 45}, {139, 42}, {136, 36}, {130, 33}},
    {{109, 1}, {114, -3}, {117, -4}, {119, 1}, {117, 7}, {113, 3}},
    {{95, 5}, {98, 4}, {106, -6}, {104, -5}, {100, -1}},
    {{131, -1}, {141, -3}, {150, -10}, {142, -9}, {135, -4}},
    {{172, -35}, {178, -38}, {175, -42}, {171, -44}, {167, -46}, {172, -41}},
};
// clang-format on

// A region of a continent screen: its CONQUER button's point and its labels' centre, in design
// units as the game's region table places them (x from the window's left, dy above its centre).
struct Region {
  const char* part;  // the picture's name ends "_<part>.png"
  float x, dy, labelX, labelDy;
};

struct Continent {
  const char* name;  // "worldoil_<name>_..."
  const std::vector<Pt>* outline;
  std::vector<Region> regions;
};

// clang-format off
const Continent kContinents[] = {
    {"africa", &kAfrica, {{"central", 660, -114, 826, -150}, {"east", 1218, -76, 1130, 48},
                          {"north", 990, 464, 692, 426}, {"south", 750, -520, 900, -500},
                          {"west", 324, 206, 508, 154}}},
    {"australia", &kAustralia, {{"north", 660, 360, 800, 222}, {"queensland", 1200, 374, 1186, 36},
                                {"south", 880, -448, 856, -190}, {"walesvictoria", 1166, -552, 1268, -354},
                                {"west", 344, -248, 368, -94}}},
    {"asia", &kAsia, {{"central", 380, -10, 452, -104}, {"east", 1100, -134, 848, -178},
                      {"middleeast", 320, -510, 200, -362}, {"north", 1020, 472, 806, 286},
                      {"south", 660, -550, 558, -384}, {"southeast", 1170, -546, 1000, -610}}},
    {"europe", &kEurope, {{"east", 1120, -106, 1308, -128}, {"north", 612, 430, 818, 416},
                          {"south", 800, -542, 522, -702}, {"west", 330, -314, 506, -390}}},
    {"northamerica", &kNorthAmerica, {{"alaska", 520, 640, 362, 408}, {"canada", 968, 256, 744, 126},
                                      {"central", 1218, -552, 1064, -702}, {"mexico", 516, -538, 726, -592},
                                      {"usa", 532, -124, 792, -278}}},
    {"southamerica", &kSouthAmerica, {{"central", 1186, 276, 876, 304}, {"north", 378, 598, 578, 586},
                                      {"south", 590, -234, 678, -240}}},
};
// clang-format on

// The frames are 1500 design units square, centred on the window's middle and 100 units below
// its centre; the window is 1536 units wide. Frame pixels are half units, y down.
constexpr float kFrameHalf = 750;
constexpr float kWindowHalfWidth = 768;
constexpr float kMapDrop = 100;

Pt FramePixel(float x, float dy) {
  return {(x - (kWindowHalfWidth - kFrameHalf)) / 2, (kFrameHalf - kMapDrop - dy) / 2};
}

// The part of the polygon on a's side of the line halfway between a and b.
std::vector<Pt> ClipTowards(const std::vector<Pt>& poly, Pt a, Pt b) {
  const Pt m{(a.x + b.x) / 2, (a.y + b.y) / 2}, d{b.x - a.x, b.y - a.y};
  auto side = [&](Pt p) { return (p.x - m.x) * d.x + (p.y - m.y) * d.y; };
  std::vector<Pt> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt p = poly[i], q = poly[(i + 1) % poly.size()];
    const float sp = side(p), sq = side(q);
    if (sp <= 0) out.push_back(p);
    if ((sp < 0) != (sq < 0) && sp != sq) {
      const float t = sp / (sp - sq);
      out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
    }
  }
  return out;
}

// A smoother coast: each edge cut at its thirds.
std::vector<Pt> Rounded(const std::vector<Pt>& poly) {
  std::vector<Pt> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Pt p = poly[i], q = poly[(i + 1) % poly.size()];
    out.push_back({p.x + (q.x - p.x) / 3, p.y + (q.y - p.y) / 3});
    out.push_back({p.x + (q.x - p.x) * 2 / 3, p.y + (q.y - p.y) * 2 / 3});
  }
  return out;
}

// The world map's projection: longitude and latitude to map pixels.
Pt WorldPixel(Pt lonLat, float width, float height) {
  return {width * (428.f + 1.8f * lonLat.x) / 750.f, height * (370.f - 3.2f * lonLat.y) / 650.f};
}

// A box with rounded corners as a polygon (clockwise in frame pixels, y down).
std::vector<Pt> RoundedBox(Pt centre, float halfWidth, float halfHeight, float radius) {
  std::vector<Pt> out;
  const float pi = 3.14159265f;
  const Pt corners[4] = {{centre.x + halfWidth - radius, centre.y - halfHeight + radius},
                         {centre.x + halfWidth - radius, centre.y + halfHeight - radius},
                         {centre.x - halfWidth + radius, centre.y + halfHeight - radius},
                         {centre.x - halfWidth + radius, centre.y - halfHeight + radius}};
  for (int k = 0; k < 4; ++k)
    for (int step = 0; step <= 4; ++step) {
      const float a = (-0.5f + float(k) * 0.5f + float(step) / 8.f) * pi;
      out.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
    }
  return out;
}

std::vector<Pt> Project(const std::vector<Pt>& lonLat, float width, float height) {
  std::vector<Pt> out;
  for (Pt p : lonLat) out.push_back(WorldPixel(p, width, height));
  return out;
}

}  // namespace

void drawWorldMap(Canvas& c) {
  const float W = float(c.width()), H = float(c.height());
  c.rect(1, 1, W - 1, H - 1, W * 0.04f,
         Paint::gradient(rgb(96, 176, 232), rgb(38, 104, 186), 3, rgb(20, 60, 120)));
  // Faint meridians and parallels every 30 degrees.
  for (int lon = -150; lon <= 180; lon += 30) {
    const float x = WorldPixel({float(lon), 0}, W, H).x;
    if (x > 6 && x < W - 6) c.line(x, 6, x, H - 6, 1, rgb(255, 255, 255, 0.18f));
  }
  for (int lat = -60; lat <= 90; lat += 30) {
    const float y = WorldPixel({0, float(lat)}, W, H).y;
    if (y > 6 && y < H - 6) c.line(6, y, W - 6, y, 1, rgb(255, 255, 255, 0.18f));
  }
  const Paint land = Paint::gradient(rgb(156, 212, 104), rgb(96, 160, 72), 2, rgb(48, 96, 40));
  for (const Continent& continent : kContinents) c.polygon(Rounded(Project(*continent.outline, W, H)), land);
  for (const auto& island : kIslands) c.polygon(Rounded(Project(island, W, H)), land);
}

void drawConquerButton(Canvas& c) {
  const float W = float(c.width()), H = float(c.height());
  // The plate for the texts, then a pointer whose tip (the right end) is the region's point.
  const float plate = W * 125.f / 150.f;
  c.polygon({{plate - 6, H * 0.3f}, {W - 1, H / 2}, {plate - 6, H * 0.7f}},
            Paint::flat(rgb(232, 96, 60), 2, rgb(120, 40, 24)));
  c.rect(1, 2, plate, H - 2, H * 0.2f,
         Paint::gradient(rgb(255, 250, 236), rgb(226, 218, 196), 2, rgb(110, 96, 70)));
  c.rect(5, H * 0.46f, plate - 5, H * 0.54f, 2, Paint::flat(rgb(200, 190, 165)));
}

bool drawContinentRegion(Canvas& c, const std::string& name) {
  for (const Continent& continent : kContinents) {
    const std::string prefix = std::string("worldoil_") + continent.name + "_";
    if (name.rfind(prefix, 0) != 0) continue;
    const std::string part = name.substr(prefix.size(), name.rfind('.') - prefix.size());
    const Region* mine = nullptr;
    for (const Region& r : continent.regions)
      if (part == r.part) mine = &r;
    if (!mine) return false;
    // The coast is stretched over the box of the regions' points and labels, with a margin of sea.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, lon0 = 1e9f, lat0 = 1e9f, lon1 = -1e9f, lat1 = -1e9f;
    for (const Region& r : continent.regions) {
      for (Pt p : {FramePixel(r.x, r.dy), FramePixel(r.labelX, r.labelDy)}) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
    }
    for (Pt p : *continent.outline) {
      lon0 = std::min(lon0, p.x), lat0 = std::min(lat0, p.y), lon1 = std::max(lon1, p.x),
      lat1 = std::max(lat1, p.y);
    }
    const float margin = 55, edge = 8, size = float(c.width());
    x0 = std::max(edge, x0 - margin), x1 = std::min(size - edge, x1 + margin);
    y0 = std::max(edge, y0 - margin), y1 = std::min(size - edge, y1 + margin);
    std::vector<Pt> shape;
    for (Pt p : *continent.outline)
      shape.push_back(
          {x0 + (p.x - lon0) / (lon1 - lon0) * (x1 - x0), y0 + (lat1 - p.y) / (lat1 - lat0) * (y1 - y0)});
    shape = Rounded(shape);
    // The region is the coast's part nearer its own label than any other region's. Its two label
    // lines (the name 24u above the point, the production below, at most 15 letters at 0.6) lie on
    // land, which reaches out to hold them where the coast does not, and on a darker field, so that
    // the game's grey names read on the tinted land.
    const Pt own = FramePixel(mine->labelX, mine->labelDy);
    const float edgeX0 = edge, edgeX1 = size - edge;
    auto inCell = [&](std::vector<Pt> poly) {
      for (Pt& p : poly) p.x = std::clamp(p.x, edgeX0, edgeX1);
      for (const Region& r : continent.regions)
        if (&r != mine) poly = ClipTowards(poly, own, FramePixel(r.labelX, r.labelDy));
      return poly;
    };
    shape = inCell(shape);
    const std::vector<Pt> shore = inCell(RoundedBox(own, 122, 34, 16));
    const std::vector<Pt> field = inCell(RoundedBox(own, 112, 26, 12));
    const Paint land = Paint::flat(rgb(246, 246, 246), 3, rgb(160, 160, 160));
    if (shore.size() >= 3) c.polygon(shore, land);
    if (shape.size() >= 3) c.polygon(shape, land);
    if (field.size() >= 3) c.polygon(field, Paint::flat(rgb(150, 150, 150), 0));
    return true;
  }
  return false;
}

}  // namespace assetgen
