#include "host/Links.h"

#include "host/Log.h"

namespace host {

namespace {

std::function<void(const std::string&)>& handler() {
  static std::function<void(const std::string&)> h;
  return h;
}

}  // namespace

void openLink(std::string_view url) {
  trace("openLink \"" + safeText(url, 400) + "\"");
  if (handler()) handler()(std::string(url));
}

void setLinkHandler(std::function<void(const std::string& url)> h) { handler() = std::move(h); }

}  // namespace host
