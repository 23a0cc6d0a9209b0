#include "screens/ClassroomLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "screens/ScreenSupport.h"

bool ClassroomLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("CLASSROOM");
  AddButton(kTagLearn, screens::Centre(-400), {420, 140});
  AddButton(kTagVideoReduce, screens::Centre(-600), {420, 140});
  return true;
}

void ClassroomLayer::OnShow() {
  OverlayLayer::OnShow();
  Refresh();
}

void ClassroomLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  if (!IsNotEnoughCashDialogVisible()) {
    if (sender->getTag() == kTagLearn) StartLearning();
    if (sender->getTag() == kTagVideoReduce) RequestReduceLearnTime();
  }
  OverlayLayer::MenuCallback(sender);
}

bool ClassroomLayer::StartLearning() {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || main->getSkillLevel() >= kSkillCount || main->getSkillLearnDoneTime() > 0) return false;
  const int price = main->GetSkillLearnPrice(main->getSkillLevel());
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return false;
  }
  if (!main->LearnNextSkillStart()) return false;
  main->SubCash(price);
  main->SaveState(true, false);
  screens::Play("cash_spend");
  Refresh();
  return true;
}

bool ClassroomLayer::RequestReduceLearnTime() {
  MainLayer* main = GameManager::GetMainLayer();
  GameManager* gm = GameManager::Instance();
  if (!main || !gm || main->getSkillLearnDoneTime() <= 0 || !gm->CanShowVideoAd()) return false;
  video_.Start();
  gm->ShowVideoAd();
  return true;
}

void ClassroomLayer::OnVideoAdVideoCompleted(bool skipped) {
  MainLayer* main = GameManager::GetMainLayer();
  if (video_.Completed(skipped) && main)
    main->VideoAdWatchedNow();
}

void ClassroomLayer::OnVideoAdDidHide() {
  const bool watched = video_.TakeWatched();
  MainLayer* main = GameManager::GetMainLayer();
  if (!isVisible() || !watched || !main || main->getSkillLearnDoneTime() <= 0) return;
  main->ReduceSkillLearnTime();
  Refresh();
}

bool ClassroomLayer::CollectReward(int index) {
  MainLayer* main = GameManager::GetMainLayer();
  if (!main || !main->SkillCollectReward(index)) return false;
  screens::Play("cash_add");
  Refresh();
  return true;
}

void ClassroomLayer::OnSkillLearned() { Refresh(); }

void ClassroomLayer::Refresh() {
  ++refreshes_;
  const MainLayer* main = GameManager::GetMainLayer();
  engine::Label* title = GetTitleLabel();
  if (!main || !title) return;
  char text[64];
  std::snprintf(text, sizeof text, "CLASSROOM %i/%i", main->getSkillLevel(), kSkillCount);
  title->setString(text);
}

void RegisterClassroomLayer() {
  GameManager::RegisterScreen(MenuLayerId::Classroom, [] { return ClassroomLayer::create(); });
}
