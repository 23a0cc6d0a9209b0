/*
 * Relays the events a scene receives to its child layers. Most go to hidden layers too, so those
 * are up to date when shown; the end of a video and the moves to background and foreground go to
 * visible layers only. The background layer is an ordinary child that is also remembered by
 * pointer, so it gets the events with the others.
 */
#include "framework/CommonScene.h"

#include <vector>

#include "engine/Window.h"
#include "framework/CommonLayer.h"
#include "framework/GameManagerBase.h"

// Visibility is tested just before each call, so a layer hidden by an earlier handler is skipped.
// A layer added during the walk misses the event, and one removed still gets it.
template <class Fn>
void CommonScene::ForEachLayer(bool visibleOnly, Fn fn) {
  // A handler may change the children; walk a retained copy.
  std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
  for (auto& child : children) {
    auto* layer = dynamic_cast<CommonLayer*>(child.get());
    if (layer && (!visibleOnly || layer->isVisible())) fn(layer);
  }
}

bool CommonScene::init() {
  if (!engine::Scene::init()) return false;
  defaultMenuId_ = -1;
  firstRun_ = true;
  backgroundLayer_ = nullptr;
  return true;
}

void CommonScene::onEnter() {
  engine::Scene::onEnter();
  if (!firstRun_) return;
  // Cleared before the call, so the handler already sees IsFirstRun as false and entering again
  // cannot repeat it.
  firstRun_ = false;
  if (GameManagerBase::HasInstance()) sharedGameManager()->OnSceneFirstRun(this);
}

void CommonScene::OnSceneRun() { ShowBackgroundLayer(); }
void CommonScene::OnHide() { HideBackgroundLayer(); }

void CommonScene::OnBannerAdLoaded() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnBannerAdLoaded(); });
}
void CommonScene::OnBannerAdExpanded() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnBannerAdExpanded(); });
}
void CommonScene::OnBannerAdCollapsed() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnBannerAdCollapsed(); });
}
void CommonScene::OnInterstitialAdLoaded() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnInterstitialAdLoaded(); });
}
void CommonScene::OnInterstitialAdClosed() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnInterstitialAdClosed(); });
}
void CommonScene::OnVideoAdLoaded() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnVideoAdLoaded(); });
}
void CommonScene::OnVideoAdLoadFailed() {
  ForEachLayer(false, [](CommonLayer* l) { l->OnVideoAdLoadFailed(); });
}
void CommonScene::OnSocialShareDone(int result) {
  ForEachLayer(false, [result](CommonLayer* l) { l->OnSocialShareDone(result); });
}
void CommonScene::OnLanguageChanged(LanguageType oldLanguage, LanguageType newLanguage) {
  ForEachLayer(false, [=](CommonLayer* l) { l->OnLanguageChanged(oldLanguage, newLanguage); });
}
void CommonScene::OnVideoAdDidHide() {
  ForEachLayer(true, [](CommonLayer* l) { l->OnVideoAdDidHide(); });
}
void CommonScene::OnVideoAdVideoCompleted(bool skipped) {
  ForEachLayer(true, [skipped](CommonLayer* l) { l->OnVideoAdVideoCompleted(skipped); });
}
void CommonScene::OnApplicationEnterBackground() {
  ForEachLayer(true, [](CommonLayer* l) { l->OnApplicationEnterBackground(); });
}
void CommonScene::OnApplicationEnterForeground() {
  ForEachLayer(true, [](CommonLayer* l) { l->OnApplicationEnterForeground(); });
}

void CommonScene::OnFullscreenStateChanged(bool /*fullscreen*/) {
  // The size comes from the window, so the window must have changed before this is called.
  engine::Size frame = engine::Window::shared().frameSize();
  ForEachLayer(false, [frame](CommonLayer* l) { l->OnScreenResolutionChanged(frame.width, frame.height); });
  // A background layer is one of the children, so it has been told already.
}

void CommonScene::AddBackgroundLayer(CommonLayer* layer, int zOrder) {
  if (!layer) return;
  backgroundLayer_ = layer;
  // ShowBackgroundLayer acts only on a hidden layer, so starting hidden makes its first call run
  // OnShow.
  layer->setVisible(false);
  addChild(layer, zOrder);
}

void CommonScene::RemoveBackgroundLayer() {
  if (!backgroundLayer_) return;
  removeChild(backgroundLayer_, false);
  // The pointer does not keep the layer alive, so it must not outlast the removal.
  backgroundLayer_ = nullptr;
}

// The visibility test keeps repeated calls from running OnShow twice; it relies on OnShow making
// the layer visible.
void CommonScene::ShowBackgroundLayer() {
  if (backgroundLayer_ && !backgroundLayer_->isVisible()) backgroundLayer_->OnShow();
}

void CommonScene::HideBackgroundLayer() {
  if (backgroundLayer_ && backgroundLayer_->isVisible()) backgroundLayer_->OnHide();
}
