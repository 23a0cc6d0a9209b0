/*
 * Builds a screen with a save and a load picture that copy the game to and from the cloud store
 * through the main layer. OnShow creates the pictures, captions and texts and starts a sign-in if
 * one is needed; OnHide removes them and clears their pointers, so code that may run while hidden
 * tests for null. MenuCallback decides afresh at each tap whether the cloud can be used, whatever
 * the colours on screen say. Results go to the message line, refusals to a sound and the yellow
 * notice.
 */
#include "screens/CloudSaveLayer.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/CloudStoreManager.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/PopupSchedule.h"
#include "game/ScreenMetrics.h"

namespace {

// clang-format off
// Layout (u; heights as shares of the window's).
constexpr float kButtonX = 460;                // from the left edge (save) and the right (load)
constexpr float kCaptionGap = 48;              // a caption below its button
constexpr float kTextMargin = 200;             // the texts' lines are the window's width less this
constexpr float kMessageY = 0.75f;
constexpr float kNoticeY = 0.3f;
constexpr float kIntroductionY = 0.85f;
constexpr float kCaptionScale = 0.7f;
constexpr float kTextScale = 0.8f;
constexpr float kPressedScale = 0.9f;
constexpr int kZ = 60;
constexpr engine::Color3B kYellow = style::kYellow;
constexpr engine::Color3B kNotchColour{215, 51, 85};
constexpr int kAmazonPlatform = 2;
// clang-format on

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// Without a manager the build counts as not Amazon, which picks the general Android wording in
// OnShow.
bool IsAmazonBuild() {
  return GameManager::Instance() && GameManager::Instance()->GetAndroidPlatform() == kAmazonPlatform;
}

// A centred text whose lines wrap at the window's width less the margin on screen.
engine::Label* WrappedLabel(const std::string& text, float y) {
  const engine::Size size = Window();
  // The wrap width applies before scaling, so it is divided by the scale. With a window 1080 wide
  // and a unit of 1 the lines wrap at 880 / 0.8 = 1100, which the scale of 0.8 draws 880 wide.
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center,
                                               (size.width - kTextMargin * U()) / kTextScale);
  if (!label) return nullptr;
  label->setPosition({size.width / 2, y});
  label->setScale(kTextScale);
  label->setAnchorPoint({0.5f, 0.55f});
  return label;
}

// Takes the pointer by reference so that the member itself becomes null; a null one is left alone,
// as the notice and the introduction mark often are.
void Remove(auto*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

}  // namespace

// Sets up the head alone. The contents wait for OnShow, so each visit reads the store's state
// again.
bool CloudSaveLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetTitleDescriptionVisible(false);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  if (titleLabel) titleLabel->setString("CLOUD SAVE");
  SetHeadSprite("head_bgline_cloudsave.png", kZ);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZ);
  notice_ = introductionMark_ = nullptr;
  return true;
}

bool CloudSaveLayer::IsCloudUsable() {
  CloudStoreManager* cloud = CloudStoreManager::Instance();
  return cloud->IsAvailable() && cloud->IsSignedIn();
}

void CloudSaveLayer::OnShow() {
  OverlayLayer::OnShow();
  const float u = U();
  const engine::Size size = Window();
  saveButton_ = engine::Sprite::create("cloud_save.png");
  loadButton_ = engine::Sprite::create("cloud_load.png");
  saveCaption_ = engine::Label::create(style::kFontSmall, "SAVE", engine::Label::Alignment::Left);
  loadCaption_ = engine::Label::create(style::kFontSmall, "LOAD", engine::Label::Alignment::Left);
  const char* text = IsAmazonBuild()
                         ? "You can save your progress to the cloud, so you can restore it if something bad "
                           "happens to the game, or you can sync across Amazon devices!"
                         : "You can save your progress to the cloud, so you can restore it if something bad "
                           "happens to the game, or you can sync across Android devices!";
  message_ = WrappedLabel(text, kMessageY * size.height);
  if (!saveButton_ || !loadButton_ || !saveCaption_ || !loadCaption_ || !message_) return;
  saveButton_->setTag(kTagSave);
  saveButton_->setPosition({kButtonX * u, size.height / 2});
  loadButton_->setTag(kTagLoad);
  loadButton_->setPosition({size.width - kButtonX * u, size.height / 2});
  // Each caption hangs below its own button: with a unit of 1 and a picture 200 high, its centre
  // lies 100 + 48 = 148 under the button's centre.
  for (auto [button, caption] :
       {std::pair{saveButton_, saveCaption_}, std::pair{loadButton_, loadCaption_}}) {
    addChild(button, kZ);
    caption->setPosition(
        {button->getPositionX(), button->getPositionY() - (GetSpriteHalfHeight(button) + kCaptionGap * u)});
    caption->setScale(kCaptionScale);
    caption->setAnchorPoint({0.5f, 0.55f});
    addChild(caption, kZ);
  }
  addChild(message_, kZ);

  CloudStoreManager* cloud = CloudStoreManager::Instance();
  MainLayer* main = GetMainLayer();
  if (cloud->IsAvailable()) {
    // Started and left to run: the screen does not wait for the answer.
    if (!cloud->IsSignedIn()) {
      // The main layer hears of the external task before the sign-in starts, not after it.
      if (main) main->OnExternalTaskBegin(true);
      cloud->SignIn();
    }
  } else {
    ShowNotice(IsAmazonBuild() ? "Amazon games client not initialized!" : "Cloud sync not supported.");
  }
  // The flag is set in OnHide, so the mark and its sound belong to the visits before the screen is
  // first closed.
  if (main && !main->getCloudSaveIntroductionDone()) {
    introductionMark_ =
        engine::Label::create(style::kFontSmall, "DID YOU KNOW?", engine::Label::Alignment::Left);
    if (introductionMark_) {
      introductionMark_->setPosition({size.width / 2, kIntroductionY * size.height});
      introductionMark_->setAnchorPoint({0.5f, 0.55f});
      addChild(introductionMark_, kZ);
    }
    PlaySound("event_new_feature");
  }
  // A signed-out player still sees a white save button, since the sign-in may yet succeed; the tap
  // is then judged in MenuCallback. Grey is a colour and does not block touches.
  if (!cloud->IsAvailable()) {
    saveButton_->setColor(kGrey);
    saveCaption_->setColor(kGrey);
  }
  SetLoadLook(cloud->IsAvailable() && GameManager::Instance()->HasStateStoredOnCloud());
}

void CloudSaveLayer::SetLoadLook(bool enabled) {
  if (loadButton_) loadButton_->setColor(enabled ? kWhite : kGrey);
  if (loadCaption_) loadCaption_->setColor(enabled ? kWhite : kGrey);
}

// The first notice of a visit creates the label; later ones change its text, so two notices do not
// pile up at the same place.
void CloudSaveLayer::ShowNotice(const std::string& text) {
  if (!notice_) {
    notice_ = WrappedLabel(text, kNoticeY * Window().height);
    if (!notice_) return;
    notice_->setColor(kYellow);
    addChild(notice_, kZ);
  }
  notice_->setString(text);
}

// Lets a tapped button grow back from its pressed scale. At a frame step of 1/60 each frame adds
// 0.5 / 60, so 0.9 reaches 1.0 in about 12 frames.
void CloudSaveLayer::update(float dt) {
  OverlayLayer::update(dt);
  ScaleBackSprite(saveButton_, 1.0f);
  ScaleBackSprite(loadButton_, 1.0f);
}

void CloudSaveLayer::MenuCallback(engine::Node* sender) {
  // Holds the layer until the call returns, in case handling the tap releases it.
  engine::RefPtr<CloudSaveLayer> keep(this);
  MainLayer* main = GetMainLayer();
  const int tag = sender ? sender->getTag() : -1;
  if (CanHandleMenuEvents() && main && dynamic_cast<engine::Sprite*>(sender) &&
      (tag == kTagSave || tag == kTagLoad)) {
    CloudStoreManager* cloud = CloudStoreManager::Instance();
    // A refused tap says why instead of reporting a success that did not happen; a load also
    // needs a game on the cloud, so that the defaults of an empty store never replace the game.
    const bool usable =
        IsCloudUsable() && (tag == kTagSave || GameManager::Instance()->HasStateStoredOnCloud());
    if (!usable) {
      PlaySound("notenoughcash");
      // The sound plays for each refusal, but the text fits just the signed-out case. An
      // unavailable store already got its notice in OnShow, and a load with nothing stored is
      // marked by the grey button.
      if (cloud->IsAvailable() && !cloud->IsSignedIn()) ShowNotice("Not signed in to the cloud.");
    } else if (tag == kTagSave) {
      PlaySound("btn_icon_tap");
      saveButton_->setScale(kPressedScale);
      main->SaveState(true, true);
      if (message_) message_->setString("Game progress saved to the cloud.");
      // Load turns white at once, without asking the store again.
      SetLoadLook(true);
    } else {
      PlaySound("btn_icon_tap");
      loadButton_->setScale(kPressedScale);
      // The state is loaded first, so that OnStateLoaded runs on the new values. The message line
      // is tested afterwards because hiding the screen clears it.
      main->LoadState(true, true, true, true, true);
      main->OnStateLoaded();
      if (message_) message_->setString("Game progress loaded from the cloud.");
    }
  }
  OverlayLayer::MenuCallback(sender);
}

void CloudSaveLayer::OnHide() {
  OverlayLayer::OnHide();
  Remove(saveButton_);
  Remove(loadButton_);
  Remove(saveCaption_);
  Remove(loadCaption_);
  Remove(message_);
  Remove(notice_);
  Remove(introductionMark_);
  // Set on every close, which changes nothing after the first.
  if (MainLayer* main = GetMainLayer()) main->setCloudSaveIntroductionDone(true);
}

void CloudSaveLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

std::string CloudSaveLayer::GetMessage() const { return message_ ? message_->getString() : ""; }

std::string CloudSaveLayer::GetNotice() const { return notice_ ? notice_->getString() : ""; }

void RegisterCloudSaveLayer() {
  GameManager::RegisterScreen(MenuLayerId::CloudSave, [] { return CloudSaveLayer::create(); });
  // The introduction, armed by the platform level-up where the build has a cloud.
  PopupRow row{MenuLayerId::CloudSave, PopupStep::CloudSaveIntroduction};
  row.countdown = PopupCountdown::OpenWhenRunOut;
  row.lock = true;
  RegisterPopup(row);
}
