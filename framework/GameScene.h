#pragma once
// The framework's second scene kind: in-game layers tagged by id, one of them current. The game
// keeps all of its screens in the menu scene and never makes one of these.
#include "framework/CommonScene.h"
#include "framework/GameLayer.h"

class GameScene : public CommonScene {
 public:
  static GameScene* create() { return engine::makeNode<GameScene>(); }
  bool init() override;
  void onExit() override;
  const char* typeName() const override { return "GameScene"; }

  void OnSceneRun() override;
  virtual void OnCloseZBKAd();

  void AddGameLayer(GameLayer* layer, int zOrder, int tag);
  void ActivateGameLayer(int tag);
  void DeactivateGameLayer(int tag);
  void SetCurrentGameLayerId(int id) { currentGameLayerId_ = id; }
  int GetCurrentGameLayerId() const { return currentGameLayerId_; }

 private:
  int currentGameLayerId_ = -1;
};

// A layer of the window's size anchored at its bottom-left corner.
class InGameUILayer : public GameLayer {
 public:
  static InGameUILayer* create() { return engine::makeNode<InGameUILayer>(); }
  bool init() override;
  const char* typeName() const override { return "InGameUILayer"; }
};
