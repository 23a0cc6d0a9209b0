/*
 * Declares the push service as an interface that is started with init() and given a listener,
 * whose empty callbacks let a receiver override only the events it wants.
 */
#pragma once
// The plug-in kit's push notification service.
#include <string>

namespace plugins {

class PushListener {
 public:
  virtual ~PushListener() = default;
  virtual void onSendTag(const std::string& key, bool ok) {}
  virtual void onGetTags(const std::string& tags) {}
  virtual void onIdsAvailable(const std::string& userId, const std::string& pushToken) {}
  virtual void onPostNotification(bool ok, const std::string& response) {}
  virtual void onNotification(bool active, const std::string& message, const std::string& data) {}
  virtual void onNotificationOpened(const std::string& message) {}
  virtual void onNotificationReceived(const std::string& message) {}
};

class Push {
 public:
  virtual ~Push() = default;
  virtual void init() = 0;
  // The parameter is a raw pointer, so its type transfers no ownership of the listener.
  virtual void setListener(PushListener* listener) = 0;
};

}  // namespace plugins
