/*
 * Builds store and web links and hands them to the host to open. The static functions turn a store
 * platform number into a link without opening anything; the opening methods read the platform from
 * the game manager, build the link and pass it to OpenURL. One registered instance is shared
 * through g_instance.
 */
#include "framework/URLHelper.h"

#include "framework/GameManagerBase.h"
#include "host/Host.h"
#include "host/Links.h"

namespace {

URLHelper* g_instance = nullptr;

}  // namespace

URLHelper* URLHelper::Instance() {
  if (!g_instance) new URLHelper();  // registers itself; lives until the process ends
  return g_instance;
}

// The latest instance constructed becomes the shared one, so Instance() need not store the pointer
// itself.
URLHelper::URLHelper() { g_instance = this; }

URLHelper::~URLHelper() {
  // An instance that has since been replaced must not unregister its successor.
  if (g_instance == this) g_instance = nullptr;
}

void URLHelper::OpenURL(const char* url) {
  if (url && *url) host::openLink(url);
}

std::string URLHelper::AppStoreURL(int storePlatform, const std::string& storeId) {
  const std::string id = host::percentEncode(storeId);
  switch (storePlatform) {
    case 1:
      return "market://details?id=" + id;
    case 2:
      return "amzn://apps/android?p=" + id;
    case 3:
      return "samsungapps://ProductDetail/" + id;
    case 4:
      return std::string(kOperaStoreWebHost) + "badge.php?a=c&v=dark_v2&did=" + kOperaVendorId + "&pid=" + id;
    default:
      // Empty text tells OpenAppStoreURL that there is no page to open.
      return {};
  }
}

std::string URLHelper::DeveloperAppStoreURL(int storePlatform, const std::string& packageName) {
  switch (storePlatform) {
    case 1:
      return "market://search?q=pub:Zelbrook";
    case 2:
      return std::string(kAmazonStoreWebPage) + "?p=" + host::percentEncode(packageName) + "&showAll=1";
    case 3:
      return std::string("samsungapps://SellerDetail/") + kSamsungSellerId;
    case 4:
      return std::string(kOperaStoreWebHost) + "catalog.php?did=" + kOperaVendorId;
    default:
      return kHomePageURL;
  }
}

bool URLHelper::OpenAppStoreURL(const char* storeId) {
  // Checked first, because a std::string cannot be made from a null pointer.
  if (!storeId) return false;
  const std::string url = AppStoreURL(sharedGameManager()->GetAndroidPlatform(), storeId);
  if (url.empty()) return false;
  OpenURL(url.c_str());
  return true;
}

void URLHelper::OpenDeveloperAppStoreURL() {
  const int platform = sharedGameManager()->GetAndroidPlatform();
  std::string package;
  // Only platform 2 puts the package name in its link, so the host is not asked for it otherwise.
  if (platform == 2) package = host::Host::instance().utilities().getAppPackageName().value_or("");
  OpenURL(DeveloperAppStoreURL(platform, package).c_str());
}

void URLHelper::OpenHomePageURL() { OpenURL(kHomePageURL); }
void URLHelper::OpenTwitterURL() { OpenURL(kTwitterURL); }
void URLHelper::OpenFacebookURL() { OpenURL(kFacebookURL); }
