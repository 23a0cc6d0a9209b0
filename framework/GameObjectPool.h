#pragma once
// A pool of one class of game object: the live list of objects in use and the free list of those
// waiting, each holding one reference. Objects are made once and reused; nothing is destroyed
// while the game runs.
#include "framework/List.h"

template <class T>
class GameObjectPool {
 public:
  GameObjectPool() = default;
  GameObjectPool(const GameObjectPool&) = delete;
  GameObjectPool& operator=(const GameObjectPool&) = delete;
  ~GameObjectPool() { ReleaseAll(); }

  // The last freed object (tail of the free list), else a new one. Characters come this way: they
  // are ready again the moment they are freed.
  T* TakeLastFreed() {
    if (free_.tail) return free_.Remove(free_.tail);
    return Make();
  }

  // The first free object from the head that is reusable and passes the test, else a new one.
  // Objects freed in this frame are not reusable until ReadyAtFrameEnd.
  template <class Test>
  T* TakeFirstReady(Test&& test) {
    for (auto node = free_.head; node; node = node->next)
      if (node->value->IsReusable() && test(node->value)) return free_.Remove(node);
    return Make();
  }
  T* TakeFirstReady() {
    return TakeFirstReady([](T*) { return true; });
  }

  void AddLive(T* object) {
    if (object) live_.AddAfter(live_.tail, object);
  }

  // Ends the object's use and parks it. An object that is not live is left alone, so it can never
  // sit in the free list twice.
  bool Free(T* object) {
    auto node = live_.Find(object);
    if (!node) return false;
    object->Cleanup();
    live_.Remove(node);
    free_.AddAfter(free_.tail, object);
    return true;
  }

  // Every live object is cleaned up and parked, the last one first.
  void FreeAll() {
    for (auto node = live_.head; node; node = node->next) node->value->Cleanup();
    while (live_.tail) free_.AddAfter(free_.tail, live_.Remove(live_.tail));
  }

  void ReadyAtFrameEnd() {
    for (auto node = free_.head; node; node = node->next)
      if (node->value->IsReusableAtFrameEnd()) node->value->SetReusable(true);
  }

  // The first live object that passes the test, or null.
  template <class Test>
  T* FindLive(Test&& test) const {
    for (auto node = live_.head; node; node = node->next)
      if (test(node->value)) return node->value;
    return nullptr;
  }

  const List<T*>& LiveList() const { return live_; }
  const List<T*>& FreeList() const { return free_; }

 private:
  T* Make() {
    T* object = T::create();
    if (object) object->retain();
    return object;
  }
  void ReleaseAll() {
    FreeAll();
    while (free_.tail) {
      T* object = free_.Remove(free_.tail);
      object->Destroy();
      object->release();
    }
  }

  List<T*> live_;
  List<T*> free_;
};
