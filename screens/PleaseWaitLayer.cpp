/*
 * Adds two centred lines of text to the full-screen base, 50 points above and 50 below the
 * window's middle, and registers the function that creates the screen for its menu id.
 */
#include "screens/PleaseWaitLayer.h"

#include "engine/Label.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr float kStoreLineDY = 50;   // above the window's middle
constexpr float kWaitLineDY = -50;   // below it
// clang-format on

}  // namespace

bool PleaseWaitLayer::init() {
  if (!FullscreenLayer::init()) return false;
  storeLabel =
      engine::Label::create(style::kFontSmall, "Opening App Store", engine::Label::Alignment::Center);
  waitLabel =
      engine::Label::create(style::kFontSmall, "please wait a moment...", engine::Label::Alignment::Center);
  // Both labels are checked before either is added, so a failure leaves no page with a single
  // line.
  if (!storeLabel || !waitLabel) return false;
  storeLabel->setPosition(screens::Centre(kStoreLineDY));
  waitLabel->setPosition(screens::Centre(kWaitLineDY));
  addChild(storeLabel, kZDialogPictures);
  addChild(waitLabel, kZDialogPictures);
  return true;
}

void RegisterPleaseWaitLayer() {
  GameManager::RegisterScreen(MenuLayerId::PleaseWait, [] { return PleaseWaitLayer::create(); });
}
