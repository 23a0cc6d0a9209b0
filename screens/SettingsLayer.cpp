/*
 * Runs a scrolling list of setting rows on a white panel, with a credits page and a reset
 * confirmation over it. The panel's top edge is the one position that counts: touches, the wheel
 * and each frame's update move it through the scroll helper, and UpdateContentPositionY then lines
 * up the other pieces with it. OnShow creates these nodes and OnHide removes them, so the pointers
 * are null while the screen is hidden. A tap goes from onTouchBegan, which selects a row, to
 * onTouchEnded, which runs it.
 */
#include "screens/SettingsLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/MenuScene.h"
#include "framework/SocialGamingManager.h"
#include "framework/URLHelper.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/ScreenMetrics.h"
#include "plugins/Kit.h"
#include "screens/ScreenSupport.h"

namespace {

using S = SettingsLayer;

// The panel and its rows.
constexpr float kPanelWidth = 1400;
constexpr float kRowHeight = 260;
constexpr float kPanelTopDY = 218;  // below the window's top (plus the inset)
constexpr float kRowMargin = 68;    // labels from the left, right items from the right
constexpr float kIconRowLabelX = 254;
constexpr float kSeparatorHeight = 4;
// Exactly the room between two separators: a row's 260 less the separator's 4.
constexpr float kHighlightHeight = 256;
constexpr float kHandleGap = 10;
constexpr float kHandleDY = -4;
constexpr float kLabelScale = 0.75f;
constexpr engine::Vec2 kLabelAnchor{0, 0.6f};
constexpr engine::Color3B kInk{74, 79, 112};
constexpr engine::Color3B kSeparatorColour{193, 196, 214};
constexpr engine::Color3B kSwitchOnColour{57, 141, 227};
constexpr std::uint8_t kHighlightOpacity = 50;
constexpr std::uint8_t kDimOpacity = 178;
// Scrolling.
constexpr float kBottomMargin = 50;
// 0.4 of a row is 104 points, and the spring's 520 points a second bring that back in 0.2 seconds.
constexpr float kOverscroll = 0.4f * kRowHeight;
constexpr float kSpringSpeed = 2 * kRowHeight;
// A finger that strays this far along either axis is no longer tapping.
constexpr float kTapSlop = 24;
// The credits and the reset confirmation, from the window's centre.
constexpr float kCreditsRoleDY[2] = {366, -142};
constexpr float kCreditsNameDY[2] = {246, -262};
constexpr float kCreditsRoleScale = 0.6f;
constexpr float kCreditsNameScale = 1.1f;
constexpr engine::Vec2 kCreditsAnchor{0.5f, 0.55f};
constexpr float kResetTitleDY = 410;
constexpr float kResetMessageDY = 290;
constexpr float kResetMessageScale = 0.9f;
constexpr float kResetMessageWidth = 1180;  // on screen
constexpr float kResetButtonDX = 300;
constexpr float kResetButtonDY = -400;
constexpr engine::Color3B kResetButtonInk{200, 16, 86};
constexpr engine::Vec2 kResetButtonLabelAnchor{0.5f, 0.6f};
// Z orders.
constexpr int kZPanel = 56;
constexpr int kZSeparators = 57;
constexpr int kZLabels = 58;
constexpr int kZHandles = 59;
// Above the panel, labels and switch handles, so rows scroll away beneath the head.
constexpr int kZHead = 60;
constexpr engine::Color3B kHeadColour{57, 141, 227};

enum class Right { Arrow, Switch };

// A row's place in the table is also its number in RunRow and in the row arrays, so a row added or
// moved here needs its kRow constant changed to match.
struct RowEntry {
  const char* label;
  Right right;
  const char* icon;  // null: none
};

// clang-format off
constexpr RowEntry kRows[S::kRowCount] = {
    {"Leaderboard",                       Right::Arrow,  nullptr},
    {"Achievements",                      Right::Arrow,  nullptr},
    {"Sounds",                            Right::Switch, nullptr},
    {"Music",                             Right::Switch, nullptr},
    {"Rate the game",                     Right::Arrow,  nullptr},
    {"Twitter",                           Right::Arrow,  "settings_icon_twitter.png"},
    {"Facebook",                          Right::Arrow,  "settings_icon_facebook.png"},
    {"Visit our website",                 Right::Arrow,  "settings_icon_zbk.png"},
    {"E-mail us",                         Right::Arrow,  "settings_icon_email.png"},
    {"Reset game progress",               Right::Arrow,  "settings_icon_reset.png"},
    {"Play other free games made by us",  Right::Arrow,  nullptr},
    {"Credits",                           Right::Arrow,  nullptr},
};

// Two role headings, each with one name.
constexpr const char* kCredits[4] = {
    "PROGRAMMING AND DESIGN", "Ilse Brandvold",
    "ART AND SOUND",          "Tomas Kerrigan",
};
// clang-format on

constexpr const char* kResetTitle = "RESET YOUR PROGRESS?";
constexpr const char* kResetMessage =
    "Are you sure you want to reset your progress and start over? Oil, cash, investors, managers, tasks, "
    "skills, badges and all other data will be erased.";
constexpr const char* kEmailSubject = "Gushmore";
// Titles and names: the game's plain outlined font.
constexpr const char* kFontPlain = "font.fnt";

constexpr auto& Window = screen::WindowSize;

constexpr auto& Inset = screen::TopInset;

float PanelHeight() { return static_cast<float>(S::kRowCount) * kRowHeight; }

engine::Label* MakeLabel(const char* font, const char* text, engine::Vec2 position, float scale,
                         engine::Vec2 anchor) {
  engine::Label* label = engine::Label::create(font, text, engine::Label::Alignment::Center);
  if (!label) return nullptr;
  label->setPosition(position);
  label->setScale(scale);
  label->setAnchorPoint(anchor);
  return label;
}

// Takes the pointer by reference so that the member itself becomes null, which the null checks
// elsewhere rely on after OnHide.
template <class T>
void Remove(T*& node) {
  if (node) node->removeFromParent();
  node = nullptr;
}

void SetShown(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

SettingsLayer::~SettingsLayer() = default;

bool SettingsLayer::init() {
  if (!OverlayLayer::init()) return false;
  if (titleLabel) titleLabel->setString("SETTINGS");
  SetTitleDescriptionVisible(false);
  // With both counters hidden, the base's OnShow leaves them alone.
  SetCashInfoVisible(false);
  SetXPInfoVisible(false);
  SetHeadSprite("head_bgline_settings.png", kZHead);
  // Covers the strip above the head picture, where rows scrolled up would otherwise show. Without
  // an inset there is no such strip.
  if (Inset() > 0) CreateiPhoneXHeadSprite(kHeadColour, kZHead);
  scroll = {};
  return true;
}

float SettingsLayer::GetContentStartY() const { return Window().height - kPanelTopDY - Inset(); }

// Twelve rows of 260 make the panel 3120 high. At the far end its top rests at 3120 + 50 plus the
// inset, which leaves its lower edge 50 points above the inset's height from the window's bottom.
ScrollColumn::Limits SettingsLayer::Limits() const {
  const float rest = PanelHeight() + kBottomMargin;
  return {.start = GetContentStartY(),
          .bottom = rest + Inset(),
          .dragTop = rest + kOverscroll,
          .margin = kOverscroll,
          .springSpeed = kSpringSpeed};
}

// Falls back to the starting place while there is no panel, so the row arithmetic still has a
// value to use.
float SettingsLayer::PanelY() const {
  return contentPanel ? contentPanel->getPositionY() : GetContentStartY();
}

// Moves the panel and everything aligned to it; setting the panel's position alone would leave the
// rows behind.
void SettingsLayer::SetPanelY(float y) {
  if (!contentPanel) return;
  contentPanel->setPositionY(y);
  UpdateContentPositionY();
}

// Builds the whole list anew at each showing. Existing nodes aren't removed first, so each call
// has to be paired with OnHide. Most pieces get only their x here, and the last line gives them
// their y.
void SettingsLayer::OnShow() {
  OverlayLayer::OnShow();
  const engine::Size window = Window();
  // In a window 1536 wide the panel starts at x = 68, plain labels at 136, labels with an icon at
  // 322, and the right items end at 1400.
  const float panelX = (window.width - kPanelWidth) / 2;
  const float rightX = panelX + kPanelWidth - kRowMargin;
  GameManagerBase* gm = sharedGameManager();

  contentPanel = MakeSolid(style::kWhite, {kPanelWidth, PanelHeight()});
  if (contentPanel) {
    // Anchored at the top left, so the panel's y is its top edge, the value the scrolling works
    // with.
    contentPanel->setAnchorPoint({0, 1});
    contentPanel->setPosition({panelX, GetContentStartY()});
    addChild(contentPanel, kZPanel);
  }
  // One fewer than the rows, as separators lie only between them.
  for (int i = 0; i < kRowCount - 1; ++i) {
    separators[i] = MakeSolid(kSeparatorColour, {kPanelWidth, kSeparatorHeight});
    if (!separators[i]) continue;
    separators[i]->setAnchorPoint({0, 0.5f});
    separators[i]->setPositionX(panelX);
    addChild(separators[i], kZSeparators);
  }
  for (int k = 0; k < kRowCount; ++k) {
    if (kRows[k].icon && (rowIcons[k] = engine::Sprite::create(kRows[k].icon))) {
      rowIcons[k]->setPositionX(panelX + kRowMargin + GetSpriteHalfWidth(rowIcons[k]));
      addChild(rowIcons[k], kZSeparators);
    }
  }
  for (int k = 0; k < kRowCount; ++k) {
    const float labelX = panelX + (kRows[k].icon ? kIconRowLabelX : kRowMargin);
    rowLabels[k] = MakeLabel(style::kFontSmall, kRows[k].label, {labelX, 0}, kLabelScale, kLabelAnchor);
    if (rowLabels[k]) {
      rowLabels[k]->setColor(kInk);
      addChild(rowLabels[k], kZLabels);
    }
    const bool isSwitch = kRows[k].right == Right::Switch;
    rowRightItems[k] =
        engine::Sprite::create(isSwitch ? "settings_toggle_back.png" : "settings_icon_next.png");
    if (rowRightItems[k]) {
      // Anchored by the right edge, which ShowSwitch counts on when it places the handles.
      rowRightItems[k]->setAnchorPoint({1, 0.5f});
      rowRightItems[k]->setPositionX(rightX);
      addChild(rowRightItems[k], kZLabels);
    }
  }
  soundsHandle = engine::Sprite::create("settings_toggle_handle.png");
  musicHandle = engine::Sprite::create("settings_toggle_handle.png");
  for (engine::Sprite* handle : {soundsHandle, musicHandle})
    if (handle) addChild(handle, kZHandles);
  // Needs the switch backs and the handles to exist already, since the handle's x comes from both
  // widths.
  ShowSwitch(kRowSounds, gm->IsSoundsOn());
  ShowSwitch(kRowMusic, gm->IsMusicOn());

  highlight = MakeSolid(kInk, {kPanelWidth, kHighlightHeight});
  if (highlight) {
    highlight->setAnchorPoint({0, 0.5f});
    highlight->setOpacity(kHighlightOpacity);
    highlight->setPositionX(panelX);
    highlight->setVisible(false);
    addChild(highlight, kZSeparators);
  }

  // One backdrop and one picture serve both the credits and the reset confirmation; only the texts
  // and buttons differ.
  dimBackdrop = MakeSolid({0, 0, 0}, window);
  if (dimBackdrop) {
    dimBackdrop->setAnchorPoint({0, 0});
    dimBackdrop->setPosition({0, 0});
    dimBackdrop->setOpacity(kDimOpacity);
    dimBackdrop->setVisible(false);
    addChild(dimBackdrop, kZDialogDim);
  }
  panelPicture = engine::Sprite::create("settings_credits.png");
  if (panelPicture) {
    panelPicture->setPosition(screens::Centre());
    panelPicture->setVisible(false);
    addChild(panelPicture, kZDialogPictures);
  }
  for (int i = 0; i < 4; ++i) {
    // Even entries are headings and odd ones names, so i / 2 picks the pair: entry 3 is a name and
    // takes kCreditsNameDY[1].
    const bool role = i % 2 == 0;
    const float dy = role ? kCreditsRoleDY[i / 2] : kCreditsNameDY[i / 2];
    creditsLabels[i] = MakeLabel(role ? style::kFontSmall : kFontPlain, kCredits[i], screens::Centre(dy),
                                 role ? kCreditsRoleScale : kCreditsNameScale, kCreditsAnchor);
    if (!creditsLabels[i]) continue;
    creditsLabels[i]->setVisible(false);
    addChild(creditsLabels[i], kZDialogTexts);
  }

  resetTitle = MakeLabel(kFontPlain, kResetTitle, screens::Centre(kResetTitleDY), 1.0f, {0.5f, 0.55f});
  resetMessage = MakeLabel(style::kFontSmall, kResetMessage, screens::Centre(kResetMessageDY),
                           kResetMessageScale, {0.5f, 1});
  if (resetMessage) resetMessage->setMaxLineWidth(kResetMessageWidth / kResetMessageScale);
  for (engine::Label* label : {resetTitle, resetMessage}) {
    if (!label) continue;
    label->setVisible(false);
    addChild(label, kZDialogTexts);
  }
  // The choices start hidden one by one as well as through their menu, so
  // SetResetConfirmationVisible has to show all three.
  auto makeChoice = [this](int tag, const char* text, float dx) {
    MyMenuItem* item = MakeItem("btn_small_white_normal.png", "btn_small_white_selected.png", "", tag,
                                screens::Centre(kResetButtonDY) + engine::Vec2{dx, 0});
    if (!item) return item;
    item->SetLabelText(text, style::kFontBig);
    item->SetLabelScale(1.0f);
    item->SetLabelColor(kResetButtonInk);
    item->SetLabelAnchorPoint(kResetButtonLabelAnchor);
    item->setVisible(false);
    return item;
  };
  yesItem = makeChoice(kTagResetConfirm, "YES", -kResetButtonDX);
  noItem = makeChoice(kTagResetCancel, "NO", kResetButtonDX);
  resetMenu = engine::Menu::create();
  if (resetMenu) {
    // With the menu at the origin, the items' positions are window positions.
    resetMenu->setPosition({0, 0});
    for (MyMenuItem* item : {yesItem, noItem})
      if (item) resetMenu->addChild(item);
    resetMenu->setVisible(false);
    addChild(resetMenu, kZDialogTexts);
  }

  selectedRow = -1;
  scroll = {};
  moved = false;
  // Has to come last: until now the rows, separators and handles have no proper height.
  UpdateContentPositionY();
}

void SettingsLayer::OnHide() {
  OverlayLayer::OnHide();
  Remove(contentPanel);
  for (engine::Sprite*& separator : separators) Remove(separator);
  for (engine::Label*& label : rowLabels) Remove(label);
  for (engine::Sprite*& item : rowRightItems) Remove(item);
  for (engine::Sprite*& icon : rowIcons) Remove(icon);
  Remove(soundsHandle);
  Remove(musicHandle);
  Remove(highlight);
  Remove(dimBackdrop);
  Remove(panelPicture);
  for (engine::Label*& label : creditsLabels) Remove(label);
  Remove(resetTitle);
  Remove(resetMessage);
  // Cleared rather than removed, and before the menu goes, so they don't point at freed items.
  yesItem = noItem = nullptr;  // they go with their menu
  Remove(resetMenu);
  scroll = {};
  selectedRow = -1;
}

// Counts downwards from the panel's top. With the top at 1800, the first separator is at 1540 and
// row 2 has its centre at 1800 - 650 = 1150.
void SettingsLayer::UpdateContentPositionY() {
  const float y = PanelY();
  for (int i = 0; i < kRowCount - 1; ++i)
    if (separators[i]) separators[i]->setPositionY(y - kRowHeight * static_cast<float>(i + 1));
  for (int k = 0; k < kRowCount; ++k) {
    const float centre = y - (kRowHeight * static_cast<float>(k) + kRowHeight / 2);
    if (rowLabels[k]) rowLabels[k]->setPositionY(centre);
    if (rowRightItems[k]) rowRightItems[k]->setPositionY(centre);
    if (rowIcons[k]) rowIcons[k]->setPositionY(centre);
  }
  // With no row selected the highlight is hidden, so its height doesn't matter.
  if (highlight && selectedRow >= 0)
    highlight->setPositionY(y - (kRowHeight * static_cast<float>(selectedRow) + kRowHeight / 2));
  // The handles follow their switch backs, so this has to come after the rows have been moved.
  if (soundsHandle && rowRightItems[kRowSounds])
    soundsHandle->setPositionY(rowRightItems[kRowSounds]->getPositionY() + kHandleDY);
  if (musicHandle && rowRightItems[kRowMusic])
    musicHandle->setPositionY(rowRightItems[kRowMusic]->getPositionY() + kHandleDY);
}

engine::Sprite* SettingsLayer::GetSwitchHandle(int row) const {
  return row == kRowSounds ? soundsHandle : row == kRowMusic ? musicHandle : nullptr;
}

// Tints the back and puts the handle at its right end for on, its left end for off. With the right
// edge at 1400, a back 200 wide and a half handle of 40, the handle's centre is at 1350 or 1250.
// The row must be a valid index; its height is left alone.
void SettingsLayer::ShowSwitch(int row, bool on) {
  engine::Sprite* back = rowRightItems[row];
  engine::Sprite* handle = GetSwitchHandle(row);
  if (back) back->setColor(on ? kSwitchOnColour : style::kWhite);
  if (!back || !handle) return;
  const float halfHandle = GetSpriteHalfWidth(handle);
  const float backWidth = back->getContentSize().width * back->getScaleX();
  handle->setPositionX(on ? back->getPositionX() - (halfHandle + kHandleGap)
                          : back->getPositionX() - backWidth + halfHandle + kHandleGap);
}

void SettingsLayer::ToggleSounds() {
  GameManagerBase* gm = sharedGameManager();
  const bool on = !gm->IsSoundsOn();
  gm->SetSoundsOn(on);
  ShowSwitch(kRowSounds, on);
}

void SettingsLayer::ToggleMusic() {
  GameManager* gm = GameManager::Instance();
  if (gm->IsMusicOn()) {
    gm->SetMusicOn(false);
    gm->StopMusic();
  } else {
    gm->SetMusicOn(true);
    gm->PlayMusic();
  }
  // Reads the setting back from the manager, so the switch shows what is stored.
  ShowSwitch(kRowMusic, gm->IsMusicOn());
}

// Carries out a tapped row. Leaderboards, links and e-mail go to other services, the switches
// change at once, and the reset row only opens the confirmation. An unknown row returns without
// the tap sound.
void SettingsLayer::RunRow(int row) {
  URLHelper* links = URLHelper::Instance();
  switch (row) {
    case kRowLeaderboard:
      SocialGamingManager::Instance()->ShowLeaderboard("");
      break;
    case kRowAchievements:
      SocialGamingManager::Instance()->ShowAchievements();
      break;
    case kRowSounds:
      ToggleSounds();
      break;
    case kRowMusic:
      ToggleMusic();
      break;
    case kRowRate:
      // Where the kit has no review part the row does nothing but sound.
      if (plugins::Kit::instance().parts().review) plugins::Kit::instance().review().rate();
      break;
    case kRowTwitter:
      links->OpenTwitterURL();
      break;
    case kRowFacebook:
      links->OpenFacebookURL();
      break;
    case kRowWebsite:
      links->OpenHomePageURL();
      break;
    case kRowEmail:
      sharedGameManager()->SendEmail(
          {.recipient = URLHelper::kSupportAddress, .subject = kEmailSubject, .body = ""});
      break;
    case kRowReset:
      SetResetConfirmationVisible(true);
      break;
    case kRowOtherGames:
      links->OpenDeveloperAppStoreURL();
      break;
    case kRowCredits:
      SetCreditsVisible(true);
      break;
    default:
      return;
  }
  screens::Play("btn_icon_tap");
}

bool SettingsLayer::IsCreditsOpen() const {
  // The picture alone isn't enough to tell, because the reset confirmation shows it too.
  return panelPicture && panelPicture->isVisible() && creditsLabels[0] && creditsLabels[0]->isVisible();
}

bool SettingsLayer::IsResetConfirmationOpen() const { return resetMenu && resetMenu->isVisible(); }

void SettingsLayer::SetCreditsVisible(bool visible) {
  SetShown(dimBackdrop, visible);
  SetShown(panelPicture, visible);
  for (engine::Label* label : creditsLabels) SetShown(label, visible);
}

void SettingsLayer::SetResetConfirmationVisible(bool visible) {
  SetShown(dimBackdrop, visible);
  SetShown(panelPicture, visible);
  SetShown(resetTitle, visible);
  SetShown(resetMessage, visible);
  SetShown(yesItem, visible);
  SetShown(noItem, visible);
  SetShown(resetMenu, visible);
}

void SettingsLayer::ClearSelection() {
  selectedRow = -1;
  SetShown(highlight, false);
}

// With the panel's top at 1800, a touch at 1200 gives 600 / 260 = 2.3, so row 2. The floor matters
// just above the panel, where a plain cast would round -0.5 to row 0 instead of rejecting it.
int SettingsLayer::RowAt(float y) const {
  const int row = static_cast<int>(std::floor((PanelY() - y) / kRowHeight));
  return row >= 0 && row < kRowCount ? row : -1;
}

void SettingsLayer::update(float dt) {
  OverlayLayer::update(dt);
  float y = PanelY();
  // y goes in as the present top edge and comes back changed only when Update returns true.
  if (contentPanel && scroll.Update(dt, Limits(), y)) SetPanelY(y);
}

bool SettingsLayer::onTouchBegan(engine::Touch* touch) {
  moved = false;
  // One finger at a time: a second touch is refused while the first holds the list.
  if (!isVisible() || !touch || scroll.IsTracking()) return false;
  if (dimBackdrop && dimBackdrop->isVisible()) {
    if (IsCreditsOpen()) {
      // Any touch closes the credits and goes no further, so it can't also press a row beneath.
      SetCreditsVisible(false);
      return true;
    }
    return OverlayLayer::onTouchBegan(touch);  // the confirmation's YES and NO
  }
  const bool onPanel =
      contentPanel && GameManagerBase::IsPointInSprite(touch->location, contentPanel, true, false);
  const bool onHead =
      headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false);
  // The head lies over the panel, so a row that has scrolled under it can't be picked there.
  if (!onPanel || onHead) return OverlayLayer::onTouchBegan(touch);
  scroll.Track(touch, PanelY());
  selectedRow = RowAt(touch->location.y);
  SetShown(highlight, selectedRow >= 0);
  // The highlight gets its height only here, once the row is known.
  UpdateContentPositionY();
  return true;
}

// The wheel over the panel moves it as a drag there would, a notch at a time.
bool SettingsLayer::onWheel(engine::Vec2 location, float dx, float dy) {
  const bool onPanel = contentPanel && GameManagerBase::IsPointInSprite(location, contentPanel, true, false);
  const bool onHead = headSprite && GameManagerBase::IsPointInSprite(location, headSprite, true, false);
  if (isVisible() && dy != 0 && onPanel && !onHead && !scroll.IsTracking() &&
      !(dimBackdrop && dimBackdrop->isVisible())) {
    // The minus sign makes a positive dy lower the panel. The call also ends a running fling, and
    // update springs the panel back if it ends past a resting place.
    SetPanelY(scroll.Wheel(PanelY(), -kWheelNotch * dy, Limits()));
    return true;
  }
  return OverlayLayer::onWheel(location, dx, dy);
}

void SettingsLayer::onTouchMoved(engine::Touch* touch) {
  if (!isVisible() || !touch) return;
  moved = true;
  OverlayLayer::onTouchMoved(touch);
  if (!scroll.IsTracking(touch)) return;
  // Sets the panel alone, since the rows are lined up once at the end, after the selection is
  // settled.
  if (contentPanel) contentPanel->setPositionY(scroll.DragTo(*touch, Limits()));
  // The highlight goes when the finger is over another row or has risen more than 24 points. It
  // doesn't come back during the same touch, so the row isn't run at the end.
  if (RowAt(touch->location.y) != selectedRow || touch->location.y - touch->start.y > kTapSlop)
    ClearSelection();
  UpdateContentPositionY();
}

void SettingsLayer::onTouchEnded(engine::Touch* touch) {
  if (!isVisible() || !touch) return;
  // A row's action may lead to this screen being hidden, and the base still gets the touch
  // afterwards.
  engine::RefPtr<SettingsLayer> keep(this);
  if (scroll.IsTracking(touch)) scroll.Release(*touch);
  const engine::Vec2 d = touch->location - touch->start;
  const bool onPanel =
      contentPanel && GameManagerBase::IsPointInSprite(touch->location, contentPanel, true, false);
  const bool onHead =
      headSprite && GameManagerBase::IsPointInSprite(touch->location, headSprite, true, false);
  // Without a move the touch is a tap; otherwise both axes must stay under 24 points, so 10 across
  // and 30 up isn't one.
  const bool tap = !moved || (std::fabs(d.x) < kTapSlop && std::fabs(d.y) < kTapSlop);
  // Copied first, because ClearSelection resets it to -1.
  const int row = selectedRow;
  ClearSelection();
  if (onPanel && !onHead && tap && row >= 0) RunRow(row);
  OverlayLayer::onTouchEnded(touch);
}

// A touch taken away (the game going to the background) runs nothing and flings nothing.
void SettingsLayer::onTouchCancelled(engine::Touch* touch) {
  // Another finger's cancelled touch leaves the drag alone.
  if (scroll.IsTracking(touch)) {
    scroll.Cancel();
    ClearSelection();
  }
  OverlayLayer::onTouchCancelled(touch);
}

void SettingsLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  engine::RefPtr<SettingsLayer> keep(this);
  // Confirming hides the overlay, and OnHide then removes the menu that owns the pressed item. The
  // base's callback still receives that item, so it has to stay alive until the end.
  engine::RefPtr<engine::Node> keepSender(sender);
  if (sender->getTag() == kTagResetCancel) {
    SetResetConfirmationVisible(false);
  } else if (sender->getTag() == kTagResetConfirm) {
    // The confirmation is taken down before the reset starts.
    SetResetConfirmationVisible(false);
    ConfirmReset();
  }
  OverlayLayer::MenuCallback(sender);
}

// Back leads to the navigator menu instead of just closing this screen.
void SettingsLayer::OnBack() {
  if (MenuScene* menus = sharedGameManager()->GetMenuScene())
    menus->ShowMenu(static_cast<int>(MenuLayerId::Navigator));
}

void SettingsLayer::ConfirmReset() {
  // The screen is hidden before the game is reset, so its nodes are gone by the time the data
  // changes.
  if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
  if (MainLayer* main = GameManager::GetMainLayer()) main->Reset();
}

void RegisterSettingsLayer() {
  GameManager::RegisterScreen(MenuLayerId::Settings, [] { return SettingsLayer::create(); });
}
