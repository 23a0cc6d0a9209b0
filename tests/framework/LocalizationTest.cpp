// The language, its optional tables of texts, localised picture names and the inert reminders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FrameworkFixture.h"
#include "engine/SpriteFrames.h"
#include "framework/CommonLayer.h"
#include "framework/LocalPushNotificationManager.h"
#include "framework/LocalizationManager.h"

namespace {

class LocalizationTest : public FrameworkTest {
 protected:
  void TearDown() override {
    // The language and the frame cache are shared objects, so a change left in them could reach
    // the next test.
    LocalizationManager::Instance()->SetCurrentLanguage(LanguageType::English);
    engine::SpriteFrameCache::shared().removeSpriteFrameByName("badge_de.png");
    std::filesystem::remove_all(folder);
    FrameworkTest::TearDown();
  }
  // Wraps the entries in a minimal plist and returns its path. The temporary stream closes at the
  // end of its statement, so the file is complete before a test loads it.
  std::string Table(const std::string& name, const std::string& entries) {
    std::filesystem::create_directories(folder);
    const std::string path = (folder / name).string();
    std::ofstream(path) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << entries
                        << "</dict></plist>";
    return path;
  }
  // Each test has its own folder: the tests of this file run side by side and each removes its folder.
  std::filesystem::path folder = UniqueFolder();

 private:
  static std::filesystem::path UniqueFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "gushmore-localization-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X in the buffer, so pattern holds the real
    // folder afterwards. ADD_FAILURE marks the test as failed but lets it go on.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    return pattern;
  }
};

TEST_F(LocalizationTest, TextsComeFromTheLanguagesTableOrTheDefault) {
  LocalizationManager localization;  // a fresh one, in use while it lives
  EXPECT_EQ(LocalizationManager::Instance(), &localization);
  EXPECT_EQ(localization.GetCurrentLanguage(), LanguageType::English);
  EXPECT_EQ(localization.LocalizedString("key", "Default"), "Default");
  EXPECT_EQ(CommonLayer::GetLocalizedString("key", "Default"), "Default");

  const std::string first =
      Table("de.plist", "<key>key</key><string>Schluessel</string><key>empty</key><string></string>");
  const std::string second = Table("de2.plist", "<key>key</key><string>Zweite</string>");
  ASSERT_TRUE(localization.LoadLanguage(first.c_str(), LanguageType::German));
  // Loading a second table for the same language still returns true, but its texts are not used:
  // the lookup below gives "Schluessel" and not "Zweite".
  EXPECT_TRUE(localization.LoadLanguage(second.c_str(), LanguageType::German));  // the first table stays
  EXPECT_FALSE(localization.LoadLanguage((folder / "missing.plist").string().c_str(), LanguageType::French));
  EXPECT_EQ(localization.LocalizedString("key", LanguageType::German, "d"), "Schluessel");
  // An empty text in the table counts as no text, just like a missing key, so the caller's default
  // is returned for both.
  EXPECT_EQ(localization.LocalizedString("empty", LanguageType::German, "d"), "d");
  EXPECT_EQ(localization.LocalizedString("other", LanguageType::German, "d"), "d");
  EXPECT_EQ(localization.LocalizedString("key", "d"), "d");  // still English
  // Lookups without a language argument follow the current one, so the same key that gave "d" a
  // moment ago now gives the German text.
  localization.SetCurrentLanguage(LanguageType::German);
  EXPECT_EQ(CommonLayer::GetLocalizedString("key", "d"), "Schluessel");
}

TEST_F(LocalizationTest, TheManagerChangesTheLanguageAndPictureNamesFollowIt) {
  GameManagerBase* manager = Manager();
  EXPECT_EQ(CommonLayer::GetLocalizedSpriteName("badge", ".png", true), "badge.png");
  manager->ChangeLanguage(LanguageType::German);
  EXPECT_EQ(LocalizationManager::Instance()->GetCurrentLanguage(), LanguageType::German);
  EXPECT_EQ(manager->GetCurrentLanguage(), LanguageType::German);
  // The last argument asks for a check that the frame exists. With false the suffixed name comes
  // back unchecked; with true a missing frame leads back to the plain name. English adds no
  // suffix.
  EXPECT_EQ(CommonLayer::GetLocalizedSpriteName("badge", ".png", false), "badge_de.png");
  EXPECT_EQ(CommonLayer::GetLocalizedSpriteName("badge", ".png", true), "badge.png");  // no such frame
  // The check goes by the frame's name, so a frame without a texture is enough to change the
  // answer.
  engine::SpriteFrameCache::shared().addSpriteFrame(engine::SpriteFrame::create(nullptr, {0, 0, 1, 1}),
                                                    "badge_de.png");
  EXPECT_EQ(CommonLayer::GetLocalizedSpriteName("badge", ".png", true), "badge_de.png");
}

TEST_F(LocalizationTest, OnlyFourLanguagesAreNotLatin) {
  for (LanguageType language :
       {LanguageType::Chinese, LanguageType::Russian, LanguageType::Korean, LanguageType::Japanese})
    EXPECT_FALSE(LocalizationManager::IsLatinLanguage(language));
  for (LanguageType language : {LanguageType::English, LanguageType::German, LanguageType::Hungarian})
    EXPECT_TRUE(LocalizationManager::IsLatinLanguage(language));
}

TEST(LocalPushNotificationTest, EveryCallOnlyReturns) {
  LocalPushNotificationManager* reminders = LocalPushNotificationManager::Instance();
  EXPECT_FALSE(reminders->IsAvailable());
  // Scheduling reports success even though IsAvailable is false, so its result does not tell a
  // caller that a reminder will appear.
  EXPECT_TRUE(reminders->ScheduleNotification("ComeBackLocalPushNotification", "Boss, come back!", 172800));
  reminders->CancelNotification("ComeBackLocalPushNotification");
  reminders->CancelAllNotifications();
  reminders->HandleNotification("ComeBackLocalPushNotification");
  EXPECT_EQ(LocalPushNotificationManager::Instance(), reminders);
}

}  // namespace
