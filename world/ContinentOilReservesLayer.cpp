/*
 * Builds one continent's screen from its ContinentInfo and runs the two actions on a region:
 * buying control and collecting its one-time XP reward. OnShow creates the widgets and map
 * pictures from the flags in MainLayer, and OnHide removes them, which has to happen before the
 * next OnShow because the builders overwrite the stored pointers. MenuCallback sorts taps by tag.
 * A purchase takes effect at once, while a reward is only started by the tap and is paid by update
 * when the effect reaches the XP icon in the header. The flags in MainLayer, not the widgets,
 * decide what is allowed.
 */
#include "world/ContinentOilReservesLayer.h"

#include <cmath>
#include <cstdio>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrames.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"

namespace {

// clang-format off
// Layout (u): the CONQUER button's far end holds its texts, the reward widget hangs under it.
constexpr float kButtonTextEnd = 250;          // the far part of the button that holds its texts
// Half of kButtonTextEnd, so the texts sit in the middle of that part; change the two together.
constexpr float kButtonTextCentre = 125;
constexpr float kPriceDY = -30;                // price and cash icon below the button's middle
constexpr float kConquerDY = 30;               // "CONQUER" above it
constexpr float kPairGap = 10;                 // between a figure and its icon
constexpr float kRewardGap = 12;               // between the button and the reward widget
constexpr float kAwardDY = -50;
constexpr float kRewardLabelDY = 42;
constexpr float kRewardLabelWidth = 240;
// Used with both signs, so the two lines stand 48 units apart.
constexpr float kNameDY = 24;                  // the name above the labels' centre, production below
constexpr float kMapDY = -100;                 // the map's centre below the window's
constexpr float kShowSeconds = 0.4f;
constexpr float kHideSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.3f;
// Scales.
constexpr float kPriceScale = 0.7f;
constexpr float kIconScale = 0.8f;
constexpr float kConquerScale = 0.65f;
constexpr float kRewardLabelScale = 0.6f;
constexpr float kRegionLabelScale = 0.6f;
// Z orders.
constexpr int kZMap = 60;
// Buttons lie over the map, texts over the buttons and effects over everything else here; the
// texts are siblings of their button, not children, so only this order keeps them readable.
constexpr int kZButtons = 61;
constexpr int kZTexts = 62;
constexpr int kZEffects = 63;
constexpr int kZHeadLine = 61;
constexpr int kZNotch = 60;
// Colours.
constexpr engine::Color3B kPriceColour = style::kLightGreen;
constexpr engine::Color3B kRewardYellow = style::kYellow;
constexpr engine::Color3B kRewardDisabled{47, 53, 66};
constexpr engine::Color3B kNotchColour{25, 137, 209};
// clang-format on

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

// The content size leaves out the node's own scale, so it is multiplied in here to get the width
// as drawn.
float ScaledWidth(const engine::Node* node) { return node->getContentSize().width * node->getScaleX(); }

engine::Label* SmallLabel(const std::string& text, float scale, engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Left);
  if (!label) return nullptr;
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

// A figure (left-anchored) and its icon (right-anchored) centred on x with a gap between them.
void CentrePair(engine::Node* figure, engine::Node* icon, float x) {
  // Both scales and anchors must be set before this call. With a figure 60 wide, an icon 30 wide
  // and a gap of 10, half is 50: the figure spans x - 50 to x + 10 and the icon x + 20 to x + 50.
  const float half = (ScaledWidth(figure) + kPairGap * U() + ScaledWidth(icon)) / 2;
  figure->setPositionX(x - half);
  icon->setPositionX(x + half);
}

// Takes the pointer by reference to clear the caller's field as well, so later null checks see
// that the node is gone. A null field is accepted, which lets the release methods run on a
// half-built widget.
void RemoveNode(auto*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

// Ends at scale 1 whatever the scale was before, so it suits only nodes drawn at full size. The
// back ease overshoots a little before it settles.
void PopIn(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(0);
  node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kShowSeconds, 1.0f)));
}

// Leaves the node in the tree at scale 0; it is removed later by the release methods.
void PopOut(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kHideSeconds, 0.0f)));
}

// Used for texts and icons, which have scales of their own that PopIn would overwrite. Running
// actions are stopped first so that an unfinished fade out cannot work against this one.
void FadeInNode(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kShowSeconds));
}

void FadeOutNode(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->runAction(engine::FadeOut::create(kFadeOutSeconds));
}

// Null entries are skipped, so a group that was never built can be passed as it is.
void SetVisible(std::initializer_list<engine::Node*> nodes, bool visible) {
  for (engine::Node* node : nodes)
    if (node) node->setVisible(visible);
}

}  // namespace

ContinentOilReservesLayer::~ContinentOilReservesLayer() = default;

bool ContinentOilReservesLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetTitleDescriptionVisible(true);
  SetHeadSprite("head_bgline_worldoilreserves.png", kZHeadLine);
  // The extra head piece is needed only where the screen has a top inset; it lies one level below
  // the head line.
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZNotch);
  if (descriptionLabel) descriptionLabel->setString("Increase oil production and earn XP!");
  if (titleLabel) titleLabel->setString(continent_.title);
  burst_ = trail_ = nullptr;
  return true;
}

// --- showing ---

void ContinentOilReservesLayer::OnShow() {
  OverlayLayer::OnShow();
  // A new show starts with no flight under way, otherwise update would go on with an old one and
  // taps on rewards would be ignored.
  collecting_ = false;
  UpdateCash(false);
  UpdateXP(false);
  MainLayer* main = GetMainLayer();
  if (!main) return;
  // All buttons come first, because CreateCollectReward takes its position from the region's
  // button and builds nothing without one.
  for (int id : continent_.creationOrder) CreateExpandButton(id);
  for (int id : continent_.creationOrder) CreateCollectReward(id + kCollectRewardTagOffset);
  // Each id in creationOrder needs a row in the region table, since the label is read straight
  // from it.
  for (int id : continent_.creationOrder) CreateRegionLabels(id, GetOilReservesRegionRow(id)->label);
  for (const ContinentInfo::Region& region : continent_.regions) {
    const int id = region.id;
    // A region is in one of three states: free (button shown, reward greyed), controlled (no
    // button, reward lit) or controlled and paid (neither shown).
    const bool controlled = IsOilReservesRegionControlledById(*main, id);
    SetRegionLabelsVisible(id, true);
    SetRegionLabelsEnabled(id, controlled);
    RunRegionLabelsShowAction(id);
    if (controlled)
      SetExpandButtonVisible(id, false);
    else
      RunExpandButtonShowAction(id);
    const int tag = id + kCollectRewardTagOffset;
    if (IsOilReservesRewardCollectedById(*main, id)) {
      SetCollectRewardVisible(tag, false);
    } else {
      // A free region still shows its reward, greyed, so the player sees what control would bring.
      SetCollectRewardEnabled(tag, controlled);
      RunCollectRewardShowAction(tag);
    }
  }
  // The frames must be in the cache before the pictures are created by frame name below. A
  // continent with one sheet has null as its second entry.
  for (const char* sheet : continent_.sheets)
    if (sheet) engine::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
  const engine::Size size = Window();
  for (const ContinentInfo::Region& region : continent_.regions) {
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(region.picture);
    if (!picture) continue;
    // Every picture gets the same centre, so the pieces form the map only if each frame carries
    // its own offset within a common area.
    picture->setPosition({size.width / 2, size.height / 2 + kMapDY * U()});
    picture->setColor(IsOilReservesRegionControlledById(*main, region.id) ? kControlledTint : kFreeTint);
    addChild(picture, kZMap);
    PopIn(picture);
    // Ids are shifted by the first region id to give an index from 0; GetMapPicture uses the same
    // shift.
    mapPictures_[static_cast<size_t>(region.id - kFirstOilReservesRegionId)] = picture;
  }
}

void ContinentOilReservesLayer::OnHide() {
  // Pictures go before their sheets are dropped from the cache further down, the reverse of the
  // order in OnShow.
  for (engine::Sprite*& picture : mapPictures_) RemoveNode(picture);
  for (const ContinentInfo::Region& region : continent_.regions) {
    ReleaseExpandButton(region.id);
    ReleaseCollectReward(region.id + kCollectRewardTagOffset);
    ReleaseRegionLabels(region.id);
  }
  for (const char* sheet : continent_.sheets)
    if (sheet) engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(sheet);
  // A flight cut short pays nothing; its effects go with the screen.
  collecting_ = false;
  RemoveFlightEffects();
  OverlayLayer::OnHide();
}

// Gives null for an id outside the range and also while the region has no picture, as before
// OnShow or after OnHide, so callers must check.
engine::Sprite* ContinentOilReservesLayer::GetMapPicture(int region) const {
  return IsRegion(region) ? mapPictures_[static_cast<size_t>(region - kFirstOilReservesRegionId)] : nullptr;
}

// --- the region widgets ---

void ContinentOilReservesLayer::CreateExpandButton(int region) {
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  if (!row) return;
  RegionWidgets& w = Widgets(region);
  const float u = U();
  w.expandButton = engine::Sprite::create("worldoil_expand.png");
  w.priceLabel = SmallLabel(std::to_string(GetControlOilReservesPrice(region)), kPriceScale, {0, 0.6f});
  w.cashIcon = engine::Sprite::create("icon_cash.pvr");
  w.conquerLabel = SmallLabel("CONQUER", kConquerScale, {0.5f, 0.6f});
  // All four parts or none: if one fails, the others are released, and the null button then keeps
  // the reward widget from being built too.
  if (!w.expandButton || !w.priceLabel || !w.cashIcon || !w.conquerLabel) {
    ReleaseExpandButton(region);
    return;
  }
  // The anchor end is the region's point on the map; the button reaches away from it.
  w.expandButton->setTag(region);
  // The flip only mirrors the image; the anchor on the next line is what moves the button to the
  // other side of the point.
  w.expandButton->setFlippedX(row->mirrored);
  w.expandButton->setAnchorPoint(row->mirrored ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f});
  const float x = float(row->buttonX) * u;
  const float y = Window().height / 2 + float(row->buttonDy) * u;
  w.expandButton->setPosition({x, y});
  addChild(w.expandButton, kZButtons);
  const float width = w.expandButton->getContentSize().width;
  // Centre of the text part at the far end. With u = 1 and a width of 400, a plain button at x =
  // 600 gives 600 - 400 + 125 = 325, and a mirrored one at x = 200 gives 200 + 400 - 125 = 475.
  const float h = row->mirrored ? x + width - kButtonTextCentre * u : x - width + kButtonTextCentre * u;
  w.priceLabel->setColor(kPriceColour);
  w.priceLabel->setPositionY(y + kPriceDY * u);
  w.cashIcon->setAnchorPoint({1, 0.5f});
  w.cashIcon->setScale(kIconScale);
  w.cashIcon->setPositionY(y + kPriceDY * u);
  // Comes after the icon's scale and anchor are set, as both enter into the result.
  CentrePair(w.priceLabel, w.cashIcon, h);
  w.conquerLabel->setPosition({h, y + kConquerDY * u});
  addChild(w.priceLabel, kZTexts);
  addChild(w.cashIcon, kZTexts);
  addChild(w.conquerLabel, kZTexts);
}

// Takes the reward's tag, which is the region id plus kCollectRewardTagOffset, as do the other
// reward methods; the expand button's tag is the plain id.
void ContinentOilReservesLayer::CreateCollectReward(int tag) {
  const int region = tag - kCollectRewardTagOffset;
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  RegionWidgets& w = Widgets(region);
  if (!row || !w.expandButton) return;
  const float u = U();
  const engine::Sprite* button = w.expandButton;
  const float x = button->getPositionX();
  const float width = button->getContentSize().width;
  // Left edge of the button's text part, with which the reward widget lines up. A plain button has
  // that part at its left end, a mirrored one at its right end, hence the 250 units back from the
  // right edge.
  const float left = row->mirrored ? x + width - kButtonTextEnd * u : x - width;
  w.rewardButton = engine::Sprite::create("collectreward.png");
  w.awardLabel = SmallLabel(std::to_string(GetControlOilReservesAward(region)), kPriceScale, {0, 0.6f});
  w.xpIcon = engine::Sprite::create("icon_xp.png");
  w.rewardLabel = engine::Label::create(style::kFontSmall, "Collect reward", engine::Label::Alignment::Center,
                                        kRewardLabelWidth * u);
  if (!w.rewardButton || !w.awardLabel || !w.xpIcon || !w.rewardLabel) {
    ReleaseCollectReward(tag);
    return;
  }
  w.rewardButton->setTag(tag);
  // Positions are centres, so the distance is both half heights plus the gap: halves of 50 and 60
  // with a gap of 12 put the reward 122 below the button.
  const float y = button->getPositionY() -
                  (GetSpriteHalfHeight(button) + kRewardGap * u + GetSpriteHalfHeight(w.rewardButton));
  w.rewardButton->setPosition({left + GetSpriteHalfWidth(w.rewardButton), y});
  addChild(w.rewardButton, kZButtons);
  const float c = w.rewardButton->getPositionX();
  w.awardLabel->setPositionY(y + kAwardDY * u);
  w.xpIcon->setAnchorPoint({1, 0.5f});
  w.xpIcon->setScale(kIconScale);
  w.xpIcon->setPositionY(y + kAwardDY * u);
  CentrePair(w.awardLabel, w.xpIcon, c);
  // Wraps at 240 u on screen.
  w.rewardLabel->setScale(kRewardLabelScale);
  // The line width counts before scaling, so it is divided by the scale: 240 / 0.6 = 400 units,
  // drawn as 240.
  w.rewardLabel->setMaxLineWidth(kRewardLabelWidth * u / kRewardLabelScale);
  w.rewardLabel->setAnchorPoint({0.5f, 0.6f});
  w.rewardLabel->setPosition({c, y + kRewardLabelDY * u});
  addChild(w.awardLabel, kZTexts);
  addChild(w.xpIcon, kZTexts);
  addChild(w.rewardLabel, kZTexts);
}

void ContinentOilReservesLayer::CreateRegionLabels(int region, const std::string& name) {
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  if (!row) return;
  RegionWidgets& w = Widgets(region);
  const float u = U();
  const engine::Vec2 centre{float(row->labelsX) * u, Window().height / 2 + float(row->labelsDy) * u};
  char production[32];
  // The longest int takes 11 characters, which makes 22 with the fixed text, so 32 bytes hold any
  // value with its terminator.
  std::snprintf(production, sizeof production, "x%i oil prod.", GetControlOilReservesProfitIncrease(region));
  w.nameLabel = SmallLabel(name, kRegionLabelScale, {0.5f, 0.6f});
  w.productionLabel = SmallLabel(production, kRegionLabelScale, {0.5f, 0.6f});
  if (!w.nameLabel || !w.productionLabel) {
    ReleaseRegionLabels(region);
    return;
  }
  w.nameLabel->setPosition({centre.x, centre.y + kNameDY * u});
  w.productionLabel->setPosition({centre.x, centre.y - kNameDY * u});
  addChild(w.nameLabel, kZTexts);
  addChild(w.productionLabel, kZTexts);
}

void ContinentOilReservesLayer::ReleaseExpandButton(int region) {
  // The range is checked before Widgets is reached, here and in the methods below, so an id from
  // elsewhere does nothing.
  if (!IsRegion(region)) return;
  RegionWidgets& w = Widgets(region);
  RemoveNode(w.expandButton);
  RemoveNode(w.conquerLabel);
  RemoveNode(w.priceLabel);
  RemoveNode(w.cashIcon);
}

void ContinentOilReservesLayer::ReleaseCollectReward(int tag) {
  if (!IsRegion(tag - kCollectRewardTagOffset)) return;
  RegionWidgets& w = Widgets(tag - kCollectRewardTagOffset);
  RemoveNode(w.rewardButton);
  RemoveNode(w.rewardLabel);
  RemoveNode(w.awardLabel);
  RemoveNode(w.xpIcon);
}

void ContinentOilReservesLayer::ReleaseRegionLabels(int region) {
  if (!IsRegion(region)) return;
  RegionWidgets& w = Widgets(region);
  RemoveNode(w.nameLabel);
  RemoveNode(w.productionLabel);
}

void ContinentOilReservesLayer::SetExpandButtonVisible(int region, bool visible) {
  if (!IsRegion(region)) return;
  const RegionWidgets& w = Widgets(region);
  SetVisible({w.expandButton, w.conquerLabel, w.priceLabel, w.cashIcon}, visible);
}

void ContinentOilReservesLayer::SetCollectRewardVisible(int tag, bool visible) {
  if (!IsRegion(tag - kCollectRewardTagOffset)) return;
  const RegionWidgets& w = Widgets(tag - kCollectRewardTagOffset);
  SetVisible({w.rewardButton, w.rewardLabel, w.awardLabel, w.xpIcon}, visible);
}

// Changes the look only. Whether a tap counts is decided in OnCollectRewardFor from the saved
// flags, so a greyed reward still receives taps and ignores them there.
void ContinentOilReservesLayer::SetCollectRewardEnabled(int tag, bool enabled) {
  if (!IsRegion(tag - kCollectRewardTagOffset)) return;
  const RegionWidgets& w = Widgets(tag - kCollectRewardTagOffset);
  if (!w.rewardLabel || !w.xpIcon || !w.awardLabel) return;
  w.rewardLabel->setColor(enabled ? kRewardYellow : kRewardDisabled);
  // The icon changes its texture as well as its colour, because a tint alone can darken an image
  // but not take the hue out of it.
  w.xpIcon->setTexture(enabled ? "icon_xp.png" : "icon_xp_disabled.png");
  w.xpIcon->setColor(enabled ? kWhite : kRewardDisabled);
  w.awardLabel->setColor(enabled ? kWhite : kRewardDisabled);
}

void ContinentOilReservesLayer::SetRegionLabelsVisible(int region, bool visible) {
  if (!IsRegion(region)) return;
  const RegionWidgets& w = Widgets(region);
  SetVisible({w.nameLabel, w.productionLabel}, visible);
}

void ContinentOilReservesLayer::SetRegionLabelsEnabled(int region, bool enabled) {
  if (!IsRegion(region)) return;
  for (engine::Label* label : {Widgets(region).nameLabel, Widgets(region).productionLabel})
    if (label) label->setColor(enabled ? kWhite : kGreyBlue);
}

void ContinentOilReservesLayer::RunExpandButtonShowAction(int region) {
  if (!IsRegion(region)) return;
  const RegionWidgets& w = Widgets(region);
  // Made visible first, since the actions change only scale and opacity and a node hidden earlier
  // would stay hidden.
  SetExpandButtonVisible(region, true);
  PopIn(w.expandButton);
  for (engine::Node* node : {static_cast<engine::Node*>(w.priceLabel), static_cast<engine::Node*>(w.cashIcon),
                             static_cast<engine::Node*>(w.conquerLabel)})
    FadeInNode(node);
}

// The nodes stay in place after the animation, unseen, until OnHide releases them; the reward
// widget was placed when it was built and does not move.
void ContinentOilReservesLayer::RunExpandButtonHideAction(int region) {
  if (!IsRegion(region)) return;
  const RegionWidgets& w = Widgets(region);
  PopOut(w.expandButton);
  for (engine::Node* node : {static_cast<engine::Node*>(w.priceLabel), static_cast<engine::Node*>(w.cashIcon),
                             static_cast<engine::Node*>(w.conquerLabel)})
    FadeOutNode(node);
}

void ContinentOilReservesLayer::RunCollectRewardShowAction(int tag) {
  if (!IsRegion(tag - kCollectRewardTagOffset)) return;
  const RegionWidgets& w = Widgets(tag - kCollectRewardTagOffset);
  SetCollectRewardVisible(tag, true);
  PopIn(w.rewardButton);
  for (engine::Node* node : {static_cast<engine::Node*>(w.rewardLabel),
                             static_cast<engine::Node*>(w.awardLabel), static_cast<engine::Node*>(w.xpIcon)})
    FadeInNode(node);
}

// The XP icon is faded but not removed, and update relies on that: it reads the icon's position
// for the whole flight.
void ContinentOilReservesLayer::RunCollectRewardHideAction(int tag) {
  if (!IsRegion(tag - kCollectRewardTagOffset)) return;
  const RegionWidgets& w = Widgets(tag - kCollectRewardTagOffset);
  PopOut(w.rewardButton);
  for (engine::Node* node : {static_cast<engine::Node*>(w.rewardLabel),
                             static_cast<engine::Node*>(w.awardLabel), static_cast<engine::Node*>(w.xpIcon)})
    FadeOutNode(node);
}

void ContinentOilReservesLayer::RunRegionLabelsShowAction(int region) {
  if (!IsRegion(region)) return;
  FadeInNode(Widgets(region).nameLabel);
  FadeInNode(Widgets(region).productionLabel);
}

void ContinentOilReservesLayer::RunRegionLabelsHideAction(int region) {
  if (!IsRegion(region)) return;
  FadeOutNode(Widgets(region).nameLabel);
  FadeOutNode(Widgets(region).productionLabel);
}

// --- taps and flows ---

void ContinentOilReservesLayer::MenuCallback(engine::Node* sender) {
  // Handling a tap can lead to this layer being let go, so a reference is held until the method
  // returns.
  engine::RefPtr<ContinentOilReservesLayer> keep(this);
  // Regions answer only while no dialog lies over them.
  if (dynamic_cast<engine::Sprite*>(sender) && !IsNotEnoughCashDialogVisible() && !IsLockedDialogVisible()) {
    const int tag = sender->getTag();
    if (tag >= kTagFirstCollect && tag <= kTagLastCollect)
      OnCollectRewardFor(tag);
    else if (tag >= kTagFirstConquer && tag <= kTagLastConquer)
      OnControlOilReserves(tag);
  }
  // The base class gets every tap, including those the regions have handled.
  OverlayLayer::MenuCallback(sender);
}

void ContinentOilReservesLayer::OnControlOilReserves(int region) {
  MainLayer* main = GetMainLayer();
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  // A second tap on a button that is still shrinking ends here, so a region is not paid for twice.
  if (!main || !row || main->IsOilReservesRegionControlled(row->flag)) return;
  const int price = GetControlOilReservesPrice(region);
  // Cash equal to the price is enough: 500 against a price of 500 leaves 0.
  if (main->Cash < price) {
    ShowNotEnoughCashDialog();
    return;
  }
  main->SubCash(price);
  UpdateCash(false);
  RunExpandButtonHideAction(region);
  // The flag must be set before OnExpandedTo and the achievement count below, which both read it
  // and would otherwise miss the new region.
  main->SetOilReservesRegionControlled(row->flag);
  SetCollectRewardEnabled(region + kCollectRewardTagOffset, true);
  SetRegionLabelsEnabled(region, true);
  main->OnControlOilReservesInATerritory();
  OnExpandedTo(region);
  PlaySound("expand_business");
  sharedGameManager()->UpdateAchievement("AllOilReserves", CountControlledOilReservesRegions(*main),
                                         kOilReservesRegionCount, false);
}

void ContinentOilReservesLayer::OnExpandedTo(int /*region*/) {
  MainLayer* main = GetMainLayer();
  if (!main) return;
  // Every region held counts again; a task already complete stays as it is.
  for (const ContinentInfo::Region& region : continent_.regions) {
    if (!IsOilReservesRegionControlledById(*main, region.id)) continue;
    // The tint goes to each region held, so the new one needs no special case; a missing picture
    // does not stop the task from counting.
    if (engine::Sprite* picture = GetMapPicture(region.id)) picture->setColor(kControlledTint);
    main->IncrementTask(GetControlOilReservesTask(region.id), 1);
  }
}

// The icon is anchored at its right edge, so half its width is taken off to reach the centre.
// Without an icon the result is the origin.
engine::Vec2 ContinentOilReservesLayer::XPIconCentre(int region) const {
  const engine::Sprite* icon = Widgets(region).xpIcon;
  if (!icon) return {};
  return {std::round(icon->getPositionX() - GetSpriteHalfWidth(icon)), std::round(icon->getPositionY())};
}

void ContinentOilReservesLayer::OnCollectRewardFor(int tag) {
  const int region = tag - kCollectRewardTagOffset;
  MainLayer* main = GetMainLayer();
  // One flight at a time, as there is a single timer and a single flight region; a tap on another
  // reward during a flight is dropped and can be repeated afterwards.
  if (collecting_ || !main || !IsOilReservesRegionControlledById(*main, region)) return;
  // Paid once: a region whose reward was paid shows no widget, but the flag has the last word.
  if (IsOilReservesRewardCollectedById(*main, region)) return;
  collecting_ = true;
  flightTime_ = 0;
  // Stored as an index from 0; update adds the first id back before it looks anything up.
  flightRegion_ = region - kFirstOilReservesRegionId;
  SetCollectRewardEnabled(tag, false);
  RunCollectRewardHideAction(tag);
  // The effects of the last flight stay after landing, so they are cleared here before their
  // pointers are overwritten.
  RemoveFlightEffects();
  burst_ = engine::ParticleEmitter::create("collect_cash_r1.plist");
  trail_ = engine::ParticleEmitter::create("collect_cash_fx.plist");
  for (engine::ParticleEmitter* effect : {burst_, trail_}) {
    // An effect that could not be loaded is skipped. The reward does not depend on it, since
    // update goes by collecting_ and the timer.
    if (!effect) continue;
    effect->setPosition(XPIconCentre(region));
    addChild(effect, kZEffects);
  }
  PlaySound("collect_reward_tap");
  PlaySound("pickup_fx");
}

void ContinentOilReservesLayer::update(float dt) {
  OverlayLayer::update(dt);
  if (!collecting_) return;
  flightTime_ += dt;
  // Share of the flight done, from 0 upward; 1 or more means arrival, even if a long frame jumps
  // well past it.
  const float p = flightTime_ / kFlightSeconds;
  const int region = flightRegion_ + kFirstOilReservesRegionId;
  const engine::Vec2 start = XPIconCentre(region);
  // Without a header icon the trail stays at its start, and the reward is still paid when the time
  // is up.
  const engine::Vec2 target = headXPIcon ? headXPIcon->getPosition() : start;
  if (p < 1) {
    // Straight line at even speed: from (100, 200) to (300, 600), p = 0.25 gives (150, 300). Both
    // ends are read anew each frame, so the path follows if either icon moves.
    if (trail_) trail_->setPosition({start.x + p * (target.x - start.x), start.y + p * (target.y - start.y)});
    return;
  }
  if (trail_) {
    trail_->setPosition(target);
    // Stopped rather than removed; the node stays until the next flight or OnHide.
    trail_->stopSystem();
  }
  // Cleared before paying, so the next update returns early and the award is given once.
  collecting_ = false;
  MainLayer* main = GetMainLayer();
  const OilReservesRegionRow* row = GetOilReservesRegionRow(region);
  if (!main || !row) return;
  // Flag and XP change together in this one step. Until then nothing is recorded, so a reward
  // whose flight was cut short is offered again at the next show.
  main->SetOilReservesRegionRewardCollected(row->flag);
  main->AddXP(GetControlOilReservesAward(region));
  UpdateXP(true);
  PlaySound("xp_add");
}

void ContinentOilReservesLayer::RemoveFlightEffects() {
  RemoveNode(burst_);
  RemoveNode(trail_);
}

// Leads to the world oil reserves menu from whichever continent is shown, and does nothing when
// there is no menu scene.
void ContinentOilReservesLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::WorldOilReserves);
}
