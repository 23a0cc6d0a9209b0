#pragma once
// The base of the timed cash popups (free gift, video ad): their collect button.
#include "screens/FullscreenLayer.h"

class CollectCashLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagCollect = 4 };
  const char* typeName() const override { return "CollectCashLayer"; }
};
