#pragma once
// The main layer's pools of game objects: the seven character kinds, the parachuted package, the
// sixteen kinds of particle effect and the explosion effect. Each pool is a live list and a free
// list; objects are made once, handed out, sent back through the trash protocol and reused, and
// nothing is destroyed while the game runs. Characters are handed out again at once, last freed
// first; packages and effects only from the frame after they were freed, first freed first.
#include "framework/GameObjectPool.h"
#include "game/GameObjectPools.h"

namespace engine {
class Node;
struct Vec2;
}  // namespace engine
class MainLayer;
class PlatformLayer;
class Worker;
class Geologist;
class Geophysicist;
class Scientist;
class Monster;
class Zombie;
class Alien;
class Package;
class ParticleEffect;
class ExplodePartsEffect;

// The particle effects the game plays, one pool each.
enum class ParticleEffectKind {
  CollectCash = 0,
  CollectCashFx = 1,
  JackhammerSparkles = 2,
  OilRigSmoke = 3,
  RefineryVentSmoke = 4,
  RefineryTankerSmoke = 5,
  GeoInstrumentOil = 6,
  ExtractorBubbles = 7,
  ScienceLabBubbles = 8,
  ZombiesExtractorOil = 9,
  ZombiesMachineSmoke = 10,
  AliensOilDropBubbles = 11,
  RobotExhaustSmoke = 12,
  RobotTireSmoke = 13,
  PackageBoxLand = 14,
  PackageBoxExplode = 15,
};
constexpr int kParticleEffectKindCount = 16;

class MainLayerPools : public GameObjectPools {
 public:
  MainLayerPools();
  ~MainLayerPools() override;

  // The pools of the running main layer; null when there is none.
  static MainLayerPools* Of(MainLayer* main);
  static MainLayerPools* Current();
  // The pools every main layer makes from now on (the platforms' registration installs it).
  static void Install();
  // Fills the animation cache with the characters' blink and walk animations and the jackhammer man.
  static void CreateAnimations();

  // --- hand-out ---
  Worker* CreateWorker(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Geologist* CreateGeologist(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Geophysicist* CreateGeophysicist(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Scientist* CreateScientist(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Monster* CreateMonster(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Zombie* CreateZombie(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Alien* CreateAlien(engine::Node* parent, int zOrder, PlatformLayer* platform);
  Package* CreatePackage(PlatformLayer* platform, int zOrder);
  // A kind outside 0..15 gives null; a null parent means the main layer.
  ParticleEffect* CreateParticleEffect(int kind, int zOrder, engine::Node* parent) override;
  ParticleEffect* GetParticleEffectFromFreeList(int kind);
  ExplodePartsEffect* CreateExplodePartsEffect(int kind, PlatformLayer* platform, int zOrder,
                                               engine::Vec2 position);

  // --- queries ---
  Package* GetPackage(PlatformLayer* platform) const;

  // --- the main layer's part ---
  void MoveToTrash(GameObject* object) override;
  void ReadyMovedToTrashObjects() override;
  void CreatePackage(int platformKind, int zOrder) override;
  bool IsSomePackageAlive() const override;
  void FreeAllPackages() override;

  const GameObjectPool<Worker>& Workers() const { return workers_; }
  const GameObjectPool<Package>& Packages() const { return packages_; }
  const GameObjectPool<ParticleEffect>& ParticleEffects(int kind) const { return particleEffects_[kind]; }
  const GameObjectPool<ExplodePartsEffect>& ExplodeEffects() const { return explodeEffects_; }
  const GameObjectPool<Geologist>& Geologists() const { return geologists_; }
  const GameObjectPool<Scientist>& Scientists() const { return scientists_; }

 private:
  GameObjectPool<Worker> workers_;
  GameObjectPool<Geologist> geologists_;
  GameObjectPool<Geophysicist> geophysicists_;
  GameObjectPool<Scientist> scientists_;
  GameObjectPool<Monster> monsters_;
  GameObjectPool<Zombie> zombies_;
  GameObjectPool<Alien> aliens_;
  GameObjectPool<Package> packages_;
  GameObjectPool<ExplodePartsEffect> explodeEffects_;
  GameObjectPool<ParticleEffect> particleEffects_[kParticleEffectKindCount];
};
