// The oil storage and the headquarters pages in a launched game: the tank's hum only on its page,
// the trembling gauge, and the office telephone every 10 to 20 s.
#include "engine/Sprite.h"
#include "platforms/HeadquartersPlatformLayer.h"
#include "platforms/OilStoragePlatformLayer.h"
#include "platforms/Worker.h"
#include "tests/platforms/PlatformPagesFixture.h"

namespace {

using QuietKindsTest = PlatformPagesTest;

TEST_F(QuietKindsTest, TheStorageHumsOnlyOnItsPageAndItsGaugeTrembles) {
  auto* storage = Building<OilStoragePlatformLayer>(2);
  ASSERT_NE(storage, nullptr);
  EXPECT_FALSE(storage->GetTank()->isVisible());
  // Construction ends while another page is shown: the machine grows, the tank stays silent.
  storage->OnConstructionDone();
  EXPECT_TRUE(storage->GetTank()->isVisible());
  EXPECT_FALSE(Looping("oilstorage_tank"));
  ASSERT_NE(storage->GetWorkerA(), nullptr);
  ASSERT_NE(storage->GetWorkerB(), nullptr);
  Show(3);
  EXPECT_TRUE(Looping("oilstorage_tank"));
  float r = storage->GetPointer()->getRotation();
  Frame();
  EXPECT_NEAR(storage->GetPointer()->getRotation(), r + 10, 0.5f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_GE(storage->GetPointer()->getRotation(), -20);
  EXPECT_LE(storage->GetPointer()->getRotation(), 40);
  Show(1);
  EXPECT_FALSE(Looping("oilstorage_tank"));
  EXPECT_EQ(storage->GetSoundId(), -1);
}

TEST_F(QuietKindsTest, TheHeadquartersPhoneRingsTenToTwentySecondsApartOnlyWhileWorking) {
  auto* hq = Building<HeadquartersPlatformLayer>(4);
  ASSERT_NE(hq, nullptr);
  Show(5);
  for (int i = 0; i < 60 * 25; ++i) Frame();
  EXPECT_EQ(Plays("phone_ring"), 0);  // under construction: the timer runs, nothing rings
  hq->OnConstructionDone();
  EXPECT_TRUE(hq->GetBuilding()->isVisible());
  ASSERT_NE(hq->GetWorker(), nullptr);
  EXPECT_GE(hq->GetRingInterval(), 10);
  EXPECT_LT(hq->GetRingInterval(), 20);
  for (int i = 0; i < 60 * 41; ++i) Frame();
  EXPECT_GE(Plays("phone_ring"), 2);
  EXPECT_LE(Plays("phone_ring"), 4);
}

}  // namespace
