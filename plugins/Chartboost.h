/*
 * Splits the service in two: the game drives the ad network through Chartboost, and the network
 * reports back through the ChartboostListener given to setListener.
 */
#pragma once
// The plug-in kit's Chartboost service.
#include <optional>
#include <string>

namespace plugins {

// Empty bodies let a listener override just the events it needs.
class ChartboostListener {
 public:
  virtual ~ChartboostListener() = default;
  virtual void onChartboostCached(const std::string& name) {}
  // The one callback whose answer counts: DesktopChartboost::show drops the display on false, so
  // the default lets videos play.
  virtual bool onChartboostShouldDisplay(const std::string& name) { return true; }
  virtual void onChartboostDisplay(const std::string& name) {}
  virtual void onChartboostDismiss(const std::string& name) {}
  virtual void onChartboostClose(const std::string& name) {}
  virtual void onChartboostClick(const std::string& name) {}
  virtual void onChartboostReward(const std::string& name, int reward) {}
  virtual void onChartboostFailedToLoad(const std::string& name, int loadError) {}
  virtual void onChartboostFailToRecordClick(const std::string& name, int clickError) {}
  virtual void onChartboostConfirmation() {}
  virtual void onChartboostCompleteStore() {}
};

class Chartboost {
 public:
  static constexpr int kErrorNoAdFound = 6;
  virtual ~Chartboost() = default;
  // FakeChartboost records nullopt without an argument, and an empty string as one empty argument.
  virtual void init(const std::optional<std::string>& configuration) = 0;
  virtual void setListener(ChartboostListener* listener) = 0;
  virtual void setAutoCacheAds(bool on) = 0;
  virtual void cache(const std::string& name) = 0;
  virtual void show(const std::string& name) = 0;
  virtual bool isAvailable(const std::string& name) = 0;
};

}  // namespace plugins
