/*
 * Finds the screen that a piece of news is for. A missing game manager, a missing scene or, for
 * Reach::Shown, a hidden overlay gives null, which TellScreen's cast passes on as "not told".
 */
#include "game/ShownScreens.h"

#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"

MenuLayer* ScreenToTell(MenuLayerId menu, Reach reach) {
  GameManagerBase* gm = sharedGameManager();
  MenuScene* scene = gm ? gm->GetMenuScene() : nullptr;
  if (!scene || (reach == Reach::Shown && !scene->IsOverlayMenuVisible(menu))) return nullptr;
  return scene->GetMenuLayer(menu);
}
