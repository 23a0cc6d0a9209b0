#pragma once
// Opening a web or store link, which on the device the host application does. Every link is traced
// and recorded (the runner's `host last openLink`); a window that can do more sets a handler, e.g.
// the desktop's URL opener. No shell command is ever run.
#include <functional>
#include <string>
#include <string_view>

namespace host {

// Main thread. Traces and records the link and hands it to the handler, if one is set.
void openLink(std::string_view url);
void setLinkHandler(std::function<void(const std::string& url)> handler);
// True while a handler is set (the window's); headless a link is only traced and recorded.
bool hasLinkHandler();

// RFC 3986 percent-encoding: letters, digits and "-._~" stay, every other byte becomes %XX.
std::string percentEncode(std::string_view text);

// The "mailto:" link of an e-mail, every part percent-encoded.
std::string mailtoLink(std::string_view recipient, std::string_view subject, std::string_view body);

// Opens the link with the desktop's URL opener (xdg-open, looked up on PATH) as a child process
// with the link as its one argument. False when there is no opener, the link could be read as an
// option or holds control characters, or the process could not start. Finished openers are reaped
// on the main queue for a few seconds and at the next call. When the link cannot be opened (false,
// or an opener that ends in failure), the stand-ins' notice tells the player so.
bool openWithDesktopOpener(const std::string& url);

}  // namespace host
