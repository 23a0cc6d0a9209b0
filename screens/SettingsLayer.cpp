#include "screens/SettingsLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"

bool SettingsLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("SETTINGS");
  return true;
}

void SettingsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  if (sender->getTag() == kTagResetConfirm) {
    ConfirmReset();
    return;
  }
  OverlayLayer::MenuCallback(sender);
}

void SettingsLayer::ConfirmReset() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
  if (MainLayer* main = GameManager::GetMainLayer()) main->Reset();
}

void RegisterSettingsLayer() {
  GameManager::RegisterScreen(MenuLayerId::Settings, [] { return SettingsLayer::create(); });
}
