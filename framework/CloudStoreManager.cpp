/*
 * Keeps the one process-wide store in a function-local static that Instance and Install share, so
 * replacing it destroys the previous manager.
 */
#include "framework/CloudStoreManager.h"

namespace {
std::unique_ptr<CloudStoreManager>& Slot() {
  static std::unique_ptr<CloudStoreManager> manager;
  return manager;
}
}  // namespace

CloudStoreManager* CloudStoreManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<CloudStoreManager>();
  return Slot().get();
}

void CloudStoreManager::Install(std::unique_ptr<CloudStoreManager> manager) { Slot() = std::move(manager); }
