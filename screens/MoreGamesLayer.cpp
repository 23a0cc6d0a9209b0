/*
 * Shows a scrolling two-column list of games with a row of icons beneath it, and turns taps into
 * store pages, links or an e-mail. OnShow creates the list's nodes with a fixed x, and OnHide
 * removes them. Their heights all derive from listY, so dragging, the wheel and the fling in
 * update change that one value and then call UpdateContentPositionY. A touch that begins on the
 * list is tracked by scroll and remembered in pressedItem; whether it counts as a tap is settled
 * only when it ends. While the screen is dimmed, new touches go to the base class instead.
 */
#include "screens/MoreGamesLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/FacebookManager.h"
#include "framework/MenuScene.h"
#include "framework/URLHelper.h"
#include "game/GameManager.h"
#include "game/ScreenMetrics.h"
#include "screens/ScreenSupport.h"

namespace {

// The list: two columns of games, rows 580u apart, the icons below the sixth row.
constexpr float kListTopDY = 196;  // below the window's top (plus the inset)
// Six rows of 580 take 3480 and the icon row sits 3780 down, which leaves 200 below the icons'
// position.
constexpr float kLayerHeight = 3980;
constexpr float kColumnX = 384;  // from the left edge (even games) or the right edge (odd ones)
constexpr float kRowStep = 580;
constexpr float kTitleDY = -236;
constexpr float kTaglineDY = -52;
constexpr float kTitleScale = 0.7f;
constexpr float kTaglineScale = 0.5f;
constexpr engine::Vec2 kTextAnchor{0.5f, 0.6f};
constexpr engine::Color3B kTitleColour{203, 255, 69};
constexpr float kIconGap = 26;
// The icons sit 300 past the end of the sixth row: -(6 * 580 + 300) = -3780 from listY.
constexpr float kIconsDY = -(6 * kRowStep + 300);
constexpr float kPressedScale = 0.95f;
// Scrolling.
constexpr float kBottomMargin = 50;
constexpr float kOverscroll = 0.4f * 80;
constexpr float kSpringSpeed = 2 * 80;
// Measured on each axis from where the touch started: a move of (20, 20) still counts as a tap,
// one of (24, 0) is a drag.
constexpr float kTapSlop = 24;
// Z orders.
constexpr int kZList = 56;
constexpr int kZHead = 60;
constexpr int kZPleaseWait = 73;
constexpr engine::Color3B kHeadColour{187, 79, 131};

// One row of the list. storeIndex is what OpenAppStore receives and is independent of the position
// in the table: the second game, k = 1, has store index 3.
struct Game {
  const char* picture;
  const char* title;
  const char* tagline;
  int storeIndex;
  bool fullEdition;
};

// clang-format off
constexpr Game kGames[MoreGamesLayer::kGameCount] = {
    {"game_tolvane.png",    "TOLVANE",    "sail the frozen isles",      0,  false},
    {"game_mirabosk.png",   "MIRABOSK",   "grow a forest of wonders",   3,  false},
    {"game_pellisand.png",  "PELLISAND",  "build castles on the dunes", 8,  false},
    {"game_drovnik.png",    "DROVNIK!",   "herd the runaway goats",     9,  true},
    {"game_halvorene.png",  "HALVORENE",  "run the busiest harbour",    12, false},
    {"game_sornette.png",   "SORNETTE",   "match the singing shells",   10, false},
    {"game_wiblomar.png",   "WIBLOMAR",   "bounce through jelly caves", 11, false},
    {"game_quassino.png",   "QUASSINO",   "deal cards with a frog",     6,  false},
    {"game_fendraloo.png",  "FENDRALOO",  "race the swamp rally",       7,  false},
    {"game_orvantis.png",   "ORVANTIS",   "command a star fleet",       13, true},
    {"game_trelligrim.png", "TRELLIGRIM", "solve the goblin riddles",   4,  false},
    {"game_lunobar.png",    "LUNOBAR",    "mine the moon for cheese",   5,  false},
};

// The order must match the Item values from kItemFacebook on, because ItemNode finds an icon by
// subtracting kGameCount and RunIcon picks the action from the same number.
constexpr const char* kIcons[MoreGamesLayer::kIconCount] = {
    "moregames_icon_facebook.png",
    "moregames_icon_twitter.png",
    "moregames_icon_emailus.png",
    "moregames_icon_zbk.png",
};
// clang-format on

constexpr const char* kEmailSubject = "Gushmore";

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// Gives a label without a position, or null when creation fails. OnShow sets its x and
// UpdateContentPositionY its y.
engine::Label* ListLabel(const char* text, float scale) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(kTextAnchor);
  return label;
}

// Changes only the letters a to z; digits, punctuation and bytes outside ASCII pass through as
// they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void LogAppEvent(const char* name) {
  FacebookManager* facebook = FacebookManager::Instance();
  if (facebook && facebook->IsLoggedIn()) facebook->OnAppEvent(name);
}

// Takes the pointer by reference so that the member itself becomes null. The null checks in
// ItemNode and UpdateContentPositionY rely on this once the nodes are gone.
template <class T>
void Remove(T*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

}  // namespace

MoreGamesLayer::~MoreGamesLayer() = default;

bool MoreGamesLayer::init() {
  if (!OverlayLayer::init()) return false;
  if (titleLabel) titleLabel->setString("MORE GAMES");
  if (descriptionLabel) descriptionLabel->setString("Play other games made by us!");
  SetTitleDescriptionVisible(true);
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_moregames.png", kZHead);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kHeadColour, kZHead);
  // Created once and kept hidden; OpenGame shows it and OnAppStoreClosed hides it again.
  pleaseWaitLabel =
      engine::Label::create(style::kFontBig, "...PLEASE WAIT...", engine::Label::Alignment::Center);
  if (pleaseWaitLabel) {
    pleaseWaitLabel->setPosition(screens::Centre());
    pleaseWaitLabel->setVisible(false);
    addChild(pleaseWaitLabel, kZPleaseWait);
  }
  scroll = {};
  return true;
}

// With a window 2000 high and no inset the list starts at 2000 - 196 = 1804.
float MoreGamesLayer::GetContentStartY() const { return Window().height - kListTopDY - Inset(); }

float MoreGamesLayer::GetLayerHeight() { return kLayerHeight; }

void MoreGamesLayer::OnShow() {
  OverlayLayer::OnShow();
  if (dimBackground) dimBackground->setVisible(false);
  if (pleaseWaitLabel) pleaseWaitLabel->setVisible(false);
  // Each showing starts at the top of the list, and listY must be set before the placing call at
  // the end of this method.
  listY = GetContentStartY();
  pressedItem = kNoItem;
  scroll = {};
  const float width = Window().width;
  for (int k = 0; k < kGameCount; ++k) {
    // Game 0 stands 384 from the left edge, game 1 384 from the right edge, and so on in pairs.
    const float x = k % 2 == 0 ? kColumnX : width - kColumnX;
    if ((gamePictures[k] = engine::Sprite::create(kGames[k].picture))) {
      gamePictures[k]->setPositionX(x);
      addChild(gamePictures[k], kZList);
    }
    // The temporary string from Upper lives until ListLabel returns, so its c_str is valid
    // throughout the call.
    if ((gameTitles[k] = ListLabel(Upper(kGames[k].title).c_str(), kTitleScale))) {
      gameTitles[k]->setPositionX(x);
      gameTitles[k]->setColor(kTitleColour);
      addChild(gameTitles[k], kZList);
    }
    if ((gameTaglines[k] = ListLabel(kGames[k].tagline, kTaglineScale))) {
      gameTaglines[k]->setPositionX(x);
      addChild(gameTaglines[k], kZList);
    }
  }
  for (int i = 0; i < kIconCount; ++i)
    if ((socialIcons[i] = engine::Sprite::create(kIcons[i]))) addChild(socialIcons[i], kZList);
  // One row centred on the middle, 26u between neighbours, measured by the first icon's half width.
  const float h = socialIcons[0] ? GetSpriteHalfWidth(socialIcons[0]) : 0;
  // With h = 50 for all icons the offsets from the middle are -189, -63, 63 and 189: steps of 126,
  // one icon width of 100 plus the gap of 26.
  const float middle = width / 2;
  if (socialIcons[0]) socialIcons[0]->setPositionX(middle - (1.5f * kIconGap + 3 * h));
  if (socialIcons[1])
    socialIcons[1]->setPositionX(middle - (0.5f * kIconGap + GetSpriteHalfWidth(socialIcons[1])));
  if (socialIcons[2]) socialIcons[2]->setPositionX(middle + 0.5f * kIconGap + h);
  if (socialIcons[3]) socialIcons[3]->setPositionX(middle + 1.5f * kIconGap + 3 * h);
  UpdateContentPositionY();
  LogAppEvent("MoreGames - show");
}

void MoreGamesLayer::OnHide() {
  OverlayLayer::OnHide();
  for (int k = 0; k < kGameCount; ++k) {
    Remove(gamePictures[k]);
    Remove(gameTitles[k]);
    Remove(gameTaglines[k]);
  }
  for (engine::Sprite*& icon : socialIcons) Remove(icon);
  scroll = {};
  pressedItem = kNoItem;
}

// Integer division gives the row, so games 0 and 1 share row 0 and game 11 is in row 5, 2900 below
// listY. With listY 1000 and a half height of 200, game 2 has its picture at 1000 - 580 - 200 =
// 220, its title at -16 and its tagline at -68. A game whose picture could not be created has its
// texts left unplaced too.
void MoreGamesLayer::UpdateContentPositionY() {
  for (int k = 0; k < kGameCount; ++k) {
    engine::Sprite* picture = gamePictures[k];
    if (!picture) continue;
    const float y = listY - kRowStep * static_cast<float>(k / 2) - GetSpriteHalfHeight(picture);
    picture->setPositionY(y);
    if (gameTitles[k]) gameTitles[k]->setPositionY(y + kTitleDY);
    if (gameTaglines[k]) gameTaglines[k]->setPositionY(y + kTitleDY + kTaglineDY);
  }
  for (engine::Sprite* icon : socialIcons)
    if (icon) icon->setPositionY(listY + kIconsDY);
}

void MoreGamesLayer::OnAppStoreClosed() {
  if (dimBackground) dimBackground->setVisible(false);
  if (pleaseWaitLabel) pleaseWaitLabel->setVisible(false);
}

// The label's visibility is the waiting state; no separate flag has to be kept in step with it.
bool MoreGamesLayer::IsWaiting() const { return pleaseWaitLabel && pleaseWaitLabel->isVisible(); }

void MoreGamesLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

void MoreGamesLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (scroll.Update(dt, Limits(), listY)) UpdateContentPositionY();
}

// Built afresh on each call because the start depends on the window and the inset. Without an
// inset bottom is 4030 and dragTop 4062, the overscroll of 32 further.
ScrollColumn::Limits MoreGamesLayer::Limits() const {
  return {.start = GetContentStartY(),
          .bottom = kLayerHeight + kBottomMargin + Inset(),
          .dragTop = kLayerHeight + kBottomMargin + kOverscroll,
          .margin = kOverscroll,
          .springSpeed = kSpringSpeed};
}

// Maps 0 to 11 to the game pictures and 12 to 15 to the icons, so 13 gives socialIcons[1]. kNoItem
// gives null, which lets callers pass pressedItem without testing it first.
engine::Node* MoreGamesLayer::ItemNode(int item) const {
  if (item >= 0 && item < kGameCount) return gamePictures[item];
  if (item >= kGameCount && item < kGameCount + kIconCount) return socialIcons[item - kGameCount];
  return nullptr;
}

int MoreGamesLayer::ItemAt(engine::Vec2 point) const {
  for (int item = 0; item < kGameCount + kIconCount; ++item) {
    engine::Node* node = ItemNode(item);
    if (node && GameManagerBase::IsPointInSprite(point, node, true, false)) return item;
  }
  return kNoItem;
}

// The node must be looked up before pressedItem is cleared, or the picture would stay at its
// pressed scale. With nothing pressed this does nothing.
void MoreGamesLayer::Release() {
  if (engine::Node* node = ItemNode(pressedItem)) node->setScale(1.0f);
  pressedItem = kNoItem;
}

bool MoreGamesLayer::onTouchBegan(engine::Touch* touch) {
  moved = false;
  // One finger at a time: while a touch is tracked, another is refused.
  if (!isVisible() || !touch || scroll.IsTracking()) return false;
  const bool onHead =
      headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false);
  // The head covers the list as it scrolls beneath, so a touch there must not press a game. A
  // dimmed screen also keeps the list from being pressed or dragged.
  if (onHead || (dimBackground && dimBackground->isVisible())) return OverlayLayer::onTouchBegan(touch);
  scroll.Track(touch, listY);
  pressedItem = ItemAt(touch->location);
  if (engine::Node* node = ItemNode(pressedItem)) node->setScale(kPressedScale);
  return true;
}

// The wheel moves the list as a drag would, a notch at a time.
bool MoreGamesLayer::onWheel(engine::Vec2 location, float dx, float dy) {
  // The wheel is passed to the base over the head, while a finger drags the list and while the
  // screen is dimmed.
  const bool onHead = headSprite && GameManagerBase::IsPointInSprite(location, headSprite, true, false);
  if (isVisible() && dy != 0 && !onHead && !scroll.IsTracking() &&
      !(dimBackground && dimBackground->isVisible())) {
    listY = scroll.Wheel(listY, -kWheelNotch * dy, Limits());
    UpdateContentPositionY();
    return true;
  }
  return OverlayLayer::onWheel(location, dx, dy);
}

void MoreGamesLayer::onTouchMoved(engine::Touch* touch) {
  if (!isVisible() || !touch) return;
  moved = true;
  OverlayLayer::onTouchMoved(touch);
  if (!scroll.IsTracking(touch)) return;
  listY = scroll.DragTo(*touch, Limits());
  UpdateContentPositionY();
  // A finger that slides off its item gives up the press for good; sliding back does not press it
  // again.
  engine::Node* node = ItemNode(pressedItem);
  if (node && !GameManagerBase::IsPointInSprite(touch->location, node, true, false)) Release();
}

void MoreGamesLayer::onTouchEnded(engine::Touch* touch) {
  if (!isVisible() || !touch) return;
  // Holds a reference until the method returns, since the base is still called on this object
  // after the tap's action has run.
  engine::RefPtr<MoreGamesLayer> keep(this);
  if (scroll.IsTracking(touch)) scroll.Release(*touch);
  const engine::Vec2 d = touch->location - touch->start;
  const bool onHead =
      headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false);
  const bool dragged = moved && (std::fabs(d.x) >= kTapSlop || std::fabs(d.y) >= kTapSlop);
  // Copied first because Release clears pressedItem before the tap is acted on.
  const int item = pressedItem;
  engine::Node* node = ItemNode(item);
  const bool onItem = node && GameManagerBase::IsPointInSprite(touch->location, node, true, false);
  Release();
  if (!onHead && !dragged && onItem) {
    // onItem needs a node, so item cannot be kNoItem here, and whatever is not a game is an icon.
    if (item < kGameCount)
      OpenGame(item);
    else
      RunIcon(item);
    screens::Play("btn_icon_tap");
  }
  OverlayLayer::onTouchEnded(touch);
}

// A cancelled touch restores the pressed item's scale and runs no action.
void MoreGamesLayer::onTouchCancelled(engine::Touch* touch) {
  if (scroll.IsTracking(touch)) {
    scroll.Cancel();
    Release();
  }
  OverlayLayer::onTouchCancelled(touch);
}

void MoreGamesLayer::OpenGame(int k) {
  LogAppEvent("MoreGames - open AppStore");
  // Only a page that opens is waited for: the store's return ends the wait.
  if (!sharedGameManager()->OpenAppStore(kGames[k].storeIndex, kGames[k].fullEdition)) return;
  if (dimBackground) dimBackground->setVisible(true);
  if (pleaseWaitLabel) pleaseWaitLabel->setVisible(true);
}

// Takes the Item value, 12 to 15, and not the index into socialIcons; other values do nothing.
void MoreGamesLayer::RunIcon(int item) {
  URLHelper* links = URLHelper::Instance();
  switch (item) {
    case kItemFacebook:
      links->OpenFacebookURL();
      break;
    case kItemTwitter:
      links->OpenTwitterURL();
      break;
    case kItemEmail:
      sharedGameManager()->SendEmail(
          {.recipient = URLHelper::kSupportAddress, .subject = kEmailSubject, .body = ""});
      break;
    case kItemWebsite:
      links->OpenHomePageURL();
      break;
    default:
      break;
  }
}

// Hands over a factory, so registering creates no layer by itself.
void RegisterMoreGamesLayer() {
  GameManager::RegisterScreen(MenuLayerId::MoreGames, [] { return MoreGamesLayer::create(); });
}
