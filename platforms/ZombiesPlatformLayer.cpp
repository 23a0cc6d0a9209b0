/*
 * Builds and animates a page of machinery whose parts are placed relative to one another. Setup
 * creates the sprites, SetVisibleWorkingPlatform resets the motion and brings in the zombies, and
 * ShowWorkingPlatform puts the parts at rest and grows them. While the platform works, update
 * moves each part by elapsed time and turns it round at its limits. The exhaust follows the main
 * machine's height and the piston's stroke starts from the extractor's, so those two must be
 * placed first. One audio id is shared by the calls that start, follow and stop the engine loop.
 */
#include "platforms/ZombiesPlatformLayer.h"

#include <cstdio>

#include "engine/Sprite.h"
#include "framework/ParticleEffect.h"
#include "platforms/Characters.h"
#include "platforms/MainLayerPools.h"
#include "platforms/PlatformScenery.h"

namespace {

constexpr int kMainZ = 12;
constexpr int kBaseZ = 15;
constexpr int kExhaustZ = 9;
constexpr int kExtractorZ = 9;
constexpr int kPistonZ = 12;
constexpr int kGearZ = 15;
constexpr int kEffectZ = 18;
constexpr int kZombieZ = 19;
// Lengths are in u. Main, base and extractor heights count from the ground platform's top, the
// extractor's downwards; names with FromLeft count from the left edge of the named sprite, and
// those with On from its lower edge.
constexpr float kMainX = 1016, kMainY = 194;
constexpr float kBaseX = 948, kBaseY = 42;
constexpr float kExhaustFromMainLeft = 682, kExhaustOnMain = 498;
constexpr float kExtractorX = 518, kExtractorDepth = 84;
constexpr float kPistonFromExtractorLeft = 116;
constexpr float kGearFromExtractorLeft = 336, kGearOnExtractor = 766;
constexpr float kPistonRestOnExtractor = 550, kPistonStroke = 400;
constexpr float kOilOnExtractor = 30;
constexpr float kBobSpeed = 40, kBobRange = 10;          // u per second, u
constexpr float kExhaustSpeed = 100, kExhaustRange = 4;  // u per second, u
constexpr float kGearSpeed = 180;                        // degrees per second
constexpr float kPistonSpeed = 450;                      // u per second
constexpr float kPistonRest = 0.6f;                      // seconds at the bottom
constexpr float kRiderOnMain = 538;
constexpr float kPoseChangeMin = 3, kPoseChangeMax = 5;
constexpr const char* kEngineSound = "zombies_engine";

struct Spot {
  float x, y;  // u; y from the ground platform's top
};
// On the machine, by the extractor, on the ground.
constexpr Spot kZombieSpots[ZombiesPlatformLayer::kZombieCount] = {{916, 1002}, {186, 52}, {768, -60}};

// index picks the picture file and depth is the distance in u below the ground platform's top. A
// list shorter than kDecorationCount would be padded with zeros, and Setup would then ask for a
// picture numbered 0.
struct Decoration {
  int index;
  float x, depth;
};
// clang-format off
constexpr Decoration kDecorations[ZombiesPlatformLayer::kDecorationCount] = {
    {1, 882, 284},
    {1, 1480, 270},
    {2, 208, 530},
    {2, 1024, 518},
    {3, 154, 406},
    {3, 708, 374},
    {3, 980, 238},
    {4, 1302, 290},
    {5, 288, 256},
    {5, 1372, 470},
    {6, 576, 526},
    {1, 654, 744},
    {1, 56, 730},
    {2, 1328, 990},
    {2, 512, 978},
    {3, 1382, 866},
    {3, 828, 734},
    {3, 556, 698},
    {4, 234, 750},
    {5, 1248, 716},
    {5, 164, 930},
    {6, 960, 986},
};
// clang-format on

}  // namespace

float ZombiesPlatformLayer::MainRestY() const { return GetGroundPlatformTopY() + kMainY * scenery::Unit(); }

// Bottom of the piston's stroke. It is computed from the extractor's current height, so the
// extractor has to be in place; without one the result is 0.
float ZombiesPlatformLayer::PistonRestY() const {
  return extractor_ ? extractor_->getPositionY() + kPistonRestOnExtractor * scenery::Unit() : 0;
}

void ZombiesPlatformLayer::Setup(int kind) {
  PlatformLayer::Setup(kind);
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  // -1 stands for no engine loop started yet.
  engineAudioId_ = -1;
  mainMachine_ =
      CreateMachineSprite("platform_12_machine_main.png", {kMainX * u, top + kMainY * u}, {0.5f, 0}, kMainZ);
  machineBase_ =
      CreateMachineSprite("platform_12_machine_base.png", {kBaseX * u, top + kBaseY * u}, {0.5f, 0}, kBaseZ);
  if (mainMachine_) {
    // Sprites are anchored at their middle in x, so the left edge is half a width back. With u 1
    // and a half width of 400, left is 1016 - 400 = 616 and the exhaust stands at 616 + 682 =
    // 1298.
    const float left = mainMachine_->getPositionX() - GetSpriteHalfWidth(mainMachine_);
    exhaust_ = CreateMachineSprite(
        "platform_12_machine_exhaust.png",
        {left + kExhaustFromMainLeft * u, mainMachine_->getPositionY() + kExhaustOnMain * u}, {0.5f, 0},
        kExhaustZ);
  }
  extractor_ = CreateMachineSprite("platform_12_machine_extractor.png",
                                   {kExtractorX * u, top - kExtractorDepth * u}, {0.5f, 0}, kExtractorZ);
  if (extractor_) {
    const float left = extractor_->getPositionX() - GetSpriteHalfWidth(extractor_);
    // This height is provisional: the piston is moved to PistonRestY() before the platform is
    // shown working.
    extractorPart_ = CreateMachineSprite("platform_12_machine_extractor_part.png",
                                         {left + kPistonFromExtractorLeft * u, top}, {0.5f, 0.5f}, kPistonZ);
    gear_ = CreateMachineSprite(
        "platform_12_machine_gear.png",
        {left + kGearFromExtractorLeft * u, extractor_->getPositionY() + kGearOnExtractor * u}, {0.5f, 0.5f},
        kGearZ);
  }
  for (const Decoration& d : kDecorations) CreateGroundDecoration(d.index, d.x * u, d.depth * u);
  // Zombies are taken from the pools later, when the platform is first made visible as working.
  for (Zombie*& zombie : zombies_) zombie = nullptr;
}

void ZombiesPlatformLayer::CreateGroundDecoration(int index, float x, float depth) {
  char file[48];
  std::snprintf(file, sizeof file, "platform_12_ground_decoration%i.png", index);
  engine::Sprite* sprite = CreateDecoration(file, {x, GetGroundPlatformTopY() - depth});
  // A sprite beyond the array's room is still created but not recorded here.
  if (sprite && decorationCount_ < kDecorationCount) groundDecorations_[decorationCount_++] = sprite;
}

void ZombiesPlatformLayer::SetVisibleWorkingPlatform(bool visible) {
  // The drone ends with the work: a platform that no longer works hears of no page change.
  if (State != Working) StopSound();
  // The main machine stands for the whole set: without it neither the other parts nor the zombies
  // are touched.
  if (!mainMachine_) return;
  for (engine::Sprite* s : {mainMachine_, machineBase_, gear_, exhaust_, extractor_, extractorPart_})
    if (s) s->setVisible(visible);
  if (!visible) {
    HideCharacters(zombies_);
    return;
  }
  // Motion starts afresh: all directions point up and no wait is left, so the piston sets off at
  // once from the bottom, where it is put below.
  mainBobDirection_ = exhaustDirection_ = pistonDirection_ = 1;
  exhaustOffset_ = pistonWait_ = 0;
  const float u = scenery::Unit();
  const float top = GetGroundPlatformTopY();
  if (exhaust_) exhaust_->setPositionY(mainMachine_->getPositionY() + kExhaustOnMain * u);
  if (extractorPart_) extractorPart_->setPositionY(PistonRestY());
  MainLayerPools* pools = Pools();
  for (int i = 0; i < kZombieCount; ++i) {
    // A zombie is created only for an empty slot and gets its pose timing then; an existing one is
    // just spawned again at its spot. Without pools the slot stays empty and is skipped.
    Zombie*& zombie = zombies_[i];
    if (!zombie && pools && (zombie = pools->CreateZombie(GetPageParent(), kZombieZ, this)))
      zombie->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
    if (zombie) zombie->Spawn({kZombieSpots[i].x * u, top + kZombieSpots[i].y * u}, 0);
  }
}

void ZombiesPlatformLayer::ShowWorkingPlatform() {
  const float u = scenery::Unit();
  // Undoes any bob left from earlier. This has to come before the exhaust is placed, because the
  // exhaust's height is taken from the machine.
  if (mainMachine_) mainMachine_->setPositionY(MainRestY());
  Grow(mainMachine_, false);
  Grow(machineBase_, false);
  // The flag is true for the gear and the piston, the two parts anchored at their centre, and
  // false for those anchored at the bottom.
  Grow(gear_, true);
  if (exhaust_ && mainMachine_) exhaust_->setPositionY(mainMachine_->getPositionY() + kExhaustOnMain * u);
  Grow(exhaust_, false);
  Grow(extractor_, false);
  if (extractorPart_) extractorPart_->setPositionY(PistonRestY());
  Grow(extractorPart_, true);
  PlaySound();
}

void ZombiesPlatformLayer::update(float dt) {
  PlatformLayer::update(dt);
  if (State != Working || !mainMachine_) return;
  const float u = scenery::Unit();
  const bool onPage = IsPageCurrent();
  const float rest = MainRestY();
  // At 40u per second between 10u above and 10u below rest, a full bob covers 40u and takes 1
  // second. Each turn clamps to the limit, so a long frame cannot carry the machine past it.
  float y = mainMachine_->getPositionY() + kBobSpeed * u * mainBobDirection_ * dt;
  if (mainBobDirection_ > 0 && y >= rest + kBobRange * u) {
    mainBobDirection_ = -1;
    y = rest + kBobRange * u;
  } else if (mainBobDirection_ < 0 && y <= rest - kBobRange * u) {
    mainBobDirection_ = 1;
    y = rest - kBobRange * u;
  }
  mainMachine_->setPositionY(y);
  // The shake is kept as an offset and added to the machine's new height, so it rides on the bob.
  // Its cycle of 16u at 100u per second takes 0.16 seconds.
  exhaustOffset_ += kExhaustSpeed * u * exhaustDirection_ * dt;
  if (exhaustDirection_ > 0 && exhaustOffset_ >= kExhaustRange * u) {
    exhaustDirection_ = -1;
    exhaustOffset_ = kExhaustRange * u;
  } else if (exhaustDirection_ < 0 && exhaustOffset_ <= -kExhaustRange * u) {
    exhaustDirection_ = 1;
    exhaustOffset_ = -kExhaustRange * u;
  }
  if (exhaust_) exhaust_->setPositionY(y + kExhaustOnMain * u + exhaustOffset_);
  // Turning waits until the growing action has ended; the piston below waits in the same way.
  if (gear_ && gear_->getNumberOfRunningActions() == 0) {
    float r = gear_->getRotation() + kGearSpeed * dt;
    // One turn takes 2 seconds; taking off 360 keeps the angle from growing without end.
    if (r >= 360) r -= 360;
    gear_->setRotation(r);
  }
  if (extractorPart_ && extractorPart_->getNumberOfRunningActions() == 0) {
    // The wait runs on below zero during a stroke, and only landing sets it again. A stroke of
    // 400u at 450u per second takes about 0.89 seconds, so up, down and the 0.6 second rest make a
    // cycle of about 2.4 seconds.
    pistonWait_ -= dt;
    if (pistonWait_ <= 0) {
      // The test for the move sound compares with bottom exactly. That works because landing and
      // showing both put the piston at PistonRestY() itself, not merely near it.
      const float bottom = PistonRestY(), topY = bottom + kPistonStroke * u;
      float p = extractorPart_->getPositionY();
      // One move sound as each stroke sets off from the bottom.
      if (pistonDirection_ > 0 && p == bottom && onPage) PlayPageSound("zombies_extractor_move");
      p += kPistonSpeed * u * pistonDirection_ * dt;
      if (pistonDirection_ > 0 && p >= topY) {
        pistonDirection_ = -1;
        p = topY;
        if (onPage) PlayPageSound("zombies_extractor_click");
      } else if (pistonDirection_ < 0 && p <= bottom) {
        pistonDirection_ = 1;
        p = bottom;
        // The rest begins only at the bottom; at the top the piston turns round on the next frame.
        pistonWait_ = kPistonRest;
        if (onPage) PlayPageSound("zombies_extractor_click");
      }
      extractorPart_->setPositionY(p);
    }
  }
  // The first zombie rides on the machine.
  if (zombies_[0]) zombies_[0]->SetPositionY(y + kRiderOnMain * u, false);
}

// Each effect is requested only while its pointer is null, so repeated calls do not add a second
// one. The oil takes its x from the piston but its height from the extractor, so it does not
// depend on where the piston is in its stroke. The smoke starts at the exhaust's upper edge, its
// position plus its height.
void ZombiesPlatformLayer::SpawnPlatformSpecificStuff() {
  MainLayerPools* pools = Pools();
  if (!pools) return;
  const float u = scenery::Unit();
  if (!oilParticles_ && extractorPart_ && extractor_ &&
      (oilParticles_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::ZombiesExtractorOil),
                                                   kEffectZ, GetPageParent())))
    oilParticles_->SetPosition(
        {extractorPart_->getPositionX(), extractor_->getPositionY() + kOilOnExtractor * u}, false);
  if (!smoke_ && exhaust_ &&
      (smoke_ = pools->CreateParticleEffect(static_cast<int>(ParticleEffectKind::ZombiesMachineSmoke),
                                            kEffectZ, GetPageParent())))
    smoke_->SetPosition(
        {exhaust_->getPositionX(), exhaust_->getPositionY() + exhaust_->getContentSize().height}, true);
}

// Clearing the pointers lets the next SpawnPlatformSpecificStuff ask the pools for new effects.
// Both effects are stopped the same way whatever the argument says.
void ZombiesPlatformLayer::HidePlatformSpecificStuff(bool /*immediately*/) {
  for (ParticleEffect** effect : {&oilParticles_, &smoke_})
    if (*effect) {
      (*effect)->Stop(true);
      *effect = nullptr;
    }
}

void ZombiesPlatformLayer::PlaySound() { PlayLoopingSoundOnPage(kEngineSound, engineAudioId_); }

void ZombiesPlatformLayer::StopSound() { StopLoopingSound(engineAudioId_); }

// engineAudioId_ is handed on so that the loop PlaySound started is the one that follows the page.
void ZombiesPlatformLayer::OnMainLayerPageChanged() {
  PlatformLayer::OnMainLayerPageChanged();
  FollowPageWithLoopingSound(kEngineSound, engineAudioId_);
}

void ZombiesPlatformLayer::OnWorkExpired() {
  PlatformLayer::OnWorkExpired();
  StopSound();
}
