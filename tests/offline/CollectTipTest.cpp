#include "OfflineFixture.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

namespace {

// Collects a platform's stack by touching it where it is drawn.
void TouchStack(PlatformLayer* p) {
  const engine::Node* stack = p->GetPage().stack;
  engine::Touch touch;
  touch.id = 3;
  touch.location = touch.previous = touch.start =
      stack->convertToWorldSpace({stack->getContentSize().width / 2, stack->getContentSize().height / 2});
  p->HandleTouchesForSwipePages(&touch);
}

}  // namespace

// The hand pointing at the stack shows when oil lands on it, until five collections were made while
// it showed, and never within 15 s of the last of them.
TEST_F(OfflineTest, CollectOilHandShowsAtMostFiveTimesAndNotTooOften) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* derrick = MakeWorking(0, 10);
  main->setCollectOilTipCount(0);
  for (int shown = 0; shown < 5; ++shown) {
    SCOPED_TRACE(shown);
    for (int i = 0; i < 60 * 20 && !derrick->IsCollectOilTipVisible(); ++i) Frame();
    ASSERT_TRUE(derrick->IsCollectOilTipVisible());
    TouchStack(derrick);
    EXPECT_TRUE(derrick->OilOnStack.IsZero());
    EXPECT_FALSE(derrick->IsCollectOilTipVisible());
    EXPECT_EQ(main->getCollectOilTipCount(), shown + 1);
    // Oil lands again within 15 s: no hand yet.
    for (int i = 0; i < 60 * 10; ++i) Frame();
    EXPECT_FALSE(derrick->IsCollectOilTipVisible());
  }
  for (int i = 0; i < 60 * 30; ++i) Frame();
  EXPECT_FALSE(derrick->IsCollectOilTipVisible());
}
