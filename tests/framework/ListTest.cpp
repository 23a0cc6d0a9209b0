/*
 * Checks a doubly linked list through its head and tail. Forward and Backward copy the values
 * along next and along previous, so a test that compares both also catches a link set in one
 * direction only. Each test fills its own list through AddAfter, then compares ends, order or
 * emptiness.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/List.h"

namespace {

template <class T>
std::vector<T> Forward(const List<T>& list) {
  std::vector<T> out;
  for (auto* n = list.head; n; n = n->next) out.push_back(n->value);
  return out;
}

template <class T>
std::vector<T> Backward(const List<T>& list) {
  std::vector<T> out;
  for (auto* n = list.tail; n; n = n->previous) out.push_back(n->value);
  return out;
}

TEST(ListTest, AppendingAtTheTailKeepsOrderAndOpenEnds) {
  List<int> list;
  for (int v : {1, 2, 3}) list.AddAfter(list.tail, v);
  EXPECT_EQ(list.head->value, 1);
  EXPECT_EQ(list.tail->value, 3);
  EXPECT_EQ(list.head->previous, nullptr);
  EXPECT_EQ(list.tail->next, nullptr);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 1}));
}

TEST(ListTest, InsertingInTheMiddleLinksBothNeighbours) {
  List<int> list;
  auto first = list.AddAfter(nullptr, 1);
  list.AddAfter(first, 3);
  // 3 already follows first, so 2 goes between two nodes. If the previous of 3 still pointed at 1,
  // Forward would be right but Backward would give 3, 1.
  list.AddAfter(first, 2);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 1}));
}

TEST(ListTest, RemovingTheOnlyNodeEmptiesTheList) {
  List<int> list;
  auto only = list.AddAfter(list.tail, 7);
  EXPECT_EQ(list.Remove(only), 7);
  EXPECT_EQ(list.head, nullptr);
  EXPECT_EQ(list.tail, nullptr);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ListTest, RemovingTheHeadOfTwoMakesTheTailTheHead) {
  List<int> list;
  auto head = list.AddAfter(list.tail, 1);
  list.AddAfter(list.tail, 2);
  EXPECT_EQ(list.Remove(head), 1);
  EXPECT_EQ(list.head, list.tail);
  EXPECT_EQ(list.head->value, 2);
  EXPECT_EQ(list.head->previous, nullptr);
}

TEST(ListTest, RemovingWhileWalkingReadsNextFirst) {
  List<int> list;
  for (int v = 1; v <= 6; ++v) list.AddAfter(list.tail, v);
  for (auto* n = list.head; n;) {
    // A removed node must not be read again, so next is saved before Remove. The values 2, 4 and 6
    // go, the last of them being the tail.
    auto* next = n->next;
    if (n->value % 2 == 0) list.Remove(n);
    n = next;
  }
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Backward(list), (std::vector<int>{5, 3, 1}));
}

TEST(ListTest, ClearingPointersLeavesTheObjectsAlive) {
  auto a = std::make_unique<int>(1), b = std::make_unique<int>(2);
  {
    List<int*> list;
    list.AddAfter(list.tail, a.get());
    list.AddAfter(list.tail, b.get());
    // The unique_ptrs own the integers and the list holds bare pointers. A Clear that deleted its
    // values would free them twice.
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    list.AddAfter(list.tail, a.get());  // and the destructor clears again
  }
  EXPECT_EQ(*a, 1);
  EXPECT_EQ(*b, 2);
}

TEST(ListTest, NullPositionOnANonEmptyListInsertsInFront) {
  List<int> list;
  list.AddAfter(list.tail, 2);
  list.AddAfter(nullptr, 1);  // no node may be orphaned
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2}));
  EXPECT_EQ(Backward(list), (std::vector<int>{2, 1}));
}

}  // namespace
