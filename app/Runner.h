#pragma once
// The headless runner: launches the application with no window and no sound and plays a script of
// commands against it (docs/runner.md). It owns the wall clock: frames move it by their dt, sleep
// moves it with no frame.
#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/Application.h"

class Runner {
 public:
  // Report lines (what the commands print) go to report; messages go to standard error.
  explicit Runner(const Options& options, std::FILE* report = stdout);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Launches, runs every line of the script, quits. Returns the exit status: 0, or 2 on a bad line
  // or a failed launch (with a message on standard error).
  int run(std::istream& script);

 private:
  bool execute(const std::vector<std::string>& words, const std::string& line, std::string& error);
  bool launch(std::string& error);
  void quit();   // as the player quits: to the background (the game saves), the end, then everything goes
  void crash();  // everything goes at once, nothing is saved
  void tearDown();
  void frame(double dt);
  void tapAt(double x, double y, int id);  // window pixels

  bool cmdFrames(const std::vector<std::string>& w, std::string& error);
  bool cmdSeconds(const std::vector<std::string>& w, std::string& error);
  bool cmdSleep(const std::vector<std::string>& w, std::string& error);
  bool cmdTouch(const std::vector<std::string>& w, std::string& error);
  bool cmdTap(const std::vector<std::string>& w, std::string& error);
  bool cmdPress(const std::vector<std::string>& w, std::string& error);
  bool cmdGet(const std::vector<std::string>& w, std::string& error);
  bool cmdSet(const std::vector<std::string>& w, const std::string& line, std::string& error);
  bool cmdMenus(const std::vector<std::string>& w, std::string& error);
  bool cmdTree(const std::vector<std::string>& w, std::string& error);
  bool cmdScreenshot(const std::vector<std::string>& w, const std::string& line, std::string& error);

  std::string settingsPath() const;

  Options options_;
  std::FILE* report_;
  std::unique_ptr<engine::Application> app_;
  bool inBackground_ = false;
};

// Splits a script line into words; "#" at the start of a word starts a comment.
std::vector<std::string> splitScriptLine(const std::string& line, std::string* withoutComment = nullptr);
// The rest of the line after its first n words, without the blanks that lead it.
std::string restAfterWords(const std::string& line, size_t n);
