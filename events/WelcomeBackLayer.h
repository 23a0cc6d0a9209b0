#pragma once
// Welcome back: how long the player was away, the oil the platforms produced meanwhile and how
// many platforms broke down. At most once every 7200 s it offers the Daily Double: a rewarded
// video watched to the end pays the same offline oil a second time.
#include "framework/RewardedVideo.h"
#include "game/BigNumber.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class WelcomeBackLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagDailyDouble = 59 };

  static WelcomeBackLayer* create() { return engine::makeNode<WelcomeBackLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "WelcomeBackLayer"; }
  void OnShow() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void SetDeltaTimeAndOil(double seconds, const BigNumber& oil) {
    secondsAway = seconds;
    offlineOil.Set(oil);
  }
  double GetDeltaTime() const { return secondsAway; }
  const BigNumber& GetOil() const { return offlineOil; }
  engine::Label* GetTimeAwayLabel() const { return timeAwayLabel; }
  engine::Label* GetOilAmountLabel() const { return oilAmountLabel; }
  engine::Label* GetBrokenPlatformsLabel() const { return brokenPlatformsLabel; }
  engine::Label* GetRebuildLabel() const { return rebuildLabel; }
  engine::Label* GetExtraAmountLabel() const { return extraAmountLabel; }
  MyMenuItem* GetDailyDoubleItem() const { return dailyDoubleItem; }

 private:
  void PayDailyDouble();

  double secondsAway = 0;
  BigNumber offlineOil;
  bool dailyDoubleRequested = false;
  RewardedVideo video;
  engine::Sprite* welcomePicture = nullptr;
  engine::Label* welcomeTitleLabel = nullptr;
  engine::Label* goneForLabel = nullptr;
  engine::Label* timeAwayLabel = nullptr;
  engine::Label* producedLabel = nullptr;
  engine::Label* oilAmountLabel = nullptr;
  engine::Sprite* oilIcon = nullptr;
  engine::Label* barrelsLabel = nullptr;
  engine::Label* brokenPlatformsLabel = nullptr;
  engine::Label* rebuildLabel = nullptr;
  MyMenuItem* dailyDoubleItem = nullptr;
  engine::Label* extraLabel = nullptr;
  engine::Sprite* extraOilIcon = nullptr;
  engine::Label* extraAmountLabel = nullptr;
};

void RegisterWelcomeBackLayer();
