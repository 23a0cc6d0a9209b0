/*
 * Shared helpers that reach the window, the game manager and the menu scene on behalf of the
 * screens. They keep no state of their own.
 */
#include "screens/ScreenSupport.h"

#include <climits>

#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/MainLayer.h"
#include "screens/FullscreenLayer.h"

namespace screens {

engine::Vec2 Centre(float dy) {
  const engine::Size size = engine::Window::shared().visibleSize();
  return {size.width / 2, size.height / 2 + dy};
}

void Play(const char* sound) { sharedGameManager()->PlayAudio(sound, false, 1.0f, false); }

void CloseOverlay(MenuLayer* screen) {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (menus && menus->GetVisibleOverlayMenu() == screen) menus->HideOverlayMenu(false);
}

void FormatCountdown(double seconds, char (&text)[32]) {
  // Bounded before the conversion: a time far ahead (a clock set back, an edited save) stays a number.
  double ms = seconds * 1000;
  // Written as a negation so that a NaN, which fails every comparison, also becomes 0.
  if (!(ms > 0)) ms = 0;
  // The cap is about 24.8 days. Converting a larger double to int would be undefined.
  if (ms > INT_MAX) ms = INT_MAX;
  GameManagerBase::FormatTimeText(static_cast<int>(ms), text, sizeof text, false, false, false, false);
}

bool IsBaseTag(int tag) {
  return tag == FullscreenLayer::kTagBack || tag == FullscreenLayer::kTagHome ||
         tag == FullscreenLayer::kTagShare || tag == FullscreenLayer::kTagCashDialogYes ||
         tag == FullscreenLayer::kTagCashDialogBack;
}

void FreeUnusedTextures() {
  GameManagerBase* gm = sharedGameManager();
  if (gm && gm->IsInBackground()) {
    // Only a flag is set in the background, and without a main layer the request is dropped.
    if (MainLayer* main = FullscreenLayer::GetMainLayer()) main->deferredTextureCleanup = true;
  } else {
    engine::TextureCache::shared().removeUnusedTextures();
  }
}

}  // namespace screens
