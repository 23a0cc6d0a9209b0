// Every asset name written in the game's sources must be in the manifest: the texture cache
// takes sizes from it, so a missing row is a fault, not a silent fallback.
//
// String literals ending in a picture, font, sheet or particle extension are collected from
// the source folders. Literals with a printf conversion ("platform_%02d.png") cannot be looked
// up as they stand: each must match at least one manifest name when its conversions are read
// as wildcards. Literals that start with '_' or '.' are suffixes glued to a built prefix
// ("_eyes.png"): some manifest name must end with them.
//
// And no screen is opened or looked up by a bare menu id outside the runner and the tests.
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <sstream>

#include "tests/assets/AssetTestSupport.h"

using namespace assettest;
namespace fs = std::filesystem;

namespace {

const char* const kSourceFolders[] = {"framework", "game",     "platforms", "screens", "world",
                                      "events",    "services", "engine",    "app"};
const char* const kAssetExtensions[] = {".png", ".pvr", ".jpg", ".fnt", ".plist"};
// Files the game writes at run time; they are not shipped assets (the cached friends' profile
// pictures among them).
const std::set<std::string> kWrittenAtRunTime = {"screenshot.png", "share.png",
                                                 "fb_profile_picture_%.*s.jpg"};

bool isSourceFile(const fs::path& p) {
  const std::string e = p.extension().string();
  return e == ".h" || e == ".hpp" || e == ".cpp" || e == ".cc" || e == ".inc";
}

// The string literals of a C++ source, with comments, character literals and raw strings
// skipped (raw strings hold test data and scripts, not asset names).
std::vector<std::string> stringLiterals(const std::string& src) {
  std::vector<std::string> out;
  size_t i = 0;
  const size_t n = src.size();
  while (i < n) {
    const char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      i = src.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < n && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'))) {
      const size_t open = src.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
      i = src.find(close, open);
      if (i == std::string::npos) break;
      i += close.size();
    } else if (c == '\'' && i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // digit separator: 1'000
    } else if (c == '\'') {
      ++i;
      while (i < n && src[i] != '\'') i += src[i] == '\\' ? 2 : 1;
      ++i;
    } else if (c == '"') {
      std::string lit;
      ++i;
      while (i < n && src[i] != '"') {
        if (src[i] == '\\' && i + 1 < n) {
          lit += src[i + 1];
          i += 2;
        } else {
          lit += src[i++];
        }
      }
      ++i;
      out.push_back(lit);
    } else {
      ++i;
    }
  }
  return out;
}

bool endsWithAssetExtension(const std::string& s) {
  for (const char* e : kAssetExtensions) {
    const std::string ext = e;
    if (s.size() >= ext.size() && s.compare(s.size() - ext.size(), ext.size(), ext) == 0) return true;
  }
  return false;
}

// "platform_%02d_back.png" -> a regex where each conversion matches one or more characters.
std::regex patternToRegex(const std::string& pattern) {
  std::string re;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%') {
      size_t j = i + 1;
      while (j < pattern.size() && std::string("0123456789.-+ #l").find(pattern[j]) != std::string::npos) ++j;
      if (j < pattern.size() && pattern[j] == '%') {
        re += "%";
      } else if (j < pattern.size() && std::string("diu").find(pattern[j]) != std::string::npos) {
        re += "[0-9]+";
      } else {
        re += ".+";
      }
      i = j;
    } else if (std::string(".^$|()[]{}*+?\\").find(c) != std::string::npos) {
      re += '\\';
      re += c;
    } else {
      re += c;
    }
  }
  return std::regex(re);
}

struct Use {
  std::string literal;
  std::string where;
};

std::vector<Use> assetLiterals() {
  std::vector<Use> uses;
  for (const char* folder : kSourceFolders) {
    const fs::path dir = kSourceRoot / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
      const std::string rel = fs::relative(entry.path(), kSourceRoot).string();
      for (const std::string& lit : stringLiterals(readFile(entry.path()))) {
        if (endsWithAssetExtension(lit)) uses.push_back({lit, rel});
      }
    }
  }
  return uses;
}

// The uses whose names the manifest lacks, as "literal" in file.
std::vector<std::string> missingNames(const std::vector<Use>& uses,
                                      const std::map<std::string, Row>& byName) {
  std::vector<std::string> missing;
  for (const Use& use : uses) {
    std::string name = use.literal;
    if (const size_t slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (kWrittenAtRunTime.count(name)) continue;
    bool found = false;
    if (name.find('%') != std::string::npos) {
      const std::regex re = patternToRegex(name);
      for (const auto& entry : byName) {
        if (std::regex_match(entry.first, re)) {
          found = true;
          break;
        }
      }
    } else if (name.empty() || name[0] == '_' || name[0] == '.') {
      for (const auto& entry : byName) {
        const std::string& known = entry.first;
        if (known.size() >= name.size() &&
            known.compare(known.size() - name.size(), name.size(), name) == 0) {
          found = true;
          break;
        }
      }
    } else {
      found = byName.count(name) > 0;
    }
    if (!found) missing.push_back("\"" + use.literal + "\" in " + use.where);
  }
  return missing;
}

}  // namespace

TEST(CodeNames, LiteralScannerSkipsCommentsAndRawStrings) {
  const std::string src =
      "// \"commented.png\"\n"
      "/* \"block.png\" */ auto a = \"real.png\"; char q = '\"';\n"
      "auto r = R\"x(\"raw.png\")x\"; auto s = \"esc\\\"aped.plist\"; int m = 1'000;\n"
      "auto t = \"after.fnt\";\n";
  const auto lits = stringLiterals(src);
  ASSERT_EQ(lits.size(), 3u);
  EXPECT_EQ(lits[0], "real.png");
  EXPECT_EQ(lits[1], "esc\"aped.plist");
  EXPECT_EQ(lits[2], "after.fnt");
}

TEST(CodeNames, PrintfPatternsBecomeWildcards) {
  EXPECT_TRUE(std::regex_match("platform_07_back.png", patternToRegex("platform_%02d_back.png")));
  EXPECT_TRUE(std::regex_match("font_cn.fnt", patternToRegex("font%s.fnt")));
  EXPECT_FALSE(std::regex_match("platform_ab_back.png", patternToRegex("platform_%02d_back.png")));
  EXPECT_FALSE(std::regex_match("platformX07_back.png", patternToRegex("platform_%i_back.png")));
}

TEST(CodeNames, CheckerFindsNamesPatternsAndSuffixesMissingFromTheManifest) {
  std::map<std::string, Row> known;
  for (const char* n : {"btn_back_normal.png", "platform_07_back.png", "worker01_eyes.png", "font_cn.fnt"})
    known[n] = Row{0, {n, "picture", "1", "1", ""}};
  const std::vector<Use> uses = {
      {"btn_back_normal.png", "a.cpp"},
      {"graphics/btn_back_normal.png", "a.cpp"},
      {"platform_%02d_back.png", "b.cpp"},
      {"font%s.fnt", "b.cpp"},
      {"_eyes.png", "c.cpp"},
      {"screenshot.png", "d.cpp"},
      {"btn_back_normal.pvr", "e.cpp"},
      {"worker%02d_mouth.png", "e.cpp"},
      {"_nose.png", "e.cpp"},
      {"platform_%02d_back.plist", "e.cpp"},
  };
  EXPECT_EQ(missingNames(uses, known),
            (std::vector<std::string>{"\"btn_back_normal.pvr\" in e.cpp", "\"worker%02d_mouth.png\" in e.cpp",
                                      "\"_nose.png\" in e.cpp", "\"platform_%02d_back.plist\" in e.cpp"}));
}

TEST(CodeNames, EveryAssetNameInTheSourcesIsInTheManifest) {
  const std::vector<Use> uses = assetLiterals();
  const std::vector<std::string> missing = missingNames(uses, manifestByName());
  std::string list;
  for (const auto& m : missing) list += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << missing.size() << " of " << uses.size()
                               << " asset names in the sources are not in assets/manifest.tsv:" << list;
}

// The lines of the game's folders (not the runner's, not the tests') that match, as "file:line: text";
// files whose path is in `skip` are left out.
std::string GameLinesMatching(const std::regex& pattern, const std::set<std::string>& skip = {}) {
  std::string found;
  for (const char* folder : {"framework", "game", "platforms", "screens", "world", "events", "services",
                             "engine", "host", "plugins"}) {
    const fs::path dir = kSourceRoot / folder;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || !isSourceFile(entry.path())) continue;
      const std::string rel = fs::relative(entry.path(), kSourceRoot).string();
      if (skip.count(rel)) continue;
      std::istringstream lines(readFile(entry.path()));
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (std::regex_search(line, pattern))
          found += "\n  " + rel + ":" + std::to_string(number) + ": " + line;
      }
    }
  }
  return found;
}

// Screens are opened and looked up by their names; only the runner and the tests speak in the
// numbers of the save and the scripts.
TEST(CodeNames, NoScreenIsOpenedOrLookedUpByANumber) {
  const std::regex bare(R"(\b(OpenMenu|ShowMenu|GetMenuLayer|IsOverlayMenuVisible)\s*\(\s*-?[0-9])");
  const std::string found = GameLinesMatching(bare);
  EXPECT_TRUE(found.empty()) << "menu ids written as numbers:" << found;
}

// Tasks are counted by the names of the task table; only the table itself (and the tests) spell
// their ids.
const std::regex kBareTask(R"(\b(IncrementTask|UpdateTask)\s*\(\s*-?[0-9])");
const std::regex kTaskNumberLoop(
    R"(\bfor\s*\([^:;()]*:\s*\{\s*-?[0-9][^}]*\}\s*\).*\b(IncrementTask|UpdateTask)\s*\()");

TEST(CodeNames, TaskRulesCatchBareIdsAndLoopsOverNumbers) {
  struct Case {
    const char* line;
    bool flagged;
  };
  // clang-format off
  const Case cases[] = {
      {"main->IncrementTask(4, 1);", true},
      {"Host().UpdateTask( 0, Kind + 1);", true},
      {"for (int task : {4, 118, 169}) main->IncrementTask(task, 1);", true},
      {"main->IncrementTask(task::kCollectFreeGift, 1);", false},
      {"for (int id : task::kWatchVideoAds) main->IncrementTask(id, 1);", false},
      {"for (int i : {1, 2, 4}) AddBlink(\"eyes\", i);", false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::string line = c.line;
    EXPECT_EQ(std::regex_search(line, kBareTask) || std::regex_search(line, kTaskNumberLoop), c.flagged)
        << line;
  }
}

TEST(CodeNames, NoTaskIsCountedByANumber) {
  const std::set<std::string> table = {"game/TaskTable.h", "game/TaskTable.cpp"};
  const std::string bare = GameLinesMatching(kBareTask, table);
  const std::string loops = GameLinesMatching(kTaskNumberLoop, table);
  EXPECT_TRUE(bare.empty()) << "task ids written as numbers:" << bare;
  EXPECT_TRUE(loops.empty()) << "loops over task numbers:" << loops;
}
