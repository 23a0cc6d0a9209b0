#pragma once
// A key-frame interpolator of one to four float channels: step, linear, quaternion, smooth and spline
// interpolation, repeat or ping-pong looping (any other loop mode clamps to the key range).

class Ipol {
 public:
  enum Mode { kStep = 0, kLinear = 1, kQuaternion = 2, kSmooth = 3, kSpline = 4 };
  enum Loop { kRepeat = 1, kPingPong = 2 };

  struct Key {
    float time = 0;
    int dimension = 0;
    float values[4] = {0, 0, 0, 0};
  };

  Ipol() = default;
  Ipol(const Ipol&) = delete;
  Ipol& operator=(const Ipol&) = delete;
  ~Ipol() { delete[] keys_; }

  // Frees the keys and returns to the construction defaults (the time offset and the ping-pong
  // direction stay).
  void Destroy();
  void BeginKeys(int n, int dimension);
  Key* GetKey();
  void AddKey1f(float time, float a);
  void AddKey2f(float time, float a, float b);
  void AddKey3f(float time, float a, float b, float c);
  void AddKey4f(float time, float a, float b, float c, float d);
  void DeleteKey(int i);
  void SetTimeOffset(float offset);
  void Clone(Ipol* target) const;

  // The result at a time; false when the first key's time is above 0.
  bool Compute(float time);
  void ComputeElapsedTime(float time, float start, float end);

  const float* GetResult() const { return result_; }
  float GetCurrentTime() const { return currentTime_; }
  int GetDimension() const { return dimension_; }
  int GetKeyCount() const { return count_; }
  int GetCapacity() const { return capacity_; }
  const Key* GetKeyAt(int i) const { return i >= 0 && i < count_ ? &keys_[i] : nullptr; }
  bool IsPlayingBackwards() const { return pingPongBackwards_; }

  float result_[4] = {0, 0, 0, 0};  // x, y, z, w
  int dimension_ = 1;
  int capacity_ = 0;
  int count_ = 0;
  Key* keys_ = nullptr;
  int interpolationMode = kLinear;
  int loopMode = kRepeat;
  float timeScale = 1.0f;
  float currentTime_ = 0;
  float timeOffset_ = 0;
  bool pingPongBackwards_ = false;

 private:
  void AddKey(float time, int dimension, const float* values);
};
