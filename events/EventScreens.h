#pragma once
// The task list, the timed cash popups, the spin-and-win wheel, welcome back, the business crisis,
// the quiz and the exchange tip. Register puts their create functions in the game manager's table.
#include "game/BigNumber.h"
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"
#include "screens/ScreenFrameServices.h"

// The timed cash popups: their collect button has tag 4.
class CollectCashLayer : public NotificationLayer {
 public:
  static constexpr int kTagCollect = 4;
  const char* typeName() const override { return "CollectCashLayer"; }
};

// The free gift: collecting schedules the next gift; closing without it reminds in four hours.
class FreeGiftLayer : public CollectCashLayer {
 public:
  static constexpr double kNotifyAgainDelay = 14400;
  static FreeGiftLayer* create() { return engine::makeNode<FreeGiftLayer>(); }
  bool init() override;
  const char* typeName() const override { return "FreeGiftLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  void Collect();

 private:
  bool collected_ = false;
};

// A rewarded video for a ticket: watched to the end it pays and uses the ticket.
class VideoAdLayer : public CollectCashLayer {
 public:
  static constexpr double kTicketRefillTime = 14400;
  static VideoAdLayer* create() { return engine::makeNode<VideoAdLayer>(); }
  bool init() override;
  const char* typeName() const override { return "VideoAdLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  bool WatchAd();

 private:
  bool videoRequested_ = false;
};

// The prize wheel: it may not be closed while it turns.
class SpinAndWinLayer : public NotificationLayer, public FreeSpinReadyListener {
 public:
  static constexpr int kTagSpin = 4;
  static constexpr float kSpinTime = 3.0f;
  static SpinAndWinLayer* create() { return engine::makeNode<SpinAndWinLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "SpinAndWinLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  bool CanHide() override { return spinLeft_ <= 0; }
  void OnFreeSpinReady() override;
  // Turns the wheel with the free spin when it is due, else with a held spin.
  bool Spin();
  bool IsSpinning() const { return spinLeft_ > 0; }
  int GetRefreshCount() const { return refreshes_; }

 private:
  void Refresh();
  float spinLeft_ = 0;
  int refreshes_ = 0;
};

// The pending crisis; accepting takes its loss, closing schedules the next one.
class CrisisLayer : public NotificationLayer {
 public:
  static constexpr int kTagAccept = 67;
  static CrisisLayer* create() { return engine::makeNode<CrisisLayer>(); }
  bool init() override;
  const char* typeName() const override { return "CrisisLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackCrisis; }
  void Accept();
};

// The quiz; its enter button shows while a ticket is held.
class QuizLayer : public OverlayLayer, public FreeTicketReadyListener {
 public:
  static QuizLayer* create() { return engine::makeNode<QuizLayer>(); }
  bool init() override;
  const char* typeName() const override { return "QuizLayer"; }
  void OnShow() override;
  void OnFreeTicketReady() override;
  bool IsEnterShown() const;

 private:
  void UpdateEnterButton();
  engine::Node* enterButton_ = nullptr;
};

GAME_SCREEN_CLASS(ExchangeNotificationLayer, NotificationLayer, "EXCHANGE OIL FOR CASH")

class TasksLayer : public OverlayLayer, public TasksScreenPart {
 public:
  static TasksLayer* create() { return engine::makeNode<TasksLayer>(); }
  bool init() override;
  const char* typeName() const override { return "TasksLayer"; }
  // A task's row is refreshed while the list is shown.
  void OnTaskProgressUpdated(int id) override;
  void OnTaskAchieved(int id) override;
  int GetLastUpdatedTask() const { return lastUpdatedTask_; }

 private:
  int lastUpdatedTask_ = -1;
};

class WelcomeBackLayer : public NotificationLayer {
 public:
  static WelcomeBackLayer* create() { return engine::makeNode<WelcomeBackLayer>(); }
  bool init() override;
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
