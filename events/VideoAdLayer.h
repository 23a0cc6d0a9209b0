#pragma once
// Cash for rewarded videos. The player taps the pulsing video icon, watches a video and gets 1 cash
// through the reward band (x2 with investor 6, x3 by chance with investor 44); each watched video
// uses one of the video-ad tickets. After every reward the popup deals a Ved & Odado board of 3 x 3
// covered tiles: three uncovered tiles of one number win that number in cash (no boost). Then it
// offers another video while tickets remain, or counts down to the next ticket. A skipped video
// pays nothing, uses no ticket and closes the popup.
#include "events/CollectCashLayer.h"
#include "framework/RewardedVideo.h"

class VideoAdLayer : public CollectCashLayer {
 public:
  enum Tag : int { kTagAnotherVideo = 19, kTagVideoIcon = 49, kTagMoreVideoCash = 60 };
  enum VideoAdState : int {
    VideoIdle = 0,
    VideoRequested = 1,
    VideoRewarded = 2,
    VideoAfterReward = 3,
    VideoClosing = 4,
  };
  enum TapMatchState : int {
    MatchNone = 0,
    MatchDealing = 1,
    MatchPlaying = 2,
    MatchWon = 3,
    MatchCollecting = 4,
    MatchOver = 5,
  };
  static constexpr int kTiles = 9;
  // Tile states.
  static constexpr int kTileCovered = 0;
  static constexpr int kTileUncovering = 1;
  static constexpr int kTileUncovered = 2;

  static VideoAdLayer* create() { return engine::makeNode<VideoAdLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "VideoAdLayer"; }
  void OnShow() override;
  void OnVideoAdDidHide() override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void MenuCallback(engine::Node* sender) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void OnBack() override;
  bool CanHide() override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void StartVideoAdState(bool again);
  void SetupTapAndMatch();
  // The first of 1, 2, 3 and 5 held by exactly three tiles (uncovered ones only when asked), else -1.
  int GetMatch3Number(bool uncoveredOnly) const;
  // For n >= 3: whether some number is already held by exactly three tiles.
  bool HasAlreadyMatch3(int n) const;

  int GetVideoState() const { return videoState; }
  int GetTapMatchState() const { return tapMatchState; }
  int GetTileValue(int tile) const { return tileValues[tile]; }
  int GetTileState(int tile) const { return tileStates[tile]; }
  engine::Sprite* GetTileCover(int tile) const { return tileCovers[tile]; }
  engine::Label* GetTapMatchTitleLabel() const { return tapMatchTitleLabel; }
  engine::Label* GetNextVideoTimeLabel() const { return nextVideoTimeLabel; }
  MyMenuItem* GetAnotherVideoItem() const { return anotherVideoItem; }
  // For a test: deals these values (0 blank) instead of a random board.
  void SetTileValues(const int (&values)[kTiles]);

 private:
  void DeferredShowVideoAd();
  void ShowAfterReward();
  void UpdateTapAndMatch(float dt);
  void EndTapAndMatch();
  void SetTileLabel(int tile);

  int videoState = VideoIdle;
  float iconPulse = -1;
  RewardedVideo video;
  engine::Label* videoDescLabel = nullptr;
  engine::Sprite* videoIcon = nullptr;
  engine::Sprite* nextVideoBand = nullptr;
  engine::Label* nextVideoTitleLabel = nullptr;
  engine::Label* nextVideoTimeLabel = nullptr;
  MyMenuItem* moreVideoCashItem = nullptr;
  engine::Label* investorsBoostLabel = nullptr;
  MyMenuItem* anotherVideoItem = nullptr;

  // Ved & Odado.
  int tapMatchState = MatchNone;
  int tileValues[kTiles] = {};
  int tileStates[kTiles] = {};
  engine::Label* tileLabels[kTiles] = {};
  engine::Sprite* tileCovers[kTiles] = {};
  engine::Sprite* tileBacks[kTiles] = {};
  engine::Label* tapMatchTitleLabel = nullptr;
  engine::Label* tapMatchHintLabel = nullptr;
  float blinkTime = 0;
  bool blinkLit = false;
  int blinkCount = 0;
  engine::Vec2 bonusFlyStart;
};

void RegisterVideoAdLayer();
