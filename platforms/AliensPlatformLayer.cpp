/*
 * Runs a platform's machine: a turning gear, three pointers, a dripping oil drop, two aliens and a
 * console sound. Setup creates the sprites, placed from the machine's left and bottom edges.
 * SetVisibleWorkingPlatform resets the motion state and spawns the aliens, ShowWorkingPlatform
 * grows the parts in, and update moves them each frame while State is Working. A part with a
 * running action is left alone until the action ends, so actions and frame updates never set the
 * same sprite at once.
 */
#include "platforms/AliensPlatformLayer.h"

#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"

namespace {

constexpr int kMachineZ = 12;
constexpr int kGearZ = 9;
constexpr int kPointerZ = 15;
constexpr int kDropZ = 9;
constexpr int kBubblesZ = 18;
constexpr int kAlienZ = 22;
constexpr float kMachineDepth = 82;
constexpr float kGearX = 844, kGearY = 612;
constexpr float kDropX = 1054;
// Heights above the machine's bottom, in u. The fall is shorter than 272 u, so at 300 u per second
// it takes under about 0.91 s; with 0.2 s of forming, a drop is normally gone before the next is
// due after 2 s.
constexpr float kDropFormY = 400, kDropLandY = 128;
constexpr float kDropFormTime = 0.2f;
constexpr float kDropInterval = 2.0f;
constexpr float kDropFallSpeed = 300;  // u per second
constexpr float kGearSpeed = 360;      // degrees per second
// This pointer sweeps down 90 degrees in 0.3 s, then jumps back; the next one sweeps up 60 degrees
// in 0.12 s.
constexpr float kPointerBSpeed = 300, kPointerBFrom = 360, kPointerBTo = 270;
constexpr float kPointerCSpeed = 500, kPointerCFrom = 170, kPointerCTo = 230;
constexpr float kPointerAStart = -30, kPointerAMin = -90, kPointerAMax = 0;
constexpr float kPointerCStart = 210;
constexpr float kConsoleMin = 3, kConsoleSpread = 3;
constexpr float kPoseChangeMin = 3, kPoseChangeMax = 5;
const engine::Vec2 kPointerPivot{0.5f, 0.15f};

struct Dial {
  const char* file;
  float x, y;  // u from the machine's left edge and bottom
};
constexpr Dial kDials[3] = {
    {"platform_13_machine_pointer2.png", 798, 1036},
    {"platform_13_machine_pointer2.png", 132, 816},
    {"platform_13_machine_pointer1.png", 796, 800},
};

struct Spot {
  float x, y;  // u; y from the ground platform's top
};
constexpr Spot kAlienSpots[AliensPlatformLayer::kAlienCount] = {{220, 36}, {1354, -60}};
constexpr const char* kConsoleSounds[] = {"aliens_console1", "aliens_console2", "aliens_console3"};

// Position and depth are in u, with depth counted downward from the ground platform's top. The
// table's size comes from the class: an extra row does not compile, and a missing one is
// zero-filled, with scale 0.
struct Decoration {
  float x, depth, scale;
  bool flipY;
};
// clang-format off
constexpr Decoration kDecorations[AliensPlatformLayer::kDecorationCount] = {
    {150, 360, 1, false},
    {150, 486, 1, true},
    {270, 500, 1, false},
    {1314, 508, 1, false},
    {1244, 634, 1, true},
    {552, 262, 0.9f, false},
    {658, 256, 0.9f, true},
    {796, 500, 0.9f, false},
    {902, 494, 0.9f, true},
    {1208, 346, 1, false},
    {1326, 332, 1, true},
    {1444, 346, 1, false},
    {1386, 820, 1, false},
    {1386, 946, 1, true},
    {1266, 960, 1, false},
    {222, 968, 1, false},
    {292, 1094, 1, true},
    {984, 722, 0.9f, false},
    {878, 716, 0.9f, true},
    {740, 960, 0.9f, false},
    {634, 954, 0.9f, true},
    {328, 806, 1, false},
    {210, 792, 1, true},
    {92, 806, 1, false},
};
// clang-format on

}  // namespace

AliensPlatformLayer::~AliensPlatformLayer() {
  // Pairs with the retain in Setup.
  if (dropForming_) dropForming_->release();
}

void AliensPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  consoleSoundTime_ = WallClockNow();
  consoleSoundInterval_ = kConsoleMin + kConsoleSpread * DrawRandom();
  machine_ = CreateMachineSprite("platform_13_machine.png", {winW * 0.5f, top - kMachineDepth * u}, {0.5f, 0},
                                 kMachineZ);
  // The machine is anchored at its bottom centre, so half its width leads to the left edge the
  // other offsets count from.
  const float left = machine_ ? machine_->getPositionX() - GetSpriteHalfWidth(machine_) : 0;
  const float bottom = machine_ ? machine_->getPositionY() : top - kMachineDepth * u;
  gear_ = CreateMachineSprite("platform_13_machine_gear.png", {left + kGearX * u, bottom + kGearY * u},
                              {0.5f, 0.5f}, kGearZ);
  for (int i = 0; i < 3; ++i)
    pointers_[i] = CreateMachineSprite(kDials[i].file, {left + kDials[i].x * u, bottom + kDials[i].y * u},
                                       kPointerPivot, kPointerZ);
  // Anchored at its top edge, so it stretches downward while forming. The height of 0 is a
  // placeholder: UpdateOilDrop sets the real one before showing it.
  oilDrop_ = CreateMachineSprite("platform_13_oil_drop.png", {left + kDropX * u, 0}, {0.5f, 1}, kDropZ);
  dropForming_ = engine::ScaleTo::create(kDropFormTime, 1.0f);
  // The same action is run again for each drop, so this object holds its own reference between
  // runs.
  if (dropForming_) dropForming_->retain();
  for (const Decoration& d : kDecorations) CreateGroundDecoration(d.x * u, d.depth * u, d.scale, d.flipY);
  for (Alien*& alien : aliens_) alien = nullptr;
}

void AliensPlatformLayer::CreateGroundDecoration(float x, float depth, float scale, bool flipY) {
  engine::Sprite* sprite =
      CreateDecoration("platform_13_ground_decoration.png", {x, GetGroundPlatformTopY() - depth});
  if (!sprite || decorationCount_ >= kDecorationCount) return;
  sprite->setScale(scale);
  sprite->setFlippedY(flipY);
  groundDecorations_[decorationCount_++] = sprite;
}

// Each start angle lies within the range UpdatePointers sweeps, so the first frame continues from
// it without a jump.
void AliensPlatformLayer::SetPointerRotations() {
  if (pointers_[0]) pointers_[0]->setRotation(kPointerAStart);
  if (pointers_[1]) pointers_[1]->setRotation(kPointerBFrom);
  if (pointers_[2]) pointers_[2]->setRotation(kPointerCStart);
}

void AliensPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!machine_) return;
  for (engine::Sprite* s : {machine_, gear_, pointers_[0], pointers_[1], pointers_[2]})
    if (s) s->setVisible(visible);
  // Hidden in both cases; when the platform is shown, the first drop appears only after a full
  // kDropInterval.
  if (oilDrop_) oilDrop_->setVisible(false);
  if (!visible) {
    HideCharacters(aliens_);
    return;
  }
  pointerADirection_ = lrand48() % 100 > 49 ? 1.0f : -1.0f;
  pointerASpeed_ = 60 + 120 * DrawRandom();
  pointerATimer_ = 1 + 2 * DrawRandom();
  oilDropTimer_ = kDropInterval;
  SetPointerRotations();
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  MainLayerPools* pools = Pools();
  for (int i = 0; i < kAlienCount; ++i) {
    Alien*& alien = aliens_[i];
    // Aliens are created at the first showing and reused later; one that could not be created is
    // tried again next time. Spawn runs at every showing.
    if (!alien && pools && (alien = pools->CreateAlien(GetPageParent(), kAlienZ, this)))
      alien->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
    if (alien) alien->Spawn({kAlienSpots[i].x * u, top + kAlienSpots[i].y * u}, 0);
  }
}

void AliensPlatformLayer::ShowWorkingPlatform() {
  Grow(machine_, false);
  Grow(gear_, true);
  for (engine::Sprite* pointer : pointers_) Grow(pointer, false);
  SetPointerRotations();
}

void AliensPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State == Working) {
    if (gear_ && gear_->getNumberOfRunningActions() == 0) {
      float r = gear_->getRotation() + kGearSpeed * dt;
      // One subtraction is enough for frames up to a second: 355 degrees plus 7.2 for a 0.02 s
      // frame gives 362.2, then 2.2.
      if (r >= 360) r -= 360;
      gear_->setRotation(r);
    }
    UpdatePointers(dt);
    UpdateOilDrop(dt);
  }
  UpdateConsoleSound();
}

// The first pointer wanders between its limits, turning at random moments; the other two repeat a
// one-way sweep.
void AliensPlatformLayer::UpdatePointers(float dt) {
  if (engine::Sprite* a = pointers_[0]; a && a->getNumberOfRunningActions() == 0) {
    float r = a->getRotation() + pointerASpeed_ * pointerADirection_ * dt;
    pointerATimer_ -= dt;
    // Holds unless the last branch clears it. The limits are tested before the timer, so a pointer
    // at a limit is sent back inward even if its timer ran out in the same frame. With a draw of
    // 0.5 the next stretch runs at 150 degrees per second for 0.45 s.
    bool turned = true;
    if (r > kPointerAMax) {
      r = kPointerAMax;
      pointerADirection_ = -1;
    } else if (r < kPointerAMin) {
      r = kPointerAMin;
      pointerADirection_ = 1;
    } else if (pointerATimer_ <= 0) {
      pointerADirection_ = -pointerADirection_;
    } else {
      turned = false;
    }
    if (turned) {
      pointerASpeed_ = 120 + 60 * DrawRandom();
      pointerATimer_ = 0.3f + 0.3f * DrawRandom();
    }
    a->setRotation(r);
  }
  if (engine::Sprite* b = pointers_[1]; b && b->getNumberOfRunningActions() == 0) {
    float r = b->getRotation() - kPointerBSpeed * dt;
    // The overshoot is dropped: 272 less 4.8 is 267.2, below 270, so the sweep restarts at exactly
    // 360.
    b->setRotation(r < kPointerBTo ? kPointerBFrom : r);
  }
  if (engine::Sprite* c = pointers_[2]; c && c->getNumberOfRunningActions() == 0) {
    float r = c->getRotation() + kPointerCSpeed * dt;
    c->setRotation(r > kPointerCTo ? kPointerCFrom : r);
  }
}

void AliensPlatformLayer::UpdateOilDrop(float dt) {
  // The drop's timer stands still too while the machine has an action running.
  if (!machine_ || !oilDrop_ || machine_->getNumberOfRunningActions() != 0) return;
  const float u = scenery::Unit();
  const float machineY = machine_->getPositionY();
  oilDropTimer_ -= dt;
  if (oilDropTimer_ <= 0) {
    oilDropTimer_ = kDropInterval;
    oilDrop_->setVisible(true);
    oilDrop_->setPositionY(machineY + kDropFormY * u);
    // Starts flat; the forming action stretches it to full height, and the running-action check
    // below holds back the fall until that is done.
    oilDrop_->setScaleY(0);
    if (dropForming_) oilDrop_->runAction(dropForming_);
    if (IsPageCurrent()) PlayPageSound("aliens_oilspawn");
  }
  if (!oilDrop_->isVisible() || oilDrop_->getNumberOfRunningActions() != 0) return;
  const float height = oilDrop_->getContentSize().height;
  // The position is the drop's top edge, so adding its height lets the lower edge stop at
  // kDropLandY. With u = 1 and a drop 30 high, the top stops 158 above the machine's bottom.
  const float landing = machineY + kDropLandY * u + height;
  float y = oilDrop_->getPositionY() - kDropFallSpeed * u * dt;
  if (y > landing) {
    oilDrop_->setPositionY(y);
    return;
  }
  // Into the machine with a splash.
  oilDrop_->setPositionY(landing);
  // Being hidden is what ends the fall; the checks above then return early until the timer brings
  // the next drop.
  oilDrop_->setVisible(false);
  if (MainLayerPools* pools = Pools())
    if (ParticleEffect* bubbles = pools->CreateParticleEffect(
            static_cast<int>(ParticleEffectKind::AliensOilDropBubbles), kBubblesZ, GetPageParent()))
      bubbles->SetPosition({oilDrop_->getPositionX(), landing - height * 0.5f}, false);
  if (IsPageCurrent()) PlayPageSound("aliens_oildrop");
}

void AliensPlatformLayer::UpdateConsoleSound() {
  const double now = WallClockNow();
  // On a page that is not current, time and interval stay unchanged, so a sound that is due waits
  // for the page. On a current page that is not Working, the interval restarts silently.
  if (!IsDue(now, consoleSoundTime_, consoleSoundInterval_) || !IsPageCurrent()) return;
  consoleSoundTime_ = now;
  consoleSoundInterval_ = kConsoleMin + kConsoleSpread * DrawRandom();
  if (State == Working) PlayPageSound(kConsoleSounds[lrand48() % 3]);
}
