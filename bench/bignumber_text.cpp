// Formatting a 300-digit amount in each text form, as the head counters do every frame. Reports
// the time per call and the heap allocations per call (operator new and the big-number library's
// own allocator), which must be zero once the reused strings have grown.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <cstdlib>
#include <string>

#include "bench/AllocCounter.h"
#include "game/BigNumberText.h"

namespace {

// Kept apart from the operator new count because GMP takes its memory through its own hooks, which
// call malloc directly and would otherwise go unseen.
std::atomic<long> g_gmpAllocations{0};

void* GmpAlloc(size_t n) {
  g_gmpAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n);
}
// A resize counts as one allocation whether the block grows, shrinks or stays where it is.
void* GmpRealloc(void* p, size_t, size_t n) {
  g_gmpAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::realloc(p, n);
}
void GmpFree(void* p, size_t) { std::free(p); }

long Allocations() { return bench::allocationCount() + g_gmpAllocations.load(std::memory_order_relaxed); }

// The digits cycle 1 to 9, so the amount starts 123456789123 and, as 299 % 9 is 2, ends in 3; no
// digit is zero.
BigNumber Amount300() {
  BigNumber n;
  std::string digits;
  for (int i = 0; i < 300; ++i) digits.push_back(static_cast<char>('1' + i % 9));
  n.SetFromDecimal(digits);
  return n;
}

template <typename Format>
void Run(benchmark::State& state, Format format) {
  // Each lambda passed in has its own type, hence its own copy of this flag: the hooks are set
  // once per text form, to the same functions each time. This comes before the amount is built, so
  // that its memory goes through them.
  static bool installed = [] {
    mp_set_memory_functions(GmpAlloc, GmpRealloc, GmpFree);
    return true;
  }();
  (void)installed;
  BigNumber amount = Amount300();
  std::string out;
  for (int i = 0; i < 4; ++i) format(amount, out);  // warm-up: the strings reach their size
  long before = Allocations();
  for (auto _ : state) {
    format(amount, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Read before the counters are filled in, since adding a counter allocates too.
  long allocs = Allocations() - before;
  state.counters["allocs_per_call"] =
      benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
  // Tests the total, not the average: one allocation in a million calls still fails the run.
  if (allocs != 0) state.SkipWithError("heap allocations after warm-up");
}

void BM_CashSimple(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) { FormatCashTextSimple(n, false, out); });
}
void BM_CashSimpleNoDecimals(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) { FormatCashTextSimple(n, true, out); });
}
void BM_CashWithPostfix(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) {
    // Starts from zero on every call, and the postfix lookup below is part of the measured work.
    int index = 0;
    FormatCashTextWithPostfix(n, index, false, out);
    benchmark::DoNotOptimize(GetPostfixAsText(index));
  });
}
void BM_CashShortWithPostfix(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) { FormatCashTextShortWithPostfix(n, out); });
}
void BM_BigNumberSimple(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) { FormatBigNumberTextSimple(n, out); });
}
void BM_BigNumberWithPostfix(benchmark::State& state) {
  Run(state, [](const BigNumber& n, std::string& out) {
    int index = 0;
    FormatBigNumberTextWithPostfix(n, index, out);
  });
}

BENCHMARK(BM_CashSimple);
BENCHMARK(BM_CashSimpleNoDecimals);
BENCHMARK(BM_CashWithPostfix);
BENCHMARK(BM_CashShortWithPostfix);
BENCHMARK(BM_BigNumberSimple);
BENCHMARK(BM_BigNumberWithPostfix);

}  // namespace

BENCHMARK_MAIN();
