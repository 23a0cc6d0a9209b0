/*
 * Holds scores and achievements in two maps and saves both together. Each setter marks the data
 * dirty and queues one delayed write. load() should come before the first write, since a write
 * replaces the whole file with what is in memory.
 */
#include "host/LocalScores.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/TabRecords.h"
#include "host/LocalFiles.h"
#include "host/Log.h"

namespace host {

namespace {

constexpr const char* kScore = "score";
constexpr const char* kAchievement = "achievement";

std::string Number(double value) {
  char text[40];
  // Seventeen significant digits bring a double back exactly: 0.1 is written as
  // 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

LocalScores::~LocalScores() {
  if (dirty_) write();
}

void LocalScores::load() {
  if (loaded_) return;
  loaded_ = true;
  const std::string text = readLocalFile(path_);
  // Filled apart from the members, so a file that proves damaged halfway adds nothing.
  Values scores, achievements;
  std::string why;
  const bool whole = engine::forEachTabRecord(text, [&](int line, const std::vector<std::string>& fields) {
    const char* number = fields.size() == 3 ? fields[2].c_str() : "";
    char* end = nullptr;
    const double value = std::strtod(number, &end);
    const bool isScore = fields[0] == kScore, isAchievement = fields[0] == kAchievement;
    // A number must fill its whole field, so "12x" fails, as do "inf" and "nan", which strtod
    // accepts.
    if (fields.size() != 3 || !(isScore || isAchievement) || fields[1].empty() || end == number || *end ||
        !std::isfinite(value)) {
      why = "line " + std::to_string(line) + " is not a score or an achievement";
      return false;
    }
    (isScore ? scores : achievements)[fields[1]] = value;
    return true;
  });
  if (!whole) {
    setAsideDamagedFile(path_, why, "Damaged scores set aside",
                        "The local leaderboards and achievements could not be read and start anew.");
    return;
  }
  // What this launch set already is newer than the file.
  scores_.merge(scores);
  // merge() skips names already present, so the values in memory win.
  achievements_.merge(achievements);
}

void LocalScores::setScore(const std::string& board, double value) {
  scores_[board] = value;
  changed();
}

void LocalScores::setAchievement(const std::string& name, double value) {
  achievements_[name] = value;
  changed();
}

void LocalScores::changed() {
  dirty_ = true;
  if (path_.empty() || writeQueued_) return;
  writeQueued_ = true;
  postAfter(kWriteDelay, lifetime_.wrap([this] {
    // Cleared before writing, so the next change can queue again even if this write fails.
    writeQueued_ = false;
    write();
  }));
}

bool LocalScores::write() {
  if (path_.empty()) {
    dirty_ = false;
    return true;
  }
  std::vector<std::vector<std::string>> records;
  for (const auto* values : {&scores_, &achievements_}) {
    for (const auto& [name, value] : *values) {
      // A name that would break its line is kept for the launch only.
      if (name.find_first_of("\t\r\n") != std::string::npos) continue;
      records.push_back({values == &scores_ ? kScore : kAchievement, name, Number(value)});
    }
  }
  if (!writeLocalFile(path_, "the local leaderboards and achievements: score or achievement, name, value",
                      records)) {
    trace("game services: cannot keep the local leaderboards and achievements");
    // dirty_ stays set, so the destructor tries once more.
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace host
