#include "screens/RateGameLayer.h"

#include "game/GameManager.h"
#include "game/PopupSchedule.h"

void RegisterRateGameLayer() {
  GameManager::RegisterScreen(MenuLayerId::RateGame, [] { return RateGameLayer::create(); });
  // Armed by the construction hook; it opens when its countdown runs out.
  PopupRow row{MenuLayerId::RateGame, PopupStep::RatePrompt};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  RegisterPopup(row);
}
