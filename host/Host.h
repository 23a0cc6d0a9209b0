#pragma once
// The process-wide access point to the host application's bridge classes. app/ installs the desktop
// stand-ins at launch, tests install fakes; until then every host method counts as missing.
// Callbacks from the host go to the installed sinks, always through the engine's main queue.
#include <functional>

#include "host/Ads.h"
#include "host/GameCircle.h"
#include "host/Social.h"
#include "host/Utilities.h"

namespace host {

// Non-owning; a null member means the host lacks that class.
struct Bridge {
  Utilities* utilities = nullptr;
  Ads* ads = nullptr;
  Social* social = nullptr;
  GameCircle* gameCircle = nullptr;
};

class Host {
 public:
  static Host& instance();

  Utilities& utilities() const { return *utilities_; }
  Ads& ads() const { return *ads_; }
  Social& social() const { return *social_; }
  GameCircle& gameCircle() const { return *gameCircle_; }
  Bridge bridge() const { return {utilities_, ads_, social_, gameCircle_}; }

  // Main thread only. The objects must outlive their installation.
  void install(const Bridge& bridge);
  void reset();  // back to a host without any class

  // The game's receivers of the host callbacks (null: callbacks are dropped).
  void setAdSink(AdNativeSink* sink) { adSink_ = sink; }
  void setSocialSink(SocialNativeSink* sink) { socialSink_ = sink; }
  AdNativeSink* adSink() const { return adSink_; }
  SocialNativeSink* socialSink() const { return socialSink_; }

 private:
  Host();
  Utilities* utilities_;
  Ads* ads_;
  Social* social_;
  GameCircle* gameCircle_;
  AdNativeSink* adSink_ = nullptr;
  SocialNativeSink* socialSink_ = nullptr;
};

// Installs bridge and sinks together (the shape a launcher or a test wants).
void install(const Bridge* bridge, AdNativeSink* adSink, SocialNativeSink* socialSink);

// Hand a callback to the sink installed when it runs: posted on the engine's main queue, so it runs
// on the main thread at the next frame's drain. Safe to call from any thread.
void postToAdSink(std::function<void(AdNativeSink&)> call);
void postToSocialSink(std::function<void(SocialNativeSink&)> call);

// Installs a bridge for one scope and puts the previous one (and its sinks) back afterwards.
class ScopedBridge {
 public:
  explicit ScopedBridge(const Bridge& bridge, AdNativeSink* adSink = nullptr,
                        SocialNativeSink* socialSink = nullptr);
  ~ScopedBridge();
  ScopedBridge(const ScopedBridge&) = delete;
  ScopedBridge& operator=(const ScopedBridge&) = delete;

 private:
  Bridge previous_;
  AdNativeSink* previousAdSink_;
  SocialNativeSink* previousSocialSink_;
};

}  // namespace host
