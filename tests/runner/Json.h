#pragma once
// Just enough JSON for the runner's tree lines: parses one object and keeps each member's raw text.
#include <map>
#include <optional>
#include <string>

// The members of a JSON object, as raw JSON text (strings keep their quotes), or nothing when the
// text is not exactly one valid JSON object.
std::optional<std::map<std::string, std::string>> parseJsonObject(const std::string& text);
