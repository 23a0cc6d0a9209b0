#pragma once
// HTTP GET with completions delivered on the main thread (through MainQueue). A cancelled request
// never calls back.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
  bool succeeded = false;  // transport worked and status is 2xx
  long status = 0;
  std::vector<uint8_t> body;
  std::string error;
};

class Http {
 public:
  using RequestId = uint64_t;
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~Http() = default;
  virtual RequestId get(const std::string& url, Callback done) = 0;
  virtual void cancel(RequestId id) = 0;

  // The client the game's downloads go through: an OfflineHttp until a program or a test sets one
  // (null puts the offline one back). The caller keeps the one it sets alive while it is set.
  static Http& shared();
  static void setShared(Http* http);
};

// Fails every request on a later frame with the error "offline": the desktop has no network of the
// game's to ask.
class OfflineHttp : public Http {
 public:
  OfflineHttp();
  RequestId get(const std::string& url, Callback done) override;
  void cancel(RequestId id) override;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

// Answers nothing by itself: a test completes the pending requests it chooses.
class FakeHttp : public Http {
 public:
  struct Pending {
    RequestId id;
    std::string url;
    Callback done;
  };
  RequestId get(const std::string& url, Callback done) override;
  void cancel(RequestId id) override;
  // Delivers through the main queue, as the real client does. False if no such pending request.
  bool complete(RequestId id, HttpResponse response);
  std::vector<Pending> pending;
  std::vector<std::string> urls;  // every URL asked for

 private:
  RequestId next_ = 1;
};

}  // namespace engine
