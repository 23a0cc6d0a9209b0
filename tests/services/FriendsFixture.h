#pragma once
// The game started for the friends' screens: a writable folder of its own for the cached profile
// pictures, downloads answered by the test, and no reward popup opening by itself.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Http.h"
#include "tests/screens/ScreensFixture.h"

class FriendsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    savedWritable_ = engine::Files::shared().writablePath();
    folder_ = std::filesystem::temp_directory_path() / ("gushmore-friends-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::Files::shared().setWritablePath(folder_.string());
    engine::Http::setShared(&http);
    Start();
    Main()->NextFreeGiftTime = Main()->NextFreeSpinAndWinTime = Now() + 1e6;
    Main()->NextFreeQuizTicketTime = 0;
    Main()->setCrisisOccurrenceTime(Now() + 1e6);
    Main()->setCrisisType(0);
    Menus()->HideOverlayMenu(false);
  }
  void TearDown() override {
    ScreensTest::TearDown();
    engine::Http::setShared(nullptr);
    engine::Files::shared().setWritablePath(savedWritable_);
    std::filesystem::remove_all(folder_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  engine::FakeHttp http;
  std::filesystem::path folder_;
  std::string savedWritable_;
};
