#pragma once
// The base of every screen the menu scene shows above the main screen, and its two families:
// full-page overlays with a head bar (OverlayLayer) and centred popups (NotificationLayer).
//
// Every screen has a near-opaque dark backdrop, one menu of its own items (CreateMenuItems), the
// not-enough-cash dialog (YES opens the bank, which then returns to the screen), the locked notice,
// a menu lock after the game opened it by itself, a share button that captures the screen and pays
// the daily sharing reward, and floating cash popups from a pool.
#include <string>
#include <vector>

#include "framework/MenuLayer.h"
#include "framework/MyMenuItem.h"
#include "game/GameIds.h"
#include "game/GameStyle.h"

namespace engine {
class Action;
class Label;
class Menu;
class Sprite;
}  // namespace engine
class CashInfoLabelAndIcon;
class MainLayer;

class FullscreenLayer : public MenuLayer {
 public:
  // Tags the screen bases keep for themselves.
  static constexpr int kTagBack = 0;
  static constexpr int kTagHome = 1;
  static constexpr int kTagShare = 3;
  static constexpr int kTagCashDialogYes = 32;
  static constexpr int kTagCashDialogBack = 33;
  static constexpr int kTagLockedClose = 51;
  // Z orders shared by the screens.
  static constexpr int kZBackdrop = 1;
  static constexpr int kZCashRow = 45;
  static constexpr int kZSwipePages = 60;
  static constexpr int kZPageLabels = 62;
  static constexpr int kZScreenMenu = 68;
  static constexpr int kZCashPopups = 71;
  static constexpr int kZDialogDim = 72;
  static constexpr int kZDialogPictures = 73;
  static constexpr int kZDialogTexts = 74;
  // The shared colours the screens' labels switch between.
  static constexpr engine::Color3B kGreyBlue = style::kGreyBlue;
  static constexpr engine::Color3B kWhite = style::kWhite;
  // Live cash popups a screen shows at most at once.
  static constexpr size_t kMaxCashPopups = 16;

  ~FullscreenLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "FullscreenLayer"; }

  // An open screen covers the game under it: the wheel goes no further than its own pages.
  bool onWheel(engine::Vec2 location, float dx, float dy) override {
    MenuLayer::onWheel(location, dx, dy);
    return true;
  }
  void OnShow() override;
  // Closes this screen back to the main screen.
  void OnBack() override;
  // Tags 0 (back), 32 and 33 (the cash dialog) and 51 (the locked notice).
  void MenuCallback(engine::Node* sender) override;
  void OnSocialShareDone(int result) override;
  int GetSwipePagesZOrder() override { return kZSwipePages; }

  // False keeps the screen open when its back or home item is tapped.
  virtual bool CanHide() { return true; }
  // The press sound chosen by the item's tag.
  virtual void MenuOnSelectedCallback(engine::Node* sender);
  // The screen's own items; the base puts them into the screen's menu.
  virtual void CreateMenuItems(std::vector<MyMenuItem*>& items) {}
  virtual void ShowNotEnoughCashDialog();
  virtual void HideNotEnoughCashDialog();
  // Where the bank returns when this screen sent the player there (a BankOnBackLayer value).
  virtual BankOnBackLayer GetBankOnBackLayerToShow() const { return BankOnBackNone; }
  virtual void ShowLockedDialog(const std::string& text);
  virtual void HideLockedDialog(bool leaveScreen);
  // Lays out the share button's texts and its cash icon (nothing without a share button).
  virtual void UpdateShareMenuItem(bool updateTexts, bool updatePositions, bool third);

  bool IsNotEnoughCashDialogVisible() const;
  bool IsLockedDialogVisible() const;
  bool CanHandleMenuEvents() const { return menuLockTimer <= 0; }
  static MainLayer* GetMainLayer();
  // The y of the row just below the head bar.
  static float GetHUDBelowHeadPositionY();
  static std::string GetPlatformName(int kind);
  // What the hubs and the main layer's hints ask; they read state only.
  bool CanUnlockNextBadge() const;
  bool CanCollectSkillReward() const;
  bool CanCollectTaskReward() const;
  bool CanCollectWorldOilReserveReward() const;
  static bool IsInvestorActive(int index);
  static bool IsShowStockholderTipAllowed();
  // Grows a shrunk sprite back towards target at 0.5 per second (call every frame).
  void ScaleBackSprite(engine::Node* sprite, float target) const;

  // --- sharing ---
  // The share button (tag 3) and its cash icon at z + 1; the caller puts the item into its menu.
  MyMenuItem* CreateShareMenuItem(const std::string& text, engine::Vec2 position, int z);
  void SetShareMenuItemVisible(bool visible);
  void SetShareMenuItemPosition(engine::Vec2 position);
  void RunShareMenuItemAction(engine::Action* action);
  // Hides the button, captures the screen on the next frame and shares the picture.
  void CaptureScreenAndShare(const std::string& text, const std::string& title, bool otherPlatform);
  void OnScreenCaptured(bool succeeded, const std::string& path);
  // Hands "share.png" of the writable folder with the texts to the plug-in kit's share service.
  void Share();
  MyMenuItem* GetShareMenuItem() const { return shareMenuItem; }
  engine::Sprite* GetShareCashIcon() const { return shareCashIcon; }
  bool IsCaptureRequested() const { return captureRequested; }
  // The largest side of a shared picture, and the size a capture is shared at.
  static constexpr int kMaxShareHeight = 1000;
  static void GetSharePictureSize(int width, int height, int& outWidth, int& outHeight);

  // --- floating cash popups ---
  CashInfoLabelAndIcon* CreateCashInfoLabelAndIcon(engine::Vec2 position, const std::string& text);
  CashInfoLabelAndIcon* GetCashInfoLabelAndIconFromFreeList();
  void OnCashInfoLabelAndIconDone(CashInfoLabelAndIcon* popup);
  size_t GetLiveCashPopupCount() const { return cashInfoLabelAndIcons.size(); }
  size_t GetFreeCashPopupCount() const { return freeCashInfoLabelAndIcons.size(); }

  // --- what a least version of a screen needs: a title, and plain tagged buttons ---
  void AddTitle(const std::string& text);
  virtual engine::Label* GetTitleLabel() const { return plainTitle_; }
  MyMenuItem* GetBackMenuItem() const { return backMenuItem; }
  MyMenuItem* GetYesMenuItem() const { return yesMenuItem; }
  MyMenuItem* GetDialogBackMenuItem() const { return dialogBackMenuItem; }
  engine::Menu* GetScreenMenu() const { return screenMenu; }
  engine::Sprite* GetDimBackground() const { return dimBackground; }
  int GetCashDialogChoice() const { return cashDialogChoice; }

  float menuLockTimer = 0;

 protected:
  // Puts an item made after init into the screen's menu (made on first need).
  MyMenuItem* AddMenuItem(MyMenuItem* item);
  // An item of the screen: tap -> MenuCallback, press -> MenuOnSelectedCallback (unless noPressSound).
  MyMenuItem* MakeItem(const std::string& normal, const std::string& selected, const std::string& disabled,
                       int tag, engine::Vec2 position, bool pressSound = true);
  static void PlaySound(const char* name);
  // Stops a node's actions, shows it at scale 0 and grows it to target over `seconds`, easing back out.
  static void PopInNode(engine::Node* node, float target = 1.0f, float seconds = 0.5f);
  static engine::Sprite* MakeSolid(engine::Color3B colour, engine::Size size);
  // Whether a tap's sender is something the screens treat as a button (a sprite or a menu item).
  static bool IsButtonSender(const engine::Node* sender);

  MyMenuItem* backMenuItem = nullptr;
  int cashDialogChoice = 0;
  engine::Sprite* dimBackground = nullptr;
  engine::Sprite* notEnoughCashPopup = nullptr;
  engine::Label* notEnoughCashTitle = nullptr;
  engine::Label* notEnoughCashText = nullptr;
  MyMenuItem* yesMenuItem = nullptr;
  MyMenuItem* dialogBackMenuItem = nullptr;
  engine::Menu* dialogMenu = nullptr;
  engine::Sprite* lockedPopup = nullptr;
  engine::Sprite* lockedCloseSprite = nullptr;
  engine::Label* lockedText = nullptr;
  bool captureRequested = false;
  bool shareOtherPlatform = false;
  std::string shareText;
  std::string shareTitle;
  engine::Menu* screenMenu = nullptr;
  bool leaveAfterLockedDialog = false;
  MyMenuItem* shareMenuItem = nullptr;
  engine::Sprite* shareCashIcon = nullptr;
  // Live and free floating cash popups; the pool holds one reference to each.
  std::vector<CashInfoLabelAndIcon*> cashInfoLabelAndIcons;
  std::vector<CashInfoLabelAndIcon*> freeCashInfoLabelAndIcons;

 private:
  void SetDialogNodesVisible(bool visible);
  void SetLockedNodesVisible(bool visible);
  void StartScreenCapture();
  engine::Label* plainTitle_ = nullptr;
};

// A full-page screen: a head row with title, description, back and home, the cash and XP counts
// below it, and the page counter on screens with swipe pages.
class OverlayLayer : public FullscreenLayer {
 public:
  static constexpr float kHeadHeight = 168;

  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "OverlayLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  bool IsTouchInSwipeRegion(engine::Touch* touch) override;
  bool HandleTouchesForSwipePages(engine::Touch* touch) override;
  void OnPageScrollEnded() override;
  void UpdatePageChangedInfo() override { UpdatePagesLabel(); }
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void ShowNotEnoughCashDialog() override;
  void ShowLockedDialog(const std::string& text) override;
  // Closes the screen to the main screen.
  virtual void OnHome();
  engine::Label* GetTitleLabel() const override { return titleLabel; }

  float GetHeadHeight() const { return kHeadHeight; }
  void UpdatePagesLabel();
  void UpdateCash(bool pop);
  void UpdateXP(bool pop);
  void SetPageLabelAlign(int align);
  void SetPagesTextLabelVisible(bool visible);
  void SetPagesLabelVisible(bool visible);
  void SetCashInfoVisible(bool visible);
  void SetXPInfoVisible(bool visible);
  void SetHomeMenuItemVisible(bool visible);
  void SetTitleDescriptionVisible(bool visible);
  void CreateiPhoneXHeadSprite(engine::Color3B colour, int z);

  engine::Label* GetDescriptionLabel() const { return descriptionLabel; }
  engine::Label* GetHeadCashLabel() const { return headCashLabel; }
  engine::Label* GetHeadXPLabel() const { return headXPLabel; }
  engine::Label* GetPagesLabel() const { return pagesLabel; }
  engine::Label* GetPagesTextLabel() const { return pagesTextLabel; }
  MyMenuItem* GetHomeMenuItem() const { return homeMenuItem; }
  engine::Sprite* GetHeadSprite() const { return headSprite; }

 protected:
  // A head backdrop picture stretched over the window's width at the top, z 60 unless told.
  void SetHeadSprite(const std::string& picture, int z = kZSwipePages);

  engine::Sprite* headSprite = nullptr;
  engine::Label* titleLabel = nullptr;
  engine::Label* descriptionLabel = nullptr;
  engine::Sprite* headCashIcon = nullptr;
  engine::Label* headCashLabel = nullptr;
  engine::Sprite* headXPIcon = nullptr;
  engine::Label* headXPLabel = nullptr;
  engine::Label* pagesTextLabel = nullptr;
  engine::Label* pagesLabel = nullptr;
  int pageLabelAlign = 2;
  engine::Sprite* iPhoneXHeadSprite = nullptr;
  MyMenuItem* homeMenuItem = nullptr;
};

// A centred popup: a close item in the top-left corner and the player's cash in the top-right.
class NotificationLayer : public FullscreenLayer {
 public:
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "NotificationLayer"; }
  void OnShow() override;
  void OnSocialShareDone(int result) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  // The cash count, popped after a payment; the icon stays just left of the text.
  void UpdateCash(bool pop, bool playSound);
  engine::Label* GetCashLineLabel() const { return cashLineLabel; }
  engine::Sprite* GetCashLineIcon() const { return cashLineIcon; }

 protected:
  void PlaceCashLineIcon();
  bool showCashLine = true;
  engine::Label* cashLineLabel = nullptr;
  engine::Sprite* cashLineIcon = nullptr;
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
