#pragma once
// The main layer's pools of short-lived game objects (characters, packages, effects). The classes
// they hold live in the folders above this one; the main layer sees only what its own steps need:
// a used object coming back, the frame-end readiness, and the packages of the per-frame update.
class GameObject;
class ParticleEffect;
namespace engine {
class Node;
}  // namespace engine

class GameObjectPools {
 public:
  virtual ~GameObjectPools() = default;
  // Ends an object's use: cleaned up and moved from its live list to its free list. A null object
  // or one of a class without a pool is ignored.
  virtual void MoveToTrash(GameObject* object) = 0;
  // Packages and effects freed during the frame may be handed out again from the next one.
  virtual void ReadyMovedToTrashObjects() = 0;
  // A parachuted package onto the platform of this kind.
  virtual void CreatePackage(int platformKind, int zOrder) = 0;
  virtual bool IsSomePackageAlive() const = 0;
  // A particle effect of this kind on the parent (null: the main layer); null for an unknown kind.
  virtual ParticleEffect* CreateParticleEffect(int kind, int zOrder, engine::Node* parent) = 0;
  // Every live package goes back to its free list (a company reset).
  virtual void FreeAllPackages() = 0;
};
