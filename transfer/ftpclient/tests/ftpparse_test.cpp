// The parts of the FTP client that read the server's text: replies, the
// data ports of passive replies, UNIX listing lines and text-mode line
// ends.
#include <gtest/gtest.h>

#include "../src/ftptextmode.h"
#include "ftpclient/ftplisting.h"
#include "ftpclient/ftpreply.h"

namespace ql::ftp {

namespace {

// The feeds cut the input at awkward places: one ends between two lines of a multi-line reply, the
// next inside the final line's code. Take must hand out a reply only once its last line is whole.
TEST(FtpReplyReader, SingleAndMultiLineRepliesArriveWhole) {
  FtpReplyReader reader;
  ASSERT_TRUE(reader.Feed("220 ready\r\n230-Welcome\r\n"));
  FtpReply reply;
  ASSERT_TRUE(reader.Take(reply));
  EXPECT_EQ(reply.code, 220);
  EXPECT_EQ(reply.Text(), "220 ready");
  EXPECT_FALSE(reader.Take(reply)) << "the multi-line reply is not complete";
  // Neither line ends the reply: the first has a blank before its code, the second a hyphen after
  // it. The trailing "23" joins the "0 Logged in" of the next feed, which ends in a bare LF and
  // still counts as a line.
  ASSERT_TRUE(reader.Feed(" 230 inside, not the end\r\n230-still\r\n23"));
  EXPECT_FALSE(reader.Take(reply));
  ASSERT_TRUE(reader.Feed("0 Logged in\n"));
  ASSERT_TRUE(reader.Take(reply));
  EXPECT_EQ(reply.code, 230);
  EXPECT_EQ(reply.lines, (std::vector<std::string>{"230-Welcome", " 230 inside, not the end", "230-still", "230 Logged in"}));
}

// Each input breaks one rule, and the failure must last: a good reply fed afterwards is refused
// too.
TEST(FtpReplyReader, InputBeyondTheLimitsOrWithoutACodeFails) {
  struct Case {
    const char* what;
    std::string input;
  };
  // The first case is four characters over the line limit, since "220 " precedes kMaxLineLength
  // letters. The second has one line more than kMaxLines and no closing "220 " line. The last
  // passes its length of 9, because a plain C string would end at the NUL.
  const Case cases[] = {
      {"overlong line", "220 " + std::string(FtpReplyReader::kMaxLineLength, 'x')},
      {"too many lines", [] {
         std::string text = "220-first\r\n";
         for (size_t i = 0; i < FtpReplyReader::kMaxLines; ++i) text += "more\r\n";
         return text;
       }()},
      {"no reply code", "hello\r\n"},
      {"code without a space", "220x\r\n"},
      {"NUL in a line", std::string("220 a\0b\r\n", 9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtpReplyReader reader;
    EXPECT_FALSE(reader.Feed(c.input));
    EXPECT_TRUE(reader.Failed());
    EXPECT_FALSE(reader.Feed("200 ok\r\n")) << "the reader stays failed";
  }
}

// A passive port is the fifth number times 256 plus the sixth: 19 * 256 + 137 = 5001. A part above
// 255, a missing part or port 0 is refused. The extended form takes another delimiter such as "!",
// but refuses 65536, a filled field before the port and a group without its closing parenthesis.
TEST(FtpPassiveReplies, PortsAreReadAndTheAddressIgnored) {
  struct Case {
    const char* text;
    bool extended;
    bool ok;
    uint16_t port;
  };
  const Case cases[] = {
      {"227 Entering Passive Mode (127,0,0,1,19,137)", false, true, 5001},
      {"227 Entering Passive Mode (10,9,8,7,0,21).", false, true, 21},
      {"227 =192,168,1,2,255,255", false, true, 65535},
      {"227 Entering Passive Mode (127,0,0,1,256,1)", false, false, 0},
      {"227 Entering Passive Mode (127,0,0,1,19)", false, false, 0},
      {"227 Entering Passive Mode (1,2,3,4,0,0)", false, false, 0},
      {"229 Entering Extended Passive Mode (|||6446|)", true, true, 6446},
      {"229 Entering Extended Passive Mode (!!!21!)", true, true, 21},
      {"229 Entering Extended Passive Mode (|||65536|)", true, false, 0},
      {"229 Entering Extended Passive Mode (||1|21|)", true, false, 0},
      {"229 Entering Extended Passive Mode (|||21|", true, false, 0},
      {"229 no group", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint16_t port = 0;
    EXPECT_EQ(c.extended ? ParseExtendedPassivePort(c.text, port) : ParsePassivePort(c.text, port), c.ok);
    if (c.ok) {
      // The port is compared only on success; what a failed parse leaves in it is not fixed here.
      EXPECT_EQ(port, c.port);
    }
  }
}

// A line that does not parse gives an entry with an empty name, no size and no time. The owner
// columns may be one or two, names may hold spaces, and a link's name stops before " -> ". The
// size 18446744073709551615 is the largest that fits; one more makes the whole line unreadable.
TEST(FtpUnixListing, LinesSplitIntoNameFolderSizeAndTime) {
  struct Case {
    const char* line;
    const char* name;
    bool folder;
    uint64_t size;
    const char* time;
  };
  const Case cases[] = {
      {"-rw-r--r--    1 1000     1000         1234 Jan  2 10:30 notes.txt", "notes.txt", false, 1234, "Jan  2 10:30"},
      {"drwxr-xr-x    2 1000     1000         4096 Mar 14  2019 src", "src", true, 4096, "Mar 14  2019"},
      {"-rw-r--r--    1 owner    5000000000 Dec 31 23:59 big file.bin", "big file.bin", false, 5000000000ull,
       "Dec 31 23:59"},
      {"lrwxrwxrwx    1 0        0              11 Feb 28 08:00 current -> release-1.2", "current", false, 11,
       "Feb 28 08:00"},
      {"-rw-r--r--   1 ftp ftp  18446744073709551615 Jun  1 00:00 huge", "huge", false, UINT64_MAX, "Jun  1 00:00"},
      {"total 12", "", false, 0, ""},
      {"", "", false, 0, ""},
      {"-rw-r--r--   1 ftp ftp  18446744073709551616 Jun  1 00:00 toolarge", "", false, 0, ""},
      {"this is no listing line at all, really", "", false, 0, ""},
      {"-rw-r--r--   1 ftp ftp  12 Foo  1 00:00 name", "", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const FtpListEntry entry = SplitUnixListing(c.line);
    EXPECT_EQ(entry.name, c.name);
    EXPECT_EQ(entry.isFolder, c.folder);
    EXPECT_EQ(entry.size, c.size);
    EXPECT_EQ(entry.time, c.time);
  }
}

TEST(FtpTextMode, LineEndsConvertBothWaysAcrossPieces) {
  WireToLocalText converter;
  std::string local;
  // The first CR is joined to the LF of the second piece. The CR ending the second piece meets "x"
  // and goes out alone, and the last one waits for Finish.
  for (const char* piece : {"one\r", "\ntwo\r\n\r", "x\r"}) converter.Convert(piece, local);
  converter.Finish(local);
  EXPECT_EQ(local, "one\ntwo\n\rx\r");
  std::string wire;
  // Two LFs in a row become two full CR LF pairs, so the empty line survives.
  LocalToWireText("a\nb\n\n", wire);
  EXPECT_EQ(wire, "a\r\nb\r\n\r\n");
}

}  // namespace

}  // namespace ql::ftp
