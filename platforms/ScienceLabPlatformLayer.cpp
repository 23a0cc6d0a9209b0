/*
 * Builds the lab page and keeps its parts moving: blinking lights, a looping fluid surface, wires
 * that stretch with a worker below them, and sounds at random intervals. Setup places the sprites
 * from the lab's left edge and the ground line; SetVisibleWorkingPlatform shows them and spawns
 * the characters; ShowWorkingPlatform grows them and draws the light timers. update then drives
 * the rest, holding back the lights while the lab has a running action and the stretching while
 * the wires have one. The bubbles come and go through the spawn and hide methods, a null pointer
 * meaning there are none.
 */
#include "platforms/ScienceLabPlatformLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/ParticleEffect.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

// From back to front: the lab, its lights and wires, the characters, the fluid, the bubbles.
constexpr int kLabZ = 9;
constexpr int kLightZ = 12;
constexpr int kFluidZ = 18;
constexpr int kWiresZ = 12;
constexpr int kBubblesZ = 21;
constexpr int kCharacterZ = 13;
// Light i stands 442 + 44 * i units from the lab's left edge: 442, 486, 530 and 574. A square and
// an arrow share each x, the arrow 68 units lower.
constexpr float kLightX = 442, kLightStep = 44, kSquareY = 376, kArrowY = 308;
// The column's bottom centre and its size. Its top, where the moving surface sits, is 134 + 590 =
// 724 units above the ground line.
constexpr float kColumnX = 1088, kColumnY = 134, kColumnW = 370, kColumnH = 590;
// 166 of 255, about 65 %, so what stands behind the fluid shows through.
constexpr uint8_t kFluidOpacity = 166;
constexpr float kFluidFrameDelay = 0.2f;
constexpr float kWiresY = 822;
constexpr float kWireStretch = 0.05f;  // of their length, a second
constexpr float kWireLongest = 1.05f;
// Measured from the wires' centre line and from their lower end.
constexpr float kHangingX = 16, kHangingBelow = 248;
constexpr int kHangingPose = 26;
constexpr float kScientistX = 280, kScientistY = 40;
constexpr float kBlinkMin = 0.5f;
// A wait is 5 + 10 * R() seconds, so from 5 to just under 15.
constexpr float kSoundMin = 5, kSoundSpread = 10;
const engine::Color3B kFluidColour{243, 171, 11};

// clang-format off
const engine::Color3B kSquareColours[] = {
    {251, 183, 24},
    {237, 91, 40},
    {200, 209, 218},
    {227, 226, 24},
};
// Like the square colours, one entry per light: Setup indexes both tables with i below kLights, so
// a higher count needs more entries in each.
const engine::Color3B kArrowColours[] = {
    {242, 88, 50},
    {227, 226, 24},
    {50, 177, 242},
    {200, 209, 218},
};
// Runs up and back without doubling frame 1 or 5, so the last 2 leads straight into the first 1.
// Eight frames of 0.2 s make a loop of 1.6 s.
constexpr int kFluidFrames[] = {1, 2, 3, 4, 5, 4, 3, 2};
struct Decoration {
  int index;
  float x, depth;
};
// x and depth are in units; Setup scales them before placing the picture.
constexpr Decoration kDecorations[] = {
    {1, 954, 308},
    {3, 1316, 400},
    {4, 214, 400},
    {2, 740, 542},
    {2, 866, 616},
    {1, 582, 748},
    {3, 220, 840},
    {4, 1322, 840},
    {2, 796, 982},
    {2, 670, 1056},
};
// clang-format on

float R() { return scenery::Random(); }

}  // namespace

// Matches the retain in Setup.
ScienceLabPlatformLayer::~ScienceLabPlatformLayer() {
  if (fluidAnimation_) fluidAnimation_->release();
}

void ScienceLabPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);  // with the sky, ground, backdrop and clouds of this kind
  const double now = WallClockNow();
  // Both waits start at setup, each with its own draw, so the two sounds do not run in step.
  bubbleSoundTime_ = now;
  bubbleSoundInterval_ = kSoundMin + kSoundSpread * R();
  computerSoundTime_ = now;
  computerSoundInterval_ = kSoundMin + kSoundSpread * R();

  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  lab_ = CreateMachineSprite("platform_10_science_lab.png", {winW * 0.5f, top}, {0.5f, 0}, kLabZ);
  // Where the lab is missing, the other parts are laid out from the window's middle instead.
  const float left = lab_ ? lab_->getPositionX() - GetSpriteHalfWidth(lab_) : winW * 0.5f;
  for (int i = 0; i < kLights; ++i) {
    const float x = left + kLightX * u + static_cast<float>(i) * kLightStep * u;
    squares_[i] = CreateMachineSprite("platform_10_computer_square.png", {x, top + kSquareY * u},
                                      {0.5f, 0.5f}, kLightZ);
    if (squares_[i]) squares_[i]->setColor(kSquareColours[i]);
    arrows_[i] =
        CreateMachineSprite("platform_10_computer_arrow.png", {x, top + kArrowY * u}, {0.5f, 0.5f}, kLightZ);
    if (arrows_[i]) arrows_[i]->setColor(kArrowColours[i]);
  }
  const engine::Vec2 column{left + kColumnX * u, top + kColumnY * u};
  // The column needs no drawn picture: the rect gives its size and the colour its tint.
  if ((fluidColumn_ = CreateMachineSprite("empty_texture.png", column, {0.5f, 0}, kFluidZ))) {
    fluidColumn_->setTextureRect({0, 0, kColumnW * u, kColumnH * u});
    fluidColumn_->setColor(kFluidColour);
    fluidColumn_->setOpacity(kFluidOpacity);
  }
  // The finished loop is retained because the layer keeps it for its whole life; update hands the
  // same action to KeepLooping instead of building a new one.
  if (engine::Animation* animation = engine::Animation::create()) {
    char file[48];
    for (int frame : kFluidFrames) {
      std::snprintf(file, sizeof file, "platform_10_experiment_fluid%i.png", frame);
      animation->addSpriteFrameWithFile(file);
    }
    animation->setDelayPerUnit(kFluidFrameDelay);
    if ((fluidAnimation_ = engine::RepeatForever::create(engine::Animate::create(animation))))
      fluidAnimation_->retain();
  }
  // Its bottom edge rests on the column's top, and it has the same colour and opacity, so the two
  // look like one body of fluid.
  if ((fluidTop_ = CreateMachineSprite("platform_10_experiment_fluid1.png",
                                       {column.x, column.y + kColumnH * u}, {0.5f, 0}, kFluidZ))) {
    fluidTop_->setColor(kFluidColour);
    fluidTop_->setOpacity(kFluidOpacity);
  }
  // Anchored at the top, so the scaling in StretchWires moves just the lower end.
  wires_ = CreateMachineSprite("platform_10_experiment_wires.png", {column.x, top + kWiresY * u}, {0.5f, 1},
                               kWiresZ);
  for (const Decoration& d : kDecorations) CreateGroundDecoration(d.index, d.x * u, d.depth * u);
  scientist_ = nullptr;
  worker_ = nullptr;
}

void ScienceLabPlatformLayer::CreateGroundDecoration(int index, float x, float depth) {
  char file[48];
  std::snprintf(file, sizeof file, "platform_10_ground_decoration%i.png", index);
  // Appended at the tail, so the list keeps the table's order; a missing picture is left out.
  if (engine::Sprite* s = CreateDecoration(file, {x, GetGroundPlatformTopY() - depth}))
    groundDecorations_.AddAfter(groundDecorations_.tail, s);
}

void ScienceLabPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  if (!lab_) return;
  for (engine::Sprite* s : {lab_, fluidColumn_, fluidTop_, wires_})
    if (s) s->setVisible(visible);
  for (int i = 0; i < kLights; ++i)
    for (engine::Sprite* s : {squares_[i], arrows_[i]})
      if (s) s->setVisible(visible);
  if (!visible) {
    HideCharacters({scientist_, worker_});
    return;
  }
  // A showing begins with the wires getting longer, whichever way they were going before.
  wireDirection_ = 1;
  const float u = scenery::Unit();
  MainLayerPools* pools = Pools();
  // Made and set up at the first showing, then kept; later showings spawn the same scientist
  // again.
  if (!scientist_ && pools && (scientist_ = pools->CreateScientist(GetPageParent(), kCharacterZ, this)))
    scientist_->SetupPoseChangeParams(3, 5);
  if (scientist_) scientist_->Spawn({kScientistX * u, GetGroundPlatformTopY() + kScientistY * u}, 0);
  // The hanging worker keeps one pose, never walks and is never mirrored.
  if (!worker_ && pools && (worker_ = pools->CreateWorker(GetPageParent(), kCharacterZ, this))) {
    worker_->AddAvailablePose(kHangingPose);
    worker_->SetCanFlip(false);
  }
  // The content height ignores the scale, so this is the worker's place at scale 1, the same as
  // StretchWires gives for s = 1. The two formulas have to change together.
  if (worker_ && wires_) {
    const engine::Vec2 end{wires_->getPositionX() + kHangingX * u,
                           wires_->getPositionY() - wires_->getContentSize().height - kHangingBelow * u};
    worker_->Spawn(end, 0);
  }
}

void ScienceLabPlatformLayer::ShowWorkingPlatform() {
  Grow(lab_, false);
  for (int i = 0; i < kLights; ++i) {
    Grow(squares_[i], true);
    // Each light gets its own first wait, so the eight do not blink together.
    squareTimers_[i] = kBlinkMin + R();
    Grow(arrows_[i], true);
    arrowTimers_[i] = kBlinkMin + R();
  }
  Grow(fluidColumn_, false);
  // Takes the loop off the surface before it grows; update brings it back through KeepLooping.
  if (fluidTop_) fluidTop_->stopAllActions();
  Grow(fluidTop_, false);
  Grow(wires_, false);
}

void ScienceLabPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  // A call while bubbles are running does nothing, so the effect is not doubled and the pointer
  // needed to stop it is not lost.
  if (bubbles_ || !pools || !fluidColumn_) return;
  bubbles_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::ScienceLabBubbles), kBubblesZ,
                                         GetPageParent());
  // This is the centre of the column's bottom edge, as the column is anchored there.
  if (bubbles_) bubbles_->SetPosition(fluidColumn_->getPosition(), true);
}

void ScienceLabPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  if (!bubbles_) return;
  bubbles_->Stop(true);
  // Cleared so that the next spawn makes a new effect.
  bubbles_ = nullptr;
}

// Each light stays on or off for 0.5 to 1.5 s.
void ScienceLabPlatformLayer::BlinkLights(float dt) {
  // Counts one light's timer down and flips the light at zero or below. The overshoot is dropped:
  // with 0.01 s left and a step of 0.016 s the light flips, and the new wait is again at least 0.5
  // s.
  auto blink = [dt](engine::Sprite* light, float& timer) {
    if ((timer -= dt) > 0) return;
    timer = kBlinkMin + R();
    if (light) light->setVisible(!light->isVisible());
  };
  for (int i = 0; i < kLights; ++i) {
    blink(squares_[i], squareTimers_[i]);
    blink(arrows_[i], arrowTimers_[i]);
  }
}

// The wires stretch by 5 % in a second and contract again, and the worker hangs at their end.
void ScienceLabPlatformLayer::StretchWires(float dt) {
  // A step of 0.02 s changes the scale by 0.02 * 0.05 = 0.001. The wires are used unchecked here,
  // so the caller has to make sure they exist.
  float s = wires_->getScaleY() + wireDirection_ * dt * kWireStretch;
  // A limit is tested only while the scale moves towards it, and the scale is then set exactly on
  // it, so a long step cannot carry the wires past their range.
  if (wireDirection_ < 0 && s <= 1.0f) {
    s = 1.0f;
    wireDirection_ = 1;
  } else if (wireDirection_ > 0 && s >= kWireLongest) {
    s = kWireLongest;
    wireDirection_ = -1;
  }
  wires_->setScaleY(s);
  if (worker_) {
    const float u = scenery::Unit();
    // Wires 400 high end 20 lower at scale 1.05 than at scale 1, and the worker goes down by the
    // same 20.
    worker_->SetPositionY(wires_->getPositionY() - s * wires_->getContentSize().height - kHangingBelow * u,
                          true);
  }
}

void ScienceLabPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !lab_) return;
  KeepLooping(fluidTop_, fluidAnimation_);
  // The light timers stand still until the lab has no running action, so no light is switched
  // while the lab is still growing.
  if (lab_->getNumberOfRunningActions() == 0) BlinkLights(dt);
  // Waits for the wires' own actions so that the scale is not driven from two sides, and makes the
  // null check StretchWires depends on.
  if (wires_ && wires_->getNumberOfRunningActions() == 0) StretchWires(dt);
  if (!IsPageCurrent()) return;  // what falls due meanwhile is heard on the page's return
  const double now = WallClockNow();
  // The next wait counts from now, not from when the sound fell due, so a long absence ends in one
  // sound and not a backlog.
  if (IsDue(now, bubbleSoundTime_, bubbleSoundInterval_)) {
    bubbleSoundTime_ = now;
    bubbleSoundInterval_ = kSoundMin + kSoundSpread * R();
    PlayPageSound("scilab_bubbles");
  }
  if (IsDue(now, computerSoundTime_, computerSoundInterval_)) {
    computerSoundTime_ = now;
    computerSoundInterval_ = kSoundMin + kSoundSpread * R();
    static const char* const kComputers[] = {"scilab_computer1", "scilab_computer2", "scilab_computer3"};
    // lrand48 is never negative, so the remainder is 0, 1 or 2 and stays inside the table.
    PlayPageSound(kComputers[lrand48() % 3]);
  }
}
