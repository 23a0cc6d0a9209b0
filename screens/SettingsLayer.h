#pragma once
// The settings: one tall white panel of twelve rows the player drags and flings. The rows reach the
// game services, switch sound effects and music, ask for a rating, open the makers' pages and the
// support e-mail, reset the game after a confirmation, open the makers' store page and show the
// credits.
#include "screens/FullscreenLayer.h"
#include "screens/ScrollColumn.h"

class SettingsLayer : public OverlayLayer {
 public:
  enum Tag : int { kTagResetConfirm = 34, kTagResetCancel = 35 };
  enum Row : int {
    kRowLeaderboard,
    kRowAchievements,
    kRowSounds,
    kRowMusic,
    kRowRate,
    kRowTwitter,
    kRowFacebook,
    kRowWebsite,
    kRowEmail,
    kRowReset,
    kRowOtherGames,
    kRowCredits,
    kRowCount
  };

  static SettingsLayer* create() { return engine::makeNode<SettingsLayer>(); }
  ~SettingsLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "SettingsLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  bool onTouchBegan(engine::Touch* touch) override;
  bool onWheel(engine::Vec2 location, float dx, float dy) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;
  void OnBack() override;

  // The panel's top edge when it is not scrolled.
  float GetContentStartY() const;
  // Places every row node from the panel's y.
  void UpdateContentPositionY();
  // The confirmed reset: the screen shown goes and a new company starts.
  static void ConfirmReset();

  // What the player sees, for tests.
  engine::Sprite* GetContentPanel() const { return contentPanel; }
  engine::Label* GetRowLabel(int row) const { return row >= 0 && row < kRowCount ? rowLabels[row] : nullptr; }
  engine::Sprite* GetRowRightItem(int row) const {
    return row >= 0 && row < kRowCount ? rowRightItems[row] : nullptr;
  }
  engine::Sprite* GetSwitchHandle(int row) const;
  int GetSelectedRow() const { return selectedRow; }
  float GetScrollVelocity() const { return scroll.GetVelocity(); }
  bool IsCreditsOpen() const;
  bool IsResetConfirmationOpen() const;
  void SetCreditsVisible(bool visible);
  void SetResetConfirmationVisible(bool visible);

 private:
  void RunRow(int row);
  void ToggleSounds();
  void ToggleMusic();
  // A switch's back tinted and its knob at the right end when on, white and left when off.
  void ShowSwitch(int row, bool on);
  void ClearSelection();
  int RowAt(float y) const;
  ScrollColumn::Limits Limits() const;
  float PanelY() const;
  void SetPanelY(float y);

  engine::Sprite* contentPanel = nullptr;
  engine::Sprite* separators[kRowCount - 1] = {};
  engine::Label* rowLabels[kRowCount] = {};
  engine::Sprite* rowRightItems[kRowCount] = {};
  engine::Sprite* soundsHandle = nullptr;
  engine::Sprite* musicHandle = nullptr;
  engine::Sprite* rowIcons[kRowCount] = {};  // only the link rows have one
  engine::Sprite* highlight = nullptr;
  int selectedRow = -1;
  engine::Sprite* dimBackdrop = nullptr;
  engine::Sprite* panelPicture = nullptr;
  engine::Label* creditsLabels[4] = {};
  engine::Label* resetTitle = nullptr;
  engine::Label* resetMessage = nullptr;
  MyMenuItem* yesItem = nullptr;
  MyMenuItem* noItem = nullptr;
  engine::Menu* resetMenu = nullptr;
  ScrollColumn scroll;  // the tracked touch and the fling
  bool moved = false;
};

void RegisterSettingsLayer();
