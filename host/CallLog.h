#pragma once
// The record and the script behind the test fakes of the host and of the plug-in kit. Each call is
// kept with its arguments; a method can be marked missing (the caller then gets false or nothing,
// and the call counts as not made) or given a scripted answer. Methods are named "method" (every
// class) or "Class.method" (one class), e.g. "initAmazon" or "AdMob.init".
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

namespace host {

using Arg = std::variant<bool, int, float, double, std::string>;

struct Call {
  std::string cls;
  std::string method;
  std::vector<Arg> args;
  bool missing = false;  // the method was looked up but the fake had it marked missing
};

class CallLog {
 public:
  // Every call, made or not, in order.
  const std::vector<Call>& calls() const { return calls_; }
  // Calls that reached the fake (not missing) with this method name ("method" or "Class.method").
  int count(std::string_view method) const;
  // Lookups of this method, missing or not.
  int attempts(std::string_view method) const;
  // The latest made call of the method, or null.
  const Call* last(std::string_view method) const;
  // Names of the made calls, in order ("Class.method" when withClass).
  std::vector<std::string> names(bool withClass = false) const;
  void clear() { calls_.clear(); }

  void setMissing(const std::string& method, bool missing = true);
  void setResult(const std::string& method, Arg value);
  void clearResult(const std::string& method);

  // Records the call; false when the method is marked missing.
  bool record(std::string_view cls, std::string_view method, std::vector<Arg> args = {});
  // The scripted answer for the method, converted to T, or fallback.
  template <class T>
  T result(std::string_view cls, std::string_view method, T fallback) const {
    const Arg* arg = scripted(cls, method);
    if (!arg) return fallback;
    if (const T* v = std::get_if<T>(arg)) return *v;
    if constexpr (std::is_arithmetic_v<T>) {
      if (const int* i = std::get_if<int>(arg)) return static_cast<T>(*i);
      if (const double* d = std::get_if<double>(arg)) return static_cast<T>(*d);
      if (const bool* b = std::get_if<bool>(arg)) return static_cast<T>(*b);
    }
    return fallback;
  }
  bool hasResult(std::string_view cls, std::string_view method) const {
    return scripted(cls, method) != nullptr;
  }

 private:
  bool isMissing(std::string_view cls, std::string_view method) const;
  const Arg* scripted(std::string_view cls, std::string_view method) const;

  std::vector<Call> calls_;
  std::unordered_map<std::string, bool> missing_;
  std::unordered_map<std::string, Arg> results_;
};

// The desktop stand-ins' own record of the calls they got, for the runner's `host last`; the
// desktop host clears it when it is made (each launch).
CallLog& desktopCalls();

// Helpers for the fakes: the call if present, else nothing.
template <class T>
std::optional<T> answer(CallLog& log, std::string_view cls, std::string_view method, std::vector<Arg> args,
                        T fallback) {
  if (!log.record(cls, method, std::move(args))) return std::nullopt;
  return log.result<T>(cls, method, std::move(fallback));
}

}  // namespace host
