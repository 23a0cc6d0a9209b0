#include "events/EventScreens.h"

#include <algorithm>
#include <cstdio>

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/MainLayerOffline.h"

namespace {

engine::Vec2 Centre(float dy = 0) {
  const engine::Size size = engine::Window::shared().visibleSize();
  return {size.width / 2, size.height / 2 + dy};
}

double Now() { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

void Play(const char* sound) { sharedGameManager()->PlayAudio(sound, false, 1.0f, false); }

void CloseOverlay(MenuLayer* screen) {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (menus && menus->GetVisibleOverlayMenu() == screen) menus->HideOverlayMenu(false);
}

// The video-ad tasks: watch 10, 25, 50 and 100 videos.
constexpr int kVideoAdTasks[] = {4, 118, 169, 171};

}  // namespace

// --- free gift ---

bool FreeGiftLayer::init() {
  if (!CollectCashLayer::init()) return false;
  AddTitle("FREE GIFT");
  AddButton(kTagCollect, Centre(-400), {420, 140});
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
  Play("cash_add");
  CloseOverlay(this);
}

void FreeGiftLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  MainLayer* main = GameManager::GetMainLayer();
  if (main && !collected_) {
    // Not taken: the gift comes back by itself four hours later.
    main->setFreeGiftNotifyAgainTime(Now() + kNotifyAgainDelay);
    if (OfflineServices* services = MainLayer::GetOfflineServices())
      services->ScheduleNotification("FreeGiftLocalPushNotification",
                                     "Don't forget to collect your free gift!",
                                     static_cast<int>(kNotifyAgainDelay));
  }
  CollectCashLayer::OnBack();
}

// --- video ad ---

bool VideoAdLayer::init() {
  if (!CollectCashLayer::init()) return false;
  AddTitle("WATCH A VIDEO");
  AddButton(kTagCollect, Centre(-400), {420, 140});
  return true;
}

void VideoAdLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !IsMenuUnlocked()) return;
  if (sender->getTag() == kTagCollect) WatchAd();
  CollectCashLayer::MenuCallback(sender);
}

bool VideoAdLayer::WatchAd() {
  GameManager* gm = GameManager::Instance();
  MainLayer* main = GameManager::GetMainLayer();
  if (!gm || !main || main->VideoAdsTickets < 1 || !gm->CanShowVideoAd()) return false;
  videoRequested_ = true;
  gm->ShowVideoAd();
  return true;
}

void VideoAdLayer::OnVideoAdVideoCompleted(bool skipped) {
  const bool requested = videoRequested_;
  videoRequested_ = false;
  MainLayer* main = GameManager::GetMainLayer();
  if (!requested || skipped || !isVisible() || !main) return;
  // One ticket used; from a full stock the refill countdown starts afresh.
  if (main->VideoAdsTickets >= kMaxVideoAdsTickets) main->VideoAdsAddTicketTimeLeft = kTicketRefillTime;
  main->VideoAdsTickets -= 1;
  main->setVideoAdWatchedLastTime(Now());
  main->AddCash(1, true);
  for (int id : kVideoAdTasks) main->IncrementTask(id, 1);
  Play("cash_add");
}

// --- spin and win ---

bool SpinAndWinLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("SPIN AND WIN");
  AddButton(kTagSpin, Centre(-500), {420, 140});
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
  if (due > 0 && Now() >= due) {
    main->SetNextFreeSpinAndWinTime(true, false);
  } else if (main->getSpinAndWinSpinsCount() >= 1) {
    main->setSpinAndWinSpinsCount(main->getSpinAndWinSpinsCount() - 1);
  } else {
    return false;
  }
  spinLeft_ = kSpinTime;
  Play("spin_wheel");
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

// --- crisis ---

bool CrisisLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("CRISIS");
  AddButton(kTagAccept, Centre(-400), {420, 140});
  return true;
}

void CrisisLayer::OnShow() {
  NotificationLayer::OnShow();
  const MainLayer* main = GameManager::GetMainLayer();
  engine::Label* title = GetTitleLabel();
  if (!main || !title) return;
  char text[64];
  std::snprintf(text, sizeof text, main->getCrisisType() == 2 ? "GLOBAL CRISIS %i" : "CRISIS AT PLATFORM %i",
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
  if (main->getCrisisType() == 2) {
    const int damage = main->getCrisisDamageAmount();
    BigNumber loss(main->Oil);
    loss.Div(static_cast<uint64_t>(std::max(damage, 0) + 1));
    main->SubOil(loss);
    main->OnOilChanged(false, 1);
  }
  Play("btn_tap");
  OnBack();
}

void CrisisLayer::OnBack() {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus || menus->GetVisibleOverlayMenu() != this || !IsMenuUnlocked() || !CanHide()) return;
  if (MainLayer* main = GameManager::GetMainLayer()) main->SetNextCrisisOccurrence();
  NotificationLayer::OnBack();
}

// --- quiz ---

bool QuizLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("QUIZ");
  enterButton_ = AddButton(4, Centre(-400), {420, 140});
  return true;
}

void QuizLayer::OnShow() {
  OverlayLayer::OnShow();
  UpdateEnterButton();
}

void QuizLayer::OnFreeTicketReady() { UpdateEnterButton(); }

void QuizLayer::UpdateEnterButton() {
  const MainLayer* main = GameManager::GetMainLayer();
  if (enterButton_) enterButton_->setVisible(main && main->getQuizTicketsCount() >= 1);
}

bool QuizLayer::IsEnterShown() const { return enterButton_ && enterButton_->isVisible(); }

// --- task list and welcome back ---

bool TasksLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("TASKS");
  return true;
}

void TasksLayer::OnTaskProgressUpdated(int id) { lastUpdatedTask_ = id; }

void TasksLayer::OnTaskAchieved(int id) { lastUpdatedTask_ = id; }

bool WelcomeBackLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("WELCOME BACK");
  return true;
}

void RegisterEventScreens() {
  GameManager::RegisterScreen(16, [] { return FreeGiftLayer::create(); });
  GameManager::RegisterScreen(17, [] { return VideoAdLayer::create(); });
  GameManager::RegisterScreen(18, [] { return SpinAndWinLayer::create(); });
  GameManager::RegisterScreen(23, [] { return TasksLayer::create(); });
  GameManager::RegisterScreen(25, [] { return WelcomeBackLayer::create(); });
  GameManager::RegisterScreen(36, [] { return CrisisLayer::create(); });
  GameManager::RegisterScreen(38, [] { return QuizLayer::create(); });
  GameManager::RegisterScreen(39, [] { return ExchangeNotificationLayer::create(); });
  InstallWelcomeBackServices();
}
