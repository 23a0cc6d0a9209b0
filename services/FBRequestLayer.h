#pragma once
// The base of the popups that answer a friend's game request: the sender's profile picture in a
// frame in the middle (a grey "?" until it arrives) under a title line. A popup opens on the first
// pending request and keeps its ids: a new fetch while it is open may bring other requests first,
// and the popup still answers, pays for and deletes only its own. Dealing with it deletes it, so
// the next request becomes the first.
//
// Profile pictures are cached, one file per user, as "fb_profile_picture_" + id + ".jpg" in the
// writable folder; a cached file is always used, else the picture is downloaded through the
// engine's HTTP client, saved there and loaded from there.
#include <string>
#include <vector>

#include "engine/Http.h"
#include "screens/FullscreenLayer.h"

namespace engine {
class Label;
class Sprite;
class Texture;
}  // namespace engine
class ParticleEffect;

class FBRequestLayer : public NotificationLayer {
 public:
  static constexpr int kTagPicture = 147;
  static constexpr int kTagBonusYes = 148;
  // The largest picture body decoded.
  static constexpr size_t kMaxPictureBytes = 2 * 1024 * 1024;

  ~FBRequestLayer() override;
  bool init() override;
  void update(float dt) override;
  const char* typeName() const override { return "FBRequestLayer"; }
  void OnShow() override;
  void OnHide() override;
  engine::Label* GetTitleLabel() const override { return titleLabel; }

  // The cache file of a user's picture; "" for an id that fails the id check.
  static std::string ProfilePicturePath(const std::string& userId);

  // Loads the user's picture from its cache file unless forceDownload, else from the network.
  void FetchProfilePicture(const std::string& userId, int size, bool forceDownload);
  void OnImageAsyncLoaded(engine::Texture* texture);
  // The picture fills 93 % of the frame's width, growing with the frame as it pops in.
  void UpdateProfilePictureSize();

  engine::Sprite* GetPictureFrame() const { return pictureFrame; }
  engine::Sprite* GetPicture() const { return picture; }
  engine::Label* GetPlaceholderLabel() const { return placeholderLabel; }
  // The collect flight's burst and trail; null outside it.
  ParticleEffect* GetFirstEffect() const { return firstEffect; }
  ParticleEffect* GetSecondEffect() const { return secondEffect; }

 protected:
  // The sender of the request this showing opened on while that request is still pending, else "".
  std::string RequestSenderId() const;
  // Deletes the request this showing opened on through the main layer, if it is still pending.
  void DeleteRequest() const;

  // The popups' shared moves: pop in from scale 0 to 1 (or the given scale) in 0.4 s (back ease-out); shrink
  // to 0 in 0.4 s (back ease-in); a row slides in from the left edge to the centre in 1.1 s (elastic
  // ease-out, period 0.3), and out again to the left in the given time (back ease-in). A row's
  // nodes move together; w is the row's width.
  static void PopIn(engine::Node* node, float scale = 1.0f);
  static void Shrink(engine::Node* node);
  static void SlideIn(engine::Node* node, float w);
  static void SlideOut(engine::Node* node, float w, float seconds);
  // A label's width as drawn.
  static float DrawnWidth(const engine::Node* node);
  // Shows the node at the left edge and slides it in to the centre.
  static void SlideInFromLeft(engine::Node* node);
  // The blue YES button of the stock-market invitations, "and get bonus 10 cash!" under it, at the
  // popup's button place, tag 148, with no press sound.
  MyMenuItem* MakeBonusYesItem();

  // The collect flight of a friend's gift or investment: a burst and a trail start at the collect
  // button; the trail flies towards (the window's middle, the back item's height) and is stopped
  // where the reward lands. Both go back to their pool when the popup hides.
  void StartCollectEffects(engine::Vec2 at);
  void FlyCollectTrail(engine::Vec2 from, float fraction);
  void LandCollectTrail(engine::Vec2 at);
  void ReleaseCollectEffects();
  // An effect of this popup that is still in use; null once it ended by itself (then its pool may
  // already have handed it to someone else).
  ParticleEffect* LiveEffect(ParticleEffect* effect) const;

  engine::Sprite* pictureFrame = nullptr;
  engine::Sprite* picture = nullptr;
  engine::Label* placeholderLabel = nullptr;
  engine::Label* titleLabel = nullptr;
  // The request this showing opened on; "" for none.
  std::string requestId_;
  std::string senderId_;
  ParticleEffect* firstEffect = nullptr;
  ParticleEffect* secondEffect = nullptr;

 private:
  // `showing` is the showing that asked: a picture for an earlier one is only cached.
  void OnProfilePictureResponse(const engine::HttpResponse& response, const std::string& path,
                                engine::Http::RequestId id, unsigned showing);
  void LoadCachedPicture(const std::string& path, unsigned showing);

  std::vector<engine::Http::RequestId> downloads_;
  // Counts the showings: a load started for an earlier one is dropped.
  unsigned showing_ = 0;
};
