/*
 * Keeps a list of calls plus two maps of scripted behaviour, keyed by "method" or "Class.method".
 * record() consults the missing map and stores the outcome with the call, so later setMissing()
 * changes don't alter past entries. The counting and listing methods then filter that list.
 * Clearing the calls leaves both maps in place.
 */
#include "host/CallLog.h"

namespace host {

namespace {

std::string qualified(std::string_view cls, std::string_view method) {
  std::string key(cls);
  key += '.';
  key += method;
  return key;
}

// "method" names the method of every class, "Class.method" that of one class.
bool matches(const Call& c, std::string_view name) {
  if (c.method == name) return true;
  // Compares piece by piece without building a string. For "AdMob.init" the size must be 5 + 1 + 4
  // = 10, with the dot at index 5. The size test comes first and keeps the index and substr in
  // range.
  return name.size() == c.cls.size() + 1 + c.method.size() && name.substr(0, c.cls.size()) == c.cls &&
         name[c.cls.size()] == '.' && name.substr(c.cls.size() + 1) == c.method;
}

}  // namespace

int CallLog::count(std::string_view method) const {
  int n = 0;
  for (const Call& c : calls_) n += !c.missing && matches(c, method);
  return n;
}

int CallLog::attempts(std::string_view method) const {
  int n = 0;
  for (const Call& c : calls_) n += matches(c, method);
  return n;
}

const Call* CallLog::last(std::string_view method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
    // The pointer refers into calls_, so it is good only until the next record() or clear().
    if (!it->missing && matches(*it, method)) return &*it;
  }
  return nullptr;
}

std::vector<std::string> CallLog::names(bool withClass) const {
  std::vector<std::string> out;
  for (const Call& c : calls_) {
    if (!c.missing) out.push_back(withClass ? qualified(c.cls, c.method) : c.method);
  }
  return out;
}

void CallLog::setMissing(const std::string& method, bool missing) { missing_[method] = missing; }

void CallLog::setResult(const std::string& method, Arg value) { results_[method] = std::move(value); }

void CallLog::clearResult(const std::string& method) { results_.erase(method); }

bool CallLog::isMissing(std::string_view cls, std::string_view method) const {
  auto it = missing_.find(qualified(cls, method));
  // A class-specific entry wins even when it is false: with "init" missing and "AdMob.init" set to
  // false, AdMob.init is still present while other classes' init is missing.
  if (it != missing_.end()) return it->second;
  it = missing_.find(std::string(method));
  return it != missing_.end() && it->second;
}

const Arg* CallLog::scripted(std::string_view cls, std::string_view method) const {
  auto it = results_.find(qualified(cls, method));
  if (it == results_.end()) it = results_.find(std::string(method));
  return it == results_.end() ? nullptr : &it->second;
}

bool CallLog::record(std::string_view cls, std::string_view method, std::vector<Arg> args) {
  bool missing = isMissing(cls, method);
  // Missing calls are stored as well, which is how attempts() can exceed count().
  calls_.push_back({std::string(cls), std::string(method), std::move(args), missing});
  return !missing;
}

CallLog& desktopCalls() {
  static CallLog log;
  return log;
}

}  // namespace host
