#include "events/CrisisLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

namespace {

// CrisisType of a company-wide crisis (1 is a platform's).
constexpr int kGlobalCrisisType = 2;

}  // namespace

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
                main->getCrisisType() == kGlobalCrisisType ? "GLOBAL CRISIS %i" : "CRISIS AT PLATFORM %i",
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
  // A company-wide crisis costs a share of the current oil; a platform's crisis is its stack's,
  // which the platforms' crisis handling takes.
  if (main->getCrisisType() == kGlobalCrisisType) {
    const int damage = main->getCrisisDamageAmount();
    BigNumber loss(main->Oil);
    loss.Div(static_cast<uint64_t>(std::max(damage, 0) + 1));
    main->SubOil(loss);
    main->OnOilChanged(false, 1);
  }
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
