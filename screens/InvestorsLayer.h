#pragma once
// The investors: one shown at a time, bought with cash or hired for a while with a rewarded video.
#include <string>

#include "framework/RewardedVideo.h"
#include "game/GameParts.h"
#include "screens/HireCharacterLayer.h"

class InvestorsLayer : public HireCharacterLayer, public AppStoreClosedPart {
 public:
  enum Tag : int { kTagVideoHire = 54 };
  static InvestorsLayer* create() { return engine::makeNode<InvestorsLayer>(); }
  bool init() override;
  const char* typeName() const override { return "InvestorsLayer"; }
  void MenuCallback(engine::Node* sender) override;
  void OnVideoAdVideoCompleted(bool skipped) override;
  void OnVideoAdDidHide() override;
  int GetBankOnBackLayerToShow() const override { return BankOnBackInvestors; }
  void OnAppStoreClosed() override;
  // Cash for investor 0 to 56; -1 for any other index.
  static int GetInvestorPriceInCash(int investor);
  std::string GetCharacterName(int index, bool upperCase) override;
  std::string GetCharacterDesc(int /*index*/) override { return {}; }
  int GetCharacterPriceInCash(int index) override { return GetInvestorPriceInCash(index); }
  void UpdateCharacterInfo() override;
  bool CanShare() override { return false; }
  void OnBuy() override { PurchaseInvestor(); }
  void OnShare() override {}
  // Buys the shown investor when the cash covers it, else shows the dialog.
  bool PurchaseInvestor();
  // Asks for a rewarded video that hires the shown investor for a time, when it may be hired.
  bool RequestTemporaryHire();

  void SetInvestorToShow(int investor) { investorToShow = investor; }
  bool IsStoreVisited() const { return storeVisited_; }
  int investorToShow = 0;

 private:
  bool storeVisited_ = false;
  // A rewarded video was asked for this investor (-1 none).
  int videoHireInvestor_ = -1;
  RewardedVideo video_;
};

void RegisterInvestorsLayer();
