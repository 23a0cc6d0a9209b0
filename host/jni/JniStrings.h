#pragma once
// Texts across the Java boundary. The game's texts are UTF-8; Java's are UTF-16. JNI's own "UTF"
// functions speak a modified UTF-8 (no 4-byte sequences, NUL as two bytes), so a text goes through
// them only when both forms agree; everything else is converted here. Bytes that are not UTF-8
// become U+FFFD, as do unpaired surrogates coming back from Java.
#include <jni.h>

#include <string>
#include <string_view>

namespace host::jni {

// Whether NewStringUTF reads the text exactly as UTF-8 would: valid UTF-8 without NUL and without
// characters outside the Basic Multilingual Plane.
bool IsModifiedUtf8Safe(std::string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// A new local Java string (the caller deletes it), or null when Java is out of memory.
jstring NewJavaString(JNIEnv* env, std::string_view text);
// A Java string as UTF-8; null gives "".
std::string ToUtf8(JNIEnv* env, jstring text);

// A local reference deleted when the scope ends.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  LocalRef(LocalRef&& other) noexcept : env_(other.env_), ref_(other.ref_) { other.ref_ = nullptr; }
  jobject get() const { return ref_; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

}  // namespace host::jni
