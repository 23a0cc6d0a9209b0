#pragma once
// The 30 badges, bought strictly in order with experience points: one swipe page per badge with its
// picture, number and title, and under the pages the button that unlocks the next badge for its XP
// price. Each badge held raises the production of every platform (B badges: x B + 1). Right after
// an unlock the page offers to share the new badge.
#include <array>

#include "game/MainLayer.h"
#include "screens/FullscreenLayer.h"

class BadgesLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagUnlock = 25 };

  static BadgesLayer* create() { return engine::makeNode<BadgesLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "BadgesLayer"; }
  void OnShow() override;
  // The overlay's hide, which empties the pages.
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void OnBack() override;
  void OnPageChanged(bool jumped) override;
  // With show on, brings the share button in on a page whose badge was just earned, else hides it.
  void UpdateShareMenuItem(bool show, bool updatePositions, bool third) override;

  // Buys the next badge; false when the experience points do not cover it or all are held.
  bool UnlockNextBadge();
  void OnShare();
  void UpdateCurrentBadgeLabel();
  void UpdateProductionIncreaseLabel();
  // The unlock button as the current page asks: hidden, "Unlock previous badge", or the price.
  void UpdateBadgeMenuItem();

  MyMenuItem* GetUnlockMenuItem() const { return unlockMenuItem; }
  engine::Sprite* GetXPIcon() const { return xpIcon; }
  engine::Label* GetCountLabel() const { return badgesCountLabel; }
  engine::Label* GetProductionLabel() const { return productionLabel; }
  engine::Label* GetNewBadgeLabel() const { return newBadgeLabel; }
  engine::Label* GetProductionIncreaseLabel() const { return productionIncreaseLabel; }
  // Page n's nodes (n from 1), while the screen is shown.
  engine::Sprite* GetBadgeSprite(int n) const { return InRange(n) ? badgeSprites[n - 1] : nullptr; }
  engine::Label* GetBadgeNumberLabel(int n) const { return InRange(n) ? badgeNumberLabels[n - 1] : nullptr; }
  engine::Label* GetBadgeTitleLabel(int n) const { return InRange(n) ? badgeTitleLabels[n - 1] : nullptr; }
  bool IsShareOffered(int n) const { return InRange(n) && shareOffers[n - 1]; }

 private:
  static bool InRange(int n) { return n >= 1 && n <= kBadgeCount; }
  void ClearPageNodes();

  engine::Label* newBadgeLabel = nullptr;
  engine::Label* productionIncreaseLabel = nullptr;
  std::array<engine::Sprite*, kBadgeCount> badgeSprites{};
  std::array<engine::Label*, kBadgeCount> badgeNumberLabels{};
  std::array<engine::Label*, kBadgeCount> badgeTitleLabels{};
  engine::Label* badgesLabel = nullptr;
  engine::Label* badgesCountLabel = nullptr;
  engine::Label* productionLabel = nullptr;
  MyMenuItem* unlockMenuItem = nullptr;
  engine::Sprite* xpIcon = nullptr;
  std::array<bool, kBadgeCount> shareOffers{};
};

void RegisterBadgesLayer();
