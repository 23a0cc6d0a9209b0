/*
 * Turns a time into interpolated values from a row of keys held in one growing array. Keys are
 * expected in ascending time order; nothing here sorts them. Compute scales the key times, folds
 * the given time into the range with ComputeElapsedTime, finds the two keys around it and writes
 * four channels to result_, whatever the dimension. With fewer than two keys or no length it
 * leaves result_ as it was.
 */
#include "framework/Ipol.h"

#include <cmath>
#include <cstring>

#include "framework/MyQuaternion.h"

void Ipol::Destroy() {
  delete[] keys_;
  keys_ = nullptr;
  capacity_ = count_ = 0;
  dimension_ = 1;
  interpolationMode = kLinear;
  loopMode = kRepeat;
  timeScale = 1.0f;
  currentTime_ = 0;
  for (float& r : result_) r = 0;
}

void Ipol::BeginKeys(int n, int dimension) {
  delete[] keys_;
  keys_ = nullptr;
  capacity_ = count_ = 0;
  dimension_ = dimension;
  if (n <= 0) return;
  keys_ = new Key[size_t(n)];
  capacity_ = count_ = n;
}

Ipol::Key* Ipol::GetKey() {
  // A full array grows from 0 to 8 and then doubles. The keys are copied to a new block, so a
  // pointer returned earlier is dead after growth.
  if (count_ == capacity_) {
    int grown = capacity_ == 0 ? 8 : capacity_ * 2;
    Key* block = new Key[size_t(grown)];
    for (int i = 0; i < count_; ++i) block[i] = keys_[i];
    delete[] keys_;
    keys_ = block;
    capacity_ = grown;
  }
  keys_[count_] = Key();
  return &keys_[count_++];
}

void Ipol::AddKey(float time, int dimension, const float* values) {
  Key* k = GetKey();
  k->time = time;
  k->dimension = dimension;
  for (int i = 0; i < dimension; ++i) k->values[i] = values[i];
  dimension_ = dimension;
}

void Ipol::AddKey1f(float time, float a) {
  const float v[] = {a};
  AddKey(time, 1, v);
}
void Ipol::AddKey2f(float time, float a, float b) {
  const float v[] = {a, b};
  AddKey(time, 2, v);
}
void Ipol::AddKey3f(float time, float a, float b, float c) {
  const float v[] = {a, b, c};
  AddKey(time, 3, v);
}
void Ipol::AddKey4f(float time, float a, float b, float c, float d) {
  const float v[] = {a, b, c, d};
  AddKey(time, 4, v);
}

void Ipol::DeleteKey(int i) {
  if (i < 0 || i >= count_) return;
  if (count_ == 1) {
    Destroy();
    return;
  }
  Key* block = new Key[size_t(capacity_ - 1)];
  for (int k = 0, n = 0; k < count_; ++k)
    if (k != i) block[n++] = keys_[k];
  delete[] keys_;
  keys_ = block;
  --capacity_;
  --count_;
  // Compute gives no result while the first key lies above 0, so the new first key is moved there.
  // Deleting the first of keys at 0, 1 and 3 leaves 0 and 3.
  if (i == 0) keys_[0].time = 0;
}

void Ipol::SetTimeOffset(float offset) {
  if (offset >= 0 && offset <= 1) timeOffset_ = offset;
}

void Ipol::Clone(Ipol* target) const {
  if (!target || target == this) return;
  target->Destroy();
  target->interpolationMode = interpolationMode;
  target->loopMode = loopMode;
  target->timeScale = timeScale;
  for (int i = 0; i < count_; ++i) *target->GetKey() = keys_[i];
  target->dimension_ = dimension_;
}

void Ipol::ComputeElapsedTime(float time, float start, float end) {
  float e = (end - start) * timeOffset_ + time;
  if (!(end > 0)) {  // no length to loop over
    currentTime_ = e;
    return;
  }
  if (loopMode == kRepeat) {
    // floor brings negative times into range too: with end 2, 5 becomes 1 and -0.5 becomes 1.5.
    currentTime_ = e - std::floor(e / end) * end;
  } else if (loopMode == kPingPong) {
    // k numbers the pass, and even passes run backwards: with end 2 and e 3.5, k is 2 and r is
    // 1.5, so the time is 0.5.
    float k = std::ceil(e / end);
    float r = e - std::floor(e / end) * end;
    bool odd = std::fmod(std::fabs(k), 2.0f) == 1.0f;
    currentTime_ = odd ? r : end - r;
    pingPongBackwards_ = !odd;
  } else {
    currentTime_ = e;
  }
}

bool Ipol::Compute(float time) {
  if (count_ < 2) return true;
  float start = timeScale * keys_[0].time;
  float end = timeScale * keys_[count_ - 1].time;
  if (end <= 0) return true;
  ComputeElapsedTime(time, start, end);
  float c = currentTime_;
  if (c < start) c = start;
  if (c >= end) c = end - 0.0001f;
  currentTime_ = c;
  if (keys_[0].time > 0) return false;

  // The segment ends at the first key later than c, or at the last key. Keys at 0, 1 and 3 with c
  // at 2 stop at i = 2, and u is (2 - 1) / (3 - 1) = 0.5.
  int i = 1;
  while (i < count_ - 1 && timeScale * keys_[i].time <= c) ++i;
  const Key& k0 = keys_[i - 1];
  const Key& k1 = keys_[i];
  float t0 = timeScale * k0.time, t1 = timeScale * k1.time;
  float u = t1 <= t0 ? 1.0f : (c - t0) / (t1 - t0);
  float u2 = u * u, u3 = u2 * u;
  // Hermite weights: h00 and h01 add up to 1, and h10 and h11 scale the slopes at the two keys.
  // kSmooth leaves the slopes out, so the value eases to rest at each key.
  float h00 = 2 * u3 - 3 * u2 + 1, h01 = 3 * u2 - 2 * u3, h10 = u3 - 2 * u2 + u, h11 = u3 - u2;

  switch (interpolationMode) {
    case kStep:
      for (int ch = 0; ch < 4; ++ch) result_[ch] = k0.values[ch];
      break;
    case kLinear:
      for (int ch = 0; ch < 4; ++ch) result_[ch] = k0.values[ch] + u * (k1.values[ch] - k0.values[ch]);
      break;
    case kQuaternion: {
      MyQuaternion a(k0.values[3], k0.values[0], k0.values[1], k0.values[2]);
      MyQuaternion b(k1.values[3], k1.values[0], k1.values[1], k1.values[2]);
      MyQuaternion q = MyQuaternion::Slerp(u, a, b);
      result_[0] = q.x, result_[1] = q.y, result_[2] = q.z, result_[3] = q.w;
      break;
    }
    case kSmooth:
      for (int ch = 0; ch < 4; ++ch) result_[ch] = h00 * k0.values[ch] + h01 * k1.values[ch];
      break;
    case kSpline: {
      // Tangents from the neighbouring keys, on the stored (unscaled) times.
      float T0 = k0.time, T1 = k1.time, d = T1 - T0;
      // A missing neighbour is replaced by the segment's own key, at a time mirrored by d. The
      // slope at that end is then half the difference: 5 for values 0 and 10.
      const Key& prev = i >= 2 ? keys_[i - 2] : k0;
      const Key& next = i + 1 < count_ ? keys_[i + 1] : k1;
      float Tp = i >= 2 ? prev.time : T0 - d;
      float Tn = i + 1 < count_ ? next.time : T1 + d;
      for (int ch = 0; ch < 4; ++ch) {
        float a = k0.values[ch], b = k1.values[ch], p = prev.values[ch], n = next.values[ch];
        // Keys at one time give no slope rather than a division by zero.
        float m0 = T0 != Tp ? d * ((a - p) / 2 + (b - a) / 2) / (T0 - Tp) : 0;
        float m1 = d != 0 ? (Tn - T1) * ((b - a) / 2 + (n - b) / 2) / d : 0;
        result_[ch] = h00 * a + h01 * b + h10 * m0 + h11 * m1;
      }
      break;
    }
    default:
      break;
  }
  return true;
}
