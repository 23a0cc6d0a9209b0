#include "framework/UserStore.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

UserStore::KeyRef::KeyRef(const char* key) : text(key), size(std::strlen(key)) {}

unsigned long long UserStore::NewGeneration() {
  static std::atomic<unsigned long long> last{0};
  return ++last;
}

UserStore::UserStore(const UserStore& other)
    : store_(other.store_), mirror_(other.mirror_), generation_(NewGeneration()) {}

UserStore& UserStore::operator=(const UserStore& other) {
  if (this == &other) return *this;
  store_ = other.store_;
  mirror_ = other.mirror_;
  generation_ = NewGeneration();
  unchangedWrites_ = other.unchangedWrites_;
  changedWrites_ = other.changedWrites_;
  newKeys_ = other.newKeys_;
  return *this;
}

UserStoreValue* UserStore::Find(KeyRef key) {
  // Entries leave the mirror only all together, at a clearing, which gives it a new generation.
  if (key.handle && key.handle->generation_ == generation_) return key.handle->entry_;
  auto it = mirror_.find(key.View());
  if (it == mirror_.end()) return nullptr;
  if (key.handle) {
    key.handle->entry_ = &it->second;
    key.handle->generation_ = generation_;
  }
  return &it->second;
}

UserStoreValue& UserStore::Remember(KeyRef key, int type) {
  UserStoreValue* entry = Find(key);
  if (!entry) {
    entry = &mirror_.emplace(std::string(key.View()), UserStoreValue{}).first->second;
    if (key.handle) {
      key.handle->entry_ = entry;
      key.handle->generation_ = generation_;
    }
  }
  // A read entry starts over (its place in the store is looked up again at its next write); the
  // fields one by one, so that the text keeps its buffer.
  entry->type = type;
  entry->stringValue.clear();
  entry->intValue = 0;
  entry->boolValue = false;
  entry->floatValue = 0;
  entry->doubleValue = 0;
  entry->place = nullptr;
  entry->placeStore = 0;
  return *entry;
}

template <class T, class Write>
void UserStore::Set(KeyRef key, const T& value, T UserStoreValue::*slot, int type, Write write) {
  UserStoreValue* entry = Find(key);
  if (entry) {
    // A key read as one type and written as another keeps its tag; only this type's slot counts.
    if (SameValue(entry->*slot, value)) {
      ++unchangedWrites_;
      return;
    }
    ++changedWrites_;
    entry->*slot = value;
  } else {
    entry = &Remember(key, type);
    entry->*slot = value;
    ++newKeys_;
  }
  if (!store_) return;
  // The store takes the key as a string: one kept for the purpose, so that a save of thousands of
  // keys makes none. Its place in the store, once known, spares the store the key's lookup.
  if (entry->placeStore != store_->identity()) {
    keyText_.assign(key.View());
    entry->place = store_->placeOf(keyText_);
    entry->placeStore = store_->identity();
  }
  if (!entry->place) keyText_.assign(key.View());
  write(entry->place);
}

void UserStore::SetBool(KeyRef key, bool value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetBoolForKey(key.text, value);
  Set(key, value, &UserStoreValue::boolValue, UserStoreValue::Bool, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setBool(keyText_, value);
  });
}

void UserStore::SetInteger(KeyRef key, int value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetIntegerForKey(key.text, value);
  Set(key, value, &UserStoreValue::intValue, UserStoreValue::Int, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setInt(keyText_, value);
  });
}

void UserStore::SetFloat(KeyRef key, float value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetFloatForKey(key.text, value);
  Set(key, value, &UserStoreValue::floatValue, UserStoreValue::Float, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setFloat(keyText_, value);
  });
}

void UserStore::SetDouble(KeyRef key, double value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetDoubleForKey(key.text, value);
  Set(key, value, &UserStoreValue::doubleValue, UserStoreValue::Double, [&](void* place) {
    DoubleToText(value, doubleText_);
    place ? store_->setAt(place, engine::KeyValueStore::Value(doubleText_))
          : store_->setString(keyText_, doubleText_);
  });
}

void UserStore::SetString(KeyRef key, const std::string& value, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->SetStringForKey(key.text, value);
  Set(key, value, &UserStoreValue::stringValue, UserStoreValue::String, [&](void* place) {
    place ? store_->setAt(place, engine::KeyValueStore::Value(value)) : store_->setString(keyText_, value);
  });
}

bool UserStore::GetBool(KeyRef key, bool def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetBoolForKey(key.text, def);
  bool v = store_ ? store_->getBool(key.View(), def) : def;
  Remember(key, UserStoreValue::Bool).boolValue = v;
  return v;
}

int UserStore::GetInteger(KeyRef key, int def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetIntegerForKey(key.text, def);
  int v = store_ ? store_->getInt(key.View(), def) : def;
  Remember(key, UserStoreValue::Int).intValue = v;
  return v;
}

float UserStore::GetFloat(KeyRef key, float def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetFloatForKey(key.text, def);
  float v = store_ ? store_->getFloat(key.View(), def) : def;
  Remember(key, UserStoreValue::Float).floatValue = v;
  return v;
}

double UserStore::GetDouble(KeyRef key, double def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetDoubleForKey(key.text, def);
  std::string defText = DoubleToText(def);
  double v = store_ ? TextToDouble(store_->getString(key.View(), defText), def) : TextToDouble(defText, def);
  Remember(key, UserStoreValue::Double).doubleValue = v;
  return v;
}

std::string UserStore::GetString(KeyRef key, const std::string& def, bool cloud) {
  if (cloud) return CloudStoreManager::Instance()->GetStringForKey(key.text, def);
  std::string v = store_ ? store_->getString(key.View(), def) : def;
  Remember(key, UserStoreValue::String).stringValue = v;
  return v;
}
