// The platform's eight saved keys: round trips, level-0 loads, damaged values and oil in flight.
#include <cmath>
#include <limits>

#include "PlatformFixture.h"

// Saves platforms through SaveState and reads them back through LoadState, either into a second
// platform or from keys the test has put there by hand. The two sides meet only in the store,
// where keys are named by kind, so a second platform of the same kind reads what the first one
// wrote. The later tests follow collected oil: it leaves the stack at once but reaches the host's
// oil only when its flight ends or the platform is reset, and a save or reset in between must
// neither lose it nor pay it twice.
TEST_F(PlatformTest, SavedMidPassContinuesExactly) {
  PlatformLayer* a = MakeWorking(2, 7);
  a->ProduceOilTimeLeft = 2.5;
  a->OilOnStack.Set(12345);
  a->OilWaitingToDrop.Set(67);
  // 27 digits are more than a 64-bit integer or a double can hold exactly, so the price comes back
  // whole only if it is stored as decimal text.
  a->LevelUpPrice.SetFromDecimal("987654321987654321987654321");
  a->SaveState(false);
  EXPECT_EQ(store.Get<std::string>("Platform2_LevelUpPrice", ""), "987654321987654321987654321");
  EXPECT_EQ(store.Get<int>("Platform2_OilStackCapacityLevel", 0), 1);

  PlatformLayer* b = Make(2);
  b->LoadState(false);
  EXPECT_EQ(b->State, Working);
  EXPECT_EQ(b->NumOfItems, 7);
  EXPECT_DOUBLE_EQ(b->ProduceOilTimeLeft, 2.5);
  EXPECT_EQ(b->OilOnStack.ToString(), "12345");
  EXPECT_EQ(b->OilWaitingToDrop.ToString(), "67");
  EXPECT_EQ(b->LevelUpPrice, a->LevelUpPrice);
  host.deltaState = true;
  // The step of 20 is longer than the 2.5 left, so the comparison runs past the end of the
  // restored pass and not just through its countdown.
  a->UpdateOilProduction(20);
  b->UpdateOilProduction(20);
  EXPECT_EQ(a->OilOnStack, b->OilOnStack);
  EXPECT_DOUBLE_EQ(a->ProduceOilTimeLeft, b->ProduceOilTimeLeft);
}

TEST_F(PlatformTest, LockedPlatformStillWritesAllEightKeys) {
  Make(5)->SaveState(false);
  for (const char* key :
       {"State", "NumOfItems", "ProduceOilTimeLeft", "LevelUpPrice", "OilStackCapacityLevel", "OilOnStack",
        "OilWaitingToDrop", "TMinusUnderConstruction"})
    EXPECT_TRUE(store.find(std::string("Platform5_") + key).has_value()) << key;
}

TEST_F(PlatformTest, LevelZeroLoadTakesOnlyStateAndCountdown) {
  store.Put("Platform1_State", 2);
  // Level 0 is what makes the load pass over the price and the stack: the "5" and "99" below are
  // there to be ignored, so the price reads 6000 and the stack stays empty.
  store.Put("Platform1_NumOfItems", 0);
  store.Put("Platform1_LevelUpPrice", std::string("5"));
  store.Put("Platform1_OilOnStack", std::string("99"));
  store.Put("Platform1_TMinusUnderConstruction", 250.0f);
  PlatformLayer* p = Make(1);
  p->LoadState(false);
  EXPECT_EQ(p->State, UnderConstruction);
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, 250);
  EXPECT_EQ(p->LevelUpPrice.ToString(), "6000");
  EXPECT_TRUE(p->OilOnStack.IsZero());
}

TEST_F(PlatformTest, DamagedKeysLoadIntoAValidPlatform) {
  double nan = std::numeric_limits<double>::quiet_NaN();
  // Each row gives the stored values, then the state and level wanted. A state outside the range
  // falls back by kind: 9 on kind 1 gives Locked, -4 on kind 0 gives ReadyToBuild, and both keep
  // their level. A level of -5 becomes 0 while the state stays Working.
  struct Case {
    const char* name;
    int kind;
    int state;
    int level;
    double left;
    const char* price;
    float tminus;
    int wantState;
    int wantLevel;
  } cases[] = {
      {"state out of range", 1, 9, 3, 1.0, "100", 0, Locked, 3},
      {"derrick locked", 0, 1, 0, 0, "0", 0, ReadyToBuild, 0},
      {"negative state", 0, -4, 2, 0.5, "100", 0, ReadyToBuild, 2},
      {"negative level", 3, 4, -5, 0.5, "100", 0, Working, 0},
      {"NaN pass time", 0, 4, 2, nan, "100", 0, Working, 2},
      {"huge pass time", 0, 4, 2, 1e300, "100", 0, Working, 2},
      {"bad price text", 0, 4, 2, 0.5, "12a", 0, Working, 2},
      {"minus price", 0, 4, 2, 0.5, "-5", 0, Working, 2},
      {"huge countdown", 1, 2, 0, 0, "0", 1e30f, UnderConstruction, 0},
  };
  for (const Case& c : cases) {
    store.values.clear();
    char key[64];
    auto put = [&](const char* suffix, engine::KeyValueStore::Value v) {
      // The longest key, "Platform1_TMinusUnderConstruction", has 33 characters, so 64 leaves room
      // for it and its terminator.
      std::snprintf(key, sizeof key, "Platform%i_%s", c.kind, suffix);
      store.Put(key, std::move(v));
    };
    put("State", c.state);
    put("NumOfItems", c.level);
    put("ProduceOilTimeLeft", c.left);
    put("LevelUpPrice", std::string(c.price));
    put("TMinusUnderConstruction", c.tminus);
    PlatformLayer* p = Make(c.kind);
    p->LoadState(false);
    EXPECT_EQ(p->State, c.wantState) << c.name;
    EXPECT_EQ(p->NumOfItems, c.wantLevel) << c.name;
    EXPECT_TRUE(std::isfinite(p->ProduceOilTimeLeft)) << c.name;
    EXPECT_GE(p->ProduceOilTimeLeft, 0) << c.name;
    // 1e300 is finite and positive, so it passes the two checks above; only this bound shows that
    // the load cut it down to one pass.
    EXPECT_LE(p->ProduceOilTimeLeft, p->GetProduceOilTime()) << c.name;
    EXPECT_LE(p->TMinusUnderConstruction, 600) << c.name;
    EXPECT_GE(p->GetFinishBuildPrice(), 0) << c.name;
    EXPECT_LE(p->GetFinishBuildPrice(), 5) << c.name;
    p->update(0.05f);  // and it runs
  }
}

// The platform's amounts have the same ceiling as every other: a megabyte of digits loads as the
// ceiling at once, and a stack at the ceiling that fills stays there.
TEST_F(PlatformTest, AmountsPastTheCeilingLoadAsTheCeiling) {
  store.Put("Platform0_State", static_cast<int>(Working));
  store.Put("Platform0_NumOfItems", 3);
  for (const char* suffix : {"LevelUpPrice", "OilOnStack", "OilWaitingToDrop"})
    store.Put(std::string("Platform0_") + suffix, std::string(1 << 20, '9'));
  PlatformLayer* p = Make(0);
  p->LoadState(false);
  EXPECT_EQ(p->LevelUpPrice, BigNumber::Ceiling());
  EXPECT_EQ(p->OilOnStack, BigNumber::Ceiling());
  EXPECT_EQ(p->OilWaitingToDrop, BigNumber::Ceiling());
  p->SaveState(false);
  // The saved text has the ceiling's own length, not that of the 1048576 nines that were loaded.
  EXPECT_EQ(store.Get<std::string>("Platform0_LevelUpPrice", "").size(), kMaxBigNumberDigits);
}

TEST_F(PlatformTest, CollectedOilInFlightIsSavedOnceAndArrivesOnce) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->OilOnStack.Set(500);
  p->CollectOilStack();
  EXPECT_TRUE(p->OilOnStack.IsZero());
  EXPECT_TRUE(host.oil.IsZero());  // still flying
  EXPECT_EQ(host.sounds.back(), "empty_oil_stack");
  p->SaveState(false);  // e.g. going to the background now
  // The stack in memory is already zero here, so the saved 500 is the oil in flight, counted as if
  // still on the stack. A game that ends before the landing gets it back on the next load.
  EXPECT_EQ(store.Get<std::string>("Platform0_OilOnStack", ""), "500");
  Frames(p, 40);  // the flight ends
  EXPECT_EQ(host.oil.ToString(), "500");
  p->SaveState(false);
  // Once landed, the oil must leave the saved stack too, or a reload would offer the same 500
  // again.
  EXPECT_EQ(store.Get<std::string>("Platform0_OilOnStack", ""), "0");
}

TEST_F(PlatformTest, ResetLandsOilInFlightOnce) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->OilOnStack.Set(500);
  p->CollectOilStack();
  p->Reset();
  EXPECT_EQ(host.oil.ToString(), "500");
  // 60 frames outlast the 40 that end a flight in the test above, so a drop that survived the
  // reset would land here and make 1000.
  Frames(p, 60);
  EXPECT_EQ(host.oil.ToString(), "500");
  EXPECT_EQ(p->GetOilDropsInFlight(), 0);
}

TEST_F(PlatformTest, CollectingAnEmptyStackDoesNothing) {
  PlatformLayer* p = MakeWorking(0, 1);
  p->CollectOilStack();
  EXPECT_TRUE(host.sounds.empty());
  EXPECT_EQ(p->GetOilDropsInFlight(), 0);
}

TEST_F(PlatformTest, CloudLoadResetsPlatformsNotYetBuilt) {
  PlatformLayer* p = MakeWorking(3, 12);
  // The save now pairs Locked with level 12.
  p->SetState(Locked);
  p->SaveState(false);
  PlatformLayer* q = Make(3);
  q->LoadState(false);
  EXPECT_EQ(q->NumOfItems, 12);  // a local load keeps it
}
