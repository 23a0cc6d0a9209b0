#pragma once
// What the main layer's loop, its accounting and its events tell a platform, and ask of it,
// beyond loading and saving. The platforms implement this next to PlatformPart; the main layer
// reaches it through MainLayer::GetPlatformEvents.
#include "engine/Geometry.h"

class PlatformEvents {
 public:
  virtual ~PlatformEvents() = default;
  virtual int GetKind() const = 0;
  virtual bool HasOilOnStack() const = 0;
  // Offline catch-up: the seconds spent away, in chunks.
  virtual void CalcDeltaState(double seconds) = 0;
  virtual void OnOilChanged(bool announce) = 0;
  // The main screen settled on a new page (name and hire hint when it is this platform's).
  virtual void OnMainLayerPageChanged() = 0;
  virtual void OnNextManagerHired() = 0;
  virtual void OnInvestorHired(int investor) = 0;
  virtual void OnInvestorHireExpired(int investor) = 0;
  virtual void OnSkillLearned() = 0;
  virtual void OnTownBuildingDone() = 0;
  virtual void OnControlOilReservesInATerritory() = 0;
  virtual void OnBadgeUnlocked() = 0;
  virtual void OnPlayWithFriendsOilProductionBonusChanged() = 0;
  virtual void OnMonstersUnlocked() = 0;
  virtual void OnZombiesUnlocked() = 0;
  virtual void OnAliensUnlocked() = 0;
  virtual void OnRobotUnlocked() = 0;
  // Where the build or level-up button stands, and whether the oil held pays the build.
  virtual engine::Vec2 GetLevelUpMenuItemPosition() const { return {}; }
  virtual bool IsBuildAffordable() const { return false; }
  // Refilling a platform's working time is a feature this game does not have.
  virtual void RefillTime() {}
  // Oil still flying (a collected stack, a falling drop) lands at once, each amount counted once:
  // before the game goes to the background, resets or quits.
  virtual void FinishOilInFlight() = 0;
};
