/*
 * Shows two wrapped texts and two buttons on the full-screen base. The texts are built in init,
 * the buttons in CreateMenuItems, and presses arrive in MenuCallback, which handles the rate
 * button itself and passes the sender on to the base. The register function ties the screen to its
 * menu id and also enters it in the popup schedule.
 */
#include "screens/RateGameLayer.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr float kPleaDY = 300;              // above the window's middle
constexpr float kPromiseDY = -50;
constexpr float kRateDY = -496;
constexpr float kTextMargins = 200;         // the texts wrap at W less this
constexpr float kBackX = 26;                // the back item's left edge
constexpr float kBackTop = 22;              // its top, below the window's top and the inset
constexpr engine::Vec2 kPressedDelta{0, -9};
// clang-format on

constexpr const char* kPlea =
    "Help making Gushmore even more awesome. Rate us 5 stars, spread the word, help others know Gushmore as "
    "well as "
    "you do!";

// The wrap width follows the window: one 1536 points wide gives lines of up to 1336.
engine::Label* MakeText(const char* text, float dy) {
  const float width = engine::Window::shared().visibleSize().width - kTextMargins;
  engine::Label* label =
      engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center, width);
  if (label) label->setPosition(screens::Centre(dy));
  return label;
}

}  // namespace

bool RateGameLayer::init() {
  if (!FullscreenLayer::init()) return false;
  pleaLabel = MakeText(kPlea, kPleaDY);
  promiseLabel = MakeText("Your workers will love you!", kPromiseDY);
  if (!pleaLabel || !promiseLabel) return false;
  addChild(pleaLabel, kZDialogPictures);
  addChild(promiseLabel, kZDialogPictures);
  return true;
}

void RateGameLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = engine::Window::shared().visibleSize();
  GameManager* gm = GameManager::Instance();
  // Without a game manager the back button is placed as if there were no inset.
  const float inset = gm ? gm->GetContentDeltaY() : 0.0f;
  backMenuItem = MakeItem("btn_back_normal.png", "btn_back_selected.png", "", kTagBack, {}, false);
  // Placed only after it is made, because the position needs the button's own size: with a half
  // width of 60 its centre is at x = 86, which puts its left edge at 26.
  if (backMenuItem)
    backMenuItem->setPosition({kBackX + GetSpriteHalfWidth(backMenuItem),
                               size.height - (GetSpriteHalfHeight(backMenuItem) + kBackTop + inset)});
  rateMenuItem =
      MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "", kTagRate, screens::Centre(kRateDY));
  if (rateMenuItem) {
    rateMenuItem->SetLabelText("Rate Game", style::kFontSmall);
    // The text moves down 9 points while the button is pressed.
    rateMenuItem->SetLabelSelectedDeltaPosition(kPressedDelta);
  }
  items.push_back(backMenuItem);
  items.push_back(rateMenuItem);
}

void RateGameLayer::MenuCallback(engine::Node* sender) {
  // OnBack may close the prompt and release it, and the base's callback still runs on it below.
  engine::RefPtr<RateGameLayer> keep(this);
  // The cast comes before the tag is read, so a null sender or another kind of node goes straight
  // to the base.
  if (CanHandleMenuEvents() && dynamic_cast<MyMenuItem*>(sender) && sender->getTag() == kTagRate) {
    sharedGameManager()->RateApp();
    OnBack();
  }
  FullscreenLayer::MenuCallback(sender);
}

void RegisterRateGameLayer() {
  GameManager::RegisterScreen(MenuLayerId::RateGame, [] { return RateGameLayer::create(); });
  // Armed by the construction hook; it opens when its countdown runs out.
  PopupRow row{MenuLayerId::RateGame, PopupStep::RatePrompt};
  // The remaining fields of the row keep their defaults.
  row.countdown = PopupCountdown::OpenWhenRunOut;
  RegisterPopup(row);
}
