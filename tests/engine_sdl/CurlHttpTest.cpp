// The libcurl client against a small HTTP server of the test's own on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainQueue.h"
#include "engine/sdl/CurlHttp.h"

namespace {

using engine::CurlHttp;
using engine::HttpResponse;
using engine::MainQueue;

// Has to equal the client's default body limit: /exact must just pass and /big, one byte longer,
// must fail.
constexpr size_t kCap = 2 * 1024 * 1024;

// Answers by path: /ok, /missing (404), /slow (holds the answer until released), /exact (a body of
// exactly the cap), /big (over the cap, with a length), /stream (over the cap, no length).
class TinyServer {
 public:
  // Port 0 lets the system pick a free port, and getsockname() reads back which one, so parallel
  // runs do not collide. The thread starts last, once the listener is ready and the port is known.
  TinyServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(listener_, 16);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  // The order matters. Slow handlers are released first or their join would wait; shutdown() then
  // wakes the blocked accept(). The acceptor is joined before the loop because it may still be
  // adding to handlers_.
  ~TinyServer() {
    releaseSlow();
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    acceptor_.join();
    for (auto& t : handlers_) t.join();
  }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The flag stays set, so a /slow request that comes after the release is answered at once.
  void releaseSlow() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    cv_.notify_all();
  }
  // Lets a test wait until its request has really reached the server and is being held there.
  int slowArrivals() {
    std::lock_guard lock(mutex_);
    return slowArrivals_;
  }

 private:
  void acceptLoop() {
    for (;;) {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      // A thread per connection, so a held /slow does not keep the server from answering others.
      handlers_.emplace_back([this, fd] { handle(fd); });
    }
  }
  static void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // send() may take only part of the data, hence the loop. MSG_NOSIGNAL turns writing to a
      // closed connection into an error return; without it SIGPIPE would end the whole test
      // program when a client hangs up early.
      ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;  // the client gave up
      sent += static_cast<size_t>(n);
    }
  }
  static std::string answer(int status, const std::string& body, bool withLength = true) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Not Found") + "\r\n";
    // Without the length the client learns the end of the body only from the closing connection,
    // and cannot know the size beforehand.
    if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return head + "Connection: close\r\n\r\n" + body;
  }
  void handle(int fd) {
    std::string request;
    char buf[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      ssize_t n = recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      request.append(buf, static_cast<size_t>(n));
    }
    // For "GET /ok HTTP/1.1" start is 4 and the next space is at 7, so the path is the three
    // characters "/ok". If the client closed without sending anything, npos + 1 wraps to 0, the
    // path is empty and the 404 branch answers.
    size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);
    if (path == "/ok") {
      sendAll(fd, answer(200, "hello gushmore"));
    } else if (path == "/slow") {
      std::unique_lock lock(mutex_);
      ++slowArrivals_;
      // Waiting gives up the mutex, so slowArrivals() and releaseSlow() can get in. The 20 s limit
      // keeps a test that never releases from hanging for good.
      cv_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
      // Sending can block, so it must not happen with the mutex held.
      lock.unlock();
      sendAll(fd, answer(200, "late"));
    } else if (path == "/exact") {
      sendAll(fd, answer(200, std::string(kCap, 'x')));
    } else if (path == "/big") {
      sendAll(fd, answer(200, std::string(kCap + 1, 'x')));
    } else if (path == "/stream") {
      sendAll(fd, answer(200, std::string(kCap + 4096, 'x'), false));
    } else {
      sendAll(fd, answer(404, "not here"));
    }
    close(fd);
  }

  int listener_ = -1;
  int port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> handlers_;  // touched by the acceptor only until it ends
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  int slowArrivals_ = 0;
};

// Waits until done() holds, running step() before each look; false after a generous wait (a hang,
// not a timing check).
bool waitUntil(
    const std::function<bool()>& done, const std::function<void()>& step = [] {}) {
  // 4000 looks with 5 ms between them make at least 20 s.
  for (int i = 0; i < 4000; ++i) {
    step();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

// Drains the main queue until done() holds.
bool pumpUntil(const std::function<bool()>& done) {
  return waitUntil(done, [] { MainQueue::shared().drain(); });
}

// Until the worker has posted an answer, without running it.
bool answerQueued() {
  return waitUntil([] { return MainQueue::shared().pending() > 0; });
}

// The server is a fixture member and each client a local of the test body, so the client is always
// destroyed first, while the server is still running.
class CurlHttpTest : public ::testing::Test {
 protected:
  // Work left by an earlier test would also make answerQueued() true too soon, since that looks
  // only at the number of pending items.
  void SetUp() override { MainQueue::shared().drain(); }
  std::optional<HttpResponse> fetch(CurlHttp& http, const std::string& url) {
    std::optional<HttpResponse> got;
    std::thread::id thread;
    // The completion runs inside pumpUntil(), while got and thread are still alive. It records its
    // thread so that a callback made straight from the worker would be caught.
    http.get(url, [&](const HttpResponse& r) {
      got = r;
      thread = std::this_thread::get_id();
    });
    EXPECT_TRUE(pumpUntil([&] { return got.has_value(); })) << url;
    if (got) {
      EXPECT_EQ(thread, std::this_thread::get_id()) << "completion must run on the main thread";
    }
    return got;
  }
  TinyServer server;
};

TEST_F(CurlHttpTest, SuccessCarriesStatusAndBody) {
  CurlHttp http;
  auto r = fetch(http, server.url("/ok"));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->succeeded);
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(std::string(r->body.begin(), r->body.end()), "hello gushmore");
  EXPECT_TRUE(r->error.empty());
}

TEST_F(CurlHttpTest, NotFoundFailsWithStatus) {
  CurlHttp http;
  auto r = fetch(http, server.url("/missing"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succeeded);
  EXPECT_EQ(r->status, 404);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(CurlHttpTest, SlowServerTimesOut) {
  CurlHttp::Options o;
  // Far below the 20 s for which the server holds /slow, so the client's own limit has to end the
  // transfer.
  o.timeoutMs = 300;
  CurlHttp http(o);
  auto r = fetch(http, server.url("/slow"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->succeeded);
  EXPECT_FALSE(r->error.empty());
}

TEST_F(CurlHttpTest, BodyCapAllowsExactlyTheCapAndRefusesMore) {
  CurlHttp http;
  struct Case {
    const char* path;
    bool ok;
  };
  // /big announces its size in the header, while /stream has to be caught by counting the bytes as
  // they arrive. Both must end with an empty body, not with the part received so far.
  for (Case c : {Case{"/exact", true}, Case{"/big", false}, Case{"/stream", false}}) {
    auto r = fetch(http, server.url(c.path));
    ASSERT_TRUE(r) << c.path;
    EXPECT_EQ(r->succeeded, c.ok) << c.path;
    if (c.ok) {
      EXPECT_EQ(r->body.size(), kCap);
    } else {
      EXPECT_TRUE(r->body.empty()) << c.path;
      EXPECT_NE(r->error.find("larger"), std::string::npos) << c.path << ": " << r->error;
    }
  }
}

TEST_F(CurlHttpTest, OnlyWebSchemesAreFetched) {
  CurlHttp http;
  // The last two have no scheme at all: an empty string and a bare host, which must not be
  // completed to http.
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://x", "", "127.0.0.1/ok"}) {
    std::optional<HttpResponse> got;
    http.get(url, [&](const HttpResponse& r) { got = r; });
    bool early = got.has_value();
    EXPECT_FALSE(early) << url << ": even a refusal answers through the main queue, never inside get()";
    // A single drain without waiting is enough, so the refusal has to be in the queue by the time
    // get() returns.
    MainQueue::shared().drain();
    ASSERT_TRUE(got) << url;
    EXPECT_FALSE(got->succeeded) << url;
    EXPECT_TRUE(got->body.empty()) << url;
    EXPECT_FALSE(got->error.empty()) << url;
  }
}

TEST_F(CurlHttpTest, CancelledInFlightNeverCallsBack) {
  CurlHttp http;
  bool cancelledCalled = false;
  auto id = http.get(server.url("/slow"), [&](const HttpResponse&) { cancelledCalled = true; });
  // Ensures the cancel hits a transfer in progress rather than one still waiting in line.
  ASSERT_TRUE(pumpUntil([&] { return server.slowArrivals() == 1; }));
  http.cancel(id);
  server.releaseSlow();
  // One worker: once a later request has answered, the cancelled one is over too.
  auto after = fetch(http, server.url("/ok"));
  ASSERT_TRUE(after);
  EXPECT_TRUE(after->succeeded);
  // Runs whatever might still have been posted for the cancelled request, so that the check below
  // means something.
  MainQueue::shared().drain();
  EXPECT_FALSE(cancelledCalled);
}

TEST_F(CurlHttpTest, CancelledAfterTheAnswerIsQueuedNeverCallsBack) {
  CurlHttp http;
  bool called = false;
  auto id = http.get(server.url("/ok"), [&](const HttpResponse&) { called = true; });
  // Waits without draining, which stops the test between the posting of the answer and the running
  // of its callback. Cancelling must work in that gap too.
  ASSERT_TRUE(answerQueued());
  http.cancel(id);
  MainQueue::shared().drain();
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpTest, CancelBeforeTheWorkerStartsAndUnknownIds) {
  CurlHttp http;
  bool slowCalled = false, queuedCalled = false;
  http.get(server.url("/slow"), [&](const HttpResponse&) { slowCalled = true; });
  ASSERT_TRUE(pumpUntil([&] { return server.slowArrivals() == 1; }));
  // The worker is busy with /slow, so this one is still waiting in line when cancelled.
  auto waiting = http.get(server.url("/ok"), [&](const HttpResponse&) { queuedCalled = true; });
  http.cancel(waiting);
  http.cancel(waiting);  // twice
  // Cancelling an id that was never handed out must have no effect, just like the second cancel of
  // the same one.
  http.cancel(987654);   // never issued
  server.releaseSlow();
  // The request in progress still has to answer; cancelling its neighbour must not touch it.
  ASSERT_TRUE(pumpUntil([&] { return slowCalled; }));
  auto after = fetch(http, server.url("/ok"));
  ASSERT_TRUE(after);
  MainQueue::shared().drain();
  EXPECT_FALSE(queuedCalled);
}

TEST_F(CurlHttpTest, ClientGoneBeforeTheQueueDrainsCallsNobody) {
  // Declared outside the block, so a callback that came after the client's end would write to a
  // live variable and be seen.
  bool called = false;
  {
    CurlHttp http;
    http.get(server.url("/ok"), [&](const HttpResponse&) { called = true; });
    ASSERT_TRUE(answerQueued());
  }
  // The posted work is still in the queue and runs now, after the client is gone, so it must
  // notice that and call nobody.
  MainQueue::shared().drain();
  EXPECT_FALSE(called);
}

TEST_F(CurlHttpTest, ClientGoneDuringATransferReturnsPromptly) {
  bool called = false;
  {
    CurlHttp http;
    http.get(server.url("/slow"), [&](const HttpResponse&) { called = true; });
    // The client is destroyed while the server holds the answer, which is released only after the
    // block. Its destructor therefore has to break off the transfer itself.
    ASSERT_TRUE(pumpUntil([&] { return server.slowArrivals() == 1; }));
  }  // must not wait for the server to answer
  server.releaseSlow();
  MainQueue::shared().drain();
  EXPECT_FALSE(called);
}

}  // namespace
