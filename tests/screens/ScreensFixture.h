#pragma once
// The launched game with every screen, and the few helpers the screen tests share: a tap on a
// tagged button, the sounds played, a rewarded video that is always ready.
#include <memory>
#include <string>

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
    // A button as the screens' own items are: a menu item with that tag.
    engine::RefPtr<MyMenuItem> button(MyMenuItem::create(nullptr, nullptr, nullptr));
    button->setTag(tag);
    screen->MenuCallback(button.get());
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
