#pragma once
// A friend asked for a gift: the friend's picture and a button that sends a free gift back through
// the network's request dialog, once a day per friend (a countdown shows while the friend waits).
// Declining deletes the request; a failed send leaves it pending to be offered again.
#include <string>
#include <vector>

#include "services/FBRequestLayer.h"

class AskForGiftFromFriendLayer : public FBRequestLayer {
 public:
  enum Tag : int { kTagSend = 145 };
  enum State : int { kStateAsk = 1, kStateSending = 2, kStateSent = 3, kStateFailed = 4 };

  static AskForGiftFromFriendLayer* create() { return engine::makeNode<AskForGiftFromFriendLayer>(); }
  bool init() override;
  const char* typeName() const override { return "AskForGiftFromFriendLayer"; }
  void OnShow() override;
  void update(float dt) override;
  void MenuCallback(engine::Node* sender) override;
  void OnBack() override;
  bool CanHide() override { return state != kStateSending; }
  void CreateMenuItems(std::vector<MyMenuItem*>& items) override;

  void SetState(int newState);
  void FBOnGameRequestSendAction(int result, std::vector<std::string>& ids);
  int GetState() const { return state; }
  MyMenuItem* GetSendMenuItem() const { return sendMenuItem; }
  engine::Label* GetQuestionLabel() const { return questionLabel; }

 private:
  void SetQuestion(const char* text, float scale);
  void ShowSendReady();

  MyMenuItem* sendMenuItem = nullptr;
  engine::Sprite* giftIcon = nullptr;
  engine::Label* questionLabel = nullptr;
  int state = kStateAsk;
};

void RegisterAskForGiftFromFriendLayer();
