// Update order by priority and the rules for scheduling and unscheduling from inside a tick.
#include "engine/Scheduler.h"

#include <map>

#include "CoreFixture.h"

using coretest::LogNode;
using engine::Scheduler;

namespace {

using Log = std::vector<std::string>;

struct World {
  Log log;
  std::map<std::string, LogNode*> nodes;  // a, b, c, d; detached, never in a tree
  // at() throws on an unknown name, so a typo in a case cannot add an empty entry.
  LogNode* operator[](const std::string& n) { return nodes.at(n); }
  // Runs fn inside the named node's next update only.
  void once(const std::string& n, std::function<void(World&)> fn) {
    // The hook stays installed for later ticks, so a flag shared by all copies of the function
    // makes it do nothing after the first call.
    auto done = std::make_shared<bool>(false);
    nodes.at(n)->hook = [this, fn, done] {
      if (*done) return;
      *done = true;
      fn(*this);
    };
  }
};

struct Case {
  const char* name;
  std::function<void(World&)> setup;
  Log first, second;  // updates of the first and the second tick
};

class SchedulerOrder : public coretest::CoreTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SchedulerOrder, Ticks) {
  World w;
  for (const char* n : {"a", "b", "c", "d"}) w.nodes[n] = new LogNode(n, &w.log);
  GetParam().setup(w);
  Scheduler::shared().tick(0.1f);
  EXPECT_EQ(w.log, GetParam().first) << "first tick";
  // Only the log is cleared. The schedule keeps whatever the first tick's hook did to it, and the
  // second tick shows that lasting effect.
  w.log.clear();
  Scheduler::shared().tick(0.1f);
  EXPECT_EQ(w.log, GetParam().second) << "second tick";
  // A case that destroys a node during a tick leaves null in the map, and that node must not be
  // released twice.
  for (auto& [name, node] : w.nodes)
    if (node) node->release();
}

void sched(World& w, const char* n, int p) { w[n]->scheduleUpdateWithPriority(p); }
void abc(World& w) {
  sched(w, "a", 0);
  sched(w, "b", 0);
  sched(w, "c", 0);
}

const Case kCases[] = {
    {"LowerPriorityFirst",
     [](World& w) {
       sched(w, "a", 0);
       sched(w, "b", -2);
       sched(w, "c", 1);
     },
     {"b", "a", "c"},
     {"b", "a", "c"}},
    {"FifoWithinPriority", abc, {"a", "b", "c"}, {"a", "b", "c"}},
    {"RescheduleSamePriorityKeepsPlace",
     [](World& w) {
       abc(w);
       sched(w, "a", 0);
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"NewPriorityMovesToTheEndOfIt",
     [](World& w) {
       sched(w, "a", 0);
       sched(w, "b", 1);
       sched(w, "c", 1);
       // Unlike a repeat at the same priority, a change of priority gives up the old place, so a
       // goes behind b and c.
       sched(w, "a", 1);
     },
     {"b", "c", "a"},
     {"b", "c", "a"}},
    {"UnscheduledLaterEntryIsSkippedAtOnce",
     [](World& w) {
       abc(w);
       // c has not had its turn when a runs, so it is already missing from the first tick.
       w.once("a", [](World& w) { w["c"]->unscheduleUpdate(); });
     },
     {"a", "b"},
     {"a", "b"}},
    {"UnscheduleSelfInsideOwnUpdate",
     [](World& w) {
       abc(w);
       w.once("a", [](World& w) { w["a"]->unscheduleUpdate(); });
     },
     {"a", "b", "c"},
     {"b", "c"}},
    {"ScheduledDuringTickStartsNextTick",
     [](World& w) {
       abc(w);
       // Priority -5 would put d ahead of b, but a new entry waits for the next tick and then runs
       // first.
       w.once("b", [](World& w) { sched(w, "d", -5); });
     },
     {"a", "b", "c"},
     {"d", "a", "b", "c"}},
    {"ScheduledTwiceDuringTickRunsOnce",
     [](World& w) {
       abc(w);
       w.once("a", [](World& w) {
         sched(w, "d", 0);
         // The second call must find the entry still waiting from the first, or d would appear
         // twice in the next tick.
         sched(w, "d", 0);
       });
     },
     {"a", "b", "c"},
     {"a", "b", "c", "d"}},
    {"ResetAfterRunningJoinsTheTailNextTick",
     [](World& w) {
       abc(w);
       w.once("b", [](World& w) {
         // Unscheduling first loses the place that a plain repeat would keep, so a returns behind
         // c.
         w["a"]->unscheduleUpdate();
         sched(w, "a", 0);
       });
     },
     {"a", "b", "c"},
     {"b", "c", "a"}},
    {"ResetBeforeRunningDoesNotRunThisTick",
     [](World& w) {
       abc(w);
       w.once("a", [](World& w) {
         // c is scheduled again before its turn, yet the fresh entry counts as new and waits for
         // the next tick.
         w["c"]->unscheduleUpdate();
         sched(w, "c", 0);
       });
     },
     {"a", "b"},
     {"a", "b", "c"}},
    {"ScheduledThenUnscheduledDuringTickNeverRuns",
     [](World& w) {
       abc(w);
       w.once("a", [](World& w) {
         sched(w, "d", 0);
         // Unscheduling has to cancel entries that are still waiting to join, not just those
         // already running.
         w["d"]->unscheduleUpdate();
       });
     },
     {"a", "b", "c"},
     {"a", "b", "c"}},
    {"DestroyedDuringTickIsSkipped",
     [](World& w) {
       abc(w);
       w.once("a", [](World& w) {
         w["c"]->release();
         // The release destroyed the node, so null keeps Ticks from releasing it again.
         w.nodes["c"] = nullptr;
       });
     },
     {"a", "b"},
     {"a", "b"}},
    {"UnscheduleAllDuringTick",
     [](World& w) {
       abc(w);
       w.once("a", [](World&) { Scheduler::shared().unscheduleAll(); });
     },
     {"a"},
     {}},
};

// The test framework needs unique case names made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SchedulerOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SchedulerTest : public coretest::CoreTest {};

TEST_F(SchedulerTest, NodeReleasingItsLastOwnerInsideItsUpdateSurvivesTheCall) {
  Log log;
  bool gone = false;
  struct Self : coretest::WatchedNode {
    using WatchedNode::WatchedNode;
    // The tick must hold its own reference during the call, or the write to touched would hit
    // freed memory. The node then goes away once the call returns, and its entry with it.
    void update(float) override {
      release();           // drop the only reference
      touched = getTag();  // still alive here
    }
    int touched = 0;
  };
  auto* n = new Self(&gone);
  n->setTag(7);
  n->scheduleUpdate();
  Scheduler::shared().tick(0);
  EXPECT_TRUE(gone);
  EXPECT_EQ(Scheduler::shared().count(), 0);
}

TEST_F(SchedulerTest, CountAndFlagsFollowPendingEntries) {
  Log log;
  auto* a = new LogNode("a", &log);
  auto* b = new LogNode("b", &log);
  a->scheduleUpdate();
  a->hook = [&] {
    // b is counted and flagged as soon as it is scheduled, giving 2 entries with a, although it
    // does not run in this tick.
    if (!b->isUpdateScheduled()) b->scheduleUpdate();
    EXPECT_TRUE(b->isUpdateScheduled());
    EXPECT_EQ(Scheduler::shared().count(), 2);
  };
  Scheduler::shared().tick(0);
  EXPECT_EQ(log, Log({"a"}));
  b->unscheduleUpdate();
  EXPECT_EQ(Scheduler::shared().count(), 1);
  // a is still scheduled here, so its destruction has to remove the entry for the count to reach
  // 0.
  a->release();
  b->release();
  EXPECT_EQ(Scheduler::shared().count(), 0);
}

}  // namespace
