// What the stand-ins draw over the game: the ad's panel takes the keys and touches while it is up
// (Esc and its Skip control end the ad as skipped), a notice closes on a tap or Esc, and a link
// that no program could open says so.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "StandInTest.h"
#include "engine/InputListeners.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "host/CallLog.h"
#include "host/Links.h"
#include "host/StandInPanels.h"
#include "plugins/DesktopServices.h"

namespace {

using Phase = engine::TouchDispatcher::Phase;

class StandInPanelsTest : public standin::StandInTest {
 protected:
  void SetUp() override {
    StandInTest::SetUp();
    panels.attach();
    scene = engine::Node::create();
    scene->retain();
    scene->onEnter();
    keys = engine::KeyboardListener::create(scene);
    keys->onKeyPressed = [this](int key) { gameKeys.push_back(key); };
    engine::InputDispatcher::shared().addKeyboardListener(keys);
    touches = engine::TouchListener::create(scene);
    touches->onTouchBegan = [this](engine::Touch*) {
      ++gameTouches;
      return true;
    };
    engine::TouchDispatcher::shared().addListener(touches);
  }
  void TearDown() override {
    engine::InputDispatcher::shared().reset();
    engine::TouchDispatcher::shared().reset();
    panels.detach();
    scene->onExit();
    scene->release();
    StandInTest::TearDown();
  }
  static void Tap(engine::Vec2 at) {
    engine::TouchDispatcher::shared().touchesBegan(0, at);
    engine::TouchDispatcher::shared().touchesEnded(0, at);
  }
  host::StandInPanels& panels = host::StandInPanels::shared();
  engine::Node* scene = nullptr;
  engine::KeyboardListener* keys = nullptr;
  engine::TouchListener* touches = nullptr;
  std::vector<int> gameKeys;
  int gameTouches = 0;
};

TEST_F(StandInPanelsTest, TheAdPanelTakesTheInputAndEscOrSkipEndItSkipped) {
  for (bool byEscape : {true, false}) {
    SCOPED_TRACE(byEscape);
    std::vector<bool> ends;
    ASSERT_TRUE(
        host::AdScreen::shared().start("Unity Ads video", [&](bool watched) { ends.push_back(watched); }));
    EXPECT_TRUE(panels.covering());
    EXPECT_EQ(host::StandInPanels::countdownText(), "3 s left");
    frame(1.5);
    EXPECT_EQ(host::StandInPanels::countdownText(), "2 s left");
    engine::InputDispatcher::shared().keyPressed('a');
    Tap({10, 10});  // beside the Skip control: nothing
    EXPECT_TRUE(host::AdScreen::shared().isShowing());
    EXPECT_EQ(gameKeys, std::vector<int>{});
    EXPECT_EQ(gameTouches, 0);
    if (byEscape)
      engine::InputDispatcher::shared().keyPressed(host::StandInPanels::kEscapeKey);
    else
      Tap(panels.skipCentre());
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(panels.covering());
  }
  // Without a panel up the game hears its input again.
  engine::InputDispatcher::shared().keyPressed('a');
  Tap({10, 10});
  EXPECT_EQ(gameKeys, std::vector<int>{'a'});
  EXPECT_EQ(gameTouches, 1);
}

TEST_F(StandInPanelsTest, ANoticeClosesOnATapOrEscAndAnAdComesFirst) {
  panels.showNotice(host::StandInPanels::Notice::Leaderboards);
  EXPECT_EQ(panels.noticeTitle(), "Leaderboards");
  EXPECT_NE(panels.noticeText().find("keeps on this computer, in its data folder"), std::string::npos);
  Tap({700, 900});
  EXPECT_FALSE(panels.noticeShowing());
  EXPECT_EQ(gameTouches, 0);
  panels.showNotice(host::StandInPanels::Notice::Achievements);
  host::AdScreen::shared().start("Chartboost video", [](bool) {});
  engine::InputDispatcher::shared().keyPressed(host::StandInPanels::kEscapeKey);  // the ad's
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
  EXPECT_TRUE(panels.noticeShowing());
  engine::InputDispatcher::shared().keyPressed(host::StandInPanels::kEscapeKey);
  EXPECT_FALSE(panels.noticeShowing());
  EXPECT_EQ(gameKeys, std::vector<int>{});
}

// A folder on PATH holding an "xdg-open" that ends with the given status, or none.
class OpenerTest : public StandInPanelsTest {
 protected:
  void SetUp() override {
    StandInPanelsTest::SetUp();
    const char* path = std::getenv("PATH");
    oldPath = path ? path : "";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("PATH", dir.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath.c_str(), 1);
    std::filesystem::remove_all(dir);
    StandInPanelsTest::TearDown();
  }
  void Opener(int status) {
    const std::filesystem::path file = dir / "xdg-open";
    std::ofstream(file) << "#!/bin/sh\nexit " << status << "\n";
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  }
  // Frames of a quarter second until the notice shows or about three seconds have passed.
  bool NoticeWithin() {
    for (int i = 0; i < 60 && !panels.noticeShowing(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      frame(0.25);
    }
    return panels.noticeShowing();
  }
  std::string oldPath;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("gushmore-opener-" + std::to_string(::getpid()));
};

TEST_F(OpenerTest, ALinkNoProgramCouldOpenSaysSo) {
  EXPECT_FALSE(host::openWithDesktopOpener("https://example.org/"));  // no opener at all
  EXPECT_EQ(panels.noticeTitle(), "Cannot open the page");
  panels.closeNotice();
  Opener(3);  // xdg-open's "no program for this link"
  EXPECT_TRUE(host::openWithDesktopOpener("https://example.org/"));
  EXPECT_TRUE(NoticeWithin());
  panels.closeNotice();
  Opener(0);
  EXPECT_TRUE(host::openWithDesktopOpener("https://example.org/"));
  EXPECT_FALSE(NoticeWithin());
}

// Rating opens the game's store page as a link does: headless (no link handler) it is recorded and
// the notice says it cannot be shown; in the window it goes to xdg-open, and the notice says so, or
// that it could not be opened.
TEST_F(OpenerTest, RatingSaysWhereTheStorePageWent) {
  plugins::DesktopReview review;
  review.setStorePage("market://details?id=com.zelbrook.gushmore");
  review.rate();
  EXPECT_EQ(panels.noticeTitle(), "Rate the game");
  EXPECT_NE(panels.noticeText().find("cannot be shown here"), std::string::npos) << panels.noticeText();
  const host::Call* link = host::desktopCalls().last("openLink");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(std::get<std::string>(link->args.at(0)), "market://details?id=com.zelbrook.gushmore");
  panels.closeNotice();

  host::setLinkHandler([](const std::string& url) { host::openWithDesktopOpener(url); });
  review.rate();  // no xdg-open on PATH
  EXPECT_EQ(panels.noticeTitle(), "Cannot open the page");
  panels.closeNotice();
  Opener(0);
  review.rate();
  EXPECT_EQ(panels.noticeTitle(), "Rate the game");
  EXPECT_NE(panels.noticeText().find("handed to xdg-open"), std::string::npos) << panels.noticeText();
  panels.closeNotice();
  EXPECT_FALSE(NoticeWithin());
  Opener(3);  // started, then no program for the link
  review.rate();
  panels.closeNotice();
  EXPECT_TRUE(NoticeWithin());
  EXPECT_EQ(panels.noticeTitle(), "Cannot open the page");
  host::setLinkHandler(nullptr);
}

TEST_F(StandInPanelsTest, ASetAsideNoticeNamesTheKeptFile) {
  panels.showSetAside("Damaged save set aside", "The saved game could not be read.",
                      "/home/p/.local/share/gushmore/settings.sqlite.broken-1700000000");
  EXPECT_EQ(panels.noticeTitle(), "Damaged save set aside");
  EXPECT_EQ(panels.noticeText(),
            "The saved game could not be read. The damaged file is kept in the data folder as "
            "settings.sqlite.broken-1700000000.");
}

}  // namespace
