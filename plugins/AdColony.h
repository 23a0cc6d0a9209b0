/*
 * Declares an abstract interface for showing AdColony ads by name, with events coming back through
 * a listener.
 */
#pragma once
// The plug-in kit's AdColony service.
#include <string>

namespace plugins {

struct AdColonyAdInfo {
  std::string name;
};

// Each callback has an empty body, so a listener overrides only the events it needs.
class AdColonyListener {
 public:
  virtual ~AdColonyListener() = default;
  virtual void onAdColonyChange(const AdColonyAdInfo& info, bool available) {}
  virtual void onAdColonyReward(const AdColonyAdInfo& info, const std::string& currencyName, int amount,
                                bool success) {}
  virtual void onAdColonyStarted(const AdColonyAdInfo& info) {}
  virtual void onAdColonyFinished(const AdColonyAdInfo& info) {}
};

class AdColony {
 public:
  static constexpr int kStatusReady = 3;
  virtual ~AdColony() = default;
  virtual void init() = 0;
  virtual void setListener(AdColonyListener* listener) = 0;
  // Ask this before show, with the same name.
  virtual int getStatus(const std::string& name) = 0;  // kStatusReady when an ad can play
  virtual void show(const std::string& name) = 0;
};

}  // namespace plugins
