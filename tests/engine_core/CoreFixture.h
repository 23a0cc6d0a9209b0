#pragma once
// Shared by the engine core tests: every test starts from an empty engine and leaves one behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/MainQueue.h"
#include "engine/Node.h"

namespace coretest {

// A node that logs its updates into a shared list and may run a hook inside its update.
class LogNode : public engine::Node {
 public:
  LogNode(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  void update(float dt) override {
    log_->push_back(name_);
    lastDt = dt;
    ++updates;
    if (hook) hook();
  }
  std::function<void()> hook;
  float lastDt = -1;
  int updates = 0;

 private:
  std::string name_;
  std::vector<std::string>* log_;
};

// A node that tells when it is gone.
class WatchedNode : public engine::Node {
 public:
  explicit WatchedNode(bool* gone) : gone_(gone) {}
  ~WatchedNode() override { *gone_ = true; }

 private:
  bool* gone_;
};

class CoreTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::Director::shared().end();
    engine::MainQueue::shared().drain();
  }
};

}  // namespace coretest
