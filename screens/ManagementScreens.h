#pragma once
// The navigator hub, the managers screen and the bank, and the registration of every screen of
// this folder: RegisterManagementScreens puts their create functions in the game manager's table
// under their menu ids.
#include <string>

#include "game/GameParts.h"
#include "screens/FullscreenLayer.h"
#include "screens/HireCharacterLayer.h"

GAME_SCREEN_CLASS(BridgeLayer, OverlayLayer, "NAVIGATOR")

class ManagersLayer : public HireCharacterLayer, public ManagersScreenPart {
 public:
  static ManagersLayer* create() { return engine::makeNode<ManagersLayer>(); }
  bool init() override;
  const char* typeName() const override { return "ManagersLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackManagers; }
  void SetManagersForPlatform(int kind, bool openOnNextToHire) override;
  // Cash for the manager at `index` (0 to 8) of a platform; 0 past the ninth.
  static int GetCharacterPriceInCash(int index) { return index >= 0 && index <= 8 ? 20 + 5 * index : 0; }
  // Hires the platform's next manager when the cash covers it, else shows the dialog.
  bool HireNextManager();

  int GetPlatformKind() const { return kind_; }
  bool OpensOnNextToHire() const { return openOnNextToHire_; }
  // The manager shown (the next to hire when the screen was primed so), and its picture.
  int GetManagerToShow() const { return managerToShow_; }
  const std::string& GetManagerPicture() const { return picture_; }
  float GetManagerPictureAnchorX() const { return pictureAnchorX_; }

 private:
  int kind_ = 0;
  bool openOnNextToHire_ = false;
  void UpdatePicture();
  int managerToShow_ = 0;
  std::string picture_;
  float pictureAnchorX_ = 0.5f;
};

// Oil for cash: its exchange button (tag 136) is enabled only while the oil covers the price.
class BankLayer : public OverlayLayer, public BankScreenPart {
 public:
  enum Tag : int { kTagExchange = 136 };
  static BankLayer* create() { return engine::makeNode<BankLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "BankLayer"; }
  void OnShow() override;
  void OnBack() override;
  void MenuCallback(engine::Node* sender) override;
  void SetBankOnBackLayer(int code) override { bankOnBackLayer_ = code; }
  int GetBankOnBackLayer() const { return bankOnBackLayer_; }
  bool IsExchangeEnabled() const { return exchangeEnabled_; }
  const std::string& GetPriceText() const { return priceText_; }
  // The menu id the back returns to for a back-layer code; -1 when it only closes.
  static int GetBackMenuId(int code);

 private:
  void UpdateExchangeLabels();
  int bankOnBackLayer_ = 0;
  bool exchangeEnabled_ = false;
  std::string priceText_;
  engine::Node* exchangeButton_ = nullptr;
};

void RegisterManagementScreens();
