// The timed popups, the wheel, the crisis and the quiz as the main loop and the catch-up use them.
#include "events/CollectCashLayer.h"
#include "events/CrisisLayer.h"
#include "events/EventScreens.h"
#include "events/QuizLayer.h"
#include "events/TasksLayer.h"
#include "game/MainLayerOffline.h"
#include "game/Task.h"
#include "tests/screens/ScreensFixture.h"

namespace {

class EventScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
    // Nothing opens by itself unless a test asks for it.
    Main()->NextFreeGiftTime = Now() + 1e6;
    Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->NextFreeQuizTicketTime = 0;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    Main()->setCrisisType(0);
    Menus()->HideOverlayMenu(false);
  }
};

TEST_F(EventScreensTest, GlobalCrisisAcceptedCostsItsShareAndSchedulesTheNext) {
  Main()->setCrisisType(2);
  Main()->setCrisisId(3);
  Main()->setCrisisDamageAmount(3);
  Main()->setCrisisOccurrenceTime(Now() - 1);
  Main()->Oil.Set(1000);
  Frame();
  ASSERT_EQ(Menus()->GetCurrentOverlayMenuId(), 36);
  auto* crisis = Screen<CrisisLayer>(36);
  // Opened by the game: the buttons wait out the lock.
  Press(crisis, CrisisLayer::kTagAccept);
  EXPECT_EQ(Main()->Oil.ToU64(), 1000u);
  for (int i = 0; i < 130; ++i) Frame(1.0f / 60);
  Press(crisis, CrisisLayer::kTagAccept);
  EXPECT_EQ(Main()->Oil.ToU64(), 750u);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Main()->getCrisisType(), 0);
  EXPECT_DOUBLE_EQ(Main()->getCrisisOccurrenceTime(), Now() + 28800);
  Frame();
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(EventScreensTest, FreeQuizTicketShowsTheShownQuizsEnterButton) {
  auto* quiz = Open<QuizLayer>(38);
  Main()->setQuizTicketsCount(0);
  quiz->OnFreeTicketReady();
  EXPECT_FALSE(quiz->IsEnterEnabled());
  Main()->NextFreeQuizTicketTime = Now() - 1;
  Frame();
  EXPECT_EQ(Main()->getQuizTicketsCount(), 1);
  EXPECT_TRUE(quiz->IsEnterEnabled());
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 38);
}

}  // namespace
