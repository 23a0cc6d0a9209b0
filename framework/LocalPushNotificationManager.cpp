#include "framework/LocalPushNotificationManager.h"

namespace {

LocalPushNotificationManager* g_instance = nullptr;

}  // namespace

LocalPushNotificationManager* LocalPushNotificationManager::Instance() {
  if (!g_instance) new LocalPushNotificationManager();  // registers itself; lives until the process ends
  return g_instance;
}

// The one made last is the one in use (a test's recording one, say); when it ends the one before
// it is in use again.
LocalPushNotificationManager::LocalPushNotificationManager() : previous_(g_instance) { g_instance = this; }

LocalPushNotificationManager::~LocalPushNotificationManager() {
  if (g_instance == this) g_instance = previous_;
}
