#include "screens/InvestorsUnlockRewardLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

bool InvestorsUnlockRewardLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("INVESTORS UNLOCKED");
  AddButton(kTagShowInvestors, screens::Centre(-400), {420, 140});
  return true;
}

void InvestorsUnlockRewardLayer::OnShow() {
  NotificationLayer::OnShow();
  // A reward the player did not work for: it moves no task or achievement.
  if (MainLayer* main = GameManager::GetMainLayer()) main->AddCash(kRewardCash, false);
}

void InvestorsUnlockRewardLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  if (sender->getTag() == kTagShowInvestors) {
    ShowInvestors();
    return;
  }
  NotificationLayer::MenuCallback(sender);
}

void RegisterInvestorsUnlockRewardLayer() {
  GameManager::RegisterScreen(MenuLayerId::InvestorsUnlockReward,
                              [] { return InvestorsUnlockRewardLayer::create(); });
  // Armed by the science lab's first construction.
  PopupRow row{MenuLayerId::InvestorsUnlockReward, PopupStep::InvestorsUnlockReward};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  RegisterPopup(row);
}
