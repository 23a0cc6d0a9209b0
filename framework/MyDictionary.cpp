/*
 * Edits a property list directly in its XML tree, where a dictionary's children alternate between
 * a key element and its value element. Loading or constructing sets up the root level; stepping in
 * and out moves a stack of node handles, and lookups and changes apply to the top one. Typed
 * getters go through findValue and setters through addEntry, which keeps the pairs adjacent.
 * Points and rectangles are stored as brace texts that the parsing helpers read back.
 */
#include "framework/MyDictionary.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Files.h"

// Digits need not be adjacent: "a1b23" gives 3. Null gives 0.
int ndigits(const char* text) {
  int n = 0;
  for (const char* p = text; p && *p; ++p)
    if (*p >= '0' && *p <= '9') ++n;
  return n;
}

// Digits outrank letters: "b1" sorts before "a12", because the first digits tie and the shorter
// run of digits wins. Letters count when the digits are all equal, and case is ignored, so 0 means
// equal apart from case.
int alphaNumericallyLessThan(const char* a, const char* b) {
  if (!a) a = "";
  if (!b) b = "";
  int da = ndigits(a), db = ndigits(b);
  if (da == 0 && db == 0) return strcasecmp(a, b);
  if (db == 0) return -1;
  if (da == 0) return 1;
  const char* pa = a;
  const char* pb = b;
  // The inner loops need no check for the end of the text: k below both counts means each text
  // still has a digit ahead.
  for (int k = 0; k < da && k < db; ++k) {
    while (!(*pa >= '0' && *pa <= '9')) ++pa;
    while (!(*pb >= '0' && *pb <= '9')) ++pb;
    if (*pa != *pb) return *pa - *pb;
    ++pa, ++pb;
  }
  if (da > db) return 1;
  if (db > da) return -1;
  return strcasecmp(a, b);
}

namespace {

bool isElement(const pugi::xml_node& n, const char* name) {
  return n && n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0;
}

// Reals, and the numbers of point and rectangle texts, as a standard stream writes them.
std::string realText(float v) {
  // A stream's default precision is six significant digits, so 1234567 is written as 1.23457e+06
  // and a reload gives the rounded value.
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string pointText(const engine::Vec2& p) { return "{" + realText(p.x) + "," + realText(p.y) + "}"; }

std::string rectText(const engine::Rect& r) {
  return "{" + pointText(r.origin) + ",{" + realText(r.size.width) + "," + realText(r.size.height) + "}}";
}

// Text that does not start with a number gives 0, and anything after the number is ignored.
float decimal(const std::string& text) { return float(std::strtod(text.c_str(), nullptr)); }

}  // namespace

MyDictionary::MyDictionary() {
  pugi::xml_node plist = doc_.append_child("plist");
  plist.append_attribute("version") = "1.0";
  plist.append_child("dict");
  resetLevels();
}

void MyDictionary::resetLevels() {
  levels_.clear();
  pugi::xml_node root = doc_.child("plist").child("dict");
  // A document without a root dictionary still has a level to work on (the document itself), so
  // the stack never holds a dangling or empty entry.
  levels_.push_back(root ? root : pugi::xml_node(doc_));
}

bool MyDictionary::loadRootSubDictFromFile(const char* file) {
  if (!file) return false;
  std::string path = engine::Files::shared().fullPathFor(file);
  std::ifstream in;
  if (!path.empty()) in.open(path, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  pugi::xml_parse_result result;
  // A file that fails to open does not reach the parser, so the old entries stay. A parse failure
  // comes after the old document has already been discarded.
  if (!in) {
    result.status = pugi::status_file_not_found;
  } else {
    // The default parse options drop comments and whitespace-only text. The sibling walks below
    // rely on this: the node after a key must be its value, not the line break between them.
    result = doc_.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
  }
  // Levels of the old document would point into freed nodes: back to the (new) root either way.
  resetLevels();
  if (!result) {
    std::fprintf(stderr, "%s\n", result.description());
    return false;
  }
  return true;
}

bool MyDictionary::saveRootSubDictToFile(const char* path) {
  if (!path) return false;
  return doc_.save_file(path, "\t", pugi::format_default, pugi::encoding_auto);
}

bool MyDictionary::stepIntoSubDictWithKey(const char* key) {
  if (!key) return false;
  // A matching key whose value is not a dictionary is passed over, so a later duplicate can still
  // match. The pushed node is a handle into the document, not a copy, so edits made at that level
  // change the document itself.
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key")) {
    if (std::strcmp(k.text().get(), key) != 0) continue;
    pugi::xml_node value = k.next_sibling();
    if (isElement(value, "dict")) {
      levels_.push_back(value);
      return true;
    }
  }
  return false;
}

void MyDictionary::stepOutOfSubDict() {
  // The root level stays on the stack, which keeps current() valid however often this is called.
  if (levels_.size() > 1) levels_.pop_back();
}

void MyDictionary::stepBackToRootSubDict() {
  if (levels_.size() > 1) levels_.resize(1);
}

int MyDictionary::getNumKeys() {
  int n = 0;
  for (pugi::xml_node c = current().first_child(); c; c = c.next_sibling()) ++n;
  // Two children make one entry. Rounding up counts a last key without a value: 5 children give 3.
  return (n + 1) / 2;
}

std::string MyDictionary::getKey(unsigned i) {
  unsigned pair = 0;
  // Steps over the value to the next key. A null node's sibling is null again, so a missing last
  // value simply ends the walk. An index past the end gives an empty string.
  for (pugi::xml_node c = current().first_child(); c; c = c.next_sibling().next_sibling(), ++pair)
    if (pair == i) return c.text().get();
  return {};
}

std::vector<std::string> MyDictionary::getAllKeys() {
  std::vector<std::string> keys;
  for (pugi::xml_node c = current().first_child(); c; c = c.next_sibling().next_sibling())
    keys.emplace_back(c.text().get());
  return keys;
}

// The result is 0 for the first key and also when nothing matches.
int MyDictionary::getIndexOfKey(const char* key) {
  int i = 0;
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key"), ++i)
    if (key && std::strcmp(k.text().get(), key) == 0) return i;
  return 0;
}

int MyDictionary::getIndexOfKeyWithClosestAlphaNumericalMatch(const char* key) {
  int i = 0;
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key"), ++i)
    if (alphaNumericallyLessThan(key, k.text().get()) != 0) return i;
  return 0;
}

// Counts key elements and ignores what lies between them; past the last one it returns a null
// node.
pugi::xml_node MyDictionary::nthKey(unsigned i) {
  unsigned n = 0;
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key"), ++n)
    if (n == i) return k;
  return {};
}

void MyDictionary::removeKey(unsigned i) {
  pugi::xml_node k = nthKey(i);
  if (!k) return;
  // The value must be fetched while the key is still in the tree, since removal destroys the node
  // and its sibling link.
  pugi::xml_node value = k.next_sibling();
  if (value) current().remove_child(value);
  current().remove_child(k);
}

// Removes the first match and its value; later duplicates stay. Only children of the current level
// go, and the stack holds just that level and those it was reached through, so no handle on it is
// left dangling.
void MyDictionary::removeKey(const char* key) {
  if (!key) return;
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key")) {
    if (std::strcmp(k.text().get(), key) != 0) continue;
    pugi::xml_node value = k.next_sibling();
    if (value) current().remove_child(value);
    current().remove_child(k);
    // The loop cannot go on from here: k has been destroyed.
    return;
  }
}

void MyDictionary::removeAllKeys() {
  // Starts again from the first key each time because the previous one no longer exists.
  while (pugi::xml_node k = current().child("key")) {
    pugi::xml_node value = k.next_sibling();
    if (value) current().remove_child(value);
    current().remove_child(k);
  }
}

// The type is part of the match: if a key appears twice, first with a string and then with an
// integer, asking for an integer finds the second. The order of the names does not matter.
pugi::xml_node MyDictionary::findValue(const char* key, std::initializer_list<const char*> names) {
  if (!key) return {};
  for (pugi::xml_node k = current().child("key"); k; k = k.next_sibling("key")) {
    if (std::strcmp(k.text().get(), key) != 0) continue;
    pugi::xml_node value = k.next_sibling();
    for (const char* name : names)
      if (isElement(value, name)) return value;
  }
  return {};
}

int MyDictionary::getIntegerForKey(const char* key) {
  pugi::xml_node v = findValue(key, {"integer", "real"});
  // Parsing stops at the first character that is not part of a whole number, so a real of 3.7
  // gives 3 and 1e3 gives 1.
  return v ? int(std::strtol(v.text().get(), nullptr, 10)) : 0;
}

// The element's name is the value and its text is not read. A missing key gives false.
bool MyDictionary::getBoolForKey(const char* key) {
  pugi::xml_node v = findValue(key, {"true", "false"});
  return v && std::strcmp(v.name(), "true") == 0;
}

float MyDictionary::getFloatForKey(const char* key) {
  pugi::xml_node v = findValue(key, {"integer", "real"});
  return v ? float(std::strtod(v.text().get(), nullptr)) : 0.0f;
}

std::string MyDictionary::getStringForKey(const char* key) {
  pugi::xml_node v = findValue(key, {"string"});
  return v ? v.text().get() : std::string();
}

engine::Vec2 MyDictionary::getVec2ForKey(const char* key) { return vec2FromString(getStringForKey(key)); }

engine::Rect MyDictionary::getRectForKey(const char* key) { return rectFromString(getStringForKey(key)); }

std::vector<std::string> MyDictionary::getStringArrayForKey(const char* key) {
  std::vector<std::string> out;
  pugi::xml_node v = findValue(key, {"array"});
  // A missing array gives a null node, which has no children, so the result is empty. Children are
  // taken by their text whatever their element name.
  for (pugi::xml_node c = v.first_child(); c; c = c.next_sibling()) out.emplace_back(c.text().get());
  return out;
}

std::vector<engine::Vec2> MyDictionary::getVec2ArrayForKey(const char* key) {
  std::vector<engine::Vec2> out;
  // A malformed text becomes a zero point rather than being dropped, so positions still match the
  // stored array.
  for (const std::string& s : getStringArrayForKey(key)) out.push_back(vec2FromString(s));
  return out;
}

std::vector<engine::Rect> MyDictionary::getRectArrayForKey(const char* key) {
  std::vector<engine::Rect> out;
  for (const std::string& s : getStringArrayForKey(key)) out.push_back(rectFromString(s));
  return out;
}

// The returned element is empty, and the setters fill it afterwards. A null key is stored as an
// empty one.
pugi::xml_node MyDictionary::addEntry(const char* key, const char* name, bool ordered) {
  if (!key) key = "";
  removeKey(key);
  pugi::xml_node level = current();
  pugi::xml_node keyNode;
  if (ordered) {
    for (pugi::xml_node k = level.child("key"); k; k = k.next_sibling("key")) {
      if (alphaNumericallyLessThan(k.text().get(), key) == 0) {
        keyNode = level.insert_child_before("key", k);
        break;
      }
    }
  }
  if (!keyNode) keyNode = level.append_child("key");
  keyNode.text().set(key);
  // Inserting right after the key keeps the pair adjacent, which every lookup by sibling depends
  // on.
  return level.insert_child_after(name, keyNode);
}

// Any older value of the key is replaced by an empty dictionary. The current level does not
// change; stepIntoSubDictWithKey enters the new one.
void MyDictionary::setSubDictForKey(const char* key, bool ordered) { addEntry(key, "dict", ordered); }

void MyDictionary::setIntegerForKey(const char* key, int value, bool ordered) {
  addEntry(key, "integer", ordered).text().set(std::to_string(value).c_str());
}

void MyDictionary::setBoolForKey(const char* key, bool value, bool ordered) {
  addEntry(key, value ? "true" : "false", ordered);
}

void MyDictionary::setFloatForKey(const char* key, float value, bool ordered) {
  addEntry(key, "real", ordered).text().set(realText(value).c_str());
}

void MyDictionary::setStringForKey(const char* key, const std::string& value, bool ordered) {
  addEntry(key, "string", ordered).text().set(value.c_str());
}

void MyDictionary::setVec2ForKey(const char* key, const engine::Vec2& value, bool ordered) {
  addEntry(key, "string", ordered).text().set(pointText(value).c_str());
}

void MyDictionary::setRectForKey(const char* key, const engine::Rect& value, bool ordered) {
  addEntry(key, "string", ordered).text().set(rectText(value).c_str());
}

void MyDictionary::setStringArrayForKey(const char* key, const std::vector<std::string>& value,
                                        bool ordered) {
  // An empty vector still leaves an empty array element, so the key exists.
  pugi::xml_node array = addEntry(key, "array", ordered);
  for (const std::string& s : value) array.append_child("string").text().set(s.c_str());
}

void MyDictionary::setVec2ArrayForKey(const char* key, const std::vector<engine::Vec2>& value, bool ordered) {
  pugi::xml_node array = addEntry(key, "array", ordered);
  for (const engine::Vec2& p : value) array.append_child("string").text().set(pointText(p).c_str());
}

void MyDictionary::setRectArrayForKey(const char* key, const std::vector<engine::Rect>& value, bool ordered) {
  pugi::xml_node array = addEntry(key, "array", ordered);
  for (const engine::Rect& r : value) array.append_child("string").text().set(rectText(r).c_str());
}

std::string MyDictionary::cleanStringWhiteSpace(const std::string& text) {
  std::string out;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
  return out;
}

// Appends to out without clearing it. Empty pieces are kept: "a,,b" gives "a", "" and "b", and a
// trailing separator adds an empty last piece.
void MyDictionary::split(const std::string& text, const char* separator, std::vector<std::string>& out) {
  std::string sep = separator ? separator : "";
  // An empty separator would be found at every position without moving forward, and the loop below
  // would not end.
  if (sep.empty()) {
    out.push_back(text);
    return;
  }
  size_t start = 0;
  for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
    out.push_back(text.substr(start, at - start));
    start = at + sep.size();
  }
  out.push_back(text.substr(start));
}

// Takes what lies between the first "{" and the first "}", so "{1,2}" adds "1" and "2". Both
// pieces must be non-empty, and out is left untouched on failure. Spaces must be stripped
// beforehand, as the callers do.
bool MyDictionary::splitWithForm(const std::string& text, std::vector<std::string>& out) {
  size_t open = text.find('{');
  size_t close = text.find('}');
  if (open == std::string::npos || close == std::string::npos || close < open) return false;
  std::string inner = text.substr(open + 1, close - open - 1);
  if (inner.empty() || inner.find('{') != std::string::npos || inner.find('}') != std::string::npos)
    return false;
  std::vector<std::string> pieces;
  split(inner, ",", pieces);
  if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return false;
  out.insert(out.end(), pieces.begin(), pieces.end());
  return true;
}

engine::Vec2 MyDictionary::vec2FromString(const std::string& text) {
  std::vector<std::string> pieces;
  // A malformed text gives the default point.
  if (!splitWithForm(cleanStringWhiteSpace(text), pieces)) return {};
  return {decimal(pieces[0]), decimal(pieces[1])};
}

engine::Rect MyDictionary::rectFromString(const std::string& text) {
  std::string s = cleanStringWhiteSpace(text);
  // {{x,y},{w,h}}: the point part ends at the first "}", the size part starts at the next "{".
  if (s.size() < 2 || s.front() != '{' || s.back() != '}') return {};
  size_t pointEnd = s.find('}');
  size_t sizeStart = s.find('{', pointEnd);
  if (pointEnd == std::string::npos || sizeStart == std::string::npos) return {};
  // For "{{1,2},{3,4}}" the point ends at index 5 and the size starts at 7, leaving exactly the
  // comma at 6.
  if (s.substr(pointEnd + 1, sizeStart - pointEnd - 1) != ",") return {};
  // The length equals pointEnd because the outer brace at index 0 is skipped: 5 characters from
  // index 1 give "{1,2}".
  std::string pointPart = s.substr(1, pointEnd);                         // "{x,y}"
  std::string sizePart = s.substr(sizeStart, s.size() - 1 - sizeStart);  // "{w,h}"
  // The closing brace must be the only one, which rejects extra groups after the size.
  if (sizePart.empty() || sizePart.back() != '}' || sizePart.find('}') != sizePart.size() - 1) return {};
  std::vector<std::string> p, z;
  if (!splitWithForm(pointPart, p) || !splitWithForm(sizePart, z)) return {};
  return {decimal(p[0]), decimal(p[1]), decimal(z[0]), decimal(z[1])};
}
