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

// The home folder the password database records for the user running the program, or empty.
std::string passwordDatabaseHome();
using HomeLookup = std::string (*)();

// Fills options from argv. False with a one-line message in error on a bad option, and when no
// --data is given and there is no default folder (no home to put it in). passwordHome is where the
// home comes from when HOME is unset or empty.
bool parseOptions(int argc, const char* const* argv, Options& options, std::string& error,
                  HomeLookup passwordHome = passwordDatabaseHome);

// The default writable folder: $XDG_DATA_HOME/gushmore, else ~/.local/share/gushmore, the home
// taken from passwordHome when HOME is unset or empty; empty when that has none either (no folder
// is guessed, such as one under the working folder).
std::string defaultDataDir(HomeLookup passwordHome = passwordDatabaseHome);

const char* optionsUsage();
