#pragma once
// The base of every full-page and popup screen of the game, and its two families: full-page
// overlays with a head bar and centred popups. A screen takes touches while it is shown, every
// tagged child under a touch gets the callback, and its buttons wait out menuLockTimer.
#include "framework/MenuLayer.h"

class FullscreenLayer : public MenuLayer {
 public:
  static FullscreenLayer* create() { return engine::makeNode<FullscreenLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "FullscreenLayer"; }

  void OnShow() override;
  // The back key closes the screen when it is the overlay shown.
  void OnBack() override;

  virtual bool CanHide() { return true; }
  bool CanUnlockNextBadge() const;
  bool CanCollectSkillReward() const;
  bool CanCollectTaskReward() const;
  bool CanCollectWorldOilReserveReward() const;
  // Whether the buttons act (the lock after an automatic opening has run out).
  bool IsMenuUnlocked() const { return menuLockTimer <= 0; }

  float menuLockTimer = 0;
};

class OverlayLayer : public FullscreenLayer {
 public:
  static OverlayLayer* create() { return engine::makeNode<OverlayLayer>(); }
  const char* typeName() const override { return "OverlayLayer"; }
};

class NotificationLayer : public FullscreenLayer {
 public:
  static NotificationLayer* create() { return engine::makeNode<NotificationLayer>(); }
  const char* typeName() const override { return "NotificationLayer"; }
};

// A screen class that, for now, only opens and closes.
#define GAME_SCREEN_CLASS(Name, Base)                          \
  class Name : public Base {                                   \
   public:                                                     \
    static Name* create() { return engine::makeNode<Name>(); } \
    const char* typeName() const override { return #Name; }    \
  };
