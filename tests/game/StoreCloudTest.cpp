// The store builds' cloud store under the save: the Amazon build's host calls, the default store
// build's saved-game records, and nothing elsewhere.
#include "GameFixture.h"
#include "services/StoreCloud.h"

namespace {

class StoreCloudTest : public GameTest {
 protected:
  // The fake host's answers are set before Install, and the tests call this before Launch, so the
  // game starts with the chosen build's store in place.
  void UseBuild(const char* package) {
    fakeHost.setResult("getAppPackageName", std::string(package));
    fakeHost.setResult("isInitialized", true);
    StoreCloud::Install();
  }
};

TEST_F(StoreCloudTest, AmazonBuildSavesThroughTheHostAndLoadsItBack) {
  UseBuild("com.zelbrook.gushmore.amazon");
  Launch();
  ASSERT_TRUE(CloudStoreManager::Instance()->IsAvailable());
  Main()->Cash = 420;
  Main()->SaveState(true, true);
  EXPECT_GT(fakeHost.count("cloudSetIntegerForKey"), 0);
  // However many keys a save writes, it asks the host to sync just once.
  EXPECT_EQ(fakeHost.count("cloudSyncData"), 1);
  EXPECT_TRUE(GameManager::Instance()->HasStateStoredOnCloud());
  // Overwrites the saved amount in memory, so 420 can only return through the load.
  Main()->Cash = 1;
  Main()->LoadState(true, true, true, true, true);
  EXPECT_EQ(Main()->Cash, 420);
}

TEST_F(StoreCloudTest, DefaultStoreBuildWritesSavedGameRecordsButHasNoCloudToLoad) {
  UseBuild("com.zelbrook.gushmore");
  Launch();
  EXPECT_FALSE(CloudStoreManager::Instance()->IsAvailable());
  Main()->Cash = 420;
  Main()->SaveState(true, true);
  EXPECT_EQ(fakeHost.count("cloudSetIntegerForKey"), 0);
  // Records are written even though the store reports itself unavailable, which is why the game
  // still sees no cloud state to load.
  EXPECT_GT(fakeKit.count("saveGame"), 0);
  EXPECT_FALSE(GameManager::Instance()->HasStateStoredOnCloud());
}

TEST_F(StoreCloudTest, OtherBuildsDoNothing) {
  UseBuild("com.zelbrook.gushmore.samsung");
  Launch();
  Main()->SaveState(true, true);
  EXPECT_EQ(fakeHost.count("cloudSetIntegerForKey"), 0);
  EXPECT_EQ(fakeKit.count("saveGame"), 0);
  EXPECT_EQ(CloudStoreManager::Instance()->GetIntegerForKey("Cash", 7), 7);
}

// The bytes the kit was given for a saved-game record, by name (the latest save).
std::string SavedRecord(const plugins::FakeKit& kit, const std::string& name) {
  // Tells a name that was never saved from a record saved with no bytes. The loop runs to the end,
  // so a later save of the same name replaces an earlier one.
  std::string bytes = "<none>";
  for (const host::Call& c : kit.calls())
    if (c.method == "saveGame" && std::get<std::string>(c.args[0]) == name)
      bytes = std::get<std::string>(c.args[1]);
  return bytes;
}

TEST_F(StoreCloudTest, DefaultStoreRecordsHoldTheValuesRawBytes) {
  UseBuild("com.zelbrook.gushmore");
  Launch();
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  cloud->SetBoolForKey("b", true);
  // Four different bytes make the order visible: the lowest, 04, comes first in the record.
  cloud->SetIntegerForKey("i", 0x01020304);
  cloud->SetFloatForKey("f", 1.0f);
  cloud->SetDoubleForKey("d", 2.0);
  cloud->SetStringForKey("s", "oil");
  EXPECT_EQ(SavedRecord(fakeKit, "b"), std::string("\x01", 1));
  EXPECT_EQ(SavedRecord(fakeKit, "i"), std::string("\x04\x03\x02\x01", 4));
  // 1.0f is 0x3f800000, stored low byte first. The explicit length is needed because a plain
  // literal would end at its first zero byte.
  EXPECT_EQ(SavedRecord(fakeKit, "f"), std::string("\x00\x00\x80\x3f", 4));
  EXPECT_EQ(SavedRecord(fakeKit, "d"), std::string("\x00\x00\x00\x00\x00\x00\x00\x40", 8));
  EXPECT_EQ(SavedRecord(fakeKit, "s"), "oil");
  // A write never reaches the record map: the same run reads the default.
  EXPECT_EQ(cloud->GetIntegerForKey("i", 7), 7);
}

TEST_F(StoreCloudTest, AFetchOfTheSavedGamesFillsTheRecordMapAndShortRecordsReadAsAbsent) {
  UseBuild("com.zelbrook.gushmore");
  Launch();
  auto* cloud = static_cast<StoreCloud*>(CloudStoreManager::Instance());
  EXPECT_FALSE(cloud->IsStoredDataFetched());
  cloud->FetchStoredData();
  EXPECT_TRUE(cloud->IsFetchingStoredData());
  EXPECT_EQ(fakeKit.count("loadGameNames"), 1);
  // The names arrive first and start the loading of the records, beginning with the first name.
  // The fetch counts as done once data for all three has come in.
  cloud->OnGPSLoadDataNames({"i", "s", "short"});
  ASSERT_NE(fakeKit.last("loadGame"), nullptr);
  EXPECT_EQ(std::get<std::string>(fakeKit.last("loadGame")->args[0]), "i");
  const int int42 = 42;
  cloud->OnGPSLoadData("i", &int42, sizeof int42);
  // The length of 5 covers the zero byte and the two letters after it, so the cut happens on
  // reading, not on delivery.
  cloud->OnGPSLoadData("s", "ab\0cd", 5);
  cloud->OnGPSLoadData("short", "x", 1);
  EXPECT_TRUE(cloud->IsStoredDataFetched());
  EXPECT_EQ(cloud->GetIntegerForKey("i", 0), 42);
  EXPECT_EQ(cloud->GetStringForKey("s", ""), "ab");  // up to the first zero byte
  // One byte is too short for an int, so the default comes back, yet it is enough for a bool,
  // where the nonzero byte reads as true.
  EXPECT_EQ(cloud->GetIntegerForKey("short", -1), -1);
  EXPECT_TRUE(cloud->GetBoolForKey("short", false));
  // A failed fetch also drops what was loaded before: the 42 read above gives way to the default
  // 0.
  cloud->OnFetchStoredDataFailed();
  EXPECT_TRUE(cloud->IsStoredDataFetchFailed());
  EXPECT_EQ(cloud->GetIntegerForKey("i", 0), 0);
}

TEST_F(StoreCloudTest, AmazonReadsGiveTheDefaultWhenTheHostLacksTheMethod) {
  UseBuild("com.zelbrook.gushmore.amazon");
  Launch();
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  EXPECT_FALSE(cloud->GetBoolForKey("HasStateOnCloud"));  // a fresh store
  fakeHost.setMissing("cloudGetStringForKey");
  EXPECT_EQ(cloud->GetStringForKey("FBUserId", "def"), "def");
  fakeHost.setMissing("isSignedIn");
  EXPECT_FALSE(cloud->IsSignedIn());
  // Signing in still reaches the host although the query for the signed-in state is missing.
  cloud->SignIn();
  EXPECT_EQ(fakeHost.count("signIn"), 1);
}

}  // namespace
