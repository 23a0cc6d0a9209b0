/*
 * Builds the hub's buttons, refreshes them at each opening and keeps the two reward buttons
 * current while it runs. CreateMenuItems makes the buttons, and init then adds the head, the gear
 * and the video icon, whose place derives from the earn-cash button. OnShow takes the reward
 * states and the red dots from the MainLayer and starts the entrances. From then on update moves
 * the gear, the countdowns and the blinking, but leaves a reward button's labels alone while
 * actions still run on it. MenuCallback turns the tag of what was tapped into the menu to open.
 */
#include "screens/BridgeLayer.h"

#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "framework/URLHelper.h"
#include "game/GameManager.h"
#include "game/GameParts.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

// clang-format off
constexpr float kRow1DY = 650;          // the first row above the window's middle
constexpr float kRowGap = 32;
constexpr float kColumnX = 388;         // the left column; the right one as far from the right edge
constexpr float kHeadTitleDX = -220;    // title and description left of the middle
constexpr float kGearBoxWidth = 184;
constexpr float kCloudSaveX = 1140;
constexpr float kHeadMiddleDY = 84;
constexpr engine::Vec2 kEarnCashLabelDelta{-74, 30};
constexpr engine::Vec2 kEarnCashLabel2Delta{-74, -30};
constexpr engine::Vec2 kVideoIconDelta{236, 4};
// Nine points below kVideoIconDelta, the same drop as kPressedDY, so the icon sinks together with
// the button's label.
constexpr engine::Vec2 kVideoIconPressedDelta{236, -5};
constexpr float kPressedDY = -9;
constexpr float kTwoLineDY = 30;
constexpr float kDotInset = 34;         // the red dot inside the item's top-left corner
constexpr float kEntranceSeconds = 0.4f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kGearMinScale = 1.0f;
constexpr float kGearMaxScale = 1.15f;
// Scale units per second: the way from 1.0 to 1.15 takes 0.3 seconds, and a full pulse 0.6.
constexpr float kGearPulsePerSecond = 0.5f;
constexpr float kGearDegreesPerSecond = 100;
constexpr float kWaitingScale = 0.8f;
constexpr engine::Color3B kNotchColour{85, 123, 191};
constexpr engine::Color3B kGearBoxColour{72, 106, 166};
constexpr engine::Color3B kCloudSaveColour{70, 105, 168};
// clang-format on

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// The clock that NextFreeGiftTime is compared with; both must stay on the same time base.
double Now() { return sharedGameManager()->GetTimeIntervalSinceOSRefDate(); }

// Without a game manager the answer is no, so the earn-cash button keeps waiting instead of
// offering an ad.
bool VideoAdReady() {
  GameManager* gm = GameManager::Instance();
  return gm && gm->CanShowVideoAd();
}

// Does nothing while there is no menu scene.
void Open(MenuLayerId menuId) {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(menuId);
}

}  // namespace

// Gives back the references taken at the end of CreateMenuItems. An entry is null when its button
// could not be made, and such an entry was not retained either.
BridgeLayer::~BridgeLayer() {
  for (engine::Sprite* picture :
       {giftNormalPictures[0], giftNormalPictures[1], earnCashNormalPictures[0], earnCashNormalPictures[1]})
    if (picture) picture->release();
}

// Creates the buttons and stores them in the members that the other methods use. init relies on
// this having run inside OverlayLayer::init, because it reads earnCashItem right after it.
void BridgeLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size size = Window();
  // Made only to measure a button's height. If the picture is missing, the height counts as 0 and
  // the rows lie just kRowGap apart.
  engine::Sprite* probe = engine::Sprite::create("btn_orange_normal.png");
  const float h = probe ? probe->getContentSize().height : 0;
  // Each row lies one button height plus 32 below the one before. With a picture 200 high the rows
  // are at +650, +418, +186 and -46 from the window's middle.
  const float row1 = size.height / 2 + kRow1DY;
  const float row2 = row1 - (h + kRowGap);
  const float row3 = row2 - (h + kRowGap);
  const float row4 = row3 - (h + kRowGap);
  const float left = kColumnX, right = size.width - kColumnX;
  // Makes a plain orange button with one label that sinks 9 points while pressed. It may return
  // null, so every user of the item members checks them first.
  auto orange = [&](int tag, engine::Vec2 p, const char* text) {
    MyMenuItem* item = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "", tag, p);
    if (!item) return item;
    item->SetLabelText(text, style::kFontSmall);
    item->SetLabelScale(1.0f);
    item->SetLabelSelectedDeltaPosition({0, kPressedDY});
    return item;
  };
  workplaceItem = orange(kTagWorkplace, {left, row1}, "Workplace");
  townItem = orange(kTagTown, {right, row1}, "Town");
  bankItem = orange(kTagBank, {left, row2}, "Bank");
  spinAndWinItem = orange(kTagSpinAndWin, {right, row2}, "Spin & Win");

  // The two reward buttons blink between their orange and a blue normal picture.
  auto reward = [&](int tag, engine::Vec2 p, const char* text, engine::Vec2 delta, engine::Vec2 delta2,
                    engine::Sprite*(&pictures)[2]) -> MyMenuItem* {
    engine::Sprite* orangePicture = engine::Sprite::create("btn_orange_normal.png");
    engine::Sprite* bluePicture = engine::Sprite::create("btn_blue_normal.png");
    engine::Sprite* selected = engine::Sprite::create("btn_orange_selected.png");
    engine::Sprite* disabled = engine::Sprite::create("btn_disabled.png");
    // Both blinking pictures are required. On failure the picture slots stay null; a missing gift
    // button is tolerated later, while a missing earn-cash button makes init fail.
    if (!orangePicture || !bluePicture) return nullptr;
    MyMenuItem* item = MyMenuItem::create(orangePicture, selected, disabled,
                                          [this](engine::Node* sender) { MenuCallback(sender); });
    if (!item) return nullptr;
    item->setTag(tag);
    item->setPosition(p);
    item->pressCallback = [this](MyMenuItem* sender) { MenuOnSelectedCallback(sender); };
    item->SetLabelText(text, style::kFontSmall);
    item->SetLabelScale(1.0f);
    item->SetLabelDeltaPosition(delta);
    item->SetLabelSelectedDeltaPosition({0, kPressedDY});
    // The second label starts empty; the update methods write the countdown into it.
    item->SetLabel2Text("", style::kFontSmall);
    item->SetLabel2Scale(1.0f);
    item->SetLabel2DeltaPosition(delta2);
    item->SetLabel2SelectedDeltaPosition({0, kPressedDY});
    item->SetLabel2Color(kGreyBlue);
    // The slots are filled only once the item exists, so they never hold pictures of a button that
    // was not made.
    pictures[0] = orangePicture;
    pictures[1] = bluePicture;
    return item;
  };
  earnCashItem = reward(kTagEarnCash, {left, row3}, "Earn Cash", kEarnCashLabelDelta, kEarnCashLabel2Delta,
                        earnCashNormalPictures);
  // The gift's label sits in the middle, as it has no icon beside it; its countdown goes 30 points
  // lower.
  freeGiftItem =
      reward(kTagFreeGift, {right, row3}, "Collect Gift!", {0, 0}, {0, -kTwoLineDY}, giftNormalPictures);

  supportItem = orange(kTagSupport, {left, row4}, "Problems? Ideas?");
  if (supportItem) {
    supportItem->SetLabelScale(0.8f);
    supportItem->SetLabelDeltaPosition({0, kTwoLineDY});
    supportItem->SetLabel2Text("Suggestions?", style::kFontSmall);
    supportItem->SetLabel2Scale(0.8f);
    supportItem->SetLabel2DeltaPosition({0, -kTwoLineDY});
    supportItem->SetLabel2SelectedDeltaPosition({0, kPressedDY});
  }
  // The big quiz button is centred two button heights and one gap below the last row: with a
  // height of 200 that is 432 below row four.
  quizItem = MakeItem("btn_big_green_normal.png", "btn_big_green_selected.png", "", kTagQuiz,
                      {size.width / 2, row4 - (2 * h + kRowGap)});
  if (quizItem) {
    quizItem->SetLabelText("Gushmore Quiz", style::kFontSmall);
    quizItem->SetLabelScale(0.8f);
    quizItem->SetLabelDeltaPosition({0, kTwoLineDY});
    quizItem->SetLabelSelectedDeltaPosition({0, kPressedDY});
    quizItem->SetLabel2Text("Test your knowledge about oil and earn cash.", style::kFontSmall);
    quizItem->SetLabel2Scale(0.7f);
    quizItem->SetLabel2DeltaPosition({0, -kTwoLineDY});
    quizItem->SetLabel2SelectedDeltaPosition({0, kPressedDY});
  }
  // The cloud save item shrinks while pressed (its two pictures are one) and has no press sound.
  cloudSaveItem = MakeItem("btn_cloudsave.png", "btn_cloudsave.png", "", kTagCloudSave,
                           {kCloudSaveX, size.height - (kHeadMiddleDY + Inset())}, false);
  if (cloudSaveItem) {
    cloudSaveItem->SetLabelText("CLOUD SAVE", style::kFontSmall);
    cloudSaveItem->SetLabelScale(0.6f);
    cloudSaveItem->SetLabelAnchorPoint({0.5f, 0.6f});
    cloudSaveItem->SetLabelColor(kCloudSaveColour);
  }
  // Buttons that could not be made are left out, so the list holds no null entries.
  for (MyMenuItem* item : {cloudSaveItem, workplaceItem, townItem, bankItem, spinAndWinItem, earnCashItem,
                           freeGiftItem, supportItem, quizItem})
    if (item) items.push_back(item);
  OverlayLayer::CreateMenuItems(items);
  // Only one picture of each pair is in its button at a time. The extra reference keeps the other
  // one alive between swaps, and the destructor releases it.
  for (engine::Sprite* picture :
       {giftNormalPictures[0], giftNormalPictures[1], earnCashNormalPictures[0], earnCashNormalPictures[1]})
    if (picture) picture->retain();
}

// The base init has to come first: it provides the labels used here and leads to CreateMenuItems.
// Returns false if the gear, the video icon or the earn-cash button is missing.
bool BridgeLayer::init() {
  if (!OverlayLayer::init()) return false;
  const engine::Size size = Window();
  const float inset = Inset();
  titleLabel->setString("NAVIGATOR");
  descriptionLabel->setString("What do you want to do next?");
  titleLabel->setPositionX(size.width / 2 + kHeadTitleDX);
  descriptionLabel->setPositionX(size.width / 2 + kHeadTitleDX);
  SetHomeMenuItemVisible(false);
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_bridge.png");
  // Only windows with a top inset get the extra strip above the head.
  if (inset > 0) CreateiPhoneXHeadSprite(kNotchColour, kZSwipePages);
  // The height as drawn, with the picture's scale applied; kHeadHeight stands in when there is no
  // head picture.
  const float headHeight =
      headSprite ? headSprite->getContentSize().height * headSprite->getScaleY() : kHeadHeight;

  if (engine::Sprite* box = MakeSolid(kGearBoxColour, {kGearBoxWidth, headHeight})) {
    // Anchored at its top right corner, so it fills the head's right end just below the inset. The
    // gear goes one level higher, at 62, to stay in front of it.
    box->setAnchorPoint({1, 1});
    box->setPosition({size.width, size.height - inset});
    addChild(box, 61);
  }
  settingsGear = engine::Sprite::create("icon_settings.png");
  if (!settingsGear) return false;
  // The gear is a bare sprite and not one of the items, so GetItem does not find it. Its tag is
  // what MenuCallback uses to recognise it.
  settingsGear->setTag(kTagSettings);
  settingsGear->setPosition({size.width - kGearBoxWidth / 2, size.height - (headHeight / 2 + inset)});
  addChild(settingsGear, 62);

  videoIcon = engine::Sprite::create("icon_btn_videoads.png");
  if (!videoIcon || !earnCashItem) return false;
  // The icon is a child of the screen, not of the button, so it doesn't follow the button by
  // itself; update places it again.
  videoIcon->setPosition(earnCashItem->getPosition() + kVideoIconDelta);
  addChild(videoIcon, 69);
  workplaceDot = bankDot = spinDot = quizDot = RedDot{};
  return true;
}

// Returns null for an unknown tag, for the gear's tag and for a button that could not be made.
MyMenuItem* BridgeLayer::GetItem(int tag) const {
  for (MyMenuItem* item : {workplaceItem, townItem, bankItem, spinAndWinItem, supportItem, freeGiftItem,
                           earnCashItem, quizItem, cloudSaveItem})
    if (item && item->getTag() == tag) return item;
  return nullptr;
}

// Tags without a dot give null. A dot that exists may still be hidden, so a caller has to look at
// its visibility too.
engine::Sprite* BridgeLayer::GetRedDot(int tag) const {
  switch (tag) {
    case kTagWorkplace:
      return workplaceDot.dot;
    case kTagBank:
      return bankDot.dot;
    case kTagSpinAndWin:
      return spinDot.dot;
    case kTagQuiz:
      return quizDot.dot;
    default:
      return nullptr;
  }
}

engine::Label* BridgeLayer::GetRedDotLabel(int tag) const {
  switch (tag) {
    case kTagWorkplace:
      return workplaceDot.mark;
    case kTagBank:
      return bankDot.mark;
    case kTagSpinAndWin:
      return spinDot.mark;
    case kTagQuiz:
      return quizDot.mark;
    default:
      return nullptr;
  }
}

// Brings the screen up to date for a new opening. Without a MainLayer it stops after the cloud
// save button, so rewards, dots and entrances stay untouched.
void BridgeLayer::OnShow() {
  OverlayLayer::OnShow();
  blinkPhase = false;
  blinkTimer = kBlinkSeconds;
  if (cloudSaveItem) cloudSaveItem->setVisible(CloudStoreManager::Instance()->IsAvailable());
  MainLayer* main = GetMainLayer();
  if (!main) return;

  if (freeGiftItem) {
    freeGiftItem->SetLabel2Text("");
    // The gift is ready from the very second it falls due: at 1000 for a due time of 1000.
    // UpdateFreeGift and Blink use the same comparison.
    if (Now() >= main->NextFreeGiftTime) {
      freeGiftItem->setEnabled(true);
      freeGiftItem->SetLabelText("Collect Gift");
      freeGiftItem->SetLabelDeltaPosition({0, 0});
      freeGiftItem->SetLabelColor(kWhite);
    } else {
      freeGiftItem->setEnabled(false);
      freeGiftItem->SetLabelText("Free Gift In:");
      freeGiftItem->SetLabelDeltaPosition({0, kTwoLineDY});
      freeGiftItem->SetLabelColor(kGreyBlue);
    }
  }
  if (earnCashItem) {
    earnCashItem->SetLabel2Text("");
    // Only the tickets decide here. Whether an ad is loaded is asked by UpdateEarnCash, which may
    // still switch the button to "Fetching ads...".
    const bool tickets = main->HasVideoAdsTickets();
    earnCashItem->setEnabled(tickets);
    earnCashItem->SetLabelText(tickets ? "Earn Cash" : "Earn Cash In:");
    // A lone line is centred in height; with the countdown below it, it moves up 30. The shift of
    // 74 to the left stays in both cases, clear of the video icon.
    earnCashItem->SetLabelDeltaPosition(tickets ? engine::Vec2{kEarnCashLabelDelta.x, 0}
                                                : kEarnCashLabelDelta);
    earnCashItem->SetLabelColor(tickets ? kWhite : kGreyBlue);
    if (videoIcon) videoIcon->setColor(tickets ? kWhite : kGreyBlue);
  }

  // The red dots, in this order; asked only when the screen opens.
  const bool workplace = CanUnlockNextBadge() || CanCollectSkillReward() || CanCollectTaskReward() ||
                         CanCollectWorldOilReserveReward();
  // The workplace and bank dots carry a fixed "!", while the wheel and quiz dots show a count and
  // appear from 1 upwards.
  UpdateRedDot(workplaceDot, workplaceItem, workplace, nullptr, true);
  UpdateRedDot(bankDot, bankItem, main->CanExchangeOilForCash(), nullptr, true);
  char count[16];
  std::snprintf(count, sizeof count, "%i", main->getSpinAndWinSpinsCount());
  UpdateRedDot(spinDot, spinAndWinItem, main->getSpinAndWinSpinsCount() >= 1, count, false);
  std::snprintf(count, sizeof count, "%i", main->getQuizTicketsCount());
  UpdateRedDot(quizDot, quizItem, main->getQuizTicketsCount() >= 1, count, false);

  // The cloud save button is not in this list, because update sets its scale in every frame and
  // would override an entrance.
  for (engine::Node* node : {static_cast<engine::Node*>(workplaceItem), static_cast<engine::Node*>(townItem),
                             static_cast<engine::Node*>(bankItem), static_cast<engine::Node*>(spinAndWinItem),
                             static_cast<engine::Node*>(earnCashItem), static_cast<engine::Node*>(videoIcon),
                             static_cast<engine::Node*>(freeGiftItem), static_cast<engine::Node*>(quizItem)})
    PopInNode(node, 1.0f, kEntranceSeconds);
  if (supportItem) {
    // Shown only where an e-mail can be sent; a hidden button gets no entrance.
    supportItem->setVisible(sharedGameManager()->CanSendEmail());
    if (supportItem->isVisible()) PopInNode(supportItem, 1.0f, kEntranceSeconds);
  }
}

// Creates the dot and its mark on the first call, even if they are to be hidden, and reuses them
// later. `bang` therefore matters only at creation; a null countText leaves the mark's text as it
// is.
void BridgeLayer::UpdateRedDot(RedDot& hint, MyMenuItem* item, bool shown, const char* countText, bool bang) {
  if (!item) return;
  if (!hint.dot) {
    hint.dot = engine::Sprite::create("ui_red_circle_icon.png");
    hint.mark = bang ? engine::Label::create(style::kFontBig, "!", engine::Label::Alignment::Center)
                     : engine::Label::create(style::kFontSmall, "0", engine::Label::Alignment::Center);
    if (!hint.dot || !hint.mark) {
      // Clears both pointers if either is missing, so a half-made pair is never used and the next
      // opening tries again.
      hint = RedDot{};
      return;
    }
    hint.mark->setAnchorPoint({0.5f, 0.6f});
    hint.mark->setScale(bang ? 0.7f : 1.0f);
    addChild(hint.dot, 70);
    addChild(hint.mark, 71);
  }
  // Measured from the item's position: for a button of 600 by 200 the dot lies 266 to the left and
  // 66 up.
  const engine::Size s = item->getContentSize();
  const engine::Vec2 p =
      item->getPosition() + engine::Vec2{-s.width / 2 + kDotInset, s.height / 2 - kDotInset};
  hint.dot->setPosition(p);
  hint.mark->setPosition(p);
  // An entrance from an earlier opening may still be running and would go on changing the scale or
  // opacity set below.
  hint.dot->stopAllActions();
  hint.mark->stopAllActions();
  if (!shown) {
    hint.dot->setVisible(false);
    hint.mark->setVisible(false);
    return;
  }
  if (countText) hint.mark->setString(countText);
  hint.dot->setVisible(true);
  PopInNode(hint.dot, 1.0f, kEntranceSeconds);
  hint.mark->setVisible(true);
  // The mark starts invisible, since it fades in while the dot pops in.
  hint.mark->setOpacity(0);
  hint.mark->runAction(engine::FadeIn::create(kEntranceSeconds));
}

void BridgeLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (cloudSaveItem) cloudSaveItem->setScale(cloudSaveItem->isSelected() ? 0.9f : 1.0f);
  if (settingsGear) {
    // Scale and direction both start at 0, so the first frame falls below the minimum, which sets
    // 1.0 and starts the growth. At each limit the value is clamped and the direction turns.
    gearScale += dt * gearScaleDirection * kGearPulsePerSecond;
    if (gearScale < kGearMinScale) {
      gearScale = kGearMinScale;
      gearScaleDirection = 1;
    } else if (gearScale > kGearMaxScale) {
      gearScale = kGearMaxScale;
      gearScaleDirection = -1;
    }
    settingsGear->setScale(gearScale);
    float rotation = settingsGear->getRotation();
    if (rotation < 0) rotation = 0;
    if (rotation > 360) rotation = 360;
    rotation += kGearDegreesPerSecond * dt;
    // Wraps round instead of growing on: 359 plus 1.6 degrees becomes 0.6. A full turn takes 3.6
    // seconds.
    if (rotation > 360) rotation -= 360;
    settingsGear->setRotation(rotation);
  }
  UpdateFreeGift();
  UpdateEarnCash();
  Blink(dt);
  // Waits for the icon's own entrance to end, then lets it follow the button's colour and press.
  if (videoIcon && earnCashItem && videoIcon->getNumberOfRunningActions() == 0) {
    const bool enabled = earnCashItem->isEnabled();
    videoIcon->setColor(enabled ? kWhite : kGreyBlue);
    videoIcon->setPosition(earnCashItem->getPosition() + (enabled && earnCashItem->isSelected()
                                                              ? kVideoIconPressedDelta
                                                              : kVideoIconDelta));
  }
}

// Handles only the wait. An enabled button has nothing to count, and one with running actions is
// left until they end.
void BridgeLayer::UpdateFreeGift() {
  MainLayer* main = GetMainLayer();
  if (!main || !freeGiftItem || freeGiftItem->getNumberOfRunningActions() > 0 || freeGiftItem->isEnabled())
    return;
  // The label scales are set relative to the button's current scale; waiting texts get 0.8 of it.
  const float scale = freeGiftItem->getScale();
  if (Now() >= main->NextFreeGiftTime) {
    freeGiftItem->setEnabled(true);
    freeGiftItem->SetLabelScale(scale);
    freeGiftItem->SetLabelText("Collect Gift");
    freeGiftItem->SetLabelDeltaPosition({0, 0});
    freeGiftItem->SetLabelColor(kWhite);
    freeGiftItem->SetLabel2Text("");
    return;
  }
  char text[32];
  screens::FormatCountdown(main->NextFreeGiftTime - Now(), text);
  // The text is replaced only when it differs, so frames that show the same countdown leave the
  // label alone.
  if (freeGiftItem->GetLabel2() && freeGiftItem->GetLabel2()->getString() != text)
    freeGiftItem->SetLabel2Text(text);
  freeGiftItem->SetLabelScale(kWaitingScale * scale);
  freeGiftItem->SetLabel2Scale(kWaitingScale * scale);
}

// Moves the button between three states: ready to tap, waiting for an ad although a ticket is
// there, and counting down to the next ticket.
void BridgeLayer::UpdateEarnCash() {
  MainLayer* main = GetMainLayer();
  if (!main || !earnCashItem || earnCashItem->getNumberOfRunningActions() > 0) return;
  const float scale = earnCashItem->getScale();
  auto fetching = [&] {
    earnCashItem->SetLabelText("Fetching ads...");
    earnCashItem->SetLabelScale(kWaitingScale * scale);
    earnCashItem->SetLabelColor(kGreyBlue);
  };
  if (earnCashItem->isEnabled()) {
    if (VideoAdReady()) {
      earnCashItem->SetLabelScale(scale);
      earnCashItem->SetLabelColor(kWhite);
    } else {
      // The ad went away while the button was enabled. From the next frame on, the ticket branch
      // below takes over and enables it again once an ad is ready.
      earnCashItem->setEnabled(false);
      fetching();
    }
  } else if (main->HasVideoAdsTickets()) {
    // Back to the one-line layout, as the countdown may have just ended.
    earnCashItem->SetLabelDeltaPosition({kEarnCashLabelDelta.x, 0});
    earnCashItem->SetLabel2Text("");
    if (VideoAdReady()) {
      earnCashItem->setEnabled(true);
      earnCashItem->SetLabelText("Earn Cash");
      earnCashItem->SetLabelScale(scale);
      earnCashItem->SetLabelColor(kWhite);
    } else {
      fetching();
    }
  } else {
    char text[32];
    // This value is already the time left, unlike the gift's due time, from which the present time
    // has to be subtracted.
    screens::FormatCountdown(main->VideoAdsAddTicketTimeLeft, text);
    if (earnCashItem->GetLabel2() && earnCashItem->GetLabel2()->getString() != text)
      earnCashItem->SetLabel2Text(text);
    earnCashItem->SetLabelScale(kWaitingScale * scale);
    earnCashItem->SetLabel2Scale(kWaitingScale * scale);
  }
}

void BridgeLayer::SetNormalPicture(MyMenuItem* item, engine::Sprite* picture) {
  if (item && picture && item->getNormalImage() != picture) item->setNormalImage(picture);
}

void BridgeLayer::Blink(float dt) {
  blinkTimer -= dt;
  if (blinkTimer > 0) return;
  // Restarts at the full half second whatever the overshoot, so a long frame causes one flip and
  // not several.
  blinkTimer = kBlinkSeconds;
  blinkPhase = !blinkPhase;
  MainLayer* main = GetMainLayer();
  if (!main) return;
  const int picture = blinkPhase ? 1 : 0;
  // The gift's picture isn't swapped while the button is held down.
  if (freeGiftItem && Now() >= main->NextFreeGiftTime && !freeGiftItem->isSelected())
    SetNormalPicture(freeGiftItem, giftNormalPictures[picture]);
  if (earnCashItem && main->HasVideoAdsTickets() && VideoAdReady())
    SetNormalPicture(earnCashItem, earnCashNormalPictures[picture]);
}

void BridgeLayer::MenuCallback(engine::Node* sender) {
  // Holds a reference until the end, so that the screen survives a menu change and the base call
  // below still has a valid object.
  engine::RefPtr<BridgeLayer> keep(this);
  // While the not-enough-cash dialog is up the buttons do nothing here, but the base still gets
  // the sender.
  if (IsButtonSender(sender) && !IsNotEnoughCashDialogVisible()) {
    switch (sender->getTag()) {
      case kTagSettings:
        Open(MenuLayerId::Settings);
        PlaySound("btn_icon_tap");
        break;
      case kTagWorkplace:
        Open(MenuLayerId::Workplace);
        break;
      case kTagTown:
        Open(MenuLayerId::Town);
        break;
      case kTagBank:
        // The bank has several ways in, so it is told to lead its back button to the navigator.
        ShowBank(BankOnBackNavigator);
        break;
      case kTagSpinAndWin:
        Open(MenuLayerId::SpinAndWin);
        break;
      case kTagEarnCash:
        Open(MenuLayerId::VideoAd);
        break;
      case kTagFreeGift:
        Open(MenuLayerId::FreeGift);
        break;
      case kTagSupport:
        sharedGameManager()->SendEmail(
            {.recipient = URLHelper::kSupportAddress, .subject = kSupportSubject, .body = ""});
        break;
      case kTagQuiz:
        Open(MenuLayerId::Quiz);
        break;
      case kTagCloudSave:
        // Played here because this button was made without a press sound.
        PlaySound("btn_back_tap");
        Open(MenuLayerId::CloudSave);
        break;
      default:
        break;
    }
  }
  OverlayLayer::MenuCallback(sender);
}
