#pragma once
// What the reward popups' tests share: the launched game with stand-in platforms whose state and
// level a test sets, every timed popup put far ahead so that none opens by itself, time in
// frames of 1/60 s, and a task's progress.
#include <memory>

#include "game/Task.h"
#include "tests/game/StubPlatformPart.h"
#include "tests/screens/ScreensFixture.h"

// A platform whose state and level the test sets.
class SettablePlatform : public StubPlatformPart {
 public:
  SettablePlatform() : node_(engine::Node::create()) {}
  engine::Node* GetPlatformNode() override { return node_.get(); }

 private:
  engine::RefPtr<engine::Node> node_;
};

class RewardScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    GameManager::SetPlatformFactory([this](int kind) {
      platforms_[kind] = std::make_unique<SettablePlatform>();
      return platforms_[kind].get();
    });
    Start();
    Main()->NextFreeGiftTime = Now() + 1e6;
    Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    Main()->setCrisisType(0);
    Menus()->HideOverlayMenu(false);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    GameManager::SetPlatformFactory(nullptr);
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame(1.0f / 60);
  }
  int TaskCount(int id) { return Main()->GetTask(id)->GetProgressCount(); }

  std::unique_ptr<SettablePlatform> platforms_[kPlatformKindCount];
};
