// The dictionary store: round trips of every value type through a file, nested levels, a load that
// resets the level stack, typed look-ups that skip other types, and the key comparison.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Files.h"
#include "framework/MyDictionary.h"

namespace {

// Loads go through the engine's file look-up, which takes absolute paths inside the writable folder.
std::string tempFile(const std::string& name) {
  // The lambda runs on the first call only and sets the writable folder for the whole process, so
  // a test must get its path here before it loads. The process id keeps test runs in parallel out
  // of each other's folder.
  static const std::string dir = [] {
    std::string d =
        (std::filesystem::temp_directory_path() / ("gushmore-dict-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(d);
    engine::Files::shared().setWritablePath(d);
    return d;
  }();
  return dir + "/" + name;
}

// Reads the saved text without the dictionary's own loader, so the format itself can be checked. A
// file that can't be opened gives an empty string.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(MyDictionaryTest, ANewDictionaryIsAnEmptyPlist) {
  MyDictionary d;
  std::string path = tempFile("new.plist");
  ASSERT_TRUE(d.saveRootSubDictToFile(path.c_str()));
  std::string text = readAll(path);
  EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
  // A root without entries is written as one self-closing element.
  EXPECT_NE(text.find("<dict />"), std::string::npos);
  std::filesystem::remove(path);
}

TEST(MyDictionaryTest, EveryValueTypeRoundTripsThroughAFile) {
  MyDictionary d;
  d.setIntegerForKey("int", -42);
  d.setBoolForKey("yes", true);
  d.setBoolForKey("no", false);
  d.setFloatForKey("real", 2.5f);
  // The angle brackets and the ampersand are markup in a plist, so they must be escaped on saving
  // and restored on loading.
  d.setStringForKey("text", "a <b> & c");
  d.setVec2ForKey("point", {1.5f, -2});
  d.setRectForKey("rect", {1, 2, 30, 40.25f});
  // The empty middle string must survive as an element; dropping it would shift "z" to index 1.
  d.setStringArrayForKey("texts", {"x", "", "z"});
  d.setVec2ArrayForKey("points", {{1, 2}, {3, 4}});
  d.setRectArrayForKey("rects", {{0, 0, 1, 1}, {5, 6, 7, 8}});
  d.setSubDictForKey("inner");
  // Setters write to the current level, so "depth" lands in "inner" and not in the root.
  ASSERT_TRUE(d.stepIntoSubDictWithKey("inner"));
  d.setIntegerForKey("depth", 2);
  d.stepBackToRootSubDict();

  std::string path = tempFile("types.plist");
  ASSERT_TRUE(d.saveRootSubDictToFile(path.c_str()));
  // A second dictionary does the loading, so each value checked below must have come from the
  // file.
  MyDictionary back;
  ASSERT_TRUE(back.loadRootSubDictFromFile(path.c_str()));
  // Ten values and the nested dictionary; "depth" is on the inner level and not counted.
  EXPECT_EQ(back.getNumKeys(), 11);
  EXPECT_EQ(back.getIntegerForKey("int"), -42);
  EXPECT_TRUE(back.getBoolForKey("yes"));
  EXPECT_FALSE(back.getBoolForKey("no"));
  EXPECT_FLOAT_EQ(back.getFloatForKey("real"), 2.5f);
  EXPECT_EQ(back.getStringForKey("text"), "a <b> & c");
  // The fractions used here are exact in binary, so points and rects can be compared without a
  // tolerance.
  EXPECT_EQ(back.getVec2ForKey("point"), engine::Vec2(1.5f, -2));
  EXPECT_EQ(back.getRectForKey("rect"), engine::Rect(1, 2, 30, 40.25f));
  EXPECT_EQ(back.getStringArrayForKey("texts"), (std::vector<std::string>{"x", "", "z"}));
  EXPECT_EQ(back.getVec2ArrayForKey("points"), (std::vector<engine::Vec2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(back.getRectArrayForKey("rects"), (std::vector<engine::Rect>{{0, 0, 1, 1}, {5, 6, 7, 8}}));
  ASSERT_TRUE(back.stepIntoSubDictWithKey("inner"));
  EXPECT_EQ(back.getIntegerForKey("depth"), 2);
  EXPECT_EQ(back.getIntegerForKey("int"), 0);  // keys live on their own level
  std::filesystem::remove(path);
}

TEST(MyDictionaryTest, ASetterReplacesAnOlderEntryOfAnyType) {
  MyDictionary d;
  d.setIntegerForKey("k", 5);
  // The same key with another type takes the place of the integer, so one entry is left.
  d.setFloatForKey("k", 2.5f);
  EXPECT_EQ(d.getNumKeys(), 1);
  EXPECT_FLOAT_EQ(d.getFloatForKey("k"), 2.5f);
  EXPECT_EQ(d.getIntegerForKey("k"), 2);  // strtol stops at the point
  // The integer getter accepts a real, but the string getter takes strings only and gives its
  // empty default.
  EXPECT_EQ(d.getStringForKey("k"), "");
  d.removeKey("k");
  EXPECT_EQ(d.getNumKeys(), 0);
}

TEST(MyDictionaryTest, GettersSkipKeysOfAnotherType) {
  std::string path = tempFile("dup.plist");
  // Written by hand because the setters replace an existing key and can't produce two entries
  // named "a". The unnamed stream closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(path) << "<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
                         "<key>a</key><true/><key>s</key><string>t</string></dict></plist>";
  MyDictionary d;
  ASSERT_TRUE(d.loadRootSubDictFromFile(path.c_str()));
  // The first "a" is an integer, so the look-up goes on to the second one, which is a boolean.
  EXPECT_TRUE(d.getBoolForKey("a"));
  EXPECT_EQ(d.getIntegerForKey("a"), 1);
  EXPECT_FALSE(d.stepIntoSubDictWithKey("s"));  // a string is no dictionary
  // Indices count each entry, duplicates included: "a", "a", "s" puts "s" at 2.
  EXPECT_EQ(d.getIndexOfKey("s"), 2);
  EXPECT_EQ(d.getKey(1), "a");
  EXPECT_EQ(d.getKey(9), "");
  // The unsigned literal picks the overload that takes an index, as a plain 0 could also stand for
  // a null pointer. Only the first "a" goes.
  d.removeKey(0u);
  EXPECT_EQ(d.getAllKeys(), (std::vector<std::string>{"a", "s"}));
  d.removeAllKeys();
  EXPECT_EQ(d.getNumKeys(), 0);
  std::filesystem::remove(path);
}

TEST(MyDictionaryTest, LevelsAndALoadThatResetsThem) {
  MyDictionary d;
  d.stepOutOfSubDict();  // at the root: nothing
  // The root counts as a level, so the depth does not fall below 1.
  EXPECT_EQ(d.levelDepth(), 1u);
  d.setSubDictForKey("a");
  ASSERT_TRUE(d.stepIntoSubDictWithKey("a"));
  d.setSubDictForKey("b");
  ASSERT_TRUE(d.stepIntoSubDictWithKey("b"));
  d.setStringForKey("leaf", "deep");
  EXPECT_EQ(d.levelDepth(), 3u);
  d.stepOutOfSubDict();
  // One step out of "b" leads to "a", whose only key is "b".
  EXPECT_EQ(d.getNumKeys(), 1);
  std::string path = tempFile("levels.plist");
  d.stepBackToRootSubDict();
  ASSERT_TRUE(d.saveRootSubDictToFile(path.c_str()));

  // Loading while stepped in: the old levels would point into the replaced document.
  ASSERT_TRUE(d.stepIntoSubDictWithKey("a"));
  ASSERT_TRUE(d.stepIntoSubDictWithKey("b"));
  ASSERT_TRUE(d.loadRootSubDictFromFile(path.c_str()));
  // The load began at depth 3 and must end at the root of the new document.
  EXPECT_EQ(d.levelDepth(), 1u);
  EXPECT_EQ(d.getAllKeys(), std::vector<std::string>{"a"});
  // The && makes sure that "a" is entered before "b" is looked up inside it.
  ASSERT_TRUE(d.stepIntoSubDictWithKey("a") && d.stepIntoSubDictWithKey("b"));
  EXPECT_EQ(d.getStringForKey("leaf"), "deep");

  EXPECT_FALSE(d.loadRootSubDictFromFile(tempFile("missing.plist").c_str()));
  // The failed load also started at depth 3 and still leaves the dictionary at a root level.
  EXPECT_EQ(d.levelDepth(), 1u);
  d.setIntegerForKey("after", 1);  // still a usable level
  std::filesystem::remove(path);
}

TEST(MyDictionaryTest, OrderedKeysAndClosestMatch) {
  MyDictionary d;
  d.setIntegerForKey("b", 1);
  d.setIntegerForKey("a", 2, true);  // before the first key comparing as equal
  // Ordered insertion also replaces an existing key: "a" becomes 3 and the count stays at 2.
  d.setIntegerForKey("a", 3, true);
  EXPECT_EQ(d.getNumKeys(), 2);
  EXPECT_EQ(d.getIntegerForKey("a"), 3);
  // No key resembles "zz", yet an index is returned, so a result here does not mean that the key
  // exists.
  EXPECT_EQ(d.getIndexOfKeyWithClosestAlphaNumericalMatch("zz"), 0);
}

TEST(MyDictionaryTest, AlphaNumericalComparison) {
  // The sign is that of a three-way comparison, not a yes or no: above 0 puts a after b, below 0
  // before it, and 0 means equal.
  struct Case {
    const char *a, *b;
    int sign;
  };
  // clang-format off
  const Case cases[] = {
      {"item2", "item10", 1},   // digits one by one: 2 against 1
      {"abc", "ABD", -1},       // no digits: strcasecmp
      {"x1", "x", -1},          // only a has digits
      {"x", "x1", 1},
      {"a1b2", "A1B2", 0},      // same digits, same text but case
      {"a12", "a1", 1},         // more digits
      {"a10", "a9", -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    int r = alphaNumericallyLessThan(c.a, c.b);
    // Reduces the result to -1, 0 or 1, since strcasecmp promises only a sign and no particular
    // size.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  // Counts single digits and not runs of them: 1, 2 and 2 make three.
  EXPECT_EQ(ndigits("a1b22"), 3);
  EXPECT_EQ(ndigits(""), 0);
}

TEST(MyDictionaryTest, PointAndRectTexts) {
  MyDictionary d;
  std::vector<std::string> out;
  // The form needs exactly two parts, both filled, between braces in the right order; each of
  // these three texts breaks one of those rules.
  EXPECT_FALSE(d.splitWithForm("{1,2,3}", out));
  EXPECT_FALSE(d.splitWithForm("{1,}", out));
  EXPECT_FALSE(d.splitWithForm("}1,2{", out));
  EXPECT_TRUE(d.splitWithForm("{1,2}", out));
  EXPECT_EQ(out, (std::vector<std::string>{"1", "2"}));
  // Spaces around the braces and the numbers are ignored.
  EXPECT_EQ(d.vec2FromString(" { 3.5 , -4 } "), engine::Vec2(3.5f, -4));
  EXPECT_EQ(d.vec2FromString("nonsense"), engine::Vec2());
  EXPECT_EQ(d.rectFromString("{ {1, 2}, {3, 4} }"), engine::Rect(1, 2, 3, 4));
  // One bad half spoils the whole rect: the valid {1,2} is not kept and the default comes back.
  EXPECT_EQ(d.rectFromString("{{1,2},{3}}"), engine::Rect());
  EXPECT_EQ(d.rectFromString("{1,2}"), engine::Rect());
  std::vector<std::string> pieces;
  d.split("a--b--", "--", pieces);
  // Text ending in the separator yields an empty last piece.
  EXPECT_EQ(pieces, (std::vector<std::string>{"a", "b", ""}));
}
