/*
 * Stores script commands by name, where registering a name again replaces its function, and one
 * menus hook; lookups hand back copies.
 */
#include "app/RunnerCommands.h"

#include <map>

namespace {

// Function-local statics: registrations run during static initialisation of other files.
std::map<std::string, RunnerCommand>& commands() {
  static std::map<std::string, RunnerCommand> table;
  return table;
}

MenusHook& menusHookSlot() {
  static MenusHook hook;
  return hook;
}

}  // namespace

void registerRunnerCommand(const std::string& name, RunnerCommand fn) { commands()[name] = std::move(fn); }

// Searches with find, since operator[] would add an empty entry for an unknown name and
// runnerCommandNames would then list it.
RunnerCommand findRunnerCommand(const std::string& name) {
  auto it = commands().find(name);
  return it == commands().end() ? RunnerCommand() : it->second;
}

std::vector<std::string> runnerCommandNames() {
  std::vector<std::string> names;
  for (const auto& [name, fn] : commands()) names.push_back(name);
  return names;
}

void setMenusHook(MenusHook hook) { menusHookSlot() = std::move(hook); }

MenusHook menusHook() { return menusHookSlot(); }
