// The engine's own small demo, run while no game application is set (and with --demo): one screen
// (tag 0) on a tinted backdrop, with a label (tag 2) and a menu holding one button (tag 1). Each
// press counts in the stored settings ("demo.presses", flushed when the application goes to the
// background or quits), shows the count in the label, bounces the label and sets the button's
// scale to 1 + 0.1 * (presses mod 3), so that a tree dump shows the press. Below them an oil
// platform with its derrick and a plume of smoke, and a cloud drifting to and fro; a press plays
// "btn_tap.mp3" and rocks the derrick. Sound plays in the window only; headless runs record it.
#include <memory>
#include <string>

#include "app/AppFactory.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Window.h"

namespace {

constexpr int kScreenTag = 0;
constexpr int kButtonTag = 1;
constexpr int kLabelTag = 2;
constexpr const char* kPressesKey = "demo.presses";

// A picture of the asset set, or a plain node of its size when the picture is unknown.
engine::Node* picture(const std::string& name, engine::Size fallback) {
  if (engine::Sprite* s = engine::Sprite::create(name)) return s;
  engine::Node* n = engine::Node::create();
  n->setContentSize(fallback);
  return n;
}

std::string pressesText(int presses) { return "Presses: " + std::to_string(presses); }

class DemoApplication : public engine::Application {
 public:
  explicit DemoApplication(bool headless) : headless_(headless) {}

  bool applicationDidFinishLaunching() override {
    engine::Files& files = engine::Files::shared();
    if (files.searchPaths().empty())
      files.setSearchPaths({"graphics", "particle systems", "music", "sounds", "graphics/phone/sd"});
    settings_ = engine::KeyValueStore::open(files.writablePathFor("settings.sqlite"));
    if (!settings_) return false;

    engine::Size win = engine::Window::shared().visibleSize();
    engine::Scene* scene = engine::Scene::create();
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(win);
    scene->addChild(screen, 0, kScreenTag);

    if (engine::Sprite* backdrop = engine::Sprite::create("empty_texture.png")) {
      backdrop->setTextureRect(engine::Rect(0, 0, win.width, win.height));
      backdrop->setAnchorPoint(engine::Vec2(0, 0));
      backdrop->setColor(engine::Color3B{30, 60, 110});
      screen->addChild(backdrop, -1);
    }

    if (engine::Label* label = engine::Label::create(
            "font.fnt", pressesText(settings_->getInt(kPressesKey, 0)), engine::Label::Alignment::Center)) {
      label->setPosition(engine::Vec2(win.width / 2, win.height / 2 + 300));
      screen->addChild(label, 0, kLabelTag);
      label_ = label;
    }

    if (engine::Sprite* ground = engine::Sprite::create("platform_01_back.pvr")) {
      ground->setAnchorPoint(engine::Vec2(0.5f, 0));
      ground->setPosition(engine::Vec2(win.width / 2, 0));
      screen->addChild(ground);
    }
    if (engine::Sprite* derrick = engine::Sprite::create("platform_01_oil_derrick_1.pvr")) {
      derrick->setAnchorPoint(engine::Vec2(0.5f, 0));
      derrick->setPosition(engine::Vec2(win.width / 2, 200));
      derrick->setScale(0.6f);
      screen->addChild(derrick);
      derrick_ = derrick;
    }
    if (engine::ParticleEmitter* smoke = engine::ParticleEmitter::create("oil_rig_smoke.plist")) {
      smoke->setPosition(engine::Vec2(win.width / 2 - 312, 600));
      screen->addChild(smoke);
    }
    if (engine::Sprite* cloud = engine::Sprite::create("platform_01_cloud2.pvr")) {
      cloud->setPosition(engine::Vec2(win.width * 0.25f, win.height - 300));
      cloud->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::MoveBy::create(6, engine::Vec2(win.width * 0.5f, 0)),
                                   engine::MoveBy::create(6, engine::Vec2(-win.width * 0.5f, 0)))));
      screen->addChild(cloud);
    }

    engine::Menu* menu = engine::Menu::create();
    screen->addChild(menu, 1);
    engine::Size buttonSize(640, 180);
    engine::Button* button = engine::Button::create(
        picture("btn_green_normal.png", buttonSize), picture("btn_green_selected.png", buttonSize),
        picture("btn_green_disabled.png", buttonSize), [this](engine::Button* b) { pressed(b); });
    button->setPosition(engine::Vec2(win.width / 2, win.height / 2));
    menu->addChild(button, 0, kButtonTag);

    audio_ = makeProgramAudio(headless_);
    audio_->preload("btn_tap.mp3");
    engine::Director::shared().runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override {
    engine::Director::shared().stopAnimation();
    if (audio_) audio_->pauseAll();
    settings_->flush();
  }
  void applicationWillEnterForeground() override {
    engine::Director::shared().startAnimation();
    if (audio_) audio_->resumeAll();
  }
  void applicationWillQuit() override { settings_->flush(); }

 private:
  void pressed(engine::Button* b) {
    int presses = settings_->getInt(kPressesKey, 0) + 1;
    settings_->setInt(kPressesKey, presses);
    b->setScale(1.0f + 0.1f * static_cast<float>(presses % 3));
    if (audio_) audio_->play("btn_tap.mp3", false, 1.0f);
    if (derrick_) {
      derrick_->stopAllActions();
      derrick_->setRotation(0);
      derrick_->runAction(engine::Sequence::create(engine::RotateBy::create(0.1f, -6),
                                                   engine::RotateBy::create(0.2f, 12),
                                                   engine::RotateBy::create(0.1f, -6)));
    }
    if (label_) {
      label_->setString(pressesText(presses));
      label_->stopAllActions();
      label_->setScale(1);
      label_->runAction(
          engine::Sequence::create(engine::ScaleTo::create(0.1f, 1.3f),
                                   engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f))));
    }
  }

  bool headless_;
  std::unique_ptr<engine::KeyValueStore> settings_;
  std::unique_ptr<engine::Audio> audio_;
  engine::Label* label_ = nullptr;     // kept by the scene
  engine::Sprite* derrick_ = nullptr;  // kept by the scene
};

}  // namespace

std::unique_ptr<engine::Application> makeDemoApplication(const Options& options) {
  return std::make_unique<DemoApplication>(options.headless);
}
