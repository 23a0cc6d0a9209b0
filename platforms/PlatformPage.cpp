// The controls of a platform page: where each node sits, which of them each state shows, what the
// touchable ones do beyond the construction buttons, and the small animations and timers.
#include "platforms/PlatformPage.h"

#include <algorithm>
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
#include "game/Saturating.h"
#include "game/ScreenOpeners.h"
#include "platforms/PlatformHost.h"
#include "platforms/PlatformLayer.h"

namespace {

using style::kBlack;
using style::kInk;
using style::kWhite;
constexpr engine::Color3B kYellow = style::kOilYellow;
constexpr float kBarWidth = 180;
constexpr float kMilestoneFillInset = 6;
constexpr float kProgressWidth = 146;
constexpr float kTimeBarWidth = 838;
constexpr int kTagInfoButton = 47;
constexpr int kTagManagerIcon = 48;
constexpr int kTagPackage = 177;

PlatformPageServices g_defaultPageServices;
PlatformPageServices* g_pageServices = nullptr;

float U() { return scenery::Unit(); }

engine::Size Window() { return engine::Window::shared().visibleSize(); }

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

engine::Sprite* Rectangle(const engine::Color3B& colour, float w, float h,
                          engine::Vec2 anchor = {0.5f, 0.5f}) {
  engine::Sprite* sprite = scenery::MakeSprite("empty_texture.png");
  sprite->setColor(colour);
  sprite->setTextureRect({0, 0, w, h});
  sprite->setAnchorPoint(anchor);
  return sprite;
}

void Show(engine::Node* node, bool show) {
  if (node) node->setVisible(show);
}

void SetText(engine::Label* label, const std::string& text) {
  if (label && label->getString() != text) label->setString(text);
}

float Width(const engine::Node* node) { return node ? node->getContentSize().width * node->getScaleX() : 0; }

// Two nodes centred together on x as one group, the first left, gap apart.
void CentrePair(engine::Node* left, engine::Node* right, float x, float y, float gap) {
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
  char name[64];
  std::snprintf(name, sizeof name, "%02i_manager%02i_icon.png", kind + 1, number);
  return name;
}

double Now() {
  GameManagerBase* gm = GameManagerBase::Instance();
  return gm ? gm->GetTimeIntervalSinceOSRefDate() : 0;
}

// The main layer's record of the collect-oil tips: how many collections were made while one showed,
// and when the last was.
double g_lastCollectOilTipTime = 0;

}  // namespace

void PlatformLayer::SetPageServices(PlatformPageServices* services) { g_pageServices = services; }

PlatformPageServices& PlatformLayer::PageServices() {
  return g_pageServices ? *g_pageServices : g_defaultPageServices;
}

// --- building the page ---

void PlatformLayer::BuildPageNodes() {
  if (page_.built) return;
  page_.built = true;
  float u = U();
  engine::Size win = Window();
  float W = win.width;
  float H = win.height;
  float G = GetGroundPlatformTopY();
  float C = ContentDeltaY();
  auto add = [this](engine::Node* node, int z, bool visible = true) {
    if (!node) return;
    node->setVisible(visible);
    AddChildToClippingNode(node, z);
  };
  auto sprite = [](const char* file) { return scenery::MakeSprite(file); };

  // Name.
  page_.namePlate = Rectangle(kBlack, 500 * u, 76 * u);
  page_.namePlate->setOpacity(178);
  page_.namePlate->setPosition({W / 2, H - 500 * u - C});
  add(page_.namePlate, 45, false);
  page_.nameLabel = MakeLabel("PLATFORM NAME", 0.9f, {0.5f, 0.6f});
  if (page_.nameLabel) {
    page_.nameLabel->setColor(kWhite);
    page_.nameLabel->setString(GetName(true));
    page_.nameLabel->setPosition(page_.namePlate->getPosition());
  }
  add(page_.nameLabel, 46, false);

  // The main button: the button the platform already has, in its menu on the page, placed in the band
  // under the ground.
  if (buttonMenu_ && buttonMenu_->getParent() != GetPageParent()) {
    buttonMenu_->retain();
    buttonMenu_->removeFromParent(false);
    AddChildToClippingNode(buttonMenu_, 45);
    buttonMenu_->release();
  }
  float bandBottom = AppConfig::Instance()->getEnableBannerAds() ? 180 * u : 0;
  engine::Vec2 buttonAt{W / 2, (G - 184 * u + bandBottom) / 2};
  if (mainButton_) {
    mainButton_->setPosition(buttonAt);
    engine::Size size = mainButton_->getContentSize();
    page_.buttonLabel = MakeLabel("BUILD", 0.8f);
    if (page_.buttonLabel) {
      page_.buttonLabel->setColor(kBlack);
      page_.buttonLabel->setPosition({size.width / 2, size.height / 2 + 16 * u});
      mainButton_->addChild(page_.buttonLabel, 1);
    }
    page_.priceLabel = MakeLabel("0", 0.7f);
    if (page_.priceLabel) mainButton_->addChild(page_.priceLabel, 1);
  }
  page_.priceIcon = sprite("icon_oil.pvr");
  page_.priceIcon->setColor(kBlack);
  page_.priceIcon->setScale(0.6f);
  page_.priceIcon->setAnchorPoint({1, 0.5f});
  page_.priceIcon->setPosition({buttonAt.x, buttonAt.y - 12 * u});
  add(page_.priceIcon, 46, false);

  // Production rate.
  page_.rateIcon = sprite("icon_oil.pvr");
  page_.rateIcon->setScale(0.7f);
  add(page_.rateIcon, 45, false);
  page_.rateLabel = MakeLabel("0", 0.7f);
  add(page_.rateLabel, 45, false);
  CentrePair(page_.rateIcon, page_.rateLabel, W / 2, H - 166 * u - C, 12 * u);

  // The oil stack.
  engine::Vec2 base{W - 88 * u, G + 320 * u};
  page_.stack = sprite("hud_oil_capacity.png");
  page_.stack->setColor(kBlack);
  page_.stack->setOpacity(76);
  page_.stack->setAnchorPoint({0.5f, 0});
  page_.stack->setPosition(base);
  page_.stack->setTag(kTagOilStack);
  add(page_.stack, 47, false);
  page_.stackFill = sprite("hud_oil_capacity.png");
  page_.stackFill->setColor(kInk);
  page_.stackFill->setAnchorPoint({0.5f, 0});
  page_.stackFill->setPosition(base);
  add(page_.stackFill, 46, false);
  page_.stackLabel = MakeLabel("0", 0.6f, {0.5f, 0.6f});
  if (page_.stackLabel) {
    page_.stackLabel->setColor(kInk);
    page_.stackLabel->setPosition({base.x, base.y - 58 * u});
  }
  add(page_.stackLabel, 45, false);
  page_.infoButton = sprite("icon_questionmark.png");
  page_.infoButton->setScale(0.75f);
  page_.infoButton->setPosition({base.x, base.y - 140 * u});
  page_.infoButton->setTag(kTagInfoButton);
  add(page_.infoButton, 45, false);
  page_.fullSign = sprite("hud_milestones.png");
  page_.fullSign->setScale(0.5f);
  page_.fullSign->setPosition({base.x, base.y + 270 * u});
  add(page_.fullSign, 45, false);
  page_.fullLabel = MakeLabel("FULL", 0.6f, {0.5f, 0.6f});
  if (page_.fullLabel) page_.fullLabel->setPosition(page_.fullSign->getPosition());
  add(page_.fullLabel, 46, false);

  // Milestones.
  engine::Vec2 badge{W - 144 * u, H - 200 * u - C};
  page_.milestoneBadge = sprite("hud_milestones.png");
  page_.milestoneBadge->setPosition(badge);
  add(page_.milestoneBadge, 45);
  page_.milestoneLabel = MakeLabel("0/0", 0.6f, {0.5f, 0.6f});
  if (page_.milestoneLabel) page_.milestoneLabel->setPosition({badge.x, badge.y + 20 * u});
  add(page_.milestoneLabel, 46);
  page_.milestoneBar = Rectangle(kBlack, kBarWidth * u, 38 * u, {0, 0.5f});
  page_.milestoneBar->setPosition({badge.x - kBarWidth * u / 2, badge.y - 32 * u});
  add(page_.milestoneBar, 46);
  page_.milestoneFill = Rectangle({164, 240, 22}, 90 * u, 26 * u, {0, 0.5f});
  page_.milestoneFill->setPosition({badge.x - kBarWidth * u / 2 + kMilestoneFillInset * u, badge.y - 32 * u});
  add(page_.milestoneFill, 47);

  // Managers.
  engine::Vec2 manager{W - 96 * u, H - 382 * u - C};
  page_.managerIcon = scenery::MakeSprite(ManagerIconName(Kind, 1).c_str());
  page_.managerIcon->setPosition(manager);
  page_.managerIcon->setTag(kTagManagerIcon);
  add(page_.managerIcon, 45, false);
  page_.managerCountBadge = sprite("hud_icon_friends_count.png");
  page_.managerCountBadge->setPosition({manager.x - 2 * u, manager.y - 96 * u});
  add(page_.managerCountBadge, 46, false);
  page_.managerCountLabel = MakeLabel("0/0", 0.6f, {0.5f, 0.6f});
  if (page_.managerCountLabel) page_.managerCountLabel->setPosition(page_.managerCountBadge->getPosition());
  add(page_.managerCountLabel, 47, false);
  page_.hireHint = sprite("popup_hireme.png");
  page_.hireHint->setPosition({manager.x - 92 * u, manager.y + 32 * u});
  add(page_.hireHint, 47, false);

  // Production progress.
  page_.progressBar = Rectangle(kBlack, kProgressWidth * u, 16 * u, {0, 0.5f});
  page_.progressBar->setOpacity(76);
  page_.progressBar->setPosition({base.x - kProgressWidth * u / 2, base.y - 12 * u});
  add(page_.progressBar, 45, false);
  page_.progressFill = Rectangle(kInk, kProgressWidth * u, 16 * u, {0, 0.5f});
  page_.progressFill->setPosition(page_.progressBar->getPosition());
  add(page_.progressFill, 46, false);

  // Construction panel.
  engine::Vec2 panel{W / 2, G + 0.45f * (H - 100 * u - G)};
  page_.watchVideo = sprite("hud_icon_build_watchad.pvr");
  page_.watchVideo->setPosition({panel.x - 230 * u, panel.y + 250 * u});
  page_.watchVideo->setTag(kTagFinishByVideo);
  add(page_.watchVideo, 45, false);
  page_.toFinishLabel = MakeLabel("to finish", 0.6f);
  if (page_.toFinishLabel) page_.toFinishLabel->setPosition({panel.x - 230 * u, panel.y + 250 * u - 64 * u});
  add(page_.toFinishLabel, 46, false);
  page_.finishForCash = sprite("hud_icon_build_finish.pvr");
  page_.finishForCash->setPosition({panel.x + 230 * u, panel.y + 250 * u});
  page_.finishForCash->setTag(kTagFinishForCash);
  add(page_.finishForCash, 45, false);
  page_.cashIcon = sprite("hud_icon_build_finish_cash.pvr");
  page_.cashIcon->setPosition({panel.x + 230 * u + 44 * u, panel.y + 250 * u - 106 * u});
  add(page_.cashIcon, 46, false);
  page_.cashPriceLabel = MakeLabel("0", 0.7f);
  if (page_.cashPriceLabel)
    page_.cashPriceLabel->setPosition({panel.x + 230 * u, panel.y + 250 * u - 32 * u});
  add(page_.cashPriceLabel, 46, false);
  page_.panel = Rectangle(kWhite, 848 * u, 100 * u);
  page_.panel->setPosition(panel);
  add(page_.panel, 45, false);
  page_.timeBarBack = Rectangle(kInk, kTimeBarWidth * u, 90 * u);
  page_.timeBarBack->setPosition(panel);
  add(page_.timeBarBack, 46, false);
  page_.timeBarFill = Rectangle({232, 76, 61}, 400 * u, 90 * u, {0, 0.5f});
  page_.timeBarFill->setPosition({panel.x - kTimeBarWidth * u / 2, panel.y});
  add(page_.timeBarFill, 47, false);
  page_.timeLabel = MakeLabel("14m 57s", 0.8f);
  if (page_.timeLabel) page_.timeLabel->setPosition(panel);
  add(page_.timeLabel, 48, false);
  page_.tapButton = sprite("hud_icon_tap.pvr");
  page_.tapButton->setPosition({panel.x, panel.y - 300 * u});
  page_.tapButton->setTag(kTagSpeedUp);
  add(page_.tapButton, 45, false);

  // Info popup.
  engine::Vec2 popup{base.x - 78 * u, base.y + 140 * u};
  page_.infoPopup = sprite("popup_info.png");
  page_.infoPopup->setFlippedX(true);
  page_.infoPopup->setAnchorPoint({1, 0.78f});
  page_.infoPopup->setPosition(popup);
  add(page_.infoPopup, 48, false);
  // The left column of the bubble starts 690u left of its anchor: its labels grow rightwards, the
  // hint hangs from its line 110u below "Capacity:".
  engine::Vec2 capacityAt{popup.x - 690 * u, popup.y + 26 * u};
  const engine::Vec2 leftColumn{0, 0.5f};
  page_.capacityTitle = MakeLabel("Capacity:", 0.6f, leftColumn);
  if (page_.capacityTitle) page_.capacityTitle->setPosition(capacityAt);
  add(page_.capacityTitle, 49, false);
  page_.capacityIcon = sprite("icon_oil.pvr");
  page_.capacityIcon->setScale(0.5f);
  page_.capacityIcon->setColor(kYellow);
  add(page_.capacityIcon, 50, false);
  page_.capacityValue = MakeLabel("0", 0.5f);
  if (page_.capacityValue) page_.capacityValue->setColor(kYellow);
  add(page_.capacityValue, 50, false);
  page_.timeToFullTitle = MakeLabel("Time to full:", 0.6f, leftColumn);
  if (page_.timeToFullTitle) page_.timeToFullTitle->setPosition({capacityAt.x, capacityAt.y - 60 * u});
  add(page_.timeToFullTitle, 49, false);
  page_.timeToFullValue = MakeLabel("00:00", 0.5f);
  if (page_.timeToFullValue) {
    page_.timeToFullValue->setColor(kYellow);
    page_.timeToFullValue->setPosition({popup.x - 250 * u, capacityAt.y - 60 * u});
  }
  add(page_.timeToFullValue, 50, false);
  page_.capacityHint =
      MakeLabel("Level up to increase oil stack capacity or hire investors!", 0.5f, {0, 1}, 640 * u / 0.5f);
  if (page_.capacityHint) page_.capacityHint->setPosition({capacityAt.x, capacityAt.y - 110 * u});
  add(page_.capacityHint, 49, false);

  // Lock, construction band, town-unlock message.
  page_.lockIcon = sprite("icon_locked.pvr");
  page_.lockIcon->setPosition(page_.tapButton->getPosition());
  add(page_.lockIcon, 45, false);
  page_.constructionBand = Rectangle(kInk, 880 * u, 140 * u);
  page_.constructionBand->setPosition(buttonAt);
  add(page_.constructionBand, 45, false);
  page_.constructionLabel = MakeLabel("UNDER CONSTRUCTION", 0.8f);
  if (page_.constructionLabel) page_.constructionLabel->setPosition(buttonAt);
  add(page_.constructionLabel, 46, false);
  page_.townBand = Rectangle(kInk, 880 * u, 140 * u);
  page_.townBand->setPosition(buttonAt);
  add(page_.townBand, 45, false);
  page_.townLabel = MakeLabel("", 0.75f, {0.55f, 0.5f}, 800 * u / 0.75f);
  if (page_.townLabel) page_.townLabel->setPosition(buttonAt);
  add(page_.townLabel, 46, false);

  // Jackhammer workers on the ground line.
  for (int i = 0; i < 2; ++i) {
    engine::Sprite* worker = sprite("jackhammer_dude_1.pvr");
    worker->setAnchorPoint({0.5f, 0});
    float offset = (300 + 200 * scenery::Random()) * u;
    worker->setPosition({i == 0 ? offset : W - offset, G});
    page_.workers[i] = worker;
    add(worker, 24, false);
    engine::Animation* frames = engine::AnimationCache::shared().getAnimation("jackhammer_dude");
    if (!frames)
      frames = engine::Animation::createWithFiles({"jackhammer_dude_1.pvr", "jackhammer_dude_2.pvr"}, 0.07f);
    engine::Action* animation =
        frames ? engine::RepeatForever::create(engine::Animate::create(frames)) : nullptr;
    if (animation) animation->retain();
    page_.workerAnimations[i] = animation;
  }

  // The platform's least controls give way to these: its state changes now drive the real nodes.
  for (engine::Node** slot : {&oilStack_, &speedUp_, &finishForCash_, &finishByVideo_})
    if (*slot && (*slot)->getParent()) (*slot)->removeFromParent();
  oilStack_ = page_.stack;
  speedUp_ = page_.tapButton;
  finishForCash_ = page_.finishForCash;
  finishByVideo_ = page_.watchVideo;
}

// --- state ---

void PlatformLayer::ApplyPageState() {
  if (!page_.built) return;
  bool entersConstruction = State == UnderConstruction && page_.shownState != UnderConstruction;
  page_.shownState = State;
  SetVisibleOilStack(false);
  SetVisibleProduceOilProgress(false);
  SetVisibleMenu(false);
  SetVisibleUnderConstruction(false);
  SetVisibleLocked(false);
  SetVisibleMilestones(true);
  SetVisibleManagers(NumOfItems != 0);
  switch (State) {
    case ReadyToBuild:
      SetVisibleMenu(true);
      SetText(page_.buttonLabel, "BUILD");
      LayoutMainButton(!BuildPrice.IsZero());
      break;
    case Locked:
      SetVisibleLocked(true);
      SetVisibleMilestones(false);
      ShowTownUnlockIfNeeded();
      break;
    case UnderConstruction:
      SetVisibleUnderConstruction(true);
      std::snprintf(key_, sizeof key_, "%i", GetFinishBuildPrice());
      SetText(page_.cashPriceLabel, key_);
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
  if (entersConstruction) ShowUnderConstruction();
  UpdateProductionRateLabel();
  UpdateMilestone();
  UpdateManager();
}

void PlatformLayer::ResetPage() {
  HideCollectOilTip();
  HideInfoOilStackCapacity();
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
  Show(page_.priceIcon, showPrice && mainButton_->isVisible());
  if (!showPrice) return;
  const BigNumber& price = State == Working        ? GetLevelUpPrice()
                           : State == NeedsRebuild ? GetRebuildPrice()
                                                   : BuildPrice;
  FormatCashTextShortWithPostfix(price, pageText_);
  SetText(page_.priceLabel, pageText_);
  // The price and its icon centred together under the label; the icon lives on the page.
  float iconWidth = Width(page_.priceIcon);
  float priceWidth = Width(page_.priceLabel);
  float gap = 12 * u;
  float left = centre.x - (iconWidth + gap + priceWidth) / 2;
  if (page_.priceLabel) {
    page_.priceLabel->setAnchorPoint({0, 0.5f});
    page_.priceLabel->setPosition({left + iconWidth + gap, centre.y - 12 * u});
  }
  engine::Vec2 at = mainButton_->getPosition();
  page_.priceIcon->setPosition({at.x - size.width / 2 + left + iconWidth, at.y - 12 * u});
}

engine::Vec2 PlatformLayer::GetLevelUpMenuItemPosition() const {
  return mainButton_ ? mainButton_->getPosition() : engine::Vec2();
}

// --- visibility groups ---

void PlatformLayer::SetVisibleOilStack(bool show) {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.stack), static_cast<engine::Node*>(page_.stackFill),
        static_cast<engine::Node*>(page_.stackLabel), static_cast<engine::Node*>(page_.infoButton)})
    Show(node, show);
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
  Show(page_.timeBarFill, false);
  if (show) return;
  for (engine::Node*& spark : page_.sparks) {
    if (!spark) continue;
    if (auto* emitter = dynamic_cast<engine::ParticleEmitter*>(spark)) emitter->stopSystem();
    spark->removeFromParent();
    spark = nullptr;
  }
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
  Show(page_.hireHint, false);
}

void PlatformLayer::ShowUnderConstruction() {
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.panel), static_cast<engine::Node*>(page_.timeBarBack),
        static_cast<engine::Node*>(page_.watchVideo), static_cast<engine::Node*>(page_.finishForCash),
        static_cast<engine::Node*>(page_.cashIcon), static_cast<engine::Node*>(page_.tapButton),
        static_cast<engine::Node*>(page_.constructionBand)}) {
    if (!node) continue;
    node->stopAllActions();
    node->setScale(0);
    node->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)));
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(page_.timeLabel), static_cast<engine::Node*>(page_.toFinishLabel),
        static_cast<engine::Node*>(page_.cashPriceLabel),
        static_cast<engine::Node*>(page_.constructionLabel)}) {
    if (!node) continue;
    node->setOpacity(0);
    node->runAction(engine::FadeIn::create(0.5f));
  }
  for (engine::Sprite* worker : page_.workers) {
    if (!worker) continue;
    worker->setTexture(std::string("jackhammer_dude_1.pvr"));
    worker->stopAllActions();
    worker->setScale(0);
    worker->runAction(engine::ScaleTo::create(0.5f, 1));
  }
}

void PlatformLayer::ShowTownUnlockMessage(const char* text) {
  SetText(page_.townLabel, text ? text : "");
  Show(page_.townBand, true);
  Show(page_.townLabel, true);
}

void PlatformLayer::ShowTownUnlockIfNeeded() {
  MainLayer* main = Main();
  if (!main || Kind < ToInt(PlatformKind::Monsters)) return;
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
  if (State != Working) {
    Show(page_.nameLabel, false);
    Show(page_.namePlate, false);
    return;
  }
  ShowPlatformName();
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
  page_.namePlate->setOpacity(178);
  page_.namePlate->stopAllActions();
  page_.namePlate->setScale(1.4f);
  page_.namePlate->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(0.6f, 1.0f)));
  if (page_.nameLabel) {
    page_.nameLabel->setVisible(true);
    page_.nameLabel->setOpacity(255);
    page_.nameLabel->stopAllActions();
    page_.nameLabel->setScale(0);
    page_.nameLabel->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 0.9f)));
  }
  page_.nameShownTime = 0;
}

void PlatformLayer::ShowHireManagerHint() {
  if (!page_.hireHint) return;
  page_.hireHint->stopAllActions();
  page_.hireHint->setVisible(true);
  page_.hireHint->setScale(0);
  page_.hireHint->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.4f, 1)));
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
    double share = t > 0 ? (t - ProduceOilTimeLeft) / t : 0;
    share = std::clamp(share, 0.0, 1.0);
    page_.progressFill->setTextureRect({0, 0, static_cast<float>(w * share), h});
    page_.progressFill->setAnchorPoint({0, 0.5f});
    page_.progressFill->setPosition(left);
    page_.sweepFlip = false;
    page_.sweepPosition = 0;
    page_.sweepDirection = 1;
    return;
  }
  // Passes too short to see: the fill sweeps to and fro instead.
  if (!IsOilStackFull()) {
    float dt = GetFrameTimeStep();
    page_.sweepPosition += page_.sweepDirection * (w / 2 + w / 2 * static_cast<float>(10 - 100 * t)) * dt;
    if (page_.sweepPosition >= w) {
      page_.sweepPosition = w;
      page_.sweepDirection = -page_.sweepDirection;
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
  float h = size.height * static_cast<float>(p) / 100;
  // The bottom p percent of the picture, standing on the stack's base.
  page_.stackFill->setTextureRect({0, size.height - h, size.width, h});
  page_.stackFill->setVisible(p > 0 && page_.stack->isVisible());
  FormatCashTextShortWithPostfix(OilOnStack, pageText_);
  SetText(page_.stackLabel, pageText_);
}

void PlatformLayer::UpdateMilestone() {
  if (!page_.milestoneLabel && !page_.milestoneFill) return;
  int n = Host().GetMilestonesReachedForPlatform(Kind);
  int level = NumOfItems;
  if (n >= kMilestoneCount) {
    Show(page_.milestoneFill, false);
    std::snprintf(key_, sizeof key_, "%i", level);
    SetText(page_.milestoneLabel, key_);
    return;
  }
  int from = n > 0 ? Host().GetMilestoneRequiredNumOfItems(n) : 0;
  int to = Host().GetMilestoneRequiredNumOfItems(n + 1);
  std::snprintf(key_, sizeof key_, "%i/%i", level, to);
  SetText(page_.milestoneLabel, key_);
  float share = to > from ? static_cast<float>(level - from) / static_cast<float>(to - from) : 0;
  share = std::clamp(share, 0.0f, 1.0f);
  float u = U();
  float width = (kBarWidth - 2 * kMilestoneFillInset) * u * share;
  if (page_.milestoneFill) {
    engine::Rect rect = page_.milestoneFill->getTextureRect();
    page_.milestoneFill->setTextureRect({0, 0, width, rect.size.height});
    if (page_.milestoneBadge) page_.milestoneFill->setVisible(page_.milestoneBadge->isVisible());
  }
}

void PlatformLayer::UpdateManager() {
  if (!page_.managerIcon) return;
  int m = std::clamp(Host().GetManagersCount(Kind), 0, 9);
  std::snprintf(key_, sizeof key_, "%i/%i", m, 9);
  SetText(page_.managerCountLabel, key_);
  std::string name = ManagerIconName(Kind, m < 9 ? m + 1 : 9);
  if (GameManagerBase* gm = GameManagerBase::Instance())
    gm->SpriteSetTexture(page_.managerIcon, name);
  else
    page_.managerIcon->setTexture(name);
}

void PlatformLayer::ShowOilStackFull(bool show) {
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
}

void PlatformLayer::OnFillDropLanded() {
  // The drop's oil reaches the stack a moment after the drop is seen there.
  page_.tipPending = true;
}

void PlatformLayer::HideCollectOilTip() {
  if (!page_.hand) return;
  page_.hand->removeFromParent();
  page_.hand = nullptr;
}

bool PlatformLayer::IsCollectOilTipVisible() const { return page_.hand && page_.hand->isVisible(); }

// --- touches ---

void PlatformLayer::PageMenuCallback(engine::Node* sender) {
  if (!sender) return;
  switch (sender->getTag()) {
    case kTagInfoButton:
      if (!IsInfoOilStackCapacityVisible()) {
        ShowInfoOilStackCapacity();
        Host().PlaySound("select_tap");
      }
      break;
    case kTagManagerIcon:
      ShowManagers(Kind, true);
      Host().PlaySound("btn_icon_tap");
      break;
    case kTagPackage:
      PageServices().TouchPackage(this);
      break;
    default:
      break;
  }
}

void PlatformLayer::MenuOnSelectedCallback(engine::Node* sender) {
  if (sender && sender->getTag() == kTagMainButton) PlaySound("btn_tap");
}

bool PlatformLayer::HandleTouchesForPage(engine::Touch* touch) {
  bool popupWasOpen = IsInfoOilStackCapacityVisible();
  bool tipShown = IsCollectOilTipVisible();
  bool hadOil = !OilOnStack.IsZero();
  bool result = HandleTouchForChildren(touch, this);
  // Any touch on the page closes an open info popup; the info button only opens it.
  if (popupWasOpen) HideInfoOilStackCapacity();
  if (tipShown && hadOil && OilOnStack.IsZero()) {
    // The stack was collected while the hand pointed at it.
    HideCollectOilTip();
    if (MainLayer* main = Main())
      main->setCollectOilTipCount(SaturatingIncrement(main->getCollectOilTipCount()));
    g_lastCollectOilTipTime = Now();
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
      if (!page_.handPulse) {
        page_.handPulse = engine::EaseBackOut::create(engine::ScaleTo::create(0.6f, 1));
        if (page_.handPulse) page_.handPulse->retain();
      }
      if (page_.handPulse) page_.hand->runAction(page_.handPulse);
    }
  }
  if (OilOnStack != page_.lastStack) {
    UpdateOilStackCapacityFill();
    page_.lastStack.Set(OilOnStack);
  }
  if (page_.tipPending && !OilOnStack.IsZero()) {
    page_.tipPending = false;
    MainLayer* main = Main();
    if (State == Working && !page_.hand && !IsOilStackFull() && main && main->getCollectOilTipCount() <= 4 &&
        Now() - g_lastCollectOilTipTime > 15)
      ShowCollectOilTip();
  }

  if (IsInfoOilStackCapacityVisible()) UpdateInfoOilStackCapacity();
  if (State == Working && page_.progressFill && page_.progressFill->isVisible()) UpdateProduceOilProgress();

  // The construction countdown's display.
  if (State == UnderConstruction && page_.timeLabel) {
    double ms = std::clamp(static_cast<double>(TMinusUnderConstruction) * 1000.0, 0.0, 2147483647.0);
    char time[64];
    GameManagerBase::FormatTimeText(static_cast<int>(ms), time, sizeof time, false, false, true, true);
    SetText(page_.timeLabel, time);
    float share = UnderConstructionTime > 0 ? TMinusUnderConstruction / UnderConstructionTime : 0;
    share = std::clamp(share, 0.0f, 1.0f);
    page_.timeBarFill->setTextureRect(
        {0, 0, kTimeBarWidth * U() * share, page_.timeBarFill->getTextureRect().size.height});
    page_.timeBarFill->setVisible(page_.panel->getNumberOfRunningActions() == 0);
    std::snprintf(key_, sizeof key_, "%i", GetFinishBuildPrice());
    SetText(page_.cashPriceLabel, key_);
    // Workers that stand still start hammering, with their sparks.
    for (int i = 0; i < 2; ++i) {
      engine::Sprite* worker = page_.workers[i];
      if (!worker || !page_.workerAnimations[i] || worker->getNumberOfRunningActions() > 0) continue;
      worker->runAction(page_.workerAnimations[i]);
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
  if (held && !page_.buttonHeld) MenuOnSelectedCallback(mainButton_);
  page_.buttonHeld = held;

  // The price icon follows the button down while it is held.
  if (mainButton_ && page_.priceIcon && page_.priceIcon->isVisible())
    page_.priceIcon->setPositionY(mainButton_->getPositionY() - (mainButton_->isSelected() ? 32 : 12) * U());
}
