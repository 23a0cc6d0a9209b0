#include "events/FreeGiftLayer.h"

#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool FreeGiftLayer::init() {
  if (!CollectCashLayer::init()) return false;
  AddTitle("FREE GIFT");
  AddButton(kTagCollect, screens::Centre(-400), {420, 140});
  return true;
}

void FreeGiftLayer::OnShow() {
  CollectCashLayer::OnShow();
  collected_ = false;
}

void FreeGiftLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagCollect && !collected_) {
    Collect();
    return;
  }
  CollectCashLayer::MenuCallback(sender);
}

void FreeGiftLayer::Collect() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  collected_ = true;
  main->SetNextFreeGiftTime(true, true);
  main->IncrementTask(3, 1);
  screens::Play("cash_add");
  screens::CloseOverlay(this);
}

void FreeGiftLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  MainLayer* main = GameManager::GetMainLayer();
  if (main && !collected_) {
    // Not taken: the gift comes back by itself four hours later.
    main->setFreeGiftNotifyAgainTime(sharedGameManager()->GetTimeIntervalSinceOSRefDate() +
                                     kNotifyAgainDelay);
    if (OfflineServices* services = MainLayer::GetOfflineServices())
      services->ScheduleNotification("FreeGiftLocalPushNotification",
                                     "Don't forget to collect your free gift!",
                                     static_cast<int>(kNotifyAgainDelay));
  }
  CollectCashLayer::OnBack();
}

void RegisterFreeGiftLayer() {
  GameManager::RegisterScreen(MenuLayerId::FreeGift, [] { return FreeGiftLayer::create(); });
  // Due at its time, once (or again four hours after it was closed untaken).
  PopupRow row{MenuLayerId::FreeGift, PopupStep::FreeGift};
  row.condition = [](const MainLayer& main) {
    const double now = sharedGameManager()->GetTimeIntervalSinceOSRefDate();
    return now >= main.NextFreeGiftTime &&
           (main.getAllowFreeGiftToShow() || now >= main.getFreeGiftNotifyAgainTime());
  };
  row.savedFlag = &MainLayer::setAllowFreeGiftToShow;
  RegisterPopup(row);
}
