#pragma once
// Playing with friends on the social network: connecting, inviting friends (each raises oil
// production), sending a gift at most once a day and asking for one. While connected, the player's
// own picture sits in the middle and up to twelve invited friends' pictures drift around it, each
// sending up a small green "oil" now and then.
//
// The screen keeps no game state: the user id, the invited friends, the gift times and the
// first-connection reward belong to the main layer. Pictures are cached and downloaded as the
// friends' request popups do; one friend picture is downloaded at a time, after the own picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/Http.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class Sprite;
class Texture;
}  // namespace engine
class PlayWithFriendsLayer;

// One friend's picture: a fixed place, and the frame and picture drifting in a small box around it.
struct FriendProfilePicture {
  static constexpr int kSlotCount = 12;

  // Frame pops in, picture follows it, drift and the first "oil" are drawn afresh.
  void Spawn(PlayWithFriendsLayer* parent);
  // Fits the picture to its frame, drifts, bounces at the box's sides and emits "oil".
  void Update(float dt);
  // The place of `slot`; (0, 0) for no place.
  engine::Vec2 GetPositionForSlot() const;

  int slot = -1;
  engine::Sprite* frame = nullptr;
  engine::Sprite* picture = nullptr;  // retained
  std::string userId;                 // empty: free
  engine::Vec2 velocity;
  float speed = 0;
  float emitTimer = 0;
  PlayWithFriendsLayer* owner = nullptr;
};

// A word that pops up, rises and fades; pooled by the screen.
class MoneySymbolLabel : public engine::Node {
 public:
  static MoneySymbolLabel* create() { return engine::makeNode<MoneySymbolLabel>(); }
  ~MoneySymbolLabel() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "MoneySymbolLabel"; }
  void Setup(engine::Node* parent, int z, engine::Vec2 position, const std::string& text);
  engine::Label* GetLabel() const { return label_; }

 private:
  float elapsed_ = 0;
  engine::Vec2 direction_;
  engine::Label* label_ = nullptr;  // retained, and a child
};

class PlayWithFriendsLayer : public OverlayLayer {
 public:
  enum Tag {
    kTagInvite = 143,
    kTagLogOut = 144,
    kTagSendGift = 145,
    kTagAskForGift = 146,
    kTagOwnPicture = 147,
  };
  static constexpr int kFriendSlotCount = FriendProfilePicture::kSlotCount;
  static constexpr int kFirstConnectionCash = 10;
  static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

  static PlayWithFriendsLayer* create() { return engine::makeNode<PlayWithFriendsLayer>(); }
  ~PlayWithFriendsLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "PlayWithFriendsLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  bool CanHide() override { return true; }
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void FBOnLogIn(bool ok);
  void FBOnLogOut();
  void FBOnGameRequestInvite(int result, const std::vector<std::string>& ids);
  void FBOnGameRequestSendAction(int result, const std::vector<std::string>& ids);
  void FBOnGameRequestAskForAction(int result, const std::vector<std::string>& ids);
  void RunShowActions();
  void RunShowActionsOnProfitBonusActiveChange();
  void UpdateHUD();

  // --- pictures ---
  void CreateMeProfilePicture(bool forceDownload);
  void UpdateProfilePictureSize();
  void UpdateListOfFriendsForProfilePictures();
  void FetchFriendsProfilePicture();
  void FetchProfilePicture(const std::string& userId, int size, bool forceDownload);
  void OnImageAsyncLoaded(engine::Texture* texture);
  void DeleteFriendsProfilePictures();

  // --- floating labels ---
  MoneySymbolLabel* CreateMoneySymbolLabel(engine::Vec2 position, const std::string& text);
  MoneySymbolLabel* GetMoneySymbolLabelFromFreeList();
  void OnMoneySymbolLabelDone(MoneySymbolLabel* label);

  // --- what tests and the runner read ---
  const FriendProfilePicture& GetFriendPicture(int index) const { return friends_[index]; }
  const std::vector<std::string>& GetPendingFriendIds() const { return pendingFriendIds_; }
  int GetDownloadSlot() const { return downloadSlot_; }
  engine::Sprite* GetOwnPicture() const { return ownPicture_; }
  engine::Sprite* GetOwnPictureFrame() const { return ownFrame_; }
  engine::Label* GetPlaceholderLabel() const { return placeholder_; }
  MyMenuItem* GetInviteMenuItem() const { return inviteItem_; }
  MyMenuItem* GetLogOutMenuItem() const { return logOutItem_; }
  MyMenuItem* GetSendGiftMenuItem() const { return sendGiftItem_; }
  MyMenuItem* GetAskForGiftMenuItem() const { return askItem_; }
  engine::Label* GetFriendsCountLabel() const { return countLabel_; }
  engine::Label* GetFriendsWordLabel() const { return wordLabel_; }
  engine::Label* GetBonusValueLabel() const { return bonusValueLabel_; }
  engine::Label* GetIntroLabel() const { return introLabel_; }
  engine::Label* GetBonusPerFriendLabel() const { return perFriendLabel_; }
  engine::Label* GetInvitedMessageLabel() const { return invitedLabel_; }
  engine::Label* GetConnectRewardTextLabel() const { return rewardTextLabel_; }
  size_t GetLiveMoneySymbolLabelCount() const { return liveLabels_.size(); }
  size_t GetFreeMoneySymbolLabelCount() const { return freeLabels_.size(); }

 private:
  // The picture a download or a load was started for; a completion for another is dropped.
  struct PictureTicket {
    unsigned generation = 0;
    bool own = false;
  };
  void SetButtonCaption(MyMenuItem* item, bool connect);
  void SetGiftButtonEnabled(bool enabled);
  void PlaceIcon(MyMenuItem* item, engine::Sprite* icon, float dy) const;
  void ShowButton(MyMenuItem* item, engine::Sprite* icon, bool show);
  void DealPlaces();
  void SlideInConnectReward();
  // Gives up the friend download under way: its record is free again, its answer is dropped.
  void AbandonFriendDownload();
  // Forgets the picture that waits for a texture (and a friend download with it): the answers
  // and loads started for it are dropped when they come.
  void DropPendingPicture();
  // A download or load that gave no picture: a friend's place stays empty, the own picture keeps
  // its "?", and the next friend's download may start.
  void OnPictureFailed(PictureTicket ticket);
  void OnProfilePictureResponse(const engine::HttpResponse& response, const std::string& path,
                                engine::Http::RequestId id, PictureTicket ticket);
  void LoadPicture(const std::string& path, PictureTicket ticket);

  engine::Label* countLabel_ = nullptr;
  engine::Label* wordLabel_ = nullptr;
  engine::Label* bonusValueLabel_ = nullptr;
  engine::Label* bonusWordLabel_ = nullptr;
  engine::Label* introLabel_ = nullptr;
  engine::Label* perFriendLabel_ = nullptr;
  engine::Label* invitedLabel_ = nullptr;
  MyMenuItem* inviteItem_ = nullptr;
  engine::Sprite* inviteIcon_ = nullptr;
  MyMenuItem* sendGiftItem_ = nullptr;
  engine::Sprite* sendGiftIcon_ = nullptr;
  MyMenuItem* askItem_ = nullptr;
  engine::Sprite* askIcon_ = nullptr;
  MyMenuItem* logOutItem_ = nullptr;
  engine::Sprite* logOutIcon_ = nullptr;
  engine::Sprite* ownFrame_ = nullptr;
  engine::Sprite* ownPicture_ = nullptr;  // retained
  engine::Label* placeholder_ = nullptr;
  engine::Label* rewardTextLabel_ = nullptr;
  engine::Label* rewardAmountLabel_ = nullptr;
  engine::Sprite* rewardIcon_ = nullptr;
  float invitedMessageTime_ = 0;

  FriendProfilePicture friends_[kFriendSlotCount];
  engine::Sprite* pendingPicture_ = nullptr;
  std::vector<std::string> pendingFriendIds_;
  int downloadSlot_ = -1;
  // Moves on whenever the pending picture is replaced or dropped.
  unsigned pictureGeneration_ = 0;
  std::vector<engine::Http::RequestId> downloads_;
  // Held while the screen lives; the network's stored callbacks watch it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<MoneySymbolLabel*> liveLabels_;  // the pool holds one reference to each
  std::vector<MoneySymbolLabel*> freeLabels_;
};

void RegisterPlayWithFriendsLayer();
