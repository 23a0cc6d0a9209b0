#pragma once
// A screen's own rewarded video: the screen starts it, hears its outcome and pays on its hide, at
// most once, and only for a video it started that was watched to the end. An outcome or a hide of
// a video another screen started, a repeated outcome or a second hide change nothing.
class RewardedVideo {
 public:
  // The screen asked for a video; until an outcome says otherwise it counts as skipped.
  void Start() {
    pending_ = true;
    watched_ = false;
  }
  // The outcome, on OnVideoAdVideoCompleted; true when this screen's video was watched to the end.
  bool Completed(bool skipped) {
    if (pending_) watched_ = !skipped;
    return pending_ && watched_;
  }
  // On OnVideoAdDidHide: true once for this screen's video watched to the end; the video is over.
  bool TakeWatched() {
    const bool pay = pending_ && watched_;
    pending_ = watched_ = false;
    return pay;
  }
  bool IsPending() const { return pending_; }

 private:
  bool pending_ = false;
  bool watched_ = false;
};
