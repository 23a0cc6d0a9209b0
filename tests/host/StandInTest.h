#pragma once
// Shared set-up for the stand-in tests: a fixed clock, no delayed work or ad left from another test,
// nothing installed, and helpers that run engine frames and record what the game would receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/MainQueue.h"
#include "host/AdScreen.h"
#include "host/Delay.h"
#include "host/Host.h"
#include "plugins/Kit.h"

namespace standin {

// The drain runs what is still queued while the host and plugins are in place; both are taken out
// only after it. The observer is removed after the ad screen's reset, so it is still set while
// that runs.
inline void resetAll() {
  engine::Clock::shared().setFixed(1000.0);
  host::clearDelayed();
  host::AdScreen::shared().reset();
  host::AdScreen::shared().setObserver(nullptr);
  engine::MainQueue::shared().drain();
  engine::Director::shared().end();
  host::install(nullptr, nullptr, nullptr);
  plugins::install(nullptr);
}

// A fixture that overrides SetUp or TearDown has to call these as well, or the singletons keep the
// previous test's state.
class StandInTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }

  // One engine frame of dt seconds, as the program runs them.
  static void frame(double dt = 1.0 / 60) {
    // The clock moves first, so the frame already sees the new time.
    engine::Clock::shared().advance(dt);
    engine::Director::shared().runFrame(engine::Clock::shared().now());
  }
  // Frames of 1/60 s until the clock has moved on by seconds.
  static void runFor(double seconds) {
    // The last frame may pass the end by up to 1/60 s. A span of zero runs no frame.
    double end = engine::Clock::shared().now() + seconds;
    while (engine::Clock::shared().now() < end) frame();
  }
};

struct AdEvents : host::AdNativeSink {
  std::vector<std::string> events;
  void onAdShow(const std::string& p, const std::string& n) override {
    events.push_back("show " + p + " " + n);
  }
  void onAdHide(const std::string& p, const std::string& n) override {
    events.push_back("hide " + p + " " + n);
  }
  void onVideoAdCompleted(bool skipped) override {
    events.push_back(skipped ? "completed skipped" : "completed");
  }
  void onVungleInitialized() override { events.push_back("vungle initialized"); }
  void onVungleAdCompleted(bool skipped, const std::string& p) override {
    events.push_back(std::string(skipped ? "vungle skipped " : "vungle completed ") + p);
  }
  void onAdLoaded(const std::string& p, const std::string& n) override {
    events.push_back("loaded " + p + " " + n);
  }
  void onAdLoadFailed(const std::string& p, const std::string& n) override {
    events.push_back("failed " + p + " " + n);
  }
};

struct SocialEvents : host::SocialNativeSink {
  std::vector<std::string> events;
  void onLogin(bool ok) override { events.push_back(ok ? "login ok" : "login fail"); }
  void onFetchMeDetails(bool ok) override { events.push_back(ok ? "me ok" : "me fail"); }
  void onFetchFriendsDetails(bool ok) override { events.push_back(ok ? "friends ok" : "friends fail"); }
  // Bars part the fields, so an empty one stays visible: "request r1|hi||200" has no third text.
  void onFetchPendingGameRequest(const std::string& id, const std::string& message, const std::string& third,
                                 const std::string& sender) override {
    events.push_back("request " + id + "|" + message + "|" + third + "|" + sender);
  }
  void onFetchPendingGameRequests(bool ok) override {
    events.push_back(ok ? "requests ok" : "requests fail");
  }
  void onDeletePendingGameRequest(bool ok, const std::string& id) override {
    events.push_back(std::string(ok ? "deleted " : "not deleted ") + id);
  }
  void onGameRequestResult(int code, const std::string& ids) override {
    events.push_back("result " + std::to_string(code) + " " + ids);
  }
  void onShareResult(bool ok, const std::string& message) override {
    events.push_back(std::string(ok ? "share ok " : "share fail ") + message);
  }
};

}  // namespace standin
