/*
 * Holds typed values in one map and write counts in another. The setters all go through Put, which
 * stores the value and raises that key's count, while the typed getters go through Get, which
 * falls back to the caller's default. Both maps are public, so a test can seed values directly
 * without the seeding being counted as a write.
 */
#pragma once
// A key-value store in memory that counts the writes per key, for the stored-settings tests.
#include <map>
#include <string>

#include "engine/KeyValueStore.h"

class FakeStore : public engine::KeyValueStore {
 public:
  // The transparent comparator lets the getters look up a string_view without building a string.
  std::map<std::string, Value, std::less<>> values;
  std::map<std::string, int> writes;
  int flushes = 0;

  int WritesOf(const std::string& key) const {
    auto it = writes.find(key);
    return it == writes.end() ? 0 : it->second;
  }
  int TotalWrites() const {
    int n = 0;
    for (auto& [k, v] : writes) n += v;
    return n;
  }

  template <class T>
  T Get(std::string_view key, T def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    // A value of another type counts as absent: an int 3 read through getFloat gives the default,
    // with no conversion.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
  }
  bool getBool(std::string_view key, bool def) const override { return Get(key, def); }
  int getInt(std::string_view key, int def) const override { return Get(key, def); }
  float getFloat(std::string_view key, float def) const override { return Get(key, def); }
  double getDouble(std::string_view key, double def) const override { return Get(key, def); }
  std::string getString(std::string_view key, const std::string& def) const override { return Get(key, def); }
  std::optional<Value> find(std::string_view key) const override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  void Put(const std::string& key, Value v) {
    values[key] = std::move(v);
    ++writes[key];
  }
  void setBool(const std::string& key, bool v) override { Put(key, v); }
  void setInt(const std::string& key, int v) override { Put(key, v); }
  void setFloat(const std::string& key, float v) override { Put(key, v); }
  void setDouble(const std::string& key, double v) override { Put(key, v); }
  void setString(const std::string& key, const std::string& v) override { Put(key, v); }
  // The key's write count stays, so WritesOf still reports puts made before the removal.
  void remove(const std::string& key) override { values.erase(key); }
  bool flush() override {
    ++flushes;
    return true;
  }
  long writeCount() const override { return TotalWrites(); }
};
