// The byte buffer: growth, stores and gets of every type, text reads and reads past the end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/DataBuffer.h"

// Checks a growable byte buffer that appends at its end and reads from a separate position. Reads
// consume bytes in the order they were stored, so a caller must mirror the sequence of stores.
// Each test builds its own buffers and moves the read position itself where it needs to read
// again. Here five single bytes take the capacity through 2, 4 and 8, and Refit then trims it to
// the length, reporting false for a buffer that holds nothing.
TEST(DataBufferTest, GrowsByDoublingFromTwo) {
  DataBuffer b;
  std::vector<int> capacities;
  for (unsigned char i = 0; i < 5; ++i) {
    b.StoreByte(i);
    capacities.push_back(b.GetCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{2, 2, 4, 4, 8}));
  EXPECT_EQ(b.GetLength(), 5);
  EXPECT_TRUE(b.Refit());
  EXPECT_EQ(b.GetCapacity(), 5);
  DataBuffer empty;
  EXPECT_FALSE(empty.Refit());
}

TEST(DataBufferTest, EveryTypeReadsBackInOrder) {
  DataBuffer b;
  unsigned char byte = 200;
  char ch = -5;
  bool flag = true;
  short s = -1234;
  unsigned short us = 54321;
  int l = -123456789;
  unsigned int ul = 4000000000u;
  long long l64 = -1234567890123LL;
  float f = 3.25f;
  double d = -2.5e100;
  b.StoreByte(byte), b.StoreChar(ch), b.StoreBool(flag), b.StoreShort(s), b.StoreUShort(us);
  b.StoreLong(l), b.StoreULong(ul), b.StoreLong64(l64), b.StoreFloat(f), b.StoreDouble(d);
  b.StoreString(std::string("hi"));
  b.StoreStringLine("yo");
  const char raw[3] = {1, 2, 3};
  b.StoreBuffer(raw, 3);
  // The fields are packed without padding: 35 bytes of numbers, then three for each text with its
  // end mark and three raw bytes, 44 in all.
  EXPECT_EQ(b.GetLength(), 1 + 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 3 + 3 + 3);

  unsigned char byte2 = 0;
  char ch2 = 0;
  bool flag2 = false;
  short s2 = 0;
  unsigned short us2 = 0;
  int l2 = 0;
  unsigned int ul2 = 0;
  long long l642 = 0;
  float f2 = 0;
  double d2 = 0;
  // The && runs left to right, so the gets follow the order of the stores; any other order would
  // read the wrong bytes.
  ASSERT_TRUE(b.GetByte(byte2) && b.GetChar(ch2) && b.GetBool(flag2) && b.GetShort(s2) && b.GetUShort(us2));
  ASSERT_TRUE(b.GetLong(l2) && b.GetULong(ul2) && b.GetLong64(l642) && b.GetFloat(f2) && b.GetDouble(d2));
  EXPECT_EQ(byte2, byte);
  EXPECT_EQ(ch2, ch);
  EXPECT_EQ(flag2, flag);
  EXPECT_EQ(s2, s);
  EXPECT_EQ(us2, us);
  EXPECT_EQ(l2, l);
  EXPECT_EQ(ul2, ul);
  EXPECT_EQ(l642, l64);
  EXPECT_EQ(f2, f);
  EXPECT_EQ(d2, d);
  std::string text;
  ASSERT_TRUE(b.GetString(text));
  EXPECT_EQ(text, "hi");
  ASSERT_TRUE(b.GetString(text));
  // A stored line ends in a newline instead of a zero. The std::string read stops at either, but
  // keeps the newline.
  EXPECT_EQ(text, "yo\n");
  char out[3];
  ASSERT_TRUE(b.GetBuffer(out, 3));
  EXPECT_EQ(std::memcmp(out, raw, 3), 0);
  EXPECT_FALSE(b.GetByte(byte2));
}

TEST(DataBufferTest, TextEndsAndLineReads) {
  DataBuffer b;
  b.StoreString("ab");
  EXPECT_EQ(b.GetLength(), 3);
  EXPECT_EQ(b.GetData()[2], 0);
  // Writing starts over at the front, so the length is 3 again and not 6.
  b.BeginWriting();
  b.StoreStringLine("ab");
  EXPECT_EQ(b.GetLength(), 3);
  EXPECT_EQ(b.GetData()[2], 10);

  std::string s;
  ASSERT_TRUE(b.GetString(s));
  EXPECT_EQ(s, "ab\n");
  ASSERT_TRUE(b.SetReadPos(0));
  char dst[11];
  ASSERT_TRUE(b.GetString(dst, 10));
  // Unlike the std::string read, the char array read drops the newline.
  EXPECT_STREQ(dst, "ab");

  // At the limit the last character read gives way to the terminator.
  ASSERT_TRUE(b.SetReadPos(0));
  char small[3] = {'x', 'x', 'x'};
  EXPECT_TRUE(b.GetString(small, 2));
  EXPECT_STREQ(small, "a");

  // Running out: false, and still terminated.
  DataBuffer open;
  open.StoreBuffer("abc", 3);
  char rest[8];
  // The filler proves that the terminator after "abc" was written by GetString and was not there
  // before.
  std::memset(rest, 'x', sizeof rest);
  EXPECT_FALSE(open.GetString(rest, 7));
  EXPECT_STREQ(rest, "abc");
  EXPECT_FALSE(open.GetString(nullptr, 7));
}

TEST(DataBufferTest, ReadsPastTheEndChangeNothing) {
  DataBuffer b;
  b.StoreBuffer("xyz", 3);
  int l = 77;
  // A long needs four bytes and only three are left. The target keeps 77 and the read position
  // stays at 0, which the next GetByte shows by returning 'x'.
  EXPECT_FALSE(b.GetLong(l));
  EXPECT_EQ(l, 77);
  unsigned char c = 0;
  ASSERT_TRUE(b.GetByte(c));
  EXPECT_EQ(c, 'x');
  // A position equal to the length is valid, with nothing left to read; one further is refused.
  EXPECT_TRUE(b.SetReadPos(b.GetLength()));
  EXPECT_FALSE(b.GetByte(c));
  EXPECT_FALSE(b.SetReadPos(b.GetLength() + 1));
  EXPECT_FALSE(b.SetReadPos(-1));
  EXPECT_EQ(b.PrepareReadAccess(1), nullptr);
  ASSERT_TRUE(b.SetReadPos(0));
  EXPECT_FALSE(b.GetBuffer(nullptr, 2));  // skipped
  EXPECT_EQ(b.GetReadPos(), 2);
}

TEST(DataBufferTest, BufferToBuffer) {
  DataBuffer src, dst;
  src.StoreBuffer("hello", 5);
  EXPECT_TRUE(dst.StoreBuffer(src));
  EXPECT_EQ(dst.GetLength(), 5);
  EXPECT_EQ(src.GetReadPos(), 5);
  ASSERT_TRUE(src.SetReadPos(2));
  // Copying starts at the source's read position, so only "llo" is appended: 5 + 3 = 8 bytes, and
  // false because the source was not copied whole.
  EXPECT_FALSE(dst.StoreBuffer(src));  // only a part copied
  EXPECT_EQ(dst.GetLength(), 8);
  DataBuffer whole;
  EXPECT_TRUE(dst.GetBuffer(whole));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(whole.GetData()), 8), "hellollo");
  EXPECT_FALSE(dst.GetBuffer(whole));  // needs the whole length again
  DataBuffer part;
  ASSERT_TRUE(dst.SetReadPos(1));
  // Four bytes from position 1 fit into the eight, so a read with a count works where a whole read
  // would fail.
  EXPECT_TRUE(dst.GetBuffer(part, 4));
  EXPECT_EQ(part.GetLength(), 4);
  dst.Empty();
  EXPECT_EQ(dst.GetCapacity(), 0);
  EXPECT_EQ(dst.GetData(), nullptr);
}
