/*
 * Plays the popup for a platform's milestone and pays its cash once per show.
 * SetMilestoneForPlatform comes first; OnShow then draws the investors' bonuses, fixes the pay and
 * starts the intro, and update steps from the intro to the arriving cash line to the paid state as
 * each animation runs out. The paid_ flag is shared by the ways the cash can come in: update at
 * the end of the sequence, or OnHide or the move to the background if one of them is earlier.
 */
#include "screens/MilestoneReachedLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/GameManager.h"
#include "game/GameStyle.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/ScreenMetrics.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

using layout::Picture;
using layout::Text;

// clang-format off
// Layout (u), from the window's middle.
constexpr float kPictureDY = 40;
constexpr float kTitleDY = 720;
constexpr float kCashLineDY = 620;
constexpr float kShareDY = -730;               // where the share button is made
constexpr float kShareRestDY = -720;           // where it comes to rest once the cash is paid
constexpr float kInvestorDY = -526;
constexpr float kInvestorPressedDY = -9;
constexpr float kTitleMargin = 80;             // a title this close to the window's width shrinks
// Scales.
constexpr float kLevelScale = 1.2f;
// The level number starts larger than its resting scale and shrinks to kLevelScale during the
// intro.
constexpr float kLevelStartScale = 2.0f;
constexpr float kTitleScale = 0.9f;
constexpr float kTitleLongScale = 0.8f;
constexpr float kCashLineScale = 0.8f;
constexpr float kInvestorLabelScale = 0.8f;
// Seconds.
constexpr float kIntroSeconds = 1.0f;
constexpr float kCashLineSeconds = 1.0f;
constexpr float kShareRiseSeconds = 2.0f;
constexpr float kInvestorPopSeconds = 0.5f;
constexpr float kElasticPeriod = 0.3f;
// Z orders.
constexpr int kZPicture = 62;
constexpr int kZLevel = 63;
constexpr int kZTexts = 62;
constexpr engine::Color3B kCashColour = style::kLightGreen;
// clang-format on

constexpr engine::Vec2 kTitleAnchor{0.5f, 0.55f};
// With x at 0 a label's position is its left edge, which LayOutCashLine relies on when it puts the
// parts side by side.
constexpr engine::Vec2 kLineAnchor{0, 0.55f};

// The first kinds' doubling investors start here, the late four's at the second number.
constexpr int kFirstKindsInvestor = 15;
constexpr int kLateKindsInvestor = 31;

constexpr auto& U = screen::Unit;

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

float ScaledWidth(const engine::Node* node) {
  return node ? node->getContentSize().width * node->getScaleX() : 0;
}

}  // namespace

bool MilestoneReachedLayer::init() {
  if (!NotificationLayer::init()) return false;
  const engine::Size size = Window();
  // clang-format off
  using L = MilestoneReachedLayer;
  static constexpr layout::NodeRow<L> kNodes[] = {
      Picture(&L::picture_, "milestone_reached.pvr").At(0, 0, kPictureDY).Z(kZPicture),
      Text(&L::levelLabel_, "", kLevelScale).At(0, 0, kPictureDY).Font(style::kFontBig).Anchor(kTitleAnchor).Z(kZLevel),
      Text(&L::titleLabel_, "REACHED", kTitleScale).At(0, 0, kTitleDY).Anchor(kTitleAnchor).Z(kZTexts),
      Text(&L::earnedLabel_, "You earned ", kCashLineScale).At(0, 0, kCashLineDY).Anchor(kLineAnchor).Z(kZTexts),
      Text(&L::cashLabel_, "100", kCashLineScale).At(0, 0, kCashLineDY).Anchor(kLineAnchor).Colour(kCashColour).Z(kZTexts),
      Picture(&L::cashIcon_, "icon_cash.pvr").At(0, 0, kCashLineDY).Anchor({0, 0.5f}).Z(kZTexts),
  };
  // clang-format on
  const engine::Vec2 origins[] = {{size.width / 2, size.height / 2}};
  layout::BuildNodes(*this, kNodes, {origins, U()}, [this](engine::Node* node, int z) { addChild(node, z); });
  // The two pictures may be missing: the code below tests them for null, and without picture_ the
  // intro just ends at once.
  return levelLabel_ && titleLabel_ && earnedLabel_ && cashLabel_;
}

void MilestoneReachedLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  NotificationLayer::CreateMenuItems(items);
  const engine::Size size = Window();
  const float u = U();
  if (MyMenuItem* share = CreateShareMenuItem("Show some love and share with friends",
                                              {size.width / 2, size.height / 2 + kShareDY * u}, kZScreenMenu))
    items.push_back(share);
  investorItem_ = MakeItem("btn_big_normal.png", "btn_big_selected.png", "", kTagInvestor,
                           {size.width / 2, size.height / 2 + kInvestorDY * u});
  // The popup works without this button, so a failure here leaves it null and OnShow and update
  // pass over it.
  if (!investorItem_) return;
  investorItem_->SetLabelText("Want to earn more cash from milestones?", style::kFontSmall);
  investorItem_->SetLabelScale(kInvestorLabelScale);
  investorItem_->SetLabelSelectedDeltaPosition({0, kInvestorPressedDY * u});
  items.push_back(investorItem_);
}

// --- the rules ---

int MilestoneReachedLayer::GetMilestoneInvestor(int kind) {
  // Maps a platform kind to the investor that doubles its milestones. Kinds before Monsters give
  // 15 + kind, so kind 2 gives 17. From Monsters on the count restarts at 31, so the kind after
  // Monsters gives 32. Any other number gives -1, which callers take as no investor.
  const int firstLate = ToInt(PlatformKind::Monsters);
  if (kind >= ToInt(PlatformKind::OilDerrick) && kind < firstLate) return kFirstKindsInvestor + kind;
  if (kind >= firstLate && kind < kPlatformKindCount) return kLateKindsInvestor + (kind - firstLate);
  return -1;
}

// Tripling replaces doubling and does not multiply with it: 5 cash with both flags set pays 15,
// not 30.
int MilestoneReachedLayer::GetMilestonePay(int cash, bool doubled, bool tripled) {
  return cash * (tripled ? 3 : doubled ? 2 : 1);
}

// Shows the sum when a bonus applies: 5 cash tripled reads "5x3=15 ", and without a bonus just "5
// ". The trailing space is the gap before the cash icon.
std::string MilestoneReachedLayer::GetCashText(int cash, bool doubled, bool tripled) {
  char text[64];
  if (tripled || doubled) {
    const int factor = tripled ? 3 : 2;
    std::snprintf(text, sizeof text, "%ix%i=%i ", cash, factor, GetMilestonePay(cash, doubled, tripled));
  } else {
    std::snprintf(text, sizeof text, "%i ", cash);
  }
  return text;
}

// Looks for an investor worth suggesting: the platform's own doubling one first, then the tripling
// one. The result is -1 once both are bought, and also without a main layer.
int MilestoneReachedLayer::GetInvestorToPresent(int kind) {
  MainLayer* main = GetMainLayer();
  if (!main) return -1;
  for (int investor : {GetMilestoneInvestor(kind), kTripleInvestor})
    if (investor >= 0 && !main->IsInvestorPurchased(investor)) return investor;
  return -1;
}

void MilestoneReachedLayer::SetMilestoneForPlatform(int kind, int milestone) {
  kind_ = kind;
  milestone_ = milestone;
}

// --- showing ---

void MilestoneReachedLayer::OnShow() {
  NotificationLayer::OnShow();
  scheduleUpdate();
  MainLayer* main = GetMainLayer();
  // Cleared first, since the flags of an earlier show would otherwise remain. Tripling needs a
  // remainder of 90 to 99 out of 0 to 99, which is about one show in ten.
  doubled_ = tripled_ = false;
  const int investor = GetMilestoneInvestor(kind_);
  doubled_ = investor >= 0 && IsInvestorActive(investor);
  // The chance is drawn only while its investor works, so the random sequence moves only then.
  if (IsInvestorActive(kTripleInvestor)) tripled_ = lrand48() % 100 >= 90;
  state_ = kStateIntro;
  SetShareMenuItemVisible(false);
  const int cash = main ? main->GetMilestoneCashWorth(milestone_) : 0;
  // Fixed for the whole show, so the cash paid is the sum on the line even if an investor's hire
  // runs out meanwhile.
  pay_ = GetMilestonePay(cash, doubled_, tripled_);
  // Without a main layer there is nothing to pay into, so the show counts as paid from the start.
  paid_ = main == nullptr;

  const engine::Size size = Window();
  const float u = U();
  if (levelLabel_)
    levelLabel_->setString(std::to_string(main ? main->GetMilestoneRequiredNumOfItems(milestone_) : 0));
  if (titleLabel_) {
    PlatformPart* platform = main ? main->GetPlatformLayer(kind_) : nullptr;
    titleLabel_->setString((platform ? platform->GetName(true) : std::string()) + " MILESTONE REACHED");
    // Back to the full scale before measuring, as an earlier long title may have left the smaller
    // one. In a window 1000 wide, with a unit of 1 and no inset, a title of 920 or more at this
    // scale is drawn at 0.8.
    titleLabel_->setScale(kTitleScale);
    const bool tooWide = ScaledWidth(titleLabel_) >= size.width - kTitleMargin * u - Inset();
    titleLabel_->setScale(tooWide ? kTitleLongScale : kTitleScale);
  }
  if (cashLabel_) cashLabel_->setString(GetCashText(cash, doubled_, tripled_));
  LayOutCashLine(size.width / 2 - CashLineWidth() / 2);
  for (engine::Node* node :
       {static_cast<engine::Node*>(earnedLabel_), static_cast<engine::Node*>(cashLabel_),
        static_cast<engine::Node*>(cashIcon_), static_cast<engine::Node*>(investorItem_)})
    if (node) node->setVisible(false);

  if (picture_) {
    picture_->stopAllActions();
    picture_->setScale(0);
    // The end of this action is what update waits for before it brings in the cash line.
    picture_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kIntroSeconds, 1.0f)));
  }
  if (levelLabel_) {
    levelLabel_->stopAllActions();
    levelLabel_->setScale(kLevelStartScale);
    levelLabel_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kIntroSeconds, kLevelScale)));
  }
  if (titleLabel_) {
    titleLabel_->stopAllActions();
    titleLabel_->setOpacity(0);
    titleLabel_->runAction(engine::FadeIn::create(kIntroSeconds));
  }
  PlaySound("milestone_reached");
}

float MilestoneReachedLayer::CashLineWidth() const {
  return ScaledWidth(earnedLabel_) + ScaledWidth(cashLabel_) +
         (cashIcon_ ? cashIcon_->getContentSize().width : 0);
}

// Sets the parts from left to right starting at x. Each takes its place from the one before, so
// the order matters: the icon reads the cash label's new position.
void MilestoneReachedLayer::LayOutCashLine(float x) {
  if (!earnedLabel_ || !cashLabel_) return;
  earnedLabel_->setPositionX(x);
  cashLabel_->setPositionX(x + ScaledWidth(earnedLabel_));
  if (cashIcon_) cashIcon_->setPositionX(cashLabel_->getPositionX() + ScaledWidth(cashLabel_));
}

// Moves the sequence on by at most one state per frame, and only while the popup is visible. The
// base update runs in either case.
void MilestoneReachedLayer::update(float dt) {
  if (isVisible()) {
    const engine::Size size = Window();
    const float u = U();
    if (state_ == kStateIntro && (!picture_ || picture_->getNumberOfRunningActions() == 0)) {
      state_ = kStateCashArriving;
      // The line starts off the left edge and springs in to the middle.
      LayOutCashLine(-CashLineWidth() / 2);
      // The move of half a window ends with the line centred: 400 wide in a window of 1000, its
      // left edge goes from -200 to 300 and its right edge to 700.
      for (engine::Node* node :
           {static_cast<engine::Node*>(earnedLabel_), static_cast<engine::Node*>(cashLabel_),
            static_cast<engine::Node*>(cashIcon_)}) {
        if (!node) continue;
        node->setVisible(true);
        node->stopAllActions();
        node->runAction(engine::EaseElasticOut::create(
            engine::MoveBy::create(kCashLineSeconds, {size.width / 2, 0}), kElasticPeriod));
      }
    } else if (state_ == kStateCashArriving &&
               (!earnedLabel_ || earnedLabel_->getNumberOfRunningActions() == 0)) {
      // Changed before anything else, so the payment and the button's rise are started in one
      // frame only.
      state_ = kStatePaid;
      if (MyMenuItem* share = GetShareMenuItem()) {
        SetShareMenuItemVisible(true);
        // Half its height below the window's bottom edge, so the button rises into view from just
        // outside.
        share->setPosition({size.width / 2, -GetSpriteHalfHeight(share)});
        RunShareMenuItemAction(engine::EaseElasticOut::create(
            engine::MoveTo::create(kShareRiseSeconds, {size.width / 2, size.height / 2 + kShareRestDY * u}),
            kElasticPeriod));
        UpdateShareMenuItem(true, true, true);
      }
      // Not saved here; OnHide saves when the popup leaves the screen.
      PayOnce(false);
      UpdateCash(true, true);
      // With both flags set both investors are already at work, so there is no one left to
      // suggest.
      if (investorItem_ && IsShowStockholderTipAllowed() && !(doubled_ && tripled_)) {
        investorItem_->setVisible(true);
        PopInNode(investorItem_, 1.0f, kInvestorPopSeconds);
      }
    }
  }
  NotificationLayer::update(dt);
}

// Adds the cash on the first call of a show and does nothing on later ones. With save set, the
// state is written only if this very call did the paying.
void MilestoneReachedLayer::PayOnce(bool save) {
  if (paid_) return;
  paid_ = true;
  MainLayer* main = GetMainLayer();
  if (!main) return;
  main->AddCash(pay_, true);
  if (save) main->SaveState(true, false);
}

// --- taps ---

void MilestoneReachedLayer::MenuCallback(engine::Node* sender) {
  // Keeps the popup alive to the end of the method, since opening the investors screen may release
  // it before the base call.
  engine::RefPtr<MilestoneReachedLayer> keep(this);
  if (sender && IsButtonSender(sender) && CanHandleMenuEvents() && !IsNotEnoughCashDialogVisible()) {
    if (sender->getTag() == kTagInvestor) {
      // With both bought the investors screen opens where it was.
      const int investor = GetInvestorToPresent(kind_);
      if (investor >= 0)
        ShowInvestor(investor, -1);
      else
        ShowInvestors();
    } else if (sender->getTag() == kTagShare) {
      Share();
    }
  }
  NotificationLayer::MenuCallback(sender);
}

// The level in the text is the one the milestone requires, not the platform's current count, and
// is 0 without a main layer.
void MilestoneReachedLayer::Share() {
  MainLayer* main = GetMainLayer();
  const std::string name = GetPlatformName(kind_);
  const int level = main ? main->GetMilestoneRequiredNumOfItems(milestone_) : 0;
  CaptureScreenAndShare("I reached a new " + name + " milestone in Gushmore Now " + name + " is at level " +
                            std::to_string(level) + " #gushmore",
                        "Gushmore", false);
}

// --- leaving ---

void MilestoneReachedLayer::OnHide() {
  const bool wasShown = isVisible();
  // Hidden by something else before the cash came in: it is paid now, and saved just below.
  PayOnce(false);
  // Saves even when update has already paid, because that payment was not written. PayOnce comes
  // before this, so a late payment is in the saved state too.
  if (wasShown)
    if (MainLayer* main = GetMainLayer()) main->SaveState(true, false);
  NotificationLayer::OnHide();
}

void MilestoneReachedLayer::OnApplicationEnterBackground() {
  NotificationLayer::OnApplicationEnterBackground();
  // The game may never come back: the cash goes in and is saved before it is left.
  if (isVisible()) PayOnce(true);
}

// Hands over the kind and the milestone before the popup shows, as OnShow works out the title, the
// level and the pay from them.
void ShowMilestonePopup(int kind, int milestone) {
  screens::ShowPrimed<MilestoneReachedLayer>(
      MenuLayerId::MilestoneReached,
      [&](MilestoneReachedLayer& popup) { popup.SetMilestoneForPlatform(kind, milestone); });
}

void RegisterMilestoneReachedLayer() {
  GameManager::RegisterScreen(MenuLayerId::MilestoneReached, [] { return MilestoneReachedLayer::create(); });
}
