/*
 * Manages one heap block with an append end and a separate read position. Stores reach it through
 * PrepareWriteAccess, which grows the block when needed, and gets through PrepareReadAccess, which
 * refuses to go past the length. Both return pointers into the block, valid only until a later
 * call replaces it.
 */
#include "framework/DataBuffer.h"

#include <cstring>

DataBuffer::~DataBuffer() { delete[] data_; }

void DataBuffer::Empty() {
  delete[] data_;
  data_ = nullptr;
  capacity_ = length_ = readPos_ = 0;
}

bool DataBuffer::SetReadPos(int pos) {
  // A position equal to the length is allowed and means that nothing is left to read.
  if (pos < 0 || pos > length_) return false;
  readPos_ = pos;
  return true;
}

bool DataBuffer::Resize(int extra) {
  if (extra < 0) extra = 0;
  // The extra bytes count from the length. With 8 bytes in a capacity of 8, 4 more give 16 by
  // doubling, while 20 more give 28.
  int grown = capacity_ == 0 ? 2 : int(float(capacity_) * growthFactor_);
  if (grown < length_ + extra) grown = length_ + extra;
  auto* block = new unsigned char[size_t(grown)];
  if (length_ > 0) std::memcpy(block, data_, size_t(length_));
  delete[] data_;
  data_ = block;
  capacity_ = grown;
  return true;
}

bool DataBuffer::Refit() {
  capacity_ = length_;
  if (length_ == 0) return false;  // the old block stays until the next store replaces it
  auto* block = new unsigned char[size_t(length_)];
  std::memcpy(block, data_, size_t(length_));
  delete[] data_;
  data_ = block;
  return true;
}

unsigned char* DataBuffer::PrepareWriteAccess(int n) {
  if (n < 0) return nullptr;
  // The null test gives even a request for 0 bytes on an empty buffer a real address.
  if (capacity_ < length_ + n || !data_) Resize(n);
  unsigned char* at = data_ + length_;
  length_ += n;
  return at;
}

unsigned char* DataBuffer::PrepareReadAccess(int n) {
  if (n < 0 || length_ < readPos_ + n) return nullptr;
  unsigned char* at = data_ + readPos_;
  readPos_ += n;
  return at;
}

bool DataBuffer::StoreBuffer(const void* bytes, int n) {
  if (!bytes || n <= 0) return true;
  std::memcpy(PrepareWriteAccess(n), bytes, size_t(n));
  return true;
}

// A null text stores just the terminator and reads back as an empty string.
bool DataBuffer::StoreString(const char* text) {
  if (text) StoreBuffer(text, int(std::strlen(text)));
  unsigned char zero = 0;
  return StoreByte(zero);
}

// A 0 byte inside the text is stored as it is, so GetString would stop there.
bool DataBuffer::StoreString(const std::string& text) {
  StoreBuffer(text.data(), int(text.size()));
  unsigned char zero = 0;
  return StoreByte(zero);
}

bool DataBuffer::StoreStringLine(const char* text) {
  if (text) StoreBuffer(text, int(std::strlen(text)));
  unsigned char lineFeed = 10;
  return StoreByte(lineFeed);
}

bool DataBuffer::StoreStringLine(const std::string& text) {
  StoreBuffer(text.data(), int(text.size()));
  unsigned char lineFeed = 10;
  return StoreByte(lineFeed);
}

bool DataBuffer::StoreBuffer(DataBuffer& src) {
  if (src.length_ == 0) return true;
  bool whole = src.readPos_ == 0;
  int n = src.length_ - src.readPos_;
  // Copied out first: src may be this buffer, whose block a store can move.
  std::string bytes(reinterpret_cast<const char*>(src.data_ + src.readPos_), size_t(n));
  // When src is this buffer, its read position now stands at the start of the copy appended next.
  src.readPos_ = src.length_;
  StoreBuffer(bytes.data(), n);
  return whole;
}

bool DataBuffer::GetBool(bool& v) {
  unsigned char byte = 0;
  if (!GetByte(byte)) return false;
  v = byte != 0;  // any stored byte reads as a valid bool
  return true;
}

bool DataBuffer::GetBuffer(void* dst, int n) {
  if (!dst) {
    PrepareReadAccess(n);
    return false;
  }
  const unsigned char* at = PrepareReadAccess(n);
  if (!at) return false;
  if (n > 0) std::memcpy(dst, at, size_t(n));
  return true;
}

bool DataBuffer::GetBuffer(DataBuffer& dst, int n) {
  // Storing into the same buffer could free the block that the source pointer refers to.
  if (&dst == this) return false;
  const unsigned char* at = PrepareReadAccess(n);
  if (!at) return false;
  return dst.StoreBuffer(at, n);
}

bool DataBuffer::GetBuffer(DataBuffer& dst) { return GetBuffer(dst, length_); }

bool DataBuffer::GetString(char* dst, int max) {
  if (!dst || max < 0) return false;
  int stored = 0;
  while (true) {
    // With max 4 and "abcdef", four characters are read but dst gets "abc"; the next read starts
    // at "e".
    if (stored == max) {
      // At the limit the character read last gives way to the terminator.
      dst[stored > 0 ? stored - 1 : 0] = 0;
      return true;
    }
    char c = 0;
    if (!GetChar(c)) {
      dst[stored] = 0;  // never left unterminated
      return false;
    }
    if (c == 0 || c == 10) {
      dst[stored] = 0;
      return true;
    }
    dst[stored++] = c;
  }
}

bool DataBuffer::GetString(std::string& out) {
  out.clear();
  char c = 0;
  while (GetChar(c)) {
    if (c == 0) return true;
    out.push_back(c);
    if (c == 10) return true;
  }
  return false;
}
