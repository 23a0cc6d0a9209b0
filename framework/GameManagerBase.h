#pragma once
// The base of the one game manager: it owns the scenes, answers device, store and time queries,
// keeps the stored settings with their change mirror, formats numbers and times, plays audio,
// keeps the pool of floating text messages and relays ad, share and application events to the
// running scene. The game derives its manager from it and registers a factory for it.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "framework/Language.h"
#include "framework/List.h"
#include "framework/UserStore.h"
#include "host/Utilities.h"

namespace engine {
class Audio;
class Image;
class KeyValueStore;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine

class CommonScene;
class LoadingScene;
class MenuScene;
class GameScene;
class TextMessage;
class GameObject;
class CollisionBox;
class GameLayer;
class B2ContactListener;
class b2World;
class b2Contact;
struct b2Manifold;
struct b2ContactImpulse;
struct b2Vec2;

class GameManagerBase {
 public:
  // The game's manager, made through the registered factory on first use.
  static GameManagerBase* Instance();
  static void SetFactory(std::function<GameManagerBase*()> factory);
  // Ends the manager (the application's end; tests between cases).
  static void DestroyInstance();
  static bool HasInstance();
  // Forgets the manager without ending it (an application that died without its clean-up).
  static void AbandonInstance();
  // Makes the cross-promotion ad layer when AppConfig switches it on (the online services set it).
  static void SetZBKAdLayerMaker(std::function<GameLayer*()> maker);

  GameManagerBase();
  GameManagerBase(const GameManagerBase&) = delete;
  GameManagerBase& operator=(const GameManagerBase&) = delete;

  // --- the virtual protocol, in order ---
  virtual bool PreInit();
  virtual bool Init();
  virtual void OnInitDone();
  // With flush, writes the stored settings to disk and shows or takes away the notice that
  // progress is not being saved.
  virtual void SaveUserDefault(bool flush);
  virtual void RunSceneWithId(int sceneId, int menuId);
  virtual void ChangeLanguage(LanguageType language);
  virtual TextMessage* CreateTextMessage(const std::string& text, engine::Vec2 position, float duration,
                                         engine::Node* parent, int zOrder);
  virtual TextMessage* CreateTextMessage(const std::string& text, const std::string& fontName,
                                         engine::Vec2 position, float duration, engine::Node* parent,
                                         int zOrder);
  virtual void FreeTextMessage(TextMessage* message);
  virtual void FreeAllTextMessages();
  virtual void ReleaseAllTextMessages();
  virtual void OnApplicationEnterBackground();
  virtual void OnApplicationEnterForeground();
  // The desktop window has the focus back and the game stayed in the foreground meanwhile: a store
  // page opened before is closed now, as a return to the foreground closes it.
  void OnWindowFocusRegained();
  virtual void OnLoadingSceneDone() {}
  virtual void OnSceneFirstRun(CommonScene* /*scene*/) {}
  virtual bool IsGamePaused() = 0;
  // The pool owner's part of the trash protocol: take the object out of its live list, Cleanup and
  // park it. The base owns no pools and only ends the object's use.
  virtual void MoveToTrash(GameObject* object);
  // Where a game object's debug collision box goes; a manager that wants to see the boxes adds it
  // to its scene. Nothing here, as in the game.
  virtual void AddCollisionBox(CollisionBox* /*box*/) {}
  virtual float DeprecatedGetDeviceUnitScaleFactor() { return scaleFactor_; }
  virtual float DeprecatedGetUnitScaleFactor() { return 1.0f; }
  virtual float DeprecatedGetSizeScaleFactor();
  virtual float DeprecatedGetDesignScreenWidth();
  virtual float DeprecatedGetDesignScreenHeight();
  virtual float DeprecatedGetUserInterfaceStart();
  virtual float DeprecatedGetUserInterfaceEnd();
  virtual float GetDesktopPortraitScreenDeltaPosition();
  virtual void ShowZBKAd(int zOrder);
  virtual void HideZBKAd();
  // The store page of one of the makers' other games; false (nothing opened) for an id without an
  // entry in the store the build serves. The next return to the foreground, or of the focus to the
  // desktop window, closes it.
  virtual bool OpenAppStore(int gameId, bool fullEdition);
  virtual void OnCloseZBKAd();
  virtual void OnAppStoreClosed(bool /*closed*/) {}
  virtual void OnSocialShareDone(int result);
  virtual void OnNativeFacebookShareResult(bool /*ok*/, const std::string& /*message*/) {}
  virtual void OnLocalPlayerAuthenticationChanged() {}
  virtual void OnAchievementReported(const char* /*name*/, float /*percent*/) {}
  virtual void OnLeaderboardDismissed() {}
  virtual void OnAchievementsDismissed() {}
  virtual void OnGameCenterDismissed() {}
  virtual void OnFullscreenStateChanged(bool fullscreen);
  virtual void OnBannerAdLoaded();
  virtual void OnBannerAdExpanded();
  virtual void OnBannerAdCollapsed();
  virtual void OnInterstitialAdLoaded();
  virtual void OnInterstitialAdShow();
  virtual void OnInterstitialAdClosed();
  virtual void OnVideoAdLoaded();
  virtual void OnVideoAdLoadFailed();
  virtual void OnVideoAdDidShow();
  virtual void OnVideoAdDidHide();
  virtual void OnVideoAdVideoCompleted(bool skipped);
  // The physics world's contacts (through B2ContactListener); nothing in the base.
  virtual void OnBox2DBeginContact(b2Contact* /*contact*/) {}
  virtual void OnBox2DEndContact(b2Contact* /*contact*/) {}
  virtual void OnBox2DPreSolve(b2Contact* /*contact*/, const b2Manifold* /*oldManifold*/) {}
  virtual void OnBox2DPostSolve(b2Contact* /*contact*/, const b2ContactImpulse* /*impulse*/) {}
  virtual ~GameManagerBase();
  virtual void OnApplicationQuit();

  // --- physics ---
  // Makes the world (with the contact listener) once; later calls keep the first world.
  void CreateBox2DWorld(const b2Vec2& gravity);
  void UpdateBox2DWorld(float dt, int velocityIterations, int positionIterations);
  b2World* GetBox2DWorld() const { return box2dWorld_.get(); }

  // --- life cycle ---
  void QuitApplication();
  bool IsInitDone() const { return initDone_; }
  bool IsInBackground() const { return inBackground_; }

  // --- scenes ---
  bool IsSceneRunning(int sceneId) const;
  LoadingScene* GetLoadingScene() const { return loadingScene_; }
  MenuScene* GetMenuScene() const { return menuScene_; }
  GameScene* GetGameScene() const { return gameScene_; }

  // --- device and application ---
  bool IsTablet();
  bool IsDesktopOS() const { return false; }  // the engine reports an Android target
  bool IsTouchOS() const { return true; }
  bool PlatformRequiresQuitButton() const { return IsDesktopOS(); }
  bool IsDeviceSD() const;
  bool IsDeviceHD() const { return !IsDeviceSD(); }
  bool IsLandscape() const { return orientation_ == 0; }
  bool IsPortrait() const { return orientation_ == 1; }
  std::string GetAppVersionString();
  std::string GetAppBuildString();
  std::string GenerateUUID();
  // The store build: 1 the default store, 2 Amazon, 3 Samsung, 4 Opera; 0 while the host cannot tell.
  int GetAndroidPlatform();
  bool CanSendEmail() const { return true; }
  // Named fields: the host takes the three texts in an order of its own.
  void SendEmail(const host::EmailRequest& email);
  // The store's identifier of one of the makers' games; null when the store has no page for it.
  static const char* GetAppStoreId(int gameId, bool fullEdition, int storePlatform);
  // A store page was opened and neither the game nor the window's focus has come back since.
  bool IsStorePageOpen() const { return storePageOpen_; }
  bool IsRateAppByUserSupported() const { return true; }
  void RateAppByUserDidSignificantEvent();
  void RateApp();
  bool IsSocialShareSupported() const { return true; }

  // --- time and dates ---
  double GetTimeIntervalSinceOSRefDate() const;
  double GetTimeIntervalFromDateInLocalTime(const std::string& date, const std::string& format);
  double GetTimeIntervalBetweenDates(const std::string& a, const std::string& b);
  int GetDaysBetweenDateTimes(const std::string& a, const std::string& b);
  std::string FormatTimeToDate(double seconds);

  // --- hit tests (points in the space of the node's parent) ---
  // Raw position, anchor, content size and scale (one parent level at most), no rotation, edges in.
  static bool IsPointInNode(engine::Vec2 point, const engine::Node* node, bool mustBeVisible,
                            bool useParentTransform);
  static bool IsPointInSprite(engine::Vec2 point, const engine::Node* sprite, bool mustBeVisible,
                              bool useParentTransform) {
    return IsPointInNode(point, sprite, mustBeVisible, useParentTransform);
  }
  static bool IsPointInMenuItem(engine::Vec2 point, const engine::Node* item);

  // --- utilities ---
  int GenGameObjectUniqueId() { return nextUniqueId_++; }
  // Texture changes wait while the application is in the background.
  void SpriteSetTexture(engine::Sprite* sprite, const std::string& path);
  engine::Sprite* SpriteCreate(const std::string& path);
  void ReloadInBackgroundLoadedSprites();
  // Drops a waiting change (the sprite is kept alive while one waits).
  void ForgetDeferredTexture(engine::Sprite* sprite);
  size_t DeferredTextureCount() const { return deferredTextures_.size(); }
  float ScaleUnit(float v) const { return v; }
  float GetScaleUnitFactor() const { return 1.0f; }
  float GetScaleFactor() const { return scaleFactor_; }
  void ToggleFullscreen() {}
  void ShowCursor() {}
  void HideCursor() {}
  bool IsCursorVisible() const { return false; }
  bool GetMousePosition(float& x, float& y) const {
    x = y = 0;
    return false;
  }

  // Scales a picture of 3 (or 4) bytes per pixel to width x height RGBA with bicubic sampling;
  // null for an empty source or size. The caller owns the result.
  static std::unique_ptr<engine::Image> ResizeImage(const engine::Image& source, int width, int height);
  // R | G << 8 | B << 16 at (u, v) in [0, 1].
  static uint32_t SampleBicubic(const engine::Image& image, float u, float v);
  static const uint8_t* GetPixelClamped(const engine::Image& image, int x, int y);
  static float CubicHermite(float a, float b, float c, float d, float t);

  // --- stored settings (with the change mirror) ---
  void UserStoreSetBoolForKey(UserStore::KeyRef key, bool value, bool cloud) {
    userStore_.SetBool(key, value, cloud);
  }
  void UserStoreSetIntegerForKey(UserStore::KeyRef key, int value, bool cloud) {
    userStore_.SetInteger(key, value, cloud);
  }
  void UserStoreSetFloatForKey(UserStore::KeyRef key, float value, bool cloud) {
    userStore_.SetFloat(key, value, cloud);
  }
  void UserStoreSetDoubleForKey(UserStore::KeyRef key, double value, bool cloud) {
    userStore_.SetDouble(key, value, cloud);
  }
  void UserStoreSetStringForKey(UserStore::KeyRef key, const std::string& value, bool cloud) {
    userStore_.SetString(key, value, cloud);
  }
  bool UserStoreGetBoolForKey(UserStore::KeyRef key, bool def, bool cloud) {
    return userStore_.GetBool(key, def, cloud);
  }
  int UserStoreGetIntegerForKey(UserStore::KeyRef key, int def, bool cloud) {
    return userStore_.GetInteger(key, def, cloud);
  }
  float UserStoreGetFloatForKey(UserStore::KeyRef key, float def, bool cloud) {
    return userStore_.GetFloat(key, def, cloud);
  }
  double UserStoreGetDoubleForKey(UserStore::KeyRef key, double def, bool cloud) {
    return userStore_.GetDouble(key, def, cloud);
  }
  std::string UserStoreGetStringForKey(UserStore::KeyRef key, const std::string& def, bool cloud) {
    return userStore_.GetString(key, def, cloud);
  }
  void ClearMappedUserStoreValues() { userStore_.ClearMappedValues(); }
  void ClearUserStoreStats() { userStore_.ClearStats(); }
  const UserStore& GetUserStore() const { return userStore_; }

  // The engine services this manager works on (the application's; tests put fakes in).
  engine::KeyValueStore* GetKeyValueStore() const { return userStore_.Store(); }
  // The save notice on scene (the running one when null) as the store stands now.
  void UpdateSaveNotice(engine::Node* scene);
  void SetKeyValueStore(engine::KeyValueStore* store) {
    userStore_.SetStore(store);
    savedSinceLaunch_ = false;
  }
  engine::Audio* GetAudioEngine() const { return audio_; }
  void SetAudioEngine(engine::Audio* audio) { audio_ = audio; }

  // --- text formatting (buffers are cleared over their whole length first) ---
  static void FormatScoreText(uint64_t value, char* buffer, int length);
  static void FormatScoreText2(uint64_t value, char* buffer, int length);
  // As FormatScoreText, with a leading "-" for a value below zero.
  static void FormatSignedScoreText(int64_t value, char* buffer, int length);
  static void FormatNumberTextWithPostfix(uint64_t value, char* buffer, int length, int decimals);
  static void FormatMoneyText(double value, char* buffer, int length, int decimals);
  static void FormatTimeText(int milliseconds, char* buffer, int length, bool clock, bool padMinutes,
                             bool withHours, bool shortUnits);
  static void FormatTimeText2(double seconds, char* buffer, int length, bool longUnits);
  static void FormatTimeText3(double seconds, char* buffer, int length);
  static std::string FormatTimeTextHM(float seconds);

  // Name=value lines: one line read up to the end of the file, a NUL, "\n" or "\r" (false at the
  // end of the file); the split at the first "="; indices in the last 1, 2 or 3 characters.
  static bool LoadStringLine(std::FILE* file, std::string& line);
  static void ExtractVarAndVal(const std::string& line, std::string& name, std::string& value);
  static void ExtractVarIndex(const std::string& name, int& index);
  static void ExtractVarIndex2Digit(const std::string& name, int& index);
  static void ExtractVarIndex3Digit(const std::string& name, int& index);
  static std::string MakeVarAppendIndex(const std::string& name, int i);
  static std::string MakeVarAppendIndex2Digit(const std::string& name, int i);
  static std::string MakeVarAppendIndex3Digit(const std::string& name, int i);

  // --- fonts ---
  static std::string GetFontNameForLanguage(LanguageType language);
  static std::string GetFontNameForLanguageNoOutline(LanguageType language);
  std::string GetFontNameForCurrentLanguage() const { return GetFontNameForLanguage(GetCurrentLanguage()); }
  std::string GetFontNameForCurrentLanguageNoOutline() const {
    return GetFontNameForLanguageNoOutline(GetCurrentLanguage());
  }
  // The localisation manager keeps it.
  LanguageType GetCurrentLanguage() const;

  // --- text-message pool ---
  TextMessage* GetTextMessageFromFreeList();
  const List<TextMessage*>& ActiveTextMessages() const { return activeTextMessages_; }
  const List<TextMessage*>& FreeTextMessages() const { return freeTextMessages_; }

  // --- sprite frames by name ---
  // The map keeps its frames alive.
  void MapSpriteFrameByName(const std::string& key, const std::string& name, engine::SpriteFrame* frame);
  engine::SpriteFrame* GetSpriteFrameMappedByName(const std::string& key, const std::string& name) const;
  void ClearMappedSpriteFramesByName();
  // Whether game objects look frame names up in this map (filling it from the engine's frame cache)
  // rather than in the cache alone. Off unless switched on; the game never switches it on.
  void SetSpriteFrameMapOn(bool on) { spriteFrameMapOn_ = on; }
  bool IsSpriteFrameMapOn() const { return spriteFrameMapOn_; }

  // --- achievements ---
  void UpdateAchievement(const char* name, int progress, int total, bool onlyWhenComplete);
  void UpdateAchievement(const char* name, float percent, bool onlyWhenComplete);
  bool GetAchievementAlreadyUnlocked(const char* name);
  void SetAchievementAlreadyUnlocked(const char* name);
  static void GetAchievementUserDefaultKeyName(const char* name, char* buffer, int length);

  // --- audio ---
  // A name without an extension gets the sound's (or the music's); a plain text allocates nothing.
  int PlayAudio(std::string_view name, bool loop, float volume, bool isMusic);
  void PlayRandomAudio(const std::string& prefix, int count, const std::string& suffix);
  void PreloadAudio(const std::string& name, bool isMusic);
  void PauseAudio(int id);
  void ResumeAudio(int id);
  void StopAudio(int id);
  void PauseAllAudio();
  void ResumeAllAudio();
  void StopAllAudio();
  void EndAudio();
  static int GetInvalidAudioId();
  void SetMusicOn(bool on);
  void SetSoundsOn(bool on);
  bool IsMusicOn() const { return musicOn_; }
  bool IsSoundsOn() const { return soundsOn_; }

 protected:
  void CloseStorePage();
  // The scenes are made and retained by the game (its PreInit and Init); they live for the process.
  void SetLoadingScene(LoadingScene* scene);
  void SetMenuScene(MenuScene* scene);
  void SetGameScene(GameScene* scene);
  // Completes an audio name with the default extension when it has none.
  std::string CompleteAudioName(const std::string& name, bool isMusic) const;

  // Passes an event to the running menu scene, else to the running game scene.
  void RelayToRunningScene(const std::function<void(CommonScene*)>& fn);
  // Passes an event to the menu scene and then to the game scene, running or not.
  void RelayToExistingScenes(const std::function<void(CommonScene*)>& fn);
  void Defer(engine::Sprite* sprite, const std::string& path);

  bool initDone_ = false;
  bool musicOn_ = true;
  bool soundsOn_ = true;
  bool highDefinition_ = false;
  bool tallPhone_ = false;
  bool widePhone_ = false;
  bool notchedScreen_ = false;
  float scaleFactor_ = 1.0f;
  int orientation_ = 0;
  int designClass_ = 3;
  std::string soundExtension_ = ".mp3";
  std::string audioName_ = std::string(64, ' ');
  std::string musicExtension_ = ".mp3";
  List<TextMessage*> freeTextMessages_;
  List<TextMessage*> activeTextMessages_;
  LoadingScene* loadingScene_ = nullptr;
  MenuScene* menuScene_ = nullptr;
  GameScene* gameScene_ = nullptr;
  GameLayer* zbkAdLayer_ = nullptr;  // the cross-promotion ad layer, made only when switched on
  int nextUniqueId_ = -1;
  int storePlatform_ = 0;
  bool inBackground_ = false;
  bool storePageOpen_ = false;
  std::map<engine::Sprite*, std::string> deferredTextures_;
  std::unique_ptr<B2ContactListener> contactListener_;
  std::unique_ptr<b2World> box2dWorld_;  // goes before the listener it reports to
  std::map<std::string, std::map<std::string, engine::RefPtr<engine::SpriteFrame>>> mappedSpriteFrames_;
  bool spriteFrameMapOn_ = false;
  UserStore userStore_;
  bool savedSinceLaunch_ = false;  // a save has reached the disk since the store was set
  engine::Audio* audio_ = nullptr;
};

// Every subsystem reaches the game manager through this.
inline GameManagerBase* sharedGameManager() { return GameManagerBase::Instance(); }
