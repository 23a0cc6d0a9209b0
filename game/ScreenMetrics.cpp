/*
 * Answers each layout question at the moment it is asked, from the game manager or the shared
 * window, and stores no measure itself, so a caller that keeps a result must ask again to see a
 * change.
 */
#include "game/ScreenMetrics.h"

#include "engine/Window.h"
#include "game/GameManager.h"

namespace screen {

float Unit() { return sharedGameManager() ? sharedGameManager()->GetScaleUnitFactor() : 1.0f; }

engine::Size WindowSize() { return engine::Window::shared().visibleSize(); }

float TopInset() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetContentDeltaY() : 0.0f;
}

}  // namespace screen
