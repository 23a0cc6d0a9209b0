#include "events/VideoAdLayer.h"

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

namespace {

// The video-ad tasks: watch 10, 25, 50 and 100 videos.
constexpr int kVideoAdTasks[] = {4, 118, 169, 171};

}  // namespace

bool VideoAdLayer::init() {
  if (!CollectCashLayer::init()) return false;
  AddTitle("WATCH A VIDEO");
  AddButton(kTagCollect, screens::Centre(-400), {420, 140});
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
  video_.Start();
  gm->ShowVideoAd();
  return true;
}

void VideoAdLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GameManager::GetMainLayer();
  if (video_.Completed(skipped) && main) main->VideoAdWatchedNow();
}

void VideoAdLayer::OnVideoAdDidHide() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!video_.TakeWatched() || !isVisible() || !main) return;
  if (!main->HasVideoAdsTickets()) return;
  main->OnVideoAdsWatchAd();
  main->AddCash(1, true);
  for (int id : kVideoAdTasks) main->IncrementTask(id, 1);
  screens::Play("cash_add");
}

void RegisterVideoAdLayer() {
  GameManager::RegisterScreen(MenuLayerId::VideoAd, [] { return VideoAdLayer::create(); });
  // Offered while a ticket is held and a video can be shown, after the start of play's wait.
  PopupRow row{MenuLayerId::VideoAd, PopupStep::VideoAd};
  row.condition = [](const MainLayer& main) {
    GameManager* gm = GameManager::Instance();
    return main.VideoAdsTickets >= 1 && gm && gm->CanShowVideoAd() && main.getAllowVideoAdsToShow();
  };
  row.savedFlag = &MainLayer::setAllowVideoAdsToShow;
  row.countdown = PopupCountdown::WaitThenOpen;
  RegisterPopup(row);
}
