/*
 * Writes one line about a bus error to standard error before the process dies of it.
 * installFaultReport hooks SIGBUS; onBusError then gathers the text in a Line on its own stack,
 * looks addresses up in the process's memory map, and writes the result once. Raising the signal
 * again leaves the ending to the default action.
 */
#include "app/FaultReport.h"

#include <fcntl.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace {

// Everything here runs in the signal handler: write(2), open(2), read(2) and plain memory only.
class Line {
 public:
  void add(const char* text) { add(text, std::strlen(text)); }
  void add(const char* text, size_t n) {
    // Text that does not fit is cut silently; one byte stays free for the newline that say() adds.
    for (size_t i = 0; i < n && used_ < sizeof text_ - 1; ++i) text_[used_++] = text[i];
  }
  void addHex(uintptr_t v) {
    char digits[2 + 2 * sizeof v];
    size_t n = sizeof digits;
    // Digits are filled in from the end: 0x2a0 stores '0', 'a', '2', then the prefix goes in
    // front. Testing after the first digit makes zero print as 0x0.
    do {
      digits[--n] = "0123456789abcdef"[v & 0xf];
      v >>= 4;
    } while (v && n > 2);
    digits[--n] = 'x';
    digits[--n] = '0';
    add(digits + n, sizeof digits - n);
  }
  void addNumber(int v) {
    char digits[12];
    size_t n = sizeof digits;
    // Negating as unsigned gives even the lowest int a magnitude; its 11 characters fit the
    // buffer.
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
      digits[--n] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u);
    if (v < 0) digits[--n] = '-';
    add(digits + n, sizeof digits - n);
  }
  void say() {
    text_[used_++] = '\n';
    [[maybe_unused]] const ssize_t said = write(STDERR_FILENO, text_, used_);
  }

 private:
  char text_[1024];
  size_t used_ = 0;
};

// Leaves p on the first character that is not a lowercase hex digit: "1f-" gives 31 with p at the
// '-', which addMapping then steps over.
uintptr_t parseHex(const char*& p, const char* end) {
  uintptr_t v = 0;
  for (; p < end; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9')
      v = v * 16 + uintptr_t(c - '0');
    else if (c >= 'a' && c <= 'f')
      v = v * 16 + uintptr_t(c - 'a' + 10);
    else
      break;
  }
  return v;
}

// The line of /proc/self/maps holding address (without its end of line), or "not mapped".
void addMapping(Line& line, uintptr_t address) {
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    line.add("(no /proc/self/maps)");
    return;
  }
  char buffer[8192];
  size_t held = 0;
  bool found = false;
  for (;;) {
    const ssize_t n = read(fd, buffer + held, sizeof buffer - held);
    if (n <= 0) break;
    held += size_t(n);
    size_t start = 0;
    for (size_t i = 0; i < held; ++i) {
      if (buffer[i] != '\n') continue;
      const char* p = buffer + start;
      const char* end = buffer + i;
      const uintptr_t low = parseHex(p, end);
      ++p;  // the '-'
      const uintptr_t high = parseHex(p, end);
      // The upper bound is exclusive, so an address equal to it belongs to a later mapping, if
      // any.
      if (address >= low && address < high) {
        line.add(buffer + start, i - start);
        found = true;
        break;
      }
      start = i + 1;
    }
    if (found) break;
    // A line longer than the buffer is dropped; the rest moves to the front.
    if (start == 0) start = held;
    // An unfinished line at the end of the buffer moves to the front, and the next read continues
    // right behind it.
    std::memmove(buffer, buffer + start, held - start);
    held -= start;
  }
  close(fd);
  if (!found) line.add("not mapped");
}

void addThreadName(Line& line) {
  const int fd = open("/proc/thread-self/comm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  char name[32];
  const ssize_t n = read(fd, name, sizeof name);
  close(fd);
  if (n > 0) line.add(name, size_t(n) - (name[n - 1] == '\n' ? 1 : 0));
}

void onBusError(int signal, siginfo_t* info, void* context) {
  Line line;
  line.add("gushmore: bus error (code ");
  line.addNumber(info->si_code);
  line.add(") at ");
  const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
  line.addHex(address);
  line.add(" in [");
  addMapping(line, address);
  line.add("], thread ");
  addThreadName(line);
#if defined(__x86_64__)
  const auto pc = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
  line.add(", code at ");
  line.addHex(pc);
  line.add(" in [");
  addMapping(line, pc);
  line.add("]");
#else
  (void)context;
#endif
  line.say();
  // The handler is gone (SA_RESETHAND): the signal now ends the process as it would have.
  raise(signal);
}

}  // namespace

void installFaultReport() {
  // A sanitizer's own handler reports more (a stack): it stays.
  struct sigaction before = {};
  // With a null new action this call only reads the current one.
  if (sigaction(SIGBUS, nullptr, &before) == 0 &&
      (before.sa_flags & SA_SIGINFO || before.sa_handler != SIG_DFL))
    return;
  struct sigaction action = {};
  action.sa_sigaction = onBusError;
  sigemptyset(&action.sa_mask);
  // SA_NODEFER keeps SIGBUS unblocked inside the handler, so raise() takes effect at once. With
  // the handler already reset, a second bus error while reporting ends the process instead of
  // looping.
  action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_NODEFER;
  sigaction(SIGBUS, &action, nullptr);
}
