#pragma once
// Tab-separated text as the game's small data files keep it (the quiz bank, the desktop services'
// files): one record a line, its fields separated by tabs; blank lines and lines starting with '#'
// are skipped, and a line's trailing '\r' is dropped.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Every record of the text, with its line number (counting every line), split at its tabs. Stops
// early, false, when the callback answers false.
bool forEachTabRecord(
    std::string_view text,
    const std::function<bool(int lineNumber, const std::vector<std::string>& fields)>& each);

}  // namespace engine
