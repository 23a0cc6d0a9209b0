#pragma once
// The one way the game tells a screen something it shows came due: the screen implements the
// listener of that news, and the game tells it through TellIfShown (or TellScreen, for a screen
// that keeps state of its own while hidden). The listeners are declared here so that the game
// needs no screen's class.
#include <type_traits>

#include "game/GameIds.h"

class MenuLayer;

// A skill finished learning (the classroom).
class SkillLearnedListener {
 public:
  virtual ~SkillLearnedListener() = default;
  virtual void OnSkillLearned() = 0;
};

// A town building is done (the town).
class TownBuildDoneListener {
 public:
  virtual ~TownBuildDoneListener() = default;
  virtual void OnBuildDone() = 0;
};

// The free spin came due (the wheel).
class FreeSpinReadyListener {
 public:
  virtual ~FreeSpinReadyListener() = default;
  virtual void OnFreeSpinReady() = 0;
};

// A free quiz ticket arrived (the quiz).
class FreeTicketReadyListener {
 public:
  virtual ~FreeTicketReadyListener() = default;
  virtual void OnFreeTicketReady() = 0;
};

// The screen with that menu id in the running menu scene: any (Reach::Any) or only while it is
// an overlay shown (Reach::Shown); null when there is none.
enum class Reach { Shown, Any };
MenuLayer* ScreenToTell(MenuLayerId menu, Reach reach);

// The screen hears the news through the hook, with the hook's arguments, when it listens; true
// when it did.
template <class Listener, class... Params>
bool TellScreen(MenuLayerId menu, void (Listener::*hook)(Params...), Reach reach = Reach::Any,
                std::type_identity_t<Params>... args) {
  auto* listener = dynamic_cast<Listener*>(ScreenToTell(menu, reach));
  if (!listener) return false;
  (listener->*hook)(args...);
  return true;
}

// The same, only while the screen is an overlay shown.
template <class Listener, class... Params>
bool TellIfShown(MenuLayerId menu, void (Listener::*hook)(Params...), std::type_identity_t<Params>... args) {
  return TellScreen(menu, hook, Reach::Shown, args...);
}
