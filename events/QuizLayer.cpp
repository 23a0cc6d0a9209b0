#include "events/QuizLayer.h"

#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "screens/ScreenSupport.h"

bool QuizLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("QUIZ");
  enterButton_ = AddButton(kTagEnter, screens::Centre(-400), {420, 140});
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

void RegisterQuizLayer() {
  GameManager::RegisterScreen(MenuLayerId::Quiz, [] { return QuizLayer::create(); });
  // A held ticket that has not been offered yet.
  PopupRow row{MenuLayerId::Quiz, PopupStep::FreeQuizTicket};
  row.condition = [](const MainLayer& main) {
    return main.getQuizTicketsCount() >= 1 && main.getAllowQuizToShow();
  };
  row.savedFlag = &MainLayer::setAllowQuizToShow;
  RegisterPopup(row);
}
