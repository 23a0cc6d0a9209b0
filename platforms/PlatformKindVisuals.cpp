// What every platform kind's scenery shares: its pictures, the grow out of the ground, the looping
// frame animations, the page's sounds and the pools the characters come from.
#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Sprite.h"
#include "framework/GameManagerBase.h"
#include "platforms/PlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "platforms/PlatformScenery.h"
#include "platforms/VehicleTrip.h"
#include "platforms/Worker.h"

namespace {
constexpr float kGrowTime = 0.5f;
constexpr int kDecorationZ = 2;
constexpr float kPoseChangeMin = 3;
constexpr float kPoseChangeMax = 5;
}  // namespace

MainLayerPools* PlatformLayer::Pools() const { return Host().GetPools(); }

// Kind 0 has page 1, so the petrol station, kind 5, is page 6.
bool PlatformLayer::IsPageCurrent() const { return Host().GetCurrentPage() == Kind + 1; }

bool PlatformLayer::IsCatchingUp() const { return Host().IsInDeltaState(); }

// Takes null entries, so a page may pass workers it never got.
void PlatformLayer::HideCharacters(std::initializer_list<Entity*> characters) const {
  const bool now = IsCatchingUp();
  for (Entity* character : characters)
    if (character) character->Hide(now);
}

void PlatformLayer::PlayPageSound(const char* name) { Host().PlaySound(name); }

int PlatformLayer::PlayLoopingSound(const char* name) {
  return GameManagerBase::HasInstance() ? sharedGameManager()->PlayAudio(name, true, 1.0f, false) : -1;
}

// Resets the caller's id, so a second stop does nothing and the loop can start again.
void PlatformLayer::StopLoopingSound(int& audioId) {
  if (audioId == -1) return;
  if (GameManagerBase::HasInstance()) sharedGameManager()->StopAudio(audioId);
  audioId = -1;
}

// An id already held blocks a second start; overwriting it would leave the first loop with no way
// to stop it.
void PlatformLayer::PlayLoopingSoundOnPage(const char* name, int& audioId) {
  if (IsPageCurrent() && audioId == -1) audioId = PlayLoopingSound(name);
}

void PlatformLayer::FollowPageWithLoopingSound(const char* name, int& audioId, bool heard) {
  if (IsPageCurrent() && heard)
    PlayLoopingSoundOnPage(name, audioId);
  else
    StopLoopingSound(audioId);
}

void PlatformLayer::FollowPageWithLoopingSound(const char* name, int& audioId) {
  FollowPageWithLoopingSound(name, audioId, State == Working);
}

void PlatformLayer::FollowPageWithEngineSound(const char* name, int tripState, int& audioId) {
  FollowPageWithLoopingSound(name, audioId, tripState != Parked);
}

engine::Sprite* PlatformLayer::CreateMachineSprite(const char* file, engine::Vec2 position,
                                                   engine::Vec2 anchor, int z) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(position);
  // Stays hidden until the page shows it, unlike the sprites of CreateDecoration.
  sprite->setVisible(false);
  AddChildToClippingNode(sprite, z);
  return sprite;
}

engine::Sprite* PlatformLayer::CreateDecoration(const char* file, engine::Vec2 position) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  if (!sprite) return nullptr;
  sprite->setPosition(position);
  AddChildToClippingNode(sprite, kDecorationZ);
  return sprite;
}

void PlatformLayer::Grow(engine::Sprite* sprite, bool wholeScale, float delay) {
  if (!sprite) return;
  // The scale goes to zero before the delay, so the sprite is unseen while it waits. EaseBackOut
  // overshoots full size a little and then settles.
  if (wholeScale)
    sprite->setScale(0);
  else
    sprite->setScaleY(0);
  engine::FiniteTimeAction* grow = engine::EaseBackOut::create(engine::ScaleTo::create(kGrowTime, 1.0f));
  if (delay > 0) grow = engine::Sequence::create(engine::DelayTime::create(delay), grow);
  sprite->runAction(grow);
}

engine::Action* PlatformLayer::CreateFrameLoop(const char* format, int first, int last, float delay) {
  engine::Animation* animation = engine::Animation::create();
  if (!animation) return nullptr;
  char file[64];
  for (int i = first; i <= last; ++i) {
    std::snprintf(file, sizeof file, format, i);
    animation->addSpriteFrameWithFile(file);
  }
  animation->setDelayPerUnit(delay);
  engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(animation));
  // The extra reference keeps the action alive while no sprite runs it, so KeepLooping can start
  // it again; whoever holds the result has to release it.
  if (loop) loop->retain();
  return loop;
}

void PlatformLayer::KeepLooping(engine::Sprite* sprite, engine::Action* loop) {
  // Starts the loop only on an idle sprite: repeated calls don't stack it, and a Grow in progress
  // ends first.
  if (sprite && loop && sprite->getNumberOfRunningActions() == 0) sprite->runAction(loop);
}

// Picks a random y 20 units inside both edges of the ground: with a top of 300, a height of 200
// and a unit of 1, it lies between 120 and 280.
float PlatformLayer::DrawGroundBandY() const {
  float u = scenery::Unit();
  float top = GetGroundPlatformTopY();
  float low = top - GetGroundPlatformHeight() + 20 * u;
  float high = top - 20 * u;
  return low + (high - low) * DrawRandom();
}

float PlatformLayer::DrawRandom() {
  // lrand48 gives 0 to 2^31 - 1, so the quotient is below 1 as a double, but the largest draws
  // round to exactly 1 as a float. Callers must allow for both ends.
  return static_cast<float>(static_cast<double>(lrand48()) / 2147483648.0);
}

double PlatformLayer::WallClockNow() {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetTimeIntervalSinceOSRefDate() : 0;
}

// worker must not be null, as it is used without a check.
void PlatformLayer::SetUpWorkerPoses(Worker* worker, std::span<const int> poses) {
  worker->SetupPoseChangeParams(kPoseChangeMin, kPoseChangeMax);
  for (int pose : poses) worker->AddAvailablePose(pose);
}
