#pragma once
// Small helpers every screen file uses: where the window's centre is, a one-shot sound, closing
// the screen when it is the overlay shown, a countdown's text, which tags the screen base handles
// itself, and the body of a typed opener.
#include "engine/Geometry.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameIds.h"

class MenuLayer;

namespace screens {

// The visible window's centre, moved dy points up.
engine::Vec2 Centre(float dy = 0);
// A sound effect once, at full volume.
void Play(const char* sound);
// Hides the overlay when it is this screen.
void CloseOverlay(MenuLayer* screen);
// A countdown of seconds as the game's short time text ("1h 2m 3s"); a time below 0 or not a
// number shows as 0, one beyond the formatter's int milliseconds as the longest it can show.
void FormatCountdown(double seconds, char (&text)[32]);
// Back, home, share and the not-enough-cash dialog's buttons go on to the screen's base.
bool IsBaseTag(int tag);
// Drops the textures no node uses any more, as a screen with large pictures does when it hides;
// while the game is in the background it only marks the main layer's deferred clean-up.
void FreeUnusedTextures();

// A typed opener's body: the screen with that menu id is primed (when it is a Screen), then shown.
template <class Screen, class Prime>
void ShowPrimed(MenuLayerId id, Prime&& prime) {
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  if (!menus) return;
  if (auto* screen = dynamic_cast<Screen*>(menus->GetMenuLayer(id))) prime(*screen);
  menus->ShowMenu(id);
}

}  // namespace screens
