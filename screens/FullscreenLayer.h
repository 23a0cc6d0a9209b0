#pragma once
// The base of every full-page and popup screen of the game, and its two families: full-page
// overlays with a head bar and centred popups. A screen takes touches while it is shown, every
// tagged child under a touch gets the callback, and its buttons wait out menuLockTimer.
//
// Every screen has a back item (tag 0), the not-enough-cash dialog (YES tag 32 opens the bank,
// back tag 33 stays) and, where it shares, a share button (tag 3).
#include <string>

#include "framework/MenuLayer.h"

namespace engine {
class Label;
}

// The screen the bank returns to when its back is used: 0 none (the bank only closes).
enum BankOnBackLayer {
  BankOnBackNone = 0,
  BankOnBackNavigator = 1,
  BankOnBackManagers = 2,
  BankOnBackInvestors = 3,
  BankOnBackClassroom = 4,
  BankOnBackCrisis = 5,
  // 6 to 11: the six continent screens (their menu ids).
  BankOnBackFirstContinent = 6,
};

class FullscreenLayer : public MenuLayer {
 public:
  static constexpr int kTagBack = 0;
  static constexpr int kTagHome = 1;
  static constexpr int kTagShare = 3;
  static constexpr int kTagCashDialogYes = 32;
  static constexpr int kTagCashDialogBack = 33;
  static constexpr int kBankMenuId = 24;
  // Cash for one rewarded share, at most once a day.
  static constexpr int kRewardSharingCash = 3;
  static constexpr double kRewardSharingInterval = 86400;

  static FullscreenLayer* create() { return engine::makeNode<FullscreenLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "FullscreenLayer"; }

  void OnShow() override;
  // The back key closes the screen when it is the overlay shown.
  void OnBack() override;
  // Back and home close the screen; the dialog's buttons; the share button.
  void MenuCallback(engine::Node* sender) override;
  void OnSocialShareDone(int code) override;

  virtual bool CanHide() { return true; }
  bool CanUnlockNextBadge() const;
  bool CanCollectSkillReward() const;
  bool CanCollectTaskReward() const;
  bool CanCollectWorldOilReserveReward() const;
  // Whether the buttons act (the lock after an automatic opening has run out).
  bool IsMenuUnlocked() const { return menuLockTimer <= 0; }

  // Shown in place of spending when the cash is below the price.
  virtual void ShowNotEnoughCashDialog();
  virtual void HideNotEnoughCashDialog();
  bool IsNotEnoughCashDialogVisible() const;
  // Where the bank returns when this screen sent the player there (a BankOnBackLayer value).
  virtual int GetBankOnBackLayerToShow() const { return BankOnBackNone; }

  // Hands the share text and "share.png" of the writable folder to the plug-in kit's share service.
  void Share();
  void SetShareText(const std::string& text) { shareText_ = text; }
  const std::string& GetShareText() const { return shareText_; }
  // The share button (tag 3), made on first use; hidden while a share is under way.
  engine::Node* GetShareButton();
  // Both sharing checks of the main layer's once-a-day share reward.
  static bool CanRewardSharing();
  static void RewardSharing();

  // A plain title at the top and a close item (tag 0): all a screen needs to open and close.
  void AddTitle(const std::string& text);
  engine::Label* GetTitleLabel() const { return titleLabel_; }

  float menuLockTimer = 0;

 protected:
  // A tappable child with this tag and size at a position (a plain button area).
  engine::Node* AddButton(int tag, engine::Vec2 position, engine::Size size);

 private:
  void FitTitle();
  void SetCashDialogVisible(bool visible);
  engine::Node* cashDialog_ = nullptr;
  engine::Node* cashDialogButtons_[2] = {};
  engine::Node* shareButton_ = nullptr;
  engine::Label* titleLabel_ = nullptr;
  std::string shareText_;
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

// A screen that, for now, opens with its title and closes.
#define GAME_SCREEN_CLASS(Name, Base, Title)                   \
  class Name : public Base {                                   \
   public:                                                     \
    static Name* create() { return engine::makeNode<Name>(); } \
    bool init() override {                                     \
      if (!Base::init()) return false;                         \
      AddTitle(Title);                                         \
      return true;                                             \
    }                                                          \
    const char* typeName() const override { return #Name; }    \
  };
