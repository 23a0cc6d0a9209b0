// The frame every screen shares: press sounds by tag, the head's counters, the lock, the share
// flow with its capture and daily reward, and the pool of floating cash popups.
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ScreenCapture.h"
#include "engine/Sprite.h"
#include "screens/CashInfoLabelAndIcon.h"
#include "screens/ManagementScreens.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// The tests borrow two real screens for the shared behaviour: the bank, 24, for the head, the
// dialogs and the sounds, and the milestone popup, 13, for sharing and the cash popups.
class ScreenBasesTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Start();
  }
  void TearDown() override {
    // The capture function is set engine-wide, not per screen, so it would stay in place for the
    // next test.
    engine::setScreenCaptureFunction(nullptr);
    ScreensTest::TearDown();
  }
  // Captures write a picture of this size.
  void CaptureAs(int width, int height) {
    // The sizes are captured by value because the function runs frames later, when CaptureAs() has
    // long returned. The picture has three channels, hence no alpha.
    engine::setScreenCaptureFunction([width, height](const std::string& path) {
      engine::Image image;
      std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 90);
      return image.initRaw(width, height, 3, pixels.data()) && image.savePng(path);
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame(1.0f / 60);
  }
};

TEST_F(ScreenBasesTest, PressSoundsFollowTheTag) {
  // Many rows sit on both sides of a change, such as 67 with a sound and 68 without, so a range
  // that is off by one shows up.
  const struct {
    int tag;
    const char* sound;  // "" for none
  } rows[] = {{0, ""},          {1, "btn_back_tap"},
              {2, "btn_tap"},   {3, ""},
              {4, "btn_tap"},   {6, ""},
              {11, "btn_tap"},  {24, "btn_tap"},
              {25, ""},         {34, "btn_tap"},
              {51, ""},         {52, "select_tap"},
              {55, ""},         {58, "select_tap"},
              {59, "btn_tap"},  {67, "btn_tap"},
              {68, ""},         {136, "btn_tap"},
              {146, "btn_tap"}, {147, ""},
              {174, "btn_tap"}, {176, "btn_tap"},
              {177, ""},        {-1, ""}};
  auto* bank = Screen<FullscreenLayer>(24);
  for (const auto& row : rows) {
    // Cleared for each row, so the count below belongs to this tag alone.
    audio.calls.clear();
    engine::RefPtr<MyMenuItem> item(MyMenuItem::create(nullptr, nullptr, nullptr));
    item->setTag(row.tag);
    // The callback is called directly with a bare item; the bank need not be open for it.
    bank->MenuOnSelectedCallback(item.get());
    if (*row.sound) {
      EXPECT_EQ(Played(row.sound), 1) << row.tag;
    } else {
      EXPECT_EQ(audio.calls.size(), 0u) << row.tag;
    }
  }
  // Plain nodes are no buttons.
  audio.calls.clear();
  engine::RefPtr<engine::Node> node(engine::Node::create());
  node->setTag(4);
  // Tag 4 has a sound on a menu item, so the silence here comes from the node's type and not from
  // its tag.
  bank->MenuOnSelectedCallback(node.get());
  EXPECT_EQ(audio.calls.size(), 0u);
}

TEST_F(ScreenBasesTest, HeadCountersPopAndSettleAndTheLockRunsTwoSeconds) {
  auto* bank = Open<OverlayLayer>(24);
  Main()->Cash = 1234;
  // Setting Cash does not touch the label; the update writes it. True adds the pop to 1.4, which
  // settles back to 0.8.
  bank->UpdateCash(true);
  EXPECT_EQ(bank->GetHeadCashLabel()->getString(), " 1234");
  EXPECT_FLOAT_EQ(bank->GetHeadCashLabel()->getScale(), 1.4f);
  Main()->setXP(77);
  bank->UpdateXP(false);
  EXPECT_EQ(bank->GetHeadXPLabel()->getString(), "77");
  Frames(60);
  // Compared exactly: the animation has to end on the resting scale itself, not close to it.
  EXPECT_EQ(bank->GetHeadCashLabel()->getScale(), 0.8f);

  bank->menuLockTimer = 2.0f;
  // 119 frames are 1.98 seconds and 121 are 2.02. Frame 120 is left out, since rounding in the
  // summed sixtieths could tip it either way.
  Frames(119);
  EXPECT_FALSE(bank->CanHandleMenuEvents());
  Frames(2);
  EXPECT_TRUE(bank->CanHandleMenuEvents());
  bank->menuLockTimer = 2.0f;
  Menus()->HideOverlayMenu(false);
  Menus()->ShowMenu(24);
  EXPECT_TRUE(bank->CanHandleMenuEvents());  // showing clears it
}

TEST_F(ScreenBasesTest, TheCashDialogsBackStaysAndAReopenedScreenHidesIt) {
  auto* bank = Open<FullscreenLayer>(24);
  bank->ShowNotEnoughCashDialog();
  EXPECT_EQ(Played("notenoughcash"), 1);
  EXPECT_FALSE(bank->GetScreenMenu()->isEnabled());
  Press(bank, FullscreenLayer::kTagBack);  // the back waits for the dialog
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  Press(bank, FullscreenLayer::kTagCashDialogBack);
  // The menu works again at once, while the dialog itself takes some frames to disappear.
  EXPECT_TRUE(bank->GetScreenMenu()->isEnabled());
  Frames(25);
  EXPECT_FALSE(bank->IsNotEnoughCashDialogVisible());
  EXPECT_FALSE(bank->GetDimBackground()->isVisible());
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);

  bank->ShowNotEnoughCashDialog();
  Menus()->HideOverlayMenu(false);
  Menus()->ShowMenu(24);
  // No frames have run since the reopening, so the showing itself clears the dialog and the choice
  // made in it.
  EXPECT_FALSE(bank->IsNotEnoughCashDialogVisible());
  EXPECT_EQ(bank->GetCashDialogChoice(), 0);
}

TEST_F(ScreenBasesTest, TheLockedNoticeLeavesTheScreenOnceItHasFaded) {
  auto* bank = Open<FullscreenLayer>(24);
  bank->ShowLockedDialog("Hire the previous one first!");
  EXPECT_TRUE(bank->IsLockedDialogVisible());
  Press(bank, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  Press(bank, FullscreenLayer::kTagLockedClose);
  // After 10 frames the notice is still fading and the screen stays; by 30 frames, half a second,
  // both are gone.
  Frames(10);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  Frames(20);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(ScreenBasesTest, ALockedNoticeHiddenInPlaceLetsTheBackWorkAgain) {
  auto* bank = Open<FullscreenLayer>(24);
  bank->ShowLockedDialog("Hire the previous one first!");
  // False hides only the notice. The close button of the notice, by contrast, takes the whole
  // screen with it.
  bank->HideLockedDialog(false);
  Frames(30);
  EXPECT_FALSE(bank->IsLockedDialogVisible());
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), 24);
  Press(bank, FullscreenLayer::kTagBack);
  EXPECT_EQ(Menus()->GetCurrentOverlayMenuId(), -1);
}

TEST_F(ScreenBasesTest, SharingRewardIsDueFromExactlyADay) {
  // The limit is inclusive: 86399 seconds are too few, 86400 are enough.
  const struct {
    double sinceLast;
    bool due;
  } rows[] = {{0, false}, {86399, false}, {86400, true}, {200000, true}};
  for (const auto& row : rows) {
    Main()->setRewardSharingLastTime(Now() - row.sinceLast);
    EXPECT_EQ(Main()->CanRewardSharing(), row.due) << row.sinceLast;
  }
  Main()->Cash = 0;
  // Pays 3 and stamps the current time, and that stamp starts the next day's wait.
  Main()->RewardSharing();
  EXPECT_EQ(Main()->Cash, 3);
  EXPECT_DOUBLE_EQ(Main()->getRewardSharingLastTime(), Now());
}

TEST_F(ScreenBasesTest, SharePictureSizes) {
  // A picture higher than 1000 is scaled down to that height with its proportions kept and the
  // width cut to a whole number: 1080 x 1000 / 1920 = 562.5 becomes 562. Lower ones keep their
  // size. The 1 x 3000 row would come out with no width at all, and gets 2.
  const struct {
    int w, h, outW, outH;
  } rows[] = {{1536, 2048, 750, 1000}, {1000, 1000, 1000, 1000}, {768, 1024, 750, 1000},
              {300, 999, 300, 999},    {1, 3000, 2, 1000},       {1080, 1920, 562, 1000}};
  for (const auto& row : rows) {
    int w = 0, h = 0;
    FullscreenLayer::GetSharePictureSize(row.w, row.h, w, h);
    EXPECT_EQ(w, row.outW) << row.w << "x" << row.h;
    EXPECT_EQ(h, row.outH) << row.w << "x" << row.h;
  }
}

// The milestone popup carries a share button: capture, resize, share, then the outcome.
TEST_F(ScreenBasesTest, ShareCapturesTheScreenAndPaysOnceADay) {
  // Higher than the limit, so the shared file must be halved to 150 x 1000.
  CaptureAs(300, 2000);
  auto* popup = Open<NotificationLayer>(13);
  // The button comes up once the milestone has paid.
  Frames(150);
  MyMenuItem* button = popup->GetShareMenuItem();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_TRUE(button->GetLabel2()->isVisible());
  EXPECT_EQ(button->GetLabel2Text(), "and be rewarded with 3 ");
  // Drops what the milestone has just paid, so the sums below hold only the sharing reward.
  Main()->Cash = 0;
  Press(popup, FullscreenLayer::kTagShare);
  // The button is hidden by the press itself, frames before the capture, so it is not in the
  // picture.
  EXPECT_FALSE(button->isVisible());
  EXPECT_TRUE(popup->IsCaptureRequested());
  Frames(3);  // capture after drawing, its answer the frame after
  const host::Call* call = fakeKit.last("share");
  ASSERT_NE(call, nullptr);
  const std::string sharePath = engine::Files::shared().writablePathFor("share.png");
  EXPECT_EQ(std::get<std::string>(call->args[2]), sharePath);
  // The reward goes along with the call, as the cash still due for this share.
  EXPECT_EQ(std::get<int>(call->args[4]), 3);
  engine::Image shared;
  ASSERT_TRUE(shared.loadFile(sharePath));
  EXPECT_EQ(shared.width(), 150);
  EXPECT_EQ(shared.height(), 1000);
  EXPECT_FALSE(shared.hasAlpha());
  EXPECT_TRUE(GameManager::Instance()->IsShareInProgress());
  EXPECT_TRUE(Main()->externalTaskRunning);

  // Cancelled: the button comes back, nothing is paid.
  popup->OnSocialShareDone(1);
  // The code 1 stands for a cancelled share and 0 for a finished one.
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(Main()->Cash, 0);
  // Done: 3 cash once, a "+3" rises from the button's top, the reward text goes.
  const int paid = Main()->Cash;
  popup->OnSocialShareDone(0);
  EXPECT_EQ(Main()->Cash, paid + 3);
  EXPECT_EQ(Played("share_rewarded"), 1);
  EXPECT_FALSE(button->GetLabel2()->isVisible());
  EXPECT_EQ(popup->GetCashLineLabel()->getString(), " 3");
  EXPECT_FLOAT_EQ(popup->GetCashLineLabel()->getScale(), 1.4f);
  ASSERT_EQ(popup->GetLiveCashPopupCount(), 1u);
  // A second success on the same day pays nothing, because the first one stamped the reward time.
  popup->OnSocialShareDone(0);
  EXPECT_EQ(Main()->Cash, paid + 3);
  // A hidden screen hears nothing, a day later either.
  engine::Clock::shared().setFixed(Now() + 86400);
  Menus()->HideOverlayMenu(false);
  popup->OnSocialShareDone(0);
  // The stamp still shows the time of the first reward, a day ago.
  EXPECT_EQ(Main()->getRewardSharingLastTime(), Now() - 86400);
}

TEST_F(ScreenBasesTest, AFailedCaptureSharesNothing) {
  auto* popup = Open<NotificationLayer>(13);  // no capture function: every capture fails
  Press(popup, FullscreenLayer::kTagShare);
  // As many frames as the successful share needed, so the missing call is not just a late one.
  Frames(3);
  EXPECT_EQ(fakeKit.last("share"), nullptr);
  EXPECT_FALSE(GameManager::Instance()->IsShareInProgress());
}

TEST_F(ScreenBasesTest, CashPopupsDriftFadeAndAreReused) {
  auto* popup = Open<FullscreenLayer>(13);
  // A fixed seed makes the random directions the same in each run, and the two differ for certain.
  srand48(3);
  CashInfoLabelAndIcon* a = popup->CreateCashInfoLabelAndIcon({700, 900}, "+3");
  CashInfoLabelAndIcon* b = popup->CreateCashInfoLabelAndIcon({700, 900}, "+300");
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->GetDirection().x, b->GetDirection().x);
  for (CashInfoLabelAndIcon* p : {a, b}) {
    // The cosine of 20 degrees is about 0.94, a little above this bound.
    EXPECT_GT(p->GetDirection().y, 0.93f);  // within 20 degrees of straight up
    EXPECT_EQ(p->getParent(), popup);
    // The pair is centred on the position: text, 10 points, icon.
    const float textWidth = p->GetLabel()->getContentSize().width * 0.9f;
    // The label is placed by its left edge and the icon by its right one, so the distance between
    // them is the full width of the pair. Centred means that the two positions are opposite and
    // add up to 0.
    EXPECT_FLOAT_EQ(p->GetIcon()->getPositionX() - p->GetLabel()->getPositionX(),
                    textWidth + 10 + p->GetIcon()->getContentSize().width);
    EXPECT_FLOAT_EQ(p->GetIcon()->getPositionX() + p->GetLabel()->getPositionX(), 0);
  }
  // 23 frames are 0.38 seconds. By then the popup has risen by more than 65 points.
  Frames(23);  // under 0.4 s: still whole
  EXPECT_EQ(a->GetLabel()->getOpacity(), 255);
  EXPECT_GT(a->getPositionY(), 900 + 65);
  Frames(20);
  // Finished popups leave the screen but are kept in the free list, so the pointers a and b can
  // still be used below.
  EXPECT_EQ(popup->GetLiveCashPopupCount(), 0u);
  EXPECT_EQ(popup->GetFreeCashPopupCount(), 2u);
  EXPECT_EQ(a->getParent(), nullptr);
  // Reuse takes the last freed first and makes nothing new.
  CashInfoLabelAndIcon* c = popup->CreateCashInfoLabelAndIcon({100, 100}, "+1");
  // Popup a was freed before b, so b comes out first.
  EXPECT_EQ(c, b);
  EXPECT_EQ(popup->CreateCashInfoLabelAndIcon({100, 100}, "+1"), a);
  EXPECT_EQ(popup->GetFreeCashPopupCount(), 0u);
  // A popup the pool does not hold is left alone.
  engine::RefPtr<CashInfoLabelAndIcon> stranger(CashInfoLabelAndIcon::create());
  // The stranger must not enter the free list, or it would be handed out later as one of the
  // pool's own.
  popup->OnCashInfoLabelAndIconDone(stranger.get());
  EXPECT_EQ(popup->GetFreeCashPopupCount(), 0u);
  // The pool is bounded.
  for (size_t i = 0; i < FullscreenLayer::kMaxCashPopups; ++i)
    popup->CreateCashInfoLabelAndIcon({1, 1}, "+1");
  // Two popups were live before the loop, so it asks for two more than the limit, and the count
  // still stops there.
  EXPECT_EQ(popup->GetLiveCashPopupCount(), FullscreenLayer::kMaxCashPopups);
}

}  // namespace
