#pragma once
// A small reader of Apple XML property lists (sprite sheets, particle systems): dict, array,
// string, integer, real, true/false. <data> and <date> are kept as their text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlistValue {
 public:
  enum class Type { None, Dict, Array, String, Integer, Real, Bool };

  PlistValue() = default;
  static PlistValue makeDict() { return PlistValue(Type::Dict); }
  static PlistValue makeArray() { return PlistValue(Type::Array); }
  static PlistValue makeString(std::string s);
  static PlistValue makeInteger(long long v);
  static PlistValue makeReal(double v);
  static PlistValue makeBool(bool v);

  Type type() const { return type_; }
  bool isNone() const { return type_ == Type::None; }
  bool isDict() const { return type_ == Type::Dict; }
  bool isArray() const { return type_ == Type::Array; }
  bool isString() const { return type_ == Type::String; }
  bool isNumber() const { return type_ == Type::Integer || type_ == Type::Real; }

  // Lenient conversions: numbers, booleans and numeric strings convert into each other;
  // anything else gives the fallback.
  std::string asString(const std::string& fallback = {}) const;
  long long asInt(long long fallback = 0) const;
  double asReal(double fallback = 0) const;
  bool asBool(bool fallback = false) const;

  // Dictionary access, keys in file order. Missing keys give a None value.
  const PlistValue& operator[](std::string_view key) const;
  const PlistValue* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  const std::vector<std::string>& keys() const { return keys_; }
  // Adds or replaces a dictionary entry.
  void set(std::string key, PlistValue v);

  // Array access (and the values of a dictionary, in key order). Out of range gives None.
  const PlistValue& operator[](size_t i) const;
  const std::vector<PlistValue>& items() const { return items_; }
  void push(PlistValue v) { items_.push_back(std::move(v)); }
  size_t size() const { return items_.size(); }

 private:
  explicit PlistValue(Type t) : type_(t) {}

  Type type_ = Type::None;
  std::string text_;
  long long int_ = 0;
  double real_ = 0;
  std::vector<std::string> keys_;  // dict only, parallel to items_
  std::vector<PlistValue> items_;
};

// Parses a property list document; on failure returns false and says why in error (if given).
bool parsePlist(std::string_view xml, PlistValue& out, std::string* error = nullptr);
// Reads and parses a file given by its full path.
bool loadPlistFile(const std::string& path, PlistValue& out, std::string* error = nullptr);

}  // namespace engine
