#pragma once
// The quiz; its enter button shows while a ticket is held.
#include "screens/FullscreenLayer.h"
#include "screens/ScreenFrameServices.h"

class QuizLayer : public OverlayLayer, public FreeTicketReadyListener {
 public:
  enum Tag : int { kTagEnter = 4 };
  static QuizLayer* create() { return engine::makeNode<QuizLayer>(); }
  bool init() override;
  const char* typeName() const override { return "QuizLayer"; }
  void OnShow() override;
  void OnFreeTicketReady() override;
  bool IsEnterShown() const;

 private:
  void UpdateEnterButton();
  engine::Node* enterButton_ = nullptr;
};

void RegisterQuizLayer();
