// The game manager's own services: audio switches, achievements, the text-message pool, deferred
// textures, unique ids, dates through the host and the settings it reads at Init.
#include <gtest/gtest.h>

#include <algorithm>

#include "FrameworkFixture.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "framework/SocialGamingManager.h"
#include "framework/TextMessage.h"

namespace {

class ManagerTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // Manager() belongs to the base fixture, so the base's SetUp runs first.
    manager = Manager();
    // The fonts are in the committed assets' "graphics" folder.
    const auto& paths = engine::Files::shared().searchPaths();
    // The search paths sit in a shared object, so the folder is added only when it is not listed
    // yet; otherwise each SetUp could add another copy.
    if (std::find(paths.begin(), paths.end(), "graphics") == paths.end())
      engine::Files::shared().addSearchPath("graphics");
  }
  TestGameManager* manager = nullptr;
};

// --- audio ---

TEST_F(ManagerTest, SoundsOffGivesTheInvalidIdWhileMusicPlays) {
  manager->SetSoundsOn(false);
  // The last argument says whether the audio is music and so which switch applies. The tap is
  // refused by the sounds switch, while the music below still starts.
  EXPECT_EQ(manager->PlayAudio("btn_tap", false, 1.0f, false), GameManagerBase::GetInvalidAudioId());
  int music = manager->PlayAudio("music", true, 0.25f, true);
  EXPECT_NE(music, GameManagerBase::GetInvalidAudioId());
  // A single recorded call shows that the refused sound never reached the audio player.
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].path, "music.mp3");
  EXPECT_TRUE(audio.calls[0].loop);
  EXPECT_FLOAT_EQ(audio.calls[0].volume, 0.25f);
  manager->StopAudio(
      manager->PlayAudio("btn_tap", false, 1, false));  // the invalid id is passed on harmlessly
  EXPECT_EQ(audio.voices.size(), 1u);
}

// An extension already in the name is kept, whatever it is. An empty name has none, so it becomes
// just ".mp3".
TEST_F(ManagerTest, NamesGetTheDefaultExtensionOnlyWhenTheyHaveNone) {
  struct Case {
    const char* name;
    bool music;
    const char* played;
  } cases[] = {{"btn_tap", false, "btn_tap.mp3"},
               {"theme.ogg", true, "theme.ogg"},
               {"claim_spin.mp3", false, "claim_spin.mp3"},
               {"", false, ".mp3"}};
  for (const Case& c : cases) {
    // Cleared in each round so that calls[0] belongs to the current case.
    audio.calls.clear();
    manager->PlayAudio(c.name, false, 1, c.music);
    ASSERT_EQ(audio.calls.size(), 1u);
    EXPECT_EQ(audio.calls[0].path, c.played) << c.name;
  }
}

TEST_F(ManagerTest, SwitchesAreStoredDirectlyAndOnlyOnAChange) {
  manager->SetSoundsOn(true);  // already on
  EXPECT_EQ(store.WritesOf("SoundsOn"), 0);
  manager->SetSoundsOn(false);
  // The second call finds the switch already off and writes nothing, so the count stays at one.
  manager->SetSoundsOn(false);
  EXPECT_EQ(store.WritesOf("SoundsOn"), 1);
  EXPECT_FALSE(store.getBool("SoundsOn", true));
  manager->SetMusicOn(false);
  EXPECT_FALSE(store.getBool("MusicOn", true));
  EXPECT_EQ(store.flushes, 0);  // the base does not flush
  // The switches go straight to the store and past the mirror that the UserStore methods use, so
  // the mirror stays empty.
  EXPECT_TRUE(manager->GetUserStore().Mirror().empty());

  // Switching music off does not stop what plays.
  manager->SetMusicOn(true);
  int id = manager->PlayAudio("music", true, 1, true);
  manager->SetMusicOn(false);
  ASSERT_EQ(audio.voices.size(), 1u);
  EXPECT_EQ(audio.voices[0].id, id);
}

TEST_F(ManagerTest, InitReadsTheSwitchesFromTheStore) {
  store.setBool("MusicOn", false);
  // Init is what reads the store, so the value set above takes effect only here. Nothing was
  // stored for the sounds, which therefore stay on.
  manager->Init();
  EXPECT_FALSE(manager->IsMusicOn());
  EXPECT_TRUE(manager->IsSoundsOn());
  EXPECT_FLOAT_EQ(manager->GetScaleFactor(), 1.0f);
}

TEST_F(ManagerTest, RandomAudioPicksOneOfTheNumberedSounds) {
  // The name is built from the prefix, a number from 1 to the count, and the suffix: "voice", 2
  // and "_a" give "voice2_a.mp3". Twenty draws give a number outside the range a good chance to
  // show, but the test does not demand that all three turn up.
  for (int i = 0; i < 20; ++i) manager->PlayRandomAudio("voice", 3, "_a");
  for (const auto& call : audio.calls) {
    EXPECT_TRUE(call.path == "voice1_a.mp3" || call.path == "voice2_a.mp3" || call.path == "voice3_a.mp3")
        << call.path;
    EXPECT_FALSE(call.loop);
  }
  audio.calls.clear();
  // With a count of 1 the only possible number is 1, so the result is fixed.
  manager->PlayRandomAudio("hit", 1, "");
  EXPECT_EQ(audio.calls.at(0).path, "hit1.mp3");
}

TEST_F(ManagerTest, AdsPauseAndResumeTheEngineAndAllAudio) {
  manager->OnVideoAdDidShow();
  EXPECT_TRUE(engine::Director::shared().isPaused());
  EXPECT_EQ(audio.pauseAllCount, 1);
  manager->OnVideoAdDidHide();
  EXPECT_FALSE(engine::Director::shared().isPaused());
  EXPECT_EQ(audio.resumeAllCount, 1);
  // Interstitials take the same path as video ads, so each counter goes from 1 to 2 by the end.
  manager->OnInterstitialAdShow();
  EXPECT_TRUE(engine::Director::shared().isPaused());
  manager->OnInterstitialAdClosed();
  EXPECT_FALSE(engine::Director::shared().isPaused());
  EXPECT_EQ(audio.pauseAllCount, 2);
  EXPECT_EQ(audio.resumeAllCount, 2);
}

// --- achievements ---

TEST_F(ManagerTest, AchievementsAreSubmittedOnlyWhenDueAndSignedIn) {
  fakeKit.setResult("isSignedIn", true);
  // The last argument holds the achievement back until it is complete. 15 of 30 is 50 percent, so
  // nothing is sent; 30 of 30 is 100 and goes out.
  manager->UpdateAchievement("AllBadges", 15, 30, true);  // 50 %: not complete
  EXPECT_EQ(fakeKit.count("incrementAchievement"), 0);
  manager->UpdateAchievement("AllBadges", 30, 30, true);
  ASSERT_EQ(fakeKit.count("incrementAchievement"), 1);
  EXPECT_EQ(std::get<int>(fakeKit.last("incrementAchievement")->args[1]), 100);

  manager->UpdateAchievement("Cash100", 0, 100, false);    // nothing at 0
  manager->UpdateAchievement("Cash100", 5, 0, false);      // no total: nothing
  // 500 of 100 would be 500 percent. It is cut to 100 first, and with no progress stored for this
  // name all 100 steps are sent.
  manager->UpdateAchievement("Cash100", 500, 100, false);  // clamped to 100
  EXPECT_EQ(std::get<int>(fakeKit.last("incrementAchievement")->args[1]), 100);
  EXPECT_EQ(fakeKit.count("incrementAchievement"), 2);

  fakeKit.setResult("isSignedIn", false);
  // 41 of 41 is complete, so only the missing sign-in can hold this one back.
  manager->UpdateAchievement("Utopia", 41, 41, false);
  EXPECT_EQ(fakeKit.count("incrementAchievement"), 2);
  fakeKit.setResult("isSignedIn", true);
  // Signed in again, so this time the switch in the configuration alone stops the submission.
  AppConfig::Instance()->setEnableSocialGaming(false);
  manager->UpdateAchievement("Utopia", 41, 41, false);
  EXPECT_EQ(fakeKit.count("incrementAchievement"), 2);
}

// The steps sent are the new percent less the stored one, with the fraction dropped. From 1.9 to
// 3.8 the difference is 1.9, so one step goes out and 3.8 is stored. From 0 to 0.5 no whole step
// is reached, so the stored value stays at 0 and small gains can add up. A lower percent, 20 after
// 50, sends nothing and leaves 50.
TEST_F(ManagerTest, AchievementProgressGoesUpInWholeSteps) {
  SocialGamingManager* services = SocialGamingManager::Instance();
  struct Case {
    float stored, percent;
    int steps;  // 0: nothing sent
    float storedAfter;
  } cases[] = {
      {0, 0.5f, 0, 0}, {40, 100, 60, 100}, {100, 100, 0, 100}, {1.9f, 3.8f, 1, 3.8f}, {50, 20, 0, 50}};
  for (const Case& c : cases) {
    store.setFloat("Achievement_Cash100_progress", c.stored);
    fakeKit.clear();
    services->SubmitAchievement("Cash100", c.percent);
    if (c.steps) {
      ASSERT_EQ(fakeKit.count("incrementAchievement"), 1) << c.stored << " -> " << c.percent;
      EXPECT_EQ(std::get<int>(fakeKit.last("incrementAchievement")->args[1]), c.steps);
    } else {
      EXPECT_EQ(fakeKit.count("incrementAchievement"), 0) << c.stored << " -> " << c.percent;
    }
    // The default of -1 differs from every expected value, so a lost key would not pass as
    // progress 0.
    EXPECT_FLOAT_EQ(store.getFloat("Achievement_Cash100_progress", -1), c.storedAfter);
  }
}

TEST_F(ManagerTest, TheAmazonBuildHandsThePercentToTheHost) {
  // The package name selects this path. Sign-in is then answered by the host instead of the kit,
  // and the host gets the percent itself, 20 of 40 as 50.0, not a number of steps.
  fakeHost.setResult("getAppPackageName", std::string("com.amazon.gushmore"));
  fakeHost.setResult("isSignedIn", true);
  manager->UpdateAchievement("Utopia", 20, 40, false);
  ASSERT_EQ(fakeHost.count("updateAchievement"), 1);
  EXPECT_FLOAT_EQ(std::get<float>(fakeHost.last("updateAchievement")->args[1]), 50);
  EXPECT_EQ(fakeKit.count("incrementAchievement"), 0);
}

TEST_F(ManagerTest, UnlockedMarksLiveUnderTheirKey) {
  EXPECT_FALSE(manager->GetAchievementAlreadyUnlocked("OneMillionBarrels"));
  manager->SetAchievementAlreadyUnlocked("OneMillionBarrels");
  // The mark's key is "Achievement_" and the name. Progress uses the same prefix but ends in
  // "_progress", so the two do not overwrite each other.
  EXPECT_TRUE(store.getBool("Achievement_OneMillionBarrels", false));
  EXPECT_TRUE(manager->GetAchievementAlreadyUnlocked("OneMillionBarrels"));
  char key[64];
  // The caller provides the buffer and its size, and the key is written into it.
  GameManagerBase::GetAchievementUserDefaultKeyName("Utopia", key, sizeof key);
  EXPECT_STREQ(key, "Achievement_Utopia");
}

// --- text messages ---

TEST_F(ManagerTest, TextMessagesComeFromThePoolAndGoBackWhenTheirTimeIsUp) {
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  TextMessage* first = manager->CreateTextMessage("Hello", {100, 100}, 1.0f, parent.get(), 5);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetLabel(), nullptr);
  EXPECT_EQ(first->GetLabel()->getParent(), parent.get());
  EXPECT_EQ(first->GetLabel()->getLocalZOrder(), 5);
  EXPECT_EQ(manager->ActiveTextMessages().head->value, first);

  first->SetFadeOutStartTime(0.5f);
  first->update(0.75f);
  // The message lives 1.0 and fades from 0.5 on. At 0.75 half of the fade is left: 0.5 * 255 is
  // 127.5, cut to 127.
  EXPECT_EQ(first->GetLabel()->getOpacity(), 127);  // half way through the fade
  // 0.75 + 0.3 passes the lifetime of 1.0. The message moves from the active list to the free list
  // and its label leaves the parent, but the object stays for reuse.
  first->update(0.3f);                              // its time is up
  EXPECT_TRUE(manager->ActiveTextMessages().IsEmpty());
  EXPECT_EQ(manager->FreeTextMessages().tail->value, first);
  EXPECT_EQ(first->GetLabel()->getParent(), nullptr);

  TextMessage* again = manager->CreateTextMessage("Again", {0, 0}, 2.0f, parent.get(), 0);
  EXPECT_EQ(again, first);  // reused from the free list
  EXPECT_TRUE(manager->FreeTextMessages().IsEmpty());
}

TEST_F(ManagerTest, FreeingAllThenReleasingEmptiesThePool) {
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  TextMessage* a = manager->CreateTextMessage("a", {0, 0}, 5, parent.get(), 0);
  manager->CreateTextMessage("b", {0, 0}, 5, parent.get(), 0);
  manager->FreeTextMessage(a);
  // A second entry for the same message would let the pool hand it out twice. The count below
  // would then be 2.
  manager->FreeTextMessage(a);  // not active any more: left alone
  int freeCount = 0;
  for (auto* n = manager->FreeTextMessages().head; n; n = n->next) ++freeCount;
  EXPECT_EQ(freeCount, 1);
  // Moves the remaining "b" to the free list as well, so that the release that follows finds both
  // messages there.
  manager->FreeAllTextMessages();
  EXPECT_TRUE(manager->ActiveTextMessages().IsEmpty());
  manager->ReleaseAllTextMessages();
  EXPECT_TRUE(manager->FreeTextMessages().IsEmpty());
  EXPECT_TRUE(parent->getChildren().empty());
}

TEST_F(ManagerTest, AMovingMessageDrifts) {
  engine::RefPtr<engine::Node> parent = engine::Node::create();
  TextMessage* m = manager->CreateTextMessage("up", {10, 10}, 5, parent.get(), 0);
  m->SetMoveParams(100, {0, 1});
  // Speed 100 along (0, 1) for half a second adds 50 to y, from 10 to 60, and leaves x alone.
  m->update(0.5f);
  EXPECT_EQ(m->GetLabel()->getPosition(), engine::Vec2(10, 60));
  // Opacity and colour parts are fractions of 255, limited to 0 and 1 before conversion: 2.0 gives
  // 255, -1.0 gives 0, and 0.5 gives 127.5, cut to 127.
  m->SetOpacity(2.0f);
  EXPECT_EQ(m->GetLabel()->getOpacity(), 255);
  m->SetColor(0.5f, 2.0f, -1.0f);
  EXPECT_EQ(m->GetLabel()->getColor(), (engine::Color3B{127, 255, 0}));
}

// --- textures while in the background ---

TEST_F(ManagerTest, TextureChangesWaitForTheForeground) {
  engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create();
  manager->OnApplicationEnterBackground();
  manager->SpriteSetTexture(sprite.get(), "worker01.png");
  // A second change for a sprite that already waits replaces the first, so one entry remains and
  // worker02 is what appears later.
  manager->SpriteSetTexture(sprite.get(), "worker02.png");
  EXPECT_EQ(manager->DeferredTextureCount(), 1u);
  // "worker0" is the common start of both names, so this shows that neither has been applied yet.
  EXPECT_EQ(sprite->describeContent().find("worker0"), std::string::npos);
  manager->OnApplicationEnterForeground();
  EXPECT_EQ(manager->DeferredTextureCount(), 0u);
  EXPECT_NE(sprite->describeContent().find("worker02.png"), std::string::npos);
}

TEST_F(ManagerTest, AWaitingSpriteIsKeptAliveUntilItsChange) {
  manager->OnApplicationEnterBackground();
  engine::Sprite* made = manager->SpriteCreate("worker03.png");
  ASSERT_NE(made, nullptr);
  // The count taken here includes the release pool's reference and the one held for the waiting
  // change.
  int refs = made->referenceCount();
  // Draining takes away the pool's reference only. The waiting change still holds the sprite,
  // which is why made can be read on the next line.
  engine::ReleasePool::shared().drain();  // its creator dropped it
  EXPECT_EQ(made->referenceCount(), refs - 1);
  // The last known reference may go here, so made is not touched afterwards.
  manager->OnApplicationEnterForeground();  // applied, then let go
  EXPECT_EQ(manager->DeferredTextureCount(), 0u);
}

// --- small utilities ---

TEST_F(ManagerTest, UniqueIdsStartAtMinusOne) {
  // The counter is returned before it is raised, so -1 is an ordinary first id here and not a sign
  // of failure.
  EXPECT_EQ(manager->GenGameObjectUniqueId(), -1);
  EXPECT_EQ(manager->GenGameObjectUniqueId(), 0);
  EXPECT_EQ(manager->GenGameObjectUniqueId(), 1);
}

TEST_F(ManagerTest, DaysBetweenDateTimesGoThroughMidnight) {
  // Two days and five seconds count as 2: only whole days are returned.
  fakeHost.setResult("getTimeIntervalBetweenDates", 2 * 86400.0 + 5);
  EXPECT_EQ(manager->GetDaysBetweenDateTimes("2024-03-05 10:00:00", "2024-03-03 23:00:00"), 2);
  const host::Call* call = fakeHost.last("getTimeIntervalBetweenDates");
  ASSERT_NE(call, nullptr);
  // Both times are replaced by midnight before the host is asked, so the hours of the day cannot
  // change the number of days.
  EXPECT_EQ(std::get<std::string>(call->args[0]), "2024-03-05 00:00:00");
  EXPECT_EQ(std::get<std::string>(call->args[1]), "2024-03-03 00:00:00");
  fakeHost.setResult("getTimeIntervalBetweenDates", -86400.0);
  EXPECT_EQ(manager->GetDaysBetweenDateTimes("2024-03-05 10:00:00", "2024-03-03 23:00:00"), -1);
  fakeHost.setResult("getTimeIntervalBetweenDates", 0.0);
  EXPECT_EQ(manager->GetDaysBetweenDateTimes("2024-03-05 10:00:00", "2024-03-05 23:00:00"), 0);
  // The host would still answer 0 here, so the -1 comes from the input check: an empty string, or
  // a date without a time part, is turned down.
  EXPECT_EQ(manager->GetDaysBetweenDateTimes("", "2024-03-05 23:00:00"), -1);
  EXPECT_EQ(manager->GetDaysBetweenDateTimes("2024-03-05", "2024-03-05 23:00:00"), -1);
}

TEST_F(ManagerTest, MissingHostMethodsGiveTheirDefaults) {
  for (const char* m :
       {"isTablet", "getAppVersionString", "generateUUID", "timeToDate", "getTimeIntervalBetweenDates"})
    fakeHost.setMissing(m);
  EXPECT_FALSE(manager->IsTablet());
  EXPECT_EQ(manager->GetAppVersionString(), "");
  EXPECT_EQ(manager->GenerateUUID(), "");
  EXPECT_EQ(manager->FormatTimeToDate(10), "");
  // Both arguments have a date and a time part separated by a space, so this 0 is the default for
  // the missing host method. An empty argument gives 0 as well.
  EXPECT_EQ(manager->GetTimeIntervalBetweenDates("a b", "c d"), 0);
  EXPECT_EQ(manager->GetTimeIntervalBetweenDates("", "c d"), 0);
}

TEST_F(ManagerTest, StoredSettingsGoThroughTheMirror) {
  manager->UserStoreSetIntegerForKey("TapOilLevel", 3, false);
  // The mirror already holds 3, so this write is counted as unchanged and does not reach the
  // store.
  manager->UserStoreSetIntegerForKey("TapOilLevel", 3, false);
  manager->UserStoreSetDoubleForKey("LastSaveTime", 1700000000.5, false);
  EXPECT_EQ(store.WritesOf("TapOilLevel"), 1);
  EXPECT_EQ(manager->UserStoreGetIntegerForKey("TapOilLevel", 0, false), 3);
  // The double is kept as text with six decimals, so it can be read back as a string.
  EXPECT_EQ(manager->UserStoreGetStringForKey("LastSaveTime", "", false), "1700000000.500000");
  EXPECT_EQ(manager->GetUserStore().UnchangedWrites(), 1);
}

}  // namespace

namespace {

TEST(ResizeImageTest, CubicThroughItsMiddlePointsAndFlatColoursStayFlat) {
  // The curve runs from the second value at t = 0 to the third at t = 1; the outer two only shape
  // its slope. With evenly spaced values it is a straight line, hence 15 in the middle.
  EXPECT_FLOAT_EQ(GameManagerBase::CubicHermite(0, 10, 20, 30, 0), 10);
  EXPECT_FLOAT_EQ(GameManagerBase::CubicHermite(0, 10, 20, 30, 1), 20);
  EXPECT_FLOAT_EQ(GameManagerBase::CubicHermite(0, 10, 20, 30, 0.5f), 15);

  engine::Image flat;
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 8 * 6; ++i) pixels.insert(pixels.end(), {10, 200, 30});
  ASSERT_TRUE(flat.initRaw(8, 6, 3, pixels.data()));
  std::unique_ptr<engine::Image> small = GameManagerBase::ResizeImage(flat, 4, 3);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->width(), 4);
  EXPECT_EQ(small->height(), 3);
  // The source has three channels but the result has four, with an alpha of 255 added. Hence the
  // loop goes in steps of four bytes.
  ASSERT_EQ(small->channels(), 4);
  for (size_t i = 0; i < small->data().size(); i += 4) {
    EXPECT_EQ(small->data()[i], 10);
    EXPECT_EQ(small->data()[i + 1], 200);
    EXPECT_EQ(small->data()[i + 2], 30);
    EXPECT_EQ(small->data()[i + 3], 255);
  }
  // Corners sample the source's corners; a one-pixel side does not divide by zero.
  EXPECT_NE(GameManagerBase::ResizeImage(flat, 1, 1), nullptr);
  // A side of 0 or an image without pixels gives null, so callers must check the result before
  // they use it.
  EXPECT_EQ(GameManagerBase::ResizeImage(flat, 0, 5), nullptr);
  EXPECT_EQ(GameManagerBase::ResizeImage(engine::Image(), 4, 4), nullptr);
}

TEST(ResizeImageTest, SamplesClampAtTheEdges) {
  engine::Image two;
  const uint8_t pixels[] = {0, 0, 0, 255, 255, 255};  // black, white
  ASSERT_TRUE(two.initRaw(2, 1, 3, pixels));
  // Coordinates are pulled to the nearest pixel: x = -5 reads column 0, x = 9 reads column 1, and
  // y = 3 reads the only row.
  EXPECT_EQ(GameManagerBase::GetPixelClamped(two, -5, 0)[0], 0);
  EXPECT_EQ(GameManagerBase::GetPixelClamped(two, 9, 3)[0], 255);
  // u = 0 lands half a pixel left of the first centre and truncates toward zero: half way between
  // the two; u = 1 overshoots and is clamped.
  EXPECT_EQ(GameManagerBase::SampleBicubic(two, 0, 0), 127u | 127u << 8 | 127u << 16);
  EXPECT_EQ(GameManagerBase::SampleBicubic(two, 1, 0), 255u | 255u << 8 | 255u << 16);
}

}  // namespace
