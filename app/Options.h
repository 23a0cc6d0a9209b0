#pragma once
// The program's command-line options (docs/runner.md lists them).
#include <string>

struct Options {
  std::string dataDir;  // the writable folder
  int frameWidth = 768;
  int frameHeight = 1024;
  std::string package;  // the host's application package name
  bool headless = false;
  std::string script;  // "-" = standard input
  bool hasClock = false;
  double clock = 0;  // headless: wall clock at start, seconds since the reference date
  bool hasSeed = false;
  long seed = 0;
  bool demo = false;  // run the engine demo instead of the game
  bool help = false;

  // Store platform chosen by the package name: 2 Amazon, 3 Samsung, 4 Opera, else 1.
  int storePlatform() const;
};

// Fills options from argv. False with a one-line message in error on a bad option.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error);

// The default writable folder: $XDG_DATA_HOME/gushmore, else ~/.local/share/gushmore (the home from
// the password database when HOME is unset or empty).
std::string defaultDataDir();

const char* optionsUsage();
