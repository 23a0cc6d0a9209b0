#pragma once
// Counters and levels that only grow stop at the top of their range instead of overflowing: an
// edited or damaged save may hold INT_MAX, and the next tap or level-up must not wrap it.
#include <algorithm>
#include <climits>

// Counts that grow by one per player action (levels, taps, spins, tickets, exchanges, answers) can
// never come near this; a save that holds more was edited or damaged and loads as this.
constexpr int kCountCeiling = 1000000000;

inline int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

// One more, never past INT_MAX (nor below 0 for a counter a save left negative).
inline int SaturatingIncrement(int counter) { return SaturatingAdd(std::max(counter, 0), 1); }
