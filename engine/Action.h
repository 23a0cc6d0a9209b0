#pragma once
// The base of every action a node runs. The action manager calls start(target) when the action is
// run (again), then step(dt) once per frame until isDone(), then stop(). Timed actions report their
// progress through update(t), t in [0,1] (eases may pass values outside it).
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  static constexpr int kNoTag = -1;

  // An autoreleased copy that is not running; run it on another node.
  virtual Action* clone() const = 0;
  // Begins anew on target: resets the timing and captures start values (scale, position...).
  virtual void start(Node* target) { target_ = target; }
  virtual void step(float dt) = 0;
  // Progress, 0 at the start, exactly 1 on the last step.
  virtual void update(float /*t*/) {}
  virtual bool isDone() const { return true; }
  // Called when the action finished or was removed while its target is alive.
  virtual void stop() { target_ = nullptr; }

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;

 private:
  friend class ActionManager;
  int tag_ = kNoTag;
  Node* runningOn_ = nullptr;  // the node the action manager runs it on, null when not running
};

// An action with a length in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
 public:
  FiniteTimeAction* clone() const override = 0;
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

 protected:
  float duration_ = 0;
};

// A timed action: the first step after start counts 0 elapsed, each later step adds its dt; the
// action is done once elapsed >= duration, and that step calls update(1) exactly. A zero duration
// finishes on its first step with update(1).
class ActionInterval : public FiniteTimeAction {
 public:
  ActionInterval* clone() const override = 0;
  void start(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return started_ && elapsed_ >= duration_; }
  float getElapsed() const { return elapsed_; }

 protected:
  // Progress for the current elapsed time: exactly 1 once elapsed >= duration.
  float progress() const;

  float elapsed_ = 0;
  bool firstTick_ = true;
  bool started_ = false;
};

// Does its work in update(1) on its first step and is done.
class ActionInstant : public FiniteTimeAction {
 public:
  ActionInstant* clone() const override = 0;
  void start(Node* target) override {
    FiniteTimeAction::start(target);
    done_ = false;
  }
  void step(float /*dt*/) override {
    done_ = true;
    update(1);
  }
  bool isDone() const override { return done_; }

 private:
  bool done_ = false;
};

}  // namespace engine
