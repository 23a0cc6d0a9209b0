#pragma once
// The real game launched on a store in memory with a fixed clock, with either the real fourteen
// platforms or stand-ins that record the chunks of the offline catch-up.
#include <vector>

#include "engine/Node.h"
#include "game/GameParts.h"
#include "game/PlatformEvents.h"
#include "platforms/MainLayerPlatformHost.h"
#include "platforms/PlatformLayer.h"
#include "tests/game/GameFixture.h"
#include "tests/game/StubPlatformPart.h"

// A platform that only records what the catch-up hands it.
class RecordingPlatform : public engine::Node, public StubPlatformPart, public PlatformEvents {
 public:
  struct Chunk {
    double seconds;
    int hiredInvestor;  // the temporary hire while the chunk was produced
  };
  static RecordingPlatform* create(int kind) {
    RecordingPlatform* p = engine::makeNode<RecordingPlatform>();
    if (p) {
      p->kind_ = kind;
      p->state = Working;
      p->level = 1;
    }
    return p;
  }
  std::vector<Chunk> chunks;

  engine::Node* GetPlatformNode() override { return this; }
  int GetKind() const override { return kind_; }
  bool HasOilOnStack() const override { return false; }
  void CalcDeltaState(double seconds) override {
    chunks.push_back({seconds, GameManager::GetMainLayer()->getInvestorTemporaryHiredIndex()});
  }
  void OnOilChanged(bool) override {}
  void OnNextManagerHired() override {}
  void OnInvestorHired(int) override {}
  void OnInvestorHireExpired(int) override { ++hireExpiries; }
  void OnSkillLearned() override {}
  void OnTownBuildingDone() override {}
  void OnControlOilReservesInATerritory() override {}
  void OnBadgeUnlocked() override {}
  void OnPlayWithFriendsOilProductionBonusChanged() override {}
  void OnMonstersUnlocked() override {}
  void OnZombiesUnlocked() override {}
  void OnAliensUnlocked() override {}
  void OnRobotUnlocked() override {}
  void FinishOilInFlight() override {}
  void OnMainLayerPageChanged() override {}
  int hireExpiries = 0;

 private:
  int kind_ = 0;
};

class OfflineTest : public GameTest {
 protected:
  void TearDown() override {
    GameTest::TearDown();
    GameManager::SetPlatformFactory(nullptr);
    PlatformLayer::SetDefaultHost(nullptr);
  }
  // The game with platforms that record their chunks.
  void LaunchRecording() {
    GameManager::SetPlatformFactory(
        [](int kind) -> PlatformPart* { return RecordingPlatform::create(kind); });
    Launch();
  }
  RecordingPlatform* Recorder(int kind) {
    return dynamic_cast<RecordingPlatform*>(Main()->GetPlatformLayer(kind));
  }
  // The game with its own fourteen platforms.
  void LaunchReal() {
    RegisterPlatforms();
    Launch();
  }
  PlatformLayer* Platform(int kind) { return dynamic_cast<PlatformLayer*>(Main()->GetPlatformLayer(kind)); }
  // A platform working at a level with an empty stack and a fresh pass.
  PlatformLayer* MakeWorking(int kind, int level) {
    PlatformLayer* p = Platform(kind);
    p->NumOfItems = level;
    p->SetState(Working);
    p->OilOnStack.SetZero();
    p->OilWaitingToDrop.SetZero();
    p->UpdateOilStackCapacity();
    p->ProduceOilTimeLeft = p->GetProduceOilTime();
    return p;
  }
  bool Shown(int menuId) { return GameManager::Instance()->GetMenuScene()->IsOverlayMenuVisible(menuId); }
};
