#pragma once
// A doubly linked list of values (pointers are stored, never owned). Live objects and the free lists
// of pooled objects move between lists of this kind; insertion and removal at a known node are
// constant time and allocate or free exactly one node.
template <class T>
class List {
 public:
  struct Node {
    Node* next = nullptr;
    Node* previous = nullptr;
    T value;
    explicit Node(const T& v) : value(v) {}
  };
  using Iterator = Node*;

  List() = default;
  List(const List&) = delete;
  List& operator=(const List&) = delete;
  ~List() { Clear(); }

  Iterator head = nullptr;
  Iterator tail = nullptr;

  // Inserts after position; callers append with AddAfter(tail, v). A null position is meant for an
  // empty list; on a non-empty one the value goes in front, so no node is ever orphaned.
  Iterator AddAfter(Iterator position, const T& value) { return LinkAfter(position, new Node(value)); }

  // The same with a node unlinked before (from this list or another of its kind): nothing is
  // allocated.
  Iterator LinkAfter(Iterator position, Node* node) {
    node->next = node->previous = nullptr;
    if (position) {
      if (position == tail) tail = node;
      if (position->next) position->next->previous = node;
      node->next = position->next;
      position->next = node;
      node->previous = position;
    } else if (!head) {
      head = tail = node;
    } else {
      node->next = head;
      head->previous = node;
      head = node;
    }
    return node;
  }

  // Unlinks and frees the node and hands back its value. Read position->next before removing when
  // walking the list.
  T Remove(Iterator position) {
    T value = position->value;
    delete Unlink(position);
    return value;
  }

  // Takes the node out of the list and hands it over, still holding its value.
  Node* Unlink(Iterator position) {
    if (position->previous) position->previous->next = position->next;
    if (position->next) position->next->previous = position->previous;
    if (position == head) head = position->next;
    if (position == tail) tail = position->previous;
    position->next = position->previous = nullptr;
    return position;
  }

  void Clear() {
    while (tail) Remove(tail);
  }

  bool IsEmpty() const { return head == nullptr; }

  // The node holding value, or null.
  Iterator Find(const T& value) const {
    for (Node* n = head; n; n = n->next)
      if (n->value == value) return n;
    return nullptr;
  }
};
