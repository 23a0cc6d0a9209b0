/*
 * Draws the landscape behind a platform page and keeps its two clouds drifting. A table row chosen
 * by the platform's kind supplies colours and pictures, and CreateSharedScenery builds everything
 * from it once. The sky, ground bands, backdrop and clouds are all placed from one ground line, so
 * moving that line moves the whole picture. The nodes hang under a clipping node, or under the
 * layer itself if none could be made. UpdateClouds then advances the cloud records kept in
 * scenery_ and copies their positions to the sprites. The remaining methods tell which figures a
 * kind has.
 */
#include "platforms/PlatformScenery.h"

#include <cmath>
#include <cstdlib>

#include "engine/ClipNode.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "platforms/PlatformLayer.h"

namespace scenery {

// Falls back to a factor of 1 while there is no game manager, so layout code can run without one.
float Unit() {
  GameManagerBase* gm = GameManagerBase::Instance();
  return gm ? gm->GetScaleUnitFactor() : 1.0f;
}

// lrand48 yields 0 to 2147483647, so the quotient stays below 1, but the narrowing to float can
// round the highest values up to exactly 1. Callers must accept both ends of the range.
float Random() { return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0); }

float GroundPlatformTopY(float windowHeight, engine::Size frame) {
  float u = Unit();
  // Aspect is height over width. At 4:3 the line lies 440 units below the window's middle, and at
  // 16:9 about 502, since 140 times 0.444 adds 62. A frame without width is treated as 4:3 to
  // avoid dividing by zero.
  float aspect = frame.width > 0 ? frame.height / frame.width : 4.0f / 3.0f;
  return windowHeight / 2 - (440 * u + 140 * u * (aspect - 4.0f / 3.0f));
}

namespace {

// Gives v the length speed and keeps its direction. A zero vector has no direction and stays zero
// instead of being divided by its length.
void Rescale(engine::Vec2& v, float speed) {
  float length = std::sqrt(v.x * v.x + v.y * v.y);
  if (length > 0) v = v * (1 / length);
  v = v * speed;
}

}  // namespace

// Moves the cloud inside a square around its home and bounces it off the edges at constant speed.
// A random number is drawn on every call, bounce or not, so each update advances the shared
// lrand48 sequence.
void UpdateCloudPosition(float dt, engine::Vec2& position, engine::Vec2 home, engine::Vec2& velocity,
                         float speed) {
  position = position + velocity * dt;
  float q = -0.8f + 1.6f * Random();
  float range = kCloudRange * Unit();
  if (position.x > home.x + range || position.x < home.x - range) {
    // Puts the cloud back exactly on the edge; the strict comparisons above then no longer see it
    // as outside, so it does not turn round again on the spot.
    position.x = position.x > home.x ? home.x + range : home.x - range;
    velocity.x = -velocity.x;
    // Brought to length 1 first so that q, between -0.8 and 0.8, weighs against a direction and
    // not a speed. At speed 10, a velocity of (6, 8) meeting the right edge becomes (-0.6, 0.8),
    // with q of 0.3 then (-0.6, 0.3), and finally about (-8.9, 4.5).
    Rescale(velocity, 1);
    velocity.y = q;
    Rescale(velocity, speed);
  }
  if (position.y > home.y + range || position.y < home.y - range) {
    position.y = position.y > home.y ? home.y + range : home.y - range;
    velocity.y = -velocity.y;
    Rescale(velocity, 1);
    velocity.x = q;
    Rescale(velocity, speed);
  }
}

// A missing name or a picture that fails to load yields an empty sprite, because the callers here
// set properties on the result without checking it.
engine::Sprite* MakeSprite(const char* file) {
  engine::Sprite* sprite = file ? engine::Sprite::create(file) : nullptr;
  return sprite ? sprite : engine::Sprite::create();
}

namespace {

// The row's position is the platform kind, so rows cannot be reordered or inserted in between.
// Picture numbers run one ahead: kind 0 uses the platform_01 files. In each row the two clouds
// take opposite sides of the page.
constexpr KindScenery kKinds[] = {
    {{178, 242, 243},
     {240, 201, 196},
     {176, 126, 129},
     {140, 89, 93},
     {119, 73, 76},
     "platform_01_back.pvr",
     "platform_01_cloud1.pvr",
     0,
     true,
     "platform_01_cloud2.pvr",
     1,
     true},
    {{212, 255, 188},
     {67, 197, 229},
     {67, 197, 229},
     {67, 197, 229},
     {67, 197, 229},
     "platform_02_back.png",
     "platform_02_cloud1.pvr",
     0,
     true,
     "platform_02_cloud2.pvr",
     1,
     true},
    {{184, 255, 209},
     {249, 224, 117},
     {244, 186, 94},
     {187, 62, 60},
     {176, 54, 52},
     "platform_03_back.pvr",
     "platform_03_cloud1.pvr",
     1,
     true,
     "platform_03_cloud2.pvr",
     0,
     true},
    {{255, 230, 232},
     {192, 177, 188},
     {168, 153, 164},
     {88, 73, 89},
     {75, 61, 76},
     "platform_04_back.png",
     "platform_04_cloud1.png",
     1,
     true,
     "platform_04_cloud2.png",
     0,
     true},
    {{255, 252, 190},
     {163, 219, 51},
     {101, 138, 27},
     {71, 100, 14},
     {54, 79, 6},
     "platform_05_back.png",
     "platform_05_cloud1.png",
     0,
     true,
     "platform_05_cloud2.png",
     1,
     true},
    {{177, 243, 255},
     {242, 191, 2},
     {244, 149, 1},
     {243, 81, 33},
     {235, 54, 1},
     "platform_06_back.png",
     "platform_06_cloud1.png",
     1,
     true,
     "platform_06_cloud2.png",
     0,
     true},
    {{255, 255, 210},
     {100, 225, 182},
     {62, 205, 159},
     {42, 128, 120},
     {21, 73, 84},
     "platform_07_back.png",
     "platform_07_cloud1.png",
     1,
     true,
     "platform_07_cloud2.png",
     0,
     true},
    {{156, 237, 255},
     {195, 209, 17},
     {161, 173, 10},
     {103, 68, 37},
     {73, 45, 23},
     "platform_08_back.png",
     "platform_08_cloud1.pvr",
     1,
     true,
     "platform_08_cloud2.pvr",
     0,
     true},
    {{195, 255, 187},
     {113, 201, 237},
     {85, 176, 213},
     {44, 99, 137},
     {37, 90, 127},
     "platform_09_back.png",
     "platform_09_cloud1.png",
     0,
     true,
     "platform_09_cloud2.png",
     1,
     true},
    {{254, 219, 147},
     {255, 255, 255},
     {209, 219, 252},
     {79, 100, 164},
     {60, 80, 141},
     "platform_10_back.png",
     "platform_10_cloud1.png",
     0,
     true,
     "platform_10_cloud2.png",
     1,
     true},
    {{254, 255, 161},
     {255, 150, 201},
     {236, 120, 177},
     {147, 7, 89},
     {125, 1, 74},
     "platform_11_back.png",
     "platform_11_cloud1.png",
     0,
     true,
     "platform_11_cloud2.png",
     1,
     true},
    {{194, 255, 199},
     {249, 224, 117},
     {244, 186, 94},
     {50, 80, 74},
     {45, 73, 68},
     "platform_12_back.png",
     "platform_12_cloud1.png",
     1,
     true,
     "platform_12_cloud2.png",
     0,
     true},
    {{193, 227, 237},
     {255, 255, 255},
     {203, 233, 235},
     {81, 107, 110},
     {69, 90, 93},
     "platform_13_back.png",
     "platform_13_cloud1.png",
     1,
     true,
     "platform_13_cloud2.png",
     0,
     true},
    {{255, 220, 236},
     {249, 168, 60},
     {230, 133, 2},
     {64, 64, 64},
     {55, 55, 55},
     "platform_14_back.png",
     "platform_14_cloud1.png",
     0,
     false,
     "platform_14_cloud2.png",
     1,
     false},
};

}  // namespace

// Returns null for a kind outside the table, and CreateSharedScenery then builds nothing.
const KindScenery* SceneryOfKind(int kind) {
  return kind >= 0 && kind < static_cast<int>(std::size(kKinds)) ? &kKinds[kind] : nullptr;
}

}  // namespace scenery

// --- the platform's side ---

float PlatformLayer::GetGroundPlatformTopY() const {
  engine::Window& window = engine::Window::shared();
  return scenery::GroundPlatformTopY(window.visibleSize().height, window.frameSize());
}

// The band heights are constants in scale units, multiplied on each call. The bands below are
// placed from these same getters, so a changed height shifts everything under it.
float PlatformLayer::GetGroundPlatformHeight() const {
  return scenery::kGroundPlatformHeight * scenery::Unit();
}
float PlatformLayer::GetGroundLayerTopHeight() const {
  return scenery::kGroundLayerTopHeight * scenery::Unit();
}
float PlatformLayer::GetGroundLayerBottomHeight() const {
  return scenery::kGroundLayerBottomHeight * scenery::Unit();
}

engine::ClipNode* PlatformLayer::GetClippingNode() {
  // Made on first use with the window size of that moment and kept from then on. If creation
  // fails, the next call tries again.
  if (!clippingNode_) {
    engine::Size win = engine::Window::shared().visibleSize();
    clippingNode_ = engine::ClipNode::create({0, 0, win.width, win.height});
    if (clippingNode_) addChild(clippingNode_, 0);
  }
  return clippingNode_;
}

// Drops and labels convert their positions into this node's space, so whatever shares coordinates
// with the page has to use the same parent.
engine::Node* PlatformLayer::GetPageParent() {
  engine::Node* clip = GetClippingNode();
  return clip ? clip : this;
}

void PlatformLayer::AddChildToClippingNode(engine::Node* node, int z) {
  if (node) GetPageParent()->addChild(node, z);
}

namespace {

// A rectangle of the plain white picture in a colour.
engine::Sprite* Band(const engine::Color3B& colour, engine::Vec2 anchor, engine::Vec2 at, engine::Size size) {
  engine::Sprite* sprite = scenery::MakeSprite("empty_texture.png");
  sprite->setColor(colour);
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  sprite->setTextureRect({0, 0, size.width, size.height});
  return sprite;
}

}  // namespace

void PlatformLayer::CreateSky(const engine::Color3B& colour) {
  engine::Size win = engine::Window::shared().visibleSize();
  float g = GetGroundPlatformTopY();
  // Stands on the ground line and reaches the window's top, while the first ground band hangs from
  // the same line, so the two meet without a gap.
  scenery_.sky = Band(colour, {0, 0}, {0, g}, {win.width, win.height - g});
  AddChildToClippingNode(scenery_.sky, 1);
}

void PlatformLayer::CreateGroundPlatform(const engine::Color3B& colour) {
  float g = GetGroundPlatformTopY();
  scenery_.groundPlatform =
      Band(colour, {0, 1}, {0, g}, {engine::Window::shared().visibleSize().width, GetGroundPlatformHeight()});
  AddChildToClippingNode(scenery_.groundPlatform, 1);
}

void PlatformLayer::CreateGroundLayerTop(const engine::Color3B& colour) {
  float y = GetGroundPlatformTopY() - GetGroundPlatformHeight();
  scenery_.groundLayerTop =
      Band(colour, {0, 1}, {0, y}, {engine::Window::shared().visibleSize().width, GetGroundLayerTopHeight()});
  AddChildToClippingNode(scenery_.groundLayerTop, 1);
}

void PlatformLayer::CreateGroundLayerBottom(const engine::Color3B& colour) {
  // Starts where the bands above end, so this sum has to name each of them.
  float y = GetGroundPlatformTopY() - GetGroundPlatformHeight() - GetGroundLayerTopHeight();
  scenery_.groundLayerBottom = Band(
      colour, {0, 1}, {0, y}, {engine::Window::shared().visibleSize().width, GetGroundLayerBottomHeight()});
  AddChildToClippingNode(scenery_.groundLayerBottom, 1);
}

void PlatformLayer::CreateGroundBase(const engine::Color3B& colour) {
  float y = GetGroundPlatformTopY() - GetGroundPlatformHeight() - GetGroundLayerTopHeight() -
            GetGroundLayerBottomHeight();
  // Down to the window's bottom.
  scenery_.groundBase =
      Band(colour, {0, 1}, {0, y}, {engine::Window::shared().visibleSize().width, y > 0 ? y : 0});
  AddChildToClippingNode(scenery_.groundBase, 1);
}

void PlatformLayer::CreateBackdrop(const char* file) {
  scenery_.backdrop = scenery::MakeSprite(file);
  scenery_.backdrop->setAnchorPoint({0.5f, 0});
  scenery_.backdrop->setPosition({engine::Window::shared().visibleSize().width / 2, GetGroundPlatformTopY()});
  // Layer 6 lies between the two cloud layers, 5 and 7, and above the colour bands at 1.
  AddChildToClippingNode(scenery_.backdrop, 6);
}

void PlatformLayer::CreateCloud(PlatformSceneryNodes::Cloud& cloud, const char* file, int side,
                                bool inFront) {
  float u = scenery::Unit();
  float w = engine::Window::shared().visibleSize().width;
  float r1 = scenery::Random();
  float r2 = scenery::Random();
  // Side 1 centres the cloud on a quarter of the width, any other value on three quarters, with up
  // to 140 units of shift either way. On a width of 640 with a unit of 1, side 1 and r1 of 0.75
  // give 160 + 70 = 230. The height is 1000 to 1300 units above the ground line.
  cloud.home = {w * (side == 1 ? 0.25f : 0.75f) + (280 * r1 - 140) * u,
                GetGroundPlatformTopY() + (1000 + 300 * r2) * u};
  cloud.position = cloud.home;
  cloud.sprite = scenery::MakeSprite(file);
  cloud.sprite->setPosition(cloud.home);
  AddChildToClippingNode(cloud.sprite, inFront ? 7 : 5);
  float r3 = scenery::Random();
  float r4 = scenery::Random();
  cloud.speed = (6 + 4 * r3) * u;
  // A random heading, turned from degrees to radians; r4 of 0.25 is 90 degrees, straight up.
  // Cosine and sine form a vector of length 1, so the velocity starts out at exactly cloud.speed.
  float angle = 360 * r4 * 3.14159265358979f / 180;
  cloud.velocity = engine::Vec2(std::cos(angle), std::sin(angle)) * cloud.speed;
}

void PlatformLayer::CreateCloudSmall(const char* file, int side, bool inFront) {
  CreateCloud(scenery_.cloudSmall, file, side, inFront);
}

void PlatformLayer::CreateCloudBig(const char* file, int side, bool inFront) {
  CreateCloud(scenery_.cloudBig, file, side, inFront);
}

void PlatformLayer::UpdateCloudPosition(float dt, engine::Vec2& position, engine::Vec2 home,
                                        engine::Vec2& velocity, float speed) {
  // The namespace must be named here: unqualified, the call would find this method and recurse
  // without end.
  scenery::UpdateCloudPosition(dt, position, home, velocity, speed);
}

void PlatformLayer::UpdateClouds(float dt) {
  for (PlatformSceneryNodes::Cloud* cloud : {&scenery_.cloudSmall, &scenery_.cloudBig}) {
    // Clouds have no sprite until the scenery is built, so updates before that do nothing.
    if (!cloud->sprite) continue;
    UpdateCloudPosition(dt, cloud->position, cloud->home, cloud->velocity, cloud->speed);
    cloud->sprite->setPosition(cloud->position);
  }
}

void PlatformLayer::CreateSharedScenery() {
  const scenery::KindScenery* s = scenery::SceneryOfKind(Kind);
  // The sky doubles as the mark that the scenery exists; a second call would otherwise stack
  // another set of nodes on the first.
  if (!s || scenery_.sky) return;
  CreateSky(s->sky);
  CreateGroundPlatform(s->groundPlatform);
  CreateGroundLayerTop(s->groundLayerTop);
  CreateGroundLayerBottom(s->groundLayerBottom);
  CreateGroundBase(s->groundBase);
  CreateBackdrop(s->backdrop);
  CreateCloudSmall(s->cloudSmall, s->cloudSmallSide, s->cloudSmallInFront);
  CreateCloudBig(s->cloudBig, s->cloudBigSide, s->cloudBigInFront);
}

// Lists the exceptions, so a new kind gets workers unless it is added here. Each excluded kind has
// its own query below.
bool PlatformLayer::HasWorkers() const {
  return !IsKind(PlatformKind::Geo) && !IsKind(PlatformKind::ScienceLab) && !IsKind(PlatformKind::Monsters) &&
         !IsKind(PlatformKind::Zombies) && !IsKind(PlatformKind::Aliens);
}
bool PlatformLayer::HasGeologistAndGeophysicist() const { return IsKind(PlatformKind::Geo); }
bool PlatformLayer::HasScientist() const { return IsKind(PlatformKind::ScienceLab); }
bool PlatformLayer::HasMonsters() const { return IsKind(PlatformKind::Monsters); }
bool PlatformLayer::HasZombies() const { return IsKind(PlatformKind::Zombies); }
bool PlatformLayer::HasAliens() const { return IsKind(PlatformKind::Aliens); }
// The robot's kind is not among the exceptions in HasWorkers, so it answers true to both.
bool PlatformLayer::HasRobot() const { return IsKind(PlatformKind::Robot); }
