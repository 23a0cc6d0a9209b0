// Store pages and the makers' links: the link form of each store build, the games' table, the
// e-mail through the host and the store page's end at the return to the foreground.
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "framework/URLHelper.h"
#include "host/CallLog.h"
#include "host/Links.h"

namespace {

class StoreManager : public TestGameManager {
 public:
  int storeClosed = 0;
  void OnAppStoreClosed(bool) override { ++storeClosed; }
};

class StoreLinksTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    GameManagerBase::SetFactory([] { return new StoreManager(); });
    host::setLinkHandler([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    host::setLinkHandler(nullptr);
    FrameworkTest::TearDown();
  }
  StoreManager* Build(const char* package) {
    fakeHost.setResult("getAppPackageName", std::string(package));
    Manager();
    return static_cast<StoreManager*>(GameManagerBase::Instance());
  }
  std::vector<std::string> opened;
};

TEST_F(StoreLinksTest, EachStoreBuildHasItsOwnLinkForm) {
  struct Case {
    int platform;
    const char* app;
    const char* developer;
  } cases[] = {
      {1, "market://details?id=com.a.b", "market://search?q=pub:Zelbrook"},
      {2, "amzn://apps/android?p=com.a.b",
       "https://www.amazon.example/gp/mas/dl/android?p=x%20y%26z&showAll=1"},
      {3, "samsungapps://ProductDetail/com.a.b", "samsungapps://SellerDetail/zelbrook0001"},
      {4, "https://apps.opera.example/badge.php?a=c&v=dark_v2&did=52718&pid=com.a.b",
       "https://apps.opera.example/catalog.php?did=52718"},
      {0, "", "https://www.zelbrook.example/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(URLHelper::AppStoreURL(c.platform, "com.a.b"), c.app) << c.platform;
    EXPECT_EQ(URLHelper::DeveloperAppStoreURL(c.platform, "x y&z"), c.developer) << c.platform;
  }
  // A store id cannot add to the query or change the address.
  EXPECT_EQ(URLHelper::AppStoreURL(1, "a&b=c#d/e"), "market://details?id=a%26b%3Dc%23d%2Fe");
}

TEST_F(StoreLinksTest, TheAmazonBuildsPublisherPageCarriesItsOwnPackageEncoded) {
  Build("com.zelbrook.gushmore.amazon&x=1");
  URLHelper::Instance()->OpenDeveloperAppStoreURL();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0],
            "https://www.amazon.example/gp/mas/dl/android?p=com.zelbrook.gushmore.amazon%26x%3D1&showAll=1");
}

TEST_F(StoreLinksTest, OnlyGamesInTheTableOpenAPageAndTheForegroundClosesIt) {
  StoreManager* manager = Build("com.zelbrook.gushmore");
  for (int id : {-1, 1, 2, 16, 57}) EXPECT_FALSE(manager->OpenAppStore(id, false)) << id;
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(manager->IsStorePageOpen());
  // No page opened: coming back closes nothing.
  manager->OnApplicationEnterBackground();
  manager->OnApplicationEnterForeground();
  EXPECT_EQ(manager->storeClosed, 0);

  // The more-games list and the investors use 0, 3 and 4 beside 5 to 15.
  for (int id : {0, 3, 4, 5, 9, 15}) EXPECT_TRUE(manager->OpenAppStore(id, false)) << id;
  EXPECT_EQ(opened.front(), "market://details?id=com.zelbrook.tolvane");
  EXPECT_EQ(host::desktopCalls().last("openLink") != nullptr, true);
  EXPECT_TRUE(manager->IsStorePageOpen());
  manager->OnApplicationEnterBackground();
  EXPECT_EQ(manager->storeClosed, 0);
  manager->OnApplicationEnterForeground();
  EXPECT_EQ(manager->storeClosed, 1);
  EXPECT_FALSE(manager->IsStorePageOpen());
  manager->OnApplicationEnterBackground();
  manager->OnApplicationEnterForeground();
  EXPECT_EQ(manager->storeClosed, 1);
}

// On the desktop the game stays in the foreground while the store page's window has the focus: the
// focus coming back to the game's window closes the page, once; minimised, the restore does.
TEST_F(StoreLinksTest, TheFocusBackToTheWindowClosesTheStorePage) {
  StoreManager* manager = Build("com.zelbrook.gushmore");
  manager->OnWindowFocusRegained();
  EXPECT_EQ(manager->storeClosed, 0);
  ASSERT_TRUE(manager->OpenAppStore(5, false));
  manager->OnWindowFocusRegained();
  EXPECT_EQ(manager->storeClosed, 1);
  EXPECT_FALSE(manager->IsStorePageOpen());
  manager->OnWindowFocusRegained();
  EXPECT_EQ(manager->storeClosed, 1);

  ASSERT_TRUE(manager->OpenAppStore(5, false));
  manager->OnApplicationEnterBackground();
  manager->OnWindowFocusRegained();
  EXPECT_EQ(manager->storeClosed, 1);
  manager->OnApplicationEnterForeground();
  EXPECT_EQ(manager->storeClosed, 2);
}

TEST_F(StoreLinksTest, AmazonChoosesTheEditionAndAnUnknownBuildOpensNothing) {
  EXPECT_STREQ(GameManagerBase::GetAppStoreId(9, true, 2), "com.zelbrook.drovnik.amzn.full");
  EXPECT_STREQ(GameManagerBase::GetAppStoreId(9, false, 2), "com.zelbrook.drovnik.amzn");
  EXPECT_STREQ(GameManagerBase::GetAppStoreId(9, true, 1), "com.zelbrook.drovnik");
  EXPECT_EQ(GameManagerBase::GetAppStoreId(9, false, 0), nullptr);
  // The host cannot name the package: no store build, no page, no waiting.
  fakeHost.setMissing("getAppPackageName");
  Manager();
  EXPECT_FALSE(GameManagerBase::Instance()->OpenAppStore(3, false));
  EXPECT_FALSE(GameManagerBase::Instance()->IsStorePageOpen());
}

TEST_F(StoreLinksTest, TheEmailReachesTheHostAsOneRecord) {
  Manager()->SendEmail({.recipient = URLHelper::kSupportAddress, .subject = "Gushmore", .body = ""});
  const host::Call* call = fakeHost.last("sendEmail");
  ASSERT_NE(call, nullptr);
  // The host method takes subject, body, recipient.
  EXPECT_EQ(call->args, (std::vector<host::Arg>{std::string("Gushmore"), std::string(""),
                                                std::string("support@gushmore.example")}));
}

TEST(LinkTextTest, EncodingKeepsOnlyTheUnreservedCharacters) {
  EXPECT_EQ(host::percentEncode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(host::percentEncode("a b?#&/\n\xc3\xa9"), "a%20b%3F%23%26%2F%0A%C3%A9");
  EXPECT_EQ(host::mailtoLink("support@gushmore.example", "Gushmore - Problem, Idea", ""),
            "mailto:support@gushmore.example?subject=Gushmore%20-%20Problem%2C%20Idea");
  EXPECT_EQ(host::mailtoLink("a?b@c", "s", "x&y"), "mailto:a%3Fb@c?subject=s&body=x%26y");
}

TEST(LinkTextTest, TheDesktopOpenerTakesNoOptionOrControlCharacter) {
  EXPECT_FALSE(host::openWithDesktopOpener("--help"));
  EXPECT_FALSE(host::openWithDesktopOpener("https://a.example/\nx"));
  EXPECT_FALSE(host::openWithDesktopOpener(""));
}

}  // namespace
