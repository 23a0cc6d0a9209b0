#pragma once
// The names of numbered saved keys ("Task12_NumAchieved"), made without printf: a save names some
// 2,400 keys, most of them numbered, and the frame that saves pays for each.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

// prefix, the index in decimal, then suffix, terminated, into out; cut short (still terminated)
// when out is too small.
inline void NumberedKey(char* out, size_t size, std::string_view prefix, int index, std::string_view suffix) {
  if (size == 0) return;
  char* const last = out + size - 1;
  char* at = out;
  auto put = [&](std::string_view text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(last - at));
    std::memcpy(at, text.data(), n);
    at += n;
  };
  put(prefix);
  char digits[16];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, index);
  put(std::string_view(digits, ec == std::errc() ? static_cast<size_t>(end - digits) : 0));
  put(suffix);
  *at = '\0';
}

// text after the terminated key in out, cut short (still terminated) when out is too small.
inline void AppendToKey(char* out, size_t size, std::string_view text) {
  const size_t used = strnlen(out, size);
  if (used + 1 >= size) return;
  const size_t n = std::min(text.size(), size - 1 - used);
  std::memcpy(out + used, text.data(), n);
  out[used + n] = '\0';
}
