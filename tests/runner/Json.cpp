/*
 * A recursive-descent check that moves one index over the text and builds no tree. Each grammar
 * method starts at that index, advances past what it accepts and returns false on a mismatch
 * without moving back, so one failure ends the whole parse. Only the outermost object records its
 * members, as slices of the input; nested ones are merely checked.
 */
#include "Json.h"

#include <cctype>
#include <cstring>

namespace {

class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}

  bool object(std::map<std::string, std::string>* members) {
    if (!eat('{')) return false;
    skip();
    if (eat('}')) return true;
    do {
      skip();
      size_t keyStart = i_;
      // A comma must be followed by another key, so {"a":1,} fails here.
      if (!string()) return false;
      // Cuts off both quotes and leaves escapes undecoded: in {"a":1} keyStart is 1 and i_ is 4,
      // giving substr(2, 1).
      std::string key = s_.substr(keyStart + 1, i_ - keyStart - 2);
      skip();
      if (!eat(':')) return false;
      skip();
      size_t valueStart = i_;
      if (!value()) return false;
      // A repeated key keeps its last value.
      if (members) (*members)[key] = s_.substr(valueStart, i_ - valueStart);
      skip();
    } while (eat(','));
    return eat('}');
  }

  bool atEnd() {
    skip();
    return i_ == s_.size();
  }

 private:
  bool value() {
    if (i_ >= s_.size()) return false;
    char c = s_[i_];
    if (c == '{') return object(nullptr);
    if (c == '[') return array();
    if (c == '"') return string();
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return number();
    // Matches a prefix only: truex leaves the x for the caller, which then finds neither a comma
    // nor a closing bracket.
    for (const char* word : {"true", "false", "null"})
      if (s_.compare(i_, std::strlen(word), word) == 0) {
        i_ += std::strlen(word);
        return true;
      }
    return false;
  }
  bool array() {
    eat('[');
    skip();
    if (eat(']')) return true;
    do {
      skip();
      if (!value()) return false;
      skip();
    } while (eat(','));
    return eat(']');
  }
  bool string() {
    if (!eat('"')) return false;
    while (i_ < s_.size()) {
      // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and refused as control
      // characters below.
      unsigned char c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return false;
      if (c == '\\') {
        if (i_ >= s_.size()) return false;
        char e = s_[i_++];
        if (e == 'u') {
          for (int k = 0; k < 4; ++k)
            if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_++]))) return false;
        } else if (!std::strchr("\"\\/bfnrt", e)) {
          return false;
        }
      }
    }
    return false;
  }
  bool number() {
    eat('-');
    // A leading zero stands alone: 01 stops after the 0.
    if (eat('0')) {
    } else if (!digits()) {
      return false;
    }
    if (eat('.') && !digits()) return false;
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (!eat('+')) eat('-');
      if (!digits()) return false;
    }
    return true;
  }
  bool digits() {
    size_t start = i_;
    while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
    return i_ > start;
  }
  bool eat(char c) {
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  void skip() {
    while (i_ < s_.size() && std::strchr(" \t\r\n", s_[i_])) ++i_;
  }

  // A reference, so the text must outlive the parser.
  const std::string& s_;
  size_t i_ = 0;
};

}  // namespace

std::optional<std::map<std::string, std::string>> parseJsonObject(const std::string& text) {
  Parser p(text);
  std::map<std::string, std::string> members;
  if (!p.object(&members) || !p.atEnd()) return std::nullopt;
  return members;
}
