/*
 * Answers picture requests without a network: get() parses the address, draws the picture at once
 * and queues the answer on the main queue. The set of waiting ids, shared with the queued answers,
 * decides whether a callback still runs, so cancel() only has to erase an id.
 */
#include "host/LocalPictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/Image.h"
#include "engine/MainQueue.h"

namespace host {

namespace {

constexpr size_t kMaxUserId = 64;

bool IsIdCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
}

// The number that ends `text` after `prefix`, or -1.
int NumberAfter(std::string_view text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return -1;
  text.remove_prefix(prefix.size());
  int n = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The digits must reach the end of the text, so "64x", "0" and a number too big for int all give
  // -1.
  return error == std::errc() && end == text.data() + text.size() && n > 0 ? n : -1;
}

struct Rgb {
  uint8_t r, g, b;
};

// A colour of the user's own: the id's hash picks a hue, kept bright enough behind a grey figure.
Rgb ColourFor(std::string_view userId) {
  // FNV-1a over the id's bytes, so the same id gets the same colour on every launch.
  uint32_t h = 2166136261u;
  for (char c : userId) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  const float hue = static_cast<float>(h % 360) / 60.0f;
  // The middle channel of the hue wheel, rising and falling between 0 and 1. A hash remainder of
  // 90 gives hue 1.5 and x 0.5, so case 1 sets r 0.5 and g 1, which become the channels 160, 230
  // and 90.
  const float x = 1 - std::abs(std::fmod(hue, 2.0f) - 1);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0:
      r = 1, g = x;
      break;
    case 1:
      r = x, g = 1;
      break;
    case 2:
      g = 1, b = x;
      break;
    case 3:
      g = x, b = 1;
      break;
    case 4:
      r = x, b = 1;
      break;
    default:
      r = 1, b = x;
      break;
  }
  const auto channel = [](float v) { return static_cast<uint8_t>(90 + v * 140); };
  return {channel(r), channel(g), channel(b)};
}

}  // namespace

// Held by shared_ptr so that queued answers can watch it weakly and notice when the object has
// gone.
struct LocalPictureHttp::State {
  std::unordered_set<RequestId> waiting;
  RequestId next = 1;
};

LocalPictureHttp::LocalPictureHttp(std::string baseURL, std::function<bool()> online)
    : baseURL_(std::move(baseURL)), online_(std::move(online)), state_(std::make_shared<State>()) {}

// With the base in front, "ann/picture?width=800&height=800" gives user "ann" and side 512. The
// outputs are written only on success.
bool LocalPictureHttp::parsePictureURL(std::string_view url, std::string& userId, int& side) const {
  if (baseURL_.empty() || url.substr(0, baseURL_.size()) != baseURL_) return false;
  url.remove_prefix(baseURL_.size());
  const size_t slash = url.find('/');
  // The slash's position is also the id's length, so this refuses empty and overlong ids.
  if (slash == std::string_view::npos || slash == 0 || slash > kMaxUserId) return false;
  const std::string_view id = url.substr(0, slash);
  if (!std::all_of(id.begin(), id.end(), IsIdCharacter)) return false;
  std::string_view query = url.substr(slash);
  const size_t amp = query.find('&');
  if (amp == std::string_view::npos) return false;
  const int width = NumberAfter(query.substr(0, amp), "/picture?width=");
  const int height = NumberAfter(query.substr(amp), "&height=");
  // A bad height is -1 and so differs from a valid width; one comparison covers both.
  if (width < 0 || width != height) return false;
  userId = std::string(id);
  side = std::min(width, kMaxSide);
  return true;
}

std::vector<uint8_t> LocalPictureHttp::drawPicture(std::string_view userId, int side) {
  side = std::clamp(side, 1, kMaxSide);
  const Rgb back = ColourFor(userId);
  const Rgb figure{236, 236, 240};
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side * 3);
  const float s = static_cast<float>(side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // In shares of the side, from the top left: the head a circle, the shoulders half an ellipse.
      const float fx = (x + 0.5f) / s - 0.5f;
      const float fy = (y + 0.5f) / s;
      const float head = fx * fx + (fy - 0.38f) * (fy - 0.38f);
      // The ellipse is centred on the bottom edge and rises to 0.68 of the height; the head, of
      // radius 0.2, ends at 0.58, which leaves a gap for the neck.
      const float sx = fx / 0.36f, sy = (fy - 1.0f) / 0.32f;
      const bool isFigure = head < 0.04f || sx * sx + sy * sy < 1.0f;
      // A soft darkening towards the bottom, so the picture reads as lit from above.
      const float shade = 1.0f - 0.25f * fy;
      const Rgb c = isFigure ? figure : back;
      uint8_t* p = &pixels[(static_cast<size_t>(y) * side + x) * 3];
      p[0] = static_cast<uint8_t>(c.r * shade);
      p[1] = static_cast<uint8_t>(c.g * shade);
      p[2] = static_cast<uint8_t>(c.b * shade);
    }
  }
  engine::Image image;
  std::vector<uint8_t> bytes;
  // Empty bytes mark a failed encoding, which get() turns into status 500.
  if (!image.initRaw(side, side, 3, pixels.data()) || !image.encodePng(bytes)) bytes.clear();
  return bytes;
}

LocalPictureHttp::RequestId LocalPictureHttp::get(const std::string& url, Callback done) {
  const RequestId id = state_->next++;
  state_->waiting.insert(id);
  engine::HttpResponse response;
  std::string userId;
  int side = 0;
  if (online_ && online_() && parsePictureURL(url, userId, side)) {
    response.body = drawPicture(userId, side);
    response.succeeded = !response.body.empty();
    response.status = response.succeeded ? 200 : 500;
  } else {
    response.error = "offline";
  }
  // Answered on a later frame, as a network would.
  engine::MainQueue::shared().post(
      [weak = std::weak_ptr<State>(state_), id, done = std::move(done), response = std::move(response)] {
        std::shared_ptr<State> state = weak.lock();
        // Erasing claims the answer: a cancelled id is no longer there, and the callback is
        // dropped. The id is gone before done runs, so done may call get() or cancel() itself.
        if (!state || state->waiting.erase(id) == 0) return;
        done(response);
      });
  return id;
}

void LocalPictureHttp::cancel(RequestId id) { state_->waiting.erase(id); }

}  // namespace host
