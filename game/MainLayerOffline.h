#pragma once
// Time spent away from the game, replayed into production when play begins again, and what the
// replay asks of the screens above this folder (the popups that may or may not be hidden, the
// welcome-back screen).
#include "game/BigNumber.h"

class MenuLayer;

namespace offline {

// No replayed chunk is longer than this.
constexpr double kChunkSeconds = 7200;
// Past a week away nothing changes any more (stacks full, constructions done, tickets full), so
// the replay stops there; the player is still shown the real time away.
constexpr double kMaxReplaySeconds = 7 * 86400.0;

// The seconds to replay from a save stamp up to now: 0 when there is no stamp, the stamp is
// damaged (not finite, negative) or lies ahead of the clock.
double AwaySeconds(double timestamp, double now);
// Whether a stamp is unusable and must be replaced by now: damaged, or ahead of the clock.
bool NeedsRestamp(double timestamp, double now);
// The next chunk of `rest` seconds: it never crosses the end of a temporary investor hire (index
// not -1 and countdown above 0), and never exceeds kChunkSeconds.
double NextChunk(double rest, int hiredIndex, float hireTimeLeft);

}  // namespace offline

// The screens the catch-up looks at live in folders above the main layer; they install this.
class OfflineServices {
 public:
  virtual ~OfflineServices() = default;
  // Whether the shown screen may be hidden now (a popup that is mid-reward may not).
  virtual bool CanHide(MenuLayer* /*screen*/) { return true; }
  // Seconds until the stack of a platform kind is full (0 when unknown).
  virtual float GetOilStackCapacityTimeLeft(int /*kind*/) { return 0; }
};
