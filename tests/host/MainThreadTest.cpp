// Host callbacks may be posted from any thread; they run on the main thread in the next frame.
#include <thread>

#include "StandInTest.h"
#include "host/Delay.h"

namespace {

using standin::StandInTest;

// Notes the thread each login callback runs on, then lets the base class record the event. The
// tests post callbacks or delayed work and run frames to see on which thread, to which sink and in
// what order it all arrives. They also cover a paused, a stopped and a torn-down application.
struct ThreadedSink : standin::SocialEvents {
  std::vector<std::thread::id> threads;
  void onLogin(bool ok) override {
    threads.push_back(std::this_thread::get_id());
    SocialEvents::onLogin(ok);
  }
};

TEST_F(StandInTest, CallbackPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
  ThreadedSink sink;
  host::install(nullptr, nullptr, &sink);
  std::thread sdk([] {
    for (int i = 0; i < 100; ++i) {
      // The number is copied into the callback, which runs long after the loop has moved on. Even
      // numbers succeed, odd ones fail, so the order can be checked.
      host::postToSocialSink([i](host::SocialNativeSink& s) { s.onLogin(i % 2 == 0); });
    }
  });
  // Joined first, so all 100 callbacks are posted and the empty list below is no matter of timing.
  sdk.join();
  EXPECT_TRUE(sink.events.empty());
  frame();
  ASSERT_EQ(sink.events.size(), 100u);
  EXPECT_EQ(sink.events[0], "login ok");
  EXPECT_EQ(sink.events[1], "login fail");  // in posting order
  for (std::thread::id id : sink.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(StandInTest, CallbacksGoToTheSinkInstalledWhenTheyRun) {
  standin::AdEvents first, second;
  host::install(nullptr, &first, nullptr);
  host::postToAdSink([](host::AdNativeSink& s) { s.onVideoAdCompleted(false); });
  // The callback was posted while the first sink was in place but has not run: the sink is looked
  // up at that moment, so the second one gets it.
  host::install(nullptr, &second, nullptr);
  frame();
  host::install(nullptr, nullptr, nullptr);
  host::postToAdSink([](host::AdNativeSink& s) { s.onVideoAdCompleted(true); });
  frame();  // no sink: dropped
  EXPECT_TRUE(first.events.empty());
  EXPECT_EQ(second.events, std::vector<std::string>{"completed"});
}

TEST_F(StandInTest, DelayedWorkRunsInDueOrderAlsoWhilePausedButNotWhileStopped) {
  std::vector<int> order;
  host::postAfter(0.5, [&] { order.push_back(2); });
  host::postAfter(0.2, [&] { order.push_back(1); });
  host::postAfter(0.5, [&] { order.push_back(3); });  // same time: posting order
  // No delay still means the next frame, never inside the call.
  host::postAfter(0, [&] {
    order.push_back(0);
    host::postAfter(0, [&] { order.push_back(4); });  // posted while running: a later frame
  });
  // A pause does not hold delayed work back, so 0 and 4 run in the next two frames.
  engine::Director::shared().pause();
  frame();
  EXPECT_EQ(order, std::vector<int>{0});
  frame();
  EXPECT_EQ(order, (std::vector<int>{0, 4}));
  engine::Director::shared().stopAnimation();  // background: no frames, nothing runs
  // All three remaining delays are now past due, yet the frame below runs none of them.
  engine::Clock::shared().advance(5);
  engine::Director::shared().runFrame(engine::Clock::shared().now());
  EXPECT_EQ(order.size(), 2u);
  engine::Director::shared().startAnimation();
  frame();
  // One frame catches up: 0.2 seconds before 0.5, and the two of 0.5 as they were posted.
  EXPECT_EQ(order, (std::vector<int>{0, 4, 1, 2, 3}));
  EXPECT_EQ(host::delayedCount(), 0u);
}

TEST_F(StandInTest, DiscardingTheQueueDropsTheTornDownApplicationsWaitingWorkAndAd) {
  std::vector<int> ran;
  host::postAfter(1, [&] { ran.push_back(1); });
  // Started as well, because discarding must end a running ad without calling its completion.
  ASSERT_TRUE(host::AdScreen::shared().start("video", [&](bool) { ran.push_back(2); }));
  frame();
  engine::MainQueue::shared().discard();
  EXPECT_EQ(host::delayedCount(), 0u);
  EXPECT_FALSE(host::AdScreen::shared().isShowing());
  // Longer than the delay of one second, so the work would have run by now had it been kept.
  runFor(5);
  EXPECT_TRUE(ran.empty());

  // The next application's work runs as usual.
  host::postAfter(1, [&] { ran.push_back(3); });
  runFor(1.1);
  EXPECT_EQ(ran, std::vector<int>{3});
}

}  // namespace
