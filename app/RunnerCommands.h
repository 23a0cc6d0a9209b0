#pragma once
// The headless runner's extension point: other folders add script commands without editing the
// runner. A command gets the words after its name; what it puts in out is printed as one line on
// standard output, err on standard error. Returning false makes the script fail (exit 2, naming the
// line). Built-in commands cannot be replaced.
//
//   static bool reg = (registerRunnerCommand("host", hostCommand), true);  // in app/HostCommands.cpp
#include <functional>
#include <string>
#include <utility>
#include <vector>

using RunnerCommand =
    std::function<bool(const std::vector<std::string>& args, std::string& out, std::string& err)>;
void registerRunnerCommand(const std::string& name, RunnerCommand fn);
// The registered command of that name, or an empty function.
RunnerCommand findRunnerCommand(const std::string& name);
std::vector<std::string> runnerCommandNames();

// What `menus` prints: the current full menu and overlay ids (-1 = none). The framework sets it once
// its menu scene exists; without it the runner prints -1 for both.
using MenusHook = std::function<std::pair<int, int>()>;
void setMenusHook(MenusHook hook);
MenusHook menusHook();
