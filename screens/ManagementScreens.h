#pragma once
// The management screens: the hubs, badges, settings, the hire screens, the classroom, cloud save,
// statistics, the bank and the small popups. Register puts their create functions in the game
// manager's table under their menu ids.
#include <string>

#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"

// The hire screens: one character shown at a time, bought with its buy item (tag 4).
class HireCharacterLayer : public OverlayLayer {
 public:
  static constexpr int kTagBuy = 4;
  const char* typeName() const override { return "HireCharacterLayer"; }
};

GAME_SCREEN_CLASS(BridgeLayer, OverlayLayer, "NAVIGATOR")
GAME_SCREEN_CLASS(WorkplaceLayer, OverlayLayer, "WORKPLACE")

// Badges bought with experience points (buy item tag 4).
class BadgesLayer : public OverlayLayer {
 public:
  static constexpr int kTagUnlock = 4;
  static BadgesLayer* create() { return engine::makeNode<BadgesLayer>(); }
  bool init() override;
  const char* typeName() const override { return "BadgesLayer"; }
  void MenuCallback(engine::Node* sender) override;
  // Buys the next badge when the experience points cover it; false when they do not.
  bool UnlockNextBadge();
};

// Its reset confirmation starts a new company.
class SettingsLayer : public OverlayLayer {
 public:
  static constexpr int kTagResetConfirm = 34;
  static constexpr int kTagResetCancel = 35;
  static SettingsLayer* create() { return engine::makeNode<SettingsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "SettingsLayer"; }
  void MenuCallback(engine::Node* sender) override;
};

// Celebrates a platform's milestone and pays its cash when it is shown; closing saves the game.
class MilestoneReachedLayer : public NotificationLayer, public MilestoneScreenPart {
 public:
  static MilestoneReachedLayer* create() { return engine::makeNode<MilestoneReachedLayer>(); }
  bool init() override;
  const char* typeName() const override { return "MilestoneReachedLayer"; }
  void OnShow() override;
  void OnHide() override;
  // Closing waits until the cash is paid.
  bool CanHide() override { return paid_; }
  void SetMilestoneForPlatform(int kind, int milestone) override;

  int GetPlatformKind() const { return kind_; }
  int GetMilestone() const { return milestone_; }
  // What the last showing presented and paid.
  int GetRequiredNumOfItems() const { return requiredItems_; }
  int GetPaidCash() const { return paidCash_; }
  bool IsDoubled() const { return doubled_; }
  bool IsTripled() const { return tripled_; }
  // The investor that doubles the milestones of a kind (15 + kind, then 31.. for the late four).
  static int GetMilestoneInvestor(int kind);

 private:
  int kind_ = 0;
  int milestone_ = 1;
  int requiredItems_ = 0;
  int paidCash_ = 0;
  bool doubled_ = false;
  bool tripled_ = false;
  bool paid_ = true;
};

class ManagersLayer : public HireCharacterLayer, public ManagersScreenPart {
 public:
  static ManagersLayer* create() { return engine::makeNode<ManagersLayer>(); }
  bool init() override;
  const char* typeName() const override { return "ManagersLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackManagers; }
  void SetManagersForPlatform(int kind, bool openOnNextToHire) override;
  // Cash for the manager at `index` (0 to 8) of a platform; 0 past the ninth.
  static int GetCharacterPriceInCash(int index) { return index >= 0 && index <= 8 ? 20 + 5 * index : 0; }
  // Hires the platform's next manager when the cash covers it, else shows the dialog.
  bool HireNextManager();

  int GetPlatformKind() const { return kind_; }
  bool OpensOnNextToHire() const { return openOnNextToHire_; }
  // The manager shown (the next to hire when the screen was primed so), and its picture.
  int GetManagerToShow() const { return managerToShow_; }
  const std::string& GetManagerPicture() const { return picture_; }
  float GetManagerPictureAnchorX() const { return pictureAnchorX_; }

 private:
  int kind_ = 0;
  bool openOnNextToHire_ = false;
  void UpdatePicture();
  int managerToShow_ = 0;
  std::string picture_;
  float pictureAnchorX_ = 0.5f;
};

class InvestorsLayer : public HireCharacterLayer, public AppStoreClosedPart {
 public:
  static constexpr int kTagVideoHire = 54;
  static InvestorsLayer* create() { return engine::makeNode<InvestorsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "InvestorsLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackInvestors; }
  void OnAppStoreClosed() override;
  // Cash for investor 0 to 56; -1 for any other index.
  static int GetCharacterPriceInCash(int investor);
  // Buys the shown investor when the cash covers it, else shows the dialog.
  bool PurchaseInvestor();
  // Asks for a rewarded video that hires the shown investor for a time, when it may be hired.
  bool RequestTemporaryHire();

  void SetInvestorToShow(int investor) { investorToShow = investor; }
  bool IsStoreVisited() const { return storeVisited_; }
  int investorToShow = 0;

 private:
  void UpdateCharacterInfo();
  bool storeVisited_ = false;
  // A rewarded video was asked for this investor (-1 none).
  int videoHireInvestor_ = -1;
};

// Saves the game to the cloud store and loads it back, where the build has one.
class CloudSaveLayer : public OverlayLayer {
 public:
  static constexpr int kTagSave = 30;
  static constexpr int kTagLoad = 31;
  static CloudSaveLayer* create() { return engine::makeNode<CloudSaveLayer>(); }
  bool init() override;
  const char* typeName() const override { return "CloudSaveLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  // What the screen last told the player ("" before any save or load).
  const std::string& GetLastMessage() const { return lastMessage_; }

 private:
  std::string lastMessage_;
};

// The 40 skills: one learned at a time, a rewarded video shortens it, each learned one pays once.
class ClassroomLayer : public OverlayLayer {
 public:
  static constexpr int kTagLearn = 4;
  static constexpr int kTagVideoReduce = 54;
  static ClassroomLayer* create() { return engine::makeNode<ClassroomLayer>(); }
  bool init() override;
  const char* typeName() const override { return "ClassroomLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackClassroom; }
  // Starts the next skill when the cash covers its price, else shows the dialog.
  bool StartLearning();
  bool RequestReduceLearnTime();
  bool CollectReward(int index);
  // The skill being learned finished; the main loop calls it while the screen is shown.
  void OnSkillLearned();
  int GetRefreshCount() const { return refreshes_; }

 private:
  void Refresh();
  int refreshes_ = 0;
  bool videoRequested_ = false;
};

GAME_SCREEN_CLASS(StatsLayer, OverlayLayer, "STATISTICS")

// Oil for cash: its exchange button (tag 136) is enabled only while the oil covers the price.
class BankLayer : public OverlayLayer, public BankScreenPart {
 public:
  static constexpr int kTagExchange = 136;
  static BankLayer* create() { return engine::makeNode<BankLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "BankLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  void SetBankOnBackLayer(int code) override { bankOnBackLayer_ = code; }
  int GetBankOnBackLayer() const { return bankOnBackLayer_; }
  bool IsExchangeEnabled() const { return exchangeEnabled_; }
  const std::string& GetPriceText() const { return priceText_; }
  // The menu id the back returns to for a back-layer code; -1 when it only closes.
  static int GetBackMenuId(int code);

 private:
  void UpdateExchangeLabels();
  int bankOnBackLayer_ = 0;
  bool exchangeEnabled_ = false;
  std::string priceText_;
  engine::Node* exchangeButton_ = nullptr;
};

// The makers' other games; its waiting nodes go when the store page closes.
class MoreGamesLayer : public OverlayLayer, public AppStoreClosedPart {
 public:
  static MoreGamesLayer* create() { return engine::makeNode<MoreGamesLayer>(); }
  bool init() override;
  const char* typeName() const override { return "MoreGamesLayer"; }
  void OnAppStoreClosed() override;
  void ShowWaiting();
  bool IsWaiting() const;

 private:
  engine::Node* waiting_ = nullptr;
};

// Investors are unlocked: each show pays the one-time reward; "Show Investors" (tag 4) goes there.
class InvestorsUnlockRewardLayer : public NotificationLayer {
 public:
  static constexpr int kRewardCash = 10;
  static constexpr int kTagShowInvestors = 4;
  static InvestorsUnlockRewardLayer* create() { return engine::makeNode<InvestorsUnlockRewardLayer>(); }
  bool init() override;
  const char* typeName() const override { return "InvestorsUnlockRewardLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
};
GAME_SCREEN_CLASS(PleaseWaitLayer, FullscreenLayer, "PLEASE WAIT")
GAME_SCREEN_CLASS(RateGameLayer, FullscreenLayer, "RATE THE GAME")

void RegisterManagementScreens();
