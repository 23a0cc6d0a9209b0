/*
 * Routes each cloud call by store build: to the Amazon host services, to saved-game records in the
 * plug-in kit, or to nothing. On the default store a fetch runs as a chain of callbacks: the names
 * are listed, then one record is loaded at a time, each arrival requesting the next. names_ holds
 * what is still to load, records_ what has arrived, and fetchState_ tells the callbacks whether to
 * go on. Writes go straight to the kit and leave records_ alone, so a read doesn't see a new value
 * until a fetch brings it in.
 */
#include "services/StoreCloud.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "framework/GameManagerBase.h"
#include "host/Host.h"
#include "plugins/Kit.h"

namespace {

constexpr int kDefaultStore = 1;
constexpr int kAmazonStore = 2;

host::GameCircle& Amazon() { return host::Host::instance().gameCircle(); }

// Null when the kit has no game services part, so callers check the result before using it.
plugins::GameServices* Kit() {
  plugins::Kit& kit = plugins::Kit::instance();
  return kit.parts().gameServices ? &kit.gameServices() : nullptr;
}

// Copies the bytes out instead of casting the pointer, because a byte buffer promises no alignment
// for T. The record must hold at least sizeof(T) bytes, which the getters ensure through Record.
// On a little-endian machine the bytes 2C 01 00 00 give the int 300.
template <class T>
T Decode(const std::vector<uint8_t>& record) {
  T value;
  std::memcpy(&value, record.data(), sizeof value);
  return value;
}

}  // namespace

void StoreCloud::Install() { CloudStoreManager::Install(std::make_unique<StoreCloud>()); }

// Gives 0 before the game manager exists; that matches neither store, so writes are dropped and
// reads return their defaults.
int StoreCloud::Platform() {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetAndroidPlatform() : 0;
}

bool StoreCloud::IsAvailable() {
  // An empty answer from the host counts as not initialised.
  return Platform() == kAmazonStore && Amazon().isInitialized().value_or(false);
}

bool StoreCloud::IsSignedIn() {
  if (Platform() == kAmazonStore) return Amazon().isSignedIn().value_or(false);
  if (Platform() == kDefaultStore) return Kit() && Kit()->isSignedIn();
  return false;
}

void StoreCloud::SignIn() {
  if (Platform() == kAmazonStore) {
    Amazon().signIn();
  } else if (Platform() == kDefaultStore && Kit()) {
    Kit()->signIn(true);
  }
}

void StoreCloud::SaveRecord(const char* key, const void* bytes, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(bytes);
  // The bytes are copied into a vector first, so callers may pass the address of a local variable.
  if (plugins::GameServices* kit = Kit()) kit->saveGame(key, std::vector<uint8_t>(begin, begin + size));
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
  // The record is the value's raw bytes, so its size is part of the stored format; the build stops
  // if it differs.
  static_assert(sizeof value == 4);
  if (Platform() == kAmazonStore)
    Amazon().cloudSetIntegerForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, &value, sizeof value);
}

void StoreCloud::SetFloatForKey(const char* key, float value) {
  static_assert(sizeof value == 4);
  if (Platform() == kAmazonStore)
    Amazon().cloudSetFloatForKey(key, value);
  else if (Platform() == kDefaultStore)
    SaveRecord(key, &value, sizeof value);
}

void StoreCloud::SetDoubleForKey(const char* key, double value) {
  static_assert(sizeof value == 8);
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

// The pointer leads into records_ and is good only until that entry is reassigned or the map is
// cleared. A 3-byte record asked for as an int gives null, and the caller falls back to its
// default.
const std::vector<uint8_t>* StoreCloud::Record(const char* key, size_t size) const {
  auto it = records_.find(key);
  return it != records_.end() && it->second.size() >= size ? &it->second : nullptr;
}

bool StoreCloud::GetBoolForKey(const char* key, bool def) {
  if (Platform() == kAmazonStore) return Amazon().cloudGetBoolForKey(key, def).value_or(def);
  if (Platform() != kDefaultStore) return def;
  const std::vector<uint8_t>* record = Record(key, 1);
  return record ? (*record)[0] != 0 : def;
}

int StoreCloud::GetIntegerForKey(const char* key, int def) {
  if (Platform() == kAmazonStore) return Amazon().cloudGetIntegerForKey(key, def).value_or(def);
  if (Platform() != kDefaultStore) return def;
  const std::vector<uint8_t>* record = Record(key, sizeof(int));
  return record ? Decode<int>(*record) : def;
}

float StoreCloud::GetFloatForKey(const char* key, float def) {
  if (Platform() == kAmazonStore) return Amazon().cloudGetFloatForKey(key, def).value_or(def);
  if (Platform() != kDefaultStore) return def;
  const std::vector<uint8_t>* record = Record(key, sizeof(float));
  return record ? Decode<float>(*record) : def;
}

double StoreCloud::GetDoubleForKey(const char* key, double def) {
  if (Platform() == kAmazonStore) return Amazon().cloudGetDoubleForKey(key, def).value_or(def);
  if (Platform() != kDefaultStore) return def;
  const std::vector<uint8_t>* record = Record(key, sizeof(double));
  return record ? Decode<double>(*record) : def;
}

std::string StoreCloud::GetStringForKey(const char* key, const std::string& def) {
  if (Platform() == kAmazonStore) return Amazon().cloudGetStringForKey(key, def).value_or(def);
  if (Platform() != kDefaultStore) return def;
  // A minimum size of 0 accepts an empty record, which reads as an empty text and not as the
  // default.
  const std::vector<uint8_t>* record = Record(key, 0);
  if (!record) return def;
  // The text stops at the first zero byte, or at the record's end if it has none.
  const auto end = std::find(record->begin(), record->end(), uint8_t{0});
  return std::string(record->begin(), end);
}

void StoreCloud::Flush() {
  if (Platform() == kAmazonStore) {
    Amazon().cloudSyncData();
  } else if (Platform() == kDefaultStore) {
    // Here a flush sends nothing: it forgets the fetched records, so reads give defaults until
    // another fetch. names_ is kept.
    fetchState_ = CloudFetchIdle;
    records_.clear();
  }
}

// names_ must not be empty, since front() on an empty vector is undefined; each caller checks
// first.
void StoreCloud::LoadFirstName() {
  if (plugins::GameServices* kit = Kit()) kit->loadGame(names_.front());
}

void StoreCloud::FetchStoredData() {
  if (Platform() != kDefaultStore || fetchState_ == CloudFetching) return;
  records_.clear();
  const bool waiting = fetchState_ == CloudFetchWaiting;
  fetchState_ = CloudFetching;
  // Coming from the waiting state no request is sent; names that arrive later find the state at
  // fetching and start the loading.
  if (waiting) return;
  // Names already listed save a round trip: loading starts at once.
  if (!names_.empty()) {
    LoadFirstName();
  } else if (plugins::GameServices* kit = Kit()) {
    kit->loadGameNames();
  }
}

void StoreCloud::OnGPSConnected() {
  if (IsAvailable() && names_.empty() && (fetchState_ == CloudFetchIdle || fetchState_ == CloudFetchFailed)) {
    if (plugins::GameServices* kit = Kit()) kit->loadGameNames();
  }
}

void StoreCloud::OnGPSLoadDataNames(const std::vector<std::string>& names) {
  names_ = names;
  if (names_.empty()) {
    fetchState_ = CloudFetched;
  } else if (fetchState_ == CloudFetching) {
    LoadFirstName();
  } else {
    // Names that arrive outside a fetch are only remembered, for the next FetchStoredData to use.
    fetchState_ = CloudFetchIdle;
  }
}

void StoreCloud::OnGPSLoadData(const std::string& name, const void* data, size_t size) {
  const auto* begin = static_cast<const uint8_t*>(data);
  // Null data is stored as an empty record, so numbers under that name read as their defaults.
  records_[name].assign(begin, begin + (data ? size : 0));
  auto it = std::find(names_.begin(), names_.end(), name);
  // The name must go before the next request, or the same record would be loaded again. With names
  // a and b, the arrival of a requests b, and the arrival of b empties the list and ends the
  // fetch.
  if (it != names_.end()) names_.erase(it);
  if (!names_.empty())
    LoadFirstName();
  else
    fetchState_ = CloudFetched;
}

void StoreCloud::OnFetchStoredDataFailed() {
  fetchState_ = CloudFetchFailed;
  records_.clear();
}

void StoreCloud::OnFetchStoredNamesFailed() {
  fetchState_ = CloudFetchFailed;
  // With the names gone, the next fetch asks for the list again.
  names_.clear();
}

bool StoreCloud::IsStoredDataFetched() const {
  // Builds without saved-game records have nothing to wait for and count as fetched.
  return Platform() != kDefaultStore || fetchState_ == CloudFetched;
}

bool StoreCloud::IsStoredDataFetchFailed() const {
  return Platform() == kDefaultStore && fetchState_ == CloudFetchFailed;
}
