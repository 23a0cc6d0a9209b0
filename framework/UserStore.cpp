#include "framework/UserStore.h"

#include <charconv>
#include <cmath>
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
  std::string text;
  DoubleToText(value, text);
  return text;
}

void UserStore::DoubleToText(double value, std::string& out) {
  char text[512];
  // The same text as "%f" (to_chars with a precision is printf's, without its cost), and printf's
  // own for what is not a finite number.
  if (std::isfinite(value)) {
    auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    if (ec == std::errc()) {
      out.assign(text, end);
      return;
    }
  }
  std::snprintf(text, sizeof text, "%f", value);
  out.assign(text);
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
  UserStoreValue* entry = nullptr;
  if (it != mirror_.end()) {
    // A key read as one type and written as another keeps its tag; only this type's slot counts.
    if (SameValue(it->second.*slot, value)) {
      ++unchangedWrites_;
      return;
    }
    ++changedWrites_;
    it->second.*slot = value;
    entry = &it->second;
  } else {
    entry = &Remember(key, type);
    entry->*slot = value;
    ++newKeys_;
  }
  if (!store_) return;
  // The store takes the key as a string: one kept for the purpose, so that a save of thousands of
  // keys makes none. Its place in the store, once known, spares the store the key's lookup.
  if (entry->placeStore != store_->identity()) {
    keyText_.assign(key);
    entry->place = store_->placeOf(keyText_);
    entry->placeStore = store_->identity();
  }
  if (!entry->place) keyText_.assign(key);
  write(entry->place);
}

void UserStore::SetBool(const char* key, bool value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetBoolForKey(key, value);
  Set(key, value, &UserStoreValue::boolValue, UserStoreValue::Bool, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setBool(keyText_, value);
  });
}

void UserStore::SetInteger(const char* key, int value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetIntegerForKey(key, value);
  Set(key, value, &UserStoreValue::intValue, UserStoreValue::Int, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setInt(keyText_, value);
  });
}

void UserStore::SetFloat(const char* key, float value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetFloatForKey(key, value);
  Set(key, value, &UserStoreValue::floatValue, UserStoreValue::Float, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setFloat(keyText_, value);
  });
}

void UserStore::SetDouble(const char* key, double value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetDoubleForKey(key, value);
  Set(key, value, &UserStoreValue::doubleValue, UserStoreValue::Double, [&](void* place) {
    DoubleToText(value, doubleText_);
    place ? store_->setAt(place, engine::KeyValueStore::Value(doubleText_))
          : store_->setString(keyText_, doubleText_);
  });
}

void UserStore::SetString(const char* key, const std::string& value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetStringForKey(key, value);
  Set(key, value, &UserStoreValue::stringValue, UserStoreValue::String, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setString(keyText_, value);
  });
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
