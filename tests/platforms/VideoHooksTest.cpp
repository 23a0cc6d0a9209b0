// A platform page finishes its construction for a rewarded video it asked for: the video goes
// through the ad manager to the build's network, and the network's report reaches the page through
// the main screen only when watched to the end.
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

class VideoHooksTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AppConfig::Instance()->setEnableVideoAds(true);
    AppConfig::Instance()->setVideoAdProviders("UnityAds");
    RegisterPlatforms();
    Launch();
    Frame();
    Frame();
    fakeKit.setResult("UnityAds.isReady", true);
  }
  PlatformLayer* Derrick() { return dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(0)); }
  void UnderConstruction() {
    Derrick()->SetState(::UnderConstruction);
    Derrick()->TMinusUnderConstruction = 100;
  }
  void Video(int finishState) {
    fakeKit.emitUnityAdsStart("rewardedVideo");
    fakeKit.emitUnityAdsFinish("rewardedVideo", finishState);
  }
};

TEST_F(VideoHooksTest, AWatchedVideoFinishesTheConstruction) {
  UnderConstruction();
  fakeKit.clear();
  Derrick()->FinishConstructionByVideo(0);
  EXPECT_EQ(fakeKit.count("UnityAds.show"), 1);
  Video(2);
  EXPECT_EQ(Derrick()->TMinusUnderConstruction, 0);
  EXPECT_EQ(Main()->getVideoAdWatchedLastTime(), Now());
}

TEST_F(VideoHooksTest, ASkippedVideoOrOneThePageDidNotAskForFinishesNothing) {
  UnderConstruction();
  Derrick()->FinishConstructionByVideo(0);
  Video(1);
  EXPECT_EQ(Derrick()->TMinusUnderConstruction, 100);
  Video(2);  // nobody asked for this one
  EXPECT_EQ(Derrick()->TMinusUnderConstruction, 100);
}

TEST_F(VideoHooksTest, NoVideoReady) {
  fakeKit.setResult("UnityAds.isReady", false);
  UnderConstruction();
  fakeKit.clear();
  Derrick()->FinishConstructionByVideo(0);
  EXPECT_EQ(fakeKit.count("UnityAds.show"), 0);
}

}  // namespace
