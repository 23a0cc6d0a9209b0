#include "framework/FacebookManager.h"

#include "host/Host.h"

namespace {
std::unique_ptr<FacebookManager>& Slot() {
  static std::unique_ptr<FacebookManager> manager;
  return manager;
}
}  // namespace

FacebookManager* FacebookManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<FacebookManager>();
  return Slot().get();
}

void FacebookManager::Install(std::unique_ptr<FacebookManager> manager) { Slot() = std::move(manager); }

void FacebookManager::Init() { host::Host::instance().social().init(); }

bool FacebookManager::IsLoggedIn() { return host::Host::instance().social().isLoggedIn().value_or(false); }
