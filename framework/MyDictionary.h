#pragma once
// A small key-value document: an XML property list held in memory, with nested dictionaries the
// caller steps into and out of, typed getters and setters, and loading from and saving to a file.
// Every key operation works on the current level (the top of the level stack), which is never empty.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/Geometry.h"

// The number of characters '0' to '9' in the text.
int ndigits(const char* text);
// Three-way comparison (like strcasecmp) that compares the texts' digits one by one before anything
// else: "item2" after "item10" (2 against 1), a text with digits before one without.
int alphaNumericallyLessThan(const char* a, const char* b);

class MyDictionary {
 public:
  MyDictionary();
  MyDictionary(const MyDictionary&) = delete;
  MyDictionary& operator=(const MyDictionary&) = delete;

  // --- document and levels ---
  // Replaces the document with the file (a name the search paths resolve, or a path); the level
  // stack goes back to the new root. False (with the parser's reason logged) on failure.
  bool loadRootSubDictFromFile(const char* file);
  bool saveRootSubDictToFile(const char* path);
  bool stepIntoSubDictWithKey(const char* key);
  void stepOutOfSubDict();
  void stepBackToRootSubDict();
  size_t levelDepth() const { return levels_.size(); }

  // --- keys on the current level ---
  int getNumKeys();
  std::string getKey(unsigned i);
  std::vector<std::string> getAllKeys();
  int getIndexOfKey(const char* key);
  int getIndexOfKeyWithClosestAlphaNumericalMatch(const char* key);
  void removeKey(unsigned i);
  void removeKey(const char* key);
  void removeAllKeys();

  // --- typed getters (defaults when there is no entry of a matching type) ---
  int getIntegerForKey(const char* key);
  bool getBoolForKey(const char* key);
  float getFloatForKey(const char* key);
  std::string getStringForKey(const char* key);
  engine::Vec2 getVec2ForKey(const char* key);
  engine::Rect getRectForKey(const char* key);
  std::vector<std::string> getStringArrayForKey(const char* key);
  std::vector<engine::Vec2> getVec2ArrayForKey(const char* key);
  std::vector<engine::Rect> getRectArrayForKey(const char* key);

  // --- typed setters: an older entry of that key goes; ordered places the key among the others ---
  void setSubDictForKey(const char* key, bool ordered = false);
  void setIntegerForKey(const char* key, int value, bool ordered = false);
  void setBoolForKey(const char* key, bool value, bool ordered = false);
  void setFloatForKey(const char* key, float value, bool ordered = false);
  void setStringForKey(const char* key, const std::string& value, bool ordered = false);
  void setVec2ForKey(const char* key, const engine::Vec2& value, bool ordered = false);
  void setRectForKey(const char* key, const engine::Rect& value, bool ordered = false);
  void setStringArrayForKey(const char* key, const std::vector<std::string>& value, bool ordered = false);
  void setVec2ArrayForKey(const char* key, const std::vector<engine::Vec2>& value, bool ordered = false);
  void setRectArrayForKey(const char* key, const std::vector<engine::Rect>& value, bool ordered = false);

  // --- text helpers ---
  std::string cleanStringWhiteSpace(const std::string& text);
  void split(const std::string& text, const char* separator, std::vector<std::string>& out);
  bool splitWithForm(const std::string& text, std::vector<std::string>& out);
  engine::Vec2 vec2FromString(const std::string& text);
  engine::Rect rectFromString(const std::string& text);

 private:
  pugi::xml_node current() const { return levels_.back(); }
  // The value element of the first key of that text whose value is one of the names; null if none.
  pugi::xml_node findValue(const char* key, std::initializer_list<const char*> names);
  pugi::xml_node nthKey(unsigned i);
  // Removes an older entry, adds the key element and returns the new value element (named name).
  pugi::xml_node addEntry(const char* key, const char* name, bool ordered);
  void resetLevels();

  pugi::xml_document doc_;
  std::vector<pugi::xml_node> levels_;
};
