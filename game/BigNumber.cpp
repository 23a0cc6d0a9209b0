/*
 * Wraps a GMP integer and keeps it between zero and Ceiling(). Operations work in place on v_;
 * those that can grow the number finish with Saturate, and subtraction stops at zero.
 * DecimalDigits and AddPercent share one scratch register, so neither may rely on its contents
 * across a call to the other.
 */
#include "game/BigNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// One scratch register for the in-place percentage chains. All game code runs on the main thread.
mpz_ptr Scratch() {
  static mpz_t s;
  static bool init = (mpz_init(s), true);
  (void)init;
  return s;
}
}  // namespace

const BigNumber& BigNumber::Ceiling() {
  // Built with direct GMP calls: SetPow would reach Saturate, which asks for Ceiling() again while
  // this static is still being initialised.
  static const BigNumber ceiling = [] {
    BigNumber c;
    mpz_ui_pow_ui(c.v_, 10, kMaxBigNumberDigits);
    mpz_sub_ui(c.v_, c.v_, 1);
    return c;
  }();
  return ceiling;
}

BigNumber::BigNumber() { mpz_init(v_); }
BigNumber::BigNumber(uint64_t v) { mpz_init_set_ui(v_, v); }
BigNumber::BigNumber(const BigNumber& o) { mpz_init_set(v_, o.v_); }
BigNumber::BigNumber(BigNumber&& o) noexcept {
  // The swap needs an initialised number on both sides; it leaves the source a valid zero that its
  // destructor can clear.
  mpz_init(v_);
  mpz_swap(v_, o.v_);
}
BigNumber& BigNumber::operator=(const BigNumber& o) {
  mpz_set(v_, o.v_);
  return *this;
}
BigNumber& BigNumber::operator=(BigNumber&& o) noexcept {
  // The source receives this number's old value and frees it later.
  mpz_swap(v_, o.v_);
  return *this;
}
BigNumber::~BigNumber() { mpz_clear(v_); }

void BigNumber::Set(uint64_t v) { mpz_set_ui(v_, v); }
void BigNumber::Set(const BigNumber& o) { mpz_set(v_, o.v_); }

bool BigNumber::SetFromDecimal(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  // Past the ceiling the digits need not be read at all.
  const size_t first = std::min(text.find_first_not_of('0'), text.size() - 1);
  // Leading zeros do not count towards the digit limit. One digit always stays: for "000" the
  // search finds nothing, so first is 2 and "0" remains.
  text.remove_prefix(first);
  if (text.size() > kMaxBigNumberDigits) {
    Set(Ceiling());
    return true;
  }
  // mpz_set_str wants a terminated string; the scratch register keeps its capacity.
  static std::string buf;
  buf.assign(text);
  return mpz_set_str(v_, buf.c_str(), 10) == 0;
}

void BigNumber::SetPow(uint64_t base, unsigned long exp) {
  // A power far past the ceiling is not worked out first.
  if (base >= 2 &&
      static_cast<double>(exp) * std::log10(static_cast<double>(base)) > kMaxBigNumberDigits + 1) {
    Set(Ceiling());
    return;
  }
  // Reached for bases 0 and 1, which cannot grow, and for powers at most slightly past the
  // ceiling, which Saturate cuts back.
  mpz_ui_pow_ui(v_, base, exp);
  Saturate();
}

void BigNumber::Saturate() {
  // Below 2^kSafeBits a number has fewer digits than the ceiling: one look at its size is enough.
  constexpr size_t kSafeBits = static_cast<size_t>(kMaxBigNumberDigits * 3.3219280948873623) - 1;
  // With 2000 digits kSafeBits is 6642, while the ceiling takes 6644 bits, so the full comparison
  // runs only for numbers close to it or above.
  if (mpz_sizeinbase(v_, 2) > kSafeBits && mpz_cmp(v_, Ceiling().v_) > 0) mpz_set(v_, Ceiling().v_);
}

void BigNumber::ToDecimal(std::string& out) const {
  // GMP asks for two bytes beyond the digits, for a sign and the terminator. The digit estimate
  // can be one too big, hence the cut to the real length afterwards.
  size_t n = mpz_sizeinbase(v_, 10) + 2;
  out.resize(n);
  mpz_get_str(out.data(), 10, v_);
  out.resize(std::char_traits<char>::length(out.data()));
}

std::string BigNumber::ToString() const {
  std::string s;
  ToDecimal(s);
  return s;
}

size_t BigNumber::DecimalDigits() const {
  // mpz_sizeinbase may be one too big for base 10; check against the power of ten.
  size_t n = mpz_sizeinbase(v_, 10);
  if (n <= 1) return 1;
  mpz_ptr s = Scratch();
  mpz_ui_pow_ui(s, 10, n - 1);
  // If the estimate for 999 is 4, then 999 is below 10^3 and the count is 3.
  return mpz_cmp(v_, s) >= 0 ? n : n - 1;
}

int BigNumber::Compare(const BigNumber& o) const {
  int c = mpz_cmp(v_, o.v_);
  // mpz_cmp promises only a sign; this reduces it to -1, 0 or 1.
  return (c > 0) - (c < 0);
}
int BigNumber::Compare(uint64_t v) const {
  int c = mpz_cmp_ui(v_, v);
  return (c > 0) - (c < 0);
}
bool BigNumber::IsZero() const { return mpz_sgn(v_) == 0; }

void BigNumber::Add(const BigNumber& o) {
  mpz_add(v_, v_, o.v_);
  Saturate();
}
void BigNumber::Add(uint64_t v) {
  mpz_add_ui(v_, v_, v);
  Saturate();
}

bool BigNumber::Sub(const BigNumber& o) {
  // Compared before subtracting, since a GMP integer would otherwise go negative.
  if (mpz_cmp(v_, o.v_) < 0) {
    mpz_set_ui(v_, 0);
    return false;
  }
  mpz_sub(v_, v_, o.v_);
  return true;
}
bool BigNumber::Sub(uint64_t v) {
  if (mpz_cmp_ui(v_, v) < 0) {
    mpz_set_ui(v_, 0);
    return false;
  }
  mpz_sub_ui(v_, v_, v);
  return true;
}

void BigNumber::Mul(const BigNumber& o) {
  mpz_mul(v_, v_, o.v_);
  Saturate();
}
void BigNumber::Mul(uint64_t v) {
  mpz_mul_ui(v_, v_, v);
  Saturate();
}

bool BigNumber::Div(uint64_t v) {
  // GMP raises a division error on zero, so it is turned away here.
  if (v == 0) return false;
  mpz_tdiv_q_ui(v_, v_, v);
  return true;
}
bool BigNumber::Div(const BigNumber& o) {
  if (o.IsZero()) return false;
  mpz_tdiv_q(v_, v_, o.v_);
  return true;
}
uint64_t BigNumber::Mod(uint64_t v) const { return v == 0 ? 0 : mpz_tdiv_ui(v_, v); }

void BigNumber::AddPercent(uint64_t p) {
  // The share is worked out apart because v_ is still needed for the sum: 150 with p = 15 gives
  // 2250 / 100 = 22, so 172.
  mpz_ptr s = Scratch();
  mpz_mul_ui(s, v_, p);
  mpz_tdiv_q_ui(s, s, 100);
  mpz_add(v_, v_, s);
  Saturate();
}

void BigNumber::Discount(uint64_t p) {
  // Also keeps the unsigned 100 - p from wrapping round. For 199 and p = 25 the result is 199 * 75
  // / 100 = 149.
  if (p >= 100) {
    mpz_set_ui(v_, 0);
    return;
  }
  MulDiv(100 - p, 100);
}

void BigNumber::MulDiv(uint64_t num, uint64_t den) {
  if (den == 0) return;
  // Multiplying first keeps the fraction: 7 * 3 / 2 is 10, while dividing first would give 9. Only
  // the final result is held to the ceiling, not the product.
  mpz_mul_ui(v_, v_, num);
  mpz_tdiv_q_ui(v_, v_, den);
  Saturate();
}

void BigNumber::DivBySeconds(double t) {
  // Written as a negation so that NaN is turned away too.
  if (!(t > 0) || !std::isfinite(t)) return;
  if (mpz_sizeinbase(v_, 2) > 32) {
    double whole = std::trunc(t);
    if (whole < 1) return;
    // 2^64 and above does not fit the integer divisor, and converting it would be undefined; the
    // value becomes 0.
    if (whole >= 18446744073709551615.0) {
      mpz_set_ui(v_, 0);
      return;
    }
    mpz_tdiv_q_ui(v_, v_, static_cast<unsigned long>(whole));
    return;
  }
  // A value of at most 32 bits is exact in a double, so fractions of a second count here: 10 / 2.5
  // gives 4, and 10 / 0.5 gives 20.
  double q = std::trunc(static_cast<double>(mpz_get_ui(v_)) / t);
  // The quotient is a 32-bit word; a tiny t must not overflow the conversion.
  mpz_set_ui(v_, q >= 4294967295.0 ? 4294967295u : static_cast<uint32_t>(q));
}

bool BigNumber::FitsU64() const { return mpz_sizeinbase(v_, 2) <= 64; }

uint64_t BigNumber::ToU64() const {
  return FitsU64() ? mpz_get_ui(v_) : std::numeric_limits<uint64_t>::max();
}

// GMP truncates towards zero, so digits beyond a double's 53 bits are lost.
double BigNumber::ToDouble() const { return mpz_get_d(v_); }
