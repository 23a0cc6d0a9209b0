#pragma once
// A pool of one class of game object: the live list of objects in use and the free list of those
// waiting, each holding one reference. Objects are made once and reused; nothing is destroyed
// while the game runs. The lists' nodes move between them and are kept when an object is taken, so
// a pool that has grown to its use allocates nothing more.
#include "framework/List.h"

template <class T>
class GameObjectPool {
 public:
  GameObjectPool() = default;
  GameObjectPool(const GameObjectPool&) = delete;
  GameObjectPool& operator=(const GameObjectPool&) = delete;
  ~GameObjectPool() {
    ReleaseAll();
    while (spare_) delete TakeSpare();
  }

  // The last freed object (tail of the free list), else a new one. Characters come this way: they
  // are ready again the moment they are freed.
  T* TakeLastFreed() {
    if (free_.tail) return Keep(free_.Unlink(free_.tail));
    return Make();
  }

  // The first free object from the head that is reusable and passes the test, else a new one.
  // Objects freed in this frame are not reusable until ReadyAtFrameEnd.
  template <class Test>
  T* TakeFirstReady(Test&& test) {
    for (auto node = free_.head; node; node = node->next)
      if (node->value->IsReusable() && test(node->value)) return Keep(free_.Unlink(node));
    return Make();
  }
  T* TakeFirstReady() {
    return TakeFirstReady([](T*) { return true; });
  }

  void AddLive(T* object) {
    if (!object) return;
    if (!spare_) {
      live_.AddAfter(live_.tail, object);
      return;
    }
    Node* node = TakeSpare();
    node->value = object;
    live_.LinkAfter(live_.tail, node);
  }

  // Ends the object's use and parks it. An object that is not live is left alone, so it can never
  // sit in the free list twice.
  bool Free(T* object) {
    auto node = live_.Find(object);
    if (!node) return false;
    object->Cleanup();
    free_.LinkAfter(free_.tail, live_.Unlink(node));
    return true;
  }

  // Every live object is cleaned up and parked, the last one first.
  void FreeAll() {
    for (auto node = live_.head; node; node = node->next) node->value->Cleanup();
    while (live_.tail) free_.LinkAfter(free_.tail, live_.Unlink(live_.tail));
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
  using Node = typename List<T*>::Node;
  // Parks the node of a taken object for its next AddLive and hands the object back.
  T* Keep(Node* node) {
    node->next = spare_;
    spare_ = node;
    return node->value;
  }
  Node* TakeSpare() {
    Node* node = spare_;
    spare_ = node->next;
    node->next = nullptr;
    return node;
  }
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
  Node* spare_ = nullptr;  // chained through next
};
