// The program: the desktop window, or with --headless the script runner.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/Desktop.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "engine/Clock.h"

namespace {

int runHeadless(const Options& options) {
  Runner runner(options);
  if (options.script == "-") return runner.run(std::cin);
  std::ifstream in(options.script);
  if (!in) {
    std::fprintf(stderr, "gushmore: cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  return runner.run(in);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "gushmore: %s (%s)\n", error.c_str(), "--help lists the options");
    return 2;
  }
  if (options.help) {
    std::printf("%s\n", optionsUsage());
    return 0;
  }

  // The runner owns a fixed clock from the start; the window runs on real time.
  engine::Clock& clock = engine::Clock::shared();
  if (options.headless) clock.setFixed(options.hasClock ? options.clock : clock.now());
  engine::seedRandom(options.hasSeed ? options.seed : static_cast<long>(clock.now()));

  if (options.headless) return runHeadless(options);
#ifdef GUSHMORE_HAVE_DESKTOP
  return runDesktop(options);
#else
  std::fprintf(stderr,
               "gushmore: the window is not available in this build (no SDL2 backend); "
               "run build/gushmore --headless --script FILE instead (see docs/runner.md)\n");
  return 2;
#endif
}
