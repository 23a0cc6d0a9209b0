#include "screens/BadgesLayer.h"

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/ScreenSupport.h"

bool BadgesLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("BADGES");
  AddButton(kTagUnlock, screens::Centre(-400), {420, 140});
  return true;
}

void BadgesLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  if (sender->getTag() == kTagUnlock && !IsNotEnoughCashDialogVisible()) UnlockNextBadge();
  OverlayLayer::MenuCallback(sender);
}

bool BadgesLayer::UnlockNextBadge() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !CanUnlockNextBadge() || !main->UnlockNextBadge()) return false;
  sharedGameManager()->UpdateAchievement("AllBadges", main->getBadges(), kBadgeCount, false);
  screens::Play("badge_unlocked");
  return true;
}

void RegisterBadgesLayer() {
  GameManager::RegisterScreen(MenuLayerId::Badges, [] { return BadgesLayer::create(); });
}
