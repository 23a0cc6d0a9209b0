// The classroom: the page it opens on, a skill's price and learn time, the video's cut paid only for
// a video it asked for and that was watched, a skill finishing under the player's eyes, and the
// reward's XP paid once at the tap however the flight ends.
#include "tests/screens/ScreensFixture.h"

namespace {

class ClassroomTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  // A company with `level` skills learned, their rewards collected except those listed.
  void Learned(int level, std::initializer_list<int> waiting = {}) {
    Main()->setSkillLevel(level);
    for (int i = 0; i < kSkillCount; ++i) Main()->SetSkillRewardCollected(i, i < level);
    for (int i : waiting) Main()->SetSkillRewardCollected(i, false);
  }
  ClassroomLayer* Show() {
    Menus()->ShowMenu(MenuLayerId::Classroom);
    return Screen<ClassroomLayer>(21);
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) Frame(1.0f / 60);
  }
  static bool Shown(const engine::Node* node) { return node && node->isVisible(); }
};

TEST_F(ClassroomTest, PriceAndLearnTimeOfTheNextSkill) {
  struct Case {
    int level, price;
    double seconds;
    const char* cut;  // the video's cut as the learning panel names it
  } cases[] = {{0, 2, 180, "-36 seconds learning time"},
               {1, 4, 360, "-1m 12s learning time"},
               {39, 80, 957600, "-53h 12m learning time"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Learned(c.level);
    Main()->setSkillLearnDoneTime(0);
    Main()->Cash = c.price - 1;
    ClassroomLayer* classroom = Show();
    ASSERT_NE(classroom, nullptr);
    EXPECT_EQ(classroom->GetCurrentPage(), c.level + 1);
    ASSERT_TRUE(Shown(classroom->GetLearnItem()));
    EXPECT_EQ(classroom->GetLearnPriceLabel()->getString(), std::to_string(c.price));
    EXPECT_EQ(classroom->GetWorkerState(), WorkerIdle);  // one cash short
    // Short of cash: the dialog, nothing else.
    Press(classroom, ClassroomLayer::kTagLearn);
    EXPECT_TRUE(classroom->IsNotEnoughCashDialogVisible());
    EXPECT_EQ(Main()->getSkillLearnDoneTime(), 0);
    Menus()->HideOverlayMenu(true);

    Main()->Cash = c.price;
    classroom = Show();
    EXPECT_EQ(classroom->GetWorkerState(), WorkerLearnNow);
    Press(classroom, ClassroomLayer::kTagLearn);
    EXPECT_EQ(Main()->Cash, 0);
    EXPECT_DOUBLE_EQ(Main()->getSkillLearnDoneTime(), Now() + c.seconds);
    EXPECT_FALSE(Shown(classroom->GetLearnItem()));
    ASSERT_TRUE(Shown(classroom->GetLearningItem()));
    EXPECT_EQ(classroom->GetTimeCutCaption()->getString(), c.cut);
    EXPECT_EQ(classroom->GetWorkerState(), WorkerLearning);
    EXPECT_EQ(Played("select_tap"), 1);
    audio.calls.clear();
    // Only one at a time: a second press takes nothing.
    Main()->Cash = 1000;
    Press(classroom, ClassroomLayer::kTagLearn);
    EXPECT_EQ(Main()->Cash, 1000);
    Menus()->HideOverlayMenu(true);
  }
}

TEST_F(ClassroomTest, OpensOnTheLowestWaitingRewardElseOnTheNextSkill) {
  Learned(5, {1, 3});
  EXPECT_EQ(Show()->GetCurrentPage(), 2);
  Menus()->HideOverlayMenu(true);
  Learned(5);
  ClassroomLayer* classroom = Show();
  EXPECT_EQ(classroom->GetCurrentPage(), 6);
  EXPECT_EQ(classroom->GetSkillLevelLabel()->getString(), "5/40");
  EXPECT_EQ(classroom->GetProductionLabel()->getString(), "Oil production: +75%");
  // Learned pages are drawn in their colours, the rest greyed.
  EXPECT_EQ(classroom->GetSkillNumberLabel(4)->getColor(), (engine::Color3B{38, 67, 17}));
  EXPECT_EQ(classroom->GetSkillNumberLabel(5)->getColor(), (engine::Color3B{42, 42, 42}));
  EXPECT_EQ(classroom->GetSkillNameLabel(0)->getString(), "BRAINSTORMING");
  Menus()->HideOverlayMenu(true);

  // All forty learned: the last page, nothing to learn anywhere.
  Learned(kSkillCount);
  Main()->Cash = 1000;
  classroom = Show();
  EXPECT_EQ(classroom->GetCurrentPage(), kSkillCount);
  EXPECT_EQ(classroom->GetWorkerState(), WorkerIdle);
  EXPECT_FALSE(Shown(classroom->GetLearnItem()));
  EXPECT_FALSE(Shown(classroom->GetLearningItem()));
  EXPECT_EQ(classroom->GetSkillLevelLabel()->getString(), "40/40");
  EXPECT_EQ(classroom->GetProductionLabel()->getString(), "Oil production: +4100%");
  for (int page = 1; page <= kSkillCount; ++page) {
    classroom->SetSwipeCurrentPage(page, false);
    EXPECT_FALSE(Shown(classroom->GetLearnItem())) << page;
  }
  Menus()->HideOverlayMenu(true);
  Learned(0);
  EXPECT_EQ(Show()->GetProductionLabel()->getString(), "Oil production: +0%");
}

TEST_F(ClassroomTest, ALockedSkillsRewardIsGreyAndItsTapDoesNothing) {
  Learned(2);
  ClassroomLayer* classroom = Show();
  classroom->SetSwipeCurrentPage(5, false);
  ASSERT_TRUE(Shown(classroom->GetCollectItem()));
  EXPECT_EQ(classroom->GetCollectXPLabel()->getString(), "500");
  EXPECT_EQ(classroom->GetCollectCaption()->getColor(), (engine::Color3B{81, 87, 100}));
  EXPECT_EQ(classroom->GetCollectXPIcon()->getColor(), (engine::Color3B{81, 87, 100}));
  EXPECT_FALSE(Shown(classroom->GetLearnItem()));
  const int xp = Main()->getXP();
  Press(classroom, ClassroomLayer::kTagCollect);
  EXPECT_EQ(Main()->getXP(), xp);
  EXPECT_FALSE(Main()->GetSkillRewardCollected(4));
}

TEST_F(ClassroomTest, TheRewardIsCreditedAtTheTapAndOnlyOnce) {
  Learned(3, {2});
  Main()->setXP(10);
  ClassroomLayer* classroom = Show();
  ASSERT_EQ(classroom->GetCurrentPage(), 3);
  EXPECT_EQ(classroom->GetCollectCaption()->getColor(), (engine::Color3B{56, 237, 135}));
  Press(classroom, ClassroomLayer::kTagCollect);
  EXPECT_EQ(Main()->getXP(), 310);
  EXPECT_TRUE(Main()->GetSkillRewardCollected(2));
  EXPECT_EQ(store.Get("XP", -1), 310);  // saved with the tap
  EXPECT_TRUE(classroom->IsRewardFlightActive());
  EXPECT_EQ(classroom->GetHeadXPLabel()->getString(), "10");  // the head waits for the landing
  Press(classroom, ClassroomLayer::kTagCollect);
  EXPECT_EQ(Main()->getXP(), 310);
  Run(0.7f);
  EXPECT_FALSE(classroom->IsRewardFlightActive());
  EXPECT_EQ(classroom->GetHeadXPLabel()->getString(), "310");
  EXPECT_GT(classroom->GetHeadXPLabel()->getScale(), 0.8f);  // popped
  EXPECT_EQ(Played("xp_add"), 1);
  EXPECT_EQ(Main()->getXP(), 310);

  // A flight cut short by a hide has paid all the same, and pays nothing more on the next show.
  Learned(3, {1});
  classroom = Show();
  Press(classroom, ClassroomLayer::kTagCollect);
  Menus()->HideOverlayMenu(true);
  EXPECT_EQ(Main()->getXP(), 510);
  classroom = Show();
  EXPECT_FALSE(classroom->IsRewardFlightActive());
  Run(1);
  EXPECT_EQ(Main()->getXP(), 510);
}

TEST_F(ClassroomTest, ASkillFinishingOnItsPageOffersItsReward) {
  Learned(0);
  Main()->Cash = 100;
  ClassroomLayer* classroom = Show();
  Press(classroom, ClassroomLayer::kTagLearn);
  engine::Clock::shared().setFixed(Main()->getSkillLearnDoneTime() + 0.5);
  Frame();
  EXPECT_EQ(Main()->getSkillLevel(), 1);
  EXPECT_EQ(Main()->getSkillLearnDoneTime(), 0);
  EXPECT_EQ(Played("skill_learned"), 1);
  EXPECT_FALSE(Shown(classroom->GetLearningItem()));
  ASSERT_TRUE(Shown(classroom->GetCollectItem()));
  EXPECT_EQ(classroom->GetCollectCaption()->getColor(), (engine::Color3B{56, 237, 135}));
  EXPECT_EQ(classroom->GetWorkerState(), WorkerIdle);
  EXPECT_EQ(classroom->GetSkillLevelLabel()->getString(), "1/40");
  EXPECT_EQ(classroom->GetProductionLabel()->getString(), "Oil production: +5%");

  // The next skill finishes while the player looks at the page after it: that page gains the
  // learn button with the new price.
  Main()->Cash = 100;
  classroom->SetSwipeCurrentPage(2, false);
  Press(classroom, ClassroomLayer::kTagLearn);
  classroom->SetSwipeCurrentPage(3, false);
  EXPECT_FALSE(Shown(classroom->GetLearnItem()));
  engine::Clock::shared().setFixed(Main()->getSkillLearnDoneTime() + 0.5);
  Frame();
  EXPECT_EQ(Main()->getSkillLevel(), 2);
  ASSERT_TRUE(Shown(classroom->GetLearnItem()));
  EXPECT_EQ(classroom->GetLearnPriceLabel()->getString(), "6");
  EXPECT_EQ(classroom->GetSkillNumberLabel(1)->getColor(), (engine::Color3B{38, 67, 17}));
}

TEST_F(ClassroomTest, TheVideoCutPaysOnlyForItsOwnVideoWatchedToTheEnd) {
  ReadyVideoAds* ads = InstallVideoAds();
  Learned(4);
  Main()->Cash = 100;
  ClassroomLayer* classroom = Show();
  Press(classroom, ClassroomLayer::kTagLearn);
  const double done = Main()->getSkillLearnDoneTime();
  const int cut = Main()->GetSkillVideoAdReduceTime(4);  // 720 s of the hour

  // Outcomes of a video another screen asked for change nothing.
  classroom->OnVideoAdVideoCompleted(false);
  classroom->OnVideoAdDidHide();
  EXPECT_DOUBLE_EQ(Main()->getSkillLearnDoneTime(), done);
  // A skipped video cuts nothing.
  Press(classroom, ClassroomLayer::kTagLearning);
  EXPECT_EQ(ads->shown, 1);
  classroom->OnVideoAdVideoCompleted(true);
  classroom->OnVideoAdDidHide();
  EXPECT_DOUBLE_EQ(Main()->getSkillLearnDoneTime(), done);
  // Watched to the end: one cut, however often it is reported.
  Press(classroom, ClassroomLayer::kTagLearning);
  classroom->OnVideoAdVideoCompleted(false);
  classroom->OnVideoAdDidHide();
  classroom->OnVideoAdDidHide();
  EXPECT_DOUBLE_EQ(Main()->getSkillLearnDoneTime(), done - cut);

  // Five cuts take the whole hour: the skill is learned on the next frame.
  for (int i = 0; i < 4; ++i) {
    Press(classroom, ClassroomLayer::kTagLearning);
    classroom->OnVideoAdVideoCompleted(false);
    classroom->OnVideoAdDidHide();
  }
  Frame();
  EXPECT_EQ(Main()->getSkillLevel(), 5);
  EXPECT_TRUE(Shown(classroom->GetCollectItem()));
}

TEST_F(ClassroomTest, NoVideoReadyPlaysTheRefusalAndTheProgressShowsTheWait) {
  Learned(0);
  Main()->Cash = 2;
  ClassroomLayer* classroom = Show();
  Press(classroom, ClassroomLayer::kTagLearn);
  Press(classroom, ClassroomLayer::kTagLearning);
  EXPECT_EQ(Played("notenoughcash"), 1);
  // A third of the way: 60 of 180 s (and the frame's sixtieth of a second).
  engine::Clock::shared().setFixed(Main()->getSkillLearnDoneTime() - 120);
  Frame();
  EXPECT_EQ(classroom->GetPercentLabel()->getString(), "33%");
  EXPECT_EQ(classroom->GetRemainingTimeLabel()->getString(), "1m 59s");
  EXPECT_EQ(classroom->GetVideoCaption()->getString(), "...fetching ads...");
  EXPECT_NEAR(classroom->GetProgressFill()->getContentSize().width, 67, 1);
}

TEST_F(ClassroomTest, ADoneTimeWithEverySkillLearnedIsCleared) {
  // An edited save: all forty learned and yet a skill under way.
  Learned(kSkillCount);
  Main()->setSkillLearnDoneTime(Now() + 100);
  Main()->SaveState(true, false);
  Restart();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Main()->getSkillLevel(), kSkillCount);
  EXPECT_EQ(Main()->getSkillLearnDoneTime(), 0);
  // Had one slipped through, the screen measures nothing against a learn time of 0.
  Main()->setSkillLearnDoneTime(Now() + 100);
  ClassroomLayer* classroom = Show();
  Frame();
  EXPECT_EQ(classroom->GetWorkerState(), WorkerLearning);
  engine::Clock::shared().setFixed(Now() + 200);
  Frame();
  EXPECT_EQ(Main()->getSkillLevel(), kSkillCount);
}

}  // namespace
