#include "events/SpinAndWinLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool SpinAndWinLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("SPIN AND WIN");
  AddButton(kTagSpin, screens::Centre(-500), {420, 140});
  return true;
}

void SpinAndWinLayer::OnShow() {
  NotificationLayer::OnShow();
  Refresh();
}

void SpinAndWinLayer::update(float dt) {
  NotificationLayer::update(dt);
  if (spinLeft_ > 0) {
    spinLeft_ -= dt;
    if (spinLeft_ <= 0) Refresh();
  }
}

void SpinAndWinLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagSpin && !IsSpinning()) Spin();
  if (!IsSpinning()) NotificationLayer::MenuCallback(sender);
}

bool SpinAndWinLayer::Spin() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || IsSpinning()) return false;
  const double due = main->NextFreeSpinAndWinTime;
  if (due > 0 && sharedGameManager()->GetTimeIntervalSinceOSRefDate() >= due) {
    main->SetNextFreeSpinAndWinTime(true, false);
  } else if (main->getSpinAndWinSpinsCount() >= 1) {
    main->setSpinAndWinSpinsCount(main->getSpinAndWinSpinsCount() - 1);
  } else {
    return false;
  }
  spinLeft_ = kSpinTime;
  screens::Play("spin_wheel");
  return true;
}

void SpinAndWinLayer::OnFreeSpinReady() { Refresh(); }

void SpinAndWinLayer::Refresh() {
  ++refreshes_;
  const MainLayer* main = GameManager::GetMainLayer();
  engine::Label* title = GetTitleLabel();
  if (!main || !title) return;
  char text[48];
  std::snprintf(text, sizeof text, "SPINS: %i", main->getSpinAndWinSpinsCount());
  title->setString(text);
}

void RegisterSpinAndWinLayer() {
  GameManager::RegisterScreen(MenuLayerId::SpinAndWin, [] { return SpinAndWinLayer::create(); });
  // The free spin came due; a wheel already shown hears of it instead.
  PopupRow row{MenuLayerId::SpinAndWin, PopupStep::FreeSpin};
  row.condition = [](const MainLayer& main) {
    const double due = main.NextFreeSpinAndWinTime;
    return sharedGameManager()->GetTimeIntervalSinceOSRefDate() >= due && due > 0 &&
           main.getAllowSpinAndWinToShow();
  };
  row.savedFlag = &MainLayer::setAllowSpinAndWinToShow;
  row.refresh = [](MenuLayer* shown) {
    if (auto* wheel = dynamic_cast<FreeSpinReadyListener*>(shown)) wheel->OnFreeSpinReady();
  };
  RegisterPopup(row);
}
