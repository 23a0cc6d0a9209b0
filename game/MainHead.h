#pragma once
// The main screen's head-up display: the head bar with the page counter and the oil and cash
// counters, the tap bar and tap-level panel, the side buttons with their marks, and the two alert
// groups (full stacks, rebuilds). Its nodes are children of the main layer, made from one table in
// a fixed order; the main layer drives them frame by frame.
#include <string>

#include "engine/Geometry.h"
#include "game/BigNumber.h"

class StockMarket;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class MainHead {
 public:
  // The head's buttons (the main layer's tags).
  enum Tag : int {
    kTagNavigator = 6,
    kTagInvestors = 7,
    kTagFriends = 8,
    kTagStockMarkets = 9,
    kTagFullStacks = 36,
    kTagRebuilds = 37,
  };
  // The two alert groups.
  enum AlertGroup : int { kFullStacks = 0, kRebuilds = 1 };

  // Makes the nodes as children of the layer, once.
  void Build(engine::Node* layer);
  bool IsBuilt() const { return bar != nullptr; }

  // The counters are written only when their values moved, so a steady frame formats nothing.
  void FrameCounters(const BigNumber& oil, int cash);
  // A group whose hide animation ended goes away, and a lone one moves to the middle.
  void FrameAlerts();
  // The group shows its count (0: it shrinks away), beside the other group when both show.
  void UpdateAlertGroup(AlertGroup group, int count);
  // The stock-market label: the price change of an active market, else a blink while new.
  void FrameStockLabel(float dt, const StockMarket* market, bool labBuilt);
  // The label reads a red "!!!" and blinks: the feature is new.
  void MarkStockLabelNew();
  // The red mark on the navigator icon follows `wanted`: pops in, pulses, pops out. True when it
  // has just popped in.
  bool FrameAttentionMark(float dt, bool wanted);
  void HideAttentionMark();
  // The marker of a tap level-up starts its flight from the tap.
  void LaunchTapLevelUpMarker(engine::Vec2 from);
  // Its flight to the tap-level icon at 2000 units a second; true on the frame it lands.
  bool FrameTapLevelUpMarker(float dt);
  // The package indicator blinks ten times.
  void StartPackageBlink();
  void FramePackageBlink(float dt);
  void SetPagesText(int current, int count);
  void SetFriendsCount(int count);
  void SetTapLevel(int level);
  // The tap bar filled to this share of the window's width.
  void SetTapProgress(float share);
  // The oil icon grows (1) or shrinks (2) and settles back.
  void PulseOilIcon(int pulse);

  // --- nodes (null until Build) ---
  engine::Sprite* bar = nullptr;
  engine::Sprite* notch = nullptr;
  engine::Sprite* separatorLeft = nullptr;
  engine::Sprite* separatorRight = nullptr;
  engine::Label* pagesLabel = nullptr;
  engine::Sprite* oilIcon = nullptr;
  engine::Label* oilLabel = nullptr;
  engine::Sprite* cashIcon = nullptr;
  engine::Label* cashLabel = nullptr;
  engine::Sprite* packageIndicator = nullptr;
  engine::Sprite* tapBarBack = nullptr;
  engine::Sprite* tapBarTrack = nullptr;
  engine::Sprite* tapBarFill = nullptr;
  engine::Sprite* tapPanel = nullptr;
  engine::Sprite* tapIcon = nullptr;
  engine::Label* tapLevelLabel = nullptr;
  engine::Sprite* tapLevelUpIcon = nullptr;
  engine::Sprite* investorsButton = nullptr;
  engine::Sprite* workplaceButton = nullptr;
  engine::Sprite* workplaceBadge = nullptr;
  engine::Label* workplaceBadgeLabel = nullptr;
  engine::Sprite* friendsButton = nullptr;
  engine::Sprite* friendsCountBack = nullptr;
  engine::Label* friendsCountLabel = nullptr;
  engine::Sprite* stockMarketButton = nullptr;
  engine::Sprite* stockChangeBack = nullptr;
  engine::Label* stockMarketLabel = nullptr;
  engine::Sprite* capacityFullButton = nullptr;
  engine::Sprite* rebuildButton = nullptr;
  engine::Sprite* capacityFullCountBack = nullptr;
  engine::Label* capacityFullCountLabel = nullptr;
  engine::Sprite* rebuildCountBack = nullptr;
  engine::Label* rebuildCountLabel = nullptr;

 private:
  BigNumber shownOil_;
  int shownCash_ = 0;
  bool countersShown_ = false;
  std::string text_;
  bool alertLeaving_[2] = {};
  float stockBlinkTimer_ = 0;
  float pulseScale_ = 1;
  float pulseDirection_ = 1;
  engine::Vec2 levelUpFrom_;
  float levelUpFlightTime_ = 0;
  bool markerFlying_ = false;
  float packageBlinkTimer_ = 0;
  int packageBlinks_ = 0;
};
