/*
 * Runs the friends screen: logging in and out, inviting, sending and asking for gifts, and the
 * friends' pictures that drift around the player's own. OnShow deals the places and enters the
 * logged-in layout through FBOnLogIn, the same method that takes the network's answer to the
 * Connect button. Pictures load one at a time: update takes an id from pendingFriendIds_,
 * pendingPicture_ holds the sprite that waits, and either OnImageAsyncLoaded or OnPictureFailed
 * settles it. pictureGeneration_ rises whenever that sprite is settled or dropped, so late answers
 * carrying an older number are ignored. Floating labels are reused through a live list and a free
 * list.
 */
#include "services/PlayWithFriendsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenMetrics.h"

namespace {

using layout::Picture;
using layout::Text;
using L = PlayWithFriendsLayer;

// clang-format off
// Layout, in u; heights as shares of the window's.
constexpr float kLineMargin = 200;               // the line below the head, from either side
// Measured from the bottom edge, as y grows upwards: in a window 1536 high the introduction sits
// at 1152.
constexpr float kIntroHeightShare = 0.75f;
constexpr float kIntroWrap = 1100;
constexpr float kBonusLineBelowHead = 200;
constexpr float kBonusLineWrap = 1000;
constexpr float kButtonSide = 400;               // the side buttons' centres from the window's sides
// Added to the invite button's own height to find the lower row in RunShowActions.
constexpr float kRowGap = 32;                    // between the two rows of buttons
constexpr float kLabelX = -74;
constexpr float kCaptionY = 30;
constexpr float kSecondLineY = -30;
constexpr float kPressedDrop = -9;
constexpr float kCaptionScale = 0.8f;
constexpr float kConnectScale = 1.0f;
constexpr float kInviteLineScale = 0.6f;
constexpr float kSecondLineScale = 0.7f;
constexpr engine::Vec2 kIconOffset{246, 4};
constexpr float kIconPressedDY = -5;             // invite and log out icons while pressed
constexpr float kGiftIconDY = 10;                // send and ask icons
constexpr float kGiftIconPressedDY = -1;
constexpr float kCashLabelRise = 160;
constexpr float kLineScale = 0.7f;
constexpr float kIntroScale = 0.8f;
constexpr float kInvitedMessageScale = 0.8f;
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
constexpr engine::Vec2 kLeftRaised{0, 0.6f};
constexpr engine::Vec2 kRightRaised{1, 0.6f};
// Pictures.
constexpr int kPictureSize = 256;                // asked of the network, in pixels
constexpr float kOwnPictureWidth = 512;
// The frame's final scale. PopIn brings it there from 0, and the picture inside takes its size
// from the frame in every update.
constexpr float kFriendFrameScale = 0.34375f;
constexpr float kPictureShare = 0.93f;
constexpr float kDriftBox = 10;                  // a picture wanders this far from its place
// In u per second. Spawn draws each picture's speed once, from 10 up to 20, and the bounces keep
// it.
constexpr float kDriftSpeed = 10;                // plus up to as much again
constexpr float kDriftTurn = 1.6f;               // the random bounce, in [-0.8, 0.8)
constexpr float kFirstEmit = 1, kFirstEmitSpread = 5;
constexpr float kEmitEvery = 3, kEmitSpread = 3;
// The floating "oil".
constexpr float kLabelSpeed = 260;
constexpr float kLabelCreep = 0.2f;              // of the speed while it pops in
// Also the length of the shrink. A shrink begun after 0.5 s lasts beyond 0.8 s, when the fade
// takes over, so update does not start a second one.
constexpr float kLabelPopTime = 0.4f;
constexpr float kLabelShrinkFrom = 0.5f;
constexpr float kLabelFadeFrom = 0.8f;
// From full opacity at 4 a second the fade takes a quarter of a second, so a label lives for about
// 1.05 s in all.
constexpr float kLabelFadePerSecond = 4;
constexpr float kLabelPopScale = 1.1f;
constexpr float kLabelScale = 0.9f;
// Times.
constexpr float kPopTime = 0.4f;
constexpr float kRewardSlideTime = 1.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kInvitedMessageSeconds = 5;
// One day. In milliseconds it is 86,400,000, which still fits the int handed to FormatTimeText.
constexpr double kMaxTimeLeftSeconds = 86400;
// Draw order.
constexpr int kZHead = 60;
constexpr int kZLabels = 62;
constexpr int kZOwnPicture = 63;
constexpr int kZOwnFrame = 64;
constexpr int kZFriendPicture = 65;
constexpr int kZFriendFrame = 66;
constexpr int kZIcons = 69;
constexpr int kZMoneyLabels = 71;
// Colours.
constexpr engine::Color3B kGreen{0, 255, 36};
constexpr engine::Color3B kYellow = style::kYellow;
constexpr engine::Color3B kInvitedOrange{255, 189, 3};
constexpr engine::Color3B kCashGreen = style::kLightGreen;
constexpr engine::Color3B kFrameOrange{255, 89, 3};
constexpr engine::Color3B kPlaceholderGrey{149, 149, 149};
constexpr engine::Color3B kNotchBlue{59, 89, 152};
// clang-format on

enum Origin { kAtLine, kAtLineRight, kAtIntro, kAtBonusLine, kAtReward, kOriginCount };

// The twelve places: x from the left (or, with fromRight, from the right) and y from the middle.
struct Place {
  float x;
  float dy;
  // Keeps the right-hand places at a fixed distance from the right edge, whatever the window's
  // width.
  bool fromRight;
};
// clang-format off
constexpr Place kPlaces[FriendProfilePicture::kSlotCount] = {
    {110, 210, false},
    {340, 246, false},
    {180, 8, false},
    {384, -48, false},
    {164, -210, false},
    {374, -284, false},
    {120, 110, true},
    {320, 208, true},
    {112, -94, true},
    {360, -6, true},
    {166, -306, true},
    {380, -240, true},
};
// clang-format on

constexpr auto& U = screen::Unit;

// Bound to the function and not to its result, so each Window() call asks for the current size.
constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// In [0, 1), from the game's one generator.
float Random() { return static_cast<float>(static_cast<double>(engine::randomNumber()) / 2147483648.0); }

// The content size leaves out the node's own scale, so a text 200 wide at scale 0.7 takes up 140.
// A null node counts as 0, which lets callers add up widths without checking each one.
float DrawnWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

void Show(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

// Restarts from nothing: running actions are stopped first, or an earlier scale or fade would go
// on beside the new one. A null node is ignored, so callers pass icons that may not have been
// created.
void PopIn(engine::Node* node, float scale = 1.0f) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, scale)));
}

// For nodes held by the scene tree alone, such as the frames and the placeholder. The member is
// cleared because the node may be destroyed by the removal.
void Remove(auto*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

// For sprites that this screen also retains. Both the tree's reference and the extra one are given
// up; using Remove on such a sprite would leak it, and using this on a frame would release it once
// too often.
void RemoveAndRelease(engine::Sprite*& sprite) {
  if (!sprite) return;
  sprite->removeFromParent();
  sprite->release();
  sprite = nullptr;
}

// A zero vector has no direction, so it becomes one along x instead of dividing by zero.
engine::Vec2 WithLength(engine::Vec2 v, float length) {
  const float n = std::sqrt(v.x * v.x + v.y * v.y);
  return n > 0 ? engine::Vec2{v.x / n * length, v.y / n * length} : engine::Vec2{length, 0};
}

engine::Vec2 Normalised(engine::Vec2 v) { return WithLength(v, 1); }

}  // namespace

// --- one friend's picture ---

engine::Vec2 FriendProfilePicture::GetPositionForSlot() const {
  // A slot of -1 means that no place has been dealt, and gives the corner instead of reading
  // outside the table.
  if (slot < 0 || slot >= kSlotCount) return {0, 0};
  const Place& place = kPlaces[slot];
  const engine::Size window = Window();
  const float u = U();
  // With u = 1 and a window of 2048 by 1536, slot 6 {120, 110, from the right} gives x = 2048 -
  // 120 = 1928 and y = 768 + 110 = 878.
  return {place.fromRight ? window.width - place.x * u : place.x * u, window.height / 2 + place.dy * u};
}

// Called once the texture is set and the picture is in the tree. Until then the record has no
// frame, which is how Update knows to leave it alone.
void FriendProfilePicture::Spawn(PlayWithFriendsLayer* parent) {
  const engine::Vec2 place = GetPositionForSlot();
  frame = engine::Sprite::create("icon_fb_profile_picture.png");
  if (frame && parent) {
    frame->setColor(kFrameOrange);
    frame->setPosition(place);
    // The parent holds the only reference to the frame. It must therefore be taken out through
    // Remove, which also clears the pointer.
    parent->addChild(frame, kZFriendFrame);
    PopIn(frame, kFriendFrameScale);
  }
  if (picture) {
    // Starts at 0 like the frame; Update then scales it from the frame's current scale, so the two
    // pop in together without an action on the picture.
    picture->setScale(0);
    picture->setPosition(place);
  }
  // The speed is stored apart from the velocity because every bounce builds a new direction and
  // needs the length to restore.
  speed = U() * (kDriftSpeed + kDriftSpeed * Random());
  const float turn = Random() * 2 * static_cast<float>(M_PI);
  velocity = WithLength({std::cos(turn), std::sin(turn)}, speed);
  owner = parent;
  // The first label comes after 1 to 6 seconds, so that pictures which appear close together do
  // not all emit at once.
  emitTimer = kFirstEmit + kFirstEmitSpread * Random();
}

void FriendProfilePicture::Update(float dt) {
  if (!frame || !picture) return;
  const float width = picture->getContentSize().width;
  // Follows the frame through its pop-in and makes up for whatever size the network delivered: the
  // picture is drawn at 93% of the frame's current width. The width is tested because an empty
  // sprite would divide by zero.
  if (width > 0) picture->setScale(frame->getContentSize().width * frame->getScale() / width * kPictureShare);
  // One draw serves all bounces of this frame. It is measured against a unit vector, so 0.8 is a
  // strong deflection.
  const float e = Random() * kDriftTurn - kDriftTurn / 2;
  const engine::Vec2 place = GetPositionForSlot();
  const float m = kDriftBox * U();
  // The frame carries the motion and the picture is set to the same point below, so the two cannot
  // drift apart.
  engine::Vec2 p = frame->getPosition() + engine::Vec2{dt * velocity.x, dt * velocity.y};
  // Bounces off a side at a slightly random angle, keeping its speed.
  const auto bounceX = [&](float x) {
    p.x = x;
    // Reduced to unit length first, so that the random part weighs the same at any speed. Moving
    // at (10, 0) with e = 0.5, the direction becomes (-1, 0), then (-1, 0.5), and at speed 10
    // about (-8.9, 4.5).
    velocity = Normalised({-velocity.x, velocity.y});
    velocity = WithLength({velocity.x, e}, speed);
  };
  const auto bounceY = [&](float y) {
    p.y = y;
    velocity = Normalised({velocity.x, -velocity.y});
    velocity = WithLength({e, velocity.y}, speed);
  };
  // A picture past the edge is put back exactly on it before it turns. Without that it could still
  // be outside on the next frame and turn round again, sticking to the side.
  if (p.x > place.x + m) bounceX(place.x + m);
  if (p.x < place.x - m) bounceX(place.x - m);
  if (p.y > place.y + m) bounceY(place.y + m);
  if (p.y < place.y - m) bounceY(place.y - m);
  frame->setPosition(p);
  picture->setPosition(p);
  emitTimer -= dt;
  if (emitTimer <= 0) {
    emitTimer = kEmitEvery + kEmitSpread * Random();
    // The label becomes a child of the screen and not of the picture, so it rises on its own while
    // the picture wanders on.
    if (owner) owner->CreateMoneySymbolLabel(picture->getPosition(), "oil");
  }
}

// --- the floating "oil" ---

MoneySymbolLabel::~MoneySymbolLabel() {
  if (label_) label_->release();
}

bool MoneySymbolLabel::init() {
  label_ = engine::Label::create(style::kFontSmall, "oil", engine::Label::Alignment::Center);
  if (!label_) return false;
  // A reference of its own besides the tree's, given back in the destructor.
  label_->retain();
  label_->setScale(kLabelScale);
  label_->setColor(kGreen);
  label_->setAnchorPoint(kRaised);
  addChild(label_);
  return true;
}

// Starts a new or a reused label. Everything an earlier run changed has to be reset here: running
// actions, scale, elapsed time and opacity, which the last fade brought close to 0.
void MoneySymbolLabel::Setup(engine::Node* parent, int z, engine::Vec2 position, const std::string& text) {
  // Needed on each reuse, because update unschedules itself when the fade ends.
  scheduleUpdate();
  label_->setString(text);
  label_->stopAllActions();
  label_->setScale(0);
  label_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kLabelPopTime, kLabelPopScale)));
  elapsed_ = 0;
  direction_ = {0, 1};
  setPosition(position);
  label_->setOpacity(255);
  if (parent) parent->addChild(this, z);
}

void MoneySymbolLabel::update(float dt) {
  engine::Node* parent = getParent();
  // A hidden screen holds its labels where they are until it shows again.
  if (parent && !parent->isVisible()) return;
  float speed = kLabelSpeed * U();
  elapsed_ += dt;
  if (elapsed_ <= kLabelFadeFrom) {
    if (elapsed_ <= kLabelPopTime) {
      // Creeps at a fifth of the speed, 52 u a second, while it pops in; afterwards it rises at
      // the full 260.
      speed *= kLabelCreep;
    } else if (elapsed_ > kLabelShrinkFrom && label_->getNumberOfRunningActions() == 0) {
      // Begun only when no action is running, so the pop-in can finish and later frames do not
      // start the shrink again.
      label_->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kLabelPopTime, 0)));
    }
  } else {
    // The fade is kept in the label's opacity itself. At 60 frames a second each step takes off
    // about 0.067, or 17 of the 255.
    const float f = label_->getOpacity() / 255.0f - kLabelFadePerSecond * dt;
    if (f <= 0) {
      unscheduleUpdate();
      // On its own screen the label goes back to the pool; under any other parent it is just
      // removed, which may destroy it. The return below keeps the code from touching it
      // afterwards.
      if (auto* screen = dynamic_cast<PlayWithFriendsLayer*>(parent))
        screen->OnMoneySymbolLabelDone(this);
      else
        removeFromParent();
      return;
    }
    label_->setOpacity(static_cast<uint8_t>(f * 255));
  }
  setPosition(getPosition() + engine::Vec2{speed * direction_.x * dt, speed * direction_.y * dt});
}

// --- the screen ---

PlayWithFriendsLayer::~PlayWithFriendsLayer() {
  // The HTTP answers capture this, as do the texture loads cancelled next, so neither may arrive
  // once the screen is gone.
  for (engine::Http::RequestId id : downloads_) engine::Http::shared().cancel(id);
  engine::TextureCache::shared().cancelAsyncFor(this);
  // Each pooled label holds one retain from its creation and is in one of the two lists, so going
  // through both releases each label once.
  for (MoneySymbolLabel* label : liveLabels_) label->release();
  for (MoneySymbolLabel* label : freeLabels_) label->release();
  for (FriendProfilePicture& record : friends_)
    if (record.picture) record.picture->release();
  // The frames and icons need no release here: they were not retained and go with the tree.
  if (ownPicture_) ownPicture_->release();
}

bool PlayWithFriendsLayer::init() {
  if (!OverlayLayer::init()) return false;
  if (titleLabel) titleLabel->setString("PLAY WITH FRIENDS");
  if (descriptionLabel) descriptionLabel->setString("Send and receive gifts. Increase oil production.");
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHomeMenuItemVisible(false);
  SetHeadSprite("head_bgline_playwithfriends.png", kZHead);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchBlue, kZHead);

  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::countLabel_, "0", kLineScale).At(kAtLine).Anchor(kLeftRaised).Z(kZLabels),
      Text(&L::wordLabel_, "friends", kLineScale).At(kAtLine).Anchor(kLeftRaised).Colour(kGreen).Z(kZLabels),
      Text(&L::bonusValueLabel_, "+0%", kLineScale).At(kAtLineRight).Anchor(kRightRaised).Z(kZLabels),
      Text(&L::bonusWordLabel_, "oil production bonus", kLineScale).At(kAtLineRight).Anchor(kRightRaised).Colour(kGreen).Z(kZLabels),
      Text(&L::introLabel_, "Friends increase oil production! Also you can send and receive gifts!", kIntroScale).At(kAtIntro).Wrap(kIntroWrap).Z(kZLabels),
      Text(&L::perFriendLabel_, "Oil production bonus per friend: +10%", kLineScale).At(kAtBonusLine).Wrap(kBonusLineWrap).Z(kZLabels),
      Text(&L::invitedLabel_, "You have invited 0 new friends! Great!", kLineScale).At(kAtBonusLine).Wrap(kBonusLineWrap).Colour(kInvitedOrange).Z(kZLabels).Hidden(),
      Text(&L::rewardTextLabel_, "Connect and get ", 1.0f).At(kAtReward).Anchor(kLeftRaised).Z(kZLabels).Hidden(),
      Text(&L::rewardAmountLabel_, "10", 1.0f).At(kAtReward).Anchor(kLeftRaised).Colour(kCashGreen).Z(kZLabels).Hidden(),
      Picture(&L::rewardIcon_, "icon_cash.pvr").At(kAtReward).Z(kZLabels).Hidden(),
  };
  // clang-format on
  const engine::Size window = Window();
  const float u = U();
  const float lineY = GetHUDBelowHeadPositionY();
  // Indexed by Origin, so the order here must match the enum: the line's left and right ends, the
  // introduction, the bonus line, the reward.
  const engine::Vec2 origins[kOriginCount] = {
      {kLineMargin * u, lineY},
      {window.width - kLineMargin * u, lineY},
      {window.width / 2, kIntroHeightShare * window.height},
      {window.width / 2, window.height - (GetHeadHeight() + Inset() + kBonusLineBelowHead * u)},
      {window.width / 2, window.height / 4}};
  // Creates each node of the table, stores it in the member named by its row and adds it to this
  // screen. The reward icon is left out of the check that follows, so its users test it for null.
  layout::BuildNodes(*this, kNodes, {origins, u}, [this](engine::Node* node, int z) { addChild(node, z); });
  // Icons, the own picture and the pending picture come later.
  return countLabel_ && wordLabel_ && bonusValueLabel_ && bonusWordLabel_ && introLabel_ && perFriendLabel_ &&
         invitedLabel_ && rewardTextLabel_ && rewardAmountLabel_;
}

void PlayWithFriendsLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = Window();
  const float u = U();
  const engine::Vec2 middle{window.width / 2, window.height / 2};
  // Placed for a player who is not logged in, in the middle of the window. FBOnLogIn moves it to
  // the left and RunShowActions sets the rows.
  inviteItem_ =
      MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png", kTagInvite, middle);
  // Has no disabled picture, as nothing here disables it. It shares its x with the ask button;
  // RunShowActions puts the two in different rows.
  logOutItem_ = MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "", kTagLogOut,
                         {window.width - kButtonSide * u, middle.y});
  sendGiftItem_ = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png",
                           kTagSendGift, {kButtonSide * u, middle.y});
  askItem_ = MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "btn_disabled.png", kTagAskForGift,
                      {window.width - kButtonSide * u, middle.y});
  // clang-format off
  const struct {
    MyMenuItem* item;
    const char* caption;
    const char* secondLine;
    float secondLineScale;
  } kButtons[] = {
      {inviteItem_, "Invite Friends", "increase oil production", kInviteLineScale},
      {logOutItem_, "Log Out", "bye-bye...", kSecondLineScale},
      {sendGiftItem_, "Send a Gift", "max once a day", kSecondLineScale},
      {askItem_, "Ask for a Gift", "oil, spin, cash", kSecondLineScale},
  };
  // clang-format on
  for (const auto& button : kButtons) {
    if (!button.item) continue;
    button.item->SetLabelText(button.caption, style::kFontSmall);
    button.item->SetLabelScale(kCaptionScale);
    button.item->SetLabelDeltaPosition({kLabelX * u, kCaptionY * u});
    button.item->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
    button.item->SetLabel2Text(button.secondLine, style::kFontSmall);
    button.item->SetLabel2Scale(button.secondLineScale);
    button.item->SetLabel2DeltaPosition({kLabelX * u, kSecondLineY * u});
    button.item->SetLabel2SelectedDeltaPosition({0, kPressedDrop * u});
    button.item->SetLabel2Color(kYellow);
    button.item->SetLabelDisabledColor(style::kGreyBlue);
    button.item->SetLabel2DisabledColor(style::kGreyBlue);
    items.push_back(button.item);
  }
  OverlayLayer::CreateMenuItems(items);
}

// One button serves as both Connect and Invite Friends, and MenuCallback decides by the log-in
// state. As Connect it has a single larger caption, centred at height 0 because its second line is
// hidden.
void PlayWithFriendsLayer::SetButtonCaption(MyMenuItem* item, bool connect) {
  if (!item) return;
  const float u = U();
  item->SetLabelText(connect ? "Connect" : "Invite Friends", style::kFontSmall);
  item->SetLabelScale(connect ? kConnectScale : kCaptionScale);
  item->SetLabelDeltaPosition({kLabelX * u, connect ? 0 : kCaptionY * u});
  item->SetLabel2Visible(!connect);
}

void PlayWithFriendsLayer::SetGiftButtonEnabled(bool enabled) {
  if (!sendGiftItem_) return;
  sendGiftItem_->setEnabled(enabled);
  sendGiftItem_->SetLabelColor(enabled ? style::kWhite : style::kGreyBlue);
  sendGiftItem_->SetLabel2Color(enabled ? kYellow : style::kGreyBlue);
  // A waiting button shows the time left, written every frame.
  sendGiftItem_->SetLabel2Text(enabled ? "max once a day" : "", style::kFontSmall);
}

// The icons are children of the screen, not of the buttons, so they have to be placed again
// whenever a button moves. The x offset is scaled by the unit here, but dy must arrive already
// scaled.
void PlayWithFriendsLayer::PlaceIcon(MyMenuItem* item, engine::Sprite* icon, float dy) const {
  if (item && icon)
    icon->setPosition({item->getPositionX() + kIconOffset.x * U(), item->getPositionY() + dy});
}

// Hiding the button alone would leave its icon standing, since the two are siblings.
void PlayWithFriendsLayer::ShowButton(MyMenuItem* item, engine::Sprite* icon, bool show) {
  Show(item, show);
  Show(icon, show);
}

// Draws places without putting them back, so no two friends share one. There must be at least as
// many places as records: with none left, the remainder would divide by zero.
void PlayWithFriendsLayer::DealPlaces() {
  std::vector<int> places;
  for (int i = 0; i < kFriendSlotCount; ++i) places.push_back(i);
  for (FriendProfilePicture& record : friends_) {
    const size_t pick = static_cast<size_t>(engine::randomNumber()) % places.size();
    record.slot = places[pick];
    places.erase(places.begin() + static_cast<long>(pick));
  }
}

void PlayWithFriendsLayer::OnShow() {
  OverlayLayer::OnShow();
  scheduleUpdate();
  const bool loggedIn = FacebookManager::Instance()->IsLoggedIn();
  SetButtonCaption(inviteItem_, !loggedIn);
  Show(introLabel_, !loggedIn);
  Show(perFriendLabel_, loggedIn);
  if (inviteItem_) inviteItem_->setEnabled(true);
  Show(invitedLabel_, false);
  const float u = U();
  const std::pair<MyMenuItem*, engine::Sprite**> buttons[] = {{inviteItem_, &inviteIcon_},
                                                              {logOutItem_, &logOutIcon_},
                                                              {sendGiftItem_, &sendGiftIcon_},
                                                              {askItem_, &askIcon_}};
  for (auto [item, icon] : buttons) {
    // The screen can be shown many times; an icon made earlier is kept and not added again.
    if (*icon || !item) continue;
    const bool network = item == inviteItem_ || item == logOutItem_;
    *icon = engine::Sprite::create(network ? "icon_btn_facebook.png" : "icon_btn_gift.png");
    if (!*icon) continue;
    PlaceIcon(item, *icon, kIconOffset.y * u);
    addChild(*icon, kZIcons);
  }

  // Places first, so that the log-in below finds them dealt.
  DealPlaces();
  // Ids still queued from an earlier showing are dropped, since the list is chosen anew at the end
  // of this method.
  pendingFriendIds_.clear();
  AbandonFriendDownload();

  if (loggedIn) {
    FBOnLogIn(true);
  } else {
    ShowButton(logOutItem_, logOutIcon_, false);
    ShowButton(sendGiftItem_, sendGiftIcon_, false);
    ShowButton(askItem_, askIcon_, false);
    // The logged-in branch gets its pop-ins from RunShowActions instead, which FBOnLogIn calls.
    PopIn(inviteItem_);
    PopIn(inviteIcon_);
    if (introLabel_) {
      introLabel_->stopAllActions();
      introLabel_->setOpacity(0);
      introLabel_->runAction(engine::FadeIn::create(kPopTime));
    }
    MainLayer* main = GetMainLayer();
    if (main && !main->getFBFirstTimeCashDone()) SlideInConnectReward();
  }
  MainLayer* main = GetMainLayer();
  // Comes after FBOnLogIn, which tells the game who is logged in. Ids may be queued while nobody
  // is, but nothing is downloaded until the own picture's sprite exists.
  if (main && main->GetPlayWithFriendsInvitedCount() > 0) UpdateListOfFriendsForProfilePictures();
  UpdateHUD();
}

void PlayWithFriendsLayer::SlideInConnectReward() {
  if (!rewardTextLabel_ || !rewardAmountLabel_ || !rewardIcon_) return;
  const float total =
      DrawnWidth(rewardTextLabel_) + DrawnWidth(rewardAmountLabel_) + rewardIcon_->getContentSize().width;
  // The three parts start as one row just left of the window and move by the same distance to end
  // up centred. With a total of 600 and a window of 2000 the text starts at -600, moves 300 + 1000
  // and ends at 700, so the row spans 700 to 1300.
  rewardTextLabel_->setPositionX(-total);
  rewardAmountLabel_->setPositionX(rewardTextLabel_->getPositionX() + DrawnWidth(rewardTextLabel_));
  // One and a half half-widths put the icon's centre a quarter of its width further than touching,
  // which leaves a small gap after the number.
  rewardIcon_->setPositionX(rewardAmountLabel_->getPositionX() + DrawnWidth(rewardAmountLabel_) +
                            1.5f * GetSpriteHalfWidth(rewardIcon_));
  const engine::Vec2 move{total / 2 + Window().width / 2, 0};
  for (engine::Node* node :
       std::initializer_list<engine::Node*>{rewardTextLabel_, rewardAmountLabel_, rewardIcon_}) {
    node->stopAllActions();
    node->runAction(
        engine::EaseElasticOut::create(engine::MoveBy::create(kRewardSlideTime, move), kElasticPeriod));
    node->setVisible(true);
  }
}

void PlayWithFriendsLayer::OnHide() {
  OverlayLayer::OnHide();
  // Friends are dealt and chosen afresh on each showing, while the own picture is kept, and a
  // download for it may go on while the screen is hidden.
  DeleteFriendsProfilePictures();
}

void PlayWithFriendsLayer::MenuCallback(engine::Node* sender) {
  // Holds the screen for the length of the call, so that it outlives whatever the base class does
  // with the event.
  engine::RefPtr<PlayWithFriendsLayer> keep(this);
  OverlayLayer::MenuCallback(sender);
  if (!sender || !CanHandleMenuEvents()) return;
  FacebookManager* facebook = FacebookManager::Instance();
  // The network's answer may come after the screen is gone (a new launch in the same process).
  const std::weak_ptr<bool> alive = alive_;
  const auto self = [this, alive]() -> PlayWithFriendsLayer* { return alive.expired() ? nullptr : this; };
  switch (sender->getTag()) {
    case kTagInvite:
      // Blocks a second request while one is open. FBOnLogIn and FBOnGameRequestInvite both enable
      // the button again whatever the result, so a cancelled dialogue does not leave it dead.
      if (inviteItem_) inviteItem_->setEnabled(false);
      if (!facebook->IsLoggedIn()) {
        facebook->LogIn([self](bool ok) {
          if (PlayWithFriendsLayer* screen = self()) screen->FBOnLogIn(ok);
        });
      } else {
        facebook->GameRequest(FacebookManager::kInviteMessage, FacebookManager::kInviteTitle, "", false,
                              [self](int result, std::vector<std::string>& ids) {
                                if (PlayWithFriendsLayer* screen = self())
                                  screen->FBOnGameRequestInvite(result, ids);
                              });
      }
      break;
    case kTagLogOut:
      facebook->LogOut([self] {
        if (PlayWithFriendsLayer* screen = self()) screen->FBOnLogOut();
      });
      break;
    case kTagSendGift:
      if (facebook->IsLoggedIn())
        facebook->GameRequestActionSend(FacebookManager::kGiftMessage, FacebookManager::kGiftTitle,
                                        FacebookManager::kGiftObjectId, false,
                                        [self](int result, std::vector<std::string>& ids) {
                                          if (PlayWithFriendsLayer* screen = self())
                                            screen->FBOnGameRequestSendAction(result, ids);
                                        });
      break;
    case kTagAskForGift:
      if (facebook->IsLoggedIn())
        facebook->GameRequestActionAskFor(FacebookManager::kAskForGiftMessage,
                                          FacebookManager::kAskForGiftTitle, FacebookManager::kGiftObjectId,
                                          true, [self](int result, std::vector<std::string>& ids) {
                                            if (PlayWithFriendsLayer* screen = self())
                                              screen->FBOnGameRequestAskForAction(result, ids);
                                          });
      break;
    case kTagOwnPicture:
      // A tap on the own picture fetches it again from the network, passing over the saved file.
      if (sender == ownPicture_) {
        RemoveAndRelease(ownPicture_);
        CreateMeProfilePicture(true);
      }
      break;
    default:
      break;
  }
}

// Reached from OnShow when already logged in and from the network's answer otherwise. It therefore
// has to bear repeated calls: frame, placeholder and own picture are made only when missing, and
// the cash is guarded by a saved flag. After a failed log-in it just enables the button again.
void PlayWithFriendsLayer::FBOnLogIn(bool ok) {
  if (ok) {
    const float u = U();
    SetButtonCaption(inviteItem_, false);
    if (inviteItem_) inviteItem_->setPositionX(kButtonSide * u);
    PlaceIcon(inviteItem_, inviteIcon_, kIconOffset.y * u);
    Show(introLabel_, false);
    if (!ownFrame_) {
      const engine::Vec2 middle{Window().width / 2, Window().height / 2};
      ownFrame_ = engine::Sprite::create("icon_fb_profile_picture.png");
      if (ownFrame_) {
        ownFrame_->setColor(kFrameOrange);
        ownFrame_->setPosition(middle);
        addChild(ownFrame_, kZOwnFrame);
      }
      // Shown until the own picture arrives; it lies one step below the picture in draw order and
      // is covered by it, so nothing has to remove it.
      placeholder_ = engine::Label::create(style::kFontBig, "?", engine::Label::Alignment::Center);
      if (placeholder_) {
        placeholder_->setPosition(middle);
        placeholder_->setAnchorPoint(kRaised);
        placeholder_->setColor(kPlaceholderGrey);
        addChild(placeholder_, kZLabels);
      }
    }
    MainLayer* main = GetMainLayer();
    ShowButton(logOutItem_, logOutIcon_, true);
    if (main) main->setSendGiftIntroductionDone(true);
    ShowButton(sendGiftItem_, sendGiftIcon_, true);
    SetGiftButtonEnabled(main && main->CanPlayWithFriendsSendGift());
    ShowButton(askItem_, askIcon_, true);
    if (main) main->PlayWithFriendsUserLogIn(FacebookManager::Instance()->GetMeUserId());
    // A log-in after a log-out on the open screen: the friends need their places again.
    if (friends_[0].slot < 0) DealPlaces();
    // A picture kept from an earlier showing is used again. One dropped because its texture came
    // while the screen was hidden is null and gets made here.
    if (!ownPicture_) CreateMeProfilePicture(false);
    // Must come before the reward: it moves the invite button to its row, and the cash label is
    // placed by that button's position.
    RunShowActions();
    if (main && !main->getFBFirstTimeCashDone()) {
      Show(rewardTextLabel_, false);
      Show(rewardAmountLabel_, false);
      Show(rewardIcon_, false);
      // Paid once, on the first connection. The "+10" below and the "10" in the reward line are
      // fixed texts, so a change of kFirstConnectionCash needs both of them changed too.
      main->AddCash(kFirstConnectionCash, true);
      main->setFBFirstTimeCashDone(true);
      if (inviteItem_)
        CreateCashInfoLabelAndIcon(inviteItem_->getPosition() + engine::Vec2{0, kCashLabelRise * u}, "+10");
      PlaySound("cash_add");
    }
  }
  if (inviteItem_) inviteItem_->setEnabled(true);
}

void PlayWithFriendsLayer::RunShowActions() {
  const float u = U();
  const float window = Window().height;
  const float top = window / 4;
  // With a window 1536 high, a button 160 high and u = 1, the upper row is at 384 and the lower at
  // 384 - (160 + 32) = 192.
  const float below = top - ((inviteItem_ ? inviteItem_->getContentSize().height : 0) + kRowGap * u);
  const std::tuple<MyMenuItem*, engine::Sprite*, float> rows[] = {{inviteItem_, inviteIcon_, top},
                                                                  {logOutItem_, logOutIcon_, top},
                                                                  {sendGiftItem_, sendGiftIcon_, below},
                                                                  {askItem_, askIcon_, below}};
  for (auto [item, icon, y] : rows) {
    if (item) {
      item->setPositionY(y);
      PopIn(item);
    }
    if (icon) {
      icon->setPositionY(y + kIconOffset.y * u);
      PopIn(icon);
    }
  }
  PopIn(ownFrame_);
  PopIn(placeholder_);
  RunShowActionsOnProfitBonusActiveChange();
  UpdateProfilePictureSize();
}

// Brings back the standing bonus line, both when the buttons appear and when the invited message
// has had its time. The two labels share one place, so the message is hidden first.
void PlayWithFriendsLayer::RunShowActionsOnProfitBonusActiveChange() {
  Show(invitedLabel_, false);
  if (!perFriendLabel_) return;
  perFriendLabel_->setVisible(true);
  perFriendLabel_->stopAllActions();
  perFriendLabel_->setOpacity(0);
  perFriendLabel_->runAction(engine::FadeIn::create(kPopTime));
  MainLayer* main = GetMainLayer();
  if (!main || main->GetPlayWithFriendsInvitedCount() == 0) {
    perFriendLabel_->setString("Invite friends to increase oil production!");
    perFriendLabel_->setColor(kYellow);
  } else {
    char text[64];
    std::snprintf(text, sizeof text, "Oil production bonus per friend: %i%%",
                  MainLayer::GetPlayWithFriendsProductionBonusPerFriend());
    perFriendLabel_->setString(text);
    perFriendLabel_->setColor(style::kWhite);
  }
}

void PlayWithFriendsLayer::FBOnLogOut() {
  if (MainLayer* main = GetMainLayer()) main->PlayWithFriendsLogOut();
  const engine::Size window = Window();
  SetButtonCaption(inviteItem_, true);
  if (inviteItem_) {
    inviteItem_->setPosition({window.width / 2, window.height / 2});
    inviteItem_->setEnabled(true);
  }
  PlaceIcon(inviteItem_, inviteIcon_, kIconOffset.y * U());
  Show(introLabel_, true);
  Show(perFriendLabel_, false);
  Show(invitedLabel_, false);
  ShowButton(logOutItem_, logOutIcon_, false);
  ShowButton(sendGiftItem_, sendGiftIcon_, false);
  ShowButton(askItem_, askIcon_, false);
  // Comes before the own picture is released below, because pendingPicture_ may point to that
  // sprite and would be left dangling. It also raises the generation, so an answer still on its
  // way is ignored.
  DropPendingPicture();
  Remove(ownFrame_);
  Remove(placeholder_);
  RemoveAndRelease(ownPicture_);
  DeleteFriendsProfilePictures();
  pendingFriendIds_.clear();
  PopIn(inviteItem_);
  PopIn(inviteIcon_);
  UpdateHUD();
}

void PlayWithFriendsLayer::FBOnGameRequestInvite(int result, const std::vector<std::string>& ids) {
  if (inviteItem_) inviteItem_->setEnabled(true);
  MainLayer* main = GetMainLayer();
  if (result != GameRequestSent || !main) return;
  // The message counts by the growth of the saved list and not by the ids returned: from 4 to 6 it
  // says 2 new friends, and if the count stays the same nothing more is shown.
  const int before = main->GetPlayWithFriendsInvitedCount();
  main->UpdatePlayWithFriendsInvitedList(ids);
  UpdateHUD();
  const int after = main->GetPlayWithFriendsInvitedCount();
  if (after == before) return;
  // Queue and running download are cleared before choosing again. The chooser compares ids with
  // the shown records only, so ids still queued could otherwise be queued a second time.
  pendingFriendIds_.clear();
  AbandonFriendDownload();
  UpdateListOfFriendsForProfilePictures();
  Show(perFriendLabel_, false);
  if (invitedLabel_) {
    char text[64];
    std::snprintf(
        text, sizeof text,
        after - before == 1 ? "You invited %i new friend! Great!" : "You invited %i new friends! Great!",
        after - before);
    invitedLabel_->setString(text);
    invitedLabel_->setVisible(true);
    PopIn(invitedLabel_, kInvitedMessageScale);
  }
  // The clock runs only once the pop-in is over, so the message stands for five full seconds at
  // its final size.
  invitedMessageTime_ = 0;
  PlaySound("share_rewarded");
}

void PlayWithFriendsLayer::FBOnGameRequestSendAction(int result, const std::vector<std::string>& ids) {
  if (result != GameRequestSent) return;
  // Counts only: the friends' ids stay out of the log.
  std::printf("gift sent to %zu friends\n", ids.size());
  if (MainLayer* main = GetMainLayer()) main->SetPlayWithFriendsSentGiftNow(ids);
  // Greys the button at once; from then on update writes the time left and enables it again when
  // the game allows another gift.
  SetGiftButtonEnabled(false);
  FacebookManager::Instance()->OnAppEvent("gift_send");
}

void PlayWithFriendsLayer::FBOnGameRequestAskForAction(int result, const std::vector<std::string>& ids) {
  if (result != GameRequestSent) return;
  std::printf("gift asked of %zu friends\n", ids.size());
  FacebookManager::Instance()->OnAppEvent("gift_askfor");
}

void PlayWithFriendsLayer::update(float dt) {
  OverlayLayer::update(dt);
  const float u = U();
  const auto follow = [&](MyMenuItem* item, engine::Sprite* icon, float dy, float pressedDy) {
    // Runs every frame, so the icons follow both the pressed state and any move of their buttons.
    if (item) PlaceIcon(item, icon, (item->isSelected() ? pressedDy : dy) * u);
  };
  follow(inviteItem_, inviteIcon_, kIconOffset.y, kIconPressedDY);
  follow(logOutItem_, logOutIcon_, kIconOffset.y, kIconPressedDY);
  follow(sendGiftItem_, sendGiftIcon_, kGiftIconDY, kGiftIconPressedDY);
  follow(askItem_, askIcon_, kGiftIconDY, kGiftIconPressedDY);

  MainLayer* main = GetMainLayer();
  if (sendGiftItem_ && !sendGiftItem_->isEnabled() && main) {
    if (main->CanPlayWithFriendsSendGift()) {
      SetGiftButtonEnabled(true);
    } else {
      // Clamped: a clock set back must not overflow the milliseconds.
      const double left = std::clamp(main->GetPlayWithFriendsCanSendGiftTimeLeft(), 0.0, kMaxTimeLeftSeconds);
      char text[32];
      GameManagerBase::FormatTimeText(static_cast<int>(left * 1000), text, sizeof text, false, false, false,
                                      false);
      sendGiftItem_->SetLabel2Text(text, style::kFontSmall);
    }
  }
  if (invitedLabel_ && invitedLabel_->isVisible() && invitedLabel_->getNumberOfRunningActions() == 0) {
    invitedMessageTime_ += dt;
    if (invitedMessageTime_ >= kInvitedMessageSeconds) RunShowActionsOnProfitBonusActiveChange();
  }
  // Repeated each frame because the frame's scale changes while it pops in and the picture has no
  // action of its own.
  UpdateProfilePictureSize();
  FetchFriendsProfilePicture();
  for (FriendProfilePicture& record : friends_) record.Update(dt);
}

// Both pairs of labels are joined by measured widths, so the text must be set before its width is
// read. On the left the word follows the number; on the right the word is fixed and the number is
// set before it. The spaces at the ends of the number texts make the gaps.
void PlayWithFriendsLayer::UpdateHUD() {
  MainLayer* main = GetMainLayer();
  const int count = main ? main->GetPlayWithFriendsInvitedCount() : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%i ", count);
  if (countLabel_) countLabel_->setString(text);
  if (wordLabel_ && countLabel_) {
    wordLabel_->setString(count == 1 ? "friend" : "friends");
    wordLabel_->setPositionX(countLabel_->getPositionX() + DrawnWidth(countLabel_));
  }
  std::snprintf(text, sizeof text, "+%i%% ", main ? main->GetPlayWithFriendsProductionBonus() : 0);
  if (bonusValueLabel_ && bonusWordLabel_) {
    bonusValueLabel_->setString(text);
    bonusValueLabel_->setPositionX(bonusWordLabel_->getPositionX() - DrawnWidth(bonusWordLabel_));
  }
}

// --- pictures ---

void PlayWithFriendsLayer::CreateMeProfilePicture(bool forceDownload) {
  DropPendingPicture();
  if (ownPicture_) RemoveAndRelease(ownPicture_);
  ownPicture_ = engine::Sprite::create();
  if (!ownPicture_) return;
  // The sprite joins the tree only when its texture arrives, so until then this reference is what
  // keeps it alive.
  ownPicture_->retain();
  ownPicture_->setTag(kTagOwnPicture);
  ownPicture_->setPosition({Window().width / 2, Window().height / 2});
  // Must be set before the fetch, which compares it with ownPicture_ to mark the ticket as the
  // player's own.
  pendingPicture_ = ownPicture_;
  FetchProfilePicture(FacebookManager::Instance()->GetMeUserId(), kPictureSize, forceDownload);
}

void PlayWithFriendsLayer::UpdateProfilePictureSize() {
  if (!ownFrame_ || !ownFrame_->isVisible() || !ownPicture_) return;
  const float width = ownPicture_->getContentSize().width;
  // Makes up for the size delivered: a picture 256 wide gets scale 2 times the frame's scale, so
  // that it is drawn 512 wide when the frame is at 1.
  if (width > 0) ownPicture_->setScale(kOwnPictureWidth / width * ownFrame_->getScale());
}

// Picks random invited friends for the places still free and queues them. With 12 places, 3
// already filled and 20 friends invited, at most 9 are added. With fewer friends than places it
// stops when the candidates run out.
void PlayWithFriendsLayer::UpdateListOfFriendsForProfilePictures() {
  MainLayer* main = GetMainLayer();
  if (!main) return;
  const std::vector<std::string> invited = main->invitedFriends;
  int filled = 0;
  while (filled < kFriendSlotCount && !friends_[filled].userId.empty()) ++filled;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < invited.size(); ++i) candidates.push_back(i);
  std::vector<std::string> chosen;
  while (!candidates.empty() && filled + static_cast<int>(chosen.size()) < kFriendSlotCount) {
    const size_t pick = static_cast<size_t>(engine::randomNumber()) % candidates.size();
    const std::string& id = invited[candidates[pick]];
    // Taken out whether or not it is chosen, so the loop is sure to end and no entry is drawn
    // twice.
    candidates.erase(candidates.begin() + static_cast<long>(pick));
    const bool shown = std::any_of(std::begin(friends_), std::end(friends_),
                                   [&](const FriendProfilePicture& record) { return record.userId == id; });
    // A friend who already has a record is passed over, so nobody appears twice on the screen.
    if (!shown) chosen.push_back(id);
  }
  pendingFriendIds_.insert(pendingFriendIds_.end(), chosen.begin(), chosen.end());
}

void PlayWithFriendsLayer::FetchFriendsProfilePicture() {
  // Called every frame, yet starts one download at a time, since pendingPicture_ and downloadSlot_
  // can describe just one. Waiting for ownPicture_ puts the player's own picture first in the
  // queue and holds everything back while nobody is logged in.
  if (!ownPicture_ || pendingFriendIds_.empty() || downloadSlot_ != -1 || pendingPicture_) return;
  // Takes the first record without a picture, which includes one whose earlier download failed.
  auto* record = std::find_if(std::begin(friends_), std::end(friends_),
                              [](const FriendProfilePicture& r) { return r.picture == nullptr; });
  if (record == std::end(friends_)) {
    // With no record free the rest of the queue is useless; emptying it also ends this search on
    // later frames.
    pendingFriendIds_.clear();
    return;
  }
  engine::Sprite* picture = engine::Sprite::create();
  if (!picture) return;
  downloadSlot_ = static_cast<int>(record - std::begin(friends_));
  record->userId = pendingFriendIds_.back();
  record->picture = picture;
  // The record's own reference, needed because the sprite is outside the tree until its texture is
  // loaded. RemoveAndRelease or OnPictureFailed gives it back.
  picture->retain();
  pendingPicture_ = picture;
  // Copied, since the queue's string is destroyed by the pop on the next line.
  const std::string id = pendingFriendIds_.back();
  pendingFriendIds_.pop_back();
  FetchProfilePicture(id, kPictureSize, false);
}

void PlayWithFriendsLayer::FetchProfilePicture(const std::string& userId, int size, bool forceDownload) {
  // Remembers which request this is. If the pending picture is settled or replaced before the
  // answer comes, the numbers differ and the answer changes nothing on screen.
  const PictureTicket ticket{pictureGeneration_, pendingPicture_ && pendingPicture_ == ownPicture_};
  // Only an id the network could have given names a file or an address.
  const std::string path = ProfilePicturePath(userId);
  const std::string url = FacebookManager::Instance()->GetPictureURL(userId, size);
  std::error_code ec;
  // A picture saved earlier is read from disk without asking the network, unless the caller forces
  // a download.
  if (!path.empty() && !forceDownload && std::filesystem::is_regular_file(path, ec)) {
    LoadPicture(path, ticket);
    return;
  }
  if (path.empty() || url.empty()) {
    OnPictureFailed(ticket);
    return;
  }
  // The id is known only once get returns; the answer comes later, through the main queue.
  auto id = std::make_shared<engine::Http::RequestId>(0);
  *id = engine::Http::shared().get(url, [this, path, id, ticket](const engine::HttpResponse& response) {
    OnProfilePictureResponse(response, path, *id, ticket);
  });
  // Kept so that the destructor can cancel whatever is still running.
  downloads_.push_back(*id);
}

void PlayWithFriendsLayer::OnProfilePictureResponse(const engine::HttpResponse& response,
                                                    const std::string& path, engine::Http::RequestId id,
                                                    PictureTicket ticket) {
  // This download has ended, so the destructor must not try to cancel it.
  std::erase(downloads_, id);
  std::printf("response code: %li\n", response.status);
  if (!response.succeeded) {
    std::printf("response failed\n");
    std::printf("error buffer: %s\n", response.error.c_str());
    OnPictureFailed(ticket);
    return;
  }
  // Saved whether or not its picture still waits, so a later showing finds it.
  engine::Image image;
  // The order matters: the size is checked before anything is decoded, and only bytes that decode
  // as an image are written, so a faulty answer does not replace a good file.
  if (response.body.size() > kMaxPictureBytes || !image.loadBytes(response.body) || !image.saveJpeg(path)) {
    OnPictureFailed(ticket);
    return;
  }
  // The file is new: the cache must not hand back an earlier picture of the same name.
  engine::TextureCache::shared().removeTextureForKey(path);
  // An answer that came too late still leaves its file on disk, but is not loaded into another
  // friend's sprite.
  if (ticket.generation == pictureGeneration_) LoadPicture(path, ticket);
}

void PlayWithFriendsLayer::LoadPicture(const std::string& path, PictureTicket ticket) {
  // The last argument names this screen as the owner of the load, which is what lets the
  // destructor cancel it.
  engine::TextureCache::shared().addImageAsync(
      path,
      [this, ticket](engine::Texture* texture) {
        // A texture for a picture that was replaced or dropped meanwhile is not this one's.
        if (ticket.generation == pictureGeneration_) OnImageAsyncLoaded(texture);
      },
      this);
}

void PlayWithFriendsLayer::OnPictureFailed(PictureTicket ticket) {
  // A late failure of an abandoned request must not clear the picture that waits now.
  if (ticket.generation != pictureGeneration_) return;
  // A friend's place stays without a picture; the own picture keeps its "?". Either way the queue
  // goes on.
  if (!ticket.own && downloadSlot_ >= 0) {
    FriendProfilePicture& record = friends_[downloadSlot_];
    // A release is enough here, as a sprite still waiting for its texture has not been added to
    // the tree.
    if (record.picture) record.picture->release();
    record.picture = nullptr;
    downloadSlot_ = -1;
  }
  pendingPicture_ = nullptr;
  ++pictureGeneration_;
}

void PlayWithFriendsLayer::OnImageAsyncLoaded(engine::Texture* texture) {
  // Both kinds of picture arrive here and are told apart by comparing with ownPicture_. Each way
  // out that had a pending picture clears it and raises the generation, which lets the next friend
  // be fetched.
  engine::Sprite* picture = pendingPicture_;
  if (!picture) return;
  if (!isVisible()) {
    // Only the own picture can wait while hidden; it is made again from the cache next time.
    if (picture == ownPicture_) RemoveAndRelease(ownPicture_);
    pendingPicture_ = nullptr;
    ++pictureGeneration_;
    return;
  }
  const bool own = picture == ownPicture_;
  if (!texture) {
    // Passes the current generation, so that the failure is not taken for a late one and ignored.
    OnPictureFailed({pictureGeneration_, own});
    return;
  }
  picture->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The sprite was created empty, so it needs the texture's full size before its width can be used
  // for scaling.
  picture->setTextureRect({0, 0, size.width, size.height});
  if (own) {
    addChild(picture, kZOwnPicture);
    UpdateProfilePictureSize();
  } else if (downloadSlot_ >= 0) {
    addChild(picture, kZFriendPicture);
    // The frame is made now, so a friend appears only when there is a picture to show in it.
    friends_[downloadSlot_].Spawn(this);
    downloadSlot_ = -1;
  }
  pendingPicture_ = nullptr;
  ++pictureGeneration_;
}

// Gives up a friend's download without cancelling the request itself: its answer may still save
// the file, but the older generation keeps it off the screen. Does nothing when no friend is
// loading.
void PlayWithFriendsLayer::AbandonFriendDownload() {
  if (downloadSlot_ < 0) return;
  FriendProfilePicture& record = friends_[downloadSlot_];
  if (pendingPicture_ && pendingPicture_ == record.picture) {
    // Cleared before the sprite is released below, or the pointer would outlive it.
    pendingPicture_ = nullptr;
    ++pictureGeneration_;
  }
  // The place is free again, so the friend may be chosen anew.
  RemoveAndRelease(record.picture);
  record.userId.clear();
  downloadSlot_ = -1;
}

// After the friend's part is done, a picture still pending is the player's own. It is only
// forgotten here; its reference stays in ownPicture_ for the caller to release.
void PlayWithFriendsLayer::DropPendingPicture() {
  AbandonFriendDownload();
  if (pendingPicture_) {
    pendingPicture_ = nullptr;
    ++pictureGeneration_;
  }
}

void PlayWithFriendsLayer::DeleteFriendsProfilePictures() {
  AbandonFriendDownload();
  for (FriendProfilePicture& record : friends_) {
    // A slot of -1 tells FBOnLogIn that places have to be dealt again.
    record.slot = -1;
    record.userId.clear();
    Remove(record.frame);
    RemoveAndRelease(record.picture);
  }
}

// --- floating labels ---

MoneySymbolLabel* PlayWithFriendsLayer::GetMoneySymbolLabelFromFreeList() {
  if (!freeLabels_.empty()) {
    MoneySymbolLabel* label = freeLabels_.back();
    freeLabels_.pop_back();
    return label;
  }
  MoneySymbolLabel* label = MoneySymbolLabel::create();
  // The pool's reference, held until the destructor. It lets a label leave the tree and come back
  // without being destroyed.
  if (label) label->retain();
  return label;
}

MoneySymbolLabel* PlayWithFriendsLayer::CreateMoneySymbolLabel(engine::Vec2 position,
                                                               const std::string& text) {
  MoneySymbolLabel* label = GetMoneySymbolLabelFromFreeList();
  if (!label) return nullptr;
  // Also adds the label to the screen; a label from the free list has no parent at this point.
  label->Setup(this, kZMoneyLabels, position, text);
  liveLabels_.push_back(label);
  return label;
}

void PlayWithFriendsLayer::OnMoneySymbolLabelDone(MoneySymbolLabel* label) {
  auto live = std::find(liveLabels_.begin(), liveLabels_.end(), label);
  // A label the pool does not hold live is never put in the free list (it would be handed out twice).
  if (live == liveLabels_.end()) return;
  // The label calls this from its own update, so it must survive the removal; the pool's reference
  // sees to that.
  label->removeFromParent();
  liveLabels_.erase(live);
  freeLabels_.push_back(label);
}

void RegisterPlayWithFriendsLayer() {
  GameManager::RegisterScreen(MenuLayerId::PlayWithFriends, [] { return PlayWithFriendsLayer::create(); });
  // The introduction, armed by a platform's first construction.
  PopupRow row{MenuLayerId::PlayWithFriends, PopupStep::PlayWithFriendsIntroduction};
  // Given as a pointer to the setter, to go with the value true, so that the row can be built
  // without a MainLayer at hand.
  row.savedFlag = &MainLayer::setPlayWithFriendsIntroductionDone;
  row.savedFlagValue = true;
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  row.sound = "event_new_feature";
  RegisterPopup(row);
}
