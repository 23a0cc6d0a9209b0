#pragma once
// The screens the main loop opens by itself (the timed popups, the crisis and the feature
// introductions) as one schedule. Each row names its screen, the step of the per-frame update it
// belongs to, when it is due, the saved flag its opening writes, its countdown, whether the screen
// is locked, and what a shown screen hears when it comes due under it. The folder that owns a
// screen registers its row beside the screen; the main loop walks the rows of each step at that
// point of the update, in step order, so the order of registration decides nothing.
#include <vector>

#include "game/GameIds.h"

class MainLayer;
class MenuLayer;

// The steps of the per-frame update that open screens, in their fixed order.
// clang-format off
enum class PopupStep : int {
  FreeGift = 14,
  VideoAd = 15,
  FreeSpin = 16,
  FreeQuizTicket = 17,
  RatePrompt = 18,
  SendGiftIntroduction = 19,
  Crisis = 20,
  StockMarketIntroduction = 26,
  PlayWithFriendsIntroduction = 27,
  CloudSaveIntroduction = 28,
  InvestorsUnlockReward = 29,
  WorldOilReservesIntroduction = 30,
};
// clang-format on

// How a row's countdown (MainLayer::ArmPopupCountdown, runtime only) holds its screen back; it
// runs only in the frames the row is due.
enum class PopupCountdown {
  None,
  // Counted down while above 0; the screen opens in the first due frame after that.
  WaitThenOpen,
  // The row is due only while it runs; the screen opens in the frame it runs out.
  OpenWhenRunOut,
};

struct PopupRow {
  MenuLayerId menu;
  PopupStep step;
  // When it is due (asked afresh each frame, only while no overlay is shown unless the row has a
  // refresh); null: always.
  bool (*condition)(const MainLayer& main) = nullptr;
  // The saved flag its opening writes (a one-shot Allow flag cleared, an introduction marked done).
  void (MainLayer::*savedFlag)(bool) = nullptr;
  bool savedFlagValue = false;
  PopupCountdown countdown = PopupCountdown::None;
  // The screen ignores its buttons for a while after the game opened it.
  bool lock = false;
  // Due while another overlay is shown: the row's own screen, when it is the one shown, hears it.
  void (*refresh)(MenuLayer* shown) = nullptr;
  // What goes with the opening: before it (the head's marks), and the sound after it.
  void (*beforeOpen)(MainLayer& main) = nullptr;
  const char* sound = nullptr;
};

// Puts the row in the schedule, in place of the row of the same screen and step.
void RegisterPopup(const PopupRow& row);
// The rows by step (then menu id).
const std::vector<PopupRow>& GetPopupSchedule();
