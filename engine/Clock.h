#pragma once
// The wall clock (seconds since the reference date) and the random generator, both injectable so
// that tests and the headless runner are repeatable.
namespace engine {

class Clock {
 public:
  static Clock& shared();
  double now() const;             // the real time unless a fixed time was set
  void setFixed(double seconds);  // from now on now() answers this, moved only by advance()
  void advance(double seconds);   // fixed clocks only
  void useRealTime();
  bool isFixed() const { return fixed_; }

 private:
  bool fixed_ = false;
  double value_ = 0;
};

// lrand48 family, seeded once at start.
void seedRandom(long seed);
long randomNumber();  // lrand48()

}  // namespace engine
