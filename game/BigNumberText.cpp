/*
 * Turns numbers into display text by cutting up their decimal digits, so no rounding takes place.
 * The cash functions treat the last two digits as hundredths; the others take the number as whole.
 * Long numbers are shown as a lead group with a few decimals, and the count of three-digit groups
 * becomes the index that GetPostfixAsText turns into a suffix. Digits keeps its text in one shared
 * buffer, so a view of it lasts only until the next call.
 */
#include "game/BigNumberText.h"

#include <string_view>

namespace {

// In order of size, as GetPostfixAsText indexes them: the first stands for 58 three-digit groups,
// or 10^171, and each next one for a thousand times more.
const char* const kIllionNames[] = {
    "sexquinquagintillion",   "septenquinquagintillion", "octoquinquagintillion",    "novemquinquagintillion",
    "sexagintillion",         "unsexagintillion",        "duosexagintillion",        "tresexagintillion",
    "quattuorsexagintillion", "quinsexagintillion",      "sexsexagintillion",        "septensexagintillion",
    "octosexagintillion",     "novemsexagintillion",     "septuagintillion",         "unseptuagintillion",
    "duoseptuagintillion",    "treseptuagintillion",     "quattuorseptuagintillion", "quinseptuagintillion",
    "sexseptuagintillion",    "septenseptuagintillion",  "octoseptuagintillion",     "novemseptuagintillion",
    "octogintillion",         "unoctogintillion",        "duooctogintillion",        "treoctogintillion",
    "quattuoroctogintillion", "quinoctogintillion",      "sexoctogintillion",        "septenoctogintillion",
    "octooctogintillion",     "novemoctogintillion",     "nonagintillion",           "unnonagintillion",
    "duononagintillion",      "trenonagintillion",       "quattuornonagintillion",   "quinnonagintillion",
    "sexnonagintillion",      "septennonagintillion",    "octononagintillion",       "novemnonagintillion",
};
static_assert(sizeof(kIllionNames) / sizeof(kIllionNames[0]) == 44);

// "aa".."zz" and "AA".."ZZ", built once.
struct DoubledLetters {
  // Two letters and a terminator each; lower case fills 0 to 25, upper case 26 to 51.
  char text[52][3];
  DoubledLetters() {
    for (int i = 0; i < 26; ++i) {
      text[i][0] = text[i][1] = static_cast<char>('a' + i);
      text[26 + i][0] = text[26 + i][1] = static_cast<char>('A' + i);
      text[i][2] = text[26 + i][2] = '\0';
    }
  }
};

// The digit text of the number being formatted; kept between calls for its capacity.
std::string& Digits(const BigNumber& n) {
  static std::string digits;
  n.ToDecimal(digits);
  return digits;
}

void AppendGrouped(std::string_view g, std::string& out) {
  // The first group takes what is left over by threes: "1234567" starts with "1" and becomes
  // "1,234,567".
  size_t first = g.size() % 3 == 0 ? 3 : g.size() % 3;
  // Empty text has remainder 0 and would otherwise claim a group of 3.
  if (first > g.size()) first = g.size();
  out.append(g.substr(0, first));
  for (size_t i = first; i < g.size(); i += 3) {
    out.push_back(',');
    out.append(g.substr(i, 3));
  }
}

// Up to three trailing zeros go, then a trailing ".".
void Trim(std::string& s) {
  // Without a point the zeros are part of the number: "100" must stay, while "1.500" becomes "1.5"
  // and "12.000" becomes "12".
  if (s.find('.') == std::string::npos) return;
  for (int i = 0; i < 3 && !s.empty() && s.back() == '0'; ++i) s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
}

// Number of three-digit groups, rounded up: 3 digits give 1, 4 give 2, 7 give 3.
int GroupIndex(size_t w) { return static_cast<int>(w / 3 + (w % 3 != 0 ? 1 : 0)); }

// Lead group (1 to 3 digits), ".", the next three digits; index from the length.
void LeadWithThree(std::string_view whole, int& index, std::string& out) {
  // "1234567" has lead 1 and gives "1.234" with index 3. The callers pass at least seven digits,
  // so three always follow the lead.
  size_t r = whole.size() % 3;
  size_t lead = r == 0 ? 3 : r;
  out.assign(whole.substr(0, lead));
  out.push_back('.');
  out.append(whole.substr(lead, 3));
  index = GroupIndex(whole.size());
  Trim(out);
}

}  // namespace

const char* GetPostfixAsText(int index) {
  // Static, so the returned pointers stay valid after the call.
  static const DoubledLetters letters;
  if (index == 0) return "zero";
  if (index == 1) return "hundred";
  // Each letter is followed by a terminator, so every second offset starts a one-letter string:
  // index 4 gives offset 4, "B".
  if (index >= 2 && index <= 5) return &"K\0M\0B\0T"[(index - 2) * 2];
  // Index 6 is "aa", 32 is "AA" and 57 is "ZZ".
  if (index >= 6 && index <= 57) return letters.text[index - 6];
  if (index >= 58 && index <= 101) return kIllionNames[index - 58];
  if (index == 102) return "centillion";
  // Indexes below 0 or above 102 have no name.
  return "";
}

void FormatCashTextSimple(const BigNumber& amount, bool noDecimals, std::string& out) {
  std::string_view d = Digits(amount);
  out.clear();
  if (d.size() <= 2) {
    if (noDecimals) {
      out = "0";
    } else if (d.empty()) {
      out = "0.00";
    } else {
      // Pads to two decimals: "5" becomes "0.05" and "50" becomes "0.50".
      out = d.size() == 1 ? "0.0" : "0.";
      out.append(d);
    }
    return;
  }
  // "123456" becomes "1,234.56"; without decimals the hundredths are dropped, so "199" gives "1".
  AppendGrouped(d.substr(0, d.size() - 2), out);
  if (!noDecimals) {
    out.push_back('.');
    out.append(d.substr(d.size() - 2));
  }
}

void FormatCashTextWithPostfix(const BigNumber& amount, int& index, bool noDecimals, std::string& out) {
  size_t len = amount.DecimalDigits();
  // Up to six whole digits are written out in full. The index still matches GroupIndex: five
  // digits with hundredths are three whole ones, hence 1.
  if (len <= 8) {
    index = len <= 5 ? 1 : 2;
    FormatCashTextSimple(amount, noDecimals, out);
    return;
  }
  std::string_view d = Digits(amount);
  LeadWithThree(d.substr(0, d.size() - 2), index, out);
  if (noDecimals) {
    size_t dot = out.find('.');
    // Cuts rather than rounds: 123456789 gives "1.234" and then "1", with index 3. Trim may
    // already have removed the point.
    if (dot != std::string::npos) out.resize(dot);
  }
}

void FormatCashTextShortWithPostfix(const BigNumber& amount, std::string& out) {
  std::string_view d = Digits(amount);
  out.clear();
  if (d.empty()) {
    out = "0";
    return;
  }
  if (d.size() <= 2) {
    out = d.size() == 1 ? "0.0" : "0.";
    out.append(d);
    // A zero amount passes through "0.00" and ends as "0".
    Trim(out);
    return;
  }
  std::string_view whole = d.substr(0, d.size() - 2);
  if (d.size() <= 5) {
    out.assign(whole);
    if (out.size() <= 2) {
      out.push_back('.');
      // The size already includes the point, so three digits show in all: "1234" gives "12." plus
      // one digit, "12.3", and "150" gives "1.50", trimmed to "1.5".
      out.append(d.substr(d.size() - 2, 4 - out.size()));
    }
    Trim(out);
    return;
  }
  size_t r = whole.size() % 3;
  size_t lead = r == 0 ? 3 : r;
  out.assign(whole.substr(0, lead));
  if (out.size() <= 2) {
    out.push_back('.');
    // Same three-digit rule, with decimals from the whole part: 123456789 has whole "1234567" and
    // gives "1.23".
    out.append(whole.substr(lead, 4 - out.size()));
  }
  // Must come before the postfix, because Trim only looks at the end of the text.
  Trim(out);
  out.append(GetPostfixAsText(GroupIndex(whole.size())));
}

void FormatBigNumberTextSimple(const BigNumber& number, std::string& out) {
  std::string_view d = Digits(number);
  out.clear();
  // Two digits or fewer need no grouping.
  if (d.size() > 2)
    AppendGrouped(d, out);
  else
    out.assign(d);
}

void FormatBigNumberTextWithPostfix(const BigNumber& number, int& index, std::string& out) {
  size_t len = number.DecimalDigits();
  // Up to six digits are shown in full with separators; 1234567 is the first length to be
  // shortened, to "1.234" with index 3.
  if (len <= 6) {
    index = len <= 3 ? 1 : 2;
    FormatBigNumberTextSimple(number, out);
    return;
  }
  LeadWithThree(Digits(number), index, out);
}

// The overloads from here on return a new string per call; the versions with an out string let a
// caller reuse its buffer.
std::string FormatCashTextSimple(const BigNumber& amount, bool noDecimals) {
  std::string s;
  FormatCashTextSimple(amount, noDecimals, s);
  return s;
}
std::string FormatCashTextWithPostfix(const BigNumber& amount, int& index, bool noDecimals) {
  std::string s;
  FormatCashTextWithPostfix(amount, index, noDecimals, s);
  return s;
}
std::string FormatCashTextShortWithPostfix(const BigNumber& amount) {
  std::string s;
  FormatCashTextShortWithPostfix(amount, s);
  return s;
}
std::string FormatBigNumberTextSimple(const BigNumber& number) {
  std::string s;
  FormatBigNumberTextSimple(number, s);
  return s;
}
std::string FormatBigNumberTextWithPostfix(const BigNumber& number, int& index) {
  std::string s;
  FormatBigNumberTextWithPostfix(number, index, s);
  return s;
}
