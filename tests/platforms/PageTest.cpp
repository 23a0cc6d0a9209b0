// The platform page: which controls each state shows, what the labels read, and the touches.
#include <cmath>

#include "PageFixture.h"
#include "engine/Button.h"
#include "game/BigNumberText.h"

namespace {

// One row of the state table: the state and level put on the platform, then what its page must
// show. buttonText is compared just when button is true, and a null rateText means the rate's text
// is checked outside the loop.
struct StateCase {
  const char* name;
  int state;
  int level;
  bool button;
  const char* buttonText;
  bool stack;
  bool progress;
  bool panel;
  bool lock;
  bool milestones;
  bool managers;
  bool rate;
  const char* rateText;
};

}  // namespace

TEST_F(PageTest, EachStateShowsExactlyItsControls) {
  const StateCase cases[] = {
      // name               state              lvl  button text        stack  prog   panel  lock   miles  mgrs
      // rate   text
      {"ready to build", ReadyToBuild, 0, true, "BUILD", false, false, false, false, true, false, false, ""},
      {"locked", Locked, 0, false, "", false, false, false, true, false, false, false, ""},
      {"first construction", UnderConstruction, 0, false, "", false, false, true, false, true, false, false,
       ""},
      {"building level 3", UnderConstruction, 3, false, "", true, false, true, false, true, true, true,
       "0/sec"},
      {"needs rebuild", NeedsRebuild, 4, true, "REBUILD", true, false, false, false, true, true, true,
       "0/sec"},
      {"working", Working, 10, true, "LEVEL-UP", true, true, false, false, true, true, true, nullptr},
  };
  // One platform goes through all the rows, so each state change must also hide what the row
  // before it showed. The page reference is taken once and has to stay valid through those
  // changes.
  PlatformLayer* p = Make(0);
  const PlatformPageNodes& page = p->GetPage();
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The level goes in before SetState because what a state shows depends on it: under
    // construction at level 0 the stack, managers and rate are hidden, at level 3 they are shown.
    p->NumOfItems = c.level;
    p->UpdateOilStackCapacity();
    p->SetState(c.state);
    // The button is reached through its label's parent. A missing label or a parent of another
    // type gives null, and the assert then ends the test before the pointer is used.
    auto* button = dynamic_cast<engine::Button*>(page.buttonLabel ? page.buttonLabel->getParent() : nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), c.button);
    if (c.button) {
      EXPECT_EQ(Text(page.buttonLabel), c.buttonText);
    }
    EXPECT_EQ(Visible(page.stack), c.stack);
    EXPECT_EQ(Visible(page.infoButton), c.stack);
    EXPECT_EQ(Visible(page.stackLabel), c.stack);
    EXPECT_EQ(Visible(page.progressBar), c.progress);
    EXPECT_EQ(Visible(page.panel), c.panel);
    EXPECT_EQ(Visible(page.tapButton), c.panel);
    EXPECT_EQ(Visible(page.finishForCash), c.panel);
    EXPECT_EQ(Visible(page.watchVideo), c.panel);
    EXPECT_EQ(Visible(page.constructionBand), c.panel);
    // No frame runs between SetState and this check, so the fill is still hidden even in the two
    // construction rows.
    EXPECT_FALSE(Visible(page.timeBarFill));  // the countdown shows it
    EXPECT_EQ(Visible(page.lockIcon), c.lock);
    EXPECT_EQ(Visible(page.milestoneBadge), c.milestones);
    EXPECT_EQ(Visible(page.managerIcon), c.managers);
    EXPECT_FALSE(Visible(page.hireHint));
    EXPECT_EQ(Visible(page.rateLabel), c.rate);
    if (c.rate && c.rateText) {
      EXPECT_EQ(Text(page.rateLabel), c.rateText);
    }
  }
  // Working reads the production per second.
  EXPECT_EQ(Text(page.rateLabel), FormatCashTextShortWithPostfix(p->GetOilProductionPerSec()) + "/sec");
}

TEST_F(PageTest, MainButtonShowsThePriceOfWhatItDoes) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  EXPECT_EQ(Text(page.priceLabel), FormatCashTextShortWithPostfix(p->GetLevelUpPrice()));
  EXPECT_TRUE(Visible(page.priceIcon));
  EXPECT_FLOAT_EQ(page.buttonLabel->getScale(), 0.7f);
  p->SetState(NeedsRebuild);
  EXPECT_EQ(Text(page.priceLabel), FormatCashTextShortWithPostfix(p->GetRebuildPrice()));
  // A free first build shows no price line: the label sits lower and larger.
  PlatformLayer* derrick = Make(0);
  // The price is zeroed before SetState, so the page is laid out for a free build when it enters
  // the state.
  derrick->BuildPrice.SetZero();
  derrick->SetState(ReadyToBuild);
  EXPECT_FALSE(Visible(derrick->GetPage().priceLabel));
  EXPECT_FALSE(Visible(derrick->GetPage().priceIcon));
  EXPECT_FLOAT_EQ(derrick->GetPage().buttonLabel->getScale(), 0.8f);
}

TEST_F(PageTest, ConstructionPanelCountsDownAndPricesTheFinish) {
  PlatformLayer* p = Make(1);
  p->NumOfItems = 2;
  p->SetState(UnderConstruction);
  // Written after the state change, so the countdown starts from 897 s whatever SetState put
  // there.
  p->TMinusUnderConstruction = 897;
  const PlatformPageNodes& page = p->GetPage();
  EXPECT_EQ(page.panel->getScale(), 0);  // pops in
  // Run goes through the director, which steps the actions as well as the updates. Frames would
  // count the time down but leave the pop-in action standing, with the panel still at scale 0.
  Run(0.7f);                             // past the 0.5 s pop-in
  EXPECT_EQ(page.panel->getScale(), 1);
  // About 0.7 s have passed, which leaves roughly 896.3 s. Whole seconds give 896 = 14 * 60 + 56.
  EXPECT_EQ(Text(page.timeLabel), "14m 56s");  // 897 s less the frames
  EXPECT_TRUE(Visible(page.timeBarFill));
  EXPECT_EQ(Text(page.cashPriceLabel), std::to_string(p->GetFinishBuildPrice()));
  // The workers hammer away with their sparks until the panel goes.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(Visible(page.workers[i]));
    EXPECT_EQ(page.workers[i]->getNumberOfRunningActions(), 1);
    ASSERT_NE(page.sparks[i], nullptr);
    EXPECT_EQ(page.sparks[i]->getPosition(), page.workers[i]->getPosition());
  }
  // The tap button speeds the build up by a second.
  float before = p->TMinusUnderConstruction;
  TouchAt(p, page.tapButton->getPosition());
  // No frame runs between reading the time and the touch, so the difference is the tap's one
  // second and nothing of the countdown.
  EXPECT_FLOAT_EQ(p->TMinusUnderConstruction, before - 1);
  // Ending the countdown by hand leaves the change of state to the platform's next update, and 0.1
  // s gives it about six frames for that.
  p->TMinusUnderConstruction = 0;
  Run(0.1f);
  EXPECT_EQ(p->State, Working);
  EXPECT_FALSE(Visible(page.panel));
  for (int i = 0; i < 2; ++i) {
    // The sparks' pointers must be cleared when the build ends, while the worker nodes stay on the
    // page and merely stop their actions.
    EXPECT_EQ(page.sparks[i], nullptr);
    EXPECT_EQ(page.workers[i]->getNumberOfRunningActions(), 0);
  }
}

TEST_F(PageTest, InfoButtonOpensThePopupAndAnyTouchClosesIt) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  EXPECT_FALSE(p->IsInfoOilStackCapacityVisible());
  TouchAt(p, page.infoButton->getPosition());
  ASSERT_TRUE(p->IsInfoOilStackCapacityVisible());
  EXPECT_EQ(Text(page.capacityValue), FormatCashTextShortWithPostfix(p->GetOilStackCapacity()));
  // rfind with start position 0 can match just at the beginning, so this tests the prefix and
  // leaves the time after it open.
  EXPECT_EQ(Text(page.timeToFullValue).rfind("approx. ", 0), 0u);
  EXPECT_EQ(host.sounds.back(), "select_tap");
  // A touch anywhere, the info button included, closes it again.
  TouchAt(p, page.infoButton->getPosition());
  EXPECT_FALSE(p->IsInfoOilStackCapacityVisible());
  // Opens the popup a second time, so that the next touch, far from the info button, has something
  // to close.
  TouchAt(p, page.infoButton->getPosition());
  TouchAt(p, {10, 10});
  EXPECT_FALSE(p->IsInfoOilStackCapacityVisible());
}

// The bubble's labels lie inside its picture, the wrapped hint too.
TEST_F(PageTest, InfoBubbleLabelsLieInsideTheBubble) {
  PlatformLayer* p = MakeWorking(0, 10);
  p->ShowInfoOilStackCapacity();
  const PlatformPageNodes& page = p->GetPage();
  // Gives a node's rectangle in its parent's space from position, anchor and scaled size: a node
  // 100 wide at x 200 with anchor 0.5 spans 150 to 250. The absolute scale keeps the width
  // positive for a mirrored node. Rotation is not considered, and boxes compare correctly just for
  // nodes under the same parent.
  auto box = [](const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const float w = size.width * std::fabs(node->getScaleX()), h = size.height * std::fabs(node->getScaleY());
    const engine::Vec2 at = node->getPosition(), anchor = node->getAnchorPoint();
    return engine::Rect(at.x - anchor.x * w, at.y - anchor.y * h, w, h);
  };
  ASSERT_NE(page.infoPopup, nullptr);
  const engine::Rect bubble = box(page.infoPopup);
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (const engine::Node* label : {static_cast<const engine::Node*>(page.capacityTitle),
                                    static_cast<const engine::Node*>(page.capacityValue),
                                    static_cast<const engine::Node*>(page.capacityIcon),
                                    static_cast<const engine::Node*>(page.timeToFullTitle),
                                    static_cast<const engine::Node*>(page.timeToFullValue),
                                    static_cast<const engine::Node*>(page.capacityHint)}) {
    ASSERT_NE(label, nullptr);
    const engine::Rect r = box(label);
    const std::string what = label->describeContent();
    EXPECT_GE(r.origin.x, bubble.origin.x) << what;
    EXPECT_LE(r.origin.x + r.size.width, bubble.origin.x + bubble.size.width) << what;
    EXPECT_GE(r.origin.y, bubble.origin.y) << what;
    EXPECT_LE(r.origin.y + r.size.height, bubble.origin.y + bubble.size.height) << what;
  }
}

TEST_F(PageTest, StackFillShowsTheShareOfTheCapacity) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  // The height of the whole stack picture is the measure for the fill, so the expected heights
  // follow the picture if its size changes.
  float full = page.stack->getTextureRect().size.height;
  struct Case {
    int percent;  // of the capacity on the stack
    float drawn;  // share of the picture's height
  } cases[] = {{0, 0}, {25, 0.25f}, {50, 0.5f}, {100, 1}};
  for (const Case& c : cases) {
    p->OilOnStack.Set(p->GetOilStackCapacity());
    // Scales the full capacity down in place: for 25 the stack holds capacity * 25 / 100.
    p->OilOnStack.MulDiv(static_cast<uint64_t>(c.percent), 100);
    p->UpdateOilStackCapacityFill();
    // The tolerance is 1.1% of the picture's height, a little more than one percent step of the
    // fill.
    EXPECT_NEAR(p->GetOilStackFillHeight(), full * c.drawn, full * 0.011f) << c.percent;
    // An empty stack must hide the fill altogether, not draw it with no height.
    EXPECT_EQ(Visible(page.stackFill), c.percent > 0);
  }
}

TEST_F(PageTest, FullStackShowsABlinkingFullSign) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  p->OilOnStack.Set(p->GetOilStackCapacity());
  Frames(p, 2);
  ASSERT_TRUE(Visible(page.fullSign));
  // The label's state is read, not assumed, since it may start in either half of the blink. 25
  // frames last about 0.42 s, room for one switch but not for a second that would bring the old
  // state back.
  bool shown = Visible(page.fullLabel);
  Frames(p, 25);  // more than 0.4 s
  EXPECT_NE(Visible(page.fullLabel), shown);
  // Collecting empties the stack: the sign goes.
  p->CollectOilStack();
  Frames(p, 2);
  EXPECT_FALSE(Visible(page.fullSign));
}

TEST_F(PageTest, MilestoneAndManagerBadgesReadTheCounts) {
  host.milestoneLevels = {10, 25, 50};
  PlatformLayer* p = MakeWorking(0, 12);
  const PlatformPageNodes& page = p->GetPage();
  // One milestone reached makes the second, level 25, the next goal, and level 10 the start of the
  // bar. At level 12 the fill is 2/15 of 168, or 22.4 units.
  host.milestonesReached = 1;
  p->UpdateMilestone();
  EXPECT_EQ(Text(page.milestoneLabel), "12/25");
  // (12 - 10) / (25 - 10) of the bar less its insets.
  EXPECT_NEAR(page.milestoneFill->getTextureRect().size.width, (180 - 12) * 2.0f / 15, 0.01f);
  // The fake answers -1 for a milestone beyond its list, so there is no next level: the label
  // shows the level alone and the bar has nothing to fill towards.
  host.milestonesReached = 102;
  p->UpdateMilestone();
  EXPECT_EQ(Text(page.milestoneLabel), "12");
  EXPECT_FALSE(Visible(page.milestoneFill));

  // Icon names count kinds from 1 and show the manager to be hired next: kind 0 with 4 hired gives
  // 01 and 05. With all nine hired the icon stays at 09.
  struct Case {
    int kind, managers;
    const char* icon;
    const char* count;
  } cases[] = {{0, 0, "01_manager01_icon.png", "0/9"},
               {0, 4, "01_manager05_icon.png", "4/9"},
               {12, 9, "13_manager09_icon.png", "9/9"}};
  for (const Case& c : cases) {
    PlatformLayer* q = MakeWorking(c.kind, 5);
    // Changed after the platform is made, so UpdateManager itself has to bring the new count to
    // the badge.
    host.managers = c.managers;
    q->UpdateManager();
    EXPECT_EQ(q->GetPage().managerIcon->describeContent(), c.icon);
    EXPECT_EQ(Text(q->GetPage().managerCountLabel), c.count);
  }
}

// A manager, an investor and the end of a hire move the price and the rate: the page shows them
// at once, and a hired manager counts on the badge.
TEST_F(PageTest, CharacterChangesRefreshPriceRateAndManagerCount) {
  PlatformLayer* p = MakeWorking(0, 10);
  const PlatformPageNodes& page = p->GetPage();
  auto shows = [&](const char* when) {
    EXPECT_EQ(Text(page.priceLabel), FormatCashTextShortWithPostfix(p->GetLevelUpPrice())) << when;
    EXPECT_EQ(Text(page.rateLabel), FormatCashTextShortWithPostfix(p->GetOilProductionPerSec()) + "/sec")
        << when;
  };
  // The old text is kept to prove that the price moved. Otherwise shows would also pass on a label
  // that was never refreshed, if the price had stayed the same.
  const std::string price = Text(page.priceLabel);
  host.managers = 2;
  p->OnNextManagerHired();
  shows("manager");
  EXPECT_NE(Text(page.priceLabel), price);
  EXPECT_EQ(Text(page.managerCountLabel), "2/9");
  const std::string rate = Text(page.rateLabel);
  host.investors[2] = true;
  // The fake doesn't derive the percentage from its investors, so the test sets both before the
  // call, and clears both before the hire ends.
  host.productionPercent = 100;
  p->OnInvestorHired(2);
  shows("investor");
  EXPECT_NE(Text(page.rateLabel), rate);
  host.investors[2] = false;
  host.productionPercent = 0;
  p->OnInvestorHireExpired(2);
  shows("hire ended");
  EXPECT_EQ(Text(page.rateLabel), rate);
}

TEST_F(PageTest, NameShowsOnTheWorkingPageAndFadesAway) {
  PlatformLayer* p = MakeWorking(0, 3);
  const PlatformPageNodes& page = p->GetPage();
  p->OnMainLayerPageChanged();  // the fake main layer is on page 1, this platform's
  ASSERT_TRUE(Visible(page.nameLabel));
  EXPECT_EQ(Text(page.nameLabel), p->GetName(true));
  // Frames calls the platform's update and runs no actions, so the fade has to be driven by
  // update. After 3 s it is under way, and after 5 s label and plate are hidden.
  Frames(p, 60 * 3);
  EXPECT_LT(page.nameLabel->getOpacity(), 255);
  // The plate follows the label at 0.7 of its opacity: 140 when the label is at 200. The margin of
  // 2 absorbs rounding.
  EXPECT_NEAR(page.namePlate->getOpacity(), page.nameLabel->getOpacity() * 0.7f, 2);
  Frames(p, 60 * 2);
  EXPECT_FALSE(Visible(page.nameLabel));
  EXPECT_FALSE(Visible(page.namePlate));
}

TEST_F(PageTest, ShortPassesSweepTheProgressBarInsteadOfFilling) {
  // Set before MakeWorking, which takes the first pass's time from GetProduceOilTime.
  host.speedDivisor = 100;  // a pass far below 0.1 s
  PlatformLayer* p = MakeWorking(0, 3);
  ASSERT_LT(p->GetProduceOilTime(), 0.1);
  const PlatformPageNodes& page = p->GetPage();
  float widest = 0;
  bool flipped = false;
  // Two seconds of frames. The widest fill is remembered because the width changes as the sweep
  // runs, and the position must stay within 0 to 146 on each frame, the turns included.
  for (int i = 0; i < 120; ++i) {
    p->update(1.0f / 60);
    widest = std::max(widest, page.progressFill->getTextureRect().size.width);
    flipped = flipped || page.sweepFlip;
    ASSERT_LE(page.sweepPosition, 146);
    ASSERT_GE(page.sweepPosition, 0);
  }
  EXPECT_FLOAT_EQ(widest, 146);
  EXPECT_TRUE(flipped);
}
