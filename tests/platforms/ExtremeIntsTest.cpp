// Every int the game reads, stored as INT_MAX and then as INT_MIN: the load brings each into its
// range, and a tap, a tap level-up and a platform level-up after it wrap nothing (the sanitizer
// build stops at any signed overflow). Then the same three from the very top of each range.
#include <climits>
#include <string>
#include <vector>

#include "game/Saturating.h"
#include "game/Task.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"

namespace {

class ExtremeIntsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
  }
  PlatformLayer* Platform(int kind) { return dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(kind)); }
  // A tap, a tap that levels up, and a level-up of the derrick.
  void Play() {
    MainLayer& m = *Main();
    m.TapOil({700, 900});
    m.setTapOilCounter(m.GetTapOilNextLevelTapCount() - 1);
    m.TapOil({700, 900});
    PlatformLayer* derrick = Platform(0);
    ASSERT_NE(derrick, nullptr);
    derrick->SetState(Working);
    derrick->LevelUp(true);
    for (int i = 0; i < 3; ++i) Frame(1.0f);
  }
  void ExpectInRange() {
    MainLayer& m = *Main();
    EXPECT_GE(m.Cash, 0);
    EXPECT_GE(m.CashEarningsSinceLastReset, 0);
    EXPECT_GE(m.LifetimeCashEarnings, 0);
    EXPECT_GE(m.getXP(), 0);
    EXPECT_GE(m.getTapOilLevel(), 0);
    EXPECT_GE(m.getTapOilCounter(), 0);
    EXPECT_LE(m.getTapOilCounter(), m.GetTapOilNextLevelTapCount());
    for (int count : {m.getSpinAndWinSpinsCount(), m.getQuizTicketsCount(), m.getExchangeOilForCashCount(),
                      m.getCollectOilTipCount(), m.getPackagesCounter()}) {
      EXPECT_GE(count, 0);
      EXPECT_LE(count, kCountCeiling);
    }
    for (int kind = 0; kind < kPlatformKindCount; ++kind) {
      EXPECT_GE(m.GetPlatformLayer(kind)->GetPlatformLevel(), 0) << kind;
      EXPECT_GE(m.GetManagersCount(kind), 0) << kind;
    }
    for (int id = 0; Task* t = m.GetTask(id); ++id) EXPECT_GE(t->GetProgressCount(), 0) << id;
  }
};

TEST_F(ExtremeIntsTest, EveryIntAtEitherEndLoadsInRangeAndPlaysOn) {
  Launch();
  Main()->SaveState(true, false);
  std::vector<std::string> intKeys;
  for (const auto& [key, value] : GameManager::Instance()->GetUserStore().Mirror())
    if (value.type == UserStoreValue::Int) intKeys.push_back(key);
  ASSERT_GT(intKeys.size(), 200u);
  for (int extreme : {INT_MAX, INT_MIN}) {
    SCOPED_TRACE(extreme);
    for (const std::string& key : intKeys) store.Put(key, extreme);
    Restart();
    ExpectInRange();
    Play();
    ExpectInRange();
    Main()->OnApplicationEnterBackground();
    Restart();
    ExpectInRange();
  }
}

// What play itself may reach: each count at INT_MAX grows no further.
TEST_F(ExtremeIntsTest, CountsAtTheTopStayThere) {
  Launch();
  MainLayer& m = *Main();
  m.Cash = m.CashEarningsSinceLastReset = m.LifetimeCashEarnings = INT_MAX;
  m.setXP(INT_MAX);
  m.setTapOilLevel(INT_MAX);
  m.setExchangeOilForCashCount(INT_MAX);
  Platform(0)->NumOfItems = INT_MAX;
  Play();
  EXPECT_EQ(m.getTapOilLevel(), INT_MAX);
  EXPECT_EQ(m.Cash, INT_MAX);
  EXPECT_EQ(m.LifetimeCashEarnings, INT_MAX);
  EXPECT_EQ(Platform(0)->NumOfItems, INT_MAX);
  m.AddXP(5);
  EXPECT_EQ(m.getXP(), INT_MAX);
}

}  // namespace
