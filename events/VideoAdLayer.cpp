/*
 * Runs the rewarded-video popup as two nested state machines, both advanced from update.
 * videoState goes from the idle icon through the requested video and the paid reward to the
 * after-reward view, then back to idle or on to closing. tapMatchState runs inside the
 * after-reward view and takes a tile board from dealing through play to a win or a loss. Taps and
 * ad callbacks mostly just set a state and start animations; update polls until an animation has
 * stopped before it takes the next step. The reward itself is shown by the base class, and
 * collectState reaching CollectDone hands control back here.
 */
#include "events/VideoAdLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Label.h"
#include "engine/ParticleEmitter.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "events/RewardNodes.h"
#include "framework/MenuScene.h"
#include "game/GameManager.h"
#include "game/MainLayer.h"
#include "game/NodeBuilder.h"
#include "game/PopupSchedule.h"
#include "game/ScreenOpeners.h"
#include "game/TaskTable.h"

namespace {

using layout::Picture;
using layout::Text;
using rewards::CanShowVideoAd;
using rewards::FirstUnboughtInvestor;
using rewards::Window;
using L = VideoAdLayer;

// One origin is enough for this popup; kOriginCount sizes the origins array in init, so a new
// origin needs an entry there as well.
enum Origin { kAtCentre, kOriginCount };

// Layout, in u from the window's centre unless said otherwise.
constexpr float kDescDY = 534;
constexpr float kDescWidth = 840;
constexpr float kDescScale = 1.1f;
constexpr float kIconDY = -100;
// The band reaches from 120 to 550 below the centre. Its middle is at -120 - 215 = -335, which is
// also kAnotherVideoDY, so the button and the band share one place and ShowAfterReward shows just
// one of them.
constexpr float kBandTopDY = -120;
constexpr float kBandHeight = 430;
// The two "Below" distances count down from the band's top edge, not from the centre: the title
// lands at -120 - 100 = -220 and the time at -120 - 290 = -410.
constexpr float kBandTitleBelow = 100;
constexpr float kBandTimeBelow = 290;
constexpr float kBandTitleScale = 0.7f;
constexpr float kBandTimeScale = 1.4f;
constexpr float kBottomLineDY = -726;
constexpr float kBoostLabelWidth = 1000;
constexpr float kAnotherVideoDY = -335;
constexpr float kMoreCashLabelScale = 0.7f;
constexpr float kAnotherLabelScale = 0.8f;
constexpr float kPressedLabelDY = -9;
constexpr float kMatchTitleDY = 816;
constexpr float kMatchTitleScale = 0.85f;  // "A new chance next time." with room inside the window
constexpr float kMatchHintDY = 716;
constexpr float kMatchHintScale = 0.7f;
// Distance between the centres of neighbouring tiles, used across and down.
constexpr float kTileStep = 8 + 218;
constexpr float kTilesDY = 280;
constexpr float kTileScale = 1.4f;
constexpr int kZBand = 61;
constexpr int kZTexts = 62;
// Within a tile the back is lowest, the number lies on it and the cover hides both, so fading the
// cover out is enough to reveal the number.
constexpr int kZTileBacks = 62;
constexpr int kZTileLabels = 63;
constexpr int kZTileCovers = 64;
constexpr engine::Color3B kBandBlue{64, 104, 156};
constexpr engine::Color3B kCoverGreen{192, 213, 76};
constexpr engine::Color3B kFaceGrey{89, 98, 115};
constexpr engine::Color3B kFaceLit{255, 170, 15};
// Motion, s.
constexpr float kIconPopTime = 0.7f;
constexpr float kIconShrinkTime = 0.4f;
constexpr float kDescFadeIn = 1.0f;
constexpr float kDescFadeOut = 0.7f;
// Change of scale per second: the way from 1.0 down to 0.95 takes half a second, and the way back
// as long.
constexpr float kPulseSpeed = 0.1f;
constexpr float kPulseLow = 0.95f;
constexpr float kPulseHigh = 1.0f;
constexpr float kAfterRewardTime = 0.5f;
constexpr float kBoostLabelScale = 1.1f;
constexpr float kLeaveBand = 0.7f;
constexpr float kLeaveFade = 0.35f;
constexpr float kLeaveItems = 0.5f;
constexpr float kTitleSlide = 1.5f;
constexpr float kHintFadeOut = 0.5f;
constexpr float kCoverGrowTime = 0.7f;
constexpr float kCoverFadeTime = 0.15f;
constexpr float kBlinkTime = 0.25f;
constexpr int kBlinks = 3;
constexpr float kBonusFlySpeed = 1.5f;  // the bonus flies to the counter in 2/3 s

// The numbers a tile can hold.
constexpr int kTileNumbers[] = {1, 2, 3, 5};

MainLayer* Main() { return GameManager::GetMainLayer(); }

// Passes a null item through and leaves a real one hidden; ShowAfterReward decides later which of
// the buttons appears.
MyMenuItem* Labelled(MyMenuItem* item, const char* text, float scale) {
  if (!item) return nullptr;
  item->CreateLabelBMFont(text, rewards::kFontSmall);
  item->SetLabelScale(scale);
  item->SetLabelSelectedDeltaPosition({0, kPressedLabelDY});
  item->setVisible(false);
  return item;
}

}  // namespace

void VideoAdLayer::CreateMenuItems(std::vector<MyMenuItem*>& items) {
  CollectCashLayer::CreateMenuItems(items);
  const engine::Size window = Window();
  moreVideoCashItem = Labelled(MakeItem("btn_big_normal.png", "btn_big_selected.png", "", kTagMoreVideoCash,
                                        {window.width / 2, window.height / 2 + kBottomLineDY}),
                               "Want to earn more cash from video ads?", kMoreCashLabelScale);
  anotherVideoItem =
      Labelled(MakeItem("btn_big_green_normal.png", "btn_big_green_selected.png", "btn_big_disabled.png",
                        kTagAnotherVideo, {window.width / 2, window.height / 2 + kAnotherVideoDY}),
               "Watch another video ad?", kAnotherLabelScale);
  // An item that could not be made is left out, so no null enters the menu's list.
  for (MyMenuItem* item : {moreVideoCashItem, anotherVideoItem})
    if (item) items.push_back(item);
}

bool VideoAdLayer::init() {
  if (!CollectCashLayer::init()) return false;
  SetupGiveCashCount(1, 1);
  // clang-format off
  static constexpr layout::NodeRow<L> kTopNodes[] = {
      Text(&L::videoDescLabel, "Watch video ads and earn bonus cash!", kDescScale).Wrap(kDescWidth).At(kAtCentre, 0, kDescDY).Z(kZTexts),
      Picture(&L::videoIcon, "icon_videoads.pvr").At(kAtCentre, 0, kIconDY).Tag(kTagVideoIcon).Z(kZTexts),
  };
  static constexpr layout::NodeRow<L> kBandNodes[] = {
      Text(&L::nextVideoTitleLabel, "NEXT VIDEO AD FOR CASH", kBandTitleScale).Font(style::kFontBig).At(kAtCentre, 0, kBandTopDY - kBandTitleBelow).Z(kZTexts),
      Text(&L::nextVideoTimeLabel, "00:00:00", kBandTimeScale).Font(style::kFontBig).At(kAtCentre, 0, kBandTopDY - kBandTimeBelow).Anchor({0, 0.6f}).Z(kZTexts),
      Text(&L::investorsBoostLabel, "Some investors boost earned cash from video ads!", 1.0f).Wrap(kBoostLabelWidth).At(kAtCentre, 0, kBottomLineDY).Z(kZTexts),
      Text(&L::tapMatchTitleLabel, "Ved & Odado", kMatchTitleScale).Font(style::kFontBig).At(kAtCentre, 0, kMatchTitleDY).Anchor({0, 0.55f}).Colour(rewards::kAmountGreen).Z(kZTexts),
      Text(&L::tapMatchHintLabel, "Tap and match to win a video ad cash bonus!", kMatchHintScale).At(kAtCentre, 0, kMatchHintDY).Z(kZTexts),
  };
  // clang-format on
  const engine::Size window = Window();
  const float middle = window.height / 2;
  const engine::Vec2 origins[kOriginCount] = {{window.width / 2, middle}};
  // Each table row names the member that receives its node, so the check at the end of init can
  // find a node that was not built.
  layout::BuildNodes(*this, kTopNodes, {origins, 1},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  // The band starts off screen on the left and slides in.
  nextVideoBand = rewards::AddBand(this, kBandBlue, {window.width, kBandHeight}, {0, 1},
                                   {-window.width, middle + kBandTopDY}, kZBand);
  layout::BuildNodes(*this, kBandNodes, {origins, 1},
                     [this](engine::Node* node, int z) { addChild(node, z); });
  // Left-anchored at its first width, so that changing digits do not move it.
  if (nextVideoTimeLabel)
    nextVideoTimeLabel->setPositionX(window.width / 2 - rewards::ScaledWidth(nextVideoTimeLabel) / 2);
  // Tiles are numbered row by row from the top left. Tile 0 sits at (-226, +506) from the window's
  // centre, tile 4 at (0, +280) and tile 8 at (+226, +54). The win animation relies on this order
  // when it takes tile 1 as the top middle.
  for (int i = 0; i < kTiles; ++i) {
    const int r = i / 3, c = i % 3;
    const engine::Vec2 at{window.width / 2 - kTileStep + c * kTileStep,
                          middle + kTilesDY + kTileStep - r * kTileStep};
    tileLabels[i] = rewards::AddLabel(this, rewards::kFontSmall, "0", 1.0f, {0.5f, 0.6f}, at, kZTileLabels);
    tileCovers[i] = rewards::AddSprite(this, "icon_empty.pvr", at, kZTileCovers);
    tileBacks[i] = rewards::AddSprite(this, "icon_empty.pvr", at, kZTileBacks);
    if (!tileLabels[i] || !tileCovers[i] || !tileBacks[i]) return false;
    tileCovers[i]->setColor(kCoverGreen);
    tileCovers[i]->setScale(kTileScale);
    tileBacks[i]->setColor(kFaceGrey);
    tileBacks[i]->setScale(kTileScale);
  }
  return videoDescLabel && videoIcon && nextVideoBand && nextVideoTitleLabel && nextVideoTimeLabel &&
         investorsBoostLabel && tapMatchTitleLabel && tapMatchHintLabel;
}

void VideoAdLayer::OnShow() {
  CollectCashLayer::OnShow();
  // Both boosts are settled here, once per opening. "Watch another video ad?" goes through
  // StartVideoAdState and does not roll the triple boost again.
  cashX2 = IsInvestorActive(6);
  cashX3 = rewards::RollTripleBoost(IsInvestorActive(44));
  StartVideoAdState(false);
  PlaySound("videoad_available");
}

// Returns the popup to its first state and drops the current board, finished or not. With again
// false the icon pops in and waits for a tap. With again true the icon stays at the zero scale its
// last shrink left, because MenuCallback goes straight on to the next video.
void VideoAdLayer::StartVideoAdState(bool again) {
  videoState = VideoIdle;
  iconPulse = -1;
  rewards::SetVisible({nextVideoBand, nextVideoTitleLabel, nextVideoTimeLabel, moreVideoCashItem,
                       investorsBoostLabel, anotherVideoItem},
                      false);
  if (!again) {
    rewards::PopIn(videoIcon, 1.0f, kIconPopTime);
    rewards::FadeInFromZero(videoDescLabel, kDescFadeIn);
  }
  // In this state touches on tiles are ignored and UpdateTapAndMatch does nothing, so the hidden
  // board stays idle until the next deal.
  tapMatchState = MatchNone;
  rewards::SetVisible({tapMatchTitleLabel, tapMatchHintLabel}, false);
  for (int i = 0; i < kTiles; ++i) rewards::SetVisible({tileLabels[i], tileCovers[i], tileBacks[i]}, false);
}

void VideoAdLayer::MenuCallback(engine::Node* sender) {
  // Nothing reacts while the icon pops in or shrinks away, the back item included.
  if (rewards::IsRunning(videoIcon)) return;
  if (IsButtonSender(sender)) {
    switch (sender->getTag()) {
      case kTagMoreVideoCash:
        // Uses the same investor test as ShowAfterReward, repeated at the tap because the answer
        // is not stored. A negative result means there is nobody to offer.
        if (const int investor = FirstUnboughtInvestor(6, 44); investor >= 0) ShowInvestor(investor, -1);
        break;
      case kTagAnotherVideo:
        StartVideoAdState(true);
        [[fallthrough]];
      case kTagVideoIcon:
        if (CanShowVideoAd()) {
          // The pending callback holds a reference to the layer, so the layer still exists when
          // the shrink ends and DeferredShowVideoAd runs.
          engine::RefPtr<VideoAdLayer> keep(this);
          videoIcon->stopAllActions();
          // After "Watch another video ad?" the icon is already at zero, and the action then
          // merely serves as a 0.4 s wait before the video.
          videoIcon->runAction(
              engine::Sequence::create(engine::ScaleTo::create(kIconShrinkTime, 0),
                                       engine::CallFunc::create([keep] { keep->DeferredShowVideoAd(); })));
          rewards::FadeOut(videoDescLabel, kDescFadeOut);
          // From here CanHide refuses to close the popup, so the player cannot leave between the
          // tap and the end of the video.
          videoState = VideoRequested;
        }
        PlaySound("btn_icon_tap");
        break;
      default:
        break;
    }
  }
  CollectCashLayer::MenuCallback(sender);
}

// Runs when the shrink has ended. The video is marked as started before it is requested, so a
// callback that arrives during the request already finds it pending.
void VideoAdLayer::DeferredShowVideoAd() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  video.Start();
  gm->ShowVideoAd();
}

// Only notes that the video was watched. The reward waits for OnVideoAdDidHide, when the popup can
// be seen again.
void VideoAdLayer::OnVideoAdVideoCompleted(bool skipped) {
  if (!isVisible()) return;
  if (video.Completed(skipped))
    if (MainLayer* main = Main()) main->VideoAdWatchedNow();
}

void VideoAdLayer::OnVideoAdDidHide() {
  // The hiding of an ad this popup did not start must neither pay nor close it, hence the test for
  // a pending video.
  if (!isVisible() || !video.IsPending()) return;
  MainLayer* main = Main();
  if (!video.TakeWatched() || !main) {
    // Skipped: nothing is paid, no ticket is used, and the popup closes.
    if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
    return;
  }
  videoState = VideoRewarded;
  // Hands the payout to the base class. The update method waits for CollectDone before it brings
  // up the after-reward view.
  SetCollectCashState(CollectShowAmount);
  for (int id : task::kWatchVideoAds) main->IncrementTask(id, 1);
  rewards::LogAppEvent("VideoAd - earn cash");
  main->VideoAdWatchedNow();
  main->OnVideoAdsWatchAd();
}

// Starts the leaving animations that fit the current view and then just marks the popup as
// closing. The overlay is hidden later by update, once neither the band nor the icon is running an
// action.
void VideoAdLayer::OnBack() {
  if (videoState == VideoAfterReward) {
    const float w = Window().width;
    // MoveBy is relative, so a slide still in progress would add to this one and leave the band in
    // the wrong place.
    nextVideoBand->stopAllActions();
    nextVideoBand->runAction(engine::MoveBy::create(kLeaveBand, {-w, 0}));
    rewards::FadeOut(nextVideoTitleLabel, kLeaveFade);
    rewards::FadeOut(nextVideoTimeLabel, kLeaveFade);
    for (engine::Node* node :
         {static_cast<engine::Node*>(moreVideoCashItem), static_cast<engine::Node*>(investorsBoostLabel),
          static_cast<engine::Node*>(anotherVideoItem)})
      rewards::PopOut(node, kLeaveItems);
    for (int i = 0; i < kTiles; ++i)
      for (engine::Node* node :
           {static_cast<engine::Node*>(tileLabels[i]), static_cast<engine::Node*>(tileCovers[i]),
            static_cast<engine::Node*>(tileBacks[i])})
        rewards::FadeOut(node, kLeaveFade);
    rewards::FadeOut(tapMatchTitleLabel, kLeaveFade);
    rewards::FadeOut(tapMatchHintLabel, kLeaveFade);
  } else if (videoState == VideoIdle) {
    videoIcon->stopAllActions();
    // The icon ends at scale zero, which also stops the pulse in update and so lets the closing
    // state be handled.
    videoIcon->runAction(engine::EaseBackIn::create(engine::ScaleTo::create(kIconPopTime, 0)));
    rewards::FadeOut(videoDescLabel, kDescFadeOut);
  }
  videoState = VideoClosing;
}

// Blocks closing while a video is requested, while the band slides, and from a win until its cash
// is paid. The last matters because the bonus is credited only at the end of its flight: OnBack
// would set VideoClosing, UpdateTapAndMatch would no longer run, and the prize would be lost.
bool VideoAdLayer::CanHide() {
  if (videoState == VideoRequested) return false;
  if (videoState == VideoAfterReward &&
      (rewards::IsRunning(nextVideoBand) || tapMatchState == MatchWon || tapMatchState == MatchCollecting))
    return false;
  return CollectCashLayer::CanHide();
}

void VideoAdLayer::ShowAfterReward() {
  videoState = VideoAfterReward;
  MainLayer* main = Main();
  if (main && main->HasVideoAdsTickets()) {
    // Enabled without asking whether a video is ready; the check at the end of update switches it
    // off again in the same frame if none is.
    anotherVideoItem->setEnabled(true);
    rewards::PopIn(anotherVideoItem, 1.0f, kAfterRewardTime);
    rewards::SetVisible({nextVideoBand, nextVideoTitleLabel, nextVideoTimeLabel}, false);
  } else {
    anotherVideoItem->setVisible(false);
    nextVideoBand->setVisible(true);
    nextVideoBand->stopAllActions();
    // Starts one window width to the left and moves by exactly that width, so the left-anchored
    // band ends at x = 0 and fills the window.
    nextVideoBand->setPositionX(-Window().width);
    nextVideoBand->runAction(engine::MoveBy::create(kAfterRewardTime, {Window().width, 0}));
    rewards::FadeInFromZero(nextVideoTitleLabel, kAfterRewardTime);
    rewards::FadeInFromZero(nextVideoTimeLabel, kAfterRewardTime);
  }
  SetupTapAndMatch();
  // At most one of the two hints appears: the plain text when the tip is not allowed, otherwise
  // the button, and that only while investor 6 or 44 is still to be bought.
  if (!IsShowStockholderTipAllowed())
    rewards::PopIn(investorsBoostLabel, kBoostLabelScale, kAfterRewardTime);
  else if (FirstUnboughtInvestor(6, 44) >= 0)
    rewards::PopIn(moreVideoCashItem, 1.0f, kAfterRewardTime);
  PlaySound("next_event");
}

void VideoAdLayer::update(float dt) {
  CollectCashLayer::update(dt);
  if (!isVisible()) return;
  bool pulsed = false;
  // A resting icon pulses, and in that frame the state switch below is skipped. Once the icon has
  // shrunk it is still visible but has scale zero; the last test lets the states advance then.
  if (videoIcon && videoIcon->isVisible() && !rewards::IsRunning(videoIcon) && videoIcon->getScale() > 0) {
    float scale = videoIcon->getScale() + iconPulse * dt * kPulseSpeed;
    // Clamping at the limit before turning round keeps a long frame from carrying the scale
    // outside 0.95 to 1.0.
    if (scale < kPulseLow) {
      scale = kPulseLow;
      iconPulse = 1;
    } else if (scale > kPulseHigh) {
      scale = kPulseHigh;
      iconPulse = -1;
    }
    videoIcon->setScale(scale);
    pulsed = true;
  }
  if (!pulsed) {
    switch (videoState) {
      case VideoRewarded:
        if (collectState == CollectDone) ShowAfterReward();
        break;
      case VideoAfterReward:
        if (const MainLayer* main = Main()) {
          const double left = main->VideoAdsAddTicketTimeLeft;
          if (left > 0) {
            nextVideoTimeLabel->setString(rewards::ClockText(left));
          } else {
            // The wait for the ticket is over, so the popup goes back to the icon. That hides the
            // board too, which is why the tile game is not updated in this pass.
            StartVideoAdState(false);
            break;
          }
        }
        UpdateTapAndMatch(dt);
        break;
      case VideoClosing:
        // OnBack moves the band in one view and shrinks the icon in the other; testing both covers
        // either way out.
        if (!rewards::IsRunning(nextVideoBand) && !rewards::IsRunning(videoIcon))
          if (MenuScene* menus = sharedGameManager()->GetMenuScene()) menus->HideOverlayMenu(false);
        break;
      default:
        break;
    }
  }
  // Runs in every state while the popup is visible, after the switch, so it also corrects a button
  // that was enabled earlier in this frame.
  if (anotherVideoItem && anotherVideoItem->isEnabled() && !CanShowVideoAd())
    anotherVideoItem->setEnabled(false);
}

// --- Ved & Odado ---

int VideoAdLayer::GetMatch3Number(bool uncoveredOnly) const {
  // The count must be exactly three, and blanks cannot win because 0 is not among the numbers.
  // With 2, 2, 5, 2 uncovered the answer is 2; with 2, 2, 5, 5 it is -1.
  for (int number : kTileNumbers) {
    int count = 0;
    for (int i = 0; i < kTiles; ++i)
      if (tileValues[i] == number && (!uncoveredOnly || tileStates[i] == kTileUncovered)) ++count;
    if (count == 3) return number;
  }
  return -1;
}

// The parameter n is how many tiles would hold the number after the next placement. The first two
// copies pass without a look at the board.
bool VideoAdLayer::HasAlreadyMatch3(int n) const { return n >= 3 && GetMatch3Number(false) != -1; }

void VideoAdLayer::SetTileLabel(int tile) {
  char text[16];
  if (tileValues[tile] == 0)
    std::snprintf(text, sizeof text, "X");
  else
    std::snprintf(text, sizeof text, "%i", tileValues[tile]);
  tileLabels[tile]->setString(text);
}

void VideoAdLayer::SetupTapAndMatch() {
  tapMatchState = MatchDealing;
  tapMatchTitleLabel->setString("Ved & Odado");
  tapMatchTitleLabel->setVisible(true);
  tapMatchTitleLabel->setOpacity(255);
  rewards::SlideLineIn({tapMatchTitleLabel}, kTitleSlide);
  rewards::FadeInFromZero(tapMatchHintLabel, kDescFadeIn);
  // The match test reads all nine values, so numbers left from the last board would count as dealt
  // unless they are cleared first.
  for (int& value : tileValues) value = 0;
  for (int i = 0; i < kTiles; ++i) {
    tileStates[i] = kTileCovered;
    engine::Sprite* cover = tileCovers[i];
    cover->setOpacity(255);
    cover->setColor(kCoverGreen);
    rewards::PopIn(cover, kTileScale, kCoverGrowTime);
    for (;;) {
      // The draw gives 0 to 6. The values 1, 2, 3 and 5 are used as they are, while 0, 4 and 6
      // make a blank, so a first draw is blank 3 times in 7. Since a blank is accepted at once,
      // the redraws come to an end.
      const int v = static_cast<int>(lrand48() % 7);
      if (v == 1 || v == 2 || v == 3 || v == 5) {
        int held = 0;
        for (int k = 0; k < i; ++k)
          if (tileValues[k] == v) ++held;
        // Lets a board hold at most one winning number. If three tiles already hold 2 and two hold
        // 5, another 5 gives HasAlreadyMatch3(3), which is true, and the tile is drawn again; a
        // fourth 2 is refused by held < 3.
        if (held < 3 && !HasAlreadyMatch3(held + 1)) {
          tileValues[i] = v;
          break;
        }
      } else {
        tileValues[i] = 0;
        break;
      }
    }
    SetTileLabel(i);
    rewards::SetVisible({tileLabels[i], tileBacks[i]}, false);
  }
}

// Changes values and texts but not the tile states or covers, so it belongs after
// SetupTapAndMatch, whose deal would overwrite the values.
void VideoAdLayer::SetTileValues(const int (&values)[kTiles]) {
  for (int i = 0; i < kTiles; ++i) {
    tileValues[i] = values[i];
    SetTileLabel(i);
  }
}

bool VideoAdLayer::onTouchBegan(engine::Touch* touch) {
  if (tapMatchState == MatchPlaying && touch) {
    for (int i = 0; i < kTiles; ++i) {
      if (tileStates[i] != kTileCovered ||
          !GameManagerBase::IsPointInSprite(touch->location, tileCovers[i], true, false))
        continue;
      // The number and its back are made fully opaque under the cover before it fades, because
      // OnBack may have faded them to nothing on an earlier visit.
      tileCovers[i]->setColor(rewards::kWhite);
      tileLabels[i]->setVisible(true);
      tileLabels[i]->setOpacity(255);
      tileBacks[i]->setColor(kFaceGrey);
      tileBacks[i]->setVisible(true);
      tileBacks[i]->setOpacity(255);
      // Leaving the covered state at once makes a second tap on the tile do nothing. The tile does
      // not count for a match until its cover has finished fading.
      tileStates[i] = kTileUncovering;
      rewards::FadeOut(tileCovers[i], kCoverFadeTime);
      PlaySound("select_tap");
    }
  }
  return CollectCashLayer::onTouchBegan(touch);
}

// Shared by win and loss. The caller sets the title's new text first, so it is the result that
// slides in.
void VideoAdLayer::EndTapAndMatch() {
  rewards::SlideLineIn({tapMatchTitleLabel}, kTitleSlide);
  rewards::FadeOut(tapMatchHintLabel, kHintFadeOut);
}

void VideoAdLayer::UpdateTapAndMatch(float dt) {
  switch (tapMatchState) {
    case MatchDealing:
      // All covers start growing together and for the same time, so the first one stands for the
      // nine.
      if (!rewards::IsRunning(tileCovers[0])) tapMatchState = MatchPlaying;
      break;
    case MatchPlaying: {
      bool changed = false;
      int uncovered = 0;
      for (int i = 0; i < kTiles; ++i) {
        if (tileStates[i] == kTileUncovering && !rewards::IsRunning(tileCovers[i])) {
          tileStates[i] = kTileUncovered;
          changed = true;
        }
        if (tileStates[i] == kTileUncovered) ++uncovered;
      }
      // The result can change only when a tile finishes uncovering, so other frames skip the match
      // test.
      if (!changed) break;
      if (GetMatch3Number(true) != -1) {
        blinkCount = 0;
        tapMatchState = MatchWon;
        blinkLit = true;
        blinkTime = 0;
        tapMatchTitleLabel->setString("You Won!");
        // Another video would reset the board through StartVideoAdState, so the button stays off
        // until the bonus is paid.
        anotherVideoItem->setEnabled(false);
        if (MainLayer* main = Main()) main->IncrementTask(task::kWinExtraVideoCash, 1);
        PlaySound("tapandmatch_won");
        EndTapAndMatch();
      } else if (uncovered == kTiles) {
        tapMatchState = MatchOver;
        tapMatchTitleLabel->setString("A new chance next time.");
        PlaySound("tapandmatch_lost");
        EndTapAndMatch();
      }
      break;
    }
    case MatchWon: {
      blinkTime += dt;
      // The faces start lit and toggle every quarter second, and each lit phase that ends counts
      // as one blink. The third ends after about 1.25 s; the faces are then kept lit while the
      // bonus flies.
      if (blinkTime >= kBlinkTime) {
        blinkTime = 0;
        if (blinkLit) ++blinkCount;
        blinkLit = !blinkLit;
        if (blinkCount == kBlinks) blinkLit = true;
      }
      const int matched = GetMatch3Number(true);
      for (int i = 0; i < kTiles; ++i)
        if (tileValues[i] == matched) tileBacks[i]->setColor(blinkLit ? kFaceLit : kFaceGrey);
      if (blinkCount == kBlinks) {
        tapMatchState = MatchCollecting;
        const engine::Sprite* topMiddle = tileCovers[1];
        bonusFlyStart = topMiddle->getPosition() +
                        engine::Vec2{0, topMiddle->getContentSize().height * topMiddle->getScaleY()};
        stateTime = 0;
        StartCollectEffects(bonusFlyStart);
        PlaySound("pickup_fx");
      }
      break;
    }
    case MatchCollecting: {
      stateTime += dt;
      // Fraction of the flight done: after 0.4 s it is 0.6, so the effect is 60% of the way to the
      // cash icon.
      const float f = kBonusFlySpeed * stateTime;
      const engine::Vec2 to = CashLineIconPosition();
      if (f < 1) {
        if (collectFlyEffect)
          collectFlyEffect->setPosition(
              bonusFlyStart + engine::Vec2{f * (to.x - bonusFlyStart.x), f * (to.y - bonusFlyStart.y)});
        break;
      }
      if (collectFlyEffect) {
        collectFlyEffect->setPosition(to);
        collectFlyEffect->stopSystem();
      }
      // The cash is added on arrival. Moving to MatchOver in the same pass keeps it from being
      // paid twice.
      if (MainLayer* main = Main()) main->AddCash(GetMatch3Number(true), true);
      UpdateCash(true, true);
      tapMatchState = MatchOver;
      anotherVideoItem->setEnabled(true);
      break;
    }
    default:
      break;
  }
}

void RegisterVideoAdLayer() {
  GameManager::RegisterScreen(MenuLayerId::VideoAd, [] { return VideoAdLayer::create(); });
  // Offered while a ticket is held and a video can be shown, after the start of play's wait.
  PopupRow row{MenuLayerId::VideoAd, PopupStep::VideoAd};
  row.condition = [](const MainLayer& main) {
    return main.HasVideoAdsTickets() && CanShowVideoAd() && main.getAllowVideoAdsToShow();
  };
  row.savedFlag = &MainLayer::setAllowVideoAdsToShow;
  row.countdown = PopupCountdown::WaitThenOpen;
  RegisterPopup(row);
}
