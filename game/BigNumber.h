#pragma once
// Arbitrary-precision non-negative integer of every oil amount and price (hundredths of a barrel).
// Owners allocate their numbers once and reuse them: the operations work in place, so a number
// that has reached its size does not allocate again.
#include <gmp.h>

#include <cstdint>
#include <string>
#include <string_view>

// The most decimal digits an amount may have. Every amount stops at the largest number of that many
// digits, as the counters stop at theirs, so the game never saves what it would not load; play
// comes nowhere near it.
constexpr size_t kMaxBigNumberDigits = 2000;

class BigNumber {
 public:
  // The ceiling of every amount: kMaxBigNumberDigits nines.
  static const BigNumber& Ceiling();

  BigNumber();
  explicit BigNumber(uint64_t v);
  BigNumber(const BigNumber& o);
  BigNumber(BigNumber&& o) noexcept;
  BigNumber& operator=(const BigNumber& o);
  BigNumber& operator=(BigNumber&& o) noexcept;
  ~BigNumber();

  void Set(uint64_t v);
  void Set(const BigNumber& o);
  void SetZero() { Set(uint64_t{0}); }
  // Decimal digits only (no sign, blanks or other characters; at least one digit). On failure the
  // value is left as it was and false is returned. A number past the ceiling gives the ceiling.
  bool SetFromDecimal(std::string_view text);
  // 10^... style powers: base^exp.
  void SetPow(uint64_t base, unsigned long exp);

  // Decimal text; zero is "0". The out string keeps its capacity between calls.
  void ToDecimal(std::string& out) const;
  std::string ToString() const;
  size_t DecimalDigits() const;  // exact count

  int Compare(const BigNumber& o) const;  // <0, 0, >0
  int Compare(uint64_t v) const;
  bool IsZero() const;
  bool operator==(const BigNumber& o) const { return Compare(o) == 0; }
  bool operator<(const BigNumber& o) const { return Compare(o) < 0; }
  bool operator<=(const BigNumber& o) const { return Compare(o) <= 0; }
  bool operator>=(const BigNumber& o) const { return Compare(o) >= 0; }
  bool operator>(const BigNumber& o) const { return Compare(o) > 0; }

  void Add(const BigNumber& o);
  void Add(uint64_t v);
  // Below zero is outside the type: the result stops at 0. Answers false when it had to.
  bool Sub(const BigNumber& o);
  bool Sub(uint64_t v);
  void Mul(const BigNumber& o);
  void Mul(uint64_t v);
  // Integer division (operands are non-negative, so this is the floor). Division by 0 leaves the
  // value unchanged and answers false.
  bool Div(uint64_t v);
  bool Div(const BigNumber& o);
  uint64_t Mod(uint64_t v) const;

  // X := X + floor(X * p / 100)
  void AddPercent(uint64_t p);
  // X := floor(X * (100 - p) / 100); p above 100 gives 0.
  void Discount(uint64_t p);
  // X := floor(X * num / den) with den > 0.
  void MulDiv(uint64_t num, uint64_t den);

  // Division by a time in seconds: a value of more than one 32-bit digit (>= 2^32) is divided by
  // trunc(t) as an integer; a smaller one is divided by t in double and truncated. t <= 0 or
  // trunc(t) == 0 on the integer path leaves the value unchanged.
  void DivBySeconds(double t);

  bool FitsU64() const;
  uint64_t ToU64() const;  // saturates at UINT64_MAX
  double ToDouble() const;

  mpz_srcptr raw() const { return v_; }
  mpz_ptr raw() { return v_; }

 private:
  // Brings a number that grew past the ceiling back to it.
  void Saturate();

  mpz_t v_;
};
