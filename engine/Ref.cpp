#include "engine/Ref.h"

#include <cassert>

namespace engine {

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  ReleasePool::shared().add(this);
  return this;
}

ReleasePool& ReleasePool::shared() {
  static ReleasePool pool;
  return pool;
}

void ReleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others: loop until empty, and
  // keep both vectors' capacity so a steady frame allocates nothing here.
  while (!pending_.empty()) {
    std::swap(pending_, draining_);
    for (Ref* r : draining_) r->release();
    draining_.clear();
  }
}

}  // namespace engine
