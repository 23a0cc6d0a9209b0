/*
 * Reads XML property lists into a tree of PlistValue and offers forgiving access to it. Loading
 * passes the file's text to the XML parser, then parseNode and parseDict call each other down the
 * elements, and the first error stops everything with a message. Accessors convert between scalar
 * kinds and answer the caller's fallback when no conversion fits, so reading code need not check
 * types first.
 */
#include "engine/Plist.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// One shared static value stands for every failed lookup, so operator[] can return a reference
// that stays valid.
const PlistValue& noneValue() {
  static const PlistValue none;
  return none;
}

std::string_view trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The whole trimmed text must be a number: "12px" and "12.5" fail, and so does a value too big for
// long long. The plus sign is stripped because from_chars rejects it. After a failure out may
// already hold the leading digits, so callers must test the result.
bool parseInteger(std::string_view s, long long& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

// Accepts "inf" and "nan" as from_chars does, which is why callers that convert to an integer test
// for finiteness.
bool parseReal(std::string_view s, double& out) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && !s.empty();
}

bool parseNode(const pugi::xml_node& node, PlistValue& out, std::string* error, int depth);

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

bool parseDict(const pugi::xml_node& node, PlistValue& out, std::string* error, int depth) {
  out = PlistValue::makeDict();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    // Skips comments and stray text between the elements, which must alternate between a key and
    // its value.
    if (child.type() != pugi::node_element) continue;
    if (std::string_view(child.name()) != "key") return fail(error, "expected <key> in <dict>");
    std::string key = child.text().get();
    pugi::xml_node value = child.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value) return fail(error, "key '" + key + "' has no value");
    PlistValue v;
    if (!parseNode(value, v, error, depth + 1)) return false;
    out.set(std::move(key), std::move(v));
    // Jumps to the value just read, so the loop's own step moves on to the next key.
    child = value;
  }
  return true;
}

// The root has depth 0 and each array or dictionary adds one for its contents, so level 64 still
// parses and level 65 is refused.
bool parseNode(const pugi::xml_node& node, PlistValue& out, std::string* error, int depth) {
  // Real files nest a handful of levels; a cap keeps hostile input from exhausting the stack.
  if (depth > 64) return fail(error, "nesting too deep");
  std::string_view name = node.name();
  if (name == "dict") return parseDict(node, out, error, depth);
  if (name == "array") {
    out = PlistValue::makeArray();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      PlistValue v;
      if (!parseNode(child, v, error, depth + 1)) return false;
      out.push(std::move(v));
    }
    return true;
  }
  if (name == "string" || name == "data" || name == "date") {
    // Data and dates stay as their raw text; base64 content is not decoded here.
    out = PlistValue::makeString(node.text().get());
    return true;
  }
  if (name == "integer") {
    long long v = 0;
    if (!parseInteger(node.text().get(), v)) {
      // Some writers put a fraction into <integer>; keep its whole part.
      double d = 0;
      if (!parseReal(node.text().get(), d) || !std::isfinite(d))
        return fail(error, std::string("bad integer '") + node.text().get() + "'");
      // The cast drops the fraction towards zero: "3.7" becomes 3 and "-3.7" becomes -3.
      v = static_cast<long long>(d);
    }
    out = PlistValue::makeInteger(v);
    return true;
  }
  if (name == "real") {
    double v = 0;
    if (!parseReal(node.text().get(), v))
      return fail(error, std::string("bad real '") + node.text().get() + "'");
    out = PlistValue::makeReal(v);
    return true;
  }
  if (name == "true" || name == "false") {
    out = PlistValue::makeBool(name == "true");
    return true;
  }
  return fail(error, "unknown element <" + std::string(name) + ">");
}

}  // namespace

PlistValue PlistValue::makeString(std::string s) {
  PlistValue v(Type::String);
  v.text_ = std::move(s);
  return v;
}

PlistValue PlistValue::makeInteger(long long i) {
  PlistValue v(Type::Integer);
  v.int_ = i;
  v.real_ = static_cast<double>(i);
  return v;
}

PlistValue PlistValue::makeReal(double r) {
  PlistValue v(Type::Real);
  v.real_ = r;
  // The limit lies just below 2^63, about 9.22e18, beyond which the cast would be undefined.
  // Larger, infinite or NaN values get the integer form 0 and keep their real form.
  v.int_ = std::isfinite(r) && std::fabs(r) < 9.2e18 ? static_cast<long long>(r) : 0;
  return v;
}

PlistValue PlistValue::makeBool(bool b) {
  PlistValue v(Type::Bool);
  v.int_ = b ? 1 : 0;
  v.real_ = b ? 1 : 0;
  return v;
}

std::string PlistValue::asString(const std::string& fallback) const {
  switch (type_) {
    case Type::String:
      return text_;
    case Type::Integer:
      return std::to_string(int_);
    case Type::Real: {
      std::ostringstream s;
      // Default stream formatting keeps six significant digits, so 0.1234567 reads back as
      // 0.123457.
      s << real_;
      return s.str();
    }
    case Type::Bool:
      return int_ ? "true" : "false";
    default:
      return fallback;
  }
}

long long PlistValue::asInt(long long fallback) const {
  switch (type_) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool:
      return int_;
    case Type::String: {
      long long v = 0;
      if (parseInteger(text_, v)) return v;
      double d = 0;
      // Reached for text such as "12.9", which the integer parser refuses; it yields 12.
      if (parseReal(text_, d) && std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<long long>(d);
      return fallback;
    }
    default:
      return fallback;
  }
}

double PlistValue::asReal(double fallback) const {
  switch (type_) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool:
      return real_;
    case Type::String: {
      double d = 0;
      return parseReal(text_, d) ? d : fallback;
    }
    default:
      return fallback;
  }
}

bool PlistValue::asBool(bool fallback) const {
  switch (type_) {
    case Type::Integer:
    case Type::Real:
    case Type::Bool:
      return real_ != 0;
    case Type::String:
      // These words are matched exactly, without trimming or case folding. Other text counts as a
      // number, so "1" is true, "0" is false and "True" gives the fallback.
      if (text_ == "true" || text_ == "YES" || text_ == "yes") return true;
      if (text_ == "false" || text_ == "NO" || text_ == "no") return false;
      {
        double d = 0;
        return parseReal(text_, d) ? d != 0 : fallback;
      }
    default:
      return fallback;
  }
}

const PlistValue* PlistValue::find(std::string_view key) const {
  // Relies on keys_[i] naming items_[i]; set keeps the two lists in step.
  for (size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return &items_[i];
  return nullptr;
}

const PlistValue& PlistValue::operator[](std::string_view key) const {
  const PlistValue* v = find(key);
  return v ? *v : noneValue();
}

const PlistValue& PlistValue::operator[](size_t i) const {
  return i < items_.size() ? items_[i] : noneValue();
}

// A repeated key replaces the value but keeps its first place: setting a, b, a leaves the order a,
// b with the later a. A duplicate key in a file therefore resolves to its last value.
void PlistValue::set(std::string key, PlistValue v) {
  for (size_t i = 0; i < keys_.size(); ++i) {
    if (keys_[i] == key) {
      items_[i] = std::move(v);
      return;
    }
  }
  keys_.push_back(std::move(key));
  items_.push_back(std::move(v));
}

bool parsePlist(std::string_view xml, PlistValue& out, std::string* error) {
  pugi::xml_document doc;
  pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
  if (!r) return fail(error, std::string("not XML: ") + r.description());
  pugi::xml_node root = doc.document_element();
  if (!root) return fail(error, "empty document");
  // The wrapper is optional; a document whose root is itself a value, such as a bare dict, is read
  // too.
  if (std::string_view(root.name()) == "plist") {
    pugi::xml_node first = root.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) return fail(error, "empty <plist>");
    root = first;
  }
  // Parsed into a local, so a failure halfway leaves the caller's out unchanged.
  PlistValue v;
  if (!parseNode(root, v, error, 0)) return false;
  out = std::move(v);
  return true;
}

bool loadPlistFile(const std::string& path, PlistValue& out, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  // The temporary string lives until parsePlist returns, so the view taken of it stays valid
  // throughout the parse.
  return parsePlist(s.str(), out, error);
}

}  // namespace engine
