#pragma once
// The one scene that holds every screen. Screens are registered under their menu id (which is also
// their tag); at most one full menu and one overlay on top of it are shown at a time.
#include <type_traits>

#include "framework/CommonScene.h"

class MenuLayer;

class MenuScene : public CommonScene {
 public:
  static constexpr int kFullMenuZOrder = 0;
  static constexpr int kOverlayZOrder = 1;
  // Asked of IsOverlayMenuVisible: whichever overlay is shown.
  static constexpr int kAnyMenu = -1;

  static MenuScene* create() { return engine::makeNode<MenuScene>(); }
  bool init() override;
  const char* typeName() const override { return "MenuScene"; }

  using CommonScene::OnSceneRun;
  void OnHide() override;
  void OnFullscreenStateChanged(bool fullscreen) override;
  // Shows menuId, or the default menu for -1.
  virtual void OnSceneRun(int menuId);
  virtual void ShowMenu(int menuId);
  // silent: the full menu is not told.
  virtual void HideOverlayMenu(bool silent);
  virtual void OnCloseZBKAd();

  // The layer has run its own creation step; it is kept hidden until shown.
  void AddMenuLayer(MenuLayer* layer, int menuId, bool overlay);
  MenuLayer* GetMenuLayer(int menuId) const;
  // kAnyMenu: whether any overlay is shown.
  bool IsOverlayMenuVisible(int menuId) const;
  MenuLayer* GetVisibleOverlayMenu() const { return GetMenuLayer(overlayMenuId_); }

  // The game's named ids (an enum of menu ids) stand for their numbers.
  template <typename Id>
  requires std::is_enum_v<Id>
  void ShowMenu(Id menuId) { ShowMenu(static_cast<int>(menuId)); }
  template <typename Id>
  requires std::is_enum_v<Id> MenuLayer* GetMenuLayer(Id menuId) const {
    return GetMenuLayer(static_cast<int>(menuId));
  }
  template <typename Id>
  requires std::is_enum_v<Id>
  bool IsOverlayMenuVisible(Id menuId) const { return IsOverlayMenuVisible(static_cast<int>(menuId)); }
  // Whether any overlay is shown.
  bool IsAnyOverlayMenuVisible() const { return IsOverlayMenuVisible(kAnyMenu); }

  int GetCurrentFullMenuId() const { return fullMenuId_; }
  int GetCurrentOverlayMenuId() const { return overlayMenuId_; }

 private:
  int fullMenuId_ = -1;
  int overlayMenuId_ = -1;
};
