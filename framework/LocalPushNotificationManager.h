#pragma once
// Reminders scheduled on the device. This platform shows none: every call only returns (a
// scheduled one answers true), which is all the game relies on.
class LocalPushNotificationManager {
 public:
  static LocalPushNotificationManager* Instance();

  LocalPushNotificationManager();
  virtual ~LocalPushNotificationManager();
  LocalPushNotificationManager(const LocalPushNotificationManager&) = delete;
  LocalPushNotificationManager& operator=(const LocalPushNotificationManager&) = delete;

  virtual bool IsAvailable() const { return false; }
  virtual bool ScheduleNotification(const char* /*key*/, const char* /*text*/, int /*delaySeconds*/,
                                    const char* /*extra*/ = nullptr) {
    return true;
  }
  virtual void CancelNotification(const char* /*key*/) {}
  virtual void CancelAllNotifications() {}
  virtual void HandleNotification(const char* /*key*/) {}

 private:
  LocalPushNotificationManager* previous_;  // in use again when this one ends
};
