#pragma once
// The prize wheel. The player flicks a wheel of 16 sectors; it runs out its spin over five seconds,
// clicking past each sector, and the sector that stops under the pointer pays cash (x2 with
// investor 8, x3 by chance with investor 42) or a character: the next manager of a platform or an
// investor. Each prize costs one spin; spins come from the free spin, claimed with a rewarded video
// once it is due. Flicked without a spin, the wheel turns and stops but pays nothing.
#include "framework/RewardedVideo.h"
#include "game/ShownScreens.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class Sprite;
struct Touch;
}  // namespace engine

class SpinAndWinLayer : public NotificationLayer, public FreeSpinReadyListener {
 public:
  enum Tag : int { kTagClaimSpin = 57 };
  enum SpinAward : int { AwardNone = 0, AwardCash = 1, AwardManager = 2, AwardInvestor = 3 };
  static constexpr int kSegments = 16;
  static constexpr int kCharacterPrize = -1;
  static constexpr float kSpinDuration = 5.0f;
  // The fastest flick the wheel takes, revolutions per second.
  static constexpr float kMaxRevolutionsPerSecond = 20;

  static SpinAndWinLayer* create() { return engine::makeNode<SpinAndWinLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "SpinAndWinLayer"; }
  void OnShow() override;
  void OnHide() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  bool CanHide() override { return !busy; }
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void OnFreeSpinReady() override;

  void RotateWheelWithRevolutions(float revolutionsPerSecond, float duration);
  static float BezierBlend(float x);
  // The sector under the pointer for a wheel rotation (degrees, clockwise).
  static int GetSectorForRotation(float rotation);
  // An angle brought into [0, 360); 0 for an angle that is not finite.
  static float NormaliseAngle(float degrees);
  static int GetSegmentPrize(int sector);
  bool CanSpinTheWheel() const;
  bool AreAllManagersHired() const;
  bool AreAllStockholdersHired() const;
  void UpdateSpinsLabel();
  void UpdateNextFreeSpinLabels();
  void UpdateNextFreeSpinTime();
  void UpdateFreeSpinElements();

  bool IsSpinning() const { return spinning; }
  int GetAwardState() const { return awardState; }
  engine::Sprite* GetWheel() const { return wheel; }
  engine::Label* GetTitleLabel() const override { return titleLabel; }
  engine::Label* GetPrizeLabel() const { return prizeLabel; }
  MyMenuItem* GetClaimSpinItem() const { return claimSpinItem; }

 private:
  void SettleSpin();
  void HandOverCharacter();
  void SlideResultLineIn();
  void SlideResultLineOut();
  void EndDrag(engine::Touch* touch);
  bool IsFreeSpinDue() const;

  float segmentAngles[kSegments] = {};
  int segmentPrizes[kSegments] = {};
  engine::Sprite* wheel = nullptr;
  engine::Sprite* wheelCenter = nullptr;
  engine::Sprite* wheelBase = nullptr;
  engine::Sprite* pointer = nullptr;
  engine::Sprite* groundStripTop = nullptr;
  engine::Sprite* groundStripBottom = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* prizeLabel = nullptr;
  engine::Sprite* prizeCashIcon = nullptr;
  engine::Sprite* nextFreeSpinPanel = nullptr;
  engine::Label* nextFreeSpinLabel = nullptr;
  engine::Label* nextFreeSpinTimeLabel = nullptr;
  engine::Sprite* spinsBadge = nullptr;
  engine::Label* spinsLabel = nullptr;
  MyMenuItem* claimSpinItem = nullptr;
  engine::Touch* trackedTouch = nullptr;
  double touchStartTime = 0;
  float dragRevolutions = 0;
  bool spinning = false;
  float spinElapsed = 0;
  float spinDuration = kSpinDuration;
  float spinStartAngle = 0;
  float spinTotalAngle = 0;
  bool busy = false;
  bool cashX2 = false;
  bool cashX3 = false;
  int awardState = AwardNone;
  float awardDelay = 0;
  RewardedVideo video;
};

void RegisterSpinAndWinLayer();
