#pragma once
// The task list, the timed cash popups, the spin-and-win wheel, welcome back, the business crisis,
// the quiz and the exchange tip. Register puts their create functions in the game manager's table.
#include "game/BigNumber.h"
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

class CollectCashLayer : public NotificationLayer {
 public:
  const char* typeName() const override { return "CollectCashLayer"; }
};

GAME_SCREEN_CLASS(FreeGiftLayer, CollectCashLayer)
GAME_SCREEN_CLASS(VideoAdLayer, CollectCashLayer)
GAME_SCREEN_CLASS(SpinAndWinLayer, NotificationLayer)
GAME_SCREEN_CLASS(CrisisLayer, NotificationLayer)
GAME_SCREEN_CLASS(QuizLayer, OverlayLayer)
GAME_SCREEN_CLASS(ExchangeNotificationLayer, NotificationLayer)

class TasksLayer : public OverlayLayer, public TasksScreenPart {
 public:
  static TasksLayer* create() { return engine::makeNode<TasksLayer>(); }
  const char* typeName() const override { return "TasksLayer"; }
  void OnTaskProgressUpdated(int id) override { lastUpdatedTask_ = id; }
  void OnTaskAchieved(int id) override { lastUpdatedTask_ = id; }
  int GetLastUpdatedTask() const { return lastUpdatedTask_; }

 private:
  int lastUpdatedTask_ = -1;
};

class WelcomeBackLayer : public NotificationLayer {
 public:
  static WelcomeBackLayer* create() { return engine::makeNode<WelcomeBackLayer>(); }
  const char* typeName() const override { return "WelcomeBackLayer"; }
  void SetDeltaTimeAndOil(double seconds, const BigNumber& oil) {
    deltaTime_ = seconds;
    oil_.Set(oil);
  }
  double GetDeltaTime() const { return deltaTime_; }
  const BigNumber& GetOil() const { return oil_; }

 private:
  double deltaTime_ = 0;
  BigNumber oil_;
};

void RegisterEventScreens();
// Lets the offline catch-up consult the popups and prime the welcome-back screen.
void InstallWelcomeBackServices();
