/*
 * Builds the extraction machine out of separate sprites and animates them by hand each frame while
 * the platform works. Setup creates and places the parts, SetVisibleWorkingPlatform puts their
 * timers and directions back to a start and brings in the workers, and ShowWorkingPlatform plays
 * the opening. After that, update drives the pump group, the dial needles and the wave display
 * from timers that are redrawn at random. The engine hum follows two conditions, the page being
 * current and the state being Working, and audioId_ holds the running loop.
 */
#include "platforms/OilExtractorPlatformLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MySprite.h"
#include "framework/ParticleEffect.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"
#include "platforms/Worker.h"

namespace {

constexpr int kExtractorZ = 9;
constexpr int kPumpZ = 15;
constexpr int kPumpPointerZ = 18;
constexpr int kGaugeZ = 12;
constexpr int kBubblesZ = 15;
constexpr int kWorkerAZ = 10;
constexpr int kWorkerBZ = 13;
// Lengths here are multiplied by scenery::Unit() where they are used. Machine parts take x from
// the extractor's left edge and y from its foot, but the bubbles take x from its centre, and the
// pump pointer takes y from the pump.
constexpr float kExtractorDepth = 86;
constexpr float kPumpX = 650, kPumpY = 402;
constexpr float kPumpPointerY = -18;
constexpr float kPumpWheelY = 122;
constexpr float kOilDropY = 220;
constexpr float kDialX = 206, kDialY = 212;
constexpr float kSmallPointerAX = 466, kSmallPointerBX = 514, kSmallPointerY = 636;
constexpr float kDisplayX = 174, kDisplayY = 418, kDisplayW = 156;
constexpr float kDisplayScrollEnd = 229;  // the picture's lines, in texture points
constexpr float kBubblesX = -390, kBubblesY = 618;
constexpr float kGrowTime = 0.5f;
constexpr float kPumpBobSpeed = 200, kPumpBob = 6;
constexpr float kWheelSpeed = 180;
constexpr float kDropFirstWait = 1.0f, kDropWait = 1.5f, kDropSwellTime = 0.2f;
constexpr float kDropStartSpeed = 100, kDropGravity = 400;  // not scaled: as on every screen
constexpr float kSmallPointerAngle = 40;
constexpr float kDisplaySpeed = 200;
constexpr float kNoiseMin = 5, kNoiseSpread = 5;
constexpr float kWorkerAWalkMargin = 300, kWorkerASpawnX = 500, kWorkerAY = 1112;
constexpr float kWorkerBWalkMin = 900, kWorkerBWalkMargin = 150, kWorkerBSpawnX = 1000, kWorkerBSpread = 1200;
constexpr float kWorkerBDepth = 80;
constexpr float kIdleCentre = 5, kIdleSpread = 2;

// The type selects the numbered picture, and depth is measured downwards from the top of the
// ground.
struct Decoration {
  int type;
  float x, depth;
};
// clang-format off
constexpr Decoration kDecorations[] = {
    {1, 980, 242},
    {1, 260, 392},
    {1, 720, 362},
    {1, 1420, 326},
    {2, 130, 460},
    {2, 1370, 420},
    {3, 280, 254},
    {4, 440, 540},
    {4, 1290, 510},
    {1, 556, 682},
    {1, 1276, 832},
    {1, 816, 802},
    {1, 116, 766},
    {2, 1406, 900},
    {2, 166, 860},
    {3, 1256, 694},
    {4, 1096, 980},
    {4, 246, 950},
};
constexpr int kWorkerPoses[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 23, 24, 25};
// clang-format on

float R() { return scenery::Random(); }

// -1 or +1, even odds.
float EitherWay() { return lrand48() % 100 < 50 ? -1.0f : 1.0f; }

// Turns the needle on between its bounds; at a bound, or when its time is up, it turns back with a
// new speed of base + spread x r.
void Swing(OilExtractorPlatformLayer::Needle& n, float dt, float low, float high, float base, float spread) {
  if (!n.sprite) return;
  // The bounds set the direction outright while the timer flips it, so a needle that has overshot
  // is pulled back to the bound and sent inwards, whichever way it was turning.
  float rotation = n.sprite->getRotation() + dt * n.speed * n.direction;
  n.timer -= dt;
  bool turned = true;
  if (rotation > high) {
    rotation = high;
    n.direction = -1;
  } else if (rotation < low) {
    rotation = low;
    n.direction = 1;
  } else if (n.timer <= 0) {
    n.direction = -n.direction;
  } else {
    turned = false;
  }
  n.sprite->setRotation(rotation);
  if (!turned) return;
  // With base 120, spread 60 and r = 0.5 the needle turns at 150 degrees a second for up to 1 s.
  // That is less than the 180 degrees between its bounds, so it can turn back before reaching
  // either.
  n.speed = base + spread * R();
  n.timer = 0.5f + R();
}

// A fresh start: either way round, speed base + spread x r, timer timerBase + timerSpread x r.
void Start(OilExtractorPlatformLayer::Needle& n, float base, float spread, float timerBase,
           float timerSpread) {
  n.direction = EitherWay();
  n.speed = base + spread * R();
  n.timer = timerBase + timerSpread * R();
}

}  // namespace

OilExtractorPlatformLayer::~OilExtractorPlatformLayer() {
  // Balances the retain in Setup, which keeps the action alive between drops.
  if (dropSwell_) dropSwell_->release();
}

void OilExtractorPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);  // with the sky, ground, backdrop and clouds of this kind
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  const float winW = engine::Window::shared().visibleSize().width;
  audioId_ = -1;
  // Counting from now makes the first noise wait out its random interval too.
  lastNoiseTime_ = WallClockNow();
  noiseInterval_ = kNoiseMin + kNoiseSpread * R();

  extractor_ = CreateMachineSprite("platform_09_extractor.png", {winW * 0.5f, top - kExtractorDepth * u},
                                   {0.5f, 0}, kExtractorZ);
  // Without the machine sprite the other parts are still placed, measured from the middle of the
  // screen at ground height.
  const engine::Vec2 ext = extractor_ ? extractor_->getPosition() : engine::Vec2{winW * 0.5f, top};
  const float left = extractor_ ? ext.x - GetSpriteHalfWidth(extractor_) : ext.x;
  const engine::Vec2 mid{0.5f, 0.5f};
  pump_ = CreateMachineSprite("platform_09_pump.png", {left + kPumpX * u, ext.y + kPumpY * u}, mid, kPumpZ);
  const float pumpX = left + kPumpX * u;
  pumpPointer_.sprite =
      CreateMachineSprite("platform_09_pump_pointer.png", {pumpX, ext.y + (kPumpY + kPumpPointerY) * u},
                          {0.5f, 0.18f}, kPumpPointerZ);
  pumpWheel_ =
      CreateMachineSprite("platform_09_pump_wheel.png", {pumpX, ext.y + kPumpWheelY * u}, mid, kPumpZ);
  oilDrop_ =
      CreateMachineSprite("platform_09_oil_drop.png", {pumpX, ext.y + kOilDropY * u}, {0.5f, 1}, kGaugeZ);
  for (Needle& n : dialNeedles_)
    n.sprite = CreateMachineSprite("platform_09_extractor_pointer.png",
                                   {left + kDialX * u, ext.y + kDialY * u}, {0.5f, 0.28f}, kGaugeZ);
  // Both dial needles share one position. This one starts in the middle of its 90 to 270 range,
  // the other sweeps -90 to 90, so they keep to opposite halves of the dial.
  if (dialNeedles_[1].sprite) dialNeedles_[1].sprite->setRotation(180);
  const float smallX[2] = {kSmallPointerAX, kSmallPointerBX};
  for (int i = 0; i < 2; ++i)
    smallPointers_[i] = CreateMachineSprite("platform_09_pointer.png",
                                            {left + smallX[i] * u, ext.y + kSmallPointerY * u}, mid, kGaugeZ);
  // The display shows a window of waveWidth_ cut from a wider picture, and scrolling moves the
  // window, not the sprite. The anchor on the left edge lets it open from that side. It isn't made
  // by CreateMachineSprite, so it is hidden here by hand.
  if ((waveDisplay_ = MySprite::create("platform_09_display_lines.png"))) {
    waveDisplay_->SetUseMyTransform(false);
    waveWidth_ = kDisplayW * u;
    waveDisplay_->setTextureRect({0, 0, waveWidth_, waveDisplay_->getContentSize().height});
    waveDisplay_->setAnchorPoint({0, 0.5f});
    waveDisplay_->setPosition({left + kDisplayX * u, ext.y + kDisplayY * u});
    waveDisplay_->setVisible(false);
    AddChildToClippingNode(waveDisplay_, kGaugeZ);
  }
  if ((dropSwell_ = engine::ScaleTo::create(kDropSwellTime, 1.0f))) dropSwell_->retain();

  char file[48];
  for (const Decoration& d : kDecorations) {
    std::snprintf(file, sizeof file, "platform_09_ground_decoration%i.png", d.type);
    CreateDecoration(file, {d.x * u, top - d.depth * u});
  }
  // The workers are fetched from the pool the first time the working platform is shown.
  workerA_ = workerB_ = nullptr;
}

void OilExtractorPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  // The hum ends with the work: a platform that no longer works hears of no page change.
  if (State != Working) StopSound();
  if (!extractor_) return;
  for (engine::Sprite* s :
       {extractor_, pump_, pumpPointer_.sprite, pumpWheel_, dialNeedles_[0].sprite, dialNeedles_[1].sprite,
        smallPointers_[0], smallPointers_[1], static_cast<engine::Sprite*>(waveDisplay_)})
    if (s) s->setVisible(visible);
  // The drop stays hidden even when the rest appears. UpdateOilDrop brings it out once
  // kDropFirstWait has run down.
  if (oilDrop_) oilDrop_->setVisible(false);
  if (!visible) {
    HideCharacters({workerA_, workerB_});
    return;
  }
  if (waveDisplay_) {
    const float h = waveDisplay_->getTextureRect().size.height;
    waveDisplay_->setTextureRect({0, 0, waveWidth_, h});
  }
  pumpDirection_ = 1;
  Start(pumpPointer_, 60, 120, 1, 2);
  oilDropTimer_ = kDropFirstWait;
  for (float& t : smallPointerTimers_) t = 0.5f + R();
  Start(dialNeedles_[0], 90, 90, 0.5f, 1);
  Start(dialNeedles_[1], 60, 120, 0.5f, 1);
  waveOffset_ = 0;
  waveDirection_ = 1;

  const float u = scenery::Unit();
  const float winW = engine::Window::shared().visibleSize().width;
  MainLayerPools* pools = Pools();
  // A worker is taken from the pool and given its poses and walking range once; later showings
  // only spawn it again.
  if (!workerA_ && pools && (workerA_ = pools->CreateWorker(GetPageParent(), kWorkerAZ, this))) {
    SetUpWorkerPoses(workerA_, kWorkerPoses);
    workerA_->SetupWalkParams(kIdleCentre, kIdleSpread, kWorkerAWalkMargin * u,
                              winW - kWorkerAWalkMargin * u);
  }
  if (workerA_) {
    // For r from 0 to 1 this gives 500u to winW - 500u, well within the walking range of 300u to
    // winW - 300u.
    const float x = kWorkerASpawnX * u + (winW - 2 * kWorkerASpawnX * u) * R();
    workerA_->Spawn({x, extractor_->getPositionY() + kWorkerAY * u}, 0);
  }
  if (!workerB_ && pools && (workerB_ = pools->CreateWorker(GetPageParent(), kWorkerBZ, this))) {
    SetUpWorkerPoses(workerB_, kWorkerPoses);
    workerB_->SetupWalkParams(kIdleCentre, kIdleSpread, kWorkerBWalkMin * u, winW - kWorkerBWalkMargin * u);
  }
  if (workerB_) {
    // Gives 1000u to winW - 200u, inside this worker's range of 900u to winW - 150u.
    const float x = kWorkerBSpawnX * u + (winW - kWorkerBSpread * u) * R();
    workerB_->Spawn({x, GetGroundPlatformTopY() - kWorkerBDepth * u}, 0);
  }
}

void OilExtractorPlatformLayer::ShowWorkingPlatform() {
  Grow(extractor_, false);
  for (engine::Sprite* s : {pump_, pumpWheel_, oilDrop_, dialNeedles_[0].sprite, dialNeedles_[1].sprite})
    Grow(s, true);
  for (engine::Sprite* s : {pumpPointer_.sprite, smallPointers_[0], smallPointers_[1]}) {
    // These pointers may have stopped at an angle when the platform last worked, so they are
    // straightened before they grow.
    if (s) s->setRotation(0);
    Grow(s, true);
  }
  if (waveDisplay_) {
    // The display opens sideways.
    waveDisplay_->setScaleX(0);
    waveDisplay_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, 1.0f)));
  }
  PlaySound();
}

void OilExtractorPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  // A second call while the bubbles are running does nothing, so one effect at most is held.
  if (bubbles_ || !pools || !extractor_) return;
  const float u = scenery::Unit();
  bubbles_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::ExtractorBubbles), kBubblesZ,
                                         GetPageParent());
  if (bubbles_)
    bubbles_->SetPosition(
        {extractor_->getPositionX() + kBubblesX * u, extractor_->getPositionY() + kBubblesY * u}, true);
}

void OilExtractorPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  if (!bubbles_) return;
  bubbles_->Stop(true);
  // Forgetting the effect lets the next SpawnPlatformSpecificStuff take a new one.
  bubbles_ = nullptr;
}

void OilExtractorPlatformLayer::PlaySound() {
  // An id of -1 means no loop is playing. Without that test a second call would overwrite the id
  // of the running loop, and StopSound could no longer reach it.
  if (IsPageCurrent() && audioId_ == -1) audioId_ = PlayLoopingSound("oil_extractor_engine");
}

void OilExtractorPlatformLayer::StopSound() { StopLoopingSound(audioId_); }

void OilExtractorPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  if (IsPageCurrent() && State == Working)
    PlaySound();
  else
    StopSound();
}

void OilExtractorPlatformLayer::OnWorkExpired() {
  PlatformLayer::OnWorkExpired();
  StopSound();
}

// Runs only when the pump exists and has no action running, so everything moved here, wheel, drop
// and small pointers included, waits until the pump has finished growing. The pump moves 6u either
// side of its base at 200u a second, which makes a full sweep of 12u last 0.06 s.
void OilExtractorPlatformLayer::UpdatePump(float dt) {
  const float u = scenery::Unit();
  const float base = extractor_->getPositionY() + kPumpY * u;
  float y = pump_->getPositionY() + dt * kPumpBobSpeed * u * pumpDirection_;
  if (y >= base + kPumpBob * u && pumpDirection_ > 0) {
    pumpDirection_ = -1;
    y = base + kPumpBob * u;
  } else if (y <= base - kPumpBob * u && pumpDirection_ < 0) {
    pumpDirection_ = 1;
    y = base - kPumpBob * u;
  }
  pump_->setPositionY(y);
  if (pumpPointer_.sprite) {
    // The pointer rides on the pump, so it takes the height just computed.
    pumpPointer_.sprite->setPositionY(y + kPumpPointerY * u);
    Swing(pumpPointer_, dt, -90, 90, 60, 120);
  }
  if (pumpWheel_) {
    float r = pumpWheel_->getRotation() + kWheelSpeed * dt;
    if (r >= 360) r -= 360;
    pumpWheel_->setRotation(r);
  }
  UpdateOilDrop(dt);
  for (int i = 0; i < 2; ++i) {
    // Each small pointer jumps on its own timer. The remainder 0, 1 or 2 becomes -40, 0 or 40
    // degrees, and the same angle may come up twice running.
    if ((smallPointerTimers_[i] -= dt) > 0) continue;
    smallPointerTimers_[i] = 0.5f + R();
    const float angle = static_cast<float>(lrand48() % 3 - 1) * kSmallPointerAngle;
    if (smallPointers_[i]) smallPointers_[i]->setRotation(angle);
  }
}

// A drop swells under the pump, falls faster and faster and vanishes at the machine's foot; the
// next one waits while none is shown.
void OilExtractorPlatformLayer::UpdateOilDrop(float dt) {
  if (!oilDrop_) return;
  const float u = scenery::Unit();
  const float extY = extractor_->getPositionY();
  if (!oilDrop_->isVisible()) {
    // The timer runs only while the drop is hidden. It is refilled when the drop appears, so the
    // 1.5 s count from the moment it vanishes.
    if ((oilDropTimer_ -= dt) > 0) return;
    oilDrop_->setVisible(true);
    oilDrop_->setScale(0);
    oilDrop_->setPositionY(extY + kOilDropY * u);
    if (dropSwell_) oilDrop_->runAction(dropSwell_);
    oilDropTimer_ = kDropWait;
    fallSpeed_ = kDropStartSpeed;
    return;
  }
  // The drop hangs still until its swelling has ended.
  if (oilDrop_->getNumberOfRunningActions() != 0) return;
  // Half a second into the fall the speed has grown from 100 to 300.
  fallSpeed_ += kDropGravity * dt;
  const float y = oilDrop_->getPositionY() - fallSpeed_ * dt;
  oilDrop_->setPositionY(y);
  // The anchor is the drop's top edge, so at one drop's height above the foot its lower edge
  // touches the foot.
  if (y <= extY + oilDrop_->getContentSize().height) oilDrop_->setVisible(false);
}

void OilExtractorPlatformLayer::UpdateDisplay(float dt) {
  if (!waveDisplay_) return;
  const float u = scenery::Unit();
  // The furthest offset that keeps the window inside the picture: with a unit of 1 it is 229 - 156
  // = 73, crossed in about 0.37 s.
  const float max = kDisplayScrollEnd - waveWidth_;
  waveOffset_ += dt * kDisplaySpeed * u * waveDirection_;
  if (waveOffset_ >= max && waveDirection_ > 0) {
    waveDirection_ = -1;
    waveOffset_ = max;
  } else if (waveOffset_ <= 0 && waveDirection_ < 0) {
    waveDirection_ = 1;
    waveOffset_ = 0;
    // Only the turn at the left end makes a sound, so it is heard once per round trip.
    if (IsPageCurrent()) PlayPageSound("oil_extractor_waves");
  }
  const float h = waveDisplay_->getTextureRect().size.height;
  waveDisplay_->setTextureRect({waveOffset_, 0, waveWidth_, h});
}

void OilExtractorPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State == Working && extractor_) {
    // The dials and the display below don't wait for the pump.
    if (pump_ && pump_->getNumberOfRunningActions() == 0) UpdatePump(dt);
    Swing(dialNeedles_[0], dt, -90, 90, 120, 60);
    Swing(dialNeedles_[1], dt, 90, 270, 60, 30);
    UpdateDisplay(dt);
  }
  const double now = WallClockNow();
  const bool due = IsDue(now, lastNoiseTime_, noiseInterval_);
  // Off the page the clock isn't restarted, so a noise that fell due meanwhile comes as soon as
  // the page is current. On the page it restarts even when the platform isn't working, and that
  // turn passes in silence.
  if (!due || !IsPageCurrent()) return;
  lastNoiseTime_ = now;
  noiseInterval_ = kNoiseMin + kNoiseSpread * R();
  if (State != Working) return;
  char name[24];
  std::snprintf(name, sizeof name, "oil_extractor%i", static_cast<int>(lrand48() % 5) + 1);
  PlayPageSound(name);
}
