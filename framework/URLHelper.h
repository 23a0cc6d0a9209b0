#pragma once
// Opens store pages and the makers' web pages, in the link form of the store the application was
// installed from (GameManagerBase::GetAndroidPlatform). The addresses are the makers'.
#include <string>

class URLHelper {
 public:
  // The makers' addresses and store accounts.
  static constexpr const char* kSupportAddress = "support@gushmore.example";
  static constexpr const char* kHomePageURL = "https://www.zelbrook.example/";
  static constexpr const char* kTwitterURL = "https://twitter.example/zelbrook";
  static constexpr const char* kFacebookURL = "https://facebook.example/zelbrook";
  static constexpr const char* kSamsungSellerId = "zelbrook0001";
  static constexpr const char* kOperaVendorId = "52718";
  static constexpr const char* kAmazonStoreWebPage = "https://www.amazon.example/gp/mas/dl/android";
  static constexpr const char* kOperaStoreWebHost = "https://apps.opera.example/";

  static URLHelper* Instance();

  URLHelper();
  ~URLHelper();
  URLHelper(const URLHelper&) = delete;
  URLHelper& operator=(const URLHelper&) = delete;

  // Asks the engine to open the address (the browser or the store application).
  void OpenURL(const char* url);
  // The store page of an application; false (nothing opened) for a build without a store.
  bool OpenAppStoreURL(const char* storeId);
  void OpenDeveloperAppStoreURL();
  void OpenHomePageURL();
  void OpenTwitterURL();
  void OpenFacebookURL();

  // The links themselves; "" for a store platform without that link.
  static std::string AppStoreURL(int storePlatform, const std::string& storeId);
  // packageName: the application's own, read from the host (only the Amazon build needs it).
  static std::string DeveloperAppStoreURL(int storePlatform, const std::string& packageName);
};
