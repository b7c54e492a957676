#include "framework/bufferedfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fileio.h"
#include "platform/files.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using ql::testing::TempHome;

class BufferedFileTest : public ql::testing::TempHomeTest {
 protected:
  void TearDown() override {
    for (HANDLE file : opened_) CloseFile(file);
    TempHomeTest::TearDown();
  }

  HANDLE OpenForReading(const std::string& content) {
    Home().WriteFile("in.txt", content);
    return Open("in.txt", GENERIC_READ, OPEN_EXISTING);
  }

  HANDLE Open(const std::string& relative, DWORD access, DWORD disposition) {
    HANDLE file = OpenFileRetryW(Home().WidePath(relative).c_str(), access, FILE_SHARE_READ, disposition,
                                 FILE_ATTRIBUTE_NORMAL, nullptr, 0);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    opened_.push_back(file);
    return file;
  }

  // Every line of the content read with the given capacity, until ReadLine
  // returns null.
  std::vector<std::u16string> ReadLines(const std::string& content, size_t capacity) {
    TBufferedFile reader(OpenForReading(content));
    std::vector<char16_t> buffer(capacity + 1, u'#');
    std::vector<std::u16string> lines;
    while (const char16_t* line = reader.ReadLine(buffer.data(), capacity)) {
      EXPECT_EQ(line, buffer.data());
      lines.emplace_back(line);
      EXPECT_LE(lines.back().size() + 1, capacity);
    }
    EXPECT_EQ(buffer[capacity], u'#');  // never written beyond the capacity
    return lines;
  }

  // The bytes that writing produces in a file.
  template <typename WriteCall>
  std::string Written(WriteCall write) {
    HANDLE file = Open("out.txt", GENERIC_WRITE, CREATE_ALWAYS);
    TBufferedFile writer(file);
    write(writer);
    return TempHome::ReadFile(Home().Path("out.txt"));
  }

 private:
  std::vector<HANDLE> opened_;
};

using Lines = std::vector<std::u16string>;

TEST_F(BufferedFileTest, ReadsLinesWithEveryLineEnd) {
  struct Case {
    std::string content;
    Lines lines;
  };
  const Case cases[] = {
      {"a\r\nb", {u"a\n", u"b"}},
      {"a\nb\n", {u"a\n", u"b\n"}},
      {"a\rb\r", {u"ab"}},  // CRs are dropped wherever they stand
      {"a\n\nb", {u"a\n", u"\n", u"b"}},
      {"\r\r", {}},  // CRs only: nothing stored
      {"\r\r\n", {u"\n"}},
      {"", {}},
      {"\xE9\xFF\x01\n", {u"\u00E9\u00FF\u0001\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(ReadLines(c.content, 256), c.lines);
  }
}

TEST_F(BufferedFileTest, SplitsLinesLongerThanTheCapacity) {
  EXPECT_EQ(ReadLines("abcdef\n", 4), (Lines{u"abc", u"def", u"\n"}));
  EXPECT_EQ(ReadLines("abc\r\ndef", 4), (Lines{u"abc", u"\n", u"def"}));
  EXPECT_EQ(ReadLines("ab\r\n", 3), (Lines{u"ab", u"\n"}));
  EXPECT_EQ(ReadLines("ab", 2), (Lines{u"a", u"b"}));
}

TEST_F(BufferedFileTest, CapacityOneOrZeroStoresNothing) {
  TBufferedFile reader(OpenForReading("ab\n"));
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  EXPECT_EQ(reader.ReadLine(buffer, 1), nullptr);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[1], u'#');
  buffer[0] = u'#';
  EXPECT_EQ(reader.ReadLine(buffer, 0), nullptr);
  EXPECT_EQ(buffer[0], u'#');
  // Neither consumed a byte.
  EXPECT_EQ(reader.ReadLine(buffer, 4), buffer);
  EXPECT_EQ(std::u16string(buffer), u"ab\n");
}

TEST_F(BufferedFileTest, LastLineWithoutLineEndIsFollowedByNull) {
  TBufferedFile reader(OpenForReading("x\nlast"));
  char16_t buffer[16];
  ASSERT_NE(reader.ReadLine(buffer, 16), nullptr);
  ASSERT_NE(reader.ReadLine(buffer, 16), nullptr);
  EXPECT_EQ(std::u16string(buffer), u"last");
  EXPECT_EQ(reader.ReadLine(buffer, 16), nullptr);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(reader.ReadLine(buffer, 16), nullptr);
}

// Reference split: CRs dropped, lines cut after each LF and after capacity - 1
// characters.
Lines ExpectedLines(const std::string& content, size_t capacity) {
  Lines lines(1);
  for (const char byte : content) {
    if (byte == '\r') continue;
    if (lines.back().size() == capacity - 1) lines.emplace_back();
    lines.back() += static_cast<char16_t>(static_cast<unsigned char>(byte));
    if (byte == '\n') lines.emplace_back();
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

TEST_F(BufferedFileTest, LinesCrossTheBufferBoundary) {
  std::string crossing(1020, 'a');
  crossing += "bcd\r\nef\r";  // CR as byte 1023, LF as byte 1024
  crossing += std::string(3000, 'g') + "\r\n" + std::string(1030, 'h') + "\nend";
  std::string varied;
  for (int i = 0; varied.size() < 5000; ++i) varied += std::string(i % 97, char('A' + i % 26)) + (i % 3 ? "\r\n" : "\n");
  for (const std::string* content : {&crossing, &varied}) {
    for (const size_t capacity : {size_t{2}, size_t{100}, size_t{1024}, size_t{1025}, size_t{4096}}) {
      SCOPED_TRACE(capacity);
      EXPECT_EQ(ReadLines(*content, capacity), ExpectedLines(*content, capacity));
    }
  }
}

TEST_F(BufferedFileTest, ReadByteStaysAtTheEndOnceReached) {
  TBufferedFile reader(OpenForReading("\xFF"));
  EXPECT_EQ(reader.ReadByte(), 255);
  EXPECT_EQ(reader.ReadByte(), -1);
  Home().WriteFile("in.txt", "\xFFmore");  // the file grows afterwards
  EXPECT_EQ(reader.ReadByte(), -1);
}

TEST_F(BufferedFileTest, FailedReadIsTheEnd) {
  TBufferedFile reader(INVALID_HANDLE_VALUE);
  char16_t buffer[8];
  EXPECT_EQ(reader.ReadByte(), -1);
  EXPECT_EQ(reader.ReadLine(buffer, 8), nullptr);
  EXPECT_EQ(reader.Read(buffer, 8), 0u);
}

TEST_F(BufferedFileTest, ReadDropsCarriageReturns) {
  std::string content = "ab\r\ncd";
  for (int i = 0; i < 700; ++i) content += "x\r";
  TBufferedFile reader(OpenForReading(content));
  char16_t buffer[2048];
  EXPECT_EQ(reader.Read(buffer, 4), 4u);
  EXPECT_EQ(std::u16string(buffer, 4), u"ab\nc");
  EXPECT_EQ(reader.Read(buffer, 2048), 701u);
  EXPECT_EQ(std::u16string(buffer, 701), u"d" + std::u16string(700, u'x'));
  EXPECT_EQ(reader.Read(buffer, 2048), 0u);
}

TEST_F(BufferedFileTest, WritesLowBytesWithCrBeforeEachLf) {
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_TRUE(w.WriteText(u"a\nb")); }), "a\r\nb");
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_TRUE(w.WriteText(u"\u20AC\u0141\u00E9\r\n")); }),
            "\xAC\x41\xE9\r\r\n");
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_TRUE(w.WriteText(u"")); }), "");
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_TRUE(w.WriteText(u"a\0b")); }), "a");
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_EQ(w.Write(u"a\0\nb", 4), 4u); }), std::string("a\0\r\nb", 5));
  EXPECT_EQ(Written([](TBufferedFile& w) { EXPECT_EQ(w.Write(u"abc", 0), 0u); }), "");
}

TEST_F(BufferedFileTest, WritesLongTextsWhole) {
  std::u16string text;
  std::string expected;
  for (int i = 0; text.size() < 5000; ++i) {
    const char16_t c = i % 7 == 0 ? u'\n' : char16_t(0x100 + i % 300);
    text += c;
    if (c == u'\n') expected += '\r';
    expected += static_cast<char>(c & 0xFF);
  }
  EXPECT_EQ(Written([&](TBufferedFile& w) { w.WriteText(text.c_str()); }), expected);
  EXPECT_EQ(Written([&](TBufferedFile& w) { w.Write(text.data(), text.size()); }), expected);
}

// Each write the object makes arrives as one packet through a FIFO in packet
// mode, so the test sees the chunks themselves.
class ChunkProbe {
 public:
  explicit ChunkProbe(const TempHome& home) : path_(home.Path("chunks.fifo")) {
    EXPECT_EQ(mkfifo(path_.c_str(), 0600), 0);
    reader_ = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    writer_ = OpenFileRetryA(path_.c_str(), GENERIC_WRITE, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
    const int fd = ql::FileDescriptorOf(writer_);
    EXPECT_EQ(fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_DIRECT), 0);
  }
  ~ChunkProbe() {
    CloseFile(writer_);
    close(reader_);
    unlink(path_.c_str());
  }
  HANDLE Writer() const { return writer_; }
  std::vector<size_t> Chunks() const {
    std::vector<size_t> sizes;
    char packet[4096];
    for (ssize_t n; (n = read(reader_, packet, sizeof packet)) > 0;) sizes.push_back(size_t(n));
    return sizes;
  }

 private:
  std::string path_;
  int reader_ = -1;
  HANDLE writer_ = INVALID_HANDLE_VALUE;
};

TEST_F(BufferedFileTest, ChunksHold1023BytesOr1024WithACrLfPair) {
  using Sizes = std::vector<size_t>;
  struct Case {
    const char* what;
    std::u16string text;
    Sizes chunks;
  };
  const std::u16string x1021(1021, u'x'), x1022(1022, u'x'), x1023(1023, u'x');
  const Case cases[] = {
      {"1023 characters", x1023, {1023}},
      {"1024 characters", x1023 + u"x", {1023, 1}},
      {"2046 characters", x1023 + x1023, {1023, 1023}},
      {"LF as 1023rd character", x1022 + u"\n", {1024}},
      {"LF as 1022nd character", x1021 + u"\ny", {1023, 1}},
      {"LF as 1024th character", x1023 + u"\n", {1023, 2}},
      {"LF after 1024 bytes", x1022 + u"\n\n", {1024, 2}},
      {"empty", u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool counted : {false, true}) {
      ChunkProbe probe(Home());
      TBufferedFile writer(probe.Writer());
      if (counted)
        writer.Write(c.text.data(), c.text.size());
      else
        writer.WriteText(c.text.c_str());
      EXPECT_EQ(probe.Chunks(), c.chunks) << (counted ? "Write" : "WriteText");
    }
  }
}

TEST_F(BufferedFileTest, WriteChunksNulsLikeAnyCharacter) {
  ChunkProbe probe(Home());
  TBufferedFile writer(probe.Writer());
  const std::u16string nuls(1024, u'\0');
  EXPECT_EQ(writer.Write(nuls.data(), nuls.size()), 1024u);
  EXPECT_EQ(probe.Chunks(), (std::vector<size_t>{1023, 1}));
}

}  // namespace

}  // namespace ql::framework::test
