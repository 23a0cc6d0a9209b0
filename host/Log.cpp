/*
 * Sends trace lines to the installed sink, or to standard error when there is none.
 */
#include "host/Log.h"

#include <cstdio>
#include <utility>

namespace host {

namespace {

std::function<void(std::string_view)>& sink() {
  static std::function<void(std::string_view)> s;
  return s;
}

}  // namespace

void trace(std::string_view line) {
  if (sink()) {
    sink()(line);
    return;
  }
  // A string_view need not end in a null byte, so its length is passed along.
  std::fprintf(stderr, "host: %.*s\n", static_cast<int>(line.size()), line.data());
}

std::string safeText(std::string_view text, size_t cap) {
  std::string out;
  size_t n = std::min(text.size(), cap);
  out.reserve(n + 3);
  for (size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c));
  }
  // The dots come on top of cap, so the result can be cap + 3 long.
  if (text.size() > cap) out += "...";
  return out;
}

void setTraceSink(std::function<void(std::string_view)> s) { sink() = std::move(s); }

}  // namespace host
