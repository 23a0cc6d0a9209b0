#pragma once
// A growable byte buffer: values are appended at the end ("store") and read back in order from a
// read position ("get"). Values are copied as their in-memory bytes (the host's byte order, packed).
// Invariant: 0 <= read position <= length <= capacity.
#include <string>

class DataBuffer {
 public:
  DataBuffer() = default;
  DataBuffer(const DataBuffer&) = delete;
  DataBuffer& operator=(const DataBuffer&) = delete;
  virtual ~DataBuffer();

  // --- management ---
  void Empty();
  void BeginWriting() { length_ = 0; }
  bool SetReadPos(int pos);
  bool Resize(int extra);
  bool Refit();
  // Room for n more bytes at the end: the length grows by n; null for a negative n.
  unsigned char* PrepareWriteAccess(int n);
  // The next n bytes, or null (and the read position unchanged) when fewer remain.
  unsigned char* PrepareReadAccess(int n);

  int GetCapacity() const { return capacity_; }
  int GetLength() const { return length_; }
  int GetReadPos() const { return readPos_; }
  const unsigned char* GetData() const { return data_; }

  // --- stores (append; true) ---
  bool StoreByte(unsigned char& v) { return StoreValue(v); }
  bool StoreChar(char& v) { return StoreValue(v); }
  bool StoreBool(bool& v) { return StoreValue(v); }
  bool StoreShort(short& v) { return StoreValue(v); }
  bool StoreUShort(unsigned short& v) { return StoreValue(v); }
  bool StoreLong(int& v) { return StoreValue(v); }
  bool StoreULong(unsigned int& v) { return StoreValue(v); }
  bool StoreLong64(long long& v) { return StoreValue(v); }
  bool StoreFloat(float& v) { return StoreValue(v); }
  bool StoreDouble(double& v) { return StoreValue(v); }
  bool StoreBuffer(const void* bytes, int n);
  bool StoreString(const char* text);
  bool StoreString(const std::string& text);
  bool StoreStringLine(const char* text);
  bool StoreStringLine(const std::string& text);
  // The bytes of src from its read position on; src's read position moves to its end. True when src
  // was empty or its whole length was copied.
  bool StoreBuffer(DataBuffer& src);

  // --- gets (false, nothing changed, when too few bytes remain) ---
  bool GetByte(unsigned char& v) { return GetValue(v); }
  bool GetChar(char& v) { return GetValue(v); }
  bool GetBool(bool& v);
  bool GetShort(short& v) { return GetValue(v); }
  bool GetUShort(unsigned short& v) { return GetValue(v); }
  bool GetLong(int& v) { return GetValue(v); }
  bool GetULong(unsigned int& v) { return GetValue(v); }
  bool GetLong64(long long& v) { return GetValue(v); }
  bool GetFloat(float& v) { return GetValue(v); }
  bool GetDouble(double& v) { return GetValue(v); }
  // A null dst skips the n bytes and answers false.
  bool GetBuffer(void* dst, int n);
  bool GetBuffer(DataBuffer& dst, int n);
  bool GetBuffer(DataBuffer& dst);

  // Up to a 0 byte, a line feed or max characters; dst must hold max + 1 bytes and is always
  // terminated, also when the data runs out (then false).
  bool GetString(char* dst, int max);
  // Up to and including a line feed, or up to a 0 byte (not added); false when the data runs out.
  bool GetString(std::string& out);

 private:
  template <class T>
  bool StoreValue(const T& v) {
    return StoreBuffer(&v, int(sizeof(T)));
  }
  template <class T>
  bool GetValue(T& v) {
    return GetBuffer(&v, int(sizeof(T)));
  }

  int capacity_ = 0;
  int length_ = 0;
  int readPos_ = 0;
  unsigned char* data_ = nullptr;
  float growthFactor_ = 2.0f;
};
