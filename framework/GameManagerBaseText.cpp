// Text services of the game manager: grouped numbers, short postfix numbers, durations, fonts and
// achievements. Every output is bounded by the caller's buffer length.
#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/SpriteFrames.h"
#include "framework/AppConfig.h"
#include "framework/GameManagerBase.h"
#include "framework/SocialGamingManager.h"

namespace {

// Clears the whole buffer, then prints into it (never past its end).
void Print(char* buffer, int length, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Text that does not fit is cut, and the last byte stays zero. The buffer is cleared before the
// arguments are read, so no argument may point into it.
void Print(char* buffer, int length, const char* format, ...) {
  if (!buffer || length <= 0) return;
  std::memset(buffer, 0, static_cast<size_t>(length));
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, static_cast<size_t>(length), format, args);
  va_end(args);
}

// The text goes through "%s", so a percent sign in it is printed and not taken as a format.
void Copy(char* buffer, int length, const std::string& text) { Print(buffer, length, "%s", text.c_str()); }

// The first group takes the one or two digits left over from groups of three: 1234567 has lead 1
// and becomes 1, 234, 567. With 123456 lead is 0, and the empty test on out keeps a separator from
// coming first.
std::string Grouped(uint64_t value, char separator) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRIu64, value);
  std::string all = digits, out;
  size_t lead = all.size() % 3;
  if (lead) out.append(all, 0, lead);
  for (size_t i = lead; i < all.size(); i += 3) {
    if (!out.empty()) out += separator;
    out.append(all, i, 3);
  }
  return out;
}

// A double seconds value as an int, saturating instead of overflowing.
int ToInt(double v) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

void GameManagerBase::FormatScoreText(uint64_t value, char* buffer, int length) {
  Copy(buffer, length, Grouped(value, '.'));
}

// -1234567 gives "-1.234.567"; zero gets no sign.
void GameManagerBase::FormatSignedScoreText(int64_t value, char* buffer, int length) {
  // The magnitude in unsigned arithmetic, so the most negative value has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  Copy(buffer, length, (value < 0 ? "-" : "") + Grouped(magnitude, '.'));
}

void GameManagerBase::FormatScoreText2(uint64_t value, char* buffer, int length) {
  Copy(buffer, length, Grouped(value, ','));
}

// Shortens a number to its leading group, some decimals and a letter. 1234567 with two decimals
// has 7 digits, so lead is 1, the text is "1.23" and groups is 2, giving "1.23M". Numbers of up to
// three digits are copied as they are.
void GameManagerBase::FormatNumberTextWithPostfix(uint64_t value, char* buffer, int length, int decimals) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%" PRIu64, value);
  std::string all = digits;
  size_t count = all.size();
  if (count <= 3) return Copy(buffer, length, all);
  // A digit count divisible by three has a full leading group: 123456 keeps "123", and groups
  // below is lowered by one to match, giving K and not M.
  size_t lead = count % 3 ? count % 3 : 3;
  std::string text = all.substr(0, lead) + ".";
  text.append(all, lead, static_cast<size_t>(std::max(decimals, 0)));  // cut, never rounded
  // Three passes clear the zeros of up to three decimals. The point stops them before the whole
  // digits, so 100000 with two decimals goes from "100.00" to "100." and then to "100K".
  for (int look = 0; look < 3; ++look)
    if (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  size_t groups = count / 3 - (count % 3 == 0 ? 1 : 0);
  static const char* const kPostfix[] = {"", "K", "M", "B", "T"};
  if (groups <= 4) text += kPostfix[groups];
  Copy(buffer, length, text);
}

void GameManagerBase::FormatMoneyText(double value, char* buffer, int length, int decimals) {
  // At least one decimal is kept, as the point is always added at the end.
  int d = std::clamp(decimals, 1, 3);
  double whole = std::trunc(value);
  // Casting a double beyond the range of uint64_t is undefined, so large values saturate first;
  // NaN fails the first test and gives 0.
  uint64_t integer = whole > 0 ? (whole >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(whole)) : 0;
  std::string text = Grouped(integer, ',');
  if (text.size() > 64) text.resize(64);
  char printed[512];
  // The largest double has 309 digits before the point, so 512 bytes hold it with its decimals.
  std::snprintf(printed, sizeof printed, "%0.*lf", d, value);
  std::string tail = printed;
  if (tail.size() > static_cast<size_t>(d)) tail = tail.substr(tail.size() - static_cast<size_t>(d));
  Copy(buffer, length, text + "." + tail);
}

// The size of ms picks the layout: seconds, then minutes, then hours. The flag clock chooses
// colons over units. padMinutes counts in the minutes layout alone, withHours there needs
// padMinutes as well, and shortUnits changes only the seconds layout.
void GameManagerBase::FormatTimeText(int ms, char* buffer, int length, bool clock, bool padMinutes,
                                     bool withHours, bool shortUnits) {
  if (ms <= 60000) {
    int s = ms / 1000;
    if (clock) {
      if (withHours)
        Print(buffer, length, ms < 10000 ? "00:00:0%i" : "00:00:%i", s);
      else
        Print(buffer, length, ms < 10000 ? "00:0%i" : "00:%i", s);
    } else {
      Print(buffer, length, shortUnits ? "%is" : "%i seconds", s);
    }
    return;
  }
  if (ms <= 3600000) {
    // 125000 ms gives m = 2 and s = 5: "2:05" as a clock, "02:05" with padMinutes, "00:02:05" with
    // withHours too, and "2m 5s" in units.
    int m = ms / 60000, r = ms % 60000, s = r / 1000;
    if (clock && padMinutes) {
      char minutes[32];
      if (withHours)
        std::snprintf(minutes, sizeof minutes, ms < 600000 ? "00:0%i" : "00:%i", m);
      else
        std::snprintf(minutes, sizeof minutes, ms < 600000 ? "0%i" : "%i", m);
      Print(buffer, length, s < 10 ? "%s:0%i" : "%s:%i", minutes, s);
    } else if (clock) {
      Print(buffer, length, s < 10 ? "%i:0%i" : "%i:%i", m, s);
    } else if (r < 1000) {
      Print(buffer, length, "%im", m);
    } else {
      Print(buffer, length, "%im %is", m, s);
    }
    return;
  }
  // Here t is the seconds past the full hour, so t < 600 means a one-digit minute. 7325000 ms
  // gives h = 2, t = 125, m = 2, s = 5, printed as "02:02:05" or "2h 2m 5s".
  int h = ms / 3600000, t = ms / 1000 - 3600 * h, m = t / 60, s = t - 60 * m;
  if (clock) {
    const char* format =
        h < 10 ? (t < 600 ? (s < 10 ? "0%i:0%i:0%i" : "0%i:0%i:%i") : (s < 10 ? "0%i:%i:0%i" : "0%i:%i:%i"))
               : (t < 600 ? (s < 10 ? "%i:0%i:0%i" : "%i:0%i:%i") : (s < 10 ? "%i:%i:0%i" : "%i:%i:%i"));
    Print(buffer, length, format, h, m, s);
  } else if (s > 0) {
    Print(buffer, length, "%ih %im %is", h, m, s);
  } else if (t < 60) {
    Print(buffer, length, "%ih", h);
  } else {
    Print(buffer, length, "%ih %im", h, m);
  }
}

void GameManagerBase::FormatTimeText2(double seconds, char* buffer, int length, bool longUnits) {
  int d = 0, h = 0, m = 0, s = 0;
  double rest = seconds;
  if (seconds >= 86400) {
    d = ToInt(rest / 86400);
    rest -= 86400.0 * d;
  }
  if (seconds >= 3600) {
    h = ToInt(rest / 3600);
    rest -= 3600.0 * h;
  }
  if (seconds >= 60) {
    m = ToInt(rest / 60);
    rest -= 60.0 * m;
  }
  s = ToInt(rest);
  Print(buffer, length, longUnits ? "%i days, %i hours, %i mins, %i secs" : "%i d, %i h, %i m, %i s", d, h, m,
        s);
}

// Unlike FormatTimeText2 this leaves out units that are zero: 3605 gives "1h 5s". Less than one
// whole second gives an empty text.
void GameManagerBase::FormatTimeText3(double seconds, char* buffer, int length) {
  int total = ToInt(seconds);
  int parts[4] = {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
  static const char* const kUnits[] = {"d", "h", "m", "s"};
  std::string text;
  for (int i = 0; i < 4; ++i) {
    if (!parts[i]) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(parts[i]) + kUnits[i];
  }
  Copy(buffer, length, text);
}

// Rounds started minutes up, so a running countdown does not show zero: anything under a minute is
// "1m", 61 is "2m" and 3661 is "1h 2m".
std::string GameManagerBase::FormatTimeTextHM(float seconds) {
  if (seconds < 60) return "1m";
  int total = ToInt(seconds);
  if (seconds < 3600) return std::to_string(total / 60 + (total % 60 ? 1 : 0)) + "m";
  int h = total / 3600, m = total % 3600 / 60, s = total % 60;
  if (m == 0 && s == 0) return std::to_string(h) + "h";
  if (m == 0) return std::to_string(h) + "h 1m";
  if (s == 0) return std::to_string(h) + "h " + std::to_string(m) + "m";
  // Rounding up minute 59 carries into the hour: 7150 is 1 h 59 min 10 s and gives "2h". The test
  // for s == 0 has to come first, so that an exact 1 h 59 min stays "1h 59m".
  if (m == 59) return std::to_string(h + 1) + "h";
  return std::to_string(h) + "h " + std::to_string(m + 1) + "m";
}

std::string GameManagerBase::GetFontNameForLanguage(LanguageType language) {
  switch (language) {
    case LanguageType::Chinese:
      return "font_cn.fnt";
    case LanguageType::Russian:
      return "font_ru.fnt";
    case LanguageType::Korean:
      return "font_kr.fnt";
    case LanguageType::Japanese:
      return "font_jp.fnt";
    default:
      return "font.fnt";
  }
}

// Covers the same four languages as GetFontNameForLanguage. A language added to one switch needs a
// case in the other, or it falls back to the default font there.
std::string GameManagerBase::GetFontNameForLanguageNoOutline(LanguageType language) {
  switch (language) {
    case LanguageType::Chinese:
      return "font_nooutline_cn.fnt";
    case LanguageType::Russian:
      return "font_nooutline_ru.fnt";
    case LanguageType::Korean:
      return "font_nooutline_kr.fnt";
    case LanguageType::Japanese:
      return "font_nooutline_jp.fnt";
    default:
      return "font_nooutline.fnt";
  }
}

// The first use of a key creates its group, and mapping the same key and name again replaces the
// frame.
void GameManagerBase::MapSpriteFrameByName(const std::string& key, const std::string& name,
                                           engine::SpriteFrame* frame) {
  mappedSpriteFrames_[key][name] = frame;
}

engine::SpriteFrame* GameManagerBase::GetSpriteFrameMappedByName(const std::string& key,
                                                                 const std::string& name) const {
  // Looks up with find, since operator[] would add an empty entry for each miss and cannot be used
  // in a const method.
  auto outer = mappedSpriteFrames_.find(key);
  if (outer == mappedSpriteFrames_.end()) return nullptr;
  auto inner = outer->second.find(name);
  return inner == outer->second.end() ? nullptr : inner->second.get();
}

void GameManagerBase::ClearMappedSpriteFramesByName() { mappedSpriteFrames_.clear(); }

void GameManagerBase::UpdateAchievement(const char* name, int progress, int total, bool onlyWhenComplete) {
  if (total <= 0) return;  // nothing sensible to report
  // 3 of 8 gives 12.5 * 3 = 37.5. Progress beyond total is clamped to 100, and negative progress
  // becomes 0, which the other overload drops.
  float percent = 100.0f / static_cast<float>(total) * static_cast<float>(progress);
  UpdateAchievement(name, std::clamp(percent, 0.0f, 100.0f), onlyWhenComplete);
}

void GameManagerBase::UpdateAchievement(const char* name, float percent, bool onlyWhenComplete) {
  // Written as a negated test so that NaN is dropped along with zero and negative values.
  if (!(percent > 0)) return;
  if (onlyWhenComplete && percent < 100) return;
  // Asked before Instance, so with social gaming switched off this method does not touch
  // SocialGamingManager.
  if (!AppConfig::Instance()->getEnableSocialGaming()) return;
  SocialGamingManager* services = SocialGamingManager::Instance();
  if (services->IsAvailable() && services->IsSignedIn()) services->SubmitAchievement(name, percent);
}

// The prefix must stay the same as in the two methods below, which build the key themselves. A
// short buffer cuts the key: 16 bytes leave room for three characters of the name.
void GameManagerBase::GetAchievementUserDefaultKeyName(const char* name, char* buffer, int length) {
  Print(buffer, length, "Achievement_%s", name);
}

// Without a store the achievement counts as locked. UpdateAchievement neither reads nor sets this
// flag.
bool GameManagerBase::GetAchievementAlreadyUnlocked(const char* name) {
  engine::KeyValueStore* store = GetKeyValueStore();
  return store && store->getBool(std::string("Achievement_") + name, false);
}

void GameManagerBase::SetAchievementAlreadyUnlocked(const char* name) {
  if (engine::KeyValueStore* store = GetKeyValueStore())
    store->setBool(std::string("Achievement_") + name, true);
}

// --- name and value helpers for simple text files ---

bool GameManagerBase::LoadStringLine(std::FILE* file, std::string& line) {
  line.clear();
  if (!file) return false;
  for (;;) {
    // Kept as an int, so that a byte of 0xff is not mistaken for EOF. At the end of the file the
    // result is false, with the characters read so far left in line.
    int c = std::fgetc(file);
    if (c == EOF) return false;
    // Each of these bytes ends a line by itself, so a file with "\r\n" endings gives an empty line
    // after each line of text.
    if (c == 0 || c == '\n' || c == '\r') return true;
    line += static_cast<char>(c);
  }
}

// Splits at the first '=', so "a=b=c" gives "a" and "b=c"; spaces are kept. Without '=' both
// outputs keep their old contents, so a caller that reuses them still sees the previous pair.
void GameManagerBase::ExtractVarAndVal(const std::string& line, std::string& name, std::string& value) {
  size_t equals = line.find('=');
  if (equals == std::string::npos) return;
  name = line.substr(0, equals);
  value = line.substr(equals + 1);
}

namespace {
// Reads the last characters as a number: "item07" with two digits gives 7. A name that is too
// short leaves index unchanged, while a tail that does not start like a number gives 0, as "b12"
// does.
void ExtractTail(const std::string& name, size_t digits, int& index) {
  if (name.size() < digits) return;
  index = std::atoi(name.c_str() + name.size() - digits);
}
}  // namespace

// One digit only: "item12" gives 2.
void GameManagerBase::ExtractVarIndex(const std::string& name, int& index) { ExtractTail(name, 1, index); }
void GameManagerBase::ExtractVarIndex2Digit(const std::string& name, int& index) {
  ExtractTail(name, 2, index);
}
void GameManagerBase::ExtractVarIndex3Digit(const std::string& name, int& index) {
  ExtractTail(name, 3, index);
}

// ExtractVarIndex reads this back for 0 to 9; larger indexes need the padded forms below.
std::string GameManagerBase::MakeVarAppendIndex(const std::string& name, int i) {
  return name + std::to_string(i);
}

// Pads to the width ExtractVarIndex2Digit expects: 7 gives "07", and 0 to 99 can be read back.
std::string GameManagerBase::MakeVarAppendIndex2Digit(const std::string& name, int i) {
  return name + (i < 10 ? "0" : "") + std::to_string(i);
}

// 7 gives "007" and 42 gives "042". From 1000 on the number is longer than the three digits
// ExtractVarIndex3Digit reads, so 1000 would come back as 0.
std::string GameManagerBase::MakeVarAppendIndex3Digit(const std::string& name, int i) {
  return name + (i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i);
}
