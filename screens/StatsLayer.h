#pragma once
// The statistics: seven figures of the company on seven plaques (oil and cash on hand, lifetime oil
// and cash, managers hired, investors, play time), a worker on a strip of ground who blinks now and
// then, and a share button that drops in and shares the screen with the lifetime oil and cash.
// Every opening counts towards "View your stats 10 times."; every share that went out counts towards
// the three share-your-stats tasks. The screen changes nothing else.
#include <array>
#include <string>

#include "engine/Action.h"
#include "engine/Ref.h"
#include "screens/FullscreenLayer.h"

class StatsLayer : public OverlayLayer {
 public:
  static constexpr int kRowCount = 7;
  enum Row : int {
    kRowOil = 0,
    kRowCash = 1,
    kRowLifetimeOil = 2,
    kRowLifetimeCash = 3,
    kRowManagers = 4,
    kRowInvestors = 5,
    kRowPlayTime = 6,
  };

  static StatsLayer* create() { return engine::makeNode<StatsLayer>(); }
  void update(float dt) override;
  bool init() override;
  const char* typeName() const override { return "StatsLayer"; }
  void OnShow() override;
  void OnHide() override;
  void OnSocialShareDone(int result) override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void UpdatePlayTimeLabel();
  // The text a row's value shows for the game as it is now.
  static std::string GetStatisticText(int row);

  engine::Sprite* GetHeader(int row) const { return InRange(row) ? headers_[row] : nullptr; }
  engine::Label* GetRowTitleLabel(int row) const { return InRange(row) ? titles_[row] : nullptr; }
  engine::Label* GetRowValueLabel(int row) const { return InRange(row) ? values_[row] : nullptr; }
  engine::Sprite* GetOilIcon(int row) const { return InRange(row) ? oilIcons_[row] : nullptr; }
  engine::Sprite* GetWorker() const { return worker_; }
  engine::Sprite* GetWorkerEyes() const { return workerEyes_; }
  float GetBlinkCountdown() const { return blinkCountdown_; }

 private:
  static bool InRange(int row) { return row >= 0 && row < kRowCount; }
  void WriteValue(int row);
  // Centres an oil row's value and its icon as one group under the title.
  void CentreOilValue(int row);

  engine::Sprite* worker_ = nullptr;
  engine::Sprite* workerEyes_ = nullptr;
  engine::Sprite* groundTop_ = nullptr;
  engine::Sprite* groundFill_ = nullptr;
  std::array<engine::Sprite*, kRowCount> headers_{};
  std::array<engine::Label*, kRowCount> titles_{};
  std::array<engine::Label*, kRowCount> values_{};
  // Only the two oil rows have an icon.
  std::array<engine::Sprite*, kRowCount> oilIcons_{};
  float blinkCountdown_ = 0;
  bool eyesRestored_ = false;
  engine::RefPtr<engine::Action> blink_;
};

void RegisterStatsLayer();
