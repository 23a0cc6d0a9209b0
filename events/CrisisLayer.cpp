#include "events/CrisisLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool CrisisLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("CRISIS");
  AddButton(kTagAccept, screens::Centre(-400), {420, 140});
  return true;
}

void CrisisLayer::OnShow() {
  NotificationLayer::OnShow();
  const MainLayer* main = GameManager::GetMainLayer();
  engine::Label* title = GetTitleLabel();
  if (!main || !title) return;
  char text[64];
  std::snprintf(text, sizeof text,
                main->getCrisisType() == kCrisisTypeGlobal ? "GLOBAL CRISIS %i" : "CRISIS AT PLATFORM %i",
                main->getCrisisId() + 1);
  title->setString(text);
}

void CrisisLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagAccept && !IsNotEnoughCashDialogVisible()) {
    Accept();
    return;
  }
  NotificationLayer::MenuCallback(sender);
}

void CrisisLayer::Accept() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  main->OnAcceptCrisis();
  screens::Play("btn_tap");
  OnBack();
}

void CrisisLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  if (MainLayer* main = GameManager::GetMainLayer()) main->SetNextCrisisOccurrence();
  NotificationLayer::OnBack();
}

void RegisterCrisisLayer() {
  GameManager::RegisterScreen(MenuLayerId::Crisis, [] { return CrisisLayer::create(); });
  // A pending crisis comes back whenever nothing else is shown, until the screen clears it.
  PopupRow row{MenuLayerId::Crisis, PopupStep::Crisis};
  row.condition = [](const MainLayer& main) { return main.HasCrisis(); };
  row.lock = true;
  RegisterPopup(row);
}
