#pragma once
// The plug-in kit's sharing service.
#include <string>

namespace plugins {

struct ShareRecord {
  std::string text;
  std::string title;
  std::string imagePath;  // a file in the writable folder, or ""
  std::string link;
  int platform = 0;
};

// state: 3 done, 4 failed, 5 and 8 cancelled, 7 the platform was chosen (an answer follows).
struct ShareResponse {
  int state = 0;
  std::string errorText;
  int platform = 0;
};

class ShareListener {
 public:
  virtual ~ShareListener() = default;
  virtual void onShareState(const ShareResponse& response) {}
};

class Share {
 public:
  static constexpr int kStateDone = 3;
  static constexpr int kStateFailed = 4;
  static constexpr int kStateCancelled = 5;
  static constexpr int kStatePlatformChosen = 7;
  virtual ~Share() = default;
  virtual void init() = 0;
  virtual void setListener(ShareListener* listener) = 0;
  virtual void share(const ShareRecord& record) = 0;
};

}  // namespace plugins
