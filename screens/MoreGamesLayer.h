#pragma once
// The makers' other games: a two-column list the player drags and flings, each game a picture with
// its title and tagline, and a row of four icons below (the two social pages, the support e-mail
// and the makers' web site). A game's picture opens its store page and dims the screen with a
// please-wait notice until the store page closes.
#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"
#include "screens/ScrollColumn.h"

class MoreGamesLayer : public OverlayLayer, public AppStoreClosedPart {
 public:
  static constexpr int kGameCount = 12;
  static constexpr int kIconCount = 4;
  // Pressed items: the games are 0 to 11, then the icons in this order.
  enum Item : int { kNoItem = -1, kItemFacebook = kGameCount, kItemTwitter, kItemEmail, kItemWebsite };

  static MoreGamesLayer* create() { return engine::makeNode<MoreGamesLayer>(); }
  ~MoreGamesLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "MoreGamesLayer"; }
  void OnShow() override;
  void OnHide() override;
  bool onTouchBegan(engine::Touch* touch) override;
  bool onWheel(engine::Vec2 location, float dx, float dy) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void OnBack() override;
  void OnAppStoreClosed() override;

  // The list's top edge when it is not scrolled, and the list's height.
  float GetContentStartY() const;
  static float GetLayerHeight();
  // Places every node from the list's y.
  void UpdateContentPositionY();

  // A store page is being opened: the screen is dimmed with its notice.
  bool IsWaiting() const;
  engine::Sprite* GetGamePicture(int k) const { return k >= 0 && k < kGameCount ? gamePictures[k] : nullptr; }
  engine::Sprite* GetSocialIcon(int i) const { return i >= 0 && i < kIconCount ? socialIcons[i] : nullptr; }
  float GetListY() const { return listY; }
  int GetPressedItem() const { return pressedItem; }

 private:
  ScrollColumn::Limits Limits() const;
  engine::Node* ItemNode(int item) const;
  int ItemAt(engine::Vec2 point) const;
  void Release();
  void OpenGame(int k);
  void RunIcon(int item);

  engine::Label* pleaseWaitLabel = nullptr;
  engine::Sprite* gamePictures[kGameCount] = {};
  engine::Label* gameTitles[kGameCount] = {};
  engine::Label* gameTaglines[kGameCount] = {};
  engine::Sprite* socialIcons[kIconCount] = {};
  float listY = 0;
  ScrollColumn scroll;  // the tracked touch and the fling
  bool moved = false;
  int pressedItem = kNoItem;
};

void RegisterMoreGamesLayer();
