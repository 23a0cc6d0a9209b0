// Window events into touches and lifecycle calls, fed with made-up SDL events (no window needed).
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "engine/sdl/SdlInput.h"

namespace {

using engine::SdlInput;
using engine::Vec2;

constexpr int kW = 768, kH = 1024;  // the window, in window coordinates

SDL_Event mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Window::shared().setFrameSize({float(kW), float(kH)});
    node = engine::Node::create();
    node->retain();
    node->onEnter();  // a running tree: its listener is offered touches
    auto* l = engine::TouchListener::create(node);
    l->onTouchBegan = [this](engine::Touch* t) {
      log.push_back("began " + std::to_string(t->id) + at(t->location));
      return true;
    };
    l->onTouchMoved = [this](engine::Touch* t) {
      log.push_back("moved " + std::to_string(t->id) + at(t->location));
    };
    l->onTouchEnded = [this](engine::Touch* t) {
      log.push_back("ended " + std::to_string(t->id) + at(t->location));
    };
    l->onTouchCancelled = [this](engine::Touch* t) { log.push_back("cancelled " + std::to_string(t->id)); };
    engine::TouchDispatcher::shared().addListener(l);
  }
  void TearDown() override {
    engine::TouchDispatcher::shared().reset();
    node->onExit();
    node->release();
    engine::ReleasePool::shared().drain();
  }
  static std::string at(Vec2 p) { return " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }
  void feed(const SDL_Event& e) { input.handle(e, kW, kH); }

  engine::Node* node = nullptr;
  std::vector<std::string> log;
  SdlInput input{{[this] { log.push_back("background"); }, [this] { log.push_back("foreground"); },
                  [this] { log.push_back("refocused"); }, [this] { log.push_back("quit"); }}};
};

using Log = std::vector<std::string>;

TEST_F(SdlInputTest, TheMouseIsTouchZeroInDesignPoints) {
  feed(mouse(SDL_MOUSEMOTION, 10, 10));  // no button down: nothing
  feed(mouse(SDL_MOUSEBUTTONDOWN, 384, 512));
  feed(mouse(SDL_MOUSEBUTTONDOWN, 300, 300, SDL_BUTTON_RIGHT));  // other buttons are not touches
  feed(mouse(SDL_MOUSEMOTION, 0, 0));
  feed(mouse(SDL_MOUSEBUTTONUP, 768, 1024));
  feed(mouse(SDL_MOUSEBUTTONUP, 768, 1024));  // a second release is nothing
  // 2 design points per window pixel, y turned upwards.
  EXPECT_EQ(log, (Log{"began 0 768,1024", "moved 0 0,2048", "ended 0 1536,0"}));
}

TEST_F(SdlInputTest, MouseEventsMadeUpFromFingersAreLeftToTheFingers) {
  feed(mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  feed(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  feed(mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  feed(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
  EXPECT_EQ(log, (Log{"began 1 768,1536", "ended 1 768,1536"}));
}

TEST_F(SdlInputTest, FingersGetTheSmallestFreeIdsAfterTheMouse) {
  feed(finger(SDL_FINGERDOWN, 1000, 0.0f, 0.0f));
  feed(finger(SDL_FINGERDOWN, 2000, 1.0f, 1.0f));
  feed(finger(SDL_FINGERMOTION, 2000, 0.5f, 0.5f));
  feed(finger(SDL_FINGERUP, 1000, 0.0f, 0.0f));
  feed(finger(SDL_FINGERDOWN, 3000, 0.25f, 0.75f));  // takes the freed id 1
  feed(finger(SDL_FINGERMOTION, 4000, 0.5f, 0.5f));  // never went down
  feed(finger(SDL_FINGERUP, 3000, 0.25f, 0.75f));
  feed(finger(SDL_FINGERUP, 2000, 0.5f, 0.5f));
  EXPECT_EQ(log, (Log{"began 1 0,2048", "began 2 1536,0", "moved 2 768,1024", "ended 1 0,2048",
                      "began 1 384,512", "ended 1 384,512", "ended 2 768,1024"}));
}

// Window events with presses around them: what the game hears of the background, the foreground
// and the focus, and which touches it takes (none in the background).
struct Sequence {
  const char* name;
  std::vector<SDL_Event> events;
  Log log;
  bool background;  // at the end
};

void PrintTo(const Sequence& sequence, std::ostream* os) { *os << sequence.name; }

SDL_Event quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

class SdlInputSequenceTest : public SdlInputTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(SdlInputSequenceTest, WhatTheGameHears) {
  for (const SDL_Event& e : GetParam().events) feed(e);
  EXPECT_EQ(log, GetParam().log);
  EXPECT_EQ(input.inBackground(), GetParam().background);
}

// clang-format off
const Sequence kSequences[] = {
    // Another window takes the focus: the press down is lost, play goes on, the return is heard.
    {"FocusLostCancelsThePressDownAndPlayGoesOn",
     {mouse(SDL_MOUSEBUTTONDOWN, 0, 1024), window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_LOST),
      mouse(SDL_MOUSEBUTTONUP, 0, 1024), mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10),
      window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {"began 0 0,0", "cancelled 0", "began 0 20,2028", "ended 0 20,2028", "refocused"}, false},
    // Each return of the focus is heard (a store page opened meanwhile closes at the first).
    {"EachReturnOfTheFocusIsHeard",
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_FOCUS_LOST),
      window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {"refocused", "refocused"}, false},
    {"MinimisedGoesToTheBackgroundOnceAndRestoredComesBack",
     {mouse(SDL_MOUSEBUTTONDOWN, 0, 1024), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
      mouse(SDL_MOUSEBUTTONUP, 0, 1024), mouse(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
      mouse(SDL_MOUSEBUTTONUP, 10, 10), window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED),
      mouse(SDL_MOUSEBUTTONDOWN, 10, 10)},
     {"began 0 0,0", "cancelled 0", "background", "foreground", "began 0 20,2028"}, false},
    // Some window managers give the focus back before the restore.
    {"TheFocusBackWhileMinimisedWaitsForTheRestore",
     {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_GAINED),
      mouse(SDL_MOUSEBUTTONDOWN, 10, 10), mouse(SDL_MOUSEBUTTONUP, 10, 10)},
     {"background"}, true},
    {"TheRestoreAfterTheFocusBringsTheGameBack",
     {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED),
      window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {"background", "foreground", "refocused"}, false},
    // X11 sends a hidden-shown pair while a window opens: no lifecycle events.
    {"HiddenAndShownAreNothing",
     {window(SDL_WINDOWEVENT_HIDDEN), window(SDL_WINDOWEVENT_SHOWN), mouse(SDL_MOUSEBUTTONDOWN, 10, 10)},
     {"began 0 20,2028"}, false},
    {"QuitIsHeardInTheBackgroundToo",
     {window(SDL_WINDOWEVENT_MINIMIZED), quit()},
     {"background", "quit"}, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(WindowEvents, SdlInputSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

}  // namespace
