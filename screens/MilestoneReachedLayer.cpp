#include "screens/MilestoneReachedLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenOpeners.h"
#include "screens/ScreenSupport.h"

namespace {

// The investor whose work gives every milestone a one-in-ten chance to pay three times.
constexpr int kMilestoneTripleInvestor = 41;
// The first kinds' doubling investors start here, the late four's at the second number.
constexpr int kFirstKindsInvestor = 15;
constexpr int kLateKindsInvestor = 31;

}  // namespace

bool MilestoneReachedLayer::init() {
  if (!NotificationLayer::init()) return false;
  AddTitle("REACHED");
  const engine::Size size = engine::Window::shared().visibleSize();
  AddMenuItem(
      CreateShareMenuItem("Show some love and share with friends", {size.width / 2, 200}, kZScreenMenu));
  UpdateShareMenuItem(true, true, true);
  return true;
}

void MilestoneReachedLayer::MenuCallback(engine::Node* sender) {
  if (sender && sender->getTag() == kTagShare && !IsNotEnoughCashDialogVisible())
    CaptureScreenAndShare("Show some love and share with friends", "", false);
  NotificationLayer::MenuCallback(sender);
}

int MilestoneReachedLayer::GetMilestoneInvestor(int kind) {
  const int firstLate = ToInt(PlatformKind::Monsters);
  if (kind >= ToInt(PlatformKind::OilDerrick) && kind < firstLate) return kFirstKindsInvestor + kind;
  if (kind >= firstLate && kind < kPlatformKindCount) return kLateKindsInvestor + (kind - firstLate);
  return -1;
}

void MilestoneReachedLayer::SetMilestoneForPlatform(int kind, int milestone) {
  kind_ = kind;
  milestone_ = milestone;
}

void MilestoneReachedLayer::OnShow() {
  NotificationLayer::OnShow();
  MainLayer* main = GameManager::GetMainLayer();
  doubled_ = tripled_ = false;
  paidCash_ = 0;
  paid_ = true;
  if (!main) return;
  requiredItems_ = main->GetMilestoneRequiredNumOfItems(milestone_);
  const int cash = main->GetMilestoneCashWorth(milestone_);
  const int investor = GetMilestoneInvestor(kind_);
  doubled_ = investor >= 0 && main->IsInvestorActive(investor);
  // The chance is drawn only while its investor works, so the random sequence moves only then.
  if (main->IsInvestorActive(kMilestoneTripleInvestor)) tripled_ = lrand48() % 100 >= 90;
  paidCash_ = cash * (tripled_ ? 3 : doubled_ ? 2 : 1);
  main->AddCash(paidCash_, true);
  if (engine::Label* title = GetTitleLabel()) {
    char text[64];
    std::snprintf(text, sizeof text, "%i REACHED", requiredItems_);
    title->setString(text);
  }
  screens::Play("milestone_reached");
}

void MilestoneReachedLayer::OnHide() {
  const bool wasShown = isVisible();
  NotificationLayer::OnHide();
  if (!wasShown) return;
  if (MainLayer* main = GameManager::GetMainLayer()) main->SaveState(true, false);
}

void ShowMilestonePopup(int kind, int milestone) {
  screens::ShowPrimed<MilestoneReachedLayer>(
      MenuLayerId::MilestoneReached,
      [&](MilestoneReachedLayer& popup) { popup.SetMilestoneForPlatform(kind, milestone); });
}

void RegisterMilestoneReachedLayer() {
  GameManager::RegisterScreen(MenuLayerId::MilestoneReached, [] { return MilestoneReachedLayer::create(); });
}
