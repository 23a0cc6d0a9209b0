// The program: the desktop window, or with --headless the script runner.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/DataFolderLock.h"
#include "app/Desktop.h"
#include "app/FaultReport.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "app/StopSignals.h"
#include "engine/Clock.h"
#include "engine/ParticleEmitter.h"
#include "engine/ScreenCapture.h"
#ifdef GUSHMORE_HAVE_SDL
#include "engine/TextureCache.h"
#include "engine/sdl/Offscreen.h"
#endif

namespace {

// Headless, standard output carries the runner's report lines alone, so that scripts and tests read
// them as they are: the runner keeps the real standard output for itself, and whatever the
// application writes there (its trace lines) goes to standard error for the run. Null when the
// descriptor cannot be copied; then everything stays on standard output.
std::FILE* takeStandardOutputForReports() {
  std::fflush(stdout);
  int fd = dup(STDOUT_FILENO);
  if (fd < 0) return nullptr;
  std::FILE* report = fdopen(fd, "w");
  if (!report) {
    close(fd);
    return nullptr;
  }
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    std::fclose(report);
    return nullptr;
  }
  // Traces interleave with the runner's messages on standard error line by line.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  return report;
}

int runScript(const Options& options, std::FILE* report) {
  Runner runner(options, report);
  if (options.script == "-") return runner.run(std::cin);
  // A folder opens as a stream that reads nothing: it is no script either.
  std::error_code ec;
  if (std::filesystem::is_directory(options.script, ec)) {
    std::fprintf(stderr, "gushmore: cannot read the script %s: it is a folder\n", options.script.c_str());
    return 2;
  }
  std::ifstream in(options.script);
  if (!in) {
    std::fprintf(stderr, "gushmore: cannot read the script %s\n", options.script.c_str());
    return 2;
  }
  return runner.run(in);
}

int runHeadless(const Options& options) {
  std::FILE* report = takeStandardOutputForReports();
  int status = runScript(options, report ? report : stdout);
  std::fflush(stdout);
  if (report) std::fclose(report);
  return status;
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

  installStopSignals();
  installFaultReport();
  // A file-size limit makes a write fail as a full disk does; it must not end the game unsaved.
  std::signal(SIGXFSZ, SIG_IGN);

  // The runner owns a fixed clock from the start; the window runs on real time.
  engine::Clock& clock = engine::Clock::shared();
  if (options.headless) clock.setFixed(options.hasClock ? options.clock : clock.now());
  // Both random sequences, the game's and the particles', repeat for a given --seed.
  long seed = options.hasSeed ? options.seed : static_cast<long>(clock.now());
  engine::seedRandom(seed);
  engine::ParticleEmitter::seedRandom(static_cast<unsigned long>(seed));

#ifdef GUSHMORE_HAVE_SDL
  // The engine's screen capture draws through the backend's offscreen renderer, window or not; a
  // headless run decodes pictures from its first capture on.
  engine::setScreenCaptureFunction([](const std::string& path) {
    if (!engine::TextureCache::shared().freesPixelsOnUpload()) engine::offscreenRendererName();
    engine::TextureCache::shared().setHeadless(false);
    return engine::captureScreenPng(path);
  });
#endif

  if (options.headless) {
    // A folder that cannot be made is the runner's to report.
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (!ec && lockDataFolder(options.dataDir) == DataFolderLock::Busy) {
      std::fprintf(stderr, "gushmore: %s\n", dataFolderBusyMessage(options.dataDir).c_str());
      return 2;
    }
    return runHeadless(options);
  }
#ifdef GUSHMORE_HAVE_DESKTOP
  return runDesktop(options);
#else
  std::fprintf(stderr,
               "gushmore: the window is not available in this build (no SDL2 backend); "
               "run build/gushmore --headless --script FILE instead (see docs/runner.md)\n");
  return 2;
#endif
}
