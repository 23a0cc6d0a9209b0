#include "screens/CloudSaveLayer.h"

#include "framework/CloudStoreManager.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool CloudSaveLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("CLOUD SAVE");
  AddButton(kTagSave, screens::Centre(100), {420, 140});
  AddButton(kTagLoad, screens::Centre(-100), {420, 140});
  return true;
}

void CloudSaveLayer::OnShow() {
  OverlayLayer::OnShow();
  if (MainLayer* main = GameManager::GetMainLayer()) main->setCloudSaveIntroductionDone(true);
}

void CloudSaveLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (screens::IsBaseTag(sender->getTag())) {
    OverlayLayer::MenuCallback(sender);
    return;
  }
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

void RegisterCloudSaveLayer() {
  GameManager::RegisterScreen(MenuLayerId::CloudSave, [] { return CloudSaveLayer::create(); });
  // The introduction, armed by the platform level-up where the build has a cloud.
  PopupRow row{MenuLayerId::CloudSave, PopupStep::CloudSaveIntroduction};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  RegisterPopup(row);
}
