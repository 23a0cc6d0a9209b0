#include "app/AppFactory.h"

namespace {

AppFactory& factorySlot() {
  static AppFactory factory;
  return factory;
}

}  // namespace

void setAppFactory(AppFactory factory) { factorySlot() = std::move(factory); }

AppFactory appFactory() {
  if (factorySlot()) return factorySlot();
  return makeDemoApplication;
}
