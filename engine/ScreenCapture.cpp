/*
 * Holds one capture function and, on request, hands the director a job that runs it and posts the
 * result to the main queue.
 */
#include "engine/ScreenCapture.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/MainQueue.h"

namespace engine {

namespace {

ScreenCaptureFunction& captureSlot() {
  static ScreenCaptureFunction fn;
  return fn;
}

}  // namespace

void setScreenCaptureFunction(ScreenCaptureFunction fn) { captureSlot() = std::move(fn); }

bool canCaptureScreen() { return static_cast<bool>(captureSlot()); }

void captureScreen(const std::string& fileName, ScreenCaptureDone done) {
  std::string path = Files::shared().writablePathFor(fileName);
  Director::shared().requestCapture([path, done = std::move(done)]() {
    // Looked up when the job runs, so a function set after the request still counts; an empty path
    // fails before any call.
    const ScreenCaptureFunction& fn = captureSlot();
    bool ok = !path.empty() && fn && fn(path);
    if (done) MainQueue::shared().post([done, ok, path]() { done(ok, path); });
  });
}

}  // namespace engine
