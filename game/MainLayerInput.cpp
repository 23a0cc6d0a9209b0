// Touches on the main screen: the head buttons, the page swipe and the tap on the oil.
#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/MainLayer.h"

namespace {

void PlaySound(const char* name) { sharedGameManager()->PlayAudio(name, false, 1.0f, false); }

}  // namespace

bool MainLayer::onTouchBegan(engine::Touch* touch) {
  if (!isVisible()) return false;
  // Under an open screen the main screen takes no touch at all.
  MenuScene* menus = sharedGameManager() ? sharedGameManager()->GetMenuScene() : nullptr;
  if (menus && menus->IsAnyOverlayMenuVisible()) return false;
  return MenuLayer::onTouchBegan(touch);
}

bool MainLayer::IsTouchInSwipeRegion(engine::Touch* touch) {
  // The head bar neither swipes the pages nor counts as a tap.
  return !head_.bar || !GameManagerBase::IsPointInSprite(touch->location, head_.bar, true, false);
}

void MainLayer::HandleOnTouchEndedWithoutPagesSwipe(engine::Touch* touch) {
  const int page = GetCurrentPage();
  PlatformPart* platform = GetPlatformLayer(page - 1);
  bool counts = platform && platform->GetPlatformState() == Working;
  // A new company taps on its first page before the oil derrick is built.
  if (page == 1) {
    PlatformPart* derrick = GetPlatformLayer(PlatformKind::OilDerrick);
    if (!derrick || (derrick->GetPlatformState() == ReadyToBuild && derrick->GetPlatformLevel() == 0))
      counts = true;
  }
  if (counts) TapOil(touch->location);
}

void MainLayer::MenuCallback(engine::Node* sender) {
  if (!dynamic_cast<engine::Sprite*>(sender) && !dynamic_cast<engine::Label*>(sender) &&
      std::string(sender ? sender->typeName() : "") != "MyMenuItem")
    return;
  MenuScene* menus = sharedGameManager()->GetMenuScene();
  const int tag = sender->getTag();
  auto openMenu = [&](MenuLayerId menuId) {
    if (menus) menus->ShowMenu(menuId);
    PlaySound("btn_icon_tap");
  };
  // The first platform after the current page's in kind order that meets the test.
  auto goToFirst = [&](auto&& test) {
    for (int kind = 0; kind < kPlatformKindCount; ++kind) {
      if (kind == GetCurrentPage() - 1 || !test(kind)) continue;
      SetSwipeCurrentPage(kind + 1, true);
      break;
    }
    PlaySound("select_tap");
  };
  switch (tag) {
    case MainHead::kTagNavigator:
      return openMenu(MenuLayerId::Navigator);
    case MainHead::kTagInvestors:
      return openMenu(MenuLayerId::Investors);
    case MainHead::kTagFriends:
      return openMenu(MenuLayerId::PlayWithFriends);
    case MainHead::kTagStockMarkets:
      return openMenu(MenuLayerId::StockMarkets);
    case MainHead::kTagFullStacks:
      return goToFirst([&](int kind) {
        PlatformEconomy* economy = GetPlatformEconomy(kind);
        return economy && economy->IsOilStackFull();
      });
    case MainHead::kTagRebuilds:
      return goToFirst([&](int kind) {
        PlatformPart* platform = GetPlatformLayer(kind);
        return platform && platform->GetPlatformState() == NeedsRebuild;
      });
    case MainReadyPopup::kTagClose:
      readyPopup_.suppressed = true;
      HideSwipeInfo();
      PlaySound("select_tap");
      return;
    default:
      return;
  }
}

void MainLayer::MenuOnSelectedCallback(engine::Node* sender) {
  const int tag = sender ? sender->getTag() : -1;
  if (tag == MainHead::kTagNavigator || tag == MainHead::kTagInvestors || tag == MainHead::kTagFriends)
    PlaySound("btn_icon_tap");
}
