// Cash for video ads and its Ved & Odado bonus game, frame by frame.
#include <cstdlib>
#include <map>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/RewardNodes.h"
#include "events/VideoAdLayer.h"
#include "game/Task.h"
#include "tests/events/RewardScreensFixture.h"

namespace {

// Plays the video popup, overlay 17, against a fake ad network. The tests send the popup the
// completion and hide events themselves and move time on with Seconds(), since its states change
// as its animations end.
class VideoAdLayerTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    ads = InstallVideoAds();
  }
  // Opens the popup, taps the icon once it has popped in, and lets it shrink into the video.
  VideoAdLayer* OpenAndStartVideo() {
    auto* popup = Open<VideoAdLayer>(17);
    // The icon ignores taps until its entrance is over, so a press without this wait would not
    // start the video.
    Seconds(0.8f);
    Press(popup, VideoAdLayer::kTagVideoIcon);
    Seconds(0.5f);
    return popup;
  }
  // The video watched to the end and the reward band run out: the bonus game is dealt.
  void WatchToTheEnd(VideoAdLayer* popup) {
    // The completion carries the outcome and the hide follows it, the order in which the ad
    // manager reports a video.
    popup->OnVideoAdVideoCompleted(false);
    popup->OnVideoAdDidHide();
    Seconds(4.6f + 0.8f);
  }
  // Calls the popup's touch handlers directly with one touch at the cover's position. Location,
  // previous and start are the same point, so it counts as a tap without movement.
  void Tap(VideoAdLayer* popup, int tile) {
    engine::Touch touch;
    touch.location = touch.previous = touch.start = popup->GetTileCover(tile)->getPosition();
    popup->onTouchBegan(&touch);
    popup->onTouchEnded(&touch);
  }
  ReadyVideoAds* ads = nullptr;
};

TEST_F(VideoAdLayerTest, AWatchedVideoPaysAndUsesATicketASkippedOneClosesThePopup) {
  // Using a ticket from five starts the countdown anew at 14400 s; from four the countdown already
  // running goes on from 2000 s. A skipped video changes neither tickets nor cash.
  const struct {
    int tickets;
    float left;
    bool skipped;
    int ticketsAfter;
    float leftAfter;
    int cash;
  } rows[] = {{5, 2000, false, 4, 14400, 1}, {4, 2000, false, 3, 2000, 1}, {4, 2000, true, 4, 2000, 0}};
  for (const auto& row : rows) {
    Main()->VideoAdsTickets = row.tickets;
    Main()->VideoAdsAddTicketTimeLeft = row.left;
    Main()->Cash = 0;
    // Task counts carry over from one row to the next, so each row compares with the values at its
    // own start.
    const int task4 = TaskCount(4), task171 = TaskCount(171);
    const int shown = ads->shown;
    VideoAdLayer* popup = OpenAndStartVideo();
    EXPECT_EQ(ads->shown, shown + 1);
    EXPECT_EQ(popup->GetVideoState(), VideoAdLayer::VideoRequested);
    // No way out while the video is on its way.
    EXPECT_FALSE(popup->CanHide());
    popup->OnVideoAdVideoCompleted(row.skipped);
    popup->OnVideoAdDidHide();
    // The skipped case closes at the hide itself, before any time has passed.
    if (row.skipped) {
      EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
    }
    Seconds(4.6f);
    EXPECT_EQ(Main()->VideoAdsTickets, row.ticketsAfter) << row.tickets << row.skipped;
    // The countdown ran on during the reward's seconds.
    EXPECT_NEAR(Main()->VideoAdsAddTicketTimeLeft, row.leftAfter, 10);
    EXPECT_EQ(Main()->Cash, row.cash);
    // Both tasks advance by the same number as the cash: one for a watched video, none for a
    // skipped one.
    EXPECT_EQ(TaskCount(4), task4 + row.cash);
    EXPECT_EQ(TaskCount(171), task171 + row.cash);
    Menus()->HideOverlayMenu(false);
  }
}

TEST_F(VideoAdLayerTest, TapsWhileTheIconMovesAreIgnoredAndOnlyItsOwnVideoPays) {
  Main()->VideoAdsTickets = 3;
  auto* popup = Open<VideoAdLayer>(17);
  // Pressed with no time passed since opening, so the icon is still moving in; neither this press
  // nor back has any effect.
  Press(popup, VideoAdLayer::kTagVideoIcon);
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(popup->GetVideoState(), VideoAdLayer::VideoIdle);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 17);
  // A video another screen asked for changes nothing here.
  Main()->Cash = 0;
  // No video was requested from this popup, so it is idle and ignores the whole pair of events.
  popup->OnVideoAdVideoCompleted(false);
  popup->OnVideoAdDidHide();
  Seconds(5);
  EXPECT_EQ(Main()->Cash, 0);
  EXPECT_EQ(Main()->VideoAdsTickets, 3);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 17);
  // Back from the idle icon plays the icon away, then closes.
  Press(popup, FullscreenLayer::kTagBack);
  EXPECT_EQ(popup->GetVideoState(), VideoAdLayer::VideoClosing);
  Seconds(0.8f);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(VideoAdLayerTest, TheDoublingInvestorPaysTwoAndTheLastTicketShowsTheCountdown) {
  // Investor 6 doubles the cash of a video, which the amount label spells out as "1x2=2 ".
  Main()->SetInvestorPurchased(6, true);
  Main()->VideoAdsTickets = 1;
  Main()->VideoAdsAddTicketTimeLeft = 3000;
  Main()->Cash = 0;
  VideoAdLayer* popup = OpenAndStartVideo();
  WatchToTheEnd(popup);
  EXPECT_EQ(Main()->Cash, 2);
  EXPECT_EQ(popup->GetAmountLabel()->getString(), "1x2=2 ");
  EXPECT_EQ(popup->GetVideoState(), VideoAdLayer::VideoAfterReward);
  // The only ticket is spent, so the countdown to the next video takes the place of the button for
  // another one.
  EXPECT_FALSE(popup->GetAnotherVideoItem()->isVisible());
  EXPECT_TRUE(popup->GetNextVideoTimeLabel()->isVisible());
  // About 6.7 s of the 3000 have passed, leaving some 49 minutes and 53 seconds. Only hours and
  // minutes are compared, so the exact seconds do not matter.
  EXPECT_EQ(popup->GetNextVideoTimeLabel()->getString().substr(0, 5), "00:49");
}

TEST_F(VideoAdLayerTest, ThreeEqualNumbersWinTheirCashWithoutBoostNoTripleLoses) {
  Main()->SetInvestorPurchased(6, true);
  Main()->VideoAdsTickets = 4;
  VideoAdLayer* popup = OpenAndStartVideo();
  WatchToTheEnd(popup);
  ASSERT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchPlaying);
  EXPECT_TRUE(popup->GetAnotherVideoItem()->isVisible());
  // The number 2 lies under tiles 0, 2 and 7. The first four taps uncover 5, 2, 1 and 2, which is
  // only a pair.
  popup->SetTileValues({2, 5, 2, 0, 1, 1, 3, 2, 0});
  const int task47 = TaskCount(47);
  const int cash = Main()->Cash;
  for (int tile : {1, 0, 4, 2}) Tap(popup, tile);
  Seconds(0.2f);
  EXPECT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchPlaying);
  // The third 2 wins at once, with four tiles still covered.
  Tap(popup, 7);
  Seconds(0.2f);
  ASSERT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchWon);
  EXPECT_EQ(popup->GetTapMatchTitleLabel()->getString(), "You Won!");
  EXPECT_EQ(TaskCount(47), task47 + 1);
  // The win is shown first and paid about two seconds later; until then the popup can be neither
  // closed nor used for another video.
  EXPECT_EQ(Main()->Cash, cash);
  EXPECT_FALSE(popup->CanHide());
  EXPECT_FALSE(popup->GetAnotherVideoItem()->isEnabled());
  Seconds(2.1f);
  EXPECT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchOver);
  // Three 2s pay 2, not 4: the investor's doubling applies to the video's cash and not to the
  // game's.
  EXPECT_EQ(Main()->Cash, cash + 2);
  EXPECT_TRUE(popup->GetAnotherVideoItem()->isEnabled());

  // Another video, another board: this one holds no triple.
  Press(popup, VideoAdLayer::kTagAnotherVideo);
  Seconds(0.5f);
  WatchToTheEnd(popup);
  ASSERT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchPlaying);
  // Four pairs and a single 0: no number occurs three times, so the game is lost once all nine
  // tiles are open.
  popup->SetTileValues({1, 1, 2, 2, 3, 3, 5, 5, 0});
  for (int tile = 0; tile < VideoAdLayer::kTiles; ++tile) Tap(popup, tile);
  Seconds(0.2f);
  EXPECT_EQ(popup->GetTapMatchState(), VideoAdLayer::MatchOver);
  EXPECT_EQ(popup->GetTapMatchTitleLabel()->getString(), "A new chance next time.");
}

TEST_F(VideoAdLayerTest, ADealtBoardHoldsAtMostOneTripleAndNoFourOfANumber) {
  auto* popup = Open<VideoAdLayer>(17);
  int triples = 0;
  for (long seed = 1; seed <= 400; ++seed) {
    // A fixed seed makes each board repeatable, and the failure messages name the seed to deal it
    // again.
    srand48(seed);
    popup->SetupTapAndMatch();
    std::map<int, int> counts;
    for (int tile = 0; tile < VideoAdLayer::kTiles; ++tile) {
      const int value = popup->GetTileValue(tile);
      EXPECT_TRUE(value == 0 || value == 1 || value == 2 || value == 3 || value == 5) << value;
      // Zeros are not counted, so the limit of three applies to the cash numbers only.
      if (value) ++counts[value];
    }
    int boardTriples = 0;
    for (const auto& [value, count] : counts) {
      EXPECT_LE(count, 3) << seed;
      if (count == 3) ++boardTriples;
    }
    EXPECT_LE(boardTriples, 1) << seed;
    triples += boardTriples;
  }
  // Some boards can be won, some cannot.
  EXPECT_GT(triples, 0);
  // With at most one triple a board, 400 would mean that every board could be won.
  EXPECT_LT(triples, 400);
}

}  // namespace
