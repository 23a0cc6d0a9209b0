#include "framework/AdManager.h"

#include "framework/AppConfig.h"

namespace {
std::unique_ptr<AdManager>& Slot() {
  static std::unique_ptr<AdManager> manager;
  return manager;
}
}  // namespace

AdManager* AdManager::Instance() {
  if (!Slot()) Slot() = std::make_unique<AdManager>();
  return Slot().get();
}

void AdManager::Install(std::unique_ptr<AdManager> manager) { Slot() = std::move(manager); }

std::vector<std::string> AdManager::SplitProviders(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size() && !list.empty()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    if (comma > start) names.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return names;
}

void AdManager::Init() {
  AppConfig* config = AppConfig::Instance();
  videoProviders_ = SplitProviders(config->getVideoAdProviders());
  interstitialProviders_ = SplitProviders(config->getInterstitialAdProviders());
  bannerProviders_ = SplitProviders(config->getBannerAdProviders());
  initialized_ = true;
}
