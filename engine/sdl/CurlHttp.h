#pragma once
// HTTP GET over libcurl on one worker thread. Completions come back on the main thread through
// MainQueue; a cancelled request never calls back, even when its answer is already queued.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Http.h"

namespace engine {

class CurlHttp : public Http {
 public:
  struct Options {
    long timeoutMs = 30000;  // whole transfer
    long connectTimeoutMs = 10000;
    size_t maxBodyBytes = 2 * 1024 * 1024;  // larger bodies fail with an error
  };

  CurlHttp();
  explicit CurlHttp(const Options& options);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // Main thread only. Non-http(s) URLs fail (through the queue, like any other failure).
  RequestId get(const std::string& url, Callback done) override;
  void cancel(RequestId id) override;

  // Shared with the worker and with completions still waiting in the queue.
  struct State;

 private:
  struct Job {
    RequestId id;
    std::string url;
  };
  void run();
  HttpResponse perform(const Job& job);

  Options options_;
  std::shared_ptr<State> state_;
  std::mutex jobsMutex_;
  std::condition_variable jobsReady_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  RequestId next_ = 1;
  std::thread worker_;
};

}  // namespace engine
