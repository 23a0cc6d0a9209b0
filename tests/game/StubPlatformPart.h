#pragma once
// A stand-in platform for tests of the main layer: saving, loading, reset, play and unlock do
// nothing, and the state and level are plain fields the test sets.
#include "game/GameParts.h"

class StubPlatformPart : public PlatformPart {
 public:
  void SaveState(bool) override {}
  void LoadState(bool) override {}
  void Reset() override {}
  void BeginPlay() override {}
  void Unlock() override {}
  int GetPlatformState() const override { return state; }
  int GetPlatformLevel() const override { return level; }

  int state = Locked;
  int level = 0;
};
