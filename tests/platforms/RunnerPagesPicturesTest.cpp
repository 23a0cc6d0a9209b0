// The fourteen platform pages as a player sees them: the pages script run in a scratch folder
// leaves a picture of each page with its kind working and one of the first page before anything is
// built; no screen covers them, and every picture differs plainly from the others and from the
// empty page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "tests/game/RunnerSupport.h"

namespace {

// The share of pixels where one colour channel differs by more than a faint shade.
double DifferentShare(const engine::Image& a, const engine::Image& b) {
  if (a.width() != b.width() || a.height() != b.height()) return 1;
  const std::vector<uint8_t> pa = a.rgba(), pb = b.rgba();
  size_t differing = 0;
  for (size_t i = 0; i + 3 < pa.size(); i += 4) {
    int most = 0;
    for (size_t c = 0; c < 3; ++c) most = std::max(most, std::abs(int(pa[i + c]) - int(pb[i + c])));
    differing += most > 24;
  }
  return double(differing) / double(pa.size() / 4);
}

TEST(RunnerPagesPictures, EachWorkingPageDiffersFromTheOthersAndFromTheEmptyPage) {
  runner::DataFolder data;
  const std::string command = "cd '" + data.path() + "' && " + GUSHMORE_BINARY +
                              " --headless --data . --clock 1000000 --seed 1 --script '" GUSHMORE_TEST_DIR
                              "/../../tools/pages.script' 2>/dev/null";
  std::string out;
  int status = -1;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    status = pclose(pipe);
  }
  ASSERT_EQ(status, 0) << out;
  // Nothing covers the pages: no welcome back, gift or introduction.
  const std::vector<std::string> menus = runner::Lines(out, "menus ");
  ASSERT_EQ(menus.size(), 15u) << out;
  for (const std::string& line : menus) EXPECT_EQ(line, "menus full=0 overlay=-1");
  if (out.find("screenshot empty.png") == std::string::npos) GTEST_SKIP() << "this build cannot draw";

  std::vector<engine::Image> pages(15);
  for (int i = 0; i < 15; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, i ? "page%02d.png" : "empty.png", i);
    ASSERT_TRUE(pages[i].loadFile(data.path() + "/" + name)) << name;
    EXPECT_EQ(pages[i].width(), 768) << name;
    EXPECT_EQ(pages[i].height(), 1024) << name;
  }
  // The derrick's own page before it was built: its machine and workers alone make the difference.
  EXPECT_GT(DifferentShare(pages[0], pages[1]), 0.08);
  for (int i = 1; i < 15; ++i)
    for (int j = 0; j < i; ++j)
      EXPECT_GT(DifferentShare(pages[i], pages[j]), 0.08) << "pages " << i << ", " << j;
}

}  // namespace
