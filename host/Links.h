#pragma once
// Opening a web or store link, which on the device the host application does. The desktop only
// traces the link (no shell command is ever run); a window that wants to do more sets a handler.
#include <functional>
#include <string>
#include <string_view>

namespace host {

// Main thread. Traces the link and hands it to the handler, if one is set.
void openLink(std::string_view url);
void setLinkHandler(std::function<void(const std::string& url)> handler);

}  // namespace host
