#include "OfflineFixture.h"

// Oil still flying when the game goes to the background lands before the save: after a restart
// the balance and the stacks hold it exactly once.
TEST_F(OfflineTest, OilInFlightIsSavedOnceWhenTheGameGoesToTheBackground) {
  LaunchReal();
  MainLayer* main = Main();
  PlatformLayer* derrick = MakeWorking(0, 10);
  derrick->OilOnStack.Set(123456);
  main->Oil.Set(1000);
  Frame();
  derrick->CollectOilStack();  // the stack flies to the balance for half a second
  ASSERT_TRUE(derrick->OilOnStack.IsZero());
  ASSERT_EQ(main->Oil.ToString(), "1000");
  main->OnApplicationEnterBackground();
  EXPECT_EQ(main->Oil.ToString(), "124456");
  Restart();
  BigNumber total(Main()->Oil);
  total.Add(Platform(0)->OilOnStack);
  EXPECT_EQ(total.ToString(), "124456");
}
