#pragma once
// The base of the game's scenes: a default menu id, a first-run hook and an optional background
// layer; relays application, ad, share, language and resolution events to the layers it holds.
#include "engine/Scene.h"
#include "framework/Language.h"

class CommonLayer;

class CommonScene : public engine::Scene {
 public:
  static CommonScene* create() { return engine::makeNode<CommonScene>(); }
  bool init() override;
  void onEnter() override;
  void onExit() override { engine::Scene::onExit(); }
  const char* typeName() const override { return "CommonScene"; }

  virtual void OnSceneRun();
  virtual void OnHide();
  virtual void OnBannerAdLoaded();
  virtual void OnBannerAdExpanded();
  virtual void OnBannerAdCollapsed();
  virtual void OnInterstitialAdLoaded();
  virtual void OnInterstitialAdClosed();
  virtual void OnVideoAdLoaded();
  virtual void OnVideoAdLoadFailed();
  virtual void OnVideoAdDidHide();
  virtual void OnVideoAdVideoCompleted(bool skipped);
  virtual void OnSocialShareDone(int result);
  virtual void OnLanguageChanged(LanguageType oldLanguage, LanguageType newLanguage);
  virtual void OnApplicationEnterBackground();
  virtual void OnApplicationEnterForeground();
  virtual void OnFullscreenStateChanged(bool fullscreen);

  void SetDefaultMenuId(int menuId) { defaultMenuId_ = menuId; }
  int GetDefaultMenuId() const { return defaultMenuId_; }
  bool IsFirstRun() const { return firstRun_; }

  void AddBackgroundLayer(CommonLayer* layer, int zOrder);
  void RemoveBackgroundLayer();
  void ShowBackgroundLayer();
  void HideBackgroundLayer();
  CommonLayer* GetBackgroundLayer() const { return backgroundLayer_; }

 protected:
  // Calls fn for every child that is a CommonLayer, in child order (only the visible ones when asked).
  template <class Fn>
  void ForEachLayer(bool visibleOnly, Fn fn);

  int defaultMenuId_ = -1;
  bool firstRun_ = true;
  CommonLayer* backgroundLayer_ = nullptr;  // one of our children
};
