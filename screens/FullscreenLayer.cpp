#include "screens/FullscreenLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/Task.h"

bool FullscreenLayer::init() {
  if (!MenuLayer::init()) return false;
  SetChildrenFirst(false);
  return true;
}

void FullscreenLayer::OnShow() {
  MenuLayer::OnShow();
  registerTouchEventListener();
  scheduleUpdate();
}

void FullscreenLayer::update(float dt) {
  MenuLayer::update(dt);
  if (menuLockTimer > 0) menuLockTimer -= dt;
}

void FullscreenLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || !IsMenuUnlocked() || !CanHide()) return;
  if (menus->GetVisibleOverlayMenu() == this) menus->HideOverlayMenu(false);
}

bool FullscreenLayer::CanUnlockNextBadge() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || main->getBadges() >= kBadgeCount) return false;
  // The badge prices belong to the badges screen; until it exists no badge can be bought.
  return false;
}

bool FullscreenLayer::CanCollectSkillReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int i = 0; i < main->getSkillLevel(); ++i)
    if (!main->GetSkillRewardCollected(i)) return true;
  return false;
}

bool FullscreenLayer::CanCollectTaskReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int id = 0; Task* task = main->GetTask(id); ++id)
    if (task->IsAchieved() && !task->IsRewardCollected()) return true;
  return false;
}

bool FullscreenLayer::CanCollectWorldOilReserveReward() const {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return false;
  for (int region = 0; region < kOilReservesRegionCount; ++region)
    if (main->IsOilReservesRegionControlled(region) && !main->IsOilReservesRegionRewardCollected(region))
      return true;
  return false;
}
