// The layer base's mouse and keyboard listeners: the crosshair follows the mouse, keys reach the
// hooks, a hidden layer hears nothing and hiding removes every listener.
#include <gtest/gtest.h>

#include <vector>

#include "engine/InputListeners.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/CommonLayer.h"

namespace {

// Sends simulated mouse and key events through the shared input dispatcher and checks what a layer
// makes of them. KeyLayer records the key codes and mouse buttons its hooks receive, so a test can
// compare the lists after each event. The fixture puts the layer under a root node and enters the
// tree; the tests then register listeners, send events and, for the crosshair, run update() before
// reading the sprite. The dispatcher outlives a single test, so it is reset before and after each
// one.
class KeyLayer : public CommonLayer {
 public:
  static KeyLayer* create() { return engine::makeNode<KeyLayer>(); }
  void onKeyPressed(int key) override { pressed.push_back(key); }
  void onKeyReleased(int key) override { released.push_back(key); }
  void onMouseDown(engine::MouseEvent* e) override { downs.push_back(e->button); }
  std::vector<int> pressed, released;
  std::vector<engine::MouseEvent::Button> downs;
};

class MouseKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::InputDispatcher::shared().reset();
    engine::Window::shared().setFrameSize({768, 1024});
    root_ = engine::Node::create();
    layer_ = KeyLayer::create();
    root_->addChild(layer_);
    // No scene is running here, so the tree is entered by hand; TearDown mirrors this with
    // onExit() before it lets go of the root.
    root_->onEnter();
  }
  void TearDown() override {
    root_->onExit();
    root_.reset();
    engine::InputDispatcher::shared().reset();
    engine::ReleasePool::shared().drain();
  }
  engine::RefPtr<engine::Node> root_;
  // Borrowed: root_ holds the layer as its child, so don't use this once root_ is reset.
  KeyLayer* layer_ = nullptr;
};

TEST_F(MouseKeyboardTest, TheCrosshairFollowsTheMouseInsideTheView) {
  ASSERT_TRUE(layer_->SetCrosshairSprite(engine::Sprite::create(), layer_, 5));
  layer_->registerMouseEventListener();
  engine::InputDispatcher& input = engine::InputDispatcher::shared();
  input.mouseMoved({100, 24});  // 1 px = 2 points; y flips: 1024 - 24 = 1000 px up
  layer_->update(0.016f);
  EXPECT_FLOAT_EQ(layer_->GetCrosshairSprite()->getPositionX(), 200);
  EXPECT_FLOAT_EQ(layer_->GetCrosshairSprite()->getPositionY(), 2000);
  input.mouseMoved({900, 24});  // right of the frame: not on the view
  layer_->update(0.016f);
  // Had the move to x = 900 counted, this would be 1800.
  EXPECT_FLOAT_EQ(layer_->GetCrosshairSprite()->getPositionX(), 200);
  input.mouseDown(engine::MouseEvent::Button::Right, {1, 1});
  ASSERT_EQ(layer_->downs.size(), 1u);
  EXPECT_EQ(layer_->downs[0], engine::MouseEvent::Button::Right);
}

TEST_F(MouseKeyboardTest, KeysReachTheHooksOnlyWhileShownAndRegistered) {
  engine::InputDispatcher& input = engine::InputDispatcher::shared();
  input.keyPressed(32);
  EXPECT_TRUE(layer_->pressed.empty());  // not registered yet
  layer_->registerKeyboardEventListener();
  layer_->registerKeyboardEventListener();  // twice is once
  input.keyPressed(32);
  input.keyReleased(32);
  // A listener registered twice would have left {32, 32} here.
  EXPECT_EQ(layer_->pressed, std::vector<int>{32});
  EXPECT_EQ(layer_->released, std::vector<int>{32});
  layer_->setVisible(false);
  input.keyPressed(13);
  EXPECT_EQ(layer_->pressed.size(), 1u);
  layer_->registerMouseEventListener();
  layer_->OnHide();
  EXPECT_FALSE(layer_->isKeyboardEventListenerRegistered());
  EXPECT_FALSE(layer_->isMouseEventListenerRegistered());
  // Shown again, so the silence below can only come from the listeners that OnHide() removed.
  layer_->setVisible(true);
  input.keyPressed(13);
  EXPECT_EQ(layer_->pressed.size(), 1u);
}

}  // namespace
