/*
 * Checks that UserStore saves a setting only when its value differs from the one it last saw. It
 * keeps a mirror of the values read and set: a read goes to the store and refreshes the mirror,
 * and a set is compared with the mirror before it is written. The fake store counts the writes for
 * each key, which makes a skipped write visible. The tests also cover the text form of doubles,
 * the cloud flag that goes round mirror and store, and prepared keys that remember their mirror
 * entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "FakeStore.h"
#include "framework/CloudStoreManager.h"
#include "framework/UserStore.h"

namespace {

// A cloud store that keeps what it is given, so tests can see where values went.
class RecordingCloud : public CloudStoreManager {
 public:
  std::map<std::string, int> ints;
  void SetIntegerForKey(const char* key, int value) override { ints[key] = value; }
  int GetIntegerForKey(const char* key, int def) override {
    auto it = ints.find(key);
    return it == ints.end() ? def : it->second;
  }
};

class UserStoreTest : public ::testing::Test {
 protected:
  // The order of these two members matters: settings takes the address of store, so store has to
  // be built first and destroyed last.
  FakeStore store;
  UserStore settings{&store};
};

TEST_F(UserStoreTest, SameIntTwiceWritesOnce) {
  settings.SetInteger("Cash", 5, false);
  settings.SetInteger("Cash", 5, false);
  EXPECT_EQ(store.WritesOf("Cash"), 1);
  // Each set is counted in one of three ways: the first one as a new key, an equal repeat as
  // unchanged and a different value as changed.
  EXPECT_EQ(settings.NewKeys(), 1);
  EXPECT_EQ(settings.UnchangedWrites(), 1);
  EXPECT_EQ(settings.ChangedWrites(), 0);
  settings.SetInteger("Cash", 6, false);
  EXPECT_EQ(store.WritesOf("Cash"), 2);
  EXPECT_EQ(settings.ChangedWrites(), 1);
  EXPECT_EQ(store.getInt("Cash", 0), 6);
}

TEST_F(UserStoreTest, AReadDefaultIsNotWrittenBack) {
  // The key is absent, so the default comes back and is kept in the mirror. The set below finds
  // the same value there and writes nothing.
  EXPECT_TRUE(settings.GetBool("MusicOn", true, false));
  settings.SetBool("MusicOn", true, false);
  EXPECT_EQ(store.WritesOf("MusicOn"), 0);
  EXPECT_FALSE(store.find("MusicOn"));  // a never-changed key stays absent
  settings.SetBool("MusicOn", false, false);
  EXPECT_EQ(store.WritesOf("MusicOn"), 1);
  EXPECT_EQ(store.getBool("MusicOn", true), false);
}

TEST_F(UserStoreTest, EveryReadGoesToTheStoreAndRefreshesTheMirror) {
  settings.SetInteger("Level", 3, false);
  store.setInt("Level", 9);  // changed behind the mirror's back
  EXPECT_EQ(settings.GetInteger("Level", 0, false), 9);
  int before = store.WritesOf("Level");
  // The read above took 9 into the mirror. Had it still held 3, this set would count as a change
  // and be written.
  settings.SetInteger("Level", 9, false);
  EXPECT_EQ(store.WritesOf("Level"), before);
}

TEST_F(UserStoreTest, FullSaveRewritesOnlyTheKeysThatMoved) {
  const char* keys[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) settings.SetInteger(keys[i], i, false);
  // Forgets the four first writes, so that only the second round is counted.
  store.writes.clear();
  for (int i = 0; i < 4; ++i) settings.SetInteger(keys[i], i == 2 ? 20 : i, false);
  EXPECT_EQ(store.TotalWrites(), 1);
  EXPECT_EQ(store.WritesOf("C"), 1);
}

TEST_F(UserStoreTest, StringsCompareByContent) {
  settings.SetString("Name", "abc", false);
  // The same characters in another string object are no change, so the four sets make three
  // writes.
  settings.SetString("Name", std::string("abc"), false);
  settings.SetString("Name", "abcd", false);
  settings.SetString("Name", "", false);
  EXPECT_EQ(store.WritesOf("Name"), 3);
  EXPECT_EQ(store.getString("Name", "x"), "");
}

TEST_F(UserStoreTest, DoublesAreKeptAsSixDecimalText) {
  settings.SetDouble("Time", 1700000000.1234567, false);
  // The seventh decimal is lost by rounding, so a double does not come back bit for bit: .1234567
  // is kept as .123457.
  EXPECT_EQ(store.getString("Time", ""), "1700000000.123457");
  EXPECT_DOUBLE_EQ(settings.GetDouble("Time", 0, false), 1700000000.123457);
  // The default goes through the same text.
  EXPECT_DOUBLE_EQ(settings.GetDouble("Absent", 0.1234567, false), 0.123457);
}

// The text is printf's "%f" to the last character, whatever the number.
TEST(UserStoreText, DoubleTextIsExactlyPrintfs) {
  // Signed zeros, numbers near a rounding step or a carry, a subnormal, the largest double and the
  // non-finite values. Comparing text lets NaN be checked too, which would fail as a number.
  const double values[] = {0.0,
                           -0.0,
                           2.5,
                           1e-7,
                           5e-7,
                           -1.25e-7,
                           0.1234565,
                           123456789.123456789,
                           1e300,
                           -1e300,
                           4e-320,
                           1.0 / 3,
                           9.9999995,
                           700000000,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    // The largest double has 309 digits before the point; with the point, six decimals, a sign and
    // the terminator that makes 318 characters.
    char expected[512];
    std::snprintf(expected, sizeof expected, "%f", v);
    EXPECT_EQ(UserStore::DoubleToText(v), expected) << expected;
  }
}

// Writes go straight to where the store keeps the key, and to the store given now, never to one
// given before.
TEST(UserStoreText, WritesReachTheStoreGivenNow) {
  auto first = engine::KeyValueStore::inMemory();
  auto second = engine::KeyValueStore::inMemory();
  UserStore settings(first.get());
  settings.SetInteger("Cash", 1, false);
  settings.SetString("Oil", "100", false);
  settings.SetInteger("Cash", 2, false);
  EXPECT_EQ(first->getInt("Cash", 0), 2);
  EXPECT_EQ(first->getString("Oil", ""), "100");
  settings.SetStore(second.get());
  // The value differs from the 2 set before, so this write is due whatever the mirror still holds
  // after the change of store.
  settings.SetInteger("Cash", 3, false);
  settings.SetDouble("Time", 2.5, false);
  EXPECT_EQ(first->getInt("Cash", 0), 2);
  EXPECT_EQ(second->getInt("Cash", 0), 3);
  EXPECT_EQ(second->getString("Time", ""), "2.500000");
  // Only Cash and Time, set after the change, have reached the second store.
  EXPECT_EQ(second->writeCount(), 2);
}

TEST_F(UserStoreTest, UnreadableDoubleTextGivesTheDefault) {
  store.setString("Time", "garbage");
  EXPECT_EQ(settings.GetDouble("Time", 42.5, false), 42.5);
  // A number at the start of the text is enough and the rest is ignored; the default is used only
  // when no number can be read at all.
  store.setString("Time", "12.5abc");
  EXPECT_EQ(settings.GetDouble("Time", 42.5, false), 12.5);
}

TEST_F(UserStoreTest, NaNIsWrittenOnEverySet) {
  // NaN is unequal even to itself, so the comparison with the mirror never finds it unchanged and
  // each of the three sets is written.
  const float nanF = std::numeric_limits<float>::quiet_NaN();
  const double nanD = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i < 3; ++i) {
    settings.SetFloat("F", nanF, false);
    settings.SetDouble("D", nanD, false);
  }
  EXPECT_EQ(store.WritesOf("F"), 3);
  EXPECT_EQ(store.WritesOf("D"), 3);
}

TEST_F(UserStoreTest, AKeyUsedAsTwoTypesKeepsOneEntryAndItsTag) {
  // This read creates the entry and tags it Int. A later set as bool uses the bool slot of the
  // same entry, which starts as false, and leaves the tag alone.
  settings.GetInteger("Mixed", 0, false);
  settings.SetBool("Mixed", false, false);  // the bool slot is still false: nothing written
  EXPECT_EQ(store.WritesOf("Mixed"), 0);
  settings.SetBool("Mixed", true, false);
  EXPECT_EQ(store.WritesOf("Mixed"), 1);
  ASSERT_EQ(settings.Mirror().size(), 1u);
  EXPECT_EQ(settings.Mirror().at("Mixed").type, UserStoreValue::Int);
}

TEST_F(UserStoreTest, TheCloudFlagBypassesMirrorAndLocalStore) {
  auto cloud = std::make_unique<RecordingCloud>();
  // Taken before the move, because Install receives the ownership. The pointer may be used only
  // until the store is replaced at the end of the test.
  RecordingCloud* seen = cloud.get();
  CloudStoreManager::Install(std::move(cloud));
  store.setInt("Cash", 7);
  settings.SetInteger("Cash", 99, true);
  EXPECT_EQ(seen->ints["Cash"], 99);
  EXPECT_EQ(store.getInt("Cash", 0), 7);
  // This has to come before the local read below, which would itself put an entry into the mirror.
  EXPECT_TRUE(settings.Mirror().empty());
  // One key now has two separate values, 99 in the cloud and 7 in the local store, and the flag
  // alone decides which is read.
  EXPECT_EQ(settings.GetInteger("Cash", 0, true), 99);
  EXPECT_EQ(settings.GetInteger("Cash", 0, false), 7);
  // The installed cloud store is global, so it is removed here to keep it out of later tests.
  CloudStoreManager::Install(nullptr);
}

TEST_F(UserStoreTest, ClearingTheMirrorMakesTheNextSetWrite) {
  settings.SetInteger("K", 1, false);
  // Empties the mirror but not the store. The next set has nothing to compare with, so it writes
  // although the store already holds 1.
  settings.ClearMappedValues();
  settings.SetInteger("K", 1, false);
  EXPECT_EQ(store.WritesOf("K"), 2);
  settings.ClearStats();
  EXPECT_EQ(settings.NewKeys() + settings.ChangedWrites() + settings.UnchangedWrites(), 0);
}

// A key named once remembers its mirror entry; a clearing, or another store (a copy), must not be
// given that entry, or a set would be skipped as unchanged or land in the wrong mirror.
TEST_F(UserStoreTest, AKeyNamedOnceFollowsItsMirror) {
  const UserStoreKey key("Count");
  settings.SetInteger(key, 1, false);
  settings.SetInteger(key, 1, false);
  EXPECT_EQ(store.WritesOf("Count"), 1);
  // Reading by plain text must reach the entry that the prepared key made, not create a second
  // one.
  EXPECT_EQ(settings.GetInteger("Count", 0, false), 1);  // one entry, by either name
  EXPECT_EQ(settings.Mirror().size(), 1u);
  settings.ClearMappedValues();
  settings.SetInteger(key, 1, false);
  EXPECT_EQ(store.WritesOf("Count"), 2);

  // The copy writes to the same store but has a mirror of its own, starting with the value 1. Its
  // set of 2 is therefore the third write, and the original's mirror stays at 1.
  UserStore copy(settings);
  copy.SetInteger(key, 2, false);
  EXPECT_EQ(store.WritesOf("Count"), 3);
  EXPECT_EQ(copy.Mirror().at("Count").intValue, 2);
  EXPECT_EQ(settings.Mirror().at("Count").intValue, 1);
  settings.SetInteger(key, 1, false);  // still this store's own value: nothing to write
  EXPECT_EQ(store.WritesOf("Count"), 3);

  store.setBool("Flag", true);
  const UserStoreKey flag("Flag");
  // The read brings true into the mirror through the prepared key, which makes the set below
  // unchanged.
  EXPECT_TRUE(settings.GetBool(flag, false, false));
  settings.SetBool(flag, true, false);
  EXPECT_EQ(store.WritesOf("Flag"), 1);  // the test's own write only
}

}  // namespace
