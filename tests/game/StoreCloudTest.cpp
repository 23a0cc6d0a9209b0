// The store builds' cloud store under the save: the Amazon build's host calls, the default store
// build's saved-game records, and nothing elsewhere.
#include "GameFixture.h"
#include "services/StoreCloud.h"

namespace {

class StoreCloudTest : public GameTest {
 protected:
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
  EXPECT_EQ(fakeHost.count("cloudSyncData"), 1);
  EXPECT_TRUE(GameManager::Instance()->HasStateStoredOnCloud());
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

}  // namespace
