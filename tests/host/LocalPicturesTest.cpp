// The desktop's local picture address: which addresses it answers, with what, and that it is
// offline while nobody is logged in to the local network.
#include <gtest/gtest.h>

#include "engine/Image.h"
#include "engine/MainQueue.h"
#include "host/LocalPictures.h"

namespace {

// Addresses must start with exactly this base. The first test checks how an address is taken apart
// into a user id and a side; the second makes requests and drains the main queue by hand to see
// when, and with what, they are answered.
constexpr const char* kBase = "https://graph.example/";

TEST(LocalPictures, OnlyAUsersPictureAddressIsAnswered) {
  host::LocalPictureHttp http(kBase, [] { return true; });
  // Refused are sides that differ or are negative, an id that is empty or "..", an extra
  // parameter, another host and another scheme. A side of 4096 is still answered, but cut to
  // kMaxSide.
  const struct {
    const char* url;
    bool answered;
    int side;
  } rows[] = {
      {"https://graph.example/1234/picture?width=256&height=256", true, 256},
      {"https://graph.example/1234/picture?width=4096&height=4096", true, host::LocalPictureHttp::kMaxSide},
      {"https://graph.example/1234/picture?width=256&height=128", false, 0},
      {"https://graph.example/../picture?width=256&height=256", false, 0},
      {"https://graph.example//picture?width=256&height=256", false, 0},
      {"https://graph.example/1234/picture?width=-1&height=-1", false, 0},
      {"https://graph.example/1234/picture?width=256&height=256&x=1", false, 0},
      {"https://other.example/1234/picture?width=256&height=256", false, 0},
      {"http://graph.example/1234/picture?width=256&height=256", false, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.url);
    std::string id;
    int side = 0;
    EXPECT_EQ(http.parsePictureURL(row.url, id, side), row.answered);
    // The id and side are compared only for an accepted address; nothing is asked of them after a
    // refusal.
    if (row.answered) {
      EXPECT_EQ(id, "1234");
      EXPECT_EQ(side, row.side);
    }
  }
}

TEST(LocalPictures, APictureComesOnALaterFrameAndOfflineWhileNobodyIsLoggedIn) {
  bool online = false;
  // Holds online by reference, so the change further down is seen by later requests.
  host::LocalPictureHttp http(kBase, [&] { return online; });
  const std::string url = std::string(kBase) + "77/picture?width=64&height=64";
  std::vector<engine::HttpResponse> answers;
  http.get(url, [&](const engine::HttpResponse& r) { answers.push_back(r); });
  // Comes after the first request and before the queue runs: that request still fails, so being
  // offline is decided when get is called.
  online = true;
  http.get(url, [&](const engine::HttpResponse& r) { answers.push_back(r); });
  const auto cancelled = http.get(url, [&](const engine::HttpResponse& r) { answers.push_back(r); });
  // Cancelled before the queue runs, so two of the three requests are answered.
  http.cancel(cancelled);
  EXPECT_TRUE(answers.empty());
  engine::MainQueue::shared().drain();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_FALSE(answers[0].succeeded);
  EXPECT_EQ(answers[0].error, "offline");
  ASSERT_TRUE(answers[1].succeeded);
  engine::Image image;
  // The body is a complete encoded picture that the engine's own loader can read, with the side
  // asked for in the address.
  ASSERT_TRUE(image.loadBytes(answers[1].body));
  EXPECT_EQ(image.width(), 64);
  EXPECT_EQ(image.height(), 64);
  // Each user has a colour of their own.
  EXPECT_NE(host::LocalPictureHttp::drawPicture("1", 16), host::LocalPictureHttp::drawPicture("2", 16));
}

}  // namespace
