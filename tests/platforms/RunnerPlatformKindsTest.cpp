// The platform kinds through the program: each built kind on its page shows its machine and its
// characters, and they move over 120 frames; under construction none of them shows.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/game/RunnerSupport.h"

namespace {
// The clock and the random draws fixed, so that every run sees the same pages.
constexpr long kClock = 1000000;
const char* const kSeed = "--seed 11";

struct KindLook {
  int kind;
  std::vector<std::string> machines;  // pictures shown only while it works
  std::vector<std::string> moving;    // of those, the ones that change over 120 frames
  int characters;
  std::string character = "worker";  // the characters' pictures
  // Its characters only stand, changing pose every 3 to 5 s and blinking every 2 s: looked at
  // every 6 frames so that a blink (9 frames) is seen.
  bool standing = false;
};
// clang-format off
const KindLook kKinds[] = {
    {1, {"platform_02_oil_rig.png", "platform_02_tanker.png", "platform_02_fire.pvr", "type\":\"Helicopter"},
        {"platform_02_tanker.png", "platform_02_fire.pvr", "platform_02_helicopter_propeller"}, 2},
    {2, {"platform_03_storage_tank.png", "platform_03_storage_tank_fence.png", "platform_03_pointer.png"},
        {"platform_03_pointer.png"}, 2},
    {3, {"platform_04_refinery.png", "platform_04_truck.png", "platform_04_truck_wheel.png"}, {}, 2},
    {4, {"platform_05_headquarters.png"}, {}, 1},
    {5, {"platform_06_petrol_station.png", "platform_06_car1.png", "platform_06_car2.png", "platform_06_car1_wheel",
         "platform_06_car2_wheel"}, {}, 2},
    {6, {"platform_07_engineering.png", "platform_07_engineering_gear.png"}, {}, 2},
    {7, {"platform_08_geo_camp.png", "platform_08_instrument.png", "geologist", "geophysicist"}, {}, 0},
    {8, {"platform_09_extractor.png", "platform_09_pump.png", "platform_09_pump_wheel.png", "platform_09_display_lines.png",
         "platform_09_extractor_pointer.png", "platform_09_pointer.png"},
        {"platform_09_pump_pointer.png", "platform_09_extractor_pointer.png"}, 2},
    {9, {"platform_10_science_lab.png", "platform_10_computer_square.png", "platform_10_experiment_fluid",
         "platform_10_experiment_wires.png", "scientist0"},
        {"platform_10_computer", "platform_10_experiment_fluid", "platform_10_experiment_wires.png"}, 1},
    {10, {"platform_11_oil_base.png", "platform_11_oil_crane.png", "platform_11_oil_pump.png", "platform_11_oil_wheel.png", "platform_11_tree.png"},
         {"platform_11_oil_pump.png", "platform_11_oil_wheel.png"}, 3, "monster0", true},
    {11, {"platform_12_machine_main.png", "platform_12_machine_base.png", "platform_12_machine_gear.png", "platform_12_machine_exhaust.png", "platform_12_machine_extractor.png", "platform_12_machine_extractor_part.png"},
         {"platform_12_machine_main.png", "platform_12_machine_gear.png", "platform_12_machine_exhaust.png", "platform_12_machine_extractor_part.png"}, 3, "zombie0"},
    {12, {"platform_13_machine.png", "platform_13_machine_gear.png", "platform_13_machine_pointer"},
         {"platform_13_machine_gear.png", "platform_13_machine_pointer"}, 2, "alien0", true},
    {13, {"platform_14_base.png", "platform_14_sign.png", "platform_14_joystick.png", "platform_14_robot"}, {"platform_14_robot"}, 2},
};
// clang-format on

// The `tree 0` lines between `echo MARK` and the next `echo end` that show the picture (or, for a
// machine that is a node of its own, `type":"ITS TYPE`).
std::vector<std::string> Pictures(const std::string& out, const std::string& mark,
                                  const std::string& picture) {
  const std::string needle = picture.starts_with("type") ? "\"" + picture : "\"picture\":\"" + picture;
  std::vector<std::string> found;
  size_t from = out.find(mark + "\n");
  size_t to = out.find("\nend\n", from);
  if (from == std::string::npos) return found;
  for (const std::string& line : runner::Lines(out.substr(from, to - from), "{"))
    if (line.find(needle) != std::string::npos) found.push_back(line);
  return found;
}

int VisibleCount(const std::vector<std::string>& lines) {
  int n = 0;
  for (const std::string& line : lines)
    n += line.find("\"visible\":true") != std::string::npos && line.find("_eyes") == std::string::npos;
  return n;
}

constexpr int kSteps = 20;

std::string Step(const std::string& kind, int i) { return "step" + kind + "_" + std::to_string(i); }

// Over the 120 frames after the first look; the middle look catches what moves in a cycle of
// whole seconds.
bool Moved(const std::string& out, const KindLook& k, const std::string& picture) {
  const std::string n = std::to_string(k.kind);
  const std::vector<std::string> first = Pictures(out, "first" + n, picture);
  if (first != Pictures(out, "later" + n, picture)) return true;
  if (!k.standing) return first != Pictures(out, "mid" + n, picture);
  for (int i = 1; i < kSteps; ++i)
    if (first != Pictures(out, Step(n, i), picture)) return true;
  return false;
}

std::string Snapshot(const std::string& mark) { return "echo " + mark + "\ntree 0\necho end\n"; }

// A saved game where the derrick and the kinds above are in the state (the rows set theirs after).
std::string SavedGame(int state) {
  // The derrick works too, so that its page and the kinds' pages are open.
  std::string s =
      "frames 2\nset Platform0_State int 4\nset Platform0_NumOfItems int 1\n"
      "set StockMarketIntroductionDone bool true\n";
  // The kinds between them wait to be built, so that every page up to the last kind's is open.
  for (int kind = 1; kind < kKinds[std::size(kKinds) - 1].kind; ++kind)
    s += "set Platform" + std::to_string(kind) + "_State int 0\n";
  for (const KindLook& k : kKinds) {
    std::string p = "Platform" + std::to_string(k.kind);
    s += "set " + p + "_State int " + std::to_string(state) + "\nset " + p + "_NumOfItems int 1\nset " + p +
         "_TMinusUnderConstruction float 500\n";
  }
  return s + "crash\nframes 30\n";
}

}  // namespace

TEST(RunnerPlatformKinds, EachWorkingKindShowsItsMachineAndCharactersMovingAndNoneUnderConstruction) {
  runner::DataFolder data;
  int status = -1;
  std::string script = SavedGame(2);
  for (const KindLook& k : kKinds)
    script += "game page " + std::to_string(k.kind + 1) + "\nframes 30\n" +
              Snapshot("building" + std::to_string(k.kind));
  script += SavedGame(4);
  for (const KindLook& k : kKinds) {
    std::string n = std::to_string(k.kind);
    script += "game page " + std::to_string(k.kind + 1) + "\nframes 60\n" + Snapshot("first" + n);
    if (k.standing) {
      for (int i = 1; i < kSteps; ++i) script += "frames 6\n" + Snapshot(Step(n, i));
      script += "frames 6\n" + Snapshot("later" + n);
    } else {
      script += "frames 50\n" + Snapshot("mid" + n) + "frames 70\n" + Snapshot("later" + n);
    }
  }
  std::string out = runner::RunScript(data.path(), script, &status, kClock, kSeed);
  ASSERT_EQ(status, 0) << out;
  int workers = 2;  // the derrick's
  for (const KindLook& k : kKinds) {
    std::string n = std::to_string(k.kind);
    EXPECT_LE(VisibleCount(Pictures(out, "building" + n, "worker")), 2) << "only the derrick's, kind " << n;
    if (k.character != "worker") {
      EXPECT_EQ(VisibleCount(Pictures(out, "building" + n, k.character)), 0) << n;
    }
    for (const std::string& machine : k.machines) {
      EXPECT_EQ(VisibleCount(Pictures(out, "building" + n, machine)), 0) << machine;
      // A blinking light may be off at one look, never at all three.
      EXPECT_GE(VisibleCount(Pictures(out, "first" + n, machine)) +
                    VisibleCount(Pictures(out, "mid" + n, machine)) +
                    VisibleCount(Pictures(out, "later" + n, machine)),
                1)
          << machine;
    }
    for (const std::string& machine : k.moving) EXPECT_TRUE(Moved(out, k, machine)) << machine;
    if (k.character == "worker") {
      workers += k.characters;
    } else {
      EXPECT_EQ(VisibleCount(Pictures(out, "later" + n, k.character)), k.characters) << n;
    }
    EXPECT_TRUE(Moved(out, k, k.character)) << n;
  }
  const KindLook& last = kKinds[std::size(kKinds) - 1];
  EXPECT_EQ(VisibleCount(Pictures(out, "later" + std::to_string(last.kind), "worker")), workers) << out;
  // The offshore fish swim in every state.
  EXPECT_EQ(VisibleCount(Pictures(out, "building1", "platform_02_fish")), 3);
}
