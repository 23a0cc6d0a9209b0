/*
 * Parses property list XML into a PlistValue tree and checks the values, the lookups that miss,
 * and the refusal of bad input. parsePlist() fills the caller's value and reports failure by its
 * return value, with an optional error text. Lookups on the tree can be chained without checks,
 * because a miss gives a none value.
 */
#include <gtest/gtest.h>

#include "engine/Plist.h"

using engine::PlistValue;

TEST(Plist, ReadsNestedDocumentInOrder) {
  const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>b.png</key><dict><key>frame</key><string>{{2,4},{10,20}}</string></dict>
    <key>a.png</key><dict><key>rotated</key><false/></dict>
  </dict>
  <key>list</key><array><integer>-3</integer><real>2.5</real><true/><string>7</string></array>
  <key>blob</key><data>AAEC</data>
</dict>
</plist>)";
  PlistValue root;
  std::string error;
  ASSERT_TRUE(engine::parsePlist(xml, root, &error)) << error;
  ASSERT_TRUE(root.isDict());
  const PlistValue& frames = root["frames"];
  // The keys come back in document order; a sorted container would put a.png first.
  ASSERT_EQ(frames.keys(), (std::vector<std::string>{"b.png", "a.png"}));
  EXPECT_EQ(frames["b.png"]["frame"].asString(), "{{2,4},{10,20}}");
  EXPECT_FALSE(frames["a.png"]["rotated"].asBool(true));

  const PlistValue& list = root["list"];
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].asInt(), -3);
  EXPECT_DOUBLE_EQ(list[1].asReal(), 2.5);
  // Asking for another number type converts: the real 2.5 reads as the integer 2.
  EXPECT_EQ(list[1].asInt(), 2);
  EXPECT_TRUE(list[2].asBool());
  EXPECT_EQ(list[3].asInt(), 7);  // numeric strings convert
  EXPECT_TRUE(list[9].isNone());  // out of range
  EXPECT_EQ(root["blob"].asString(), "AAEC");
  EXPECT_TRUE(root["missing"]["deeper"].isNone());
  // The argument is the fallback for a value that is absent, as with asBool(true) above, where the
  // stored false wins.
  EXPECT_EQ(root["missing"].asInt(42), 42);
}

TEST(Plist, RejectsBrokenDocuments) {
  const char* bad[] = {
      "",
      "<plist><dict><key>a</key></dict></plist>",        // key without value
      "<plist><dict><string>x</string></dict></plist>",  // value without key
      "<plist><dict><key>a</key><integer>x1</integer></dict></plist>",
      "<plist><dict><key>a</key><real>1.5.2</real></dict></plist>",
      "<plist><dict><key>a</key><color>red</color></dict></plist>",
      "<plist><dict><key>a</key><string>unterminated</dict></plist>",
  };
  for (const char* xml : bad) {
    // Starting from a known value shows that a failed parse leaves the output as it was, with no
    // half-read tree in it.
    PlistValue v = PlistValue::makeString("untouched");
    std::string error;
    EXPECT_FALSE(engine::parsePlist(xml, v, &error)) << xml;
    EXPECT_FALSE(error.empty()) << xml;
    EXPECT_EQ(v.asString(), "untouched") << xml;
  }
}

// Ten thousand arrays, properly closed, are well formed but still have to be refused: the parser
// must return false instead of running out of stack. No error string is passed here, so that
// argument may be left out.
TEST(Plist, DeepNestingFailsCleanly) {
  std::string xml = "<plist>";
  for (int i = 0; i < 10000; ++i) xml += "<array>";
  for (int i = 0; i < 10000; ++i) xml += "</array>";
  xml += "</plist>";
  PlistValue v;
  EXPECT_FALSE(engine::parsePlist(xml, v));
}
