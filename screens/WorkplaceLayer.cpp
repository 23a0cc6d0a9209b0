#include "screens/WorkplaceLayer.h"

#include "engine/Label.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"

namespace {

// Layout: one column of tiles under the head, each a tap area with its caption.
constexpr float kTileWidth = 900;
constexpr float kTileHeight = 220;
constexpr float kFirstTileDrop = 420;
constexpr float kTileStep = 280;
constexpr int kCaptionZ = 69;

struct Tile {
  int tag;
  const char* caption;
  MenuLayerId opens;
};

// clang-format off
constexpr Tile kTiles[] = {
    {WorkplaceLayer::kTagWorldOil, "World Oil Reserves", MenuLayerId::WorldOilReserves},
    {WorkplaceLayer::kTagTasks, "Tasks", MenuLayerId::Tasks},
    {WorkplaceLayer::kTagClassroom, "Classroom", MenuLayerId::Classroom},
    {WorkplaceLayer::kTagStats, "Stats", MenuLayerId::Stats},
    {WorkplaceLayer::kTagBadges, "Badges", MenuLayerId::Badges},
};
// clang-format on

}  // namespace

bool WorkplaceLayer::init() {
  if (!OverlayLayer::init()) return false;
  AddTitle("WORKPLACE");
  const engine::Size size = engine::Window::shared().visibleSize();
  float y = size.height - kFirstTileDrop;
  for (const Tile& tile : kTiles) {
    AddButton(tile.tag, {size.width / 2, y}, {kTileWidth, kTileHeight});
    if (engine::Label* caption =
            engine::Label::create("font_big.fnt", tile.caption, engine::Label::Alignment::Center)) {
      caption->setAnchorPoint({0.5f, 0.5f});
      caption->setPosition({size.width / 2, y});
      addChild(caption, kCaptionZ);
    }
    y -= kTileStep;
  }
  return true;
}

void WorkplaceLayer::MenuCallback(engine::Node* sender) {
  OverlayLayer::MenuCallback(sender);
  if (!sender || !IsMenuUnlocked()) return;
  for (const Tile& tile : kTiles) {
    if (sender->getTag() != tile.tag) continue;
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(tile.opens);
    sharedGameManager()->PlayAudio("bubble_tap", false, 1.0f, false);
    return;
  }
}

void WorkplaceLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->ShowMenu(MenuLayerId::Navigator);
}

void RegisterWorkplaceLayer() {
  GameManager::RegisterScreen(MenuLayerId::Workplace, [] { return WorkplaceLayer::create(); });
}
