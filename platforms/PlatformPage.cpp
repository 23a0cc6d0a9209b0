// The controls of a platform page: where each node sits, which of them each state shows, what the
// touchable ones do beyond the construction buttons, and the small animations and timers.
#include "platforms/PlatformPage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Animation.h"
#include "engine/Button.h"
#include "engine/ClipNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/BigNumberText.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/Saturating.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "platforms/MainLayerPools.h"
#include "platforms/Package.h"
#include "platforms/PlatformHost.h"
#include "platforms/PlatformLayer.h"

namespace {

using layout::Box;
using layout::Picture;
using layout::Text;
using N = PlatformPageNodes;

using style::kBlack;
using style::kInk;
using style::kWhite;
constexpr engine::Color3B kYellow = style::kOilYellow;
constexpr float kBarWidth = 180;
// The fill is inset by this much at both ends, so a full milestone bar is 180 - 2 * 6 = 168 units
// wide. BuildPageNodes places its left edge and UpdateMilestone works out its width from the same
// constant.
constexpr float kMilestoneFillInset = 6;
constexpr float kProgressWidth = 146;
constexpr float kTimeBarWidth = 838;
// These tags are case labels of one switch in PageMenuCallback, so each needs its own value.
constexpr int kTagInfoButton = 47;
constexpr int kTagManagerIcon = 48;
constexpr int kTagPackage = 177;
constexpr engine::Color3B kMilestoneGreen{164, 240, 22};
constexpr engine::Color3B kTimeBarRed{232, 76, 61};
constexpr engine::Vec2 kLeft{0, 0.5f};
constexpr engine::Vec2 kBottom{0.5f, 0};
// Text stands a little above its mark.
constexpr engine::Vec2 kRaised{0.5f, 0.6f};
// ShowPlatformName grows the label to the same 0.9, written out there as a number. Change both
// together, or the plate, which is sized with this constant, no longer fits the name.
constexpr float kNameScale = 0.9f;
constexpr float kNamePlateHeight = 76;
constexpr float kNamePlateMargin = 32;  // the plate's width beyond the name's
constexpr engine::Color3B kStackHalo{236, 240, 246};
constexpr float kStackHaloWidth = 10;  // in the label's own points: past the font's dark rim
constexpr const char* kStackHaloFont = "font_nooutline.fnt";  // the halo has no dark rim of its own

// The points the page's nodes stand around.
enum PageOrigin {
  // The values index the array that PageOrigins returns. A new point goes before kPageOriginCount,
  // which gives the array its size, and needs its own assignment in PageOrigins.
  kAtName,      // the name plate, under the head
  kAtRate,      // the production rate's line
  kAtButton,    // the main button, in the band under the ground
  kAtStack,     // the oil stack's foot
  kAtBadge,     // the milestone badge
  kAtManager,   // the manager icon
  kAtPanel,     // the construction panel's time bar
  kAtPopup,     // the info popup's anchor, left of the stack
  kAtCapacity,  // the info popup's first line
  kPageOriginCount
};

// The page's origins in a window W by H points, its ground line at `ground`.
std::array<engine::Vec2, kPageOriginCount> PageOrigins(float W, float H, float ground, float contentDeltaY,
                                                       float u) {
  // The main button sits midway in the band under the ground, above the banner ad when there is one.
  const float bandBottom = AppConfig::Instance()->getEnableBannerAds() ? 180 * u : 0;
  std::array<engine::Vec2, kPageOriginCount> at;
  // Points measured down from the top of the window also give way to contentDeltaY. Those measured
  // from the ground line do not, because the ground is passed in as a finished height.
  at[kAtName] = {W / 2, H - 500 * u - contentDeltaY};
  at[kAtRate] = {W / 2, H - 166 * u - contentDeltaY};
  // With the ground at 600 and u at 1, the button's centre is at (600 - 184) / 2 = 208 without
  // banner ads and at (600 - 184 + 180) / 2 = 298 with them.
  at[kAtButton] = {W / 2, (ground - 184 * u + bandBottom) / 2};
  at[kAtStack] = {W - 88 * u, ground + 320 * u};
  at[kAtBadge] = {W - 144 * u, H - 200 * u - contentDeltaY};
  at[kAtManager] = {W - 96 * u, H - 382 * u - contentDeltaY};
  at[kAtPanel] = {W / 2, ground + 0.45f * (H - 100 * u - ground)};
  // The popup hangs from the stack and the capacity line from the popup, so these three must be
  // filled in this order.
  at[kAtPopup] = {at[kAtStack].x - 78 * u, at[kAtStack].y + 140 * u};
  at[kAtCapacity] = {at[kAtPopup].x - 690 * u, at[kAtPopup].y + 26 * u};
  return at;
}

// The name shows over the page when it comes into view.
// clang-format off
constexpr layout::NodeRow<N> kNameNodes[] = {
    Box(&N::namePlate, kBlack, 500, kNamePlateHeight).At(kAtName).Opacity(178).Z(45).Hidden(),
    Text(&N::nameLabel, "PLATFORM NAME", kNameScale).At(kAtName).Anchor(kRaised).Colour(kWhite).Z(46).Hidden(),
};

// Every other node on the page, after the main button, in the order they are added.
constexpr layout::NodeRow<N> kPageNodes[] = {
    // The main button's price icon (the button's own labels live on the button).
    Picture(&N::priceIcon, "icon_oil.pvr").At(kAtButton, 0, -12).Anchor({1, 0.5f}).Scale(0.6f).Colour(kBlack).Z(46).Hidden(),
    // Production rate: placed as one group with its label.
    Picture(&N::rateIcon, "icon_oil.pvr").Scale(0.7f).Z(45).Hidden(),
    Text(&N::rateLabel, "0", 0.7f).Z(45).Hidden(),
    // The oil stack.
    Picture(&N::stack, "hud_oil_capacity.png").At(kAtStack).Anchor(kBottom).Colour(kBlack).Opacity(76).Tag(PlatformLayer::kTagOilStack).Z(47).Hidden(),
    Picture(&N::stackFill, "hud_oil_capacity.png").At(kAtStack).Anchor(kBottom).Colour(kInk).Z(46).Hidden(),
    Text(&N::stackLabel, "0", 0.6f).At(kAtStack, 0, -58).Anchor(kRaised).Colour(kInk).Z(45).Hidden(),
    Picture(&N::infoButton, "icon_questionmark.png").At(kAtStack, 0, -140).Scale(0.75f).Tag(kTagInfoButton).Z(45).Hidden(),
    Picture(&N::fullSign, "hud_milestones.png").At(kAtStack, 0, 270).Scale(0.5f).Z(45).Hidden(),
    Text(&N::fullLabel, "FULL", 0.6f).At(kAtStack, 0, 270).Anchor(kRaised).Z(46).Hidden(),
    // Milestones.
    Picture(&N::milestoneBadge, "hud_milestones.png").At(kAtBadge).Z(45),
    Text(&N::milestoneLabel, "0/0", 0.6f).At(kAtBadge, 0, 20).Anchor(kRaised).Z(46),
    Box(&N::milestoneBar, kBlack, kBarWidth, 38).At(kAtBadge, -kBarWidth / 2, -32).Anchor(kLeft).Z(46),
    Box(&N::milestoneFill, kMilestoneGreen, 90, 26).At(kAtBadge, -kBarWidth / 2 + kMilestoneFillInset, -32).Anchor(kLeft).Z(47),
    // Managers: the icon's picture follows the kind.
    Picture(&N::managerIcon, nullptr).At(kAtManager).Tag(kTagManagerIcon).Z(45).Hidden(),
    Picture(&N::managerCountBadge, "hud_icon_friends_count.png").At(kAtManager, -2, -96).Z(46).Hidden(),
    Text(&N::managerCountLabel, "0/0", 0.6f).At(kAtManager, -2, -96).Anchor(kRaised).Z(47).Hidden(),
    Picture(&N::hireHint, "popup_hireme.png").At(kAtManager, -92, 32).Z(47).Hidden(),
    // Production progress, under the stack.
    Box(&N::progressBar, kBlack, kProgressWidth, 16).At(kAtStack, -kProgressWidth / 2, -12).Anchor(kLeft).Opacity(76).Z(45).Hidden(),
    Box(&N::progressFill, kInk, kProgressWidth, 16).At(kAtStack, -kProgressWidth / 2, -12).Anchor(kLeft).Z(46).Hidden(),
    // Construction panel.
    Picture(&N::watchVideo, "hud_icon_build_watchad.pvr").At(kAtPanel, -230, 250).Tag(PlatformLayer::kTagFinishByVideo).Z(45).Hidden(),
    Text(&N::toFinishLabel, "to finish", 0.6f).At(kAtPanel, -230, 186).Z(46).Hidden(),
    Picture(&N::finishForCash, "hud_icon_build_finish.pvr").At(kAtPanel, 230, 250).Tag(PlatformLayer::kTagFinishForCash).Z(45).Hidden(),
    Picture(&N::cashIcon, "hud_icon_build_finish_cash.pvr").At(kAtPanel, 274, 144).Z(46).Hidden(),
    Text(&N::cashPriceLabel, "0", 0.7f).At(kAtPanel, 230, 218).Z(46).Hidden(),
    Box(&N::panel, kWhite, 848, 100).At(kAtPanel).Z(45).Hidden(),
    Box(&N::timeBarBack, kInk, kTimeBarWidth, 90).At(kAtPanel).Z(46).Hidden(),
    Box(&N::timeBarFill, kTimeBarRed, 400, 90).At(kAtPanel, -kTimeBarWidth / 2, 0).Anchor(kLeft).Z(47).Hidden(),
    Text(&N::timeLabel, "14m 57s", 0.8f).At(kAtPanel).Z(48).Hidden(),
    Picture(&N::tapButton, "hud_icon_tap.pvr").At(kAtPanel, 0, -300).Tag(PlatformLayer::kTagSpeedUp).Z(45).Hidden(),
    // Info popup: a bubble left of the stack; its left column's labels grow rightwards, the hint
    // hangs from its line 110u below "Capacity:". The capacity pair is placed with its value.
    Picture(&N::infoPopup, "popup_info.png").At(kAtPopup).Anchor({1, 0.78f}).FlipX().Z(48).Hidden(),
    Text(&N::capacityTitle, "Capacity:", 0.6f).At(kAtCapacity).Anchor(kLeft).Z(49).Hidden(),
    Picture(&N::capacityIcon, "icon_oil.pvr").Scale(0.5f).Colour(kYellow).Z(50).Hidden(),
    Text(&N::capacityValue, "0", 0.5f).Colour(kYellow).Z(50).Hidden(),
    Text(&N::timeToFullTitle, "Time to full:", 0.6f).At(kAtCapacity, 0, -60).Anchor(kLeft).Z(49).Hidden(),
    Text(&N::timeToFullValue, "00:00", 0.5f).At(kAtPopup, -250, -34).Colour(kYellow).Z(50).Hidden(),
    Text(&N::capacityHint, "Level up to increase oil stack capacity or hire investors!", 0.5f).At(kAtCapacity, 0, -110).Anchor({0, 1}).Wrap(640).Z(49).Hidden(),
    // Lock, construction band, town-unlock message.
    Picture(&N::lockIcon, "icon_locked.pvr").At(kAtPanel, 0, -300).Z(45).Hidden(),
    Box(&N::constructionBand, kInk, 880, 140).At(kAtButton).Z(45).Hidden(),
    Text(&N::constructionLabel, "UNDER CONSTRUCTION", 0.8f).At(kAtButton).Z(46).Hidden(),
    Box(&N::townBand, kInk, 880, 140).At(kAtButton).Z(45).Hidden(),
    Text(&N::townLabel, "", 0.75f).At(kAtButton).Anchor({0.55f, 0.5f}).Wrap(800).Z(46).Hidden(),
};
// clang-format on

PlatformPageServices g_defaultPageServices;
// Null means that the default services are in use. Only the pointer is held here, so an object
// given to SetPageServices must outlive its use by the page, or be replaced with null first.
PlatformPageServices* g_pageServices = nullptr;

float U() { return scenery::Unit(); }

constexpr auto& Window = screen::WindowSize;

float ContentDeltaY() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->GetContentDeltaY() : 0;
}

engine::Label* MakeLabel(const char* text, float scale, engine::Vec2 anchor = {0.5f, 0.5f}, float width = 0) {
  engine::Label* label =
      engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Center, width);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

void Show(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

// The text is compared first because UpdatePage comes through here on every frame. A label whose
// text has not changed is left alone rather than set again.
void SetText(engine::Label* label, const std::string& text) {
  if (label && label->getString() != text) label->setString(text);
}

// The width as drawn, with the node's own scale but not that of its parents. A null node counts as
// 0.
float Width(const engine::Node* node) { return node ? node->getContentSize().width * node->getScaleX() : 0; }

// Two nodes centred together on x as one group, the first left, gap apart.
void CentrePair(engine::Node* left, engine::Node* right, float x, float y, float gap) {
  // With widths 40 and 100, a gap of 12 and x at 500, the group is 152 wide: the left node starts
  // at 424 and the right one at 476. Both anchors are moved to the left edge. The widths are read
  // once, so a caller must set the text first and call again when it changes.
  float wl = Width(left);
  float wr = Width(right);
  float start = x - (wl + gap + wr) / 2;
  if (left) {
    left->setAnchorPoint({0, 0.5f});
    left->setPosition({start, y});
  }
  if (right) {
    right->setAnchorPoint({0, 0.5f});
    right->setPosition({start + wl + gap, y});
  }
}

void PlaySound(const char* name) {
  if (GameManagerBase* gm = GameManagerBase::Instance()) gm->PlayAudio(name, false, 1.0f, false);
}

MainLayer* Main() { return GameManager::GetMainLayer(); }

// The icon of manager number (1..9) of a kind: "01_manager01_icon.png" for kind 0's first.
std::string ManagerIconName(int kind, int number) {
  // Kinds count from 0 but the file names from 1, so kind 2 with number 4 gives
  // "03_manager04_icon.png".
  char name[64];
  std::snprintf(name, sizeof name, "%02i_manager%02i_icon.png", kind + 1, number);
  return name;
}

// Without a game manager the time is 0. The 15 second test in UpdatePage then fails for any last
// tip time that is not negative, and no tip is offered.
double Now() {
  GameManagerBase* gm = GameManagerBase::Instance();
  return gm ? gm->GetTimeIntervalSinceOSRefDate() : 0;
}

}  // namespace

void PlatformLayer::SetPageServices(PlatformPageServices* services) { g_pageServices = services; }

PlatformPageServices& PlatformLayer::PageServices() {
  return g_pageServices ? *g_pageServices : g_defaultPageServices;
}

// --- building the page ---

void PlatformLayer::BuildPageNodes() {
  // The nodes are built once. ApplyPageState, OnPageShown and UpdatePage do nothing until this
  // flag is set.
  if (page_.built) return;
  page_.built = true;
  const float u = U();
  const engine::Size win = Window();
  const std::array<engine::Vec2, kPageOriginCount> origins =
      PageOrigins(win.width, win.height, GetGroundPlatformTopY(), ContentDeltaY(), u);
  const layout::Frame frame{origins, u};
  auto add = [this](engine::Node* node, int z) { AddChildToClippingNode(node, z); };

  layout::BuildNodes(page_, kNameNodes, frame, add);
  if (page_.nameLabel) {
    // The real name must be in the label before the plate is measured from it. The content size
    // leaves out the label's scale, hence the factor: a name 400 wide at u = 1 gives a plate of
    // 400 * 0.9 + 32 = 392.
    page_.nameLabel->setString(GetName(true));
    // The plate fits the name as it is finally shown, with a margin on each side.
    if (page_.namePlate)
      page_.namePlate->setTextureRect(
          {0, 0, page_.nameLabel->getContentSize().width * kNameScale + kNamePlateMargin * u,
           kNamePlateHeight * u});
  }

  // The main button: the button the platform already has, in its menu on the page, placed in the band
  // under the ground.
  if (buttonMenu_ && buttonMenu_->getParent() != GetPageParent()) {
    // Taking the menu off its old parent gives up that parent's reference. The extra one keeps the
    // menu and its button alive until the page holds them, and is then given back.
    buttonMenu_->retain();
    buttonMenu_->removeFromParent(false);
    AddChildToClippingNode(buttonMenu_, 45);
    buttonMenu_->release();
  }
  if (mainButton_) {
    mainButton_->setPosition(origins[kAtButton]);
    engine::Size size = mainButton_->getContentSize();
    // Both labels are children of the button, so they move and hide with it and are placed in its
    // own coordinates, from its lower left corner. The price icon is a page node and has to be
    // placed and hidden separately.
    page_.buttonLabel = MakeLabel("BUILD", 0.8f);
    if (page_.buttonLabel) {
      page_.buttonLabel->setColor(kBlack);
      page_.buttonLabel->setPosition({size.width / 2, size.height / 2 + 16 * u});
      mainButton_->addChild(page_.buttonLabel, 1);
    }
    page_.priceLabel = MakeLabel("0", 0.7f);
    if (page_.priceLabel) mainButton_->addChild(page_.priceLabel, 1);
  }

  layout::BuildNodes(page_, kPageNodes, frame, add);
  // The stack's amount in ink keeps a pale halo, so that it reads over the page's scenery behind it.
  if (page_.stackLabel) page_.stackLabel->setOutline(kStackHalo, kStackHaloWidth, kStackHaloFont);
  // The icon and label have no position in the table, because it depends on how wide the text is.
  // UpdateProductionRateLabel centres them again whenever it shows the rate.
  CentrePair(page_.rateIcon, page_.rateLabel, origins[kAtRate].x, origins[kAtRate].y, 12 * u);
  layout::SetPicture(page_.managerIcon, ManagerIconName(Kind, 1));

  // Jackhammer workers on the ground line.
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* worker = scenery::MakeSprite("jackhammer_dude_1.pvr");
    worker->setAnchorPoint({0.5f, 0});
    // Each worker draws its own random distance, the first measured from the left edge of the
    // window and the second from the right, so the pair does not stand in mirror image.
    float offset = (300 + 200 * scenery::Random()) * u;
    worker->setPosition({i == 0 ? offset : win.width - offset, GetGroundPlatformTopY()});
    worker->setVisible(false);
    page_.workers[i] = worker;
    AddChildToClippingNode(worker, 24);
    // A shared animation of this name is used when the cache has one. Otherwise the two frames are
    // put together here, at 0.07 s each.
    engine::Animation* frames = engine::AnimationCache::shared().getAnimation("jackhammer_dude");
    if (!frames)
      frames = engine::Animation::createWithFiles({"jackhammer_dude_1.pvr", "jackhammer_dude_2.pvr"}, 0.07f);
    engine::Action* animation =
        frames ? engine::RepeatForever::create(engine::Animate::create(frames)) : nullptr;
    // The page keeps this action and runs it again for each construction. Without its own
    // reference, the action would go away once the worker stopped running it.
    if (animation) animation->retain();
    page_.workerAnimations[i] = animation;
  }

  // The platform's least controls give way to these: its state changes now drive the real nodes.
  for (engine::Node** slot : {&oilStack_, &speedUp_, &finishForCash_, &finishByVideo_})
    if (*slot && (*slot)->getParent()) (*slot)->removeFromParent();
  // These are second names for nodes that page_ also holds, not copies, so hiding one through
  // either name hides it for both. The old controls have to be removed before this, since the
  // pointers no longer lead to them afterwards.
  oilStack_ = page_.stack;
  speedUp_ = page_.tapButton;
  finishForCash_ = page_.finishForCash;
  finishByVideo_ = page_.watchVideo;
}

// --- state ---

void PlatformLayer::ApplyPageState() {
  if (!page_.built) return;
  // Read before shownState is overwritten below. Only a change into UnderConstruction plays the
  // opening animation, so applying the same state again does not start it over.
  bool entersConstruction = State == UnderConstruction && page_.shownState != UnderConstruction;
  page_.shownState = State;
  // Every state starts from the same base: all groups hidden but the milestones and, once the
  // platform has items, the managers. Each case then turns on what it needs, so a new group has to
  // be hidden here too or it stays on from the state before.
  SetVisibleOilStack(false);
  SetVisibleProduceOilProgress(false);
  SetVisibleMenu(false);
  // This also runs when construction simply goes on. The workers are then stopped and their sparks
  // removed, and UpdatePage starts both again on the next frame that finds the workers idle.
  SetVisibleUnderConstruction(false);
  SetVisibleLocked(false);
  SetVisibleMilestones(true);
  SetVisibleManagers(NumOfItems != 0);
  switch (State) {
    case ReadyToBuild:
      // The menu comes before LayoutMainButton in each case that shows it. SetVisibleMenu hides
      // the price icon, and LayoutMainButton brings it back only if the button is already visible.
      SetVisibleMenu(true);
      SetText(page_.buttonLabel, "BUILD");
      // A platform that costs nothing to build shows no price, and its label is larger and nearer
      // the button's middle.
      LayoutMainButton(!BuildPrice.IsZero());
      break;
    case Locked:
      SetVisibleLocked(true);
      SetVisibleMilestones(false);
      ShowTownUnlockIfNeeded();
      break;
    case UnderConstruction:
      SetVisibleUnderConstruction(true);
      // key_ is a scratch buffer that several of the page's methods write, so its text goes to a
      // label at once and is not kept for later.
      std::snprintf(key_, sizeof key_, "%i", GetFinishBuildPrice());
      SetText(page_.cashPriceLabel, key_);
      // A platform that already has items keeps its stack in view while it is under construction.
      // One being built for the first time has none to show.
      SetVisibleOilStack(NumOfItems >= 1);
      break;
    case NeedsRebuild:
      SetVisibleOilStack(true);
      SetVisibleMenu(true);
      SetText(page_.buttonLabel, "REBUILD");
      LayoutMainButton(true);
      break;
    case Working:
      SetVisibleOilStack(true);
      SetVisibleProduceOilProgress(true);
      SetVisibleMenu(true);
      SetText(page_.buttonLabel, "LEVEL-UP");
      LayoutMainButton(true);
      break;
    default:
      break;
  }
  if (State != Locked) HideTownUnlockMessage();
  if (!stackVisible_) ShowOilStackFull(false);
  // This comes after the groups have been set, because it only sets scales, opacities and actions
  // and relies on the nodes being visible already.
  if (entersConstruction) ShowUnderConstruction();
  UpdateProductionRateLabel();
  UpdateMilestone();
  UpdateManager();
}

void PlatformLayer::ResetPage() {
  HideCollectOilTip();
  HideInfoOilStackCapacity();
  // The sweep for very short passes starts again from an empty bar, growing from the left, before
  // UpdateProduceOilProgress draws it below.
  page_.sweepFlip = false;
  page_.sweepPosition = 0;
  page_.sweepDirection = 1;
  UpdateOilStackCapacityFill();
  UpdateProduceOilProgress();
  UpdateMilestone();
  UpdateManager();
}

void PlatformLayer::LayoutMainButton(bool showPrice) {
  if (!mainButton_) return;
  float u = U();
  engine::Size size = mainButton_->getContentSize();
  engine::Vec2 centre{size.width / 2, size.height / 2};
  if (page_.buttonLabel) {
    page_.buttonLabel->setScale(showPrice ? 0.7f : 0.8f);
    page_.buttonLabel->setPosition({centre.x, centre.y + (showPrice ? 42 : 16) * u});
  }
  Show(page_.priceLabel, showPrice);
  // The icon is not a child of the button, so it would stay on the page if the button's own
  // visibility were not checked here.
  Show(page_.priceIcon, showPrice && mainButton_->isVisible());
  if (!showPrice) return;
  // Working asks for the level-up price and NeedsRebuild for the rebuild price. Any other state
  // falls back to the build price.
  const BigNumber& price = State == Working        ? GetLevelUpPrice()
                           : State == NeedsRebuild ? GetRebuildPrice()
                                                   : BuildPrice;
  // The text has to be set before the widths below are read, or the pair would be centred for the
  // old price.
  FormatCashTextShortWithPostfix(price, pageText_);
  SetText(page_.priceLabel, pageText_);
  // The price and its icon centred together under the label; the icon lives on the page.
  float iconWidth = Width(page_.priceIcon);
  float priceWidth = Width(page_.priceLabel);
  float gap = 12 * u;
  // In the button's coordinates. With its centre at 200, an icon 36 wide, a gap of 12 and a price
  // 120 wide, the pair takes 168 and starts at 116, which puts the label at 116 + 36 + 12 = 164.
  float left = centre.x - (iconWidth + gap + priceWidth) / 2;
  if (page_.priceLabel) {
    page_.priceLabel->setAnchorPoint({0, 0.5f});
    page_.priceLabel->setPosition({left + iconWidth + gap, centre.y - 12 * u});
  }
  engine::Vec2 at = mainButton_->getPosition();
  // From button to page coordinates: the position less half the width is the left edge of a button
  // anchored at its centre. The icon is anchored at its right edge, so its own width is added. A
  // button 400 wide at x = 540 with left at 116 puts that edge at 540 - 200 + 116 + 36 = 492, one
  // gap before the label at 504.
  page_.priceIcon->setPosition({at.x - size.width / 2 + left + iconWidth, at.y - 12 * u});
}

engine::Vec2 PlatformLayer::GetLevelUpMenuItemPosition() const {
  return mainButton_ ? mainButton_->getPosition() : engine::Vec2();
}

bool PlatformLayer::IsBuildAffordable() const { return Host().GetOil() >= BuildPrice; }

// --- visibility groups ---

void PlatformLayer::SetVisibleOilStack(bool show) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.stack), static_cast<engine::Node*>(page_.stackFill),
        static_cast<engine::Node*>(page_.stackLabel), static_cast<engine::Node*>(page_.infoButton)})
    Show(node, show);
  // The loop has just shown the fill whatever the amount of oil. The update hides it again at 0
  // percent, and as it reads the stack's own visibility it has to come after the loop.
  if (show)
    UpdateOilStackCapacityFill();
  else
    ShowOilStackFull(false);
}

void PlatformLayer::SetVisibleProduceOilProgress(bool show) {
  Show(page_.progressBar, show);
  Show(page_.progressFill, show);
  if (show) UpdateProduceOilProgress();
}

void PlatformLayer::SetVisibleMenu(bool show) {
  if (mainButton_) mainButton_->setVisible(show);
  // The icon goes off even when the menu is shown. LayoutMainButton decides whether there is a
  // price to put beside it.
  Show(page_.priceIcon, false);
}

void PlatformLayer::SetVisibleUnderConstruction(bool show) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.panel), static_cast<engine::Node*>(page_.timeBarBack),
        static_cast<engine::Node*>(page_.timeLabel), static_cast<engine::Node*>(page_.watchVideo),
        static_cast<engine::Node*>(page_.finishForCash), static_cast<engine::Node*>(page_.toFinishLabel),
        static_cast<engine::Node*>(page_.cashIcon), static_cast<engine::Node*>(page_.cashPriceLabel),
        static_cast<engine::Node*>(page_.tapButton), static_cast<engine::Node*>(page_.constructionBand),
        static_cast<engine::Node*>(page_.constructionLabel), static_cast<engine::Node*>(page_.workers[0]),
        static_cast<engine::Node*>(page_.workers[1])})
    Show(node, show);
  // The red fill stays hidden in both cases. UpdatePage shows it once the panel has finished
  // growing, so that it does not lie at full size over a panel that is still small.
  Show(page_.timeBarFill, false);
  if (show) return;
  // The loop variable is a reference to the page's slot, so clearing it clears the slot itself.
  // UpdatePage would otherwise try to remove a node that is already gone.
  for (engine::Node*& spark : page_.sparks) {
    if (!spark) continue;
    if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(spark)) emitter->stopSystem();
    spark->removeFromParent();
    spark = nullptr;
  }
  // The hammering is stopped but the action is kept, ready for the next construction.
  for (int i = 0; i < 2; ++i)
    if (page_.workers[i] && page_.workerAnimations[i])
      page_.workers[i]->stopAction(page_.workerAnimations[i]);
}

void PlatformLayer::SetVisibleLocked(bool show) { Show(page_.lockIcon, show); }

void PlatformLayer::SetVisibleMilestones(bool show) {
  Show(page_.milestoneBadge, show);
  Show(page_.milestoneLabel, show);
  Show(page_.milestoneBar, show);
  Show(page_.milestoneFill, show);
  if (show) UpdateMilestone();
}

void PlatformLayer::SetVisibleManagers(bool show) {
  Show(page_.managerIcon, show);
  Show(page_.managerCountBadge, show);
  Show(page_.managerCountLabel, show);
  // The hint never comes on with the group. OnPageShown decides about it by way of
  // ShowHireManagerHint.
  Show(page_.hireHint, false);
}

void PlatformLayer::ShowUnderConstruction() {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.panel), static_cast<engine::Node*>(page_.timeBarBack),
        static_cast<engine::Node*>(page_.watchVideo), static_cast<engine::Node*>(page_.finishForCash),
        static_cast<engine::Node*>(page_.cashIcon), static_cast<engine::Node*>(page_.tapButton),
        static_cast<engine::Node*>(page_.constructionBand)}) {
    if (!node) continue;
    // Anything still running from an earlier opening is stopped first, or it would go on changing
    // the scale against the new action.
    node->stopAllActions();
    node->setScale(0);
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)));
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.timeLabel), static_cast<engine::Node*>(page_.toFinishLabel),
        static_cast<engine::Node*>(page_.cashPriceLabel),
        static_cast<engine::Node*>(page_.constructionLabel)}) {
    if (!node) continue;
    // The labels fade in rather than grow. They carry scales of their own, from 0.6 to 0.8, which
    // growing to 1 as the pictures do would overwrite.
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
  }
  for (engine::Sprite* worker : page_.workers) {
    if (!worker) continue;
    worker->setTexture(std::string("jackhammer_dude_1.pvr"));
    worker->stopAllActions();
    worker->setScale(0);
    // While this runs, the worker counts as busy in UpdatePage, so the hammering and the sparks
    // begin only after the half second of growing.
    worker->runAction(engine::ScaleTo::create(0.5f, 1));
  }
}

void PlatformLayer::ShowTownUnlockMessage(const char* text) {
  // A null text leaves the label empty, but the band is shown all the same.
  SetText(page_.townLabel, text ? text : "");
  Show(page_.townBand, true);
  Show(page_.townLabel, true);
}

void PlatformLayer::ShowTownUnlockIfNeeded() {
  MainLayer* main = Main();
  // Kinds before Monsters do not depend on the town and get no message.
  if (!main || Kind < ToInt(PlatformKind::Monsters)) return;
  // The index is the kind's distance from Monsters, so the texts must keep the order of the kinds:
  // Zombies comes one after Monsters and takes the second text. A further kind needs both a text
  // here and a test below.
  static constexpr const char* kTexts[] = {"UNLOCK MONSTERS IN TOWN FIRST!", "UNLOCK ZOMBIES IN TOWN FIRST!",
                                           "UNLOCK ALIENS IN TOWN FIRST!", "UNLOCK ROBOT IN TOWN FIRST!"};
  bool unlocked = IsKind(PlatformKind::Monsters)  ? main->TownIsMonstersUnlocked()
                  : IsKind(PlatformKind::Zombies) ? main->TownIsZombiesUnlocked()
                  : IsKind(PlatformKind::Aliens)  ? main->TownIsAliensUnlocked()
                                                  : main->TownIsRobotUnlocked();
  if (!unlocked) ShowTownUnlockMessage(kTexts[Kind - ToInt(PlatformKind::Monsters)]);
}

void PlatformLayer::OnPageShown() {
  if (!page_.built) return;
  // The name is shown only on a working platform. Otherwise the label and plate are hidden at
  // once, even in the middle of their fade.
  if (State != Working) {
    Show(page_.nameLabel, false);
    Show(page_.namePlate, false);
    return;
  }
  ShowPlatformName();
  // The hint needs both a free place among the nine managers and enough to pay for the next one.
  if (Host().GetManagersCount(Kind) < 9 && PageServices().CanAffordNextManager(Kind)) ShowHireManagerHint();
}

void PlatformLayer::HideTownUnlockMessage() {
  Show(page_.townBand, false);
  Show(page_.townLabel, false);
}

// --- displays ---

void PlatformLayer::ShowPlatformName() {
  if (!page_.namePlate) return;
  page_.namePlate->setVisible(true);
  // 178 is 0.7 of 255, the same share of the label's opacity that UpdatePage keeps on the plate
  // while both fade. It is set again here because the last showing may have left the plate faded.
  page_.namePlate->setOpacity(178);
  page_.namePlate->stopAllActions();
  page_.namePlate->setScale(1.4f);
  // The two growing actions are made at the first showing, retained, and run again each time: the
  // plate shrinks from 1.4 to 1 and the label grows from 0 to 0.9. stopAllActions has to come
  // before each run, since the same action may still be running on the node.
  engine::Action*(&grows)[2] = page_.nameGrows;
  if (!grows[0] && (grows[0] = engine::EaseBackIn::create(engine::ScaleTo::create(0.6f, 1.0f))))
    grows[0]->retain();
  if (grows[0]) page_.namePlate->runAction(grows[0]);
  if (page_.nameLabel) {
    page_.nameLabel->setVisible(true);
    page_.nameLabel->setOpacity(255);
    page_.nameLabel->stopAllActions();
    page_.nameLabel->setScale(0);
    if (!grows[1] && (grows[1] = engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 0.9f))))
      grows[1]->retain();
    if (grows[1]) page_.nameLabel->runAction(grows[1]);
  }
  // UpdatePage counts from here and starts the fade after 2.5 s.
  page_.nameShownTime = 0;
}

void PlatformLayer::ShowHireManagerHint() {
  if (!page_.hireHint) return;
  page_.hireHint->stopAllActions();
  page_.hireHint->setVisible(true);
  page_.hireHint->setScale(0);
  page_.hireHint->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.4f, 1)));
  // UpdatePage counts this down only while no action runs on the hint. It is in view for about 0.4
  // s of growing, 2.5 s of rest and 0.4 s of shrinking.
  page_.hintTimeLeft = 2.5f;
}

void PlatformLayer::UpdateProductionRateLabel() {
  if (!page_.rateLabel && !page_.rateIcon) return;
  bool show = State != Locked && NumOfItems != 0;
  Show(page_.rateIcon, show);
  Show(page_.rateLabel, show);
  if (!show) return;
  if (State == Working) {
    FormatCashTextShortWithPostfix(GetOilProductionPerSec(), pageText_);
    pageText_ += "/sec";
  } else {
    pageText_ = "0/sec";
  }
  SetText(page_.rateLabel, pageText_);
  float u = U();
  // The same point as kAtRate in PageOrigins, worked out again here. Move both together, or the
  // rate jumps at its first update.
  CentrePair(page_.rateIcon, page_.rateLabel, Window().width / 2, Window().height - 166 * u - ContentDeltaY(),
             12 * u);
}

void PlatformLayer::UpdateProduceOilProgress() {
  if (!page_.progressFill) return;
  float w = kProgressWidth * U();
  // The pass time the platform keeps up to date; asked anew only before it has one.
  double t = ProduceOilTime > 0 ? ProduceOilTime : GetProduceOilTime();
  float h = page_.progressFill->getTextureRect().size.height;
  engine::Vec2 left = page_.progressBar->getPosition();
  if (t >= 0.1) {
    // The share of the pass already done. With t = 4 s and 1 s left it is 0.75, which fills 109.5
    // of the 146 units at u = 1. The clamp keeps the bar within its ends when the time left falls
    // outside the pass.
    double share = t > 0 ? (t - ProduceOilTimeLeft) / t : 0;
    share = std::clamp(share, 0.0, 1.0);
    page_.progressFill->setTextureRect({0, 0, static_cast<float>(w * share), h});
    page_.progressFill->setAnchorPoint({0, 0.5f});
    page_.progressFill->setPosition(left);
    // The sweep is put back to its start, so that it begins from an empty bar if passes later
    // become shorter than 0.1 s.
    page_.sweepFlip = false;
    page_.sweepPosition = 0;
    page_.sweepDirection = 1;
    return;
  }
  // Passes too short to see: the fill sweeps to and fro instead.
  if (!IsOilStackFull()) {
    float dt = GetFrameTimeStep();
    // The sweep gets faster as passes get shorter: half the bar's width a second at t = 0.1, three
    // widths a second at 0.05 and 5.5 as t nears 0. A full stack skips this step, and the fill
    // stands still where it is.
    page_.sweepPosition += page_.sweepDirection * (w / 2 + w / 2 * static_cast<float>(10 - 100 * t)) * dt;
    if (page_.sweepPosition >= w) {
      page_.sweepPosition = w;
      page_.sweepDirection = -page_.sweepDirection;
      // The side flips only when the bar is full. The fill grows from the left, then shrinks
      // towards the right, grows back from the right and shrinks towards the left, which looks
      // like one block passing to and fro. Flipping at the empty end as well would undo this.
      page_.sweepFlip = !page_.sweepFlip;
    } else if (page_.sweepPosition <= 0) {
      page_.sweepPosition = 0;
      page_.sweepDirection = -page_.sweepDirection;
    }
  }
  page_.progressFill->setTextureRect({0, 0, page_.sweepPosition, h});
  if (!page_.sweepFlip) {
    page_.progressFill->setAnchorPoint({0, 0.5f});
    page_.progressFill->setPosition(left);
  } else {
    page_.progressFill->setAnchorPoint({1, 0.5f});
    page_.progressFill->setPosition({left.x + w, left.y});
  }
}

void PlatformLayer::UpdateOilStackCapacityFill() {
  if (!page_.stackFill || !page_.stack) return;
  int p = OilOnStack.IsZero() ? 0 : GetOilStackFillPercent();
  page_.lastFillPercent = p;
  engine::Size size = page_.stack->getTextureRect().size;
  // With a picture 300 high and p = 40, h is 120 and the part shown starts 180 down from the
  // picture's top. The fill is anchored at its bottom, so it rises from the base as p grows.
  float h = size.height * static_cast<float>(p) / 100;
  // The bottom p percent of the picture, standing on the stack's base.
  page_.stackFill->setTextureRect({0, size.height - h, size.width, h});
  // The fill is switched on here by the stack's own visibility, so an update while the stack is
  // hidden does not bring it out alone.
  page_.stackFill->setVisible(p > 0 && page_.stack->isVisible());
  FormatCashTextShortWithPostfix(OilOnStack, pageText_);
  SetText(page_.stackLabel, pageText_);
}

void PlatformLayer::UpdateMilestone() {
  if (!page_.milestoneLabel && !page_.milestoneFill) return;
  int n = Host().GetMilestonesReachedForPlatform(Kind);
  int level = NumOfItems;
  // Past the last milestone there is no next target, so the label shows the bare level and the bar
  // stays empty.
  if (n >= kMilestoneCount) {
    Show(page_.milestoneFill, false);
    std::snprintf(key_, sizeof key_, "%i", level);
    SetText(page_.milestoneLabel, key_);
    return;
  }
  // Milestones count from 1, so with none reached the stretch begins at 0 items and runs to the
  // requirement of the first.
  int from = n > 0 ? Host().GetMilestoneRequiredNumOfItems(n) : 0;
  int to = Host().GetMilestoneRequiredNumOfItems(n + 1);
  std::snprintf(key_, sizeof key_, "%i/%i", level, to);
  SetText(page_.milestoneLabel, key_);
  // Progress is measured from the last milestone, not from 0. At level 16 between 10 and 25 the
  // share is 6 / 15 = 0.4, which makes the fill 168 * 0.4 = 67.2 units wide at u = 1. Two equal
  // requirements give 0 instead of a division by zero.
  float share = to > from ? static_cast<float>(level - from) / static_cast<float>(to - from) : 0;
  share = std::clamp(share, 0.0f, 1.0f);
  float u = U();
  float width = (kBarWidth - 2 * kMilestoneFillInset) * u * share;
  if (page_.milestoneFill) {
    engine::Rect rect = page_.milestoneFill->getTextureRect();
    page_.milestoneFill->setTextureRect({0, 0, width, rect.size.height});
    // The fill follows the badge, so an update on a locked platform, where the badge is hidden,
    // does not show it.
    if (page_.milestoneBadge) page_.milestoneFill->setVisible(page_.milestoneBadge->isVisible());
  }
}

void PlatformLayer::UpdateManager() {
  if (!page_.managerIcon) return;
  int m = std::clamp(Host().GetManagersCount(Kind), 0, 9);
  std::snprintf(key_, sizeof key_, "%i/%i", m, 9);
  SetText(page_.managerCountLabel, key_);
  // The icon is that of the next manager to hire: with 3 hired the count reads "3/9" and the
  // picture is number 4. With all nine hired it stays on the ninth.
  std::string name = ManagerIconName(Kind, m < 9 ? m + 1 : 9);
  if (GameManagerBase* gm = GameManagerBase::Instance())
    gm->SpriteSetTexture(page_.managerIcon, name);
  else
    page_.managerIcon->setTexture(name);
}

void PlatformLayer::ShowOilStackFull(bool show) {
  // Keeps what was asked for, not what is on the screen. UpdatePage compares it with the stack's
  // real state to see when the sign has to change.
  page_.fullShown = show;
  Show(page_.fullSign, show);
  Show(page_.fullLabel, show);
  if (!show) return;
  float u = U();
  SetText(page_.fullLabel, "FULL");
  if (page_.fullLabel) page_.fullLabel->setScale(0.6f);
  engine::Vec2 base = GetOilStackBase();
  page_.fullSign->setPosition({base.x, base.y + 270 * u});
  if (page_.fullLabel) page_.fullLabel->setPosition(page_.fullSign->getPosition());
  page_.fullBlinkTime = 0.4f;
}

// --- info popup ---

void PlatformLayer::ShowInfoOilStackCapacity() {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.infoPopup), static_cast<engine::Node*>(page_.capacityTitle),
        static_cast<engine::Node*>(page_.capacityValue), static_cast<engine::Node*>(page_.capacityIcon),
        static_cast<engine::Node*>(page_.timeToFullTitle), static_cast<engine::Node*>(page_.timeToFullValue),
        static_cast<engine::Node*>(page_.capacityHint)})
    Show(node, true);
  // The values are brought up to date in the same call that shows them. After that UpdatePage
  // renews them on each frame while the popup is open.
  UpdateInfoOilStackCapacity();
}

void PlatformLayer::HideInfoOilStackCapacity() {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.infoPopup), static_cast<engine::Node*>(page_.capacityTitle),
        static_cast<engine::Node*>(page_.capacityValue), static_cast<engine::Node*>(page_.capacityIcon),
        static_cast<engine::Node*>(page_.timeToFullTitle), static_cast<engine::Node*>(page_.timeToFullValue),
        static_cast<engine::Node*>(page_.capacityHint)})
    Show(node, false);
}

bool PlatformLayer::IsInfoOilStackCapacityVisible() const {
  return page_.infoPopup && page_.infoPopup->isVisible();
}

void PlatformLayer::UpdateInfoOilStackCapacity() {
  if (!page_.infoPopup) return;
  float u = U();
  FormatCashTextShortWithPostfix(GetOilStackCapacity(), pageText_);
  SetText(page_.capacityValue, pageText_);
  // The pair takes its height from the "Capacity:" title so that they share one line, and from the
  // popup itself if there is no title.
  float y = page_.capacityTitle ? page_.capacityTitle->getPositionY() : page_.infoPopup->getPositionY();
  CentrePair(page_.capacityIcon, page_.capacityValue, page_.infoPopup->getPositionX() - 250 * u, y, 10 * u);
  // Whole milliseconds, kept inside the int range.
  double ms = std::clamp(static_cast<double>(GetOilStackCapacityTimeLeft()) * 1000.0, 0.0, 2147483647.0);
  char time[64];
  GameManagerBase::FormatTimeText(static_cast<int>(ms), time, sizeof time, false, false, true, true);
  pageText_ = "approx. ";
  pageText_ += time;
  SetText(page_.timeToFullValue, pageText_);
}

// --- collect-oil hand ---

void PlatformLayer::ShowCollectOilTip() {
  float u = U();
  // HideCollectOilTip removes the hand and clears the pointer, so a showing after that makes a new
  // one. A hand still there is put back in place and grows again from 0.
  if (page_.hand) {
    page_.hand->setVisible(true);
  } else {
    page_.hand = scenery::MakeSprite("hand.png");
    page_.hand->setFlippedX(true);
    page_.hand->setAnchorPoint({0.44f, 0});
    page_.hand->setRotation(25);
    addChild(page_.hand, 51);
  }
  page_.hand->setPosition({Window().width - 270 * u, GetGroundPlatformTopY() + 200 * u});
  page_.hand->stopAllActions();
  page_.hand->setScale(0);
  page_.hand->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1)));
  page_.handPulseTime = 1.5f;
  Host().OnShowCollectOilTip(this);
}

// Only a flag is set here, so several drops landing together count as one. UpdatePage takes it up
// on the first frame that finds oil on the stack.
void PlatformLayer::OnFillDropLanded() {
  // The drop's oil reaches the stack a moment after the drop is seen there.
  page_.tipPending = true;
}

void PlatformLayer::HideCollectOilTip() {
  // Without a hand nothing happens, and the host is not told of a hiding that had no showing
  // before it.
  if (!page_.hand) return;
  page_.hand->removeFromParent();
  page_.hand = nullptr;
  Host().OnHideCollectOilTip(this);
}

bool PlatformLayer::IsCollectOilTipVisible() const { return page_.hand && page_.hand->isVisible(); }

// --- touches ---

void PlatformLayer::PageMenuCallback(engine::Node* sender) {
  if (!sender) return;
  switch (sender->getTag()) {
    case kTagInfoButton:
      // This only opens the popup. HandleTouchesForPage closes it, so a second tap on the button
      // closes it through that path without a sound.
      if (!IsInfoOilStackCapacityVisible()) {
        ShowInfoOilStackCapacity();
        Host().PlaySound("select_tap");
      }
      break;
    case kTagManagerIcon:
      ShowManagers(PlatformKindAt(Kind), true);
      Host().PlaySound("btn_icon_tap");
      break;
    case kTagPackage:
      if (MainLayerPools* pools = Host().GetPools())
        if (Package* package = pools->GetPackage(this)) package->OnTouched();
      break;
    default:
      break;
  }
}

void PlatformLayer::MenuOnSelectedCallback(engine::Node* sender) {
  if (sender && sender->getTag() == kTagMainButton) PlaySound("btn_tap");
}

bool PlatformLayer::HandleTouchesForPage(engine::Touch* touch) {
  // All three are read before the children get the touch, because handling it may open the popup
  // or empty the stack. A popup opened by this very touch was not open before, and so it stays.
  bool popupWasOpen = IsInfoOilStackCapacityVisible();
  bool tipShown = IsCollectOilTipVisible();
  bool hadOil = !OilOnStack.IsZero();
  bool result = HandleTouchForChildren(touch, this);
  // Any touch on the page closes an open info popup; the info button only opens it.
  if (popupWasOpen) HideInfoOilStackCapacity();
  if (tipShown && hadOil && OilOnStack.IsZero()) {
    // The stack was collected while the hand pointed at it.
    HideCollectOilTip();
    // UpdatePage offers the hand only while this count is at most 4, so after five collections
    // under it the hand no longer appears. The count stops at its limit instead of wrapping round.
    if (MainLayer* main = Main())
      main->setCollectOilTipCount(SaturatingIncrement(main->getCollectOilTipCount()));
    // Starts the 15 second wait before the next tip afresh.
    Host().SetCollectOilTipNow();
  }
  return result;
}

// --- the page's frame ---

void PlatformLayer::UpdatePage(float dt) {
  if (!page_.built) return;
  UpdateClouds(dt);

  // Name: shown for 2.5 s, then fading out.
  if (page_.nameLabel && page_.nameLabel->isVisible()) {
    page_.nameShownTime += dt;
    if (page_.nameShownTime > 2.5f) {
      // Full opacity is used up in about half a second, as 2 is lost each second. At dt = 0.016
      // the first step goes from 1 to 0.968, which is stored as 246 for the label and 172 for the
      // plate.
      float opacity = page_.nameLabel->getOpacity() / 255.0f - 2 * dt;
      if (opacity < 0) {
        page_.nameLabel->setVisible(false);
        Show(page_.namePlate, false);
      } else {
        page_.nameLabel->setOpacity(static_cast<uint8_t>(opacity * 255));
        page_.namePlate->setOpacity(static_cast<uint8_t>(opacity * 255 * 0.7f));
      }
    }
  }

  // Hire-manager hint.
  if (page_.hireHint && page_.hireHint->isVisible() && page_.hireHint->getNumberOfRunningActions() == 0) {
    // The hint rests until its time runs out, then starts to shrink. The outer test skips the
    // frames in which it grows or shrinks, so the branch that hides it is reached only when the
    // shrinking is over.
    if (page_.hintTimeLeft > 0) {
      page_.hintTimeLeft -= dt;
      if (page_.hintTimeLeft <= 0) {
        page_.hintTimeLeft = 0;
        page_.hireHint->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.4f, 0)));
      }
    } else {
      page_.hireHint->setVisible(false);
    }
  }

  // FULL sign: follows the stack's full state and blinks.
  if (IsFullSignShown() != page_.fullShown) ShowOilStackFull(IsFullSignShown() && stackVisible_);
  // Only the word blinks, changing every 0.4 s, while the sign behind it stays.
  if (page_.fullSign && page_.fullSign->isVisible()) {
    page_.fullBlinkTime -= dt;
    if (page_.fullBlinkTime <= 0) {
      page_.fullBlinkTime = 0.4f;
      if (page_.fullLabel) page_.fullLabel->setVisible(!page_.fullLabel->isVisible());
    }
  }

  // Collect-oil hand: pulses while shown; shows once a drop lands on a stack that is not full.
  if (IsCollectOilTipVisible()) {
    page_.handPulseTime -= dt;
    if (page_.handPulseTime <= 0) {
      page_.handPulseTime = 1.5f;
      page_.hand->setScale(0);
      // The pulse is made once and retained, because the page runs it again every 1.5 s, also on a
      // new hand after the old one was removed.
      if (!page_.handPulse) {
        page_.handPulse = engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1));
        if (page_.handPulse) page_.handPulse->retain();
      }
      if (page_.handPulse) page_.hand->runAction(page_.handPulse);
    }
  }
  // The fill and its label are worked out again only when the amount has changed, not on every
  // frame.
  if (OilOnStack != page_.lastStack) {
    UpdateOilStackCapacityFill();
    page_.lastStack.Set(OilOnStack);
  }
  if (page_.tipPending && !OilOnStack.IsZero()) {
    // The flag is cleared before the conditions are tested, so a landing gets one chance. If the
    // platform is not working, the stack is full or the last tip was too recent, the tip waits for
    // another drop.
    page_.tipPending = false;
    MainLayer* main = Main();
    if (State == Working && !page_.hand && !IsOilStackFull() && main && main->getCollectOilTipCount() <= 4 &&
        Now() - Host().GetLastCollectOilTipTime() > 15)
      ShowCollectOilTip();
  }

  if (IsInfoOilStackCapacityVisible()) UpdateInfoOilStackCapacity();
  if (State == Working && page_.progressFill && page_.progressFill->isVisible()) UpdateProduceOilProgress();

  // The construction countdown's display.
  if (State == UnderConstruction && page_.timeLabel) {
    // The clamp comes before the cast because turning a double beyond the int range into an int is
    // undefined. The limit is a little under 25 days, and a countdown below zero reads as zero.
    double ms = std::clamp(static_cast<double>(TMinusUnderConstruction) * 1000.0, 0.0, 2147483647.0);
    char time[64];
    GameManagerBase::FormatTimeText(static_cast<int>(ms), time, sizeof time, false, false, true, true);
    SetText(page_.timeLabel, time);
    // The bar shows the time left, so it empties from the right as the work goes on. A share of
    // 0.25 leaves 838 * 0.25 = 209.5 units at u = 1, and a construction time of 0 gives an empty
    // bar.
    float share = UnderConstructionTime > 0 ? TMinusUnderConstruction / UnderConstructionTime : 0;
    share = std::clamp(share, 0.0f, 1.0f);
    page_.timeBarFill->setTextureRect(
        {0, 0, kTimeBarWidth * U() * share, page_.timeBarFill->getTextureRect().size.height});
    page_.timeBarFill->setVisible(page_.panel->getNumberOfRunningActions() == 0);
    // The price is asked for on every frame, so the label follows any change in it during the
    // countdown.
    std::snprintf(key_, sizeof key_, "%i", GetFinishBuildPrice());
    SetText(page_.cashPriceLabel, key_);
    // Workers that stand still start hammering, with their sparks.
    for (int i = 0; i < 2; ++i) {
      engine::Sprite* worker = page_.workers[i];
      // A worker that still grows, or already hammers, has an action running and is passed over.
      // The hammering repeats for ever, so this start happens once until
      // SetVisibleUnderConstruction or a new opening stops it.
      if (!worker || !page_.workerAnimations[i] || worker->getNumberOfRunningActions() > 0) continue;
      worker->runAction(page_.workerAnimations[i]);
      // Sparks left from an earlier start are taken off the page before the slot is used again, or
      // the old emitter would stay there with nothing pointing to it.
      if (page_.sparks[i]) page_.sparks[i]->removeFromParent();
      page_.sparks[i] = engine::ParticleEmitter::create("jackhammer_dude_sparkles.plist");
      if (page_.sparks[i]) {
        page_.sparks[i]->setPosition(worker->getPosition());
        AddChildToClippingNode(page_.sparks[i], 25);
      }
    }
  }

  // Pressing the main button clicks at once; its action comes on release.
  bool held = mainButton_ && mainButton_->isSelected();
  // Only the frame in which the button goes down makes the click. buttonHeld remembers the last
  // frame, so holding the button does not repeat the sound.
  if (held && !page_.buttonHeld) MenuOnSelectedCallback(mainButton_);
  page_.buttonHeld = held;

  // The price icon follows the button down while it is held.
  if (mainButton_ && page_.priceIcon && page_.priceIcon->isVisible())
    page_.priceIcon->setPositionY(mainButton_->getPositionY() - (mainButton_->isSelected() ? 32 : 12) * U());
}
