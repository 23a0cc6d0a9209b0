#pragma once
// The cloud key-value store of the store builds. On the Amazon build each value goes to the host's
// Amazon game services, which synchronise it on Flush. On the default store build each value is
// written as a saved-game record of its raw bytes (little-endian numbers, a text without its end)
// through the plug-in kit's game services; reads answer from a record map that only a fetch of the
// saved games fills, and nothing in the game starts one, so they give their defaults. The other
// builds have no cloud: writes do nothing, reads give their defaults.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/CloudStoreManager.h"

// Where a fetch of the saved-game records stands.
enum CloudFetchState : int {
  CloudFetchIdle = 0,
  CloudFetchWaiting = 1,
  CloudFetching = 2,
  CloudFetched = 3,
  CloudFetchFailed = 4
};

class StoreCloud : public CloudStoreManager {
 public:
  // Puts it in place of the framework's idle cloud store.
  static void Install();

  bool IsAvailable() override;
  bool IsSignedIn() override;
  void SignIn() override;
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

  // --- the fetch of the default store build's saved-game records into the record map ---
  void FetchStoredData();
  void OnGPSConnected();
  void OnGPSLoadDataNames(const std::vector<std::string>& names);
  void OnGPSLoadData(const std::string& name, const void* data, size_t size);
  void OnFetchStoredDataFailed();
  void OnFetchStoredNamesFailed();
  void ClearGPSDataMap() { records_.clear(); }
  bool IsStoredDataFetched() const;
  bool IsStoredDataFetchFailed() const;
  bool IsFetchingStoredData() const { return fetchState_ == CloudFetching; }
  CloudFetchState GetFetchState() const { return fetchState_; }

 private:
  static int Platform();
  static void SaveRecord(const char* key, const void* bytes, size_t size);
  // The record under key when it holds at least size bytes (a shorter one reads as absent).
  const std::vector<uint8_t>* Record(const char* key, size_t size) const;
  void LoadFirstName();

  std::map<std::string, std::vector<uint8_t>> records_;
  std::vector<std::string> names_;
  CloudFetchState fetchState_ = CloudFetchIdle;
};
