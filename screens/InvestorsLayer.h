#pragma once
// The investors (menu 15): the 57 investors as swipe pages that wrap around at the ends, listed by
// a filter the player cycles. Each one is bought for cash for good, or hired for a while for free
// with a rewarded video this screen started: one hire for a while at a time, an hour after the
// last one and two days after the investor's own last one. The screen stays locked until the
// science lab is built; investors 54 and 55 promote another game and are offered only once its
// store page has been looked at in this run (or while they are hired or bought anyway).
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "framework/RewardedVideo.h"
#include "game/GameParts.h"
#include "screens/HireCharacterLayer.h"

// One swipe page of the list: the investor it shows, and its picture while it lies within two
// pages of the current one.
class InvestorPage : public engine::Node {
 public:
  static InvestorPage* create() { return engine::makeNode<InvestorPage>(); }
  const char* typeName() const override { return "InvestorPage"; }

  int investorIndex = -1;
  engine::Sprite* picture = nullptr;
};

// The list's filter, saved by the main layer.
enum InvestorsShowType : int {
  InvestorsShowAll = 0,
  InvestorsShowPurchased = 1,
  InvestorsShowNotPurchased = 2,
  InvestorsShowCanPurchase = 3,
  InvestorsShowCanTempHire = 4,
  InvestorsShowTypeCount = 5,
};

class InvestorsLayer : public HireCharacterLayer, public AppStoreClosedPart {
 public:
  enum Tag : int { kTagShowType = 52, kTagTempHired = 53, kTagVideoHire = 54, kTagWhoIsThis = 56 };
  // The promoted game's store page, and the two investors that wait for a look at it.
  static constexpr int kPromotedGameStoreId = 3;
  static constexpr int kMrsMirabosk = 54;
  static constexpr int kMrMirabosk = 55;

  static InvestorsLayer* create() { return engine::makeNode<InvestorsLayer>(); }
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "InvestorsLayer"; }
  void OnShow() override;
  void OnHide() override;
  void MenuCallback(engine::Node* sender) override;
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;
  void OnPageChanged(bool wrapped) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  BankOnBackLayer GetBankOnBackLayerToShow() const override { return BankOnBackInvestors; }
  void OnAppStoreClosed() override;

  std::string GetCharacterName(int index, bool upperCase) override {
    return GetInvestorName(index, upperCase);
  }
  std::string GetCharacterDesc(int index) override { return GetInvestorDesc(index); }
  int GetCharacterPriceInCash(int index) override { return GetInvestorPriceInCash(index); }
  void UpdateBuyMenuItem() override;
  void UpdateCharacterInfo() override;
  bool CanShare() override { return false; }
  void OnBuy() override;
  void OnShare() override {}

  // Cash for investor 0 to 56; -1 for any other index.
  static int GetInvestorPriceInCash(int investor);
  // "Name" and "Description" for an index outside 0 to 56.
  static std::string GetInvestorName(int investor, bool upperCase);
  static std::string GetInvestorDesc(int investor);
  // The picture's anchor x (its feet's place across the picture); 0.5 outside 0 to 56.
  static float GetInvestorAnchorX(int investor);
  // "investor001.png" to "investor057.png".
  static std::string GetInvestorSpriteName(int investor);
  // The filter's name on its button; empty for a type outside 0 to 4.
  static const char* GetShowTypeName(int type);
  // True when investor 54 or 55 may be bought or hired: hired for a while now, bought, or the
  // promoted game's store page was looked at in this run.
  bool IsMiraboskInvestorUnlocked(int investor) const;

  // The investor on the current page; -1 with an empty list.
  int GetCurrentInvestor() const;
  // The investors listed, in page order.
  std::vector<int> GetListedInvestors() const;
  // The picture of the page at zero-based position p, while it has one.
  engine::Sprite* GetPagePicture(int p) const;
  bool IsStoreVisited() const { return storeVisited; }
  MyMenuItem* GetShowTypeItem() const { return showTypeItem; }
  MyMenuItem* GetTempHiredItem() const { return tempHiredItem; }
  MyMenuItem* GetVideoHireItem() const { return videoHireItem; }
  MyMenuItem* GetWhoIsThisItem() const { return whoIsThisItem; }
  engine::Label* GetOrLabel() const { return orLabel; }
  engine::Sprite* GetHiredTimeBadge() const { return hiredTimeBadge; }
  engine::Label* GetHiredForLabel() const { return hiredForLabel; }
  engine::Label* GetHiredTimeLabel() const { return hiredTimeLabel; }

  // The investor to bring into view at the next rebuild of the list (-1 none); written by the
  // screens that open this one, used up by that rebuild.
  int investorToShow = -1;

 private:
  // The pages of the list of the saved filter, opened on investorToShow when it is listed.
  void SetupInvestorsForSortType();
  // Builds the pictures of the pages within two of the current one and drops the others.
  void CacheInvestorsSprite();
  void ReleasePages();
  void OnWhoIsThis();
  void RequestTemporaryHire();
  bool IsLocked() const;
  // Investor i is listed under the filter.
  bool IsListed(int type, int investor) const;

  MyMenuItem* showTypeItem = nullptr;
  MyMenuItem* tempHiredItem = nullptr;
  std::vector<engine::RefPtr<InvestorPage>> investorPages;
  engine::Label* orLabel = nullptr;
  MyMenuItem* videoHireItem = nullptr;
  MyMenuItem* whoIsThisItem = nullptr;
  engine::Sprite* hiredTimeBadge = nullptr;
  engine::Label* hiredForLabel = nullptr;
  engine::Label* hiredTimeLabel = nullptr;
  // Not saved: a new run asks for the look at the store page again.
  bool storeVisited = false;
  // This screen's rewarded video, and the investor it hires.
  RewardedVideo video_;
  int videoHireInvestor_ = -1;
};

void RegisterInvestorsLayer();
