#pragma once
// The launched game with every screen, and the few helpers the screen tests share: a tap on a
// tagged button, the sounds played, a rewarded video that is always ready.
#include <memory>
#include <string>

#include "engine/Sprite.h"
#include "framework/AdManager.h"
#include "framework/MenuScene.h"
#include "framework/MyMenuItem.h"
#include "tests/game/GameFixture.h"

// Ready with a video at every ask; counts the videos shown.
class ReadyVideoAds : public AdManager {
 public:
  bool CanShowVideoAd() override { return true; }
  void ShowVideoAd() override { ++shown; }
  int shown = 0;
};

class ScreensTest : public GameTest {
 protected:
  // Launched, with the loading scene gone and the main screen up.
  void Start() {
    Launch();
    for (int i = 0; i < 3; ++i) Frame();
  }
  // Taps the screen's button with this tag.
  static void Press(MenuLayer* screen, int tag) {
    // The screen's own button with that tag when it has one, else a menu item with the tag.
    engine::Node* own = FindButton(screen, tag);
    // Else a plain tagged sprite of the screen, which the framework hands over as a button.
    if (!own)
      for (engine::Node* child : screen->getChildren())
        if (!own && child->getTag() == tag && child->isVisible() && dynamic_cast<engine::Sprite*>(child))
          own = child;
    if (own) {
      engine::RefPtr<engine::Node> keep(own);
      screen->MenuCallback(own);
      return;
    }
    engine::RefPtr<MyMenuItem> button(MyMenuItem::create(nullptr, nullptr, nullptr));
    button->setTag(tag);
    screen->MenuCallback(button.get());
  }
  static engine::Node* FindButton(engine::Node* parent, int tag) {
    for (engine::Node* child : parent->getChildren()) {
      if (child->getTag() == tag && dynamic_cast<MyMenuItem*>(child)) return child;
      if (engine::Node* found = FindButton(child, tag)) return found;
    }
    return nullptr;
  }
  int Played(const std::string& sound) const {
    int n = 0;
    for (const auto& call : audio.calls)
      if (call.op == "play" && call.path.find(sound) != std::string::npos) ++n;
    return n;
  }
  MenuScene* Menus() { return GameManager::Instance()->GetMenuScene(); }
  template <class T>
  T* Open(int menuId) {
    Menus()->ShowMenu(menuId);
    return dynamic_cast<T*>(Menus()->GetMenuLayer(menuId));
  }
  template <class T>
  T* Screen(int menuId) {
    return dynamic_cast<T*>(Menus()->GetMenuLayer(menuId));
  }
  ReadyVideoAds* InstallVideoAds() {
    auto ads = std::make_unique<ReadyVideoAds>();
    ReadyVideoAds* raw = ads.get();
    AdManager::Install(std::move(ads));
    return raw;
  }
};
