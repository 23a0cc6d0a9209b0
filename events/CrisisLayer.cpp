/*
 * Shows the current crisis of the main layer and lets the player accept it, pay to skip it or
 * watch a video to skip it. Fixed tables turn the crisis type, id and damage into texts, which
 * OnShow() writes into the labels built by init(). The buttons report to MenuCallback(); accepting
 * and paying end the crisis there, while the video ends it later in OnVideoAdDidHide(). These
 * routes meet in OnCrisisEnded() and OnBack(), which sets up the next crisis before the screen
 * closes. RegisterCrisisLayer() ties the screen to the popup schedule.
 */
#include "events/CrisisLayer.h"

#include <cstdio>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "events/RewardNodes.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"

namespace {

using layout::Picture;
using layout::Text;
using rewards::Window;
using L = CrisisLayer;

// Index and size of the origins array in init(); both node tables use the window's centre.
enum Origin { kAtCentre, kOriginCount };

// Layout, in u from the window's centre unless said otherwise.
constexpr float kIconDY = 750;
constexpr float kTitleDY = 414;
constexpr float kDescriptionDY = 300;
constexpr float kDescriptionMargin = 200;  // the story wraps at W - 200u
constexpr float kConsequenceDY = -110;
constexpr float kTextScale = 0.8f;
constexpr float kSkipButtonsDY = -500;
constexpr float kSkipButtonX = 406;  // from the left edge (video) and from the right (cash)
constexpr float kAcceptDY = -700;
constexpr float kPressedLabelDY = -9;
constexpr float kLabelDY = 9;
constexpr float kVideoLabelDX = -80;
constexpr float kVideoIconDX = 236;
constexpr float kVideoIconDY = 4;
constexpr float kVideoIconPressedDY = -5;
constexpr float kCashIconGap = 20;
constexpr int kZTexts = 62;
constexpr int kZButtonIcons = 69;
constexpr engine::Color3B kConsequenceBlue{119, 173, 238};

// One row of the tables below. The strings are literals, so pointers to rows and texts stay valid
// for the whole run.
struct CrisisText {
  const char* title;
  const char* description;
  const char* place;  // platform crises only
};

// Company-wide crises by GlobalCrisisKind.
// clang-format off
constexpr CrisisText kGlobalCrises[] = {
    {"ACCOUNTING IRREGULARITIES!", "The authorities have found accounting irregularities and you have been convicted.", ""},
    {"CORRUPTION!", "We found out that some corruption is going on inside our corporation, and we temporary stopped all oil production until we consolidate the management.", ""},
    {"STRIKES AND PROTESTS!", "There is a major workers strike and protest going on. They stopped working until they get higher salaries.", ""},
    {"WALL STREET CRASH!", "Speculation caused the crash of Wall Street, and we temporary closed all business activities to prevent loss in revenue.", ""},
    {"WORLD ECONOMY CRISIS!", "The recent world economy crisis caused oil consumption reduction affected our corporation.", ""},
    {"POLLUTION!", "Environmentalists blocked some of our oil production facilities due to pollution.", ""},
    {"OIL PRICES DROP!", "A drastic drop in oil prices caused big damage to our production.", ""},
    {"OIL SPILLS!", "Due to oil spills, authorities stopped our oil production until the investigation and cleanup is finished.", ""},
    {"POLITICS!", "Because you didn't support the winning politians in the recent election, they are buying oil products from your competitors.", ""},
};

// Platform crises by PlatformKind.
constexpr CrisisText kLocalCrises[] = {
    {"FIRE!", "Fire broke out at our oil derrick after an oil spill.", "by oil derrick!"},
    {"SHARKS!", "Sharks ate some of our workers and the rest of the crew won't work until safety isn't at a higher level.", "by offshore platform!"},
    {"EARTHQUAKE!", "Earthquake caused damage to oil storage, and we need to repair it.", "by oil storage!"},
    {"EXPLOSION!", "Massive explosion at oil refinery made a huge damage to our oil production.", "by oil refinery!"},
    {"MALWARE!", "Malware infected our computers in the headquarters and we need to get an anti-virus software first to remove it.", "in headquarters!"},
    {"PETROL PRICES TOO HIGH!", "There is a sharp decline in petrol consumption as a result of a recent price increase.", "by petrol station!"},
    {"SPY SPOTTED!", "A spy spotted stealing sensitive research and engineering data.", "by engineering!"},
    {"QUARREL!", "Our geologist and geophysicist quarrel over method for locating new oil.", "by geologist & geophysicist!"},
    {"WRONG BUTTON!", "One of the workers pressed the wrong button on the oil extractor and made a wrong mixture of petrol products.", "by oil extractor!"},
    {"NO VOLUNTEERS!", "Our main scientist is complaining because there are no volunteers for his experiements.", "by science lab!"},
    {"MONSTERS AND THEIR REQUESTS!", "Monsters want their own blocks in the town.", "by monsters!"},
    {"MORE BRAINZ!", "Zombies won't work until they get more brainz for breakfast.", "by zombies!"},
    {"PROTEST!", "Aliens are protesting! They want more rights than human workers.", "by alines!"},
    {"BUG IN THE AI!", "The robot's AI subsystem decided that it needs treatments as humans. What??? It wants sandwiches as fuel?", "by the robot!"},
};

// The loss lines by damage: the whole company's (1 to 4), a platform's prefix (0 to 4).
constexpr const char* kGlobalLosses[] = {
    "",
    "Lose 1/2 of your oil!",
    "Lose 1/3 of your oil!",
    "Lose 1/4 of your oil!",
    "Lose 1/5 of your oil!",
};
// Each prefix ends in a space because a CrisisText's place is appended directly. Unlike the
// company-wide list, entry 0 is a real loss here: everything.
constexpr const char* kLocalLossPrefixes[] = {
    "Lose all oil produced ",
    "Lose 1/2 of oil produced ",
    "Lose 1/3 of oil produced ",
    "Lose 1/4 of oil produced ",
    "Lose 1/5 of oil produced ",
};
// clang-format on

template <class T, size_t N>
const T* Entry(const T (&table)[N], int index) {
  // The sign is tested before the cast, which would turn a negative index into a huge one.
  // Anything outside the table gives null, so callers must check.
  return index >= 0 && static_cast<size_t>(index) < N ? &table[index] : nullptr;
}

// Any type other than the company-wide one is looked up among the platform crises.
const CrisisText* Text(int type, int id) {
  return type == kCrisisTypeGlobal ? Entry(kGlobalCrises, id) : Entry(kLocalCrises, id);
}

// Passes a null item through, so callers can wrap MakeItem() directly and test the result once.
// labelOffset is the label's place at rest; pressing shifts it 9u down.
MyMenuItem* MakeButton(MyMenuItem* item, const std::string& text, engine::Vec2 labelOffset) {
  if (!item) return nullptr;
  item->CreateLabelBMFont(text, rewards::kFontSmall);
  item->SetLabelScale(0.8f);
  item->SetLabelSelectedDeltaPosition({0, kPressedLabelDY});
  item->SetLabelDeltaPosition(labelOffset);
  return item;
}

}  // namespace

// An id outside its table gives an empty title rather than a failure, as do the description and
// the consequence.
std::string CrisisLayer::GetTitleText(int type, int id) {
  const CrisisText* text = Text(type, id);
  return text ? text->title : "";
}

std::string CrisisLayer::GetDescriptionText(int type, int id) {
  const CrisisText* text = Text(type, id);
  return text ? text->description : "";
}

// Company-wide damage 2 reads "Lose 1/3 of your oil!"; platform 0 with damage 1 joins prefix and
// place to "Lose 1/2 of oil produced by oil derrick!". Damage 0 is blank for the company but the
// total loss for a platform.
std::string CrisisLayer::GetConsequenceText(int type, int id, int damage) {
  if (type == kCrisisTypeGlobal) {
    const char* const* loss = damage >= 1 ? Entry(kGlobalLosses, damage) : nullptr;
    return loss ? *loss : "";
  }
  const char* const* prefix = Entry(kLocalLossPrefixes, damage);
  const CrisisText* text = Text(type, id);
  // The prefix becomes a std::string first, since two character pointers cannot be added.
  return prefix && text ? std::string(*prefix) + text->place : "";
}

// init() puts icons on the two skip buttons straight after the base init, so they have to exist by
// then; a button that is missing simply gets no icon.
void CrisisLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  const engine::Size window = Window();
  const float y = window.height / 2 + kSkipButtonsDY;
  skipByVideoItem = MakeButton(MakeItem("btn_blue_normal.png", "btn_blue_selected.png", "btn_disabled.png",
                                        kTagSkipByVideo, {kSkipButtonX, y}),
                               "Skip this for free", {kVideoLabelDX, kLabelDY});
  if (skipByVideoItem) skipByVideoItem->SetLabelAnchorPoint({0.5f, 0.6f});
  char cashText[32];
  // The price is written once, when the button is made, while MenuCallback() asks for it again on
  // the tap: it has to stay the same in between. 14 characters of text, up to 11 for a 32-bit int
  // and the terminator make 26, which fits.
  std::snprintf(cashText, sizeof cashText, "Skip this for %i", GetSkipPrice());
  skipForCashItem = MakeButton(MakeItem("btn_bordo_normal.png", "btn_bordo_selected.png", "", kTagSkipForCash,
                                        {window.width - kSkipButtonX, y}),
                               cashText, {0, kLabelDY});
  // Anchored at its left end, so the label grows to the right from its offset; the centring in
  // init() relies on that.
  if (skipForCashItem) skipForCashItem->SetLabelAnchorPoint({0, 0.6f});
  acceptItem = MakeButton(MakeItem("btn_orange_normal.png", "btn_orange_selected.png", "", kTagAccept,
                                   {window.width / 2, window.height / 2 + kAcceptDY}),
                          "Accept", {0, 0});
  for (MyMenuItem* item : {skipByVideoItem, skipForCashItem, acceptItem})
    if (item) items.push_back(item);
  NotificationLayer::CreateMenuItems(items);
}

bool CrisisLayer::init() {
  if (!NotificationLayer::init()) return false;
  // clang-format off
  static constexpr layout::NodeRow<L> kHeadNodes[] = {
      Picture(&L::crisisIcon, "icon_crisis.png").At(kAtCentre, 0, kIconDY).Z(kZTexts),
      Text(&L::titleLabel, "INSURANCE COMPANY BUSINESS CRISIS!", 1.0f).At(kAtCentre, 0, kTitleDY).Colour(style::kRed).Z(kZTexts),
  };
  // Kept apart from the head rows so that the description, whose wrap width depends on the window,
  // is added between the two.
  static constexpr layout::NodeRow<L> kBottomNodes[] = {
      Text(&L::consequenceLabel, "consequence", kTextScale).At(kAtCentre, 0, kConsequenceDY).Colour(kConsequenceBlue).Z(kZTexts),
  };
  // clang-format on
  const engine::Size window = Window();
  const float middle = window.height / 2;
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, middle}};
  layout::BuildNodes(*this, kHeadNodes, {origins, 1},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  if (titleLabel) titleLabel->setAlignment(engine::Label::Alignment::Left);
  // The description wraps at the window's width less its margins.
  descriptionLabel = rewards::AddWrappedLabel(this, rewards::kFontSmall, "Description", kTextScale,
                                              window.width - kDescriptionMargin,
                                              {window.width / 2, middle + kDescriptionDY}, kZTexts);
  // Hung from its top edge: longer stories grow downwards, towards the consequence line, and leave
  // the title clear.
  if (descriptionLabel) descriptionLabel->setAnchorPoint({0.5f, 1});
  layout::BuildNodes(*this, kBottomNodes, {origins, 1},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  // The icons are children of the layer, not of the buttons, so they do not follow a press by
  // themselves; update() moves them.
  if (skipByVideoItem)
    videoIcon =
        rewards::AddSprite(this, "icon_btn_videoads.png", skipByVideoItem->getPosition(), kZButtonIcons);
  if (skipForCashItem) {
    cashIcon = rewards::AddSprite(this, "icon_cash.pvr", skipForCashItem->getPosition(), kZButtonIcons);
    if (cashIcon) {
      cashIcon->setAnchorPoint({1, 0.5f});
      // The label and the icon sit centred together on the button.
      const float t = kCashIconGap + cashIcon->getContentSize().width + skipForCashItem->GetLabelWidth();
      // The icon is anchored at its right end and the label at its left. With an icon of 80 and a
      // label of 300, t is 400: the label spans -200 to 100, then comes the 20u gap, and the icon
      // spans 120 to 200.
      cashIcon->setPositionX(skipForCashItem->getPositionX() + t / 2);
      skipForCashItem->SetLabelDeltaPosition({-t / 2, skipForCashItem->GetLabelDeltaPosition().y});
    }
  }
  return true;
}

// Refills the texts on each showing, since the crisis may differ from the last one and init()
// leaves placeholders. The back button is hidden, which leaves the three answers.
void CrisisLayer::OnShow() {
  NotificationLayer::OnShow();
  if (backMenuItem) backMenuItem->setVisible(false);
  GameManager* gm = GameManager::Instance();
  // Only the state at opening; update() enables the button later if a video turns up.
  if (skipByVideoItem) skipByVideoItem->setEnabled(gm && gm->CanShowVideoAd());
  const MainLayer* main = GameManager::GetMainLayer();
  // If the main layer or one of the labels is missing, none of the texts is touched, so they
  // cannot describe different crises.
  if (main && titleLabel && descriptionLabel && consequenceLabel) {
    // Every type but the company-wide one reads as a platform's crisis.
    const int type = main->getCrisisType() == kCrisisTypeGlobal ? kCrisisTypeGlobal : kCrisisTypeLocal;
    titleLabel->setString(GetTitleText(type, main->getCrisisId()));
    descriptionLabel->setString(GetDescriptionText(type, main->getCrisisId()));
    consequenceLabel->setString(GetConsequenceText(type, main->getCrisisId(), main->getCrisisDamageAmount()));
  }
  PlaySound("crisis");
}

// Runs each frame because the icons have to track the buttons' pressed and enabled states.
void CrisisLayer::update(float dt) {
  NotificationLayer::update(dt);
  if (skipByVideoItem && videoIcon) {
    const engine::Vec2 at = skipByVideoItem->getPosition();
    if (skipByVideoItem->isEnabled()) {
      videoIcon->setColor(rewards::kWhite);
      // From 4u above the button's centre to 5u below is a drop of 9u, the same as the label's
      // kPressedLabelDY.
      videoIcon->setPosition(
          {at.x + kVideoIconDX, at.y + (skipByVideoItem->isSelected() ? kVideoIconPressedDY : kVideoIconDY)});
    } else {
      videoIcon->setColor(style::kGreyBlue);
      videoIcon->setPosition({at.x + kVideoIconDX, at.y + kVideoIconDY});
      // Polled while the button is disabled. It is not disabled again if the video goes away,
      // which is why MenuCallback() asks once more.
      GameManager* gm = GameManager::Instance();
      if (gm && gm->CanShowVideoAd()) skipByVideoItem->setEnabled(true);
    }
  }
  if (skipForCashItem && cashIcon) {
    // 0.8 is the label scale from MakeButton(). With the label 9u up the icon rests 7.2u above the
    // button's centre, and at -1.8u when pressed, as the press shift is added unscaled.
    float y = skipForCashItem->getPositionY() + 0.8f * skipForCashItem->GetLabelDeltaPosition().y;
    if (skipForCashItem->isSelected()) y += skipForCashItem->GetLabelSelectedDeltaPosition().y;
    cashIcon->setPositionY(y);
  }
}

void CrisisLayer::MenuCallback(engine::Node* sender) {
  if (!sender || !CanHandleMenuEvents()) return;
  // Ending the crisis closes the screen, which may drop the last outside reference; this one keeps
  // the object alive for the base call at the end.
  engine::RefPtr<CrisisLayer> keep(this);
  MainLayer* main = GameManager::GetMainLayer();
  GameManager* gm = GameManager::Instance();
  // While the not-enough-cash dialog is up, the buttons beneath it do nothing here; the sender
  // still reaches the base class.
  if (IsButtonSender(sender) && main && !IsNotEnoughCashDialogVisible()) {
    switch (sender->getTag()) {
      case kTagAccept:
        // Comes before OnCrisisEnded(), whose OnBack() already moves the main layer on to the next
        // crisis.
        main->OnAcceptCrisis();
        OnCrisisEnded();
        rewards::LogAppEvent("Crisis accept");
        break;
      case kTagSkipForCash:
        // Cash equal to the price is enough. When it falls short the crisis stays open behind the
        // dialog.
        if (main->Cash < GetSkipPrice()) {
          ShowNotEnoughCashDialog();
        } else {
          main->SubCash(GetSkipPrice());
          OnCrisisEnded();
          rewards::LogAppEvent("Crisis skip for cash");
        }
        break;
      case kTagSkipByVideo:
        // Starting the video does not end the crisis: it remains if the video is not watched to
        // the reward.
        if (gm && gm->CanShowVideoAd()) {
          video.Start();
          gm->ShowVideoAd();
        }
        break;
      default:
        break;
    }
  }
  NotificationLayer::MenuCallback(sender);
}

// Reports the view to the main layer but leaves the screen open, since the ad has yet to hide.
void CrisisLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  if (video.Completed(skipped))
    if (MainLayer* main = GameManager::GetMainLayer()) main->VideoAdWatchedNow();
}

void CrisisLayer::OnVideoAdDidHide() {
  // TakeWatched() is asked before visibility, so it runs even if the screen is already hidden.
  if (!video.TakeWatched() || !isVisible()) return;
  OnCrisisEnded();
  rewards::LogAppEvent("VideoAd - skip crisis");
}

void CrisisLayer::OnCrisisEnded() {
  PlaySound("crisis_end");
  OnBack();
}

// Does nothing while menu events are blocked, so a repeated call during closing cannot set up the
// next crisis twice.
void CrisisLayer::OnBack() {
  if (!CanHandleMenuEvents()) return;
  // Has to precede the base call: the popup row below tests HasCrisis(), and the answered crisis
  // must not bring the screen back once it closes.
  if (MainLayer* main = GameManager::GetMainLayer()) main->SetNextCrisisOccurrence();
  NotificationLayer::OnBack();
}

// Has to run before the crisis screen can be opened by its id or by the schedule; the layer itself
// is created when the factory is called.
void RegisterCrisisLayer() {
  GameManager::RegisterScreen(MenuLayerId::Crisis, [] { return CrisisLayer::create(); });
  // A pending crisis comes back whenever nothing else is shown, until the screen clears it.
  PopupRow row{MenuLayerId::Crisis, PopupStep::Crisis};
  // Asked of the main layer, not of this screen, so it works before any CrisisLayer exists.
  row.condition = [](const MainLayer& main) { return main.HasCrisis(); };
  row.lock = true;
  RegisterPopup(row);
}
