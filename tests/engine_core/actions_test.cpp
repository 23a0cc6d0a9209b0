// Action timing, start and end values, restarts and ownership by the action manager.
#include "engine/Actions.h"

#include <cmath>

#include "CoreFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

// Steps the action manager by itself through frame(), with no director frame around it, so a test
// that counts references has to drain the release pool on its own.
class ActionsTest : public coretest::CoreTest {
 protected:
  // Nodes made with new start with one reference that belongs to the fixture and not to the
  // release pool, so they outlive any drain inside a test.
  void SetUp() override {
    node = new Node();
    other = new Node();
  }
  // Gives back the references from SetUp before the base class ends the director. The base version
  // has to be called by name, because this override replaces it.
  void TearDown() override {
    node->release();
    other->release();
    CoreTest::TearDown();
  }
  void frame(float dt) { ActionManager::shared().update(dt); }
  // Steps until the node runs no action; returns the number of steps (a guard stops runaways).
  int runToEnd(float dt, Node* n = nullptr) {
    // A default argument can't name a member, so null stands for the fixture's own node.
    n = n ? n : node;
    int steps = 0;
    // An endless action, such as a RepeatForever, stops at 10000 steps instead of hanging the
    // test, and the caller's comparison of the count then fails.
    while (n->getNumberOfRunningActions() > 0 && steps < 10000) {
      frame(dt);
      ++steps;
    }
    return steps;
  }
  Node* node = nullptr;
  Node* other = nullptr;
};

// With dt = 1/8 every time below is exact in binary, so the frame counts are exact too.
constexpr float kDt = 0.125f;

// With a duration of 0.5 the elapsed times after the five frames are 0, 0.125, 0.25, 0.375 and
// 0.5. The second frame thus gives 1 - 0.125 / 0.5 = 0.75, and the action still runs after the
// fourth.
TEST_F(ActionsTest, FirstStepCountsNoTimeAndLastStepLandsOnTheTarget) {
  node->setScale(1);
  node->runAction(ScaleTo::create(0.5f, 0.0f));
  frame(kDt);
  EXPECT_EQ(node->getScale(), 1.0f) << "the first step shows the start value";
  frame(kDt);
  EXPECT_FLOAT_EQ(node->getScale(), 0.75f);
  frame(kDt);
  frame(kDt);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  frame(kDt);  // elapsed reaches 0.5
  // Compared exactly, not within a tolerance: the last step must give the target itself and not a
  // nearly equal interpolated value.
  EXPECT_EQ(node->getScale(), 0.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "removed in the frame it finished";
}

// One target serves both axes, but x falls from 2 to 1 while y rises from 0 to 1. Halfway that
// gives 1.5 and 0.5, which a single shared start value could not.
TEST_F(ActionsTest, ScaleToMovesEachAxisFromItsOwnStart) {
  node->setScale(2, 0);
  node->runAction(ScaleTo::create(0.25f, 1.0f));
  frame(kDt);
  frame(kDt);
  EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
  EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
  frame(kDt);
  EXPECT_EQ(node->getScaleX(), 1.0f);
  EXPECT_EQ(node->getScaleY(), 1.0f);
}

// The end is (10,10) + (100,-10) = (110,0). Had the start been read at the first step, the node
// would end at (100,-10). The later setPosition is simply overwritten by the move's own steps.
TEST_F(ActionsTest, StartValuesAreReadWhenTheActionIsRun) {
  node->setPosition(10, 10);
  node->runAction(MoveBy::create(0.25f, Vec2(100, -10)));
  node->setPosition(0, 0);  // after the run: the move still starts from (10,10)
  runToEnd(kDt);
  EXPECT_EQ(node->getPosition(), Vec2(110, 0));
}

// Each action, plain and eased, ends exactly on its end value at 60 frames a second.
struct EndCase {
  const char* name;
  // A factory, not a finished action, so the action is created inside the test that runs it.
  std::function<Action*()> make;
  // Seconds for the whole action; for a sequence it is the sum of its parts, such as 0.15 + 0.3 =
  // 0.45.
  float duration;
  // Puts the node on a start value that differs from the end value where the action would
  // otherwise have nothing to change.
  std::function<void(Node*)> prepare;
  std::function<void(Node*)> check;
};

class ActionEnds : public ActionsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEnds, LandExactlyWithinAFrameOfTheDuration) {
  const EndCase& c = GetParam();
  c.prepare(node);
  node->runAction(c.make());
  const float dt = 1.0f / 60;
  int steps = runToEnd(dt);
  // For 0.3 s this is 18 + 1 = 19 steps, and for a delay of 0 it is 1.
  int expected = static_cast<int>(std::lround(c.duration / dt)) + 1;  // plus the zero first step
  // 1/60 has no exact binary form, so the summed time may reach the duration a step early or late.
  // The end value gets no such leeway.
  EXPECT_NEAR(steps, expected, 1);
  c.check(node);
}

void scale07(Node* n) { n->setScale(0.7f); }
// 77 is neither end of a fade, so reading 255 or 0 afterwards proves that the fade wrote its end
// value.
void opacity(Node* n) { n->setOpacity(77); }
void none(Node*) {}

// The checks compare floats with EXPECT_EQ on purpose. Targets like 1.1 or 333.3 would show
// rounding if the last step computed start + difference * 1 instead of landing on the target, and
// the eased cases also need a curve that is exactly 1 at its end.
const EndCase kEnds[] = {
    {"ScaleTo", [] { return ScaleTo::create(0.3f, 0.34375f); }, 0.3f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScaleY(), 0.34375f); }},
    {"ScaleToZero", [] { return ScaleTo::create(0.4f, 0.0f); }, 0.4f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScale(), 0.0f); }},
    {"BackOutScale", [] { return EaseBackOut::create(ScaleTo::create(0.5f, 1.1f)); }, 0.5f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScale(), 1.1f); }},
    {"BackInScaleToZero", [] { return EaseBackIn::create(ScaleTo::create(0.3f, 0.0f)); }, 0.3f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScale(), 0.0f); }},
    {"BackInOutScale", [] { return EaseBackInOut::create(ScaleTo::create(0.4f, 0.9f)); }, 0.4f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScale(), 0.9f); }},
    {"ElasticMoveTo", [] { return EaseElasticOut::create(MoveTo::create(2.0f, Vec2(333.3f, -7.1f))); }, 2.0f,
     none, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(333.3f, -7.1f)); }},
    {"ElasticScale", [] { return EaseElasticOut::create(ScaleTo::create(1.0f, 0.75f), 0.3f); }, 1.0f, scale07,
     [](Node* n) { EXPECT_EQ(n->getScale(), 0.75f); }},
    {"FadeIn", [] { return FadeIn::create(0.4f); }, 0.4f, opacity,
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
    {"FadeOut", [] { return FadeOut::create(0.35f); }, 0.35f, opacity,
     [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
    {"RotateBy", [] { return RotateBy::create(0.4f, 360); }, 0.4f, none,
     [](Node* n) { EXPECT_EQ(n->getRotation(), 360.0f); }},
    {"SequenceDelayScale",
     [] {
       return Sequence::create(DelayTime::create(0.15f), EaseBackOut::create(ScaleTo::create(0.3f, 1.0f)));
     },
     0.45f, scale07, [](Node* n) { EXPECT_EQ(n->getScale(), 1.0f); }},
    {"DelayZero", [] { return DelayTime::create(0); }, 0, none, [](Node*) {}},
};

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ActionEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EaseCurves, EndsAreExactAndShapesAreTheStandardOnes) {
  // The plus turns each lambda into a plain function pointer; without it the four lambdas have
  // different types and can't share one list. The wrappers also fill in the default second
  // argument of easeElasticOut.
  for (auto f : {+[](float t) { return easeBackIn(t); }, +[](float t) { return easeBackOut(t); },
                 +[](float t) { return easeBackInOut(t); }, +[](float t) { return easeElasticOut(t); }}) {
    EXPECT_EQ(f(0), 0.0f);
    EXPECT_EQ(f(1), 1.0f);
  }
  EXPECT_NEAR(easeBackOut(0.5f), 1.0876975f, 1e-6);  // overshoots
  // Back-in is back-out mirrored, f(t) = 1 - g(1 - t), so at the middle it is 1 - 1.0876975 =
  // -0.0876975.
  EXPECT_NEAR(easeBackIn(0.5f), -0.0876975f, 1e-6);  // pulls back first
  EXPECT_NEAR(easeBackInOut(0.25f), -0.0996818f, 1e-6);
  EXPECT_NEAR(easeBackInOut(0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(easeElasticOut(0.5f), 1.015625f, 1e-6);
  // The second argument is the period. A quarter of 0.5 shifts the sine to 0.5 - 0.125 = 0.375,
  // and 2 pi / 0.5 gives the factor 4 pi. The sine is then -1 and the result about 0.96875, below
  // the target where the default period is above it.
  EXPECT_NEAR(easeElasticOut(0.5f, 0.5f), 1 + std::pow(2.0f, -5.0f) * std::sin(0.375f * 4 * 3.14159265f),
              1e-6);
}

TEST_F(ActionsTest, SequenceStartsTheNextActionInTheFrameTheFirstEndsAndReadsItsStartThen) {
  node->setScale(1);
  std::vector<float> seen;
  node->runAction(Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.25f, 2.0f)));
  frame(kDt);         // elapsed 0
  frame(kDt);         // 0.125
  node->setScale(3);  // changed during the delay: the scale-to starts from here
  frame(kDt);         // 0.25: the delay ends, the scale starts at 0
  EXPECT_EQ(node->getScale(), 3.0f);
  frame(kDt);
  // Half of the scale's 0.25 s has passed: 3 + (2 - 3) * 0.5 = 2.5. A start read when the sequence
  // was run would be 1 and give 1.5.
  EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
  frame(kDt);
  EXPECT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, CallsRunOnceAndZeroDelaysTakeNoFrame) {
  int calls = 0;
  node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { ++calls; }),
                                   DelayTime::create(0), CallFunc::create([&] { ++calls; })));
  // The whole sequence lasts 0 s, so even the first step, which counts no time, carries it through
  // both calls and removes it.
  frame(kDt);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  frame(kDt);
  EXPECT_EQ(calls, 2);

  node->setScale(1);
  node->runAction(Sequence::create(ScaleTo::create(0.25f, 0.0f), CallFunc::create([&] { ++calls; })));
  // Steps at 0, 0.125 and 0.25. The call runs in the step that ends the scale, so it doesn't cost
  // a fourth.
  EXPECT_EQ(runToEnd(kDt), 3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->getScale(), 0.0f);
}

TEST_F(ActionsTest, RetainedRepeatForeverRestartsFromTheBeginningWhenRunAgain) {
  RefPtr<RepeatForever> spin = RepeatForever::create(RotateBy::create(1.0f, 360));
  ReleasePool::shared().drain();  // only the handle keeps it now
  node->runAction(spin.get());
  // The first of the seven steps counts no time, so 6 * 0.25 = 1.5 s pass, which is 1.5 * 360 =
  // 540 degrees. The rotation adds up over the rounds and isn't wrapped at 360.
  for (int i = 0; i < 7; ++i) frame(0.25f);  // 0, .25, .5, .75, 1 (round ends, next from 360), 1.25, 1.5
  EXPECT_FLOAT_EQ(node->getRotation(), 540);
  node->stopAllActions();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(spin->referenceCount(), 1) << "the manager let go of it";

  node->setRotation(0);
  node->runAction(spin.get());
  frame(0.25f);
  EXPECT_EQ(node->getRotation(), 0.0f) << "a fresh start, not the old progress";
  frame(0.25f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90);
}

TEST_F(ActionsTest, RepeatForeverCarriesTimeOverTheEndOfARound) {
  node->runAction(
      RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.5f))));
  // Uses up the first step, which counts no time, so that the four steps below count in full.
  frame(0);
  for (int i = 0; i < 4; ++i) frame(0.3f);  // 1.2 s: the second round is 0.2 s into its move
  // One full round gives 10, and 0.2 s of the 0.5 s move adds 10 * 0.4 = 4. Dropping the 0.2 s
  // left over at the end of the round would give 10.
  EXPECT_NEAR(node->getPositionX(), 14, 1e-3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionsTest, RunningAnActionThatRunsRestartsIt) {
  node->setScale(1);
  auto* s = ScaleTo::create(0.5f, 0.0f);
  node->runAction(s);
  frame(kDt);
  frame(kDt);
  frame(kDt);
  EXPECT_FLOAT_EQ(node->getScale(), 0.5f);
  node->runAction(s);  // starts over from 0.5
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  // The full 0.5 s again, at 0, 0.125, 0.25, 0.375 and 0.5; with the old progress kept it would
  // take fewer steps.
  EXPECT_EQ(runToEnd(kDt), 5);
  EXPECT_EQ(node->getScale(), 0.0f);
}

TEST_F(ActionsTest, OneActionRunsOnOneNodeTheSecondRunMovesIt) {
  auto* move = MoveBy::create(0.25f, Vec2(1, 0));
  node->runAction(move);
  other->runAction(move);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1);
  EXPECT_EQ(move->getTarget(), other);
  runToEnd(kDt, other);
  // The move was taken away before its first step, so this node never changed.
  EXPECT_EQ(node->getPositionX(), 0.0f);
  EXPECT_EQ(other->getPositionX(), 1.0f);
}

TEST_F(ActionsTest, ClonesRunIndependently) {
  RefPtr<Sequence> pop =
      Sequence::create(DelayTime::create(0.125f), EaseBackOut::create(ScaleTo::create(0.25f, 2.0f)));
  ReleasePool::shared().drain();
  node->runAction(pop->clone());
  frame(kDt);
  other->runAction(pop->clone());
  // The clone lasts 0.375 s, which is four steps, one of them done above. The other node's clone
  // gets its first three steps here and still lacks one.
  runToEnd(kDt);
  EXPECT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1) << "started a frame later";
  frame(kDt);
  EXPECT_EQ(other->getScale(), 2.0f);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0);
  EXPECT_EQ(pop->referenceCount(), 1) << "the original never ran";
}

TEST_F(ActionsTest, TagsFindAndStopTheFirstMatch) {
  auto* a = DelayTime::create(1);
  auto* b = DelayTime::create(1);
  a->setTag(5);
  b->setTag(5);
  node->runAction(a);
  node->runAction(b);
  other->runAction(DelayTime::create(1))->setTag(5);
  // Both actions on this node carry the tag, and the one run first is found. The same tag on the
  // other node must play no part in the search or the stop.
  EXPECT_EQ(node->getActionByTag(5), a);
  node->stopActionByTag(5);
  EXPECT_EQ(node->getActionByTag(5), b);
  EXPECT_EQ(node->getActionByTag(9), nullptr);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  EXPECT_EQ(other->getNumberOfRunningActions(), 1);
  node->stopAction(b);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, PausedTargetHoldsItsActions) {
  node->setScale(1);
  node->runAction(ScaleTo::create(0.25f, 0.0f));
  other->runAction(ScaleTo::create(0.25f, 0.0f));
  frame(kDt);
  ActionManager::shared().pauseTarget(node);
  frame(kDt);
  frame(kDt);
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  EXPECT_EQ(other->getNumberOfRunningActions(), 0);
  ActionManager::shared().resumeTarget(node);
  // The pause came at elapsed 0 and the paused frames aren't made up for, so the steps to 0.125
  // and 0.25 are still to come.
  EXPECT_EQ(runToEnd(kDt), 2);
}

TEST_F(ActionsTest, ActionsRunFromAnActionStepNextFrame) {
  node->setScale(1);
  // Adds to the manager while it is in the middle of its update. The new action is registered at
  // once but not stepped in that same pass.
  node->runAction(CallFunc::create([this] { node->runAction(ScaleTo::create(0.125f, 0.0f)); }));
  frame(kDt);
  EXPECT_EQ(node->getScale(), 1.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1);
  frame(kDt);  // first step of the scale, at 0
  frame(kDt);
  EXPECT_EQ(node->getScale(), 0.0f);
}

TEST_F(ActionsTest, StoppingAllFromInsideASequenceEndsIt) {
  int after = 0;
  // The first call removes the very sequence that is being stepped, so the sequence has to notice
  // the stop before it goes on to the second call.
  node->runAction(Sequence::create(CallFunc::create([this] { node->stopAllActions(); }),
                                   CallFunc::create([&] { ++after; })));
  frame(kDt);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionsTest, TargetDroppingItsLastOwnerInsideAStepIsSafe) {
  bool gone = false;
  auto* parent = Node::create();
  // create() leaves the only reference to the pool, so without this retain the drain below would
  // destroy the parent.
  parent->retain();
  auto* child = new coretest::WatchedNode(&gone);
  parent->addChild(child);
  child->release();  // the parent owns it now
  RefPtr<Sequence> seq =
      Sequence::create(CallFunc::create([child] { child->removeFromParent(); }), ScaleTo::create(0.5f, 0.0f));
  ReleasePool::shared().drain();
  child->runAction(seq.get());
  frame(kDt);
  EXPECT_TRUE(gone);
  EXPECT_EQ(seq->referenceCount(), 1);
  EXPECT_EQ(ActionManager::shared().numberOfRunningActions(), 0);
  parent->release();
}

TEST_F(ActionsTest, RemovalWithCleanupStopsActionsAndUpdatesOfTheSubtree) {
  std::vector<std::string> log;
  auto* parent = Node::create();
  parent->retain();
  auto* child = new coretest::LogNode("child", &log);
  auto* grandchild = new coretest::LogNode("grandchild", &log);
  parent->addChild(child);
  child->addChild(grandchild);
  for (auto* n : {child, grandchild}) {
    n->scheduleUpdate();
    n->runAction(DelayTime::create(5));
  }

  // The test's own reference stands for a pool keeping the child.
  child->removeFromParent(false);
  // Without cleanup the node leaves the tree but keeps its update and actions, and so does its
  // subtree.
  EXPECT_TRUE(child->isUpdateScheduled());
  EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1);

  parent->addChild(child);
  // The default argument asks for cleanup, which has to reach the grandchild as well, though only
  // the child is removed.
  child->removeFromParent();
  for (auto* n : {child, grandchild}) {
    EXPECT_FALSE(n->isUpdateScheduled());
    EXPECT_EQ(n->getNumberOfRunningActions(), 0);
  }
  // Any update still registered would write to the log here.
  Scheduler::shared().tick(0);
  EXPECT_TRUE(log.empty());
  child->release();
  grandchild->release();
  parent->release();
}

}  // namespace
