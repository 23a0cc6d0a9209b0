/*
 * Keeps one current configuration record, which registers itself when constructed and is made on
 * demand by Instance().
 */
#include "framework/AppConfig.h"

#include <memory>
#include <utility>

namespace {
AppConfig* gInstance = nullptr;
std::unique_ptr<AppConfig> gOwned;  // the record made on first use
}  // namespace

AppConfig* AppConfig::Instance() {
  if (!gInstance) gOwned.reset(new AppConfig());  // the constructor registers itself
  return gInstance;
}

AppConfig::AppConfig() { gInstance = this; }

AppConfig::~AppConfig() {
  // In reset() the new record registers before the old one dies, so the old one must leave the
  // pointer alone.
  if (gInstance == this) gInstance = nullptr;
}

void AppConfig::Reset() {
#define GUSHMORE_APP_CONFIG_RESET(type, name, def) name##_ = def;
  GUSHMORE_APP_CONFIG_FIELDS(GUSHMORE_APP_CONFIG_RESET)
#undef GUSHMORE_APP_CONFIG_RESET
}
