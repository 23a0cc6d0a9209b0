// The engine's own small demo, run while no game application is set (and with --demo): one screen
// (tag 0) with a menu and a button (tag 1) that counts its presses in the stored settings
// ("demo.presses"), flushed when the application goes to the background or quits.
#include <memory>
#include <string>

#include "app/AppFactory.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Window.h"

namespace {

constexpr int kScreenTag = 0;
constexpr int kButtonTag = 1;

engine::Node* plainImage(engine::Size size) {
  engine::Node* n = engine::Node::create();
  n->setContentSize(size);
  return n;
}

class DemoApplication : public engine::Application {
 public:
  bool applicationDidFinishLaunching() override {
    settings_ = engine::KeyValueStore::open(engine::Files::shared().writablePathFor("settings.sqlite"));
    if (!settings_) return false;
    engine::Size win = engine::Window::shared().visibleSize();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(win);
    scene->addChild(screen, 0, kScreenTag);

    engine::Menu* menu = engine::Menu::create();
    screen->addChild(menu, 1);
    engine::Size buttonSize(480, 160);
    engine::Button* button = engine::Button::create(plainImage(buttonSize), plainImage(buttonSize), nullptr,
                                                    [this](engine::Button* b) { pressed(b); });
    button->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    menu->addChild(button, 0, kButtonTag);

    engine::Director::shared().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    engine::Director::shared().stopAnimation();
    settings_->flush();
  }
  void applicationWillEnterForeground() override { engine::Director::shared().startAnimation(); }
  void applicationWillQuit() override { settings_->flush(); }

 private:
  void pressed(engine::Button* b) {
    int presses = settings_->getInt(kPressesKey, 0) + 1;
    settings_->setInt(kPressesKey, presses);
    // Each press nudges the button a little, so the tree shows that it was pressed.
    b->setScale(1.0f + 0.1f * static_cast<float>(presses % 3));
  }

  static constexpr const char* kPressesKey = "demo.presses";
  std::unique_ptr<engine::KeyValueStore> settings_;
};

}  // namespace

std::unique_ptr<engine::Application> makeDemoApplication(const Options&) {
  return std::make_unique<DemoApplication>();
}
