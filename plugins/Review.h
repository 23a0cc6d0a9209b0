#pragma once
// The plug-in kit's store rating service.
namespace plugins {

class Review {
 public:
  virtual ~Review() = default;
  virtual void init() = 0;
  virtual void rate() = 0;              // opens the store's rating page
  virtual void significantEvent() = 0;  // the player reached something worth a rating prompt
};

}  // namespace plugins
