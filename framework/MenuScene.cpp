/*
 * Switches between menu layers stored as tagged children, tracking the current full menu and
 * overlay by id, with -1 for none. Layers are added first; the z-order given then decides which
 * role ShowMenu gives them. The other layer learns of overlay changes through hooks.
 */
#include "framework/MenuScene.h"

#include "engine/Window.h"
#include "framework/MenuLayer.h"

bool MenuScene::init() {
  if (!CommonScene::init()) return false;
  fullMenuId_ = overlayMenuId_ = -1;
  return true;
}

void MenuScene::AddMenuLayer(MenuLayer* layer, int menuId, bool overlay) {
  if (!layer) return;
  layer->setVisible(false);
  addChild(layer, overlay ? kOverlayZOrder : kFullMenuZOrder, menuId);
}

MenuLayer* MenuScene::GetMenuLayer(int menuId) const {
  // -1 marks an empty role, so it must not reach the tag lookup.
  if (menuId == -1) return nullptr;
  return dynamic_cast<MenuLayer*>(getChildByTag(menuId));
}

void MenuScene::OnSceneRun(int menuId) {
  ShowMenu(menuId == -1 ? defaultMenuId_ : menuId);
  CommonScene::OnSceneRun();
}

void MenuScene::ShowMenu(int menuId) {
  MenuLayer* layer = GetMenuLayer(menuId);
  if (!layer) return;
  if (layer->getLocalZOrder() < kOverlayZOrder) {
    // Showing the current full menu again runs its OnHide, then OnShow. A shown overlay stays.
    if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnHide();
    fullMenuId_ = menuId;
    layer->OnShow();
    return;
  }
  // Replacing overlay 5 with 7 sends the full menu OnOverlayMenuHideAndShowOther(5) and no
  // OnOverlayMenuShow(7).
  bool hadOverlay = overlayMenuId_ != -1;
  if (hadOverlay) {
    int old = overlayMenuId_;
    if (MenuLayer* overlay = GetMenuLayer(old)) {
      overlay->OnHide();
      overlay->OnOverlayMenuHideAndShowOther(old);
    }
    if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnOverlayMenuHideAndShowOther(old);
  }
  overlayMenuId_ = menuId;
  layer->OnShow();
  if (!hadOverlay)
    if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnOverlayMenuShow(menuId);
}

void MenuScene::HideOverlayMenu(bool silent) {
  if (overlayMenuId_ == -1) return;
  int old = overlayMenuId_;
  if (MenuLayer* overlay = GetMenuLayer(old)) overlay->OnHide();
  // Cleared before the full menu is told, so its hook already finds no overlay.
  overlayMenuId_ = -1;
  if (silent) return;
  if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnOverlayMenuHide(old);
}

bool MenuScene::IsOverlayMenuVisible(int menuId) const {
  return menuId == kAnyMenu ? overlayMenuId_ != -1 : overlayMenuId_ == menuId;
}

void MenuScene::OnHide() {
  if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnHide();
  if (MenuLayer* overlay = GetMenuLayer(overlayMenuId_)) overlay->OnHide();
  fullMenuId_ = overlayMenuId_ = -1;
  CommonScene::OnHide();
}

void MenuScene::OnCloseZBKAd() {
  if (MenuLayer* full = GetMenuLayer(fullMenuId_)) full->OnCloseZBKAd();
}

void MenuScene::OnFullscreenStateChanged(bool fullscreen) {
  CommonScene::OnFullscreenStateChanged(fullscreen);
}
