/*
 * Fetches URLs one at a time on a worker thread and hands each answer to the main queue. get
 * registers the callback in the shared State and queues a job; run takes jobs in order, perform
 * does the blocking transfer, and a posted closure claims the callback by id. Whoever takes the id
 * first, cancel or the answer, settles it, so a callback runs at most once. State is held by
 * shared_ptr because posted closures can outlive the client.
 */
#include "engine/sdl/CurlHttp.h"

#include <curl/curl.h>

#include <atomic>
#include <unordered_map>

#include "engine/MainQueue.h"

namespace engine {

struct CurlHttp::State {
  std::mutex mutex;
  std::unordered_map<RequestId, Callback> live;  // requests neither answered nor cancelled
  std::atomic<bool> stopping{false};

  bool isLive(RequestId id) {
    std::lock_guard lock(mutex);
    return live.count(id) != 0;
  }
  // Moves the callback out under the lock but leaves it to the caller to run or destroy, so a
  // callback may call get or cancel without deadlocking on this mutex. An unknown or already taken
  // id gives an empty callback.
  Callback take(RequestId id) {
    std::lock_guard lock(mutex);
    auto it = live.find(id);
    if (it == live.end()) return {};
    Callback cb = std::move(it->second);
    live.erase(it);
    return cb;
  }
};

namespace {

struct Transfer {
  CurlHttp::State* state;
  Http::RequestId id;
  size_t maxBody;
  std::vector<uint8_t>* body;
  bool overflow = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // A chunk that fills the body exactly to the limit still fits. With a limit of 2097152, a body
  // of 2097000 and a chunk of 16384 would make 2113384, so the whole chunk is refused.
  if (t->body->size() + n > t->maxBody) {
    t->overflow = true;
    return 0;  // makes curl stop with a write error
  }
  t->body->insert(t->body->end(), data, data + n);
  return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // Nobody waits for this answer any more: stop the transfer early.
  return (t->state->stopping || !t->state->isLive(t->id)) ? 1 : 0;
}

bool hasWebScheme(const std::string& url) {
  auto startsWith = [&](const char* p) { return url.rfind(p, 0) == 0; };
  return startsWith("http://") || startsWith("https://");
}

void initCurlOnce() {
  // curl_global_init is not thread-safe; the first client is made on the main thread.
  static const bool done = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)done;
}

}  // namespace

CurlHttp::CurlHttp() : CurlHttp(Options{}) {}

CurlHttp::CurlHttp(const Options& options) : options_(options), state_(std::make_shared<State>()) {
  initCurlOnce();
  worker_ = std::thread([this] { run(); });
}

CurlHttp::~CurlHttp() {
  // This flag makes onProgress abort a running transfer; stopping_ ends the worker's loop.
  // stopping_ changes under jobsMutex_ so that the worker cannot miss the notify between its test
  // and its wait. Jobs still queued are dropped.
  state_->stopping = true;
  {
    std::lock_guard lock(jobsMutex_);
    stopping_ = true;
  }
  jobsReady_.notify_all();
  worker_.join();
  // Answers already queued find nobody to call.
  std::lock_guard lock(state_->mutex);
  state_->live.clear();
}

Http::RequestId CurlHttp::get(const std::string& url, Callback done) {
  RequestId id = next_++;
  {
    std::lock_guard lock(state_->mutex);
    // Registered before the job is queued; otherwise the worker could find the id not live and
    // skip it.
    state_->live.emplace(id, std::move(done));
  }
  if (!hasWebScheme(url)) {
    HttpResponse r;
    r.error = "only http and https URLs are fetched";
    MainQueue::shared().post([state = state_, id, r = std::move(r)] {
      if (Callback cb = state->take(id)) cb(r);
    });
    return id;
  }
  {
    std::lock_guard lock(jobsMutex_);
    jobs_.push_back({id, url});
  }
  jobsReady_.notify_one();
  return id;
}

void CurlHttp::cancel(RequestId id) { state_->take(id); }

void CurlHttp::run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(jobsMutex_);
      jobsReady_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    if (!state_->isLive(job.id)) continue;  // cancelled while waiting
    HttpResponse r = perform(job);
    MainQueue::shared().post([state = state_, id = job.id, r = std::move(r)] {
      if (Callback cb = state->take(id)) cb(r);
    });
  }
}

HttpResponse CurlHttp::perform(const Job& job) {
  HttpResponse r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start a transfer";
    return r;
  }
  Transfer t{state_.get(), job.id, options_.maxBodyBytes, &r.body};
  char errorText[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  // Lets curl refuse early when the server announces the size; onBody covers a length not known
  // beforehand.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Progress calls are off by default; without this, onProgress would not run and cancel could not
  // stop a transfer.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Gushmore");

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  // Tested first, because an overflow in onBody reaches here as a plain write error.
  if (t.overflow || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response body larger than " + std::to_string(options_.maxBodyBytes) + " bytes";
    r.body.clear();
  } else if (code != CURLE_OK) {
    r.error = errorText[0] ? errorText : curl_easy_strerror(code);
    r.body.clear();
  } else if (r.status < 200 || r.status > 299) {
    // The body is kept here, unlike in the failures above, so the caller can read what the server
    // sent.
    r.error = "HTTP status " + std::to_string(r.status);
  } else {
    r.succeeded = true;
  }
  curl_easy_cleanup(curl);
  return r;
}

}  // namespace engine
