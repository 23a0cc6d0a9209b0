#pragma once
// What the main layer needs of the parts of the game that live in other folders: the platforms,
// the town and the screens it tells about loaded and changed state. The parts implement these and
// the main layer finds them through the game manager's factory (platforms) or by menu id (screens).
#include <string>

#include "game/GameIds.h"

namespace engine {
class Node;
}
class StockMarket;

// 0 ready to build, 1 locked, 2 under construction, 3 needs rebuild, 4 working.
enum PlatformState { ReadyToBuild = 0, Locked = 1, UnderConstruction = 2, NeedsRebuild = 3, Working = 4 };

class PlatformPart {
 public:
  virtual ~PlatformPart() = default;
  // The platform's page node, a child of the main layer's swipe pages.
  virtual engine::Node* GetPlatformNode() = 0;
  virtual void SaveState(bool cloud) = 0;
  virtual void LoadState(bool cloud) = 0;
  virtual void Reset() = 0;
  virtual void BeginPlay() = 0;
  virtual void Unlock() = 0;
  virtual int GetPlatformState() const = 0;
  virtual int GetPlatformLevel() const = 0;
  // The display name, upper-cased on request.
  virtual std::string GetName(bool /*upperCase*/) const { return {}; }
};

// The town screen (menu 26): it keeps the state of every town building.
class TownPart {
 public:
  virtual ~TownPart() = default;
  virtual void SaveState(bool cloud) = 0;
  virtual void LoadState(bool cloud) = 0;
  virtual void Reset() = 0;
  virtual bool IsMonstersUnlocked() const = 0;
  virtual bool IsZombiesUnlocked() const = 0;
  virtual bool IsAliensUnlocked() const = 0;
  virtual bool IsRobotUnlocked() const = 0;
  // The happiness of town level 1..14 (0 for any other level).
  virtual int GetHappinessContribution(int level) const = 0;
};

// The task list (menu 23), refreshed while it is visible.
class TasksScreenPart {
 public:
  virtual ~TasksScreenPart() = default;
  virtual void OnTaskProgressUpdated(int id) = 0;
  virtual void OnTaskAchieved(int id) = 0;
};

// The stock-market screen (menu 33).
class StockMarketsScreenPart {
 public:
  virtual ~StockMarketsScreenPart() = default;
  virtual void AddStockMarket(StockMarket* market) = 0;
  virtual void RemoveFriendsStockMarkets() = 0;
  virtual void ShowFriendsStockMarkets(bool show) = 0;
  virtual void OnMyStockMarketLoaded() = 0;
  // The science lab's first construction lets the player enter the own market.
  virtual void OnCanEnterStockMarketChange() {}
};

// --- screens primed before they are shown (the managers and the bank) ---
// The managers screen: the platform kind, and whether it opens on the next manager to hire.
class ManagersScreenPart {
 public:
  virtual ~ManagersScreenPart() = default;
  virtual void SetManagersForPlatform(int kind, bool openOnNextToHire) = 0;
};

// The bank: the screen its back returns to (0 just closes).
class BankScreenPart {
 public:
  virtual ~BankScreenPart() = default;
  virtual void SetBankOnBackLayer(int code) = 0;
};

// A screen that hears when the store page it opened is closed (investors, more games).
class AppStoreClosedPart {
 public:
  virtual ~AppStoreClosedPart() = default;
  virtual void OnAppStoreClosed() = 0;
};
