/*
 * Keeps game layers as tagged children that are added hidden, and shows or hides one by calling
 * its OnShow or OnHide. The layer under the current id is activated when the scene runs. On exit
 * the layers still visible are hidden, and OnCloseZBKAd is passed on to the visible ones.
 */
#include "framework/GameScene.h"

#include <vector>

#include "engine/Window.h"

bool GameScene::init() {
  if (!CommonScene::init()) return false;
  currentGameLayerId_ = -1;
  return true;
}

void GameScene::AddGameLayer(GameLayer* layer, int zOrder, int tag) {
  if (!layer) return;
  layer->setVisible(false);
  addChild(layer, zOrder, tag);
}

void GameScene::ActivateGameLayer(int tag) {
  if (auto* layer = dynamic_cast<GameLayer*>(getChildByTag(tag))) layer->OnShow();
}

void GameScene::DeactivateGameLayer(int tag) {
  if (auto* layer = dynamic_cast<GameLayer*>(getChildByTag(tag))) layer->OnHide();
}

void GameScene::OnSceneRun() {
  ActivateGameLayer(currentGameLayerId_);
  CommonScene::OnSceneRun();
}

void GameScene::onExit() {
  CommonScene::onExit();
  // The copy holds a reference to each child, so a layer whose OnHide changes the child list
  // neither breaks the loop nor is freed halfway through it.
  std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
  for (auto& child : children)
    if (auto* layer = dynamic_cast<GameLayer*>(child.get()); layer && layer->isVisible()) layer->OnHide();
}

void GameScene::OnCloseZBKAd() {
  std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(), getChildren().end());
  for (auto& child : children)
    if (auto* layer = dynamic_cast<GameLayer*>(child.get()); layer && layer->isVisible())
      layer->OnCloseZBKAd();
}

bool InGameUILayer::init() {
  if (!GameLayer::init()) return false;
  setContentSize(engine::Window::shared().visibleSize());
  setAnchorPoint({0, 0});
  return true;
}
