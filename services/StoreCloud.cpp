#include "services/StoreCloud.h"

#include <memory>

#include "framework/GameManagerBase.h"
#include "host/Host.h"
#include "plugins/Kit.h"

namespace {

constexpr int kDefaultStore = 1;
constexpr int kAmazonStore = 2;

host::GameCircle& Amazon() { return host::Host::instance().gameCircle(); }

}  // namespace

void StoreCloud::Install() { CloudStoreManager::Install(std::make_unique<StoreCloud>()); }

int StoreCloud::Platform() {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetAndroidPlatform() : 0;
}

bool StoreCloud::IsAvailable() {
  return Platform() == kAmazonStore && Amazon().isInitialized().value_or(false);
}

void StoreCloud::SaveRecord(const char* key, const void* bytes, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(bytes);
  std::vector<uint8_t>& record = pendingRecords_[key];
  record.assign(begin, begin + size);
  plugins::Kit& kit = plugins::Kit::instance();
  if (kit.parts().gameServices) kit.gameServices().saveGame(key, record);
}

void StoreCloud::SetBoolForKey(const char* key, bool value) {
  if (Platform() == kAmazonStore) {
    Amazon().cloudSetBoolForKey(key, value);
  } else if (Platform() == kDefaultStore) {
    const uint8_t byte = value ? 1 : 0;
    SaveRecord(key, &byte, 1);
  }
}

void StoreCloud::SetIntegerForKey(const char* key, int value) {
  if (Platform() == kAmazonStore)
    Amazon().cloudSetIntegerForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, &value, sizeof value);
}

void StoreCloud::SetFloatForKey(const char* key, float value) {
  if (Platform() == kAmazonStore)
    Amazon().cloudSetFloatForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, &value, sizeof value);
}

void StoreCloud::SetDoubleForKey(const char* key, double value) {
  if (Platform() == kAmazonStore)
    Amazon().cloudSetDoubleForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, &value, sizeof value);
}

void StoreCloud::SetStringForKey(const char* key, const std::string& value) {
  if (Platform() == kAmazonStore)
    Amazon().cloudSetStringForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, value.data(), value.size());
}

bool StoreCloud::GetBoolForKey(const char* key, bool def) {
  return Platform() == kAmazonStore ? Amazon().cloudGetBoolForKey(key, def).value_or(def) : def;
}

int StoreCloud::GetIntegerForKey(const char* key, int def) {
  return Platform() == kAmazonStore ? Amazon().cloudGetIntegerForKey(key, def).value_or(def) : def;
}

float StoreCloud::GetFloatForKey(const char* key, float def) {
  return Platform() == kAmazonStore ? Amazon().cloudGetFloatForKey(key, def).value_or(def) : def;
}

double StoreCloud::GetDoubleForKey(const char* key, double def) {
  return Platform() == kAmazonStore ? Amazon().cloudGetDoubleForKey(key, def).value_or(def) : def;
}

std::string StoreCloud::GetStringForKey(const char* key, const std::string& def) {
  return Platform() == kAmazonStore ? Amazon().cloudGetStringForKey(key, def).value_or(def) : def;
}

void StoreCloud::Flush() {
  if (Platform() == kAmazonStore)
    Amazon().cloudSyncData();
  else if (Platform() == kDefaultStore)
    pendingRecords_.clear();
}
