#include "screens/ManagementScreens.h"

#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/ScreenFrameServices.h"

void SettingsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagResetConfirm) {
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
    if (MainLayer* main = GameManager::GetMainLayer()) main->Reset();
  }
}

void CloudSaveLayer::OnShow() {
  OverlayLayer::OnShow();
  if (MainLayer* main = GameManager::GetMainLayer()) main->setCloudSaveIntroductionDone(true);
}

void CloudSaveLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  const bool available = CloudStoreManager::Instance()->IsAvailable();
  if (sender->getTag() == kTagSave) {
    if (!available || !main) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->SaveState(true, true);
    lastMessage_ = "Game progress saved to the cloud.";
  } else if (sender->getTag() == kTagLoad) {
    // Never replace the game with the defaults of an empty or absent cloud.
    if (!available || !main || !gm->HasStateStoredOnCloud()) {
      gm->PlayAudio("notenoughcash", false, 1.0f, false);
      return;
    }
    main->LoadState(true, true, true, true, true);
    main->OnStateLoaded();
    lastMessage_ = "Game progress loaded from the cloud.";
  }
}

void RegisterManagementScreens() {
  InstallScreenFrameServices();
  GameManager::RegisterScreen(1, [] { return BridgeLayer::create(); });
  GameManager::RegisterScreen(2, [] { return WorkplaceLayer::create(); });
  GameManager::RegisterScreen(3, [] { return BadgesLayer::create(); });
  GameManager::RegisterScreen(4, [] { return SettingsLayer::create(); });
  GameManager::RegisterScreen(13, [] { return MilestoneReachedLayer::create(); });
  GameManager::RegisterScreen(14, [] { return ManagersLayer::create(); });
  GameManager::RegisterScreen(15, [] { return InvestorsLayer::create(); });
  GameManager::RegisterScreen(20, [] { return CloudSaveLayer::create(); });
  GameManager::RegisterScreen(21, [] { return ClassroomLayer::create(); });
  GameManager::RegisterScreen(22, [] { return StatsLayer::create(); });
  GameManager::RegisterScreen(24, [] { return BankLayer::create(); });
  GameManager::RegisterScreen(27, [] { return MoreGamesLayer::create(); });
  GameManager::RegisterScreen(34, [] { return InvestorsUnlockRewardLayer::create(); });
  GameManager::RegisterScreen(40, [] { return PleaseWaitLayer::create(); });
  GameManager::RegisterScreen(41, [] { return RateGameLayer::create(); });
}
