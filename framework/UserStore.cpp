#include "framework/UserStore.h"

#include <cstdio>
#include <cstdlib>

#include "engine/KeyValueStore.h"
#include "framework/CloudStoreManager.h"

namespace {

bool SameValue(const std::string& a, const std::string& b) { return a == b; }
// Exact equality on purpose: a NaN never equals itself, so it is written on every set.
template <class T>
bool SameValue(T a, T b) {
  return a == b;
}

}  // namespace

std::string UserStore::DoubleToText(double value) {
  char text[512];
  std::snprintf(text, sizeof text, "%f", value);
  return text;
}

double UserStore::TextToDouble(const std::string& text, double def) {
  const char* begin = text.c_str();
  char* end = nullptr;
  double v = std::strtod(begin, &end);
  return end == begin ? def : v;
}

UserStoreValue& UserStore::Remember(const char* key, int type) {
  auto it = mirror_.find(std::string_view(key));
  if (it == mirror_.end()) it = mirror_.emplace(key, UserStoreValue{}).first;
  UserStoreValue& entry = it->second;
  entry = UserStoreValue{};
  entry.type = type;
  return entry;
}

template <class T, class Write>
void UserStore::Set(const char* key, const T& value, T UserStoreValue::*slot, int type, Write write) {
  auto it = mirror_.find(std::string_view(key));
  if (it != mirror_.end()) {
    // A key read as one type and written as another keeps its tag; only this type's slot counts.
    if (SameValue(it->second.*slot, value)) {
      ++unchangedWrites_;
      return;
    }
    ++changedWrites_;
    it->second.*slot = value;
  } else {
    Remember(key, type).*slot = value;
    ++newKeys_;
  }
  if (store_) write();
}

void UserStore::SetBool(const char* key, bool value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetBoolForKey(key, value);
  Set(key, value, &UserStoreValue::boolValue, UserStoreValue::Bool, [&] { store_->setBool(key, value); });
}

void UserStore::SetInteger(const char* key, int value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetIntegerForKey(key, value);
  Set(key, value, &UserStoreValue::intValue, UserStoreValue::Int, [&] { store_->setInt(key, value); });
}

void UserStore::SetFloat(const char* key, float value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetFloatForKey(key, value);
  Set(key, value, &UserStoreValue::floatValue, UserStoreValue::Float, [&] { store_->setFloat(key, value); });
}

void UserStore::SetDouble(const char* key, double value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetDoubleForKey(key, value);
  Set(key, value, &UserStoreValue::doubleValue, UserStoreValue::Double,
      [&] { store_->setString(key, DoubleToText(value)); });
}

void UserStore::SetString(const char* key, const std::string& value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetStringForKey(key, value);
  Set(key, value, &UserStoreValue::stringValue, UserStoreValue::String,
      [&] { store_->setString(key, value); });
}

bool UserStore::GetBool(const char* key, bool def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetBoolForKey(key, def);
  bool v = store_ ? store_->getBool(key, def) : def;
  Remember(key, UserStoreValue::Bool).boolValue = v;
  return v;
}

int UserStore::GetInteger(const char* key, int def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetIntegerForKey(key, def);
  int v = store_ ? store_->getInt(key, def) : def;
  Remember(key, UserStoreValue::Int).intValue = v;
  return v;
}

float UserStore::GetFloat(const char* key, float def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetFloatForKey(key, def);
  float v = store_ ? store_->getFloat(key, def) : def;
  Remember(key, UserStoreValue::Float).floatValue = v;
  return v;
}

double UserStore::GetDouble(const char* key, double def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetDoubleForKey(key, def);
  std::string defText = DoubleToText(def);
  double v = store_ ? TextToDouble(store_->getString(key, defText), def) : TextToDouble(defText, def);
  Remember(key, UserStoreValue::Double).doubleValue = v;
  return v;
}

std::string UserStore::GetString(const char* key, const std::string& def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetStringForKey(key, def);
  std::string v = store_ ? store_->getString(key, def) : def;
  Remember(key, UserStoreValue::String).stringValue = v;
  return v;
}
