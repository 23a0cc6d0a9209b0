#include "OfflineFixture.h"

namespace {

// The absolute difference of two amounts, as text.
std::string Difference(const BigNumber& a, const BigNumber& b) {
  BigNumber d(a >= b ? a : b);
  d.Sub(a >= b ? b : a);
  return d.ToString();
}

}  // namespace

// Two hours of a mid-game company, once replayed offline and once played frame by frame, leave
// the same oil on the stacks up to what the live game holds back by its own rules:
// - live production gathers oil into a falling drop every 0.2 s, so at the end some oil still waits
//   to drop (it is added back here) and drops in flight land at once (as before a save);
// - the pass timer is stepped by float frame times live and by one double offline, and the offline
//   game's launch frame adds 1/60 s; together that is less than one pass on either side.
// So for a stack that never fills the two differ by at most two passes' oil; a stack that fills is
// at its capacity both ways (a drop that meets a full stack is lost, as offline excess is dropped).
TEST_F(OfflineTest, TwoHoursOfflineProduceWhatTwoHoursOfFramesProduce) {
  LaunchReal();
  const int levels[3] = {700, 800, 10};  // the first two never fill within two hours
  for (int kind = 0; kind < 3; ++kind) MakeWorking(kind, levels[kind]);
  ASSERT_GT(Platform(0)->GetOilStackCapacityTime(), 7200);
  ASSERT_GT(Platform(1)->GetOilStackCapacityTime(), 7200);
  ASSERT_LT(Platform(2)->GetOilStackCapacityTime(), 7200);
  Main()->SaveState(true, false);
  auto saved = store.values;
  double start = Now();

  // Live: two hours of frames at the longest frame time production takes whole.
  const float dt = 0.05f;
  while (Now() - start < 7200) Frame(dt);
  Main()->FinishPlatformsOilInFlight();
  BigNumber liveOil[3];
  for (int kind = 0; kind < 3; ++kind) {
    liveOil[kind].Set(Platform(kind)->OilOnStack);
    if (kind < 2) liveOil[kind].Add(Platform(kind)->OilWaitingToDrop);
  }

  // Offline: the same save, opened two hours later.
  store.values = saved;
  Restart();
  ASSERT_NEAR(Main()->deltaStateAway, 7200, 1);
  for (int kind = 0; kind < 2; ++kind) {
    PlatformLayer* p = Platform(kind);
    BigNumber twoPasses(p->GetProduceOilPerPass());
    twoPasses.Mul(2);
    SCOPED_TRACE(kind);
    EXPECT_FALSE(p->OilOnStack.IsZero());
    BigNumber diff;
    diff.SetFromDecimal(Difference(p->OilOnStack, liveOil[kind]));
    EXPECT_LE(diff, twoPasses) << "diff " << diff.ToString() << " pass " << twoPasses.ToString()
                               << " offline " << p->OilOnStack.ToString() << " live "
                               << liveOil[kind].ToString();
  }
  EXPECT_EQ(Platform(2)->OilOnStack.ToString(), Platform(2)->GetOilStackCapacity().ToString());
  EXPECT_EQ(liveOil[2].ToString(), Platform(2)->GetOilStackCapacity().ToString());
}
