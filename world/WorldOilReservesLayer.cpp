/*
 * Draws a world map with one popup per continent and shows how much of the oil the player
 * controls. The head texts and the bar are built once in init, while the map and popup sprites are
 * made anew in OnShow and removed in OnHide, so the two calls must alternate. One table ties popup
 * picture, tag, target screen and region range together, and its index also addresses the popup
 * and label arrays. Figures are read from the main layer on show, and a popup's tap reaches
 * MenuCallback, which finds the row by tag and opens its screen.
 */
#include "world/WorldOilReservesLayer.h"

#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/OilReservesRegions.h"
#include "game/ScreenMetrics.h"

namespace {

using layout::Box;
using layout::Text;

// clang-format off
// Layout (u).
constexpr float kRowDrop = 220;                // the progress row below the window's top (plus the inset)
constexpr float kProductionDrop = 290;         // the world multiplier's line
constexpr float kControlledX = 96;
constexpr float kPercentX = 1354;
constexpr float kBarX = 744;
constexpr float kBarWidth = 528;
constexpr float kBarHeight = 38;
constexpr float kBarBorder = 6;
// The fill is the bar less its border on both sides: 528 - 2 * 6 = 516 wide and 38 - 2 * 6 = 26
// high. Change them together with the bar or the border.
constexpr float kFillWidth = 516;
constexpr float kFillHeight = 26;
constexpr float kMapDY = -100;                 // the map's centre below the window's
constexpr float kPopupFigureWidth = 228;       // the popup's right end, which holds the multiplier
constexpr float kPopupLabelGap = 22;
constexpr float kShowSeconds = 0.4f;
constexpr float kLabelScale = 0.7f;
constexpr int kZHeadLine = 61;
constexpr int kZNotch = 60;
constexpr int kZMap = 62;
constexpr int kZLabels = 62;
constexpr int kZFill = 63;
// One above kZMap, which the popups share with the map, so that the labels are drawn over their
// popups.
constexpr int kZPopupLabels = 63;
constexpr engine::Color3B kLabelColour{205, 244, 98};
constexpr engine::Color3B kNotchColour{25, 137, 209};
// clang-format on

constexpr engine::Vec2 kLabelLeft{0, 0.6f};

// The rows below the head: the progress, and the world multiplier's line under it.
enum Origin { kAtRow, kAtProduction, kOriginCount };

// A row's index is the continent number that GetContinentProfitMultiplier and GetMultiplierLabel
// take, so the order of the rows matters. Both ends of a region range are included. The ranges run
// from 80 to 107 without gap or overlap: 5 + 5 + 6 + 4 + 5 + 3 = 28 regions.
struct Continent {
  const char* name;
  const char* popup;
  int tag;
  MenuLayerId opens;
  int firstRegion, lastRegion;
  bool hanging;  // hangs below its point (anchor (0.5, 1)) rather than standing above it
  float x, dy;   // u; dy from the map's centre
};

// clang-format off
constexpr Continent kContinents[WorldOilReservesLayer::kContinentCount] = {
    {"Africa",        "worldoil_popup_africa.png",       WorldOilReservesLayer::kTagAfrica,       MenuLayerId::AfricaOilReserves,       80,  84,  true,  946,  -330},
    {"Australia",     "worldoil_popup_australia.png",    WorldOilReservesLayer::kTagAustralia,    MenuLayerId::AustraliaOilReserves,    85,  89,  true,  1240, -526},
    {"Asia",          "worldoil_popup_asia.png",         WorldOilReservesLayer::kTagAsia,         MenuLayerId::AsiaOilReserves,         90,  95,  false, 1280, 412},
    {"Europe",        "worldoil_popup_europe.png",       WorldOilReservesLayer::kTagEurope,       MenuLayerId::EuropeOilReserves,       96,  99,  false, 1030, 622},
    {"North America", "worldoil_popup_northamerica.png", WorldOilReservesLayer::kTagNorthAmerica, MenuLayerId::NorthAmericaOilReserves, 100, 104, false, 350,  480},
    {"South America", "worldoil_popup_southamerica.png", WorldOilReservesLayer::kTagSouthAmerica, MenuLayerId::SouthAmericaOilReserves, 105, 107, true,  350,  -528},
};
// clang-format on

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

engine::Label* SmallLabel(const std::string& text, engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create(style::kFontSmall, text, engine::Label::Alignment::Left);
  if (!label) return nullptr;
  label->setScale(kLabelScale);
  label->setAnchorPoint(anchor);
  return label;
}

// Overshoots a little and settles at scale 1, so the caller sets scale 0 first. Each node needs an
// action of its own, hence a new one per call.
engine::Action* PopInAction() {
  return engine::EaseBackOut::create(engine::ScaleTo::create(kShowSeconds, 1.0f));
}

// Accepts null, so a label that could not be created needs no check by the caller. The labels
// outlive OnHide, so a fade left from an earlier show is stopped before the new one starts from 0.
void FadeInFromClear(engine::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(kShowSeconds));
}

}  // namespace

bool WorldOilReservesLayer::init() {
  if (!OverlayLayer::init()) return false;
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetTitleDescriptionVisible(true);
  SetHeadSprite("head_bgline_worldoilreserves.png", kZHeadLine);
  if (Inset() > 0) CreateiPhoneXHeadSprite(kNotchColour, kZNotch);
  if (titleLabel) titleLabel->setString("WORLD OIL RESERVES");
  if (descriptionLabel)
    descriptionLabel->setString("Expand your oil industry, extract oil on all continents!");

  // clang-format off
  using L = WorldOilReservesLayer;
  static constexpr layout::NodeRow<L> kNodes[] = {
      Text(&L::controlledLabel_, "Controlled oil reserves:", kLabelScale).At(kAtRow, kControlledX).Anchor(kLabelLeft).Colour(kLabelColour).Z(kZLabels),
      Text(&L::percentLabel_, "0%", kLabelScale).At(kAtRow, kPercentX).Anchor(kLabelLeft).Colour(kLabelColour).Z(kZLabels),
      Box(&L::progressBackground_, style::kBlack, kBarWidth, kBarHeight).At(kAtRow, kBarX).Anchor({0, 0.5f}).Z(kZLabels),
      Box(&L::progressFill_, kLabelColour, kFillWidth, kFillHeight).At(kAtRow, kBarX + kBarBorder).Anchor({0, 0.5f}).Z(kZFill),
      Text(&L::productionLabel_, "Oil production: x1", kLabelScale).At(kAtProduction, kControlledX).Anchor(kLabelLeft).Colour(kLabelColour).Z(kZLabels),
  };
  // clang-format on
  const float u = U();
  const float top = Window().height - Inset();
  const engine::Vec2 origins[kOriginCount] = {{0, top - kRowDrop * u}, {0, top - kProductionDrop * u}};
  layout::BuildNodes(*this, kNodes, {origins, u}, [this](engine::Node* node, int z) { addChild(node, z); });
  // The bar's sprites are not required: UpdateProgress returns early when the fill is null.
  if (!controlledLabel_ || !percentLabel_ || !productionLabel_) return false;
  map_ = nullptr;
  popups_.fill(nullptr);
  nameLabels_.fill(nullptr);
  multiplierLabels_.fill(nullptr);
  return true;
}

void WorldOilReservesLayer::OnShow() {
  OverlayLayer::OnShow();
  const float u = U();
  const engine::Size size = Window();
  // The popups' dy counts from this height, so a change of kMapDY moves the map and the popups
  // together.
  const float mapY = size.height / 2 + kMapDY * u;
  map_ = engine::Sprite::create("worldoil_map.png");
  if (map_) {
    map_->setPosition({size.width / 2, mapY});
    addChild(map_, kZMap);
    map_->setScale(0);
    map_->runAction(PopInAction());
  }
  for (size_t i = 0; i < std::size(kContinents); ++i) {
    const Continent& c = kContinents[i];
    engine::Sprite* popup = engine::Sprite::create(c.popup);
    popups_[i] = popup;
    if (!popup) continue;
    popup->setTag(c.tag);
    // The anchor is the end that touches the continent's point, so the popup grows out of that
    // point as it scales up from 0.
    popup->setAnchorPoint(c.hanging ? engine::Vec2{0.5f, 1} : engine::Vec2{0.5f, 0});
    popup->setPosition({c.x * u, mapY + c.dy * u});
    addChild(popup, kZMap);
    // The labels lie across the popup's middle: the name left, the multiplier in the right end.
    const float width = popup->getContentSize().width;
    const float halfHeight = popup->getContentSize().height / 2;
    // The label line is half the height plus the gap away from the anchored end. With u = 1 and a
    // popup 200 high at y = 1000, it lies at 1000 + 100 + 22 = 1122 when standing and at 1000 -
    // 122 = 878 when hanging.
    const float labelY = c.hanging ? popup->getPositionY() - (halfHeight + kPopupLabelGap * u)
                                   : popup->getPositionY() + halfHeight + kPopupLabelGap * u;
    // The labels are children of the layer, not of the popup, so they do not scale with it and
    // stay when OnHide removes it. They are therefore made on the first show and reused later.
    if (!nameLabels_[i]) {
      nameLabels_[i] = SmallLabel(c.name, {0.5f, 0.6f});
      if (nameLabels_[i]) {
        // Centres the name in what the multiplier's end leaves free. With u = 1 and a width of
        // 600, that part is 600 - 228 = 372 wide, so the name sits 186 from the left edge and the
        // multiplier 114 from the right one.
        nameLabels_[i]->setPosition(
            {popup->getPositionX() - width / 2 + (width - kPopupFigureWidth * u) / 2, labelY});
        addChild(nameLabels_[i], kZPopupLabels);
      }
    }
    if (!multiplierLabels_[i]) {
      multiplierLabels_[i] = SmallLabel("x1", {0.5f, 0.6f});
      if (multiplierLabels_[i]) {
        multiplierLabels_[i]->setPosition(
            {popup->getPositionX() + width / 2 - kPopupFigureWidth * u / 2, labelY});
        addChild(multiplierLabels_[i], kZPopupLabels);
      }
    }
    // The text is set on each show, as control of regions may have changed since the label was
    // made.
    if (multiplierLabels_[i]) {
      char text[16];
      std::snprintf(text, sizeof text, "x%i", GetContinentProfitMultiplier(static_cast<int>(i)));
      multiplierLabels_[i]->setString(text);
    }
    FadeInFromClear(nameLabels_[i]);
    FadeInFromClear(multiplierLabels_[i]);
    popup->setScale(0);
    popup->runAction(PopInAction());
  }
  MainLayer* main = GetMainLayer();
  // Without a main layer this is 0, which hides the line just as a multiplier of 1 does.
  const unsigned long long world = main ? main->GetWorldOilProfitMultiplier() : 0;
  if (productionLabel_) {
    productionLabel_->setVisible(world >= 2);
    if (world >= 2) {
      char text[48];
      std::snprintf(text, sizeof text, "Oil production: x%llu", world);
      productionLabel_->setString(text);
    }
  }
  UpdateProgress();
  // Comes last, over a screen that is already filled in. While the dialog is visible, MenuCallback
  // ignores the popups.
  if (main && main->PlatformLevel(PlatformKind::Geo) == 0)
    ShowLockedDialog("BUILD THE GEOLOGIST & GEOPHYSICIST PLATFORM TO UNLOCK WORLD OIL RESERVES!");
}

void WorldOilReservesLayer::OnHide() {
  OverlayLayer::OnHide();
  if (map_) map_->removeFromParent();
  map_ = nullptr;
  // Taken by reference to the pointer, so that the array itself is cleared and keeps no pointer to
  // a removed sprite.
  for (engine::Sprite*& popup : popups_) {
    if (popup) popup->removeFromParent();
    popup = nullptr;
  }
}

void WorldOilReservesLayer::UpdateProgress() {
  MainLayer* main = GetMainLayer();
  if (!main || !progressFill_ || !percentLabel_) return;
  // Below one region the bar gets zero width but keeps its height, and the percentage is fixed at
  // 0.
  const int n = CountControlledOilReservesRegions(*main);
  const float u = U();
  if (n < 1) {
    progressFill_->setTextureRect({0, 0, 0, kFillHeight * u});
    percentLabel_->setString("0%");
    return;
  }
  const float share = float(n) / float(kOilReservesRegionCount);
  // The fill is anchored at its left end, so a wider rectangle extends it to the right. With 7 of
  // 28 regions it is 0.25 * 516 = 129 u wide.
  progressFill_->setTextureRect({0, 0, share * kFillWidth * u, kFillHeight * u});
  char text[16];
  // Rounded up, so a single region of 28 (3.57) already reads 4%. 27 regions (96.43) read 97%,
  // which leaves 100% to full control.
  std::snprintf(text, sizeof text, "%i%%", static_cast<int>(std::ceil(share * 100.0f)));
  percentLabel_->setString(text);
}

// Adds the increases instead of multiplying them: two controlled regions giving 2 and 3 make x5,
// not x6. A sum of 0 becomes 1, the factor that changes nothing.
int WorldOilReservesLayer::GetContinentProfitMultiplier(int continent) {
  MainLayer* main = GetMainLayer();
  if (!main || continent < 0 || continent >= kContinentCount) return 1;
  int sum = 0;
  const Continent& c = kContinents[static_cast<size_t>(continent)];
  for (int region = c.firstRegion; region <= c.lastRegion; ++region)
    if (IsOilReservesRegionControlledById(*main, region)) sum += GetControlOilReservesProfitIncrease(region);
  return sum == 0 ? 1 : sum;
}

// Gives null for a number out of range, and also before the first OnShow has made the labels.
engine::Label* WorldOilReservesLayer::GetMultiplierLabel(int continent) const {
  return continent >= 0 && continent < kContinentCount ? multiplierLabels_[static_cast<size_t>(continent)]
                                                       : nullptr;
}

void WorldOilReservesLayer::MenuCallback(engine::Node* sender) {
  // Keeps the layer alive to the end of the function, since its members are still used after the
  // base call and after ShowMenu.
  engine::RefPtr<WorldOilReservesLayer> keep(this);
  OverlayLayer::MenuCallback(sender);
  if (!sender || IsLockedDialogVisible() || !dynamic_cast<engine::Sprite*>(sender)) return;
  const int tag = sender->getTag();
  for (const Continent& c : kContinents) {
    // Tags outside the table fall through the loop without effect, so other sprites may send their
    // events here too.
    if (c.tag != tag) continue;
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(c.opens);
    PlaySound("bubble_tap");
    return;
  }
}

void WorldOilReservesLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Workplace);
}
