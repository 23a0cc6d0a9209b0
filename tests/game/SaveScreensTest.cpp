// The two screens that drive the save protocol: cloud save and load, and the settings' reset.
#include "GameFixture.h"
#include "engine/Sprite.h"
#include "framework/MyMenuItem.h"
#include "screens/CloudSaveLayer.h"
#include "screens/ManagementScreens.h"
#include "screens/SettingsLayer.h"

namespace {

// Drives the screens through their menu callbacks instead of simulated touches, and reads the
// results from the screens, the main layer, the stored settings and the recorded audio calls.
class SaveScreensTest : public GameTest {
 protected:
  // Taps the screen's button with this tag.
  void Press(MenuLayer* screen, int tag) {
    // The screen's own button with that tag when it has one, else a menu item with the tag.
    engine::Node* own = FindButton(screen, tag);
    // Else a plain tagged sprite of the screen, which the framework hands over as a button.
    if (!own)
      for (engine::Node* child : screen->getChildren())
        if (!own && child->getTag() == tag && child->isVisible() && dynamic_cast<engine::Sprite*>(child))
          own = child;
    if (own) {
      // Holds a reference until the callback returns, so the button stays alive even if handling
      // the tap removes it from the screen.
      engine::RefPtr<engine::Node> keep(own);
      screen->MenuCallback(own);
      return;
    }
    // With no matching node, a detached item that carries just the tag stands in, so the callback
    // still runs for that tag.
    engine::RefPtr<MyMenuItem> button(MyMenuItem::create(nullptr, nullptr, nullptr));
    button->setTag(tag);
    screen->MenuCallback(button.get());
  }
  // Searches depth first and tests each child before its own children. The parent itself is not
  // tested, and visibility is not checked, unlike in the sprite fallback of Press.
  static engine::Node* FindButton(engine::Node* parent, int tag) {
    for (engine::Node* child : parent->getChildren()) {
      if (child->getTag() == tag && dynamic_cast<MyMenuItem*>(child)) return child;
      if (engine::Node* found = FindButton(child, tag)) return found;
    }
    return nullptr;
  }
  // Matches any part of the path over the whole recording, so a sound played earlier in a test
  // still counts later.
  bool Played(const std::string& sound) const {
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.find(sound) != std::string::npos) return true;
    return false;
  }
  MenuScene* Menus() { return GameManager::Instance()->GetMenuScene(); }
};

TEST_F(SaveScreensTest, CloudButtonsOnlyPlayASoundWithoutACloud) {
  Launch();
  Menus()->ShowMenu(20);
  auto* screen = static_cast<CloudSaveLayer*>(Menus()->GetMenuLayer(20));
  // The introduction's mark until the screen has been left once.
  EXPECT_FALSE(Main()->getCloudSaveIntroductionDone());
  ASSERT_NE(screen->GetIntroductionMark(), nullptr);
  EXPECT_TRUE(Played("event_new_feature"));
  EXPECT_EQ(screen->GetNotice(), "Cloud sync not supported.");
  EXPECT_EQ(screen->GetSaveButton()->getColor(), CloudSaveLayer::kGrey);
  EXPECT_EQ(screen->GetLoadButton()->getColor(), CloudSaveLayer::kGrey);
  // Kept from before the taps, so the later comparison shows that neither button replaced the
  // text.
  const std::string explanation = screen->GetMessage();
  EXPECT_NE(explanation.find("sync across Android devices!"), std::string::npos);
  // A marker value: a load that went through would be free to overwrite it.
  Main()->Cash = 77;
  Press(screen, CloudSaveLayer::kTagSave);
  Press(screen, CloudSaveLayer::kTagLoad);
  EXPECT_TRUE(Played("notenoughcash"));
  EXPECT_EQ(screen->GetMessage(), explanation);
  EXPECT_EQ(Main()->Cash, 77);
  // Leaving by the back button is what sets the introduction flag, so the mark is gone when the
  // screen is shown again.
  Press(screen, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 1);
  EXPECT_TRUE(Main()->getCloudSaveIntroductionDone());
  Menus()->ShowMenu(20);
  EXPECT_EQ(screen->GetIntroductionMark(), nullptr);
}

TEST_F(SaveScreensTest, ASignedOutCloudIsAskedToSignInAndTakesNoSave) {
  auto owned = std::make_unique<MemoryCloud>();
  // The raw pointer must be taken before the move, which leaves the owning pointer null.
  MemoryCloud* cloud = owned.get();
  cloud->signedIn = false;
  CloudStoreManager::Install(std::move(owned));
  Launch();
  Menus()->ShowMenu(20);
  auto* screen = static_cast<CloudSaveLayer*>(Menus()->GetMenuLayer(20));
  EXPECT_EQ(screen->GetNotice(), "");
  Press(screen, CloudSaveLayer::kTagSave);
  EXPECT_TRUE(Played("notenoughcash"));
  EXPECT_TRUE(cloud->values.empty());
  EXPECT_EQ(screen->GetMessage().find("Game progress"), std::string::npos);
  EXPECT_EQ(screen->GetNotice(), "Not signed in to the cloud.");
}

TEST_F(SaveScreensTest, CloudSaveThenLoadBringsTheSavedCompanyBack) {
  auto owned = std::make_unique<MemoryCloud>();
  MemoryCloud* cloud = owned.get();
  CloudStoreManager::Install(std::move(owned));
  Launch();
  Menus()->ShowMenu(20);
  auto* screen = static_cast<CloudSaveLayer*>(Menus()->GetMenuLayer(20));
  // Nothing on the cloud yet: the load button is grey and refuses rather than load defaults.
  EXPECT_EQ(screen->GetSaveButton()->getColor(), FullscreenLayer::kWhite);
  EXPECT_EQ(screen->GetLoadButton()->getColor(), CloudSaveLayer::kGrey);
  // Serves twice: it must survive the refused load, and it is then the amount the save puts on the
  // cloud.
  Main()->Cash = 300;
  Press(screen, CloudSaveLayer::kTagLoad);
  EXPECT_TRUE(Played("notenoughcash"));
  EXPECT_EQ(Main()->Cash, 300);

  Press(screen, CloudSaveLayer::kTagSave);
  EXPECT_EQ(screen->GetMessage(), "Game progress saved to the cloud.");
  EXPECT_TRUE(std::get<bool>(cloud->values.at("HasStateOnCloud")));
  EXPECT_EQ(screen->GetLoadButton()->getColor(), FullscreenLayer::kWhite);  // at once
  EXPECT_FLOAT_EQ(screen->GetSaveButton()->getScale(), 0.9f);
  // Both values change after the save, so the load has to bring back 300 and the badge count of 0
  // that was current when saving.
  Main()->Cash = 5;
  Main()->setBadges(4);
  Press(screen, CloudSaveLayer::kTagLoad);
  EXPECT_EQ(screen->GetMessage(), "Game progress loaded from the cloud.");
  EXPECT_EQ(Main()->Cash, 300);
  EXPECT_EQ(Main()->getBadges(), 0);
  // During the menu lock (the game opened the screen by itself) taps do nothing.
  screen->menuLockTimer = 2;
  // The cloud still holds 300, so a load that slipped past the lock would show up as a changed
  // amount.
  Main()->Cash = 6;
  Press(screen, CloudSaveLayer::kTagLoad);
  EXPECT_EQ(Main()->Cash, 6);
}

TEST_F(SaveScreensTest, ResetConfirmationStartsANewCompany) {
  Launch();
  Main()->Cash = 900;
  // Set before the reset because this flag, unlike the cash, has to outlive it.
  Main()->setStockMarketIntroductionDone(true);
  Main()->SaveState(true, false);
  // The default of -1 tells a missing key from a stored 0. With 900 proven to be stored here, the
  // final 0 can only come from the reset writing its new state.
  ASSERT_EQ(store.Get("Cash", -1), 900);
  Menus()->ShowMenu(4);
  auto* settings = Menus()->GetMenuLayer(4);
  // Cancelling must leave both the company and the open settings menu as they were, so the
  // confirmation below starts from the same state.
  Press(settings, SettingsLayer::kTagResetCancel);
  EXPECT_EQ(Main()->Cash, 900);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 4);
  Press(settings, SettingsLayer::kTagResetConfirm);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
  EXPECT_EQ(Main()->Cash, 0);
  EXPECT_TRUE(Main()->getStockMarketIntroductionDone());
  EXPECT_EQ(store.Get("Cash", -1), 0);
}

}  // namespace
