// The main screen's ready-to-build popup (its nodes are MainReadyPopup's), and the overlay events
// the platform pages hear of.
#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/GameManagerBase.h"
#include "game/MainLayer.h"

namespace {

void PlaySound(const char* name) { sharedGameManager()->PlayAudio(name, false, 1.0f, false); }

// The platform pages hear of the overlays as the screens they are.
MenuLayer* PageOf(PlatformPart* platform) {
  return platform ? dynamic_cast<MenuLayer*>(platform->GetPlatformNode()) : nullptr;
}

}  // namespace

void MainLayer::ShowSwipeInfo() {
  engine::Label* friends = head_.friendsCountLabel;
  const float top = friends ? friends->getPosition().y : engine::Window::shared().visibleSize().height;
  PlatformPart* target = GetPlatformLayer(readyPopup_.targetKind);
  readyPopup_.Show(this, target ? target->GetName(true) : "", top);
  PlaySound("platform_readytobuild");
}

void MainLayer::OnOverlayMenuShow(int menuId) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (MenuLayer* page = PageOf(GetPlatformLayer(kind))) page->OnOverlayMenuShow(menuId);
}

void MainLayer::OnOverlayMenuHide(int menuId) {
  for (int kind = 0; kind < kPlatformKindCount; ++kind)
    if (MenuLayer* page = PageOf(GetPlatformLayer(kind))) page->OnOverlayMenuHide(menuId);
  ShowInterstitialAd(false);
}

void MainLayer::OnAchievementUnlocked(const char* /*name*/) { PlaySound("achievement_unlocked"); }
