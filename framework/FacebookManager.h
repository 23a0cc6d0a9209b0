#pragma once
// The social-network manager as the framework uses it at launch: whether the network is available
// and its initialisation through the host bridge. The online services install the full manager.
#include <memory>

class FacebookManager {
 public:
  static FacebookManager* Instance();
  static void Install(std::unique_ptr<FacebookManager> manager);

  FacebookManager() = default;
  FacebookManager(const FacebookManager&) = delete;
  FacebookManager& operator=(const FacebookManager&) = delete;
  virtual ~FacebookManager() = default;

  virtual bool IsAvailable() { return true; }
  // Asks the host's social bridge to initialise, when the host has it.
  virtual void Init();
  // Whether the network reports a logged-in user (false when the host cannot tell).
  virtual bool IsLoggedIn();
};
