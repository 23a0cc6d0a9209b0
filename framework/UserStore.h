#pragma once
// Typed stored settings with a change mirror: every key read or written locally is remembered, so a
// setter that finds the same value writes nothing and a full save rewrites only the keys that moved.
// With the cloud flag a value goes to or comes from the cloud store instead, untouched by the mirror.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/KeyValueStore.h"

namespace engine {
class KeyValueStore;
}

struct UserStoreValue {
  enum Type { String = 0, Int = 1, Bool = 2, Float = 3, Double = 4 };
  int type = String;
  std::string stringValue;
  int intValue = 0;
  bool boolValue = false;
  float floatValue = 0;
  double doubleValue = 0;
  // Where the store keeps the key's value, and which store that is (see KeyValueStore::placeOf).
  void* place = nullptr;
  unsigned long long placeStore = 0;
};

// A key its owner names once and reads or writes at every load and save (each quiz question's and
// task's counters): it keeps the mirror entry found for it, so that a load of thousands of such keys
// looks none of them up again. The entry is trusted only while the mirror that made it lasts.
class UserStoreKey {
 public:
  UserStoreKey() = default;
  explicit UserStoreKey(std::string text) : text_(std::move(text)) {}
  UserStoreKey& operator=(std::string text) {
    text_ = std::move(text);
    entry_ = nullptr;
    generation_ = 0;
    return *this;
  }
  const std::string& Text() const { return text_; }
  const char* c_str() const { return text_.c_str(); }

 private:
  friend class UserStore;
  std::string text_;
  mutable UserStoreValue* entry_ = nullptr;
  mutable unsigned long long generation_ = 0;  // of the mirror entry_ is in; 0 for none
};

class UserStore {
 public:
  // A key as a call names it: a plain text, or a key named once, whose kept entry spares the lookup.
  struct KeyRef {
    KeyRef(const char* key);                                                                       // NOLINT
    KeyRef(const UserStoreKey& key) : text(key.c_str()), size(key.Text().size()), handle(&key) {}  // NOLINT
    std::string_view View() const { return {text, size}; }
    const char* text;
    size_t size;
    const UserStoreKey* handle = nullptr;
  };

  explicit UserStore(engine::KeyValueStore* store = nullptr) : store_(store), generation_(NewGeneration()) {}
  // A copy's mirror is made of other entries than the keys know.
  UserStore(const UserStore& other);
  UserStore& operator=(const UserStore& other);
  void SetStore(engine::KeyValueStore* store) { store_ = store; }
  engine::KeyValueStore* Store() const { return store_; }

  void SetBool(KeyRef key, bool value, bool cloud);
  void SetInteger(KeyRef key, int value, bool cloud);
  void SetFloat(KeyRef key, float value, bool cloud);
  void SetDouble(KeyRef key, double value, bool cloud);
  void SetString(KeyRef key, const std::string& value, bool cloud);

  bool GetBool(KeyRef key, bool def, bool cloud);
  int GetInteger(KeyRef key, int def, bool cloud);
  float GetFloat(KeyRef key, float def, bool cloud);
  double GetDouble(KeyRef key, double def, bool cloud);
  std::string GetString(KeyRef key, const std::string& def, bool cloud);

  void ClearMappedValues() {
    mirror_.clear();
    generation_ = NewGeneration();
  }
  void ClearStats() { unchangedWrites_ = changedWrites_ = newKeys_ = 0; }

  using MirrorMap = std::unordered_map<std::string, UserStoreValue, engine::TextHash, std::equal_to<>>;
  const MirrorMap& Mirror() const { return mirror_; }
  int UnchangedWrites() const { return unchangedWrites_; }
  int ChangedWrites() const { return changedWrites_; }
  int NewKeys() const { return newKeys_; }

  // The six-decimal text a double is kept as, and its reading back (the default when the text does
  // not start with a number).
  static std::string DoubleToText(double value);
  static void DoubleToText(double value, std::string& out);
  static double TextToDouble(const std::string& text, double def);

 private:
  static unsigned long long NewGeneration();
  template <class T, class Write>
  void Set(KeyRef key, const T& value, T UserStoreValue::*slot, int type, Write write);
  UserStoreValue* Find(KeyRef key);
  UserStoreValue& Remember(KeyRef key, int type);

  engine::KeyValueStore* store_;
  // Hashed, and looked up by the caller's text without a string made for it: a load reads some
  // 2,400 keys.
  MirrorMap mirror_;
  unsigned long long generation_;  // this mirror's, new at every clearing: no two mirrors share one
  std::string keyText_;            // the key of the write in progress
  std::string doubleText_;         // the text of the double being written
  int unchangedWrites_ = 0;
  int changedWrites_ = 0;
  int newKeys_ = 0;
};
