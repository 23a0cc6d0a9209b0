/*
 * Shows the simulated video ad and the notices over the game's frames, and keeps touches and keys
 * from the game while one of them is up. attach puts a root node in the director's overlay and
 * registers the touch and key interceptors; detach takes them away again. Each draw of the root
 * calls refresh, which builds the nodes on first need and copies the state of AdScreen and the two
 * notice strings into them. No field says which panel is up: AdScreen is asked each time, and a
 * notice is up exactly while its title is not empty.
 */
#include "host/StandInPanels.h"

#include <cmath>
#include <utility>

#include "engine/Director.h"
#include "engine/InputListeners.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "host/AdScreen.h"
#include "host/Log.h"

namespace host {

namespace {

// Layout, in shares of the window's design size; the game's own fonts and buttons.
constexpr const char* kSolid = "empty_texture.png";
constexpr const char* kBigFont = "font_big.fnt";
constexpr const char* kSmallFont = "font_small.fnt";
constexpr const char* kSkipButton = "btn_orange_normal.png";
constexpr float kAdTitleY = 0.62f, kAdNetworkY = 0.55f, kAdCountdownY = 0.5f, kSkipY = 0.25f;
// The band is centred on half the height, so it spans 0.34 to 0.66 of it, and the title (0.6),
// text (0.49) and hint (0.39) all have to stay within that. The text width of 0.8 leaves 0.05 of
// the window free on either side inside the band.
constexpr float kNoticeBandW = 0.9f, kNoticeBandH = 0.32f;
constexpr float kNoticeTitleY = 0.6f, kNoticeTextY = 0.49f, kNoticeHintY = 0.39f;
constexpr float kNoticeTextW = 0.8f;
constexpr float kHintScale = 0.7f;
constexpr uint8_t kAdBackdropOpacity = 240;
constexpr uint8_t kNoticeDimOpacity = 178;
const engine::Color3B kAdBackdrop{12, 20, 32};
const engine::Color3B kNoticeBand{28, 52, 78};
const engine::Color3B kYellow{255, 230, 120};
const engine::Color3B kGrey{170, 180, 190};
const engine::Color3B kBlack{0, 0, 0};

engine::Sprite* Solid(engine::Node* parent, engine::Color3B colour, uint8_t opacity, engine::Vec2 centre,
                      engine::Size size) {
  engine::Sprite* s = engine::Sprite::create(kSolid);
  if (!s) return nullptr;
  s->setTextureRect({0, 0, size.width, size.height});
  s->setPosition(centre);
  s->setColor(colour);
  s->setOpacity(opacity);
  parent->addChild(s);
  return s;
}

// Null when the label cannot be made. The callers store or test that null, so a panel without one
// of its texts still works.
engine::Label* Text(engine::Node* parent, const char* font, const std::string& text, engine::Vec2 at,
                    engine::Color3B colour, float maxWidth = 0) {
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Center, maxWidth);
  if (!label) return nullptr;
  label->setPosition(at);
  label->setColor(colour);
  parent->addChild(label);
  return label;
}

// refresh runs at each draw, so an unchanged text is left alone instead of being set again every
// frame.
void SetText(engine::Label* label, const std::string& text) {
  if (label && label->getString() != text) label->setString(text);
}

}  // namespace

// The panels' root brings them up to date before its children are drawn.
class StandInPanels::Root : public engine::Node {
 public:
  using engine::Node::init;
  bool init(StandInPanels* owner) {
    owner_ = owner;
    return true;
  }
  // Paints nothing itself. Refreshing here lets the countdown move on with the frames, without a
  // timer.
  void draw(engine::Renderer&, const engine::Affine&) override { owner_->refresh(); }

 private:
  StandInPanels* owner_ = nullptr;
};

// Never destroyed, like the ad screen it draws.
StandInPanels& StandInPanels::shared() {
  static StandInPanels* panels = new StandInPanels;
  return *panels;
}

void StandInPanels::attach() {
  if (attached_) return;
  attached_ = true;
  if (!root_) {
    if (Root* root = engine::makeNode<Root>(this)) {
      // This reference is the panels' own: it keeps the root and its children alive after detach
      // has emptied the overlay, so a later attach uses them again.
      root->retain();
      root_ = root;
    }
  }
  engine::Director::shared().setOverlay(root_);
  engine::TouchDispatcher::shared().setInterceptor(
      [this](engine::TouchDispatcher::Phase phase, engine::Vec2 point) { return takeTouch(phase, point); });
  engine::InputDispatcher::shared().setInterceptor([this](int key) { return takeKey(key); },
                                                   [this] { return covering(); });
}

void StandInPanels::detach() {
  if (!attached_) return;
  attached_ = false;
  // Another overlay may have been set since attach; only our own is taken away.
  if (engine::Director::shared().getOverlay() == root_) engine::Director::shared().setOverlay(nullptr);
  engine::TouchDispatcher::shared().setInterceptor(nullptr);
  engine::InputDispatcher::shared().setInterceptor(nullptr, nullptr);
  // An empty title means no notice, so an old one does not come back at the next attach.
  noticeTitle_.clear();
  noticeText_.clear();
  skipDown_ = noticeDown_ = false;
}

// Made when first needed: the pictures and fonts are found once the game has launched.
void StandInPanels::build() {
  // adPanel_ doubles as the mark that the panels are built, so the nodes are made once and
  // afterwards only shown, hidden and given new texts.
  if (!root_ || adPanel_) return;
  const engine::Size window = engine::Window::shared().visibleSize();
  const float w = window.width, h = window.height;
  const engine::Vec2 centre{w / 2, h / 2};

  adPanel_ = engine::Node::create();
  root_->addChild(adPanel_);
  Solid(adPanel_, kAdBackdrop, kAdBackdropOpacity, centre, window);
  Text(adPanel_, kBigFont, "Video ad", {w / 2, kAdTitleY * h}, {255, 255, 255});
  adNetwork_ = Text(adPanel_, kSmallFont, "", {w / 2, kAdNetworkY * h}, kYellow);
  adCountdown_ = Text(adPanel_, kSmallFont, "", {w / 2, kAdCountdownY * h}, {255, 255, 255});
  // Without the picture there is no Skip control and insideSkip answers false; Esc still skips the
  // ad.
  skip_ = engine::Sprite::create(kSkipButton);
  if (skip_) {
    skip_->setPosition({w / 2, kSkipY * h});
    adPanel_->addChild(skip_);
    const engine::Size size = skip_->getContentSize();
    // The label is a child of the button, so its position is counted within the button: half the
    // button's size is its middle.
    Text(skip_, kSmallFont, "Skip", {size.width / 2, size.height / 2}, {255, 255, 255});
  }

  noticePanel_ = engine::Node::create();
  root_->addChild(noticePanel_);
  Solid(noticePanel_, kBlack, kNoticeDimOpacity, centre, window);
  Solid(noticePanel_, kNoticeBand, 255, centre, {kNoticeBandW * w, kNoticeBandH * h});
  noticeTitleLabel_ = Text(noticePanel_, kBigFont, "", {w / 2, kNoticeTitleY * h}, kYellow);
  noticeTextLabel_ =
      Text(noticePanel_, kSmallFont, "", {w / 2, kNoticeTextY * h}, {255, 255, 255}, kNoticeTextW * w);
  if (engine::Label* hint = Text(noticePanel_, kSmallFont, "Tap to close", {w / 2, kNoticeHintY * h}, kGrey))
    hint->setScale(kHintScale);
}

std::string StandInPanels::countdownText() {
  const AdScreen& ad = AdScreen::shared();
  if (!ad.isShowing()) return {};
  // Rounded up, so 2.1 seconds read "3 s left" and the last second reads "1 s left" until it has
  // run out.
  return std::to_string(static_cast<int>(std::ceil(ad.secondsLeft()))) + " s left";
}

void StandInPanels::refresh() {
  // Nothing is built until a panel is first needed. Once built, the code below also runs with
  // nothing to show, because that is what hides a panel that has ended.
  if (!root_ || (!adPanel_ && !covering())) return;
  build();
  const AdScreen& ad = AdScreen::shared();
  const bool adUp = ad.isShowing();
  if (adPanel_) adPanel_->setVisible(adUp);
  if (noticePanel_) noticePanel_->setVisible(!adUp && noticeShowing());
  if (adUp) {
    SetText(adNetwork_, ad.label());
    SetText(adCountdown_, countdownText());
  }
  // Also done while an ad hides the notice, so its texts are ready when the ad ends.
  if (noticeShowing()) {
    SetText(noticeTitleLabel_, noticeTitle_);
    // A long title ("Cannot open the page") is drawn smaller rather than up to or past the band.
    if (noticeTitleLabel_) {
      const float width = noticeTitleLabel_->getContentSize().width;
      const float room = kNoticeTextW * engine::Window::shared().visibleSize().width;
      // With a window 480 wide the room is 384, so a title 480 wide is scaled to 0.8. The label is
      // used again for each notice, so a title that fits has to set the scale back to 1.
      noticeTitleLabel_->setScale(width > room ? room / width : 1.0f);
    }
    SetText(noticeTextLabel_, noticeText_);
  }
}

void StandInPanels::showNotice(std::string title, std::string text) {
  trace("notice: " + safeText(title));
  if (!attached_) return;  // nothing over the game to show it on
  noticeTitle_ = title.empty() ? std::string("Notice") : std::move(title);
  noticeText_ = std::move(text);
  // A touch that went down on the previous notice must not close this one when it comes up.
  noticeDown_ = false;
  refresh();
}

void StandInPanels::showNotice(Notice notice) {
  // Ends the sentence of the first three notices, whose own parts therefore stop with "to ".
  constexpr const char* kKeptHere =
      "the store's game services, which this desktop build keeps on this computer, in its data folder.";
  switch (notice) {
    case Notice::SignedIn:
      showNotice("Game services", std::string("You are signed in to ") + kKeptHere);
      break;
    case Notice::Leaderboards:
      showNotice("Leaderboards", std::string("Your score was handed to ") + kKeptHere);
      break;
    case Notice::Achievements:
      showNotice("Achievements", std::string("Your achievements were handed to ") + kKeptHere);
      break;
    case Notice::NoBrowser:
      showNotice("Cannot open the page", "No web browser or mail program on this computer could open it.");
      break;
    case Notice::RatingPageNotShown:
      showNotice("Rate the game", "The store's rating page cannot be shown here: no program opens links.");
      break;
    case Notice::RatingPageOpened:
      showNotice("Rate the game", "The store's rating page was handed to xdg-open.");
      break;
    case Notice::FriendsAsked:
      showNotice("Ask for a Gift",
                 "Your two local friends were asked for a gift. Each answers with at most one gift a day.");
      break;
    case Notice::QuietFriendsAsked:
      showNotice("Ask for a Gift", "Your two local friends were asked for a gift.");
      break;
  }
}

void StandInPanels::showSetAside(const std::string& title, const std::string& consequence,
                                 const std::string& keptAs) {
  // "data/save.bad" gives "save.bad"; a path without a slash is used whole.
  const size_t slash = keptAs.rfind('/');
  const std::string name = slash == std::string::npos ? keptAs : keptAs.substr(slash + 1);
  showNotice(title, consequence + " The damaged file is kept in the data folder as " + name + ".");
}

void StandInPanels::closeNotice() {
  noticeTitle_.clear();
  noticeText_.clear();
  noticeDown_ = false;
  refresh();
}

bool StandInPanels::covering() const { return AdScreen::shared().isShowing() || noticeShowing(); }

// While a panel is up every key counts as taken, also those that do nothing. With an ad over a
// notice, the first Esc skips the ad and the notice needs another one.
bool StandInPanels::takeKey(int keyCode) {
  if (AdScreen::shared().isShowing()) {
    if (keyCode == kEscapeKey) AdScreen::shared().skip();
    return true;
  }
  if (!noticeShowing()) return false;
  if (keyCode == kEscapeKey) closeNotice();
  return true;
}

// Before the panels are built, or without the button's picture, the answer comes from the same
// shares that build uses.
engine::Vec2 StandInPanels::skipCentre() const {
  if (skip_) return skip_->getPosition();
  const engine::Size window = engine::Window::shared().visibleSize();
  return {window.width / 2, kSkipY * window.height};
}

bool StandInPanels::insideSkip(engine::Vec2 point) const {
  if (!skip_) return false;
  const engine::Vec2 c = skip_->getPosition();
  const engine::Size s = skip_->getContentSize();
  // The edges count as inside: a button of 200 by 80 centred on (240, 200) takes x from 140 to 340
  // and y from 160 to 240.
  return std::fabs(point.x - c.x) <= s.width / 2 && std::fabs(point.y - c.y) <= s.height / 2;
}

bool StandInPanels::takeTouch(engine::TouchDispatcher::Phase phase, engine::Vec2 point) {
  using Phase = engine::TouchDispatcher::Phase;
  if (phase == Phase::Wheel) return covering();
  if (phase == Phase::Began) {
    if (!covering()) return false;
    refresh();  // the Skip control is where it is drawn, also when nothing has been drawn yet
    // The two flags remember what the touch went down on. If the ad ends before the finger is
    // lifted, the tap neither skips anything nor closes the notice that was waiting under the ad,
    // because noticeDown_ was left false.
    skipDown_ = AdScreen::shared().isShowing() && insideSkip(point);
    noticeDown_ = !AdScreen::shared().isShowing();
    return true;
  }
  if (phase != Phase::Ended) {
    if (phase == Phase::Cancelled) skipDown_ = noticeDown_ = false;
    return true;
  }
  // A tap: down and up on the Skip control, or anywhere on a notice.
  if (skipDown_ && AdScreen::shared().isShowing() && insideSkip(point))
    AdScreen::shared().skip();
  else if (noticeDown_ && noticeShowing() && !AdScreen::shared().isShowing())
    closeNotice();
  skipDown_ = noticeDown_ = false;
  return true;
}

}  // namespace host
