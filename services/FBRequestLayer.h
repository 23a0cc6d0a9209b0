#pragma once
// The base of the popups of incoming friend requests: it shows the first pending request, and
// dealing with it deletes the request.
#include <string>

#include "screens/FullscreenLayer.h"

class FBRequestLayer : public NotificationLayer {
 public:
  enum Tag : int { kTagAccept = 4 };
  const char* typeName() const override { return "FBRequestLayer"; }
  void OnShow() override;
  // Back deletes the request it shows, if any.
  void OnBack() override;
  // The sender of the request shown ("" when none was pending on show).
  const std::string& GetSenderId() const { return senderId_; }
  bool HasRequest() const { return hasRequest_; }

 protected:
  void DeleteShownRequest();

 private:
  std::string senderId_;
  bool hasRequest_ = false;
};
