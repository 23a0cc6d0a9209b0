/*
 * Connects the world screens to the game at startup level: it fills in two popup rows for the
 * popup schedule and gives the game manager a create function per menu id. Nothing is shown or
 * created here; a layer comes into being when its function is called. The ids are the link between
 * the parts, since popup rows and the world map's continent table name a screen by id alone.
 */
#include "world/WorldScreens.h"

#include "framework/GameManagerBase.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/PlatformEvents.h"
#include "game/PopupSchedule.h"
#include "game/TaskTable.h"
#include "world/AfricaOilReservesLayer.h"
#include "world/AsiaOilReservesLayer.h"
#include "world/AustraliaOilReservesLayer.h"
#include "world/EuropeOilReservesLayer.h"
#include "world/NorthAmericaOilReservesLayer.h"
#include "world/SouthAmericaOilReservesLayer.h"
#include "world/StockMarketsLayer.h"
#include "world/TownLayer.h"
#include "world/WorldOilReservesLayer.h"
#include "world/WorldOilReservesUnlockedLayer.h"

namespace {

void RegisterWorldPopups() {
  // The stock-market introduction, a while after the science lab is built.
  PopupRow stock{MenuLayerId::StockMarkets, PopupStep::StockMarketIntroduction};
  // Takes the main layer as const, so testing the condition cannot change the game; the change
  // that goes with opening sits in beforeOpen.
  stock.condition = [](const MainLayer& main) {
    return !main.getStockMarketIntroductionDone() && main.PlatformLevel(PlatformKind::ScienceLab) >= 1;
  };
  // The setter belongs to the flag that the condition reads, so once it is set to true the
  // condition fails and the introduction does not come up again.
  stock.savedFlag = &MainLayer::setStockMarketIntroductionDone;
  stock.savedFlagValue = true;
  stock.countdown = PopupCountdown::WaitThenOpen;
  stock.lock = true;
  stock.beforeOpen = [](MainLayer& main) { main.MarkStockMarketLabelNew(); };
  stock.sound = "event_new_feature";
  RegisterPopup(stock);
  // The world reserves are unlocked, armed by the construction hook.
  PopupRow reserves{MenuLayerId::WorldOilReservesUnlocked, PopupStep::WorldOilReservesIntroduction};
  // This row sets no condition, since the hook arms it, and no sound, since the notice plays
  // event_new_feature itself in OnShow. Setting one here as well would name the sound in two
  // places.
  reserves.savedFlag = &MainLayer::setWorldOilReservesIntroductionDone;
  reserves.savedFlagValue = true;
  reserves.countdown = PopupCountdown::OpenWhenRunOut;
  reserves.lock = true;
  RegisterPopup(reserves);
}

}  // namespace

// The popup rows may come before the screens because they hold just ids at this point.
void RegisterWorldScreens() {
  RegisterWorldPopups();
  GameManager::RegisterScreen(MenuLayerId::WorldOilReserves, [] { return WorldOilReservesLayer::create(); });
  // The six continent ids here are the ones in the world map's table. A continent added there
  // needs its own entry here, as its popup opens the screen through this id.
  GameManager::RegisterScreen(MenuLayerId::AfricaOilReserves,
                              [] { return AfricaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::AustraliaOilReserves,
                              [] { return AustraliaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::AsiaOilReserves, [] { return AsiaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::EuropeOilReserves,
                              [] { return EuropeOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::NorthAmericaOilReserves,
                              [] { return NorthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::SouthAmericaOilReserves,
                              [] { return SouthAmericaOilReservesLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::Town, [] { return TownLayer::create(); });
  GameManager::RegisterScreen(MenuLayerId::StockMarkets, [] { return StockMarketsLayer::create(); });
  // The id used by the reserves popup row above, so the two must stay the same.
  GameManager::RegisterScreen(MenuLayerId::WorldOilReservesUnlocked,
                              [] { return WorldOilReservesUnlockedLayer::create(); });
}
