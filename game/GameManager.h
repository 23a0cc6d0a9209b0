#pragma once
// The game's one manager: it runs the loading scene, builds the menu scene with the main screen
// and every other screen under its fixed menu id, is the way every part reaches the main screen
// and its game state, and relays the plug-in kit's and the application's events.
//
// The screens live in folders above this one (screens, world, events, services); each folder
// registers a create function per menu id here before the game starts (the program does that
// through its folders' registration calls), and the platforms register one factory for all kinds.
#include <functional>
#include <string>
#include <utility>

#include "framework/GameManagerBase.h"
#include "game/BigNumberText.h"
#include "game/GameIds.h"
#include "plugins/GameServices.h"
#include "plugins/Push.h"
#include "plugins/Share.h"

class MenuLayer;
class MainLayer;
class PlatformPart;

class GameManager : public GameManagerBase,
                    public plugins::GameServicesListener,
                    public plugins::ShareListener,
                    public plugins::PushListener {
 public:
  using ScreenFactory = std::function<MenuLayer*()>;
  using PlatformFactory = std::function<PlatformPart*(int kind)>;

  // The overlay ids in the order Init creates them (the main screen, id 0, comes first); ints, as
  // the menu scene keeps them.
  // clang-format off
  static constexpr int kScreenOrder[] = {
      ToInt(MenuLayerId::MilestoneReached),
      ToInt(MenuLayerId::Managers),
      ToInt(MenuLayerId::Investors),
      ToInt(MenuLayerId::FreeGift),
      ToInt(MenuLayerId::VideoAd),
      ToInt(MenuLayerId::SpinAndWin),
      ToInt(MenuLayerId::Navigator),
      ToInt(MenuLayerId::Workplace),
      ToInt(MenuLayerId::Badges),
      ToInt(MenuLayerId::Classroom),
      ToInt(MenuLayerId::CloudSave),
      ToInt(MenuLayerId::Stats),
      ToInt(MenuLayerId::Tasks),
      ToInt(MenuLayerId::Bank),
      ToInt(MenuLayerId::Town),
      ToInt(MenuLayerId::Settings),
      ToInt(MenuLayerId::MoreGames),
      ToInt(MenuLayerId::Crisis),
      ToInt(MenuLayerId::Quiz),
      ToInt(MenuLayerId::PlayWithFriends),
      ToInt(MenuLayerId::AskForGiftFromFriend),
      ToInt(MenuLayerId::GiftFromFriend),
      ToInt(MenuLayerId::StockholderInvite),
      ToInt(MenuLayerId::FriendInvestsInStocks),
      ToInt(MenuLayerId::StockMarkets),
      ToInt(MenuLayerId::InvestorsUnlockReward),
      ToInt(MenuLayerId::WorldOilReservesUnlocked),
      ToInt(MenuLayerId::WelcomeBack),
      ToInt(MenuLayerId::WorldOilReserves),
      ToInt(MenuLayerId::AfricaOilReserves),
      ToInt(MenuLayerId::AustraliaOilReserves),
      ToInt(MenuLayerId::AsiaOilReserves),
      ToInt(MenuLayerId::EuropeOilReserves),
      ToInt(MenuLayerId::NorthAmericaOilReserves),
      ToInt(MenuLayerId::SouthAmericaOilReserves),
      ToInt(MenuLayerId::ExchangeNotification),
      ToInt(MenuLayerId::PleaseWait),
      ToInt(MenuLayerId::RateGame),
  };
  // clang-format on
  static constexpr int kMainMenuId = ToInt(MenuLayerId::Main);

  static GameManager* Singleton;
  static GameManager* Instance();
  // Makes GameManager the framework's game manager (its factory).
  static void InstallAsGameManager();
  static MainLayer* GetMainLayer();

  // The create function of the screen with this menu id; an empty one removes it.
  static void RegisterScreen(int menuId, ScreenFactory factory);
  static void RegisterScreen(MenuLayerId menuId, ScreenFactory factory) {
    RegisterScreen(ToInt(menuId), std::move(factory));
  }
  static bool HasScreenFactory(int menuId);
  static void SetPlatformFactory(PlatformFactory factory);
  static const PlatformFactory& GetPlatformFactory();

  GameManager();
  ~GameManager() override;

  bool HasStateStoredOnCloud();
  float GetContentDeltaY() const { return notchedScreen_ ? 100.0f : 0.0f; }
  bool CanShowVideoAd();
  void ShowVideoAd();
  bool CanShowBannerAd();
  void ShowBannerAd();
  void HideBannerAd();
  bool CanShowInterstitialAd();
  void ShowInterstitialAd();
  void PlayMusic();
  void StopMusic();
  int GetMusicAudioId() const { return musicAudioId_; }
  std::string GetImportantDataHash() { return ""; }
  void ResetImportantData() {}
  bool IsShareInProgress() const { return shareInProgress_; }
  void SetShareInProgress(bool on) { shareInProgress_ = on; }
  int GetSharePlatform() const { return sharePlatform_; }

  // --- the base's protocol ---
  bool PreInit() override;
  bool Init() override;
  void SaveUserDefault(bool flush) override { GameManagerBase::SaveUserDefault(flush); }
  void RunSceneWithId(int sceneId, int menuId) override;
  void ChangeLanguage(LanguageType language) override;
  void OnApplicationEnterBackground() override;
  void OnApplicationEnterForeground() override { GameManagerBase::OnApplicationEnterForeground(); }
  bool IsGamePaused() override { return false; }
  // The main layer owns the pools every game object goes back to.
  void MoveToTrash(GameObject* object) override;
  float DeprecatedGetUnitScaleFactor() override { return 1.0f; }
  void OnAppStoreClosed(bool closed) override;
  void OnNativeFacebookShareResult(bool success, const std::string& message) override;
  void OnAchievementReported(const char* id, float percent) override;
  void OnInterstitialAdShow() override;
  void OnInterstitialAdClosed() override;
  void OnVideoAdDidShow() override;
  void OnVideoAdDidHide() override;
  virtual void PlayMenuMusic() {}
  virtual void PlayGameMusic() {}

  // --- plug-in kit listeners ---
  void onScoreSubmitted(const std::string& board, int score, bool newBest) override;
  void onShareState(const plugins::ShareResponse& response) override;
  void onNotification(bool active, const std::string& message, const std::string& data) override;
  void onNotificationOpened(const std::string& message) override;
  void onNotificationReceived(const std::string& message) override;

  // --- big-number texts (the forms of game/BigNumberText.h) ---
  std::string FormatCashTextSimple(const BigNumber* amount, bool noDecimals) const {
    return ::FormatCashTextSimple(*amount, noDecimals);
  }
  std::string FormatCashTextWithPostfix(const BigNumber* amount, int& index, bool noDecimals) const {
    return ::FormatCashTextWithPostfix(*amount, index, noDecimals);
  }
  std::string FormatCashTextShortWithPostfix(const BigNumber* amount) const {
    return ::FormatCashTextShortWithPostfix(*amount);
  }
  std::string GetPostfixAsText(int index) const { return ::GetPostfixAsText(index); }
  std::string FormatBigNumberTextSimple(const BigNumber* number) const {
    return ::FormatBigNumberTextSimple(*number);
  }
  std::string FormatBigNumberTextWithPostfix(const BigNumber* number, int& index) const {
    return ::FormatBigNumberTextWithPostfix(*number, index);
  }

 private:
  int musicAudioId_;
  bool shareInProgress_ = false;
  int sharePlatform_ = 0;
};
