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

// The steps of the per-frame update that open screens, in their fixed order, with their numbers
// in that update.
// clang-format off
#define GAME_POPUP_STEPS(X) \
  X(FreeGift, 14) \
  X(VideoAd, 15) \
  X(FreeSpin, 16) \
  X(FreeQuizTicket, 17) \
  X(RatePrompt, 18) \
  X(SendGiftIntroduction, 19) \
  X(Crisis, 20) \
  X(StockMarketIntroduction, 26) \
  X(PlayWithFriendsIntroduction, 27) \
  X(CloudSaveIntroduction, 28) \
  X(InvestorsUnlockReward, 29) \
  X(WorldOilReservesIntroduction, 30)
// clang-format on

enum class PopupStep : int {
#define GAME_POPUP_STEP_ENUM(name, number) name = number,
  GAME_POPUP_STEPS(GAME_POPUP_STEP_ENUM)
#undef GAME_POPUP_STEP_ENUM
};

inline constexpr PopupStep kPopupSteps[] = {
#define GAME_POPUP_STEP_LIST(name, number) PopupStep::name,
    GAME_POPUP_STEPS(GAME_POPUP_STEP_LIST)
#undef GAME_POPUP_STEP_LIST
};

// The stretches of steps the per-frame update walks, first to last of each: the timed popups, the
// crisis, the feature introductions. A step outside them would never open its screen.
struct PopupStepRange {
  PopupStep first, last;
};
// clang-format off
inline constexpr PopupStepRange kTimedPopupSteps{PopupStep::FreeGift, PopupStep::SendGiftIntroduction};
inline constexpr PopupStepRange kCrisisSteps{PopupStep::Crisis, PopupStep::Crisis};
inline constexpr PopupStepRange kIntroductionSteps{PopupStep::StockMarketIntroduction, PopupStep::WorldOilReservesIntroduction};
inline constexpr PopupStepRange kWalkedPopupSteps[] = {
    kTimedPopupSteps,
    kCrisisSteps,
    kIntroductionSteps,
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
  // Due while another overlay is shown: tells the row's own screen, when it is the one shown
  // (through TellIfShown).
  void (*refresh)() = nullptr;
  // What comes due at the row's step before the row is asked, shown overlay or not; true when it
  // did, and then `settle` runs after the row (a free ticket arrives, then the next is scheduled).
  bool (*arrive)(MainLayer& main) = nullptr;
  void (*settle)(MainLayer& main) = nullptr;
  // What goes with the opening: before it (the head's marks), and the sound after it.
  void (*beforeOpen)(MainLayer& main) = nullptr;
  const char* sound = nullptr;
};

// Puts the row in the schedule, in place of the row of the same screen and step.
void RegisterPopup(const PopupRow& row);
// The rows by step (then menu id).
const std::vector<PopupRow>& GetPopupSchedule();
