/*
 * Shows one advertised product at a time over a dimmed backdrop and turns taps into closing the
 * layer or opening the store page. init builds the sprites, filters the product table down to this
 * build's offers and loads or shuffles the rotation. Each OnShow takes the product at
 * nextPosition_, advances and stores that position, then places the buttons around the picture.
 * The rotation and its position are shared with later layers through the key-value store.
 */
#include "services/ZBKAdLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"

namespace {

// Layout, in points.
constexpr float kPictureScale = 0.8f;
constexpr float kBannerClearance = 60;  // the picture moves this far away from a banner
constexpr uint8_t kBackdropOpacity = 178;
constexpr float kButtonInset = 0.1f;  // of the close button's size, inside the picture's corner

enum ZOrder : int { kZBackdrop = 0, kZPicture = 1, kZPlayNow = 2, kZClose = 3 };

// A local static is built on first use, so the table can be set during static initialisation too.
ZBKAdLayer::ProductTable& Table() {
  static ZBKAdLayer::ProductTable table;
  return table;
}

engine::KeyValueStore* Store() {
  return GameManagerBase::HasInstance() ? sharedGameManager()->GetKeyValueStore() : nullptr;
}

std::string ItemKey(int position) {
  // The longest key needs 13 letters, 11 characters for the lowest int and the ending zero: 25 of
  // the 32 bytes.
  char key[32];
  std::snprintf(key, sizeof key, "ZBKAdListItem%i", position);
  return key;
}

// The pointer leads into the shared table and is good only until SetProductTable replaces it.
const ZBKAdLayer::Product* FindProduct(int id) {
  for (const ZBKAdLayer::Product& p : Table().products)
    if (p.id == id) return &p;
  return nullptr;
}

// The sprite's rectangle in the layer, as drawn (its scale included).
engine::Rect Box(const engine::Sprite* sprite) { return sprite->boundingBox(); }

}  // namespace

void ZBKAdLayer::SetProductTable(ProductTable table) { Table() = std::move(table); }

bool ZBKAdLayer::init() {
  if (!GameLayer::init()) return false;
  const engine::Size size = engine::Window::shared().visibleSize();
  setContentSize(size);
  setPosition({0, 0});

  if (engine::Sprite* backdrop = engine::Sprite::create("empty_texture.png")) {
    backdrop->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    backdrop->setColor({0, 0, 0});
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition({0, 0});
    backdrop->setOpacity(kBackdropOpacity);
    addChild(backdrop, kZBackdrop);
  }
  picture_ = engine::Sprite::create();
  closeButton_ = engine::Sprite::create("ad_close.png");
  playNowButton_ = engine::Sprite::create("zbkad_playnow.png");
  // The layer can do without its backdrop, but not without these three, which later code uses
  // unchecked.
  if (!picture_ || !closeButton_ || !playNowButton_) return false;
  picture_->setScale(kPictureScale);
  float y = size.height / 2;
  AppConfig* config = AppConfig::Instance();
  // In a window 320 high the picture's centre moves from 160 to 220 above a bottom banner, or to
  // 100 below a top one.
  if (config->getEnableBannerAds()) y += config->getAdBannerOnBottom() ? kBannerClearance : -kBannerClearance;
  picture_->setPosition({size.width / 2, y});
  addChild(picture_, kZPicture);
  addChild(playNowButton_, kZPlayNow);
  addChild(closeButton_, kZClose);
  currentProductId_ = -1;

  const int platform = GameManagerBase::HasInstance() ? sharedGameManager()->GetAndroidPlatform() : 0;
  offered_.clear();
  // The range keeps the index inside offered, whose entry 0 is unused. The running game is left
  // out so that it doesn't advertise itself.
  if (platform >= 1 && platform <= 4) {
    for (int id : Table().offered[platform])
      if (id != config->getGameID()) offered_.push_back(id);
  }
  LoadOrMakeRotation();
  return true;
}

// Reuses the stored order only when its length equals the number of products offered now;
// otherwise it shuffles a new one and stores it. Without a store the new order lives only in this
// layer.
void ZBKAdLayer::LoadOrMakeRotation() {
  engine::KeyValueStore* store = Store();
  const int count = store ? store->getInt("ZBKAdCount", 0) : 0;
  rotation_.clear();
  if (count == 0 || count != static_cast<int>(offered_.size())) {
    std::vector<int> left = offered_;
    while (!left.empty()) {
      // Draws without replacement, so each offered entry appears once: from {7, 9, 12} a draw of r
      // = 1 takes 9 and leaves {7, 12}. lrand48 is never negative, so the index stays in range.
      const size_t r = static_cast<size_t>(lrand48()) % left.size();
      rotation_.push_back(left[r]);
      left.erase(left.begin() + static_cast<long>(r));
    }
    nextPosition_ = 0;
    if (!store) return;
    store->setInt("ZBKAdNext", 0);
    store->setInt("ZBKAdCount", static_cast<int>(rotation_.size()));
    for (size_t i = 0; i < rotation_.size(); ++i) store->setInt(ItemKey(static_cast<int>(i)), rotation_[i]);
    store->flush();
    return;
  }
  // The store can't be null here: without one, count is 0 and the branch above has returned.
  for (int i = 0; i < count; ++i) rotation_.push_back(store->getInt(ItemKey(i), i));
  // An edited store may point past the order: start it again.
  nextPosition_ = store->getInt("ZBKAdNext", 0);
  if (nextPosition_ < 0 || nextPosition_ >= count) nextPosition_ = 0;
}

void ZBKAdLayer::OnShow() {
  GameLayer::OnShow();
  registerTouchEventListener();
  scheduleUpdate();
  touchLock_ = kTouchLockSeconds;
  if (rotation_.size() == 1) {
    currentProductId_ = rotation_[0];
  } else if (!rotation_.empty()) {
    currentProductId_ = rotation_[static_cast<size_t>(nextPosition_)];
    // Wraps at the end: with three products, position 2 is shown and 0 is stored for the next
    // showing.
    nextPosition_ = nextPosition_ + 1 < static_cast<int>(rotation_.size()) ? nextPosition_ + 1 : 0;
    if (engine::KeyValueStore* store = Store()) store->setInt("ZBKAdNext", nextPosition_);
  }
  // With nothing offered on this build the layer shows only its backdrop and close button.
  if (const Product* product = FindProduct(currentProductId_)) picture_->setTexture(product->picture);
  // Comes after the texture change, because the buttons are placed from the picture's box.
  Layout();
}

void ZBKAdLayer::Layout() {
  const engine::Rect picture = Box(picture_);
  const engine::Size close = closeButton_->getContentSize();
  const engine::Size playNow = playNowButton_->getContentSize();
  closeButton_->setPosition({picture.maxX(), picture.maxY()});
  // With the picture's right edge at 400, a close button 40 wide and a play-now button 100 wide, x
  // is 400 - (4 + 50) = 346.
  playNowButton_->setPosition(
      {closeButton_->getPosition().x - (close.width * kButtonInset + playNow.width * 0.5f),
       picture.minY() + close.height * kButtonInset + playNow.height * 0.5f});
}

void ZBKAdLayer::OnHide() { GameLayer::OnHide(); }

void ZBKAdLayer::update(float dt) {
  GameLayer::update(dt);
  // Keeps falling below zero; only its sign matters to onTouchBegan.
  touchLock_ -= dt;
}

// Returns true for each touch while visible, so taps that hit nothing are still claimed by this
// layer.
bool ZBKAdLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible()) return false;
  if (touchLock_ > 0 || !touch) return true;
  const engine::Vec2 at = convertToNodeSpace(touch->location);
  // Tested before the picture, because the button sits on the picture's corner and the two boxes
  // overlap.
  if (Box(closeButton_).contains(at)) {
    sharedGameManager()->HideZBKAd();
  } else if (currentProductId_ >= 0 && Box(picture_).contains(at)) {
    sharedGameManager()->OpenAppStore(currentProductId_, false);
  }
  return true;
}

void RegisterZBKAdLayer() {
  GameManagerBase::SetZBKAdLayerMaker([]() -> GameLayer* { return ZBKAdLayer::create(); });
}
