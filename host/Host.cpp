#include "host/Host.h"

#include <utility>

#include "engine/MainQueue.h"
#include "host/AbsentHost.h"

namespace host {

// Built on first use; Host's constructor reaches it through reset(), so it outlives Host at exit.
AbsentHost& AbsentHost::shared() {
  static AbsentHost absent;
  return absent;
}

Host& Host::instance() {
  static Host host;
  return host;
}

Host::Host() { reset(); }

void Host::install(const Bridge& bridge) {
  AbsentHost& absent = AbsentHost::shared();
  utilities_ = bridge.utilities ? bridge.utilities : &absent;
  ads_ = bridge.ads ? bridge.ads : &absent;
  social_ = bridge.social ? bridge.social : &absent;
  gameCircle_ = bridge.gameCircle ? bridge.gameCircle : &absent;
}

// Only the interfaces go back to absent; the sinks stay.
void Host::reset() { install(Bridge{}); }

void install(const Bridge* bridge, AdNativeSink* adSink, SocialNativeSink* socialSink) {
  Host& host = Host::instance();
  host.install(bridge ? *bridge : Bridge{});
  host.setAdSink(adSink);
  host.setSocialSink(socialSink);
}

void postToAdSink(std::function<void(AdNativeSink&)> call) {
  engine::MainQueue::shared().post([call = std::move(call)] {
    // The sink is looked up when the call runs, so a call queued before a swap reaches the new
    // sink.
    if (AdNativeSink* sink = Host::instance().adSink()) call(*sink);
  });
}

void postToSocialSink(std::function<void(SocialNativeSink&)> call) {
  engine::MainQueue::shared().post([call = std::move(call)] {
    if (SocialNativeSink* sink = Host::instance().socialSink()) call(*sink);
  });
}

ScopedBridge::ScopedBridge(const Bridge& bridge, AdNativeSink* adSink, SocialNativeSink* socialSink) {
  Host& host = Host::instance();
  // Read before install() overwrites them; nested scopes must therefore end in reverse order.
  previous_ = host.bridge();
  previousAdSink_ = host.adSink();
  previousSocialSink_ = host.socialSink();
  install(&bridge, adSink, socialSink);
}

ScopedBridge::~ScopedBridge() { install(&previous_, previousAdSink_, previousSocialSink_); }

}  // namespace host
