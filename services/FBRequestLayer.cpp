/*
 * Carries what popups about a pending friend request share: the request's identity, the sender's
 * profile picture, the motion of labels and buttons, and the collect effects. OnShow remembers the
 * first pending request and fetches the picture, from the file saved earlier if there is one,
 * otherwise by download; both ways end in an asynchronous texture load and a sprite behind the
 * frame. The counter showing_ is raised at each showing and travels with the fetch, so a late
 * picture is dropped. update keeps the sprite fitted to the frame while that animates.
 */
#include "services/FBRequestLayer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/GameManagerBase.h"
#include "framework/ParticleEffect.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"

namespace {

using layout::Picture;
using layout::Text;
using L = FBRequestLayer;

constexpr engine::Color3B kFrameOrange{255, 89, 3};
constexpr engine::Color3B kPlaceholderGrey{149, 149, 149};
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
constexpr int kZPicture = 63;
// Slightly less than the frame, so the picture's edge stays under the frame drawn over it.
constexpr float kPictureShare = 0.93f;
constexpr float kPopTime = 0.4f;
constexpr float kSlideInTime = 1.1f;
constexpr float kSlideElasticPeriod = 0.3f;
// The bonus YES button, in u from its centre, at a quarter of the window's height.
constexpr float kButtonHeightShare = 0.25f;
constexpr float kYesLabelY = 30;
constexpr float kBonusLabelY = -30;
constexpr float kPressedDrop = -9;
constexpr float kYesLabelScale = 0.8f;
constexpr float kBonusLabelScale = 0.7f;
constexpr engine::Color3B kBonusGreen = style::kLightGreen;
// The collect flight's effects: the burst and the trail of the pools.
constexpr int kBurstEffectKind = 0;
constexpr int kTrailEffectKind = 1;
constexpr int kZEffects = 64;

// Indexes the origins array in init: the window's centre, then the title's place at three quarters
// of the height.
enum Origin { kAtCentre, kAtTitle, kOriginCount };

}  // namespace

// The callbacks of pending downloads and texture loads hold a bare this, so both kinds are
// cancelled before the object goes.
FBRequestLayer::~FBRequestLayer() {
  for (engine::Http::RequestId id : downloads_) engine::Http::shared().cancel(id);
  engine::TextureCache::shared().cancelAsyncFor(this);
}

bool FBRequestLayer::init() {
  if (!NotificationLayer::init()) return false;
  showCashLine = false;
  // The frame is drawn over the picture, the picture over the "?".
  // clang-format off
  static constexpr layout::NodeRow<L> kNodes[] = {
      Picture(&L::pictureFrame, "icon_fb_profile_picture.png").At(kAtCentre).Colour(kFrameOrange).Z(64),
      Text(&L::placeholderLabel, "?", 1.0f).Font(style::kFontBig).At(kAtCentre).Anchor(kRaised).Colour(kPlaceholderGrey).Z(62),
      Text(&L::titleLabel, "A friend sent you a gift!", 1.0f).At(kAtTitle).Anchor(kRaised).Z(62),
  };
  // clang-format on
  const engine::Size window = engine::Window::shared().visibleSize();
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, window.height / 2},
                                              {0.5f * window.width, 0.75f * window.height}};
  layout::BuildNodes(*this, kNodes, {origins, 1}, [this](engine::Node* node, int z) { addChild(node, z); });
  // No sprite yet: until OnImageAsyncLoaded makes one, the "?" shows through the frame.
  picture = nullptr;
  return true;
}

// Returns the sender only while the remembered request is still in the pending list. An empty
// string means that no request was there at showing time or that it has since gone, and callers
// must handle it.
std::string FBRequestLayer::RequestSenderId() const {
  if (requestId_.empty()) return {};
  FacebookManager* facebook = FacebookManager::Instance();
  for (int i = 0; i < facebook->GetPendingGameRequestsCount(); ++i) {
    const FacebookGameRequestDetails* request = facebook->GetPendingGameRequest(i);
    if (request && request->requestId == requestId_) return senderId_;
  }
  return {};
}

// Works by the id stored in OnShow, not by list position, which may have shifted since. Without a
// main layer nothing is deleted.
void FBRequestLayer::DeleteRequest() const {
  if (MainLayer* main = GameManager::GetMainLayer()) main->FBDeletePendingGameRequest(requestId_);
}

// Stops earlier actions first, since a slide or shrink still running would fight over the node.
// The ease overshoots before settling at scale.
void FBRequestLayer::PopIn(engine::Node* node, float scale) {
  if (!node) return;
  node->stopAllActions();
  node->setVisible(true);
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopTime, scale)));
}

// Ends at scale 0 but leaves the node marked visible; PopIn brings it back.
void FBRequestLayer::Shrink(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kPopTime, 0)));
}

// Moves by a distance, not to a place, so the start matters: the node must stand at x = -w with
// its anchor at the left edge to end up centred. With a window 1000 wide and w = 400, it goes from
// -400 by 200 + 500 to 300 and covers 300 to 700.
void FBRequestLayer::SlideIn(engine::Node* node, float w) {
  if (!node) return;
  const float windowWidth = engine::Window::shared().visibleSize().width;
  node->stopAllActions();
  node->runAction(engine::EaseElasticOut::create(
      engine::MoveBy::create(kSlideInTime, {w / 2 + windowWidth / 2, 0}), kSlideElasticPeriod));
}

// The reverse of SlideIn, by the same distance: in that example from 300 back to -400, where the
// node's right edge touches the window's left edge.
void FBRequestLayer::SlideOut(engine::Node* node, float w, float seconds) {
  if (!node) return;
  const float windowWidth = engine::Window::shared().visibleSize().width;
  node->stopAllActions();
  node->runAction(
      engine::EaseBackIn::create(engine::MoveBy::create(seconds, {-(w / 2 + windowWidth / 2), 0})));
}

// Width after scaling: a 500 wide label at scale 0.8 counts as 400. A null node counts as 0.
float FBRequestLayer::DrawnWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

void FBRequestLayer::SlideInFromLeft(engine::Node* node) {
  if (!node) return;
  const float w = DrawnWidth(node);
  node->setVisible(true);
  // The start that SlideIn expects. Setting it outright also makes the call repeatable from
  // wherever the node was left.
  node->setPositionX(-w);
  SlideIn(node, w);
}

// Returns null if the item can't be made, so the caller checks before adding it to its items.
MyMenuItem* FBRequestLayer::MakeBonusYesItem() {
  const engine::Size window = engine::Window::shared().visibleSize();
  const float u = sharedGameManager()->GetScaleUnitFactor();
  MyMenuItem* item = MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "", kTagBonusYes,
                              {0.5f * window.width, kButtonHeightShare * window.height}, false);
  if (!item) return nullptr;
  item->SetLabelText("YES", style::kFontSmall);
  item->SetLabelScale(kYesLabelScale);
  item->SetLabelDeltaPosition({0, kYesLabelY * u});
  item->SetLabelSelectedDeltaPosition({0, kPressedDrop * u});
  item->SetLabel2Text("and get bonus 10 cash!", style::kFontSmall);
  item->SetLabel2Scale(kBonusLabelScale);
  item->SetLabel2DeltaPosition({0, kBonusLabelY * u});
  item->SetLabel2SelectedDeltaPosition({0, kPressedDrop * u});
  item->SetLabel2Color(kBonusGreen);
  return item;
}

void FBRequestLayer::StartCollectEffects(engine::Vec2 at) {
  // Lets go of the effects of an earlier flight first, as the two pointers are about to be
  // overwritten.
  ReleaseCollectEffects();
  MainLayer* main = GameManager::GetMainLayer();
  if (!main) return;
  firstEffect = main->CreateParticleEffect(kBurstEffectKind, kZEffects, this);
  secondEffect = main->CreateParticleEffect(kTrailEffectKind, kZEffects, this);
  for (ParticleEffect* effect : {firstEffect, secondEffect})
    if (effect) effect->SetPosition(at, false);
}

// Places the trail on the straight line to the back button's height in the middle of the window;
// fraction runs from 0 at the start to 1 at the end. From (500, 800) to (500, 200), a fraction of
// 0.5 gives (500, 500). Without a back button the height stays the same.
void FBRequestLayer::FlyCollectTrail(engine::Vec2 from, float fraction) {
  ParticleEffect* trail = LiveEffect(secondEffect);
  if (!trail) return;
  const engine::Vec2 to{0.5f * engine::Window::shared().visibleSize().width,
                        backMenuItem ? backMenuItem->getPositionY() : from.y};
  trail->SetPosition({from.x + (to.x - from.x) * fraction, from.y + (to.y - from.y) * fraction}, false);
}

void FBRequestLayer::LandCollectTrail(engine::Vec2 at) {
  ParticleEffect* trail = LiveEffect(secondEffect);
  if (!trail) return;
  trail->SetPosition(at, false);
  trail->Stop(true);
}

void FBRequestLayer::ReleaseCollectEffects() {
  // Goes through the addresses of the members so that both end up null, including a pointer whose
  // effect is no longer this popup's.
  for (ParticleEffect** effect : {&firstEffect, &secondEffect}) {
    if (ParticleEffect* live = LiveEffect(*effect)) live->MoveToTrash();
    *effect = nullptr;
  }
}

// Effects come from pools, so a stored pointer may refer to one that was freed or handed to
// another parent. Such an effect counts as gone and must not be moved or stopped from here.
ParticleEffect* FBRequestLayer::LiveEffect(ParticleEffect* effect) const {
  return effect && !effect->IsFree() && effect->GetParentNode() == this ? effect : nullptr;
}

void FBRequestLayer::OnShow() {
  NotificationLayer::OnShow();
  // Raised before the fetch, so that this fetch carries the new number and answers to older ones
  // no longer match.
  ++showing_;
  const FacebookGameRequestDetails* first = FacebookManager::Instance()->GetPendingGameRequest(0);
  // With no pending request both ids become empty, which clears those of the previous showing, and
  // no picture is fetched.
  requestId_ = first ? first->requestId : std::string();
  senderId_ = first ? first->senderId : std::string();
  if (first) FetchProfilePicture(senderId_, 256, false);
}

void FBRequestLayer::OnHide() {
  MenuLayer::OnHide();
  // The next showing may be for another sender, so it starts from the "?" again.
  if (picture) picture->removeFromParent();
  picture = nullptr;
}

void FBRequestLayer::update(float dt) {
  NotificationLayer::update(dt);
  // Runs each frame because the frame's scale changes during PopIn and the picture is not its
  // child.
  UpdateProfilePictureSize();
}

std::string FBRequestLayer::ProfilePicturePath(const std::string& userId) {
  // The leading :: picks the free function; without it this method would call itself.
  return ::ProfilePicturePath(userId);
}

void FBRequestLayer::FetchProfilePicture(const std::string& userId, int size, bool forceDownload) {
  const std::string path = ProfilePicturePath(userId);
  if (path.empty()) return;
  std::error_code ec;
  const unsigned showing = showing_;
  // With the error code argument a file system error gives false instead of an exception, and the
  // picture is then downloaded.
  if (!forceDownload && std::filesystem::is_regular_file(path, ec)) {
    LoadCachedPicture(path, showing);
    return;
  }
  const std::string url = FacebookManager::Instance()->GetPictureURL(userId, size);
  if (url.empty()) return;
  // The id is known only once get returns; the answer comes later, through the main queue.
  auto id = std::make_shared<engine::Http::RequestId>(0);
  *id = engine::Http::shared().get(url, [this, path, id, showing](const engine::HttpResponse& response) {
    OnProfilePictureResponse(response, path, *id, showing);
  });
  // Remembered so the destructor can cancel the download; the response handler takes the id out
  // again.
  downloads_.push_back(*id);
}

void FBRequestLayer::OnProfilePictureResponse(const engine::HttpResponse& response, const std::string& path,
                                              engine::Http::RequestId id, unsigned showing) {
  std::erase(downloads_, id);
  std::printf("response code: %li\n", response.status);
  if (!response.succeeded) {
    std::printf("response failed\n");
    std::printf("error buffer: %s\n", response.error.c_str());
    return;
  }
  // Saved whether or not the popup is still open, so a later showing finds it.
  engine::Image image;
  // The checks run left to right: an oversized body is never decoded, and one that can't be
  // decoded is never saved. Any failure leaves the "?" in place.
  if (response.body.size() > kMaxPictureBytes || !image.loadBytes(response.body) || !image.saveJpeg(path))
    return;
  // Loads the saved file instead of using the decoded image, so a download and a cached picture
  // share one path from here on.
  LoadCachedPicture(path, showing);
}

void FBRequestLayer::LoadCachedPicture(const std::string& path, unsigned showing) {
  engine::TextureCache::shared().addImageAsync(
      path,
      [this, showing](engine::Texture* texture) {
        // A picture asked for by an earlier showing is not this sender's.
        if (showing == showing_) OnImageAsyncLoaded(texture);
      },
      this);
}

void FBRequestLayer::OnImageAsyncLoaded(engine::Texture* texture) {
  // The popup may have been hidden while the texture loaded, and a sprite added then would miss
  // the removal in OnHide.
  if (!isVisible() || !texture) return;
  if (picture) picture->removeFromParent();
  picture = engine::Sprite::createWithTexture(texture);
  if (!picture) return;
  const engine::Size window = engine::Window::shared().visibleSize();
  picture->setTag(kTagPicture);
  picture->setPosition({window.width / 2, window.height / 2});
  addChild(picture, kZPicture);
  // Fits the sprite at once, so it isn't drawn at its full size before the next update.
  UpdateProfilePictureSize();
}

void FBRequestLayer::UpdateProfilePictureSize() {
  if (!pictureFrame || !pictureFrame->isVisible() || !picture) return;
  const float width = picture->getContentSize().width;
  // An empty picture would make the division below fail.
  if (width <= 0) return;
  // With a frame 300 wide at scale 1 and a picture 256 wide, the scale is 300 / 256 * 0.93, about
  // 1.09, and the picture is drawn 279 wide. At frame scale 0 it vanishes with the frame.
  picture->setScale(pictureFrame->getContentSize().width * pictureFrame->getScale() / width * kPictureShare);
}
