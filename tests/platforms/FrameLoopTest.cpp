// The main screen's per-frame steps in a launched game: autosave, the temporary hire, crises,
// packages and the popups an open overlay holds back.
#include <filesystem>
#include <memory>

#include "engine/Label.h"
#include "framework/MenuScene.h"
#include "game/FrameServices.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/MainLayerPools.h"
#include "platforms/Package.h"
#include "platforms/PlatformLayer.h"
#include "tests/engine_store/HeldWriter.h"
#include "tests/game/GameFixture.h"

namespace {

class RecordingServices : public FrameServices {
 public:
  std::vector<int> locked;
  void LockMenu(MenuLayer* screen, float) override { locked.push_back(screen ? screen->getTag() : -1); }
};

class FrameLoopTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterPlatforms();
    MainLayer::SetFrameServices(&services);
    Start();
    QuietTimers();
  }
  void TearDown() override {
    MainLayer::SetFrameServices(nullptr);
    GameTest::TearDown();
  }
  // The game launched and its main screen running frames of their full length.
  void Start() { Start(store); }
  void Start(engine::KeyValueStore& on) {
    Launch(on);
    Frame();
    Frame();
  }
  // Nothing timed is due unless a test makes it so.
  void QuietTimers() {
    MainLayer& m = *Main();
    m.setCrisisOccurrenceTime(Now() + 1e6);
    m.NextFreeGiftTime = Now() + 1e6;
    m.NextFreeSpinAndWinTime = m.NextFreeQuizTicketTime = 0;
    m.setPackageLastTime(Now() + 1e6);
    m.setAllowVideoAdsToShow(false);
    m.Timestamp = Now();
  }
  // The minute since the last save is up: the next frame autosaves.
  void Autosave() {
    Main()->Timestamp = Now() - 61;
    Frame();
    ASSERT_DOUBLE_EQ(Main()->Timestamp, Now());
  }
  PlatformLayer* Platform(int kind) { return dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(kind)); }
  // The platform's main button (build, level up), as a tap reaches it.
  static void PressMainButton(PlatformLayer& p) {
    engine::Node button;
    button.setTag(PlatformLayer::kTagMainButton);
    p.MenuCallback(&button);
  }
  void Build(int kind, int level, uint64_t stack) {
    PlatformLayer* p = Platform(kind);
    ASSERT_NE(p, nullptr);
    p->NumOfItems = level;
    p->SetState(Working);
    p->OilOnStack.Set(stack);
  }
  bool OverlayShown() { return GameManager::Instance()->GetMenuScene()->IsOverlayMenuVisible(-1); }

  RecordingServices services;
  // A store on a file for a test of what reaches the disk: it goes after the game (TearDown).
  std::unique_ptr<HeldWriter> heldWriter;
};

}  // namespace

TEST_F(FrameLoopTest, FourteenPlatformsOnTheirPages) {
  for (int kind = 0; kind < 14; ++kind) {
    PlatformLayer* p = Platform(kind);
    ASSERT_NE(p, nullptr) << kind;
    EXPECT_EQ(p->GetKind(), kind);
    EXPECT_EQ(p->GetOwnPage(), kind + 1);
    EXPECT_EQ(p->State, kind == 0 ? ReadyToBuild : Locked);
  }
}

TEST_F(FrameLoopTest, AutosaveEveryMinuteAndWhenTheClockWentBack) {
  MainLayer& m = *Main();
  m.Timestamp = Now() - 30;
  Frame();
  EXPECT_LT(m.Timestamp, Now() - 1);
  m.Timestamp = Now() - 61;
  Frame();
  EXPECT_DOUBLE_EQ(m.Timestamp, Now());
  m.Timestamp = Now() + 5000;  // saved under a clock that was ahead
  Frame();
  EXPECT_DOUBLE_EQ(m.Timestamp, Now());
}

TEST_F(FrameLoopTest, TemporaryHireCountsDownThenEnds) {
  MainLayer& m = *Main();
  m.setInvestorTemporaryHiredIndex(5);
  m.setInvestorTemporaryHiredDurationTimer(10);
  m.InvestorTempHiredTimestamp[5] = Now();
  Frame(0.5f);  // the countdown takes the clamped frame time
  EXPECT_NEAR(m.getInvestorTemporaryHiredDurationTimer(), 10 - 0.05f, 1e-4);
  m.InvestorTempHiredTimestamp[5] = Now() - 1e6;  // its wall-clock time is over
  Frame();
  EXPECT_EQ(m.getInvestorTemporaryHiredIndex(), -1);
  EXPECT_EQ(m.getInvestorTemporaryHiredDurationTimer(), 0);
}

TEST_F(FrameLoopTest, CrisisTypeAndPlace) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> built;  // kind, level (each with oil on its stack)
    int lastType;
    int lastLocal;
    int wantType;
    int wantId;  // -1: any global kind but the last
  } cases[] = {
      {"nothing to hit", {}, 1, -1, 2, -1},
      {"level 1 does not count", {{0, 1}}, 2, -1, 2, -1},
      {"after a global one a local one", {{3, 2}}, 2, -1, 1, 3},
      {"after a local one a global one", {{3, 2}}, 1, -1, 2, -1},
      {"two platforms: the other one", {{0, 5}, {1, 2}}, 2, 0, 1, 1},
  };
  for (const Case& c : cases) {
    Stop();
    store.values.clear();
    Start();
    MainLayer& m = *Main();
    m.NextFreeGiftTime = Now() + 1e6;
    m.setPackageLastTime(Now() + 1e6);
    m.NextFreeSpinAndWinTime = m.NextFreeQuizTicketTime = 0;
    for (auto [kind, level] : c.built) Build(kind, level, 100);
    m.setCrisisType(0);
    m.setCrisisLastType(c.lastType);
    m.setCrisisLastLocalId(c.lastLocal);
    m.setCrisisLastGlobalId(4);
    m.setCrisisOccurrenceTime(Now() - 1);
    ASSERT_FALSE(OverlayShown()) << c.name;
    Frame();
    EXPECT_EQ(m.getCrisisType(), c.wantType) << c.name;
    EXPECT_EQ(m.getCrisisLastType(), c.wantType) << c.name;
    if (c.wantId >= 0) {
      EXPECT_EQ(m.getCrisisId(), c.wantId) << c.name;
      EXPECT_GE(m.getCrisisDamageAmount(), 0);
      EXPECT_LE(m.getCrisisDamageAmount(), 4);
    } else {
      EXPECT_NE(m.getCrisisId(), 4) << c.name;
      EXPECT_GE(m.getCrisisDamageAmount(), 1);
      EXPECT_LE(m.getCrisisDamageAmount(), 4);
    }
    EXPECT_TRUE(GameManager::Instance()->GetMenuScene()->IsOverlayMenuVisible(36)) << c.name;
  }
}

TEST_F(FrameLoopTest, AnOpenOverlayHoldsBackPopupsAndTheirCountdowns) {
  MainLayer& m = *Main();
  GameManager::Instance()->GetMenuScene()->ShowMenu(4);
  ASSERT_TRUE(OverlayShown());
  m.setCrisisOccurrenceTime(Now() - 1);
  m.ArmPopupCountdown(MenuLayerId::RateGame, 1);
  m.ArmPopupCountdown(MenuLayerId::PlayWithFriends, 0.01f);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(m.getCrisisType(), 0);
  EXPECT_FLOAT_EQ(m.GetPopupCountdown(MenuLayerId::RateGame), 1);
  EXPECT_FLOAT_EQ(m.GetPopupCountdown(MenuLayerId::PlayWithFriends), 0.01f);
  EXPECT_FALSE(m.getPlayWithFriendsIntroductionDone());
  GameManager::Instance()->GetMenuScene()->HideOverlayMenu(false);
  Frame();
  // The crisis comes first in the frame's order; its screen now holds back the introduction.
  EXPECT_NE(m.getCrisisType(), 0);
  EXPECT_TRUE(GameManager::Instance()->GetMenuScene()->IsOverlayMenuVisible(36));
  EXPECT_FALSE(m.getPlayWithFriendsIntroductionDone());
  EXPECT_EQ(services.locked, std::vector<int>{36});
}

TEST_F(FrameLoopTest, PackagesFallOnTheDerrickUntilTwoPlatformsPassLevelTwo) {
  MainLayer& m = *Main();
  MainLayerPools* pools = MainLayerPools::Of(&m);
  ASSERT_NE(pools, nullptr);
  auto liveOn = [&](int kind) {
    const Package* p = pools->GetPackage(Platform(kind));
    return p != nullptr;
  };
  Build(1, 1, 0);
  Build(0, 3, 0);
  m.setPackageLastTime(Now() - 31);
  Frame();
  EXPECT_TRUE(liveOn(0));
  EXPECT_EQ(m.getPackageLastPlatform(), 0);
  EXPECT_DOUBLE_EQ(m.getPackageLastTime(), Now());
  // One package at a time: a live one holds the next back even when its time has come.
  m.setPackageLastTime(Now() - 31);
  Frame();
  EXPECT_EQ(pools->Packages().LiveList().head, pools->Packages().LiveList().tail);
  pools->FreeAllPackages();
  Build(1, 2, 0);
  m.setPackageLastTime(Now() - 31);
  Frame();
  EXPECT_TRUE(liveOn(1));  // never the last platform twice
  EXPECT_FALSE(liveOn(0));
}

TEST_F(FrameLoopTest, MainButtonBuildsTheDerrickAndItsOilComesInAsDrops) {
  MainLayer& m = *Main();
  m.Oil.Set(100000);
  PlatformLayer* p = Platform(0);
  PressMainButton(*p);
  EXPECT_EQ(p->State, Working);
  EXPECT_EQ(m.Oil.ToString(), "99000");
  for (int i = 0; i < 60 * 4; ++i) Frame();
  EXPECT_FALSE(p->OilOnStack.IsZero());
  BigNumber stack(p->OilOnStack);
  p->CollectOilStack();
  for (int i = 0; i < 60; ++i) Frame();
  BigNumber expected(99000);
  expected.Add(stack);
  EXPECT_EQ(m.Oil, expected);
}

// The autosave hands the save to the store's writer and the frame goes on; a writer that runs late
// (a loaded machine, a phone's slow flash) still puts each save on disk whole: the oil the first
// derrick cost goes with the derrick, never without it.
TEST_F(FrameLoopTest, AutosavesReachTheDiskWholeWhenTheWriterRunsLate) {
  Stop();
  const std::string path = engine::Files::shared().writablePathFor("late-writer.sqlite");
  auto removeFile = [&] {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
  };
  removeFile();  // a new company
  heldWriter = std::make_unique<HeldWriter>(path);
  HeldWriter& held = *heldWriter;
  Start(held.store());
  QuietTimers();
  MainLayer& m = *Main();
  Autosave();
  held.store().waitForWrites();
  m.Oil.Set(1500);
  held.Hold();
  Autosave();
  held.WaitUntilHeld();
  PlatformLayer* derrick = Platform(0);
  PressMainButton(*derrick);
  ASSERT_EQ(derrick->State, Working);
  ASSERT_EQ(m.Oil.ToString(), "500");
  Autosave();
  // Oil, the derrick's state and its level as the file holds them ("-": not there, the default).
  auto saved = [&] {
    const std::map<std::string, std::string> rows = RowsOnDisk(path);
    std::string text;
    for (const char* key : {"Oil", "Platform0_State", "Platform0_NumOfItems"}) {
      auto it = rows.find(key);
      text += (text.empty() ? "" : " ") + (it == rows.end() ? std::string("-") : it->second);
    }
    return text;
  };
  EXPECT_EQ(saved(), "- 0 -");
  held.LetThrough();
  held.WaitUntilHeld();  // the first autosave is on disk, the second waits
  EXPECT_EQ(saved(), "1500 0 -");
  held.Free();
  held.store().waitForWrites();
  EXPECT_EQ(saved(), "500 4 1");
  Stop();  // the game goes before its store
  heldWriter.reset();
  removeFile();
}

TEST_F(FrameLoopTest, SettledPageChangeShowsTheNameAndKeepsOneJackhammerLoop) {
  MainLayer& m = *Main();
  Build(0, 3, 0);
  Build(1, 2, 0);
  for (int kind : {2, 3}) {
    PlatformLayer* p = Platform(kind);
    p->NumOfItems = 1;
    p->TMinusUnderConstruction = 600;
    p->SetState(UnderConstruction);
  }
  m.UpdateAvailablePlatformPages();
  auto loops = [&] {
    int n = 0;
    for (const auto& voice : audio.voices) n += voice.path.find("jackhammer.mp3") != std::string::npos;
    return n;
  };
  Platform(1)->GetPage().nameLabel->setVisible(false);
  m.SetSwipeCurrentPage(2, false);
  EXPECT_EQ(m.GetHead().pagesLabel->getString(), "2/5");
  EXPECT_TRUE(Platform(1)->GetPage().nameLabel->isVisible());
  EXPECT_EQ(Platform(1)->GetPage().nameLabel->getString(), Platform(1)->GetName(true));
  EXPECT_EQ(loops(), 0);
  // Onto a construction, on to the next one: one loop throughout; back to a working page: none.
  m.SetSwipeCurrentPage(3, false);
  EXPECT_EQ(loops(), 1);
  EXPECT_FALSE(Platform(2)->GetPage().nameLabel->isVisible());
  m.SetSwipeCurrentPage(4, false);
  EXPECT_EQ(loops(), 1);
  m.SetSwipeCurrentPage(1, false);
  EXPECT_EQ(loops(), 0);
  EXPECT_EQ(m.GetJackhammerSoundId(), -1);
  EXPECT_TRUE(Platform(0)->GetPage().nameLabel->isVisible());
}

TEST_F(FrameLoopTest, RobotVoiceAfterTheClockWentBackIsDue) {
  MainLayer& m = *Main();
  for (int kind = 0; kind < 14; ++kind) Build(kind, 1, 0);
  m.UpdateAvailablePlatformPages();
  m.SetSwipeCurrentPage(14, false);
  m.robotVoiceInterval = 5;
  // The introductions that fourteen platforms bring are seen already.
  m.setStockMarketIntroductionDone(true);
  m.setCloudSaveIntroductionDone(true);
  m.setWorldOilReservesIntroductionDone(true);
  m.setPlayWithFriendsIntroductionDone(true);
  auto voices = [&] {
    int n = 0;
    for (const auto& call : audio.calls)
      n += call.op == "play" && call.path.find("robot_voice") != std::string::npos;
    return n;
  };
  m.robotVoiceLastTime = Now() - 1;  // spoke a second ago: not yet
  Frame();
  EXPECT_EQ(voices(), 0);
  m.robotVoiceLastTime = Now() + 86400;  // a day ahead: the clock was set back since
  Frame();
  EXPECT_EQ(voices(), 1);
}
