// The main layer's side of the pooled game objects: the pools are made by the folder that owns
// their classes, and the main layer forwards its steps to them.
#include "framework/GameObject.h"
#include "game/MainLayer.h"

namespace {

MainLayer::PoolsFactory& PoolsFactoryRef() {
  static MainLayer::PoolsFactory factory;
  return factory;
}

}  // namespace

void MainLayer::SetPoolsFactory(PoolsFactory factory) { PoolsFactoryRef() = std::move(factory); }

void MainLayer::CreatePools() {
  if (PoolsFactoryRef()) pools_ = PoolsFactoryRef()();
}

void MainLayer::MoveToTrash(GameObject* object) {
  if (!object) return;
  if (pools_)
    pools_->MoveToTrash(object);
  else
    object->Cleanup();
}

void MainLayer::ReadyMovedToTrashObjects() {
  if (pools_) pools_->ReadyMovedToTrashObjects();
}

bool MainLayer::IsSomePackageAlive() const { return pools_ && pools_->IsSomePackageAlive(); }

ParticleEffect* MainLayer::CreateParticleEffect(int kind, int zOrder, engine::Node* parent) {
  return pools_ ? pools_->CreateParticleEffect(kind, zOrder, parent) : nullptr;
}

void MainLayer::CreatePackage(int platformKind, int zOrder) {
  if (pools_) pools_->CreatePackage(platformKind, zOrder);
}
