#pragma once
// A platform under test with the game's pictures and fonts found, so its page is made of real
// sprites and labels.
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

class PageTest : public PlatformTest {
 protected:
  void SetUp() override {
    saved_ = engine::Files::shared().searchPaths();
    engine::Files::shared().setSearchPaths(
        {"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    PlatformTest::SetUp();
  }
  void TearDown() override {
    PlatformTest::TearDown();
    engine::Files::shared().setSearchPaths(saved_);
  }
  // Engine frames: actions, then every scheduled update (the platform's among them).
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      clock_ += 1.0 / 60;
      engine::Director::shared().runFrame(clock_);
    }
  }
  static bool Visible(const engine::Node* node) { return node && node->isVisible(); }
  static std::string Text(const engine::Label* label) { return label ? label->getString() : "<none>"; }
  // A touch going down at a point of the page (kind 0 sits at the origin).
  bool TouchAt(PlatformLayer* p, engine::Vec2 at) {
    engine::Touch touch;
    touch.id = 1;
    touch.location = touch.previous = touch.start = at;
    return p->HandleTouchesForSwipePages(&touch);
  }

 private:
  std::vector<std::string> saved_;
  double clock_ = 5000;
};
