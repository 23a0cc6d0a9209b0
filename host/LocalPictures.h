#pragma once
// The local social network's picture address on the desktop. A user's picture asked for at the
// network's address (base + user id + "/picture?width=N&height=N") is answered with one the network
// draws, a head and shoulders on a colour of the user's own, so a profile picture takes the path it
// takes on a phone: the address, the download, the cache file and the load. While nobody is logged
// in to the network, and for every other address, a request fails as offline, on a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Http.h"

namespace host {

class LocalPictureHttp : public engine::Http {
 public:
  // The largest picture drawn, in pixels a side; larger asks get this size.
  static constexpr int kMaxSide = 512;

  LocalPictureHttp(std::string baseURL, std::function<bool()> online);
  RequestId get(const std::string& url, Callback done) override;
  void cancel(RequestId id) override;

  // The user id and the size in pixels a picture address asks for; false for any other address.
  bool parsePictureURL(std::string_view url, std::string& userId, int& side) const;
  // The picture the network draws for a user, side pixels square, as PNG bytes.
  static std::vector<uint8_t> drawPicture(std::string_view userId, int side);

 private:
  struct State;
  std::string baseURL_;
  std::function<bool()> online_;
  std::shared_ptr<State> state_;
};

}  // namespace host
