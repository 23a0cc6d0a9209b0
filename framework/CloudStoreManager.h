#pragma once
// The cloud key-value store the stored settings use with their cloud flag. Only the Amazon build has
// one the game can use; elsewhere writes go nowhere the game reads back and reads give the default.
#include <memory>
#include <string>

class CloudStoreManager {
 public:
  // The manager, made on first use; Install replaces it (the online services put theirs in place).
  static CloudStoreManager* Instance();
  static void Install(std::unique_ptr<CloudStoreManager> manager);

  CloudStoreManager() = default;
  CloudStoreManager(const CloudStoreManager&) = delete;
  CloudStoreManager& operator=(const CloudStoreManager&) = delete;
  virtual ~CloudStoreManager() = default;

  virtual bool IsAvailable() { return false; }
  virtual bool IsSignedIn() { return false; }
  virtual void SignIn() {}

  virtual void SetBoolForKey(const char* /*key*/, bool /*value*/) {}
  virtual void SetIntegerForKey(const char* /*key*/, int /*value*/) {}
  virtual void SetFloatForKey(const char* /*key*/, float /*value*/) {}
  virtual void SetDoubleForKey(const char* /*key*/, double /*value*/) {}
  virtual void SetStringForKey(const char* /*key*/, const std::string& /*value*/) {}

  virtual bool GetBoolForKey(const char* /*key*/, bool def) { return def; }
  bool GetBoolForKey(const char* key) { return GetBoolForKey(key, false); }
  virtual int GetIntegerForKey(const char* /*key*/, int def) { return def; }
  virtual float GetFloatForKey(const char* /*key*/, float def) { return def; }
  virtual double GetDoubleForKey(const char* /*key*/, double def) { return def; }
  virtual std::string GetStringForKey(const char* /*key*/, const std::string& def) { return def; }

  virtual void Flush() {}
};
