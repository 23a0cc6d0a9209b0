#pragma once
// The main screen (menu 0), which also holds the whole game state of the player's company: every
// saved field is named after its stored-settings key. It owns the platforms, the tasks, the quiz
// questions and the stock markets, and saves, loads and resets them with its own fields; its head,
// hints and ready-to-build popup are parts of their own (MainHead, MainHints, MainReadyPopup).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/MenuLayer.h"
#include "game/BigNumber.h"
#include "game/GameObjectPools.h"
#include "game/GameParts.h"
#include "game/MainHead.h"
#include "game/MainHints.h"
#include "game/MainReadyPopup.h"
#include "game/PlatformEconomy.h"
#include "game/PopupSchedule.h"
#include "game/ProgressionTables.h"
#include "game/SavedFields.h"

class Task;
class QuizQuestion;
class StockMarket;
class PlatformEvents;
class FrameServices;
class Entity;
class GameObject;
class ParticleEffect;
class OfflineServices;
struct FacebookGameRequestDetails;

// The company's saved fields are its two records: the one screens and tests read and write, and
// the one only this layer reads (through its get and set pairs).
class MainLayer : public MenuLayer, public CompanyRecord, private CompanyPrivateRecord {
 public:
  // --- the engine's node and the screen's role ---
  static MainLayer* create() { return engine::makeNode<MainLayer>(); }
  ~MainLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "MainLayer"; }
  void OnShow() override;
  void OnApplicationEnterBackground() override;
  void OnApplicationEnterForeground() override;
  // The platforms, the tasks and the quiz bank; once, right after the layer is registered.
  virtual bool Init();
  // The town state, then the tasks again or the play start stamp; once, after every screen exists.
  virtual void Setup();
  // The last load steps of start-up (the main screen's first show): every platform, the stock
  // markets, then play begins (the time away is replayed).
  void LoadPartsAndBeginPlay();

  // --- properties ---
  GAME_MAIN_LAYER_PROPERTIES(GAME_PROPERTY_ACCESSORS)
  GAME_OIL_RESERVES_REGIONS(GAME_REGION_ACCESSORS)

  // --- bounded accessors ---
  int GetManagersCount(int kind) const;
  void SetManagersCount(int kind, int count);
  bool IsInvestorPurchased(int investor) const;
  void SetInvestorPurchased(int investor, bool purchased);
  int GetMilestonesReachedForPlatform(int kind) const;
  void SetMilestonesReachedForPlatform(int kind, int count);
  bool GetSkillRewardCollected(int skill) const;
  void SetSkillRewardCollected(int skill, bool collected);
  double GetInvestorTempHiredTimestamp(int investor) const;
  void SetInvestorsShowType(int type) { InvestorsShowType = type; }
  bool IsOilReservesRegionControlled(int region) const;
  // The player takes control of a region (0 to 27).
  void SetOilReservesRegionControlled(int region);
  bool IsOilReservesRegionRewardCollected(int region) const;
  // Its experience-point reward was paid (only for a region under control).
  void SetOilReservesRegionRewardCollected(int region);

  // --- the parts it owns ---
  PlatformPart* GetPlatformLayer(int kind) const;
  PlatformPart* GetPlatformLayer(PlatformKind kind) const { return GetPlatformLayer(ToInt(kind)); }
  Task* GetTask(int id) const;
  QuizQuestion* GetQuizQuestion(int index) const;
  int GetQuizQuestionCount() const { return static_cast<int>(quizQuestions_.size()); }
  // The bank in creation order (index = id), which a quiz picks from.
  const std::vector<QuizQuestion*>& GetQuizQuestions() const { return quizQuestions_; }
  void CreateQuizQuestion(const std::string& question, const std::string& correct, const std::string& wrong1,
                          const std::string& wrong2, const std::string& wrong3);
  StockMarket* GetMyStockMarket() const { return myStockMarket_; }
  const std::vector<StockMarket*>& GetFriendsStockMarkets() const { return friendsStockMarkets_; }
  // A friend's market under the next free number: its saved state when loadState, else entered afresh.
  StockMarket* CreateFriendsStockMarket(const std::string& friendId, bool loadState, bool fromCloud = false);
  int GetPlayWithFriendsInvitedStockholdersCount() const;
  bool TownIsMonstersUnlocked() const;
  bool TownIsZombiesUnlocked() const;
  bool TownIsAliensUnlocked() const;
  bool TownIsRobotUnlocked() const;

  // --- tasks ---
  void SetupTasks();
  void SetupQuizQuestions();
  void IncrementTask(int id, int amount);
  void UpdateTask(int id, int value);
  void TaskCollectReward(int id);
  void OnTaskProgressUpdated(int id);
  void OnTaskAchieved(int id);

  // --- video-ad tickets ---
  // One ticket used for a watched video; from a full stock the refill countdown starts afresh.
  // Callers check HasVideoAdsTickets first.
  void OnVideoAdsWatchAd();
  // One ticket per refill time elapsed, up to the full stock; the countdown runs on while full.
  void UpdateVideoAdsTickets(double seconds);
  void VideoAdWatchedNow();

  // --- cash (never below zero, never past the int range) ---
  void AddCash(int amount, bool earned);
  bool SubCash(int amount);
  void AddXP(int amount);

  // --- timed rewards ---
  // The wait before the gift of a ladder step (0 outside the ladder).
  static double FreeGiftDelay(int step);
  void SetNextFreeGiftTime(bool nextStep, bool notify);
  void ScheduleFreeGiftNotifyAgainTime(bool notify);
  bool IsFreeGiftDoubleAvailable() const;
  void FreeGiftDoubleDone();
  void SetNextFreeSpinAndWinTime(bool notify, bool first);
  void EarnSpins(int count);
  void SetNextFreeQuizTicketTime(bool notify, bool first);
  bool IsDailyDoubleAvailable() const;
  void DailyDoubleDone();
  void SetNextCrisisOccurrence();
  // The pending crisis takes its share of the oil or of its platform's stack.
  void OnAcceptCrisis();

  // --- save protocol ---
  void SaveState(bool stampTime, bool toCloud);
  void LoadState(bool platforms, bool tasks, bool town, bool stockMarkets, bool fromCloud);
  void OnStateLoaded();
  void Reset();
  void OnReset();
  void SaveStockMarkets(bool toCloud);
  void LoadStockMarkets(bool fromCloud);
  void ResetStockMarkets();
  // The fixed keys and families in save order: those before the id lists, then those after them.
  void VisitSavedFields(SavedFieldVisitor& visitor, bool afterIdLists);
  // Brings every loaded value into its valid range (an edited or damaged save).
  void ValidateLoadedState();
  // Last times after now come back to now, due times to at most one wait ahead (a clock set back).
  void ClampTimesToClock();

  // --- social-network requests and friends lists (ids that fail IsValidSocialId are skipped) ---
  void FBFetchPendingGameRequests();
  void FBOnFetchPendingGameRequests(bool success);
  void FBDeletePendingGameRequest();
  // Deletes the pending request with this id wherever it now stands; nothing when it is gone.
  void FBDeletePendingGameRequest(const std::string& requestId);
  void FBOnDeletePendingGameRequest(bool success, const std::string& requestId);
  bool IsFailedToDeletePendingRequestIdInList(const std::string& requestId) const;
  void AddFailedToDeletePendingRequestIdToList(const std::string& requestId);
  void RemoveFailedToDeletePendingRequestIdToList(const std::string& requestId);
  // A request's kind is its exact message.
  static bool IsGiftGameRequest(const FacebookGameRequestDetails* request);
  static bool IsAskForGameRequest(const FacebookGameRequestDetails* request);
  static bool IsInvestorInviteGameRequest(const FacebookGameRequestDetails* request);
  static bool IsEnterStockMarketGameRequest(const FacebookGameRequestDetails* request);
  bool IsUserOnAskForGiftList(const std::string& userId) const;
  // Gifts: a batch, or one friend, once more than a day has passed.
  bool CanPlayWithFriendsSendGift() const;
  bool CanPlayWithFriendsSendGift(const std::string& userId) const;
  double GetPlayWithFriendsCanSendGiftTimeLeft() const;
  double GetPlayWithFriendsCanSendGiftTimeLeft(const std::string& userId) const;
  void SetPlayWithFriendsSentGiftNow(const std::vector<std::string>& userIds);
  void SetPlayWithFriendsSentGiftNow(const std::string& userId);
  void PlayWithFriendsUserLogIn(const std::string& userId);
  void PlayWithFriendsLogOut();
  void OnPlayWithFriendsLogOut();
  int GetPlayWithFriendsInvitedCount() const { return static_cast<int>(invitedFriends.size()); }
  static int GetPlayWithFriendsProductionBonusPerFriend() { return 10; }
  void UpdatePlayWithFriendsInvitedList(const std::vector<std::string>& userIds);
  bool IsUserOnInvitedPlayWithFriendsList(const std::string& userId) const;
  void OnPlayWithFriendsOilProductionBonusChanged();
  void UpdatePlayWithFriendsInvitedStockholdersList(const std::vector<std::string>& userIds);
  bool IsUserOnInvitedStockholdersPlayWithFriendsList(const std::string& userId) const;
  bool IsFriendsStockMarketEnabled() const;
  bool IsUserOnFriendsStockMarketPlayWithFriendsList(const std::string& userId) const;
  int GetPlayWithFriendsFriendsStockMarketCount() const;
  void UpdatePlayWithFriendsFriendsStockMarketList(const std::vector<std::string>& userIds);
  // The invitation of menus 31 and 32 accepted: a market, 10 cash and an event per new friend.
  void FBOnGameRequestGetFriendsStockMarket(int result, std::vector<std::string>& userIds);
  // The first fetch of this session's pending requests has answered.
  bool pendingRequestsFetched = false;

  // --- the per-frame update, in its fixed order (the engine's update runs it) ---
  void UpdateFrame(float dt);
  PlatformEvents* GetPlatformEvents(int kind) const;
  bool HasCrisis() const;
  void LearnNextSkillDone();
  void UpdateInvestorTemporaryHired(float dt, bool checkExpiry);
  bool IsInvestorTemporaryHireExpired(int investor) const;
  void OnInvestorTemporaryHireExpired(int investor);
  void TownStopJackhammerSound();
  // The one jackhammer loop, shared by the town's and the platforms' constructions.
  void TownPlayJackhammerSound();
  int GetJackhammerSoundId() const { return jackhammerSoundId_; }
  // Every platform's oil still in the air lands now (background, reset, quit).
  void FinishPlatformsOilInFlight();
  // What the loop asks of screens and services that live above this folder; null for none.
  static void SetFrameServices(FrameServices* services);
  static FrameServices* GetFrameServices();
  // The countdown of a screen's row in the popup schedule (runtime only).
  void ArmPopupCountdown(MenuLayerId menu, float seconds);
  float GetPopupCountdown(MenuLayerId menu) const;
  int PlatformLevel(int kind) const;
  int PlatformLevel(PlatformKind kind) const { return PlatformLevel(ToInt(kind)); }
  // The robot's voice: when it last spoke and the wait before the next time.
  double robotVoiceLastTime = 0;
  float robotVoiceInterval = 0;

  // --- pooled game objects (MainLayerPools.cpp) ---
  // The folder that owns the pooled classes installs how the pools are made.
  using PoolsFactory = std::function<std::unique_ptr<GameObjectPools>()>;
  static void SetPoolsFactory(PoolsFactory factory);
  // Made by the creation step; the pools fill the animation cache with the characters' animations.
  void CreatePools();
  GameObjectPools* GetPools() const { return pools_.get(); }
  void MoveToTrash(GameObject* object);
  void ReadyMovedToTrashObjects();
  bool IsSomePackageAlive() const;
  // A particle effect of the pools on the parent (null: this layer); null without pools.
  ParticleEffect* CreateParticleEffect(int kind, int zOrder, engine::Node* parent);
  void CreatePackage(int platformKind, int zOrder);
  // A character asks to speak; defined beside the characters (platforms/MainLayerVoice.cpp).
  void OnEventForVoice(Entity* entity);

  // --- head-up display and pages (MainLayerHud.cpp; the nodes are MainHead's) ---
  // Swipe pages and the head's nodes; the creation step runs it once.
  void CreateHud();
  // What the head shows when the screen comes up: pages, tap level, stock and friends marks.
  void ShowHud();
  void UpdateAvailablePlatformPages();
  void UpdatePagesLabel();
  // The head's stock-market label reads a red "!!!" and blinks: the feature is new.
  void MarkStockMarketLabelNew() { head_.MarkStockLabelNew(); }
  // A settled page change: page counter, jackhammer loop, the built platforms, the swipe popup.
  void OnPageChanged(bool jumped) override;
  void OnPageScrollEnded() override;
  static std::string GetManagerSpriteName(int kind, int manager);
  float GetManagerAnchorX(const std::string& /*spriteName*/) const { return 0.5f; }
  MainHead& GetHead() { return head_; }
  // Where collected oil flies to.
  engine::Sprite* GetHeadOilIcon() const { return head_.oilIcon; }

  // --- what the platforms and the town report ---
  void OnConstructionStart(PlatformPart* platform);
  // A platform became buildable: the ready-to-build popup is armed unless it is on screen.
  void OnCanBuildPlatform(PlatformPart* platform);
  // The head's stock-market label starts showing the price change.
  void OnEnterStockMarket();
  // A rewarded video's outcome reaches the visible platform pages, its end every page.
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  // Unlocks the next kind (the late ones once the town allows), adds its page, plays the sounds.
  void OnConstructionDone(PlatformPart* platform);
  void OnMonstersUnlocked();
  void OnZombiesUnlocked();
  void OnAliensUnlocked();
  void OnRobotUnlocked();
  // The head's alert groups recount the full oil stacks and the platforms that need a rebuild.
  void OnOilOnStackFullChanged();
  void OnNeedRebuildChanged();
  // A platform's collect-oil tip took over from the tap-oil hand, or went; the hand comes back
  // once, after the first tip, until the tap tutorial is done.
  void OnShowCollectOilTip(PlatformPart* platform);
  void OnHideCollectOilTip(PlatformPart* platform);
  // The player collected a stack under the tip: the next tip waits 15 s after this.
  void SetCollectOilTipNow();
  double GetLastCollectOilTipTime() const { return hints_.lastCollectOilTipTime; }
  // A town building started: the one jackhammer loop plays.
  void OnTownBuildStart();
  // A package left its page unopened: the next one may come at once.
  void OnPackageLeftTheScreen();
  // Every platform hears of an investor bought or hired for a while.
  void OnInvestorPurchased(int investor);
  void OnInvestorTemporaryHired(int investor);
  void OnRefillTimeForAll();
  // Back from a store page: nobody waits any more.
  void OnAppStoreClosed();
  // No interstitial or banner reaches the player in this game.
  void ShowInterstitialAd(bool /*force*/) {}

  // --- the tap-oil hand: where to tap oil, or to build the first platform (MainLayerHints.cpp) ---
  void ShowTapOilHand();
  void HideTapOilHand() { hints_.HideHand(); }
  bool IsTapOilHandVisible() const { return hints_.IsHandVisible(); }
  // The hand for a company whose oil derrick is still to be built.
  void ShowTapOilHandForNewCompany();
  MainHints& GetHints() { return hints_; }

  // --- the ready-to-build popup and the overlays (MainLayerSwipeInfo.cpp) ---
  // The ready-to-build popup for the platform it points at, and its close.
  void ShowSwipeInfo();
  void HideSwipeInfo() { readyPopup_.Hide(); }
  bool IsSwipeInfoVisible() const { return readyPopup_.IsVisible(); }
  MainReadyPopup& GetReadyPopup() { return readyPopup_; }
  void OnOverlayMenuShow(int menuId) override;
  void OnOverlayMenuHide(int menuId) override;
  void OnAchievementUnlocked(const char* name);

  // --- touches and buttons ---
  bool onTouchBegan(engine::Touch* touch) override;
  bool IsTouchInSwipeRegion(engine::Touch* touch) override;
  void HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) override;
  void MenuCallback(engine::Node* sender) override;
  void MenuOnSelectedCallback(engine::Node* sender);
  // A counted tap on the oil at `location` (layer space).
  void TapOil(engine::Vec2 location);

  // --- oil and the tap level ---
  void AddOil(const BigNumber& amount);
  void AddOil(int amount);
  // Refused (false, nothing changes) when the balance is smaller than the amount.
  bool SubOil(const BigNumber& amount);
  void OnOilChanged(bool announce, int pulse);
  // Earned-cash tasks, cash achievements and the leaderboard, after the balance moved.
  void OnCashAdded(int amount, bool earned);
  void UpdateLifetimeOilProducedTasks();
  int GetTapOilNextLevelTapCount() const;
  void TapOilLevelUp();
  void UpdateTapOilProgress();
  void UpdateTapOilLevel() { head_.SetTapLevel(TapOilLevel); }
  // Each returns a number of this layer, valid until the next call of the same operation.
  const BigNumber& GetAverageLevelUpPrice(int factor, int count);
  const BigNumber& GetProductionPerTime(int seconds);
  int GetUnlockedPlatformsCount() const;

  // --- multipliers (0 means none) ---
  uint64_t GetPlatformTotalProductionMultiplier(int kind) const;
  uint64_t GetPlatformTotalProductionSpeedMultiplier(int kind) const;
  double CalcPlatformTotalProductionSpeed(int kind, double baseTime) const;
  int GetTotalProductionPercentIncrease() const;
  int GetSkillsProductionPercentIncrease() const;
  int GetPlayWithFriendsProductionBonus() const;
  uint64_t GetBadgeProductionMultiplier() const;
  uint64_t GetWorldOilProfitMultiplier() const;
  uint64_t GetWorldOilInvestorsProfitMultiplier() const { return 1; }
  int TownGetOilProductionMultiplier() const;
  bool IsInvestorActive(int investor) const;
  static void SetMultiplierIfZeroOtherwiseMultiply(uint64_t& total, uint64_t factor);
  static void SetMultiplierIfZeroOtherwiseMultiply(double& total, double factor);

  // --- progression ---
  int GetMilestoneRequiredNumOfItems(int milestone) const;
  int GetMilestoneCashWorth(int milestone) const;
  void HireNextManager(int kind);
  // The platform hears of its new manager, and the manager tasks count it.
  void OnNextManagerHired(int kind);
  void OnBadgeUnlocked();
  // A region was taken: every platform's production changes.
  void OnControlOilReservesInATerritory();
  void PurchaseInvestor(int investor);
  void TemporaryHireInvestor(int investor);
  double GetInvestorTemporaryHireTimeDuration(int investor) const;
  bool IsInvestorTemporaryHired(int investor) const;
  bool CanTemporaryHireInvestor() const;
  bool CanTemporaryHireInvestor(int investor) const;
  double GetInvestorTemporaryHireTimeLeft(int investor) const;
  double GetInvestorTemporaryHireAvailableTimeLeft(int investor) const;
  std::string GetBadgeName(int number, bool upperCase) const;
  int GetNextBadgeXPWorth() const;
  bool UnlockNextBadge();
  std::string GetSkillName(int index, bool upperCase) const;
  int GetSkillLearnPrice(int index) const;
  double GetSkillLearnTime(int index) const;
  int GetSkillRewardXPCount(int index) const;
  int GetSkillVideoAdReduceTime(int index) const;
  bool LearnNextSkillStart();
  void ReduceSkillLearnTime();
  bool SkillCollectReward(int index);
  const BigNumber& GetExchangeOilForCashPrice();
  std::string GetExchangeOilForCashPriceStringFormatted();
  bool ExchangeOilForCash();
  bool CanExchangeOilForCash() { return Oil >= GetExchangeOilForCashPrice(); }
  bool HasVideoAdsTickets() const { return VideoAdsTickets > 0; }
  bool CanRewardSharing() const;
  void RewardSharing();
  int GetRewardSharingCashCount() const { return 3; }
  void TownBuildStart(double seconds);
  void TownReduceBuildTime(double seconds);
  void TownFinishBuildNow();

  // --- play, the background and the time away replayed (MainLayerOffline.cpp) ---
  // Start of play (first show, every return to the foreground): the time away is replayed.
  void BeginPlay();
  void CalcDeltaState();
  // A platform produced oil during the catch-up.
  void ProduceOilInDeltaState(const BigNumber& amount);
  // An ad, a share dialog or a store page has the foreground.
  void OnExternalTaskBegin(bool flag);
  void OnExternalTaskEnd();
  // Reminders, the oil in flight and the stamped save before the game goes to the background.
  void EnterBackground();
  // The return: the please-wait screen goes, play begins again, a pending share is reported.
  void EnterForeground();
  // The screens the catch-up consults; null restores answers of a game without them.
  static void SetOfflineServices(OfflineServices* services);
  static OfflineServices* GetOfflineServices();
  bool inDeltaState = false;
  BigNumber deltaStateOil;
  // The real seconds away of the last catch-up, also past what was replayed.
  double deltaStateAway = 0;
  bool externalTaskRunning = false;
  // Set by screens that hide while the game is in the background, in place of freeing their
  // textures at once.
  bool deferredTextureCleanup = false;

 private:
  // Save and state (MainLayer.cpp, MainLayerSave.cpp).
  void SetNewGameValues();
  void ApplyResetValues();
  void SaveIdLists(bool toCloud);
  void LoadIdLists(bool fromCloud);
  void DestroyFriendsStockMarkets();
  TownPart* GetTown() const;
  StockMarketsScreenPart* GetStockMarketsScreen() const;
  double Now() const;
  PlatformPart* platforms_[kPlatformKindCount] = {};
  // Scratch for a crisis's loss, made once with the layer.
  BigNumber crisisLoss_;
  std::vector<Task*> tasks_;                       // retained
  std::vector<QuizQuestion*> quizQuestions_;       // retained
  StockMarket* myStockMarket_ = nullptr;           // retained
  std::vector<StockMarket*> friendsStockMarkets_;  // retained
  bool firstShowDone_ = false;
  std::string bigText_;  // one reused buffer for the big numbers' decimal text
  // Senders of ask-for-gift requests seen this session.
  std::vector<std::string> askForGiftList;

  // The per-frame steps (MainLayerUpdate.cpp).
  void FrameRequests();
  // Runs the schedule's rows of the steps, in step order.
  void RunPopupSteps(PopupStepRange steps, float dt);
  void RunPopupRow(const PopupRow& row, float dt);
  void FrameCrisis();
  void PickCrisis();
  void FramePackages(float dt);
  void FrameRobotVoice();
  void FrameAttentionMark(float dt);
  // The stock-market label as the company stands: the price, the new-feature mark or "--".
  void ShowStockMarketLabel();
  bool OverlayShown() const;
  void OpenMenu(MenuLayerId menuId, bool lock);
  float popupCountdowns_[ToInt(MenuLayerId::RateGame) + 1] = {};
  int jackhammerSoundId_ = -1;
  std::unique_ptr<GameObjectPools> pools_;
  double characterVoiceLastTime = 0;
  float characterVoiceInterval = 0;

  // The head, the tap-oil hand and the ready-to-build popup; their nodes are this layer's children.
  MainHead head_;
  MainHints hints_;
  MainReadyPopup readyPopup_;

  // Economy and progression (MainLayerEconomy.cpp, MainLayerEvents.cpp).
  PlatformEconomy* GetPlatformEconomy(int kind) const;
  bool IsTownUnlockedFor(int kind) const;
  bool IsOnCurrentPage(const PlatformPart* platform) const;
  void OnTownUnlockedPlatform(int kind);
  progression::MultiplierInputs MultiplierInputsFor(int kind, bool (&active)[kInvestorCount]) const;
  BigNumber averageLevelUpPrice_;
  BigNumber productionPerTime_;
  BigNumber exchangePrice_;
  BigNumber scratch_;
  std::string oilText_;

  // The save stamp the last catch-up started from and the time it replayed up to.
  double replayedStamp_ = 0;
  double replayedTo_ = 0;
};
