#pragma once
// Small helpers every screen file uses: where the window's centre is, a one-shot sound, closing
// the screen when it is the overlay shown, and which tags the screen base handles itself.
#include "engine/Geometry.h"

class MenuLayer;

namespace screens {

// The visible window's centre, moved dy points up.
engine::Vec2 Centre(float dy = 0);
// A sound effect once, at full volume.
void Play(const char* sound);
// Hides the overlay when it is this screen.
void CloseOverlay(MenuLayer* screen);
// Back, home, share and the not-enough-cash dialog's buttons go on to the screen's base.
bool IsBaseTag(int tag);

}  // namespace screens
