/*
 * Cuts a text into lines and each kept line into its fields, and hands them to the callback in one
 * vector that is refilled for the next record, so a callback must copy what it wants to keep.
 */
#include "engine/TabRecords.h"

namespace engine {

bool forEachTabRecord(
    std::string_view text,
    const std::function<bool(int lineNumber, const std::vector<std::string>& fields)>& each) {
  int lineNumber = 0;
  std::vector<std::string> fields;
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    fields.clear();
    while (true) {
      const size_t tab = line.find('\t');
      // The last field takes the rest, even when empty: "a" followed by two tabs gives "a", "" and
      // "".
      fields.emplace_back(line.substr(0, tab));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    if (!each(lineNumber, fields)) return false;
  }
  return true;
}

}  // namespace engine
