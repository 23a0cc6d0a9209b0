#pragma once
// Intrusive reference counting with an end-of-frame release pool: an object made by create() and
// neither retained nor added to the tree by the end of the frame goes away.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  void release();      // deletes at zero
  Ref* autorelease();  // released once when the pool drains
  int referenceCount() const { return refs_; }

 private:
  int refs_ = 1;
};

// The pool drained at the end of every frame.
class ReleasePool {
 public:
  static ReleasePool& shared();
  void add(Ref* r) { pending_.push_back(r); }
  void drain();
  size_t size() const { return pending_.size(); }

 private:
  std::vector<Ref*> pending_;
  std::vector<Ref*> draining_;
};

// create(): construct, init(args...); on success autorelease and return, else destroy and return null.
template <class T, class... Args>
T* makeNode(Args&&... args) {
  T* t = new T();
  if (!t->init(std::forward<Args>(args)...)) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

// Owning handle: retains on copy, releases on destruction.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { *this = RefPtr(); }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
