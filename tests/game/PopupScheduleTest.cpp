// The popup schedule: the folders' rows stand in the per-frame update's step order whatever order
// they were registered in, and registering a row again replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "game/PopupSchedule.h"
#include "tests/game/GameFixture.h"

namespace {

std::vector<MenuLayerId> Menus() {
  std::vector<MenuLayerId> menus;
  for (const PopupRow& row : GetPopupSchedule()) menus.push_back(row.menu);
  return menus;
}

TEST(PopupSchedule, RowsFollowTheUpdateStepsWhateverTheRegistrationOrder) {
  RegisterAllScreens();
  // clang-format off
  const std::vector<MenuLayerId> expected = {
      MenuLayerId::FreeGift,
      MenuLayerId::VideoAd,
      MenuLayerId::SpinAndWin,
      MenuLayerId::Quiz,
      MenuLayerId::RateGame,
      MenuLayerId::GiftFromFriend,
      MenuLayerId::Crisis,
      MenuLayerId::StockMarkets,
      MenuLayerId::PlayWithFriends,
      MenuLayerId::CloudSave,
      MenuLayerId::InvestorsUnlockReward,
      MenuLayerId::WorldOilReservesUnlocked,
  };
  // clang-format on
  EXPECT_EQ(Menus(), expected);
  const std::vector<PopupRow> rows = GetPopupSchedule();
  EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                             [](const PopupRow& a, const PopupRow& b) { return a.step < b.step; }));

  // Registered again, last first: each replaces itself and the order stays.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) RegisterPopup(*it);
  EXPECT_EQ(Menus(), expected);
  // A changed row replaces the one of its screen and step.
  PopupRow crisis = rows[6];
  crisis.lock = false;
  RegisterPopup(crisis);
  EXPECT_EQ(GetPopupSchedule().size(), rows.size());
  EXPECT_FALSE(GetPopupSchedule()[6].lock);
  RegisterPopup(rows[6]);
}

// Every step the schedule knows lies in a stretch the per-frame update walks, so no row waits
// for a step that never comes; each row registered stands at one of them.
TEST(PopupSchedule, EveryStepIsWalkedByTheUpdate) {
  auto walked = [](PopupStep step) {
    return std::any_of(std::begin(kWalkedPopupSteps), std::end(kWalkedPopupSteps),
                       [&](const PopupStepRange& r) { return r.first <= step && step <= r.last; });
  };
  for (PopupStep step : kPopupSteps) EXPECT_TRUE(walked(step)) << "step " << ToInt(step) << " is not walked";
  RegisterAllScreens();
  for (const PopupRow& row : GetPopupSchedule())
    EXPECT_TRUE(walked(row.step)) << "the row of menu " << ToInt(row.menu) << " is not walked";
}

}  // namespace
