/*
 * Plays a script against the game: it launches the application, runs the lines in order and ends
 * it, returning 0 for a finished script, 2 for a failed launch or line, and stopStatus's value
 * after a stop signal. execute picks the method for a line's first word; frames run and the
 * engine's clock advances on command, without waiting in real time. Answers go to the report
 * stream, problems to standard error. app_ and inBackground_ describe the current application:
 * quit lets it finish normally, crash leaves it undestroyed, and launch can then start another in
 * the same process.
 */
#include "app/Runner.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <limits>
#include <optional>
#include <system_error>
#include <variant>

#include "app/AppFactory.h"
#include "app/RunnerCommands.h"
#include "app/StopSignals.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/KeyValueStore.h"
#include "engine/MainQueue.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/Window.h"
#include "framework/UserStore.h"
#ifdef GUSHMORE_HAVE_SDL
#include "engine/sdl/Offscreen.h"
#endif

namespace {

constexpr double kFrameTime = 1.0 / 60.0;

// Flushed after each line, so that a program reading the output through a pipe sees an answer as
// soon as its command has run. The text is written by length, so a zero byte in it does not cut it
// short.
void printLine(std::FILE* f, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fputc('\n', f);
  std::fflush(f);
}

// Decimal numbers only: no hex, no "inf" or "nan", nothing after the number.
bool parseNumber(const std::string& s, double& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  // from_chars does not take a leading plus, so it is stepped over here: "+5" reads as 5, and a
  // lone "+" is refused by the next test.
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  // The format leaves out hexadecimal, but from_chars still reads "inf" and "nan", which the
  // finite test refuses. The end test refuses "1.5s".
  auto [end, ec] = std::from_chars(b, e, out, std::chars_format::fixed | std::chars_format::scientific);
  return ec == std::errc() && end == e && std::isfinite(out);
}

// A whole number with an optional plus; a fraction, an exponent, trailing text or a value beyond
// long long fails.
bool parseWhole(const std::string& s, long long& out) {
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  if (b == e) return false;
  auto [end, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && end == e;
}

bool parseInt(const std::string& s, int& out) {
  long long v = 0;
  // Read as a long long first, so a value such as 3000000000 is refused instead of being cut to
  // another int. out is written only on success.
  if (!parseWhole(s, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return false;
  out = static_cast<int>(v);
  return true;
}

// Window pixels; far outside any window is a mistake in the script.
bool parseCoordinate(const std::string& s, double& out) {
  return parseNumber(s, out) && std::fabs(out) <= 1e6;
}

// What a message may show of a script's text: bytes that do not print as \xHH, and at most
// kMaxShown characters, so that a huge or binary line makes a short readable message.
constexpr size_t kMaxShown = 200;
std::string printableExcerpt(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    // The length is tested before a byte is added, so an escape of four characters can begin at
    // 199 and end at 203; the dots come after that.
    if (out.size() >= kMaxShown) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

// Gives false in every case, so that a caller can set the message and fail in a single return;
// wrongArgs works the same way.
bool badNumber(const std::string& what, const std::string& text, std::string& error) {
  error = "bad " + what + " \"" + text + "\"";
  return false;
}

bool wrongArgs(const std::string& usage, std::string& error) {
  error = "usage: " + usage;
  return false;
}

// JSON text for the tree dump.
void appendJsonString(std::string& out, const std::string& s) {
  out += '"';
  // Taken as unsigned, so bytes from 0x80 up are not negative and do not pass for control
  // characters below; they are copied as they are, which keeps UTF-8 text whole.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

void appendJsonNumber(std::string& out, float v) {
  // JSON has no way to write infinity or "not a number", and one such word would make the whole
  // line unreadable to a parser.
  if (!std::isfinite(v)) {
    out += "null";
    return;
  }
  // Negative zero compares equal to zero, so this replaces it with the positive one.
  if (v == 0) v = 0;  // no "-0"
  char buf[32];
  // The shortest text that reads back as the same float, so 0.1f is written as 0.1 whatever the
  // locale.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, ec == std::errc() ? end : buf);
}

// Begins with a comma, so it can only follow another member of the object.
void appendPair(std::string& out, const char* key, float a, float b) {
  out += ",\"";
  out += key;
  out += "\":[";
  appendJsonNumber(out, a);
  out += ',';
  appendJsonNumber(out, b);
  out += ']';
}

// Goes by the end of the type's name: a node type whose name ends in "Label" is taken to show
// text, so a new text type needs such a name to be dumped as one.
bool showsText(const engine::Node* n) {
  std::string type = n->typeName();
  return type.size() >= 5 && type.compare(type.size() - 5, 5, "Label") == 0;
}

// Writes one JSON object per line, a node before its children and the children in child order. A
// reader rebuilds the tree from depth alone, so this order matters. Hidden nodes are dumped too,
// with visible false.
void dumpTree(std::FILE* out, const engine::Node* n, int depth) {
  std::string line = "{\"depth\":" + std::to_string(depth) + ",\"type\":";
  appendJsonString(line, n->typeName());
  line += ",\"tag\":" + std::to_string(n->getTag());
  // A label's text is written even when it is empty, so a script can tell an empty label from a
  // node of another kind; other nodes get a picture only when they describe one.
  std::string content = n->describeContent();
  if (showsText(n)) {
    line += ",\"text\":";
    appendJsonString(line, content);
  } else if (!content.empty()) {
    line += ",\"picture\":";
    appendJsonString(line, content);
  }
  appendPair(line, "position", n->getPositionX(), n->getPositionY());
  appendPair(line, "size", n->getContentSize().width, n->getContentSize().height);
  appendPair(line, "scale", n->getScaleX(), n->getScaleY());
  line += n->isVisible() ? ",\"visible\":true" : ",\"visible\":false";
  line += ",\"opacity\":" + std::to_string(n->getOpacity());
  line += ",\"rotation\":";
  appendJsonNumber(line, n->getRotation());
  // The cast is null for a node that is no sprite, and both flips are then false.
  const auto* sprite = dynamic_cast<const engine::Sprite*>(n);
  line += ",\"flip\":[";
  line += sprite && sprite->isFlippedX() ? "true," : "false,";
  line += sprite && sprite->isFlippedY() ? "true]" : "false]";
  const engine::Color3B& colour = n->getColor();
  line += ",\"color\":[" + std::to_string(colour.r) + "," + std::to_string(colour.g) + "," +
          std::to_string(colour.b) + "]";
  // Only buttons carry the enabled member; its absence means that the node is not a button.
  if (const auto* item = dynamic_cast<const engine::Button*>(n))
    line += item->isEnabled() ? ",\"enabled\":true" : ",\"enabled\":false";
  // Where the node stands and what it covers in the window, through every transform above it.
  const engine::Affine toWorld = n->nodeToWorld();
  const engine::Size size = n->getContentSize();
  // The anchor point is a fraction of the size: with 0.5, 0.5 and a size of 100 by 40 the local
  // point is 50, 20, which the transform then places in the world.
  const engine::Vec2 anchor =
      toWorld.apply({n->getAnchorPoint().x * size.width, n->getAnchorPoint().y * size.height});
  appendPair(line, "anchor", anchor.x, anchor.y);
  const engine::Rect box = engine::boundsOf(toWorld, {0, 0, size.width, size.height});
  line += ",\"box\":[";
  // Each edge is followed by a comma, and the last comma is then turned into the closing bracket.
  for (float edge : {box.minX(), box.minY(), box.maxX(), box.maxY()}) {
    appendJsonNumber(line, edge);
    line += ',';
  }
  line.back() = ']';
  line += "}";
  printLine(out, line);
  for (const engine::Node* c : n->getChildren()) dumpTree(out, c, depth + 1);
}

bool visibleWithAncestors(const engine::Node* n) {
  // Begins with the node itself and ends past the root, whose parent is null; one hidden ancestor
  // hides all below it.
  for (; n; n = n->getParent())
    if (!n->isVisible()) return false;
  return true;
}

// First node in child order (depth first) under screen with the tag, visible up to the root and with
// its centre inside the window.
const engine::Node* findPressable(const engine::Node* screen, int tag, engine::Vec2& centre) {
  engine::Size window = engine::Window::shared().visibleSize();
  // The screen itself is not a candidate, only what is below it. A node with the right tag that is
  // hidden or off the window is passed over and the search goes on through its children and
  // siblings, so the same tag may be used twice. centre is set only when a node is found.
  for (const engine::Node* c : screen->getChildren()) {
    if (c->getTag() == tag && visibleWithAncestors(c)) {
      engine::Size s = c->getContentSize();
      engine::Vec2 p = c->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
      if (p.x >= 0 && p.x <= window.width && p.y >= 0 && p.y <= window.height) {
        centre = p;
        return c;
      }
    }
    if (const engine::Node* found = findPressable(c, tag, centre)) return found;
  }
  return nullptr;
}

// The longest script line the runner reads; a longer one (a file that never ends a line) stops
// the script instead of filling the memory.
constexpr size_t kMaxScriptLine = size_t{1} << 20;

enum class LineRead { Line, End, TooLong };

// The next line without its newline, as std::getline gives it, but never longer than
// kMaxScriptLine. A failed read (a stop signal in the wait) ends the script as its end does.
LineRead readScriptLine(std::istream& in, std::string& line) {
  line.clear();
  // Bytes are taken from the buffer directly, which leaves the stream's own state flags untouched;
  // the end of input is known only from the value returned here.
  std::streambuf* buffer = in.rdbuf();
  if (!buffer) return LineRead::End;
  for (;;) {
    // An int, so that the end-of-input value stays apart from a byte of 0xff.
    const int c = buffer->sbumpc();
    // Text before the end of input counts as a line even without a newline; End means that nothing
    // at all was read.
    if (c == std::char_traits<char>::eof()) return line.empty() ? LineRead::End : LineRead::Line;
    if (c == '\n') return LineRead::Line;
    // Tested before the byte is added: a line of exactly kMaxScriptLine bytes is accepted when its
    // newline follows, one more byte is not.
    if (line.size() == kMaxScriptLine) return LineRead::TooLong;
    line += static_cast<char>(c);
  }
}

// Applications that "crashed" stay here undestroyed, so that nothing they would do on the way out
// (saving above all) happens. Reachable, so leak checkers do not count them.
std::vector<engine::Application*>& graveyard() {
  // The vector is allocated and not freed, so it stays valid until the process ends, even while
  // static objects are being destroyed.
  static auto* apps = new std::vector<engine::Application*>();
  return *apps;
}

}  // namespace

// Splits a line at white space. A # starts a comment only at the beginning of a word: "echo a#b #
// note" gives the words echo and a#b. withoutComment, when asked for, gets the line up to the
// comment with its inner spacing kept and the spaces at its end removed, for commands that take
// the rest of the line as text.
std::vector<std::string> splitScriptLine(const std::string& line, std::string* withoutComment) {
  std::vector<std::string> words;
  size_t i = 0, n = line.size();
  size_t cut = n;
  while (i < n) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= n) break;
    if (line[i] == '#') {
      cut = i;
      break;
    }
    size_t start = i;
    while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    words.push_back(line.substr(start, i - start));
  }
  if (withoutComment) {
    *withoutComment = line.substr(0, cut);
    while (!withoutComment->empty() && std::isspace(static_cast<unsigned char>(withoutComment->back())))
      withoutComment->pop_back();
  }
  return words;
}

// Skips count words and the space after them and gives the rest unchanged: for "set k string a  b"
// and 3 that is "a  b", both spaces kept. With fewer words i stops at the end of the line and the
// result is empty.
std::string restAfterWords(const std::string& line, size_t count) {
  size_t i = 0, n = line.size();
  for (size_t w = 0; w < count; ++w) {
    while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  return line.substr(i);
}

// The report stream is only borrowed: it must stay open as long as the runner, which does not
// close it.
Runner::Runner(const Options& options, std::FILE* report) : options_(options), report_(report) {}

Runner::~Runner() {
  // An application still running when the runner goes is quit in the ordinary way, so that it gets
  // its chance to save.
  if (app_) quit();
}

std::string Runner::settingsPath() const { return options_.dataDir + "/settings.sqlite"; }

int Runner::run(std::istream& script) {
  std::string error;
  if (!launch(error)) {
    printLine(stderr, "gushmore: " + error);
    return 2;
  }
  std::string raw;
  int lineNumber = 0;
  // A stop signal ends a wait for the next line (the read fails) and is seen between lines; a line
  // read in part when it came is not run.
  for (LineRead read; !stopSignal() && (read = readScriptLine(script, raw)) != LineRead::End;) {
    if (stopSignal()) break;
    ++lineNumber;
    if (read == LineRead::TooLong) {
      printLine(stderr, "gushmore: script line " + std::to_string(lineNumber) + ": the line is longer than " +
                            std::to_string(kMaxScriptLine) + " bytes");
      quit();
      return 2;
    }
    // Scripts with Windows line ends work too: the carriage return left by the reading is dropped.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::string line;
    std::vector<std::string> words = splitScriptLine(raw, &line);
    // Blank lines and lines with only a comment do nothing, but they have been counted, so the
    // number in a message matches the one in an editor.
    if (words.empty()) continue;
    error.clear();
    if (!execute(words, line, error)) {
      printLine(stderr,
                "gushmore: script line " + std::to_string(lineNumber) + ": " + printableExcerpt(error));
      // A failed line ends the script, yet the game is still quit in the ordinary way before the
      // status is returned.
      quit();
      return 2;
    }
  }
  // Also reached at the ordinary end of the script: a signal that came during the last command
  // still decides the message and the status.
  if (int signal = stopSignal()) {
    printLine(stderr, "gushmore: stopped by signal " + std::to_string(signal) + "; the game saves and quits");
    quit();
    return stopStatus(signal);
  }
  quit();
  return 0;
}

// Used for the first start and again after restart and crash. The data folder and the frame size
// are set before the application is made, so that they are in place when its constructor and its
// launch code run.
bool Runner::launch(std::string& error) {
  std::error_code ec;
  // Makes missing parent folders too; a folder that is already there is not an error.
  std::filesystem::create_directories(options_.dataDir, ec);
  if (ec) {
    error = "cannot make the data folder " + options_.dataDir + ": " + ec.message();
    return false;
  }
  if (!engine::Files::shared().setWritablePath(options_.dataDir)) {
    error = "cannot use the data folder " + options_.dataDir;
    return false;
  }
  engine::Window::shared().setFrameSize(
      engine::Size(static_cast<float>(options_.frameWidth), static_cast<float>(options_.frameHeight)));
  app_ = options_.demo ? makeDemoApplication(options_) : appFactory()(options_);
  // Reset here, so that a restart after a background command does not leave the new application
  // marked as being in the background.
  inBackground_ = false;
  if (!app_) {
    error = "the application could not be made";
    return false;
  }
  if (!app_->applicationDidFinishLaunching()) {
    error = "the application did not launch";
    // A launch that failed goes straight to the teardown, without the endApplication step an
    // ordinary quit has.
    tearDown();
    return false;
  }
  return true;
}

// The order matters: the application is told to end, the work it posted runs while it still
// exists, and only then is it torn down. Does nothing when there is no application.
void Runner::quit() {
  if (!app_) return;
  endApplication(*app_, inBackground_);
  // Work posted before the quit runs, as the last frame of a real run would have run it.
  engine::MainQueue::shared().drain();
  tearDown();
}

void Runner::crash() {
  if (!app_) return;
  // A save that started is complete once it is on disk: the writer finishes it first.
  engine::KeyValueStore::waitForAllWrites();
  // release empties app_ before the teardown, so the application's destructor does not run and
  // tearDown works with an empty pointer.
  graveyard().push_back(app_.release());
  tearDown();
}

void Runner::tearDown() { tearDownApplication(app_); }

// The clock moves first, so the frame sees the time after its step.
void Runner::frame(double dt) {
  engine::Clock::shared().advance(dt);
  engine::Director::shared().runFrame(engine::Clock::shared().now());
}

// x and y are window pixels. The finger goes down, a frame runs, it goes up and another frame
// runs, so the game sees the pressed state for one frame and one tap takes 1/30 of a second of
// game time.
void Runner::tapAt(double x, double y, int id) {
  engine::Vec2 p =
      engine::Window::shared().pixelToDesign(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
  engine::TouchDispatcher::shared().touchesBegan(id, p);
  frame(kFrameTime);
  engine::TouchDispatcher::shared().touchesEnded(id, p);
  frame(kFrameTime);
}

// Needs at least one word; run skips empty lines for that reason. The built-in names are tried
// before the registered commands, so a registered command cannot replace one of them.
bool Runner::execute(const std::vector<std::string>& w, const std::string& line, std::string& error) {
  const std::string& cmd = w[0];
  // True when the command stands alone; otherwise it puts the usage in error and gives false.
  auto noArgs = [&](const char* usage) { return w.size() == 1 || wrongArgs(usage, error); };
  if (cmd == "frames") return cmdFrames(w, error);
  if (cmd == "seconds") return cmdSeconds(w, error);
  if (cmd == "sleep") return cmdSleep(w, error);
  if (cmd == "touch") return cmdTouch(w, error);
  if (cmd == "tap") return cmdTap(w, error);
  if (cmd == "press") return cmdPress(w, error);
  if (cmd == "get") return cmdGet(w, error);
  if (cmd == "set") return cmdSet(w, line, error);
  if (cmd == "menus") return cmdMenus(w, error);
  if (cmd == "tree") return cmdTree(w, error);
  if (cmd == "screenshot") return cmdScreenshot(w, line, error);
  if (cmd == "clock") {
    if (!noArgs("clock")) return false;
    char buf[64];
    std::snprintf(buf, sizeof buf, "clock=%.6f", engine::Clock::shared().now());
    printLine(report_, buf);
    return true;
  }
  if (cmd == "echo") {
    printLine(report_, restAfterWords(line, 1));
    return true;
  }
  if (cmd == "background") {
    if (!noArgs("background")) return false;
    // Fingers still down are lost with the window, as on a phone.
    engine::TouchDispatcher::shared().cancelAll();
    // The frame loop is stopped and the flag set before the application hears of it, the same
    // order as in foreground. quit later passes the flag to endApplication, which must know the
    // state the application is in.
    engine::Director::shared().stopAnimation();
    inBackground_ = true;
    app_->applicationDidEnterBackground();
    return true;
  }
  if (cmd == "foreground") {
    if (!noArgs("foreground")) return false;
    engine::Director::shared().startAnimation();
    inBackground_ = false;
    app_->applicationWillEnterForeground();
    return true;
  }
  if (cmd == "restart" || cmd == "crash") {
    if (!noArgs(cmd == "restart" ? "restart" : "crash")) return false;
    if (cmd == "restart")
      quit();
    else
      crash();
    // The new application gets the same options and data folder, so it finds what the last one
    // wrote there. If it cannot start, this line fails and the script ends.
    return launch(error);
  }
  if (RunnerCommand fn = findRunnerCommand(cmd)) {
    std::string out, err;
    // The command gets its arguments without its own name, so its args[0] is the script line's
    // second word.
    std::vector<std::string> args(w.begin() + 1, w.end());
    bool ok = fn(args, out, err);
    // What the command had to say is printed whether it succeeded or not.
    if (!out.empty()) printLine(report_, out);
    if (ok) {
      // Success with a message is a notice: it goes to standard error and the script continues.
      if (!err.empty()) printLine(stderr, err);
      return true;
    }
    error = err.empty() ? cmd + " failed" : err;
    return false;
  }
  error = "unknown command \"" + cmd + "\"";
  return false;
}

bool Runner::cmdFrames(const std::vector<std::string>& w, std::string& error) {
  if (w.size() < 2 || w.size() > 3) return wrongArgs("frames N [DT]", error);
  long long n = 0;
  if (!parseWhole(w[1], n) || n < 0 || n > 100000000) return badNumber("frame count", w[1], error);
  double dt = kFrameTime;
  // A frame time of 0 is allowed: frames then run while the clock stands still.
  if (w.size() == 3 && (!parseNumber(w[2], dt) || dt < 0 || dt > 1e6))
    return badNumber("frame time", w[2], error);
  // The signal is looked at before each frame, so a long run can be stopped; the command still
  // succeeds, and run then sees the signal and quits the game.
  for (long long i = 0; i < n && !stopSignal(); ++i) frame(dt);
  return true;
}

// Time given in seconds is run in frames of 1/60: 0.5 gives 30 frames, and 0.51 is 30.6 frames and
// so gives 31.
bool Runner::cmdSeconds(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 2) return wrongArgs("seconds S", error);
  double s = 0;
  if (!parseNumber(w[1], s) || s < 0 || s > 1e6) return badNumber("number of seconds", w[1], error);
  // Whole frames until S has passed; the small allowance keeps 1.0 at exactly 60 frames.
  long long n = static_cast<long long>(std::ceil(s / kFrameTime - 1e-6));
  for (long long i = 0; i < n && !stopSignal(); ++i) frame(kFrameTime);
  return true;
}

bool Runner::cmdSleep(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 2) return wrongArgs("sleep S", error);
  double s = 0;
  if (!parseNumber(w[1], s) || s < 0) return badNumber("number of seconds", w[1], error);
  // The clock jumps without a frame and without any real waiting; the next frame sees the whole
  // gap at once.
  engine::Clock::shared().advance(s);
  return true;
}

// Sends one touch event and runs no frame, so the script needs frames between down and up if the
// game is to see them apart. The ID tells fingers apart; without one it is 0, the same finger that
// tap and press use.
bool Runner::cmdTouch(const std::vector<std::string>& w, std::string& error) {
  const char* usage = "touch down|move|up|cancel X Y [ID]";
  if (w.size() < 4 || w.size() > 5) return wrongArgs(usage, error);
  double x = 0, y = 0;
  int id = 0;
  if (!parseCoordinate(w[2], x)) return badNumber("x", w[2], error);
  if (!parseCoordinate(w[3], y)) return badNumber("y", w[3], error);
  if (w.size() == 5 && !parseInt(w[4], id)) return badNumber("touch id", w[4], error);
  engine::Vec2 p =
      engine::Window::shared().pixelToDesign(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
  auto& d = engine::TouchDispatcher::shared();
  if (w[1] == "down")
    d.touchesBegan(id, p);
  else if (w[1] == "move")
    d.touchesMoved(id, p);
  else if (w[1] == "up")
    d.touchesEnded(id, p);
  else if (w[1] == "cancel")
    d.touchesCancelled(id, p);
  else
    return wrongArgs(usage, error);
  return true;
}

bool Runner::cmdTap(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 3) return wrongArgs("tap X Y", error);
  double x = 0, y = 0;
  if (!parseCoordinate(w[1], x)) return badNumber("x", w[1], error);
  if (!parseCoordinate(w[2], y)) return badNumber("y", w[2], error);
  tapAt(x, y, 0);
  return true;
}

// Finds a node by its tag on the screen whose tag is the menu id, then taps the window where the
// node's centre is. The tap goes to that position, not to the node itself.
bool Runner::cmdPress(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 3) return wrongArgs("press MENU TAG", error);
  int menu = 0, tag = 0;
  if (!parseInt(w[1], menu)) return badNumber("menu id", w[1], error);
  if (!parseInt(w[2], tag)) return badNumber("tag", w[2], error);
  // The scene may be null and the screen may not be there; both end in the same message as a
  // missing node.
  const engine::Node* scene = engine::Director::shared().getRunningScene();
  const engine::Node* screen = scene ? scene->getChildByTag(menu) : nullptr;
  engine::Vec2 centre;
  if (!screen || !findPressable(screen, tag, centre)) {
    printLine(stderr, "press: no node");
    error = "no node with tag " + w[2] + " to press on screen " + w[1];
    return false;
  }
  // The centre is in design coordinates while tapAt takes pixels and converts them back, so it is
  // turned into pixels here.
  engine::Vec2 pixel = engine::Window::shared().designToPixel(centre);
  tapAt(pixel.x, pixel.y, 0);
  return true;
}

bool Runner::cmdGet(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 2) return wrongArgs("get KEY", error);
  // A store of its own, opened now, sees exactly what was flushed to disk (once the saves started
  // are written).
  engine::KeyValueStore::waitForAllWrites();
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::open(settingsPath());
  if (!store) {
    error = "cannot open " + settingsPath();
    return false;
  }
  // A key that is not there is no failure: it prints as <absent>.
  std::optional<engine::KeyValueStore::Value> v = store->find(w[1]);
  std::string text = "<absent>";
  if (v) {
    char buf[64];
    // The case numbers follow the order of the types in Value: bool, int, float, double, then
    // text. If that order changes, these cases must change with it, or std::get throws.
    switch (v->index()) {
      case 0:
        text = std::get<bool>(*v) ? "true" : "false";
        break;
      case 1:
        text = std::to_string(std::get<int>(*v));
        break;
      case 2:
        // Nine significant digits are enough to tell any two floats apart, so 0.1f prints as
        // 0.100000001.
        std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(std::get<float>(*v)));
        text = buf;
        break;
      case 3:
        std::snprintf(buf, sizeof buf, "%f", std::get<double>(*v));
        text = buf;
        break;
      default:
        text = std::get<std::string>(*v);
        break;
    }
  }
  printLine(report_, w[1] + "=" + text);
  return true;
}

bool Runner::cmdSet(const std::vector<std::string>& w, const std::string& line, std::string& error) {
  const char* usage = "set KEY bool|int|float|double|string VALUE";
  // Only a string may have more than one word, or none at all: "set k string" stores an empty
  // text.
  if (w.size() < 3 || (w[2] != "string" && w.size() != 4)) return wrongArgs(usage, error);
  const std::string& key = w[1];
  const std::string& type = w[2];
  // After the saves started, so that none of them writes over this.
  engine::KeyValueStore::waitForAllWrites();
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::open(settingsPath());
  if (!store) {
    error = "cannot open " + settingsPath();
    return false;
  }
  if (type == "bool") {
    if (w[3] == "true" || w[3] == "1")
      store->setBool(key, true);
    else if (w[3] == "false" || w[3] == "0")
      store->setBool(key, false);
    else
      return badNumber("bool (true or false)", w[3], error);
  } else if (type == "int") {
    int v = 0;
    if (!parseInt(w[3], v)) return badNumber("int", w[3], error);
    store->setInt(key, v);
  } else if (type == "float" || type == "double") {
    double v = 0;
    if (!parseNumber(w[3], v)) return badNumber(type, w[3], error);
    if (type == "float") {
      // A double beyond the float's range cannot be converted with a defined result, so it is
      // refused before the cast.
      if (std::fabs(v) > std::numeric_limits<float>::max()) return badNumber("float", w[3], error);
      store->setFloat(key, static_cast<float>(v));
    } else {
      // As the game keeps a double: its six-decimal text, which is what its getter reads.
      store->setString(key, UserStore::DoubleToText(v));
    }
  } else if (type == "string") {
    // The text is taken from the line, not from the words, so the spaces inside it stay as typed.
    store->setString(key, restAfterWords(line, 3));
  } else {
    return wrongArgs(usage, error);
  }
  // Written out before the command ends, so that a get or restart on the next line, which reads
  // from disk, finds the value.
  if (!store->flush()) {
    error = "cannot write " + settingsPath();
    return false;
  }
  return true;
}

bool Runner::cmdMenus(const std::vector<std::string>& w, std::string& error) {
  if (w.size() != 1) return wrongArgs("menus", error);
  // -1 means no screen; both stay so in the demo or when no hook is set.
  std::pair<int, int> ids{-1, -1};
  if (MenusHook hook = menusHook(); hook && !options_.demo) ids = hook();
  printLine(report_, "menus full=" + std::to_string(ids.first) + " overlay=" + std::to_string(ids.second));
  return true;
}

bool Runner::cmdTree(const std::vector<std::string>& w, std::string& error) {
  if (w.size() > 2) return wrongArgs("tree [MENU]", error);
  const engine::Node* root = engine::Director::shared().getRunningScene();
  if (w.size() == 2) {
    int menu = 0;
    if (!parseInt(w[1], menu)) return badNumber("menu id", w[1], error);
    // A menu id that is not on the scene fails the line, whereas a plain tree with no running
    // scene prints nothing and succeeds.
    root = root ? root->getChildByTag(menu) : nullptr;
    if (!root) {
      error = "no screen with menu id " + w[1];
      return false;
    }
  }
  if (root) dumpTree(report_, root, 0);
  return true;
}

bool Runner::cmdScreenshot(const std::vector<std::string>& w, const std::string& line, std::string& error) {
  if (w.size() < 2) return wrongArgs("screenshot FILE", error);
  // The rest of the line is the file name, so it may have spaces in it.
  std::string file = restAfterWords(line, 1);
#ifdef GUSHMORE_HAVE_SDL
  // Pictures are decoded from the first screenshot on; until then nothing needs their pixels.
  engine::offscreenRendererName();
  engine::TextureCache::shared().setHeadless(false);
  engine::Node* scene = engine::Director::shared().getRunningScene();
  if (scene && engine::saveScreenshotPng(scene, options_.frameWidth, options_.frameHeight, file))
    printLine(report_, "screenshot " + file);
  else
    printLine(stderr, "screenshot: could not save " + file);
#else
  // Keeps the compiler from warning about a variable that this build does not use.
  static_cast<void>(file);
  printLine(stderr, "screenshot: not available");
#endif
  // A picture that could not be made is only reported on standard error, so the same script also
  // runs to its end on a build without SDL.
  return true;
}
