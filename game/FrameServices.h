#pragma once
// What the main layer's per-frame update asks of the screens and services that live in folders
// above this one (the lock of a screen it opened, the navigator's rewards, the stock markets, the
// head's extras). Each answers as a game without that part would; the folders that own them
// install an implementation at start-up. Shown screens hear news through game/ShownScreens.h.
class MenuLayer;
class StockMarket;

class FrameServices {
 public:
  virtual ~FrameServices() = default;
  // The screen ignores its buttons for this long (it was opened by the game, not by a tap).
  virtual void LockMenu(MenuLayer* /*screen*/, float /*seconds*/) {}
  // The navigator can hand out a badge, a task, skill or reserve reward.
  virtual bool NavigatorHasReward(MenuLayer* /*navigator*/) { return false; }
  virtual void UpdateStockMarket(StockMarket* /*market*/, float /*dt*/) {}
  virtual void UpdateHead(float /*dt*/) {}
};
