#pragma once
// The stand-ins' trace lines (standard error, "host: " in front). Outside text (ids, messages,
// file names) goes through safeText first: control characters replaced, length capped. Keys and
// account ids are never traced.
#include <functional>
#include <string>
#include <string_view>

namespace host {

void trace(std::string_view line);
std::string safeText(std::string_view text, size_t cap = 120);

// Tests catch the lines here; null puts standard error back.
void setTraceSink(std::function<void(std::string_view)> sink);

}  // namespace host
