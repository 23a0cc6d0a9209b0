#include "screens/MoreGamesLayer.h"

#include "engine/Label.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "screens/ScreenSupport.h"

namespace {

constexpr int kWaitingZOrder = 70;

}  // namespace

bool MoreGamesLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("MORE GAMES");
  waiting_ = engine::Label::create(style::kFontSmall, "...PLEASE WAIT...", engine::Label::Alignment::Center);
  if (waiting_) {
    waiting_->setPosition(screens::Centre());
    waiting_->setVisible(false);
    addChild(waiting_, kWaitingZOrder);
  }
  return true;
}

void MoreGamesLayer::ShowWaiting() {
  if (waiting_) waiting_->setVisible(true);
}

bool MoreGamesLayer::IsWaiting() const { return waiting_ && waiting_->isVisible(); }

void MoreGamesLayer::OnAppStoreClosed() {
  if (waiting_) waiting_->setVisible(false);
}

void RegisterMoreGamesLayer() {
  GameManager::RegisterScreen(MenuLayerId::MoreGames, [] { return MoreGamesLayer::create(); });
}
