#pragma once
// The navigator (menu 1), the game's hub: a grid of buttons to the workplace, the town, the bank,
// the wheel, the video-ad cash, the free gift, the support e-mail, the quiz and the cloud save, and
// a spinning gear in the head to the settings. The free-gift and video-ad buttons count down and
// blink while their reward is ready; red dots tell where something can be collected.
#include "screens/FullscreenLayer.h"

class BridgeLayer : public OverlayLayer {
 public:
  enum Tag {
    kTagSettings = 11,
    kTagWorkplace = 12,
    kTagTown = 13,
    kTagBank = 14,
    kTagSpinAndWin = 16,
    kTagEarnCash = 18,
    kTagFreeGift = 20,
    kTagSupport = 21,
    kTagQuiz = 23,
    kTagCloudSave = 29,
  };
  // The support address and the subject of the support e-mail.
  static constexpr const char* kSupportSubject = "Gushmore - Problem, Idea, Suggestion";

  static BridgeLayer* create() { return engine::makeNode<BridgeLayer>(); }
  ~BridgeLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "BridgeLayer"; }
  void OnShow() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  MyMenuItem* GetItem(int tag) const;
  engine::Sprite* GetSettingsGear() const { return settingsGear; }
  engine::Sprite* GetVideoIcon() const { return videoIcon; }
  // The red dot over an item (workplace, bank, spin-and-win, quiz) and its mark; null before the
  // first opening.
  engine::Sprite* GetRedDot(int tag) const;
  engine::Label* GetRedDotLabel(int tag) const;
  bool IsBlinkPhase() const { return blinkPhase; }

 private:
  struct RedDot {
    engine::Sprite* dot = nullptr;  // children of the screen, kept once made
    engine::Label* mark = nullptr;
  };
  void UpdateRedDot(RedDot& hint, MyMenuItem* item, bool shown, const char* countText, bool bang);
  void UpdateFreeGift();
  void UpdateEarnCash();
  void Blink(float dt);
  void SetNormalPicture(MyMenuItem* item, engine::Sprite* picture);

  engine::Sprite* settingsGear = nullptr;
  float gearScale = 0;
  float gearScaleDirection = 0;
  MyMenuItem* workplaceItem = nullptr;
  MyMenuItem* townItem = nullptr;
  MyMenuItem* bankItem = nullptr;
  MyMenuItem* spinAndWinItem = nullptr;
  MyMenuItem* supportItem = nullptr;
  MyMenuItem* freeGiftItem = nullptr;
  MyMenuItem* earnCashItem = nullptr;
  MyMenuItem* quizItem = nullptr;
  MyMenuItem* cloudSaveItem = nullptr;
  engine::Sprite* videoIcon = nullptr;
  float blinkTimer = 0;
  bool blinkPhase = false;
  // Orange and blue normal pictures, retained so that update can swap them in.
  engine::Sprite* giftNormalPictures[2] = {};
  engine::Sprite* earnCashNormalPictures[2] = {};
  RedDot workplaceDot, bankDot, spinDot, quizDot;
};
