/*
 * Hands out the main layer's reusable characters, packages and effects and takes them back. A
 * create method takes an object from its pool, sets it up for a parent and z order, and only then
 * adds it to the live list. MoveToTrash finds the owning pool from the object's runtime type and
 * frees it there. Packages and effects then wait for ReadyMovedToTrashObjects at the end of the
 * frame, while characters skip that wait. The constructor also fills the shared animation cache
 * under fixed names.
 */
#include "platforms/MainLayerPools.h"

#include <cstdio>
#include <string>

#include "engine/Animation.h"
#include "framework/ExplodePartsEffect.h"
#include "framework/ParticleEffect.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "platforms/Characters.h"
#include "platforms/Package.h"
#include "platforms/PlatformLayer.h"
#include "platforms/Worker.h"

namespace {

constexpr int kUpdatePriority = -2;

// clang-format off
const char* const kParticleFiles[kParticleEffectKindCount][3] = {
    {"collect_cash_r1.plist", "collect_cash_r2.plist", nullptr},
    {"collect_cash_fx.plist", nullptr, nullptr},
    {"jackhammer_dude_sparkles.plist", nullptr, nullptr},
    {"oil_rig_smoke.plist", nullptr, nullptr},
    {"oilrefinery_vent_smoke.plist", nullptr, nullptr},
    {"oilrefinery_tanker_smoke.plist", nullptr, nullptr},
    {"geoinstrument_oil_particles.plist", nullptr, nullptr},
    {"oilextractor_bubbles.plist", nullptr, nullptr},
    {"sciencelab_fluid_bubbles_r1.plist", "sciencelab_fluid_bubbles_r2.plist", "sciencelab_fluid_bubbles_r3.plist"},
    {"zombiesextractor_oil_particles.plist", nullptr, nullptr},
    {"zombiesmachine_smoke.plist", nullptr, nullptr},
    {"aliens_oildrop_bubbles.plist", nullptr, nullptr},
    {"robot_exhaust_smoke.plist", nullptr, nullptr},
    {"robot_tire_smoke.plist", nullptr, nullptr},
    {"package_box_land.plist", nullptr, nullptr},
    {"package_box_explode.plist", nullptr, nullptr},
};

// Offsets are in unscaled units and are multiplied by Unit() when the parts are made: at a factor
// of 0.5, the offset (-69, -160) becomes (-34.5, -80).
struct CrateFragment {
  const char* file;
  float x, y;
};
constexpr CrateFragment kCrateFragments[] = {
    {"package_box_part1.png", 0, -130},
    {"package_box_part2.png", -6, -114},
    {"package_box_part3.png", -69, -160},
    {"package_box_part4.png", 60, -30},
    {"package_box_part5.png", 50, -130},
    {"package_box_part6.png", 12, -140},
};
// clang-format on

constexpr float kBlinkFrameDelay = 0.05f;
constexpr float kWalkFrameDelay = 0.1f;
constexpr float kJackhammerFrameDelay = 0.07f;

// Without a game manager the factor falls back to 1, so sizes stay unscaled instead of reaching
// for a missing instance.
float Unit() { return GameManagerBase::HasInstance() ? sharedGameManager()->GetScaleUnitFactor() : 1.0f; }

// The order of the files is the order of the frames, and the name is the key under which the
// animation is cached. If no animation can be created, nothing is cached under that name.
void AddAnimation(const std::string& name, const std::vector<std::string>& files, float delay) {
  engine::Animation* animation = engine::Animation::create();
  if (!animation) return;
  for (const std::string& file : files) animation->addSpriteFrameWithFile(file);
  animation->setDelayPerUnit(delay);
  engine::AnimationCache::shared().addAnimation(animation, name);
}

// The three frames of a blink: half closed, closed, half closed.
void AddBlink(const char* format, int i) {
  // The longest stem built here, such as geophysicist04_eyes, has 19 characters and fits with its
  // terminator; snprintf would cut a longer one, giving wrong file names and a wrong cache key.
  char name[32];
  std::snprintf(name, sizeof name, format, i);
  std::string stem = name;
  AddAnimation(stem, {stem + "_b1.png", stem + "_b2.png", stem + "_b1.png"}, kBlinkFrameDelay);
}

// Shared path of the seven character kinds. Setup runs before the character joins the live list,
// and a missing platform is passed on as kind -1. An empty result from the pool is returned as
// null, so callers must check.
template <class T>
T* HandOutCharacter(GameObjectPool<T>& pool, engine::Node* parent, int zOrder, PlatformLayer* platform) {
  T* character = pool.TakeLastFreed();
  if (!character) return nullptr;
  character->Setup(parent, zOrder, platform ? platform->Kind : -1);
  pool.AddLive(character);
  return character;
}

// Frees the object only if its runtime type matches this pool. The result lets MoveToTrash chain
// the pools with || and stop at the first match; a class derived from another pooled class would
// therefore need testing before its base.
template <class T>
bool FreeIf(GameObjectPool<T>& pool, GameObject* object) {
  T* typed = dynamic_cast<T*>(object);
  if (!typed) return false;
  pool.Free(typed);
  return true;
}

}  // namespace

MainLayerPools::MainLayerPools() { CreateAnimations(); }
// Defaulted here and not in the header, which only forward-declares the pooled classes; destroying
// the pools may need their full definitions.
MainLayerPools::~MainLayerPools() = default;

void MainLayerPools::Install() {
  MainLayer::SetPoolsFactory(
      []() -> std::unique_ptr<GameObjectPools> { return std::make_unique<MainLayerPools>(); });
}

// The cast also gives null when the main layer's pools are of another class, so callers have to
// handle null even with a main layer running.
MainLayerPools* MainLayerPools::Of(MainLayer* main) {
  return main ? dynamic_cast<MainLayerPools*>(main->GetPools()) : nullptr;
}

MainLayerPools* MainLayerPools::Current() {
  return GameManagerBase::HasInstance() ? Of(GameManager::GetMainLayer()) : nullptr;
}

void MainLayerPools::CreateAnimations() {
  // Six pose numbers are left out, so no blink is cached under their names. The format changes
  // after 9 to keep two digits: 7 gives worker07_eyes and 12 gives worker12_eyes.
  for (int i = 1; i <= Worker::kPoseCount; ++i)
    if (i != 6 && i != 9 && i != 14 && i != 18 && i != 20 && i != 22)
      AddBlink(i <= 9 ? "worker0%i_eyes" : "worker%i_eyes", i);
  // The walk is two passes of eight frames, the second using the b variants of frames 3 and 4.
  // That makes 16 frames at 0.1 seconds, or 1.6 seconds for the whole cycle.
  std::vector<std::string> walk;
  for (int i = 1; i <= 8; ++i) walk.push_back("worker_walk" + std::to_string(i) + ".png");
  for (const char* frame : {"worker_walk1.png", "worker_walk2.png", "worker_walk3b.png", "worker_walk4b.png"})
    walk.push_back(frame);
  for (int i = 5; i <= 8; ++i) walk.push_back("worker_walk" + std::to_string(i) + ".png");
  AddAnimation("worker_walk", walk, kWalkFrameDelay);
  for (int i = 1; i <= 4; ++i) AddBlink("geologist0%i_eyes", i);
  // Number 3 is skipped, so geophysicist03_eyes is not added to the cache.
  for (int i : {1, 2, 4}) AddBlink("geophysicist0%i_eyes", i);
  for (int i = 1; i <= 7; ++i) AddBlink("monster0%i_eyes", i);
  for (int i = 1; i <= 7; ++i) AddBlink("zombie0%i_eyes", i);
  for (int i = 1; i <= 5; ++i) AddBlink("alien0%i_eyes", i);
  AddAnimation("jackhammer_dude", {"jackhammer_dude_1.pvr", "jackhammer_dude_2.pvr"}, kJackhammerFrameDelay);
}

// This and the six methods after it differ only in the pool they draw from; the hand-out order and
// the null result come from HandOutCharacter.
Worker* MainLayerPools::CreateWorker(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(workers_, parent, zOrder, platform);
}
Geologist* MainLayerPools::CreateGeologist(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(geologists_, parent, zOrder, platform);
}
Geophysicist* MainLayerPools::CreateGeophysicist(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(geophysicists_, parent, zOrder, platform);
}
Scientist* MainLayerPools::CreateScientist(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(scientists_, parent, zOrder, platform);
}
Monster* MainLayerPools::CreateMonster(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(monsters_, parent, zOrder, platform);
}
Zombie* MainLayerPools::CreateZombie(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(zombies_, parent, zOrder, platform);
}
Alien* MainLayerPools::CreateAlien(engine::Node* parent, int zOrder, PlatformLayer* platform) {
  return HandOutCharacter(aliens_, parent, zOrder, platform);
}

// The platform is required because it supplies the parent node, so a null one is refused before a
// package is taken from the pool.
Package* MainLayerPools::CreatePackage(PlatformLayer* platform, int zOrder) {
  if (!platform) return nullptr;
  Package* package = packages_.TakeFirstReady();
  if (!package) return nullptr;
  package->Setup(platform->GetPageParent(), zOrder, platform);
  packages_.AddLive(package);
  return package;
}

// Looks the platform up by kind and passes it to the other overload. A missing main layer or a
// layer of another class ends as a null platform there, and no package is made.
void MainLayerPools::CreatePackage(int platformKind, int zOrder) {
  MainLayer* main = GameManagerBase::HasInstance() ? GameManager::GetMainLayer() : nullptr;
  PlatformLayer* platform =
      main ? dynamic_cast<PlatformLayer*>(main->GetPlatformLayer(platformKind)) : nullptr;
  CreatePackage(platform, zOrder);
}

// The range check comes before the array is indexed. The effect returned is not yet on the live
// list; CreateParticleEffect adds it after setup.
ParticleEffect* MainLayerPools::GetParticleEffectFromFreeList(int kind) {
  if (kind < 0 || kind >= kParticleEffectKindCount) return nullptr;
  return particleEffects_[kind].TakeFirstReady();
}

ParticleEffect* MainLayerPools::CreateParticleEffect(int kind, int zOrder, engine::Node* parent) {
  // A non-null effect also proves that kind is in range, so the table and pool lookups below need
  // no check of their own.
  ParticleEffect* effect = GetParticleEffectFromFreeList(kind);
  if (!effect) return nullptr;
  if (!parent && GameManagerBase::HasInstance()) parent = GameManager::GetMainLayer();
  // The particle files are added only while the effect is not yet precached; adding them at each
  // reuse would pile up duplicate systems. Kind 8 loads three files, kind 0 two and the others
  // one, with null entries skipped.
  if (effect->IsPrecached()) {
    effect->Setup(parent, nullptr, {0, 0}, kUpdatePriority, zOrder);
  } else {
    for (const char* file : kParticleFiles[kind])
      if (file) effect->AddParticleSystem(file, false, {0, 0});
    effect->Setup(parent, kind, nullptr, false, nullptr, {0, 0}, kUpdatePriority, zOrder);
  }
  particleEffects_[kind].AddLive(effect);
  return effect;
}

ExplodePartsEffect* MainLayerPools::CreateExplodePartsEffect(int kind, PlatformLayer* platform, int zOrder,
                                                             engine::Vec2 position) {
  // Matching on kind matters because parts stay with an effect between uses, and those of one kind
  // must not appear in an explosion of another.
  ExplodePartsEffect* effect =
      explodeEffects_.TakeFirstReady([kind](ExplodePartsEffect* e) { return e->GetKind() == kind; });
  if (!effect) return nullptr;
  // An effect of kind 0 gets its fragments and ranges while it has no parts; later uses find the
  // parts in place and go straight to Setup.
  if (kind == 0 && effect->GetParts().IsEmpty()) {
    float u = Unit();
    for (const CrateFragment& f : kCrateFragments)
      effect->CreateExplodePartWithFileName(f.file, engine::Vec2(f.x, f.y) * u, false);
    // Top minus height is the ground platform's bottom edge, and the level lies 238 units above
    // it. With a top of 600, a height of 500 and a factor of 1, that is 338.
    if (platform)
      effect->groundLevel = platform->GetGroundPlatformTopY() - platform->GetGroundPlatformHeight() + 238 * u;
    effect->SetAngleRange(-30, 30);
    effect->SetSpeedRange(1000 * u, 1500 * u);
    effect->SetTimeToLiveRange(0.5f, 1);
  }
  effect->Setup(platform ? platform->GetPageParent() : nullptr, kUpdatePriority, kind, zOrder, position);
  explodeEffects_.AddLive(effect);
  return effect;
}

// Compares platform pointers among live packages only, so a package already freed is not found.
Package* MainLayerPools::GetPackage(PlatformLayer* platform) const {
  return packages_.FindLive([platform](Package* p) { return p->GetPlatform() == platform; });
}

bool MainLayerPools::IsSomePackageAlive() const { return !packages_.LiveList().IsEmpty(); }

void MainLayerPools::MoveToTrash(GameObject* object) {
  if (!object) return;
  // Particle effects are handled first because their pool depends on the kind stored in the effect
  // as well as on its type. The return keeps them out of the type chain below, even if their kind
  // is out of range.
  if (auto* effect = dynamic_cast<ParticleEffect*>(object)) {
    int kind = effect->GetKind();
    if (kind >= 0 && kind < kParticleEffectKindCount) particleEffects_[kind].Free(effect);
    return;
  }
  if (FreeIf(workers_, object) || FreeIf(geologists_, object) || FreeIf(geophysicists_, object) ||
      FreeIf(scientists_, object) || FreeIf(monsters_, object) || FreeIf(zombies_, object) ||
      FreeIf(aliens_, object) || FreeIf(packages_, object) || FreeIf(explodeEffects_, object))
    return;
}

// Must run at the end of the frame: until then, freed packages and effects are not ready for
// TakeFirstReady. The character pools are absent because TakeLastFreed hands their objects out
// without this step.
void MainLayerPools::ReadyMovedToTrashObjects() {
  explodeEffects_.ReadyAtFrameEnd();
  packages_.ReadyAtFrameEnd();
  for (GameObjectPool<ParticleEffect>& pool : particleEffects_) pool.ReadyAtFrameEnd();
}

void MainLayerPools::FreeAllPackages() { packages_.FreeAll(); }
