#pragma once
// The cloud key-value store of the store builds. On the Amazon build each value goes to the host's
// Amazon game services, which synchronise it on Flush; on the default store build each value is
// written as a saved-game record of its raw bytes through the plug-in kit's game services (nothing
// reads them back, so reads give the default); on the other builds nothing happens.
#include <map>
#include <string>
#include <vector>

#include "framework/CloudStoreManager.h"

class StoreCloud : public CloudStoreManager {
 public:
  // Puts it in place of the framework's idle cloud store.
  static void Install();

  bool IsAvailable() override;
  void SetBoolForKey(const char* key, bool value) override;
  void SetIntegerForKey(const char* key, int value) override;
  void SetFloatForKey(const char* key, float value) override;
  void SetDoubleForKey(const char* key, double value) override;
  void SetStringForKey(const char* key, const std::string& value) override;
  bool GetBoolForKey(const char* key, bool def) override;
  int GetIntegerForKey(const char* key, int def) override;
  float GetFloatForKey(const char* key, float def) override;
  double GetDoubleForKey(const char* key, double def) override;
  std::string GetStringForKey(const char* key, const std::string& def) override;
  void Flush() override;

 private:
  static int Platform();
  void SaveRecord(const char* key, const void* bytes, size_t size);

  std::map<std::string, std::vector<uint8_t>> pendingRecords_;
};
