#pragma once
// The full-screen advertisement for the maker's other games: a dimmed backdrop, one product
// picture, a close button and a play-now button; a tap on the picture opens the product's store
// page. Each showing presents the next product of a shuffled rotation kept in the stored settings
// ("ZBKAdCount", "ZBKAdNext", "ZBKAdListItem%i"), so the order survives restarts. The game makes it
// only while AppConfig's cross-promotion switch is on, which it never turns on.
#include <string>
#include <vector>

#include "framework/GameLayer.h"

namespace engine {
class Sprite;
}

class ZBKAdLayer : public GameLayer {
 public:
  // One product of the maker's that the layer can advertise.
  struct Product {
    int id;
    std::string picture;
  };
  // The products and, per store build (1 to 4), the ids offered there in order. The game has
  // none to show; a build that offers a product supplies the table before the layer is made.
  struct ProductTable {
    std::vector<Product> products;
    std::vector<int> offered[5];
  };
  static void SetProductTable(ProductTable table);

  static ZBKAdLayer* create() { return engine::makeNode<ZBKAdLayer>(); }
  bool init() override;
  void OnShow() override;
  void OnHide() override;
  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  const char* typeName() const override { return "ZBKAdLayer"; }

  int GetCurrentProductId() const { return currentProductId_; }
  const std::vector<int>& GetRotation() const { return rotation_; }
  engine::Sprite* GetCloseButton() const { return closeButton_; }
  engine::Sprite* GetPicture() const { return picture_; }

  // Seconds after a showing during which touches are swallowed and ignored.
  static constexpr float kTouchLockSeconds = 1.0f;

 private:
  void LoadOrMakeRotation();
  void Layout();

  int currentProductId_ = -1;
  float touchLock_ = 0;
  std::vector<int> offered_;
  std::vector<int> rotation_;
  int nextPosition_ = 0;
  engine::Sprite* picture_ = nullptr;
  engine::Sprite* closeButton_ = nullptr;
  engine::Sprite* playNowButton_ = nullptr;
};

// Lets the game manager make the layer when the switch is on.
void RegisterZBKAdLayer();
