// The library's parts on their own: the session parameters' keywords and
// string lengths, reply blocks read within their bytes, what is handed back
// into a caller's buffer, the wait's wrap-safe deadline, the trace file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <thread>

#include "api/kernelmessages.h"
#include "hllapilib/asyncrequests.h"
#include "hllapilib/hllapilibrary.h"
#include "hllapilib/hllapitrace.h"
#include "hllapilib/replyblock.h"
#include "hllapilib/replycopy.h"
#include "hllapilib/sessionparameters.h"
#include "testing/temphome.h"

namespace ql::hllapi::test {
namespace {

// Each list goes to newly made parameters, so a row's expectations are the defaults ('@' as
// escape, no end-of-text mode) plus what the list changed. An unknown word gives 2 but does not
// stop the list: "bogus EAB" still turns extended attributes on. Keywords are case-sensitive,
// hence 2 for "eab".
TEST(HllapiSessionParameters, KeywordsAndTheirCharacters) {
  struct Case {
    const char* list;
    int32_t result;
    bool endOfTextMode;
    char endOfText, escape;
    bool attributes, extendedAttributes;
  };
  // Empty words between separators are skipped ("EAB,,ATTRB  STRLEN" gives 0), and a value on a
  // keyword that takes none is ignored ("ATTRB=x" acts as ATTRB).
  const Case cases[] = {
      {"STREOT EOT=; ESC=#", 0, true, ';', '#', false, false},
      {"EOT", 0, false, '\0', '@', false, false},
      {"EOT=", 0, false, '\0', '@', false, false},
      {"ATTRB=x", 0, false, '\0', '@', true, false},
      {"eab", 2, false, '\0', '@', false, false},
      {"EAB,,ATTRB  STRLEN", 0, false, '\0', '@', true, true},
      {"bogus EAB", 2, false, '\0', '@', false, true},
      {"CONLOG CONPHYS TRON TROFF QUIET NOQUIET TIMEOUT RESUME NORESUME BLANK NOBLANK NEWOIA OLDOIA NEWRET OLDRET", 0,
       false, '\0', '@', false, false},
  };
  for (const Case& c : cases) {
    SessionParameters parameters;
    // Zero is also the default end-of-text character, so it is preset to 'x' here: "EOT" and
    // "EOT=" must be seen to clear it, not just to leave it alone.
    if (std::string(c.list).rfind("EOT", 0) == 0) parameters.endOfText = 'x';
    EXPECT_EQ(parameters.Apply(c.list), c.result) << c.list;
    EXPECT_EQ(parameters.endOfTextMode, c.endOfTextMode) << c.list;
    EXPECT_EQ(parameters.endOfText, c.endOfText) << c.list;
    EXPECT_EQ(parameters.escape, c.escape) << c.list;
    EXPECT_EQ(parameters.attributes, c.attributes) << c.list;
    EXPECT_EQ(parameters.extendedAttributes, c.extendedAttributes) << c.list;
  }
}

// One object goes through all the lists, so settings add up: the STREOT given midway still holds
// when the later "EOT" changes its character.
TEST(HllapiSessionParameters, FlagsModesAndStringLengths) {
  SessionParameters parameters;
  EXPECT_EQ(parameters.CopyFlags(), kHllapiOptionXlate) << "translation is on by default";
  EXPECT_EQ(parameters.SearchFlags(), 0);
  EXPECT_EQ(parameters.Apply("EAB NOXLATE SRCHFROM SRCHBKWD LWAIT IPAUSE NORESET"), 0);
  // Equality rather than a bit test: NOXLATE must also have taken the default translation flag
  // away.
  EXPECT_EQ(parameters.CopyFlags(), kHllapiOptionEab);
  EXPECT_EQ(parameters.SearchFlags(), kHllapiOptionSearchFrom | kHllapiOptionSearchBackward);
  EXPECT_EQ(parameters.wait, WaitMode::kLong);
  EXPECT_EQ(parameters.pause, PauseMode::kInterruptible);
  EXPECT_FALSE(parameters.autoReset);

  EXPECT_EQ(parameters.EffectiveLength("abc;def", 5), 5u) << "STRLEN: the length word";
  EXPECT_EQ(parameters.EffectiveLength(nullptr, 5), 0u);
  ASSERT_EQ(parameters.Apply("STREOT EOT=;"), 0);
  // With STREOT the length word no longer counts: of "abc;def;" the 3 bytes before the first ';'
  // are taken, neither the 1 of the length word nor the 7 up to the last ';'.
  EXPECT_EQ(parameters.EffectiveLength("abc;def;", 1), 3u);
  EXPECT_EQ(parameters.EffectiveLength(";", 9), 0u);
  EXPECT_TRUE(parameters.Terminated("ab;"));
  // EOT without a character makes zero the end of text, so a C string ends at its own terminator
  // even with a length word of 0.
  ASSERT_EQ(parameters.Apply("EOT"), 0);
  EXPECT_EQ(parameters.EffectiveLength("abc", 0), 3u) << "the terminating zero";
}

// Lays out a reply as a server sends it: a zeroed header with the code at its start and the length
// at its field's offset, then the data. The length is not checked against the data, so that a test
// can let the header claim more than the block holds.
std::string Block(int32_t code, int32_t length, const std::string& data) {
  std::string block(sizeof(HllapiReply), '\0');
  memcpy(block.data(), &code, sizeof code);
  memcpy(block.data() + offsetof(HllapiReply, length), &length, sizeof length);
  return block + data;
}

TEST(HllapiReplyBlock, FieldsAreReadWithinTheBlock) {
  const std::string whole = Block(24, 0x10005, "hello");
  // The length field says 65541 while five data bytes are there: Number() keeps the low 16 bits,
  // 5, and Data() stops at the block's end.
  const ReplyBlock reply(whole.data(), whole.size(), nullptr);
  EXPECT_EQ(reply.ReturnCode(), 24);
  EXPECT_EQ(reply.Number(), 5u) << "the low 16 bits";
  EXPECT_EQ(reply.Data(), "hello") << "no further than the block's end";
  // The rest of the header still lies in `whole` beyond byte 26, so a read past the given size
  // would show up as a length other than 0.
  const ReplyBlock shorter(whole.data(), 26, nullptr);
  EXPECT_EQ(shorter.Length(), 0u);
  EXPECT_EQ(shorter.Data(), "");
  const ReplyBlock none(nullptr, 0, nullptr);
  EXPECT_EQ(none.ReturnCode(), 0);
  // A negative length is no reason to read backwards or beyond: the data is then whatever the
  // block holds.
  const std::string negative = Block(0, -1, "ab");
  EXPECT_EQ(ReplyBlock(negative.data(), negative.size(), nullptr).Data(), "ab");
}

TEST(HllapiReplyCopy, NoMoreThanTheRoom) {
  const std::string whole = Block(0, 6, "abcdef");
  const ReplyBlock reply(whole.data(), whole.size(), nullptr);
  char buffer[8];
  memset(buffer, '.', sizeof buffer);
  // The room given is half the real buffer, so the four dots after "abcd" would show a write past
  // it.
  EXPECT_EQ(CopyReplyData(reply, buffer, 4), 4u);
  EXPECT_EQ(std::string(buffer, 8), "abcd....");
  SessionParameters parameters;
  ASSERT_EQ(parameters.Apply("STREOT EOT=!"), 0);
  memset(buffer, '.', sizeof buffer);
  // The end-of-text character takes one byte of the room but is not counted in the result: room 4
  // gives 3 data bytes and '!', room 8 gives all 6 and '!'.
  EXPECT_EQ(CopyReplyData(reply, buffer, 4, &parameters), 3u);
  EXPECT_EQ(std::string(buffer, 8), "abc!....") << "the end-of-text character inside the room";
  memset(buffer, '.', sizeof buffer);
  EXPECT_EQ(CopyReplyData(reply, buffer, 8, &parameters), 6u);
  EXPECT_EQ(std::string(buffer, 8), "abcdef!.");
  EXPECT_EQ(CopyReplyData(reply, buffer, 0, &parameters), 0u);
  EXPECT_EQ(CopyReplyData(reply, nullptr, 8), 0u);

  // The smaller of record size and length word, except that a length word of 0 stands for the
  // whole record.
  EXPECT_EQ(RecordBytes(63, 0), 63u) << "no length word: the whole record";
  EXPECT_EQ(RecordBytes(63, 10), 10u);
  EXPECT_EQ(RecordBytes(8, 68), 8u);
}

// Expiry has to be judged by the time elapsed since the start in unsigned arithmetic; comparing
// `now` with the deadline directly fails once the deadline has wrapped to a small number.
TEST(HllapiWaitTiming, DeadlinesAcrossTheCountersWrap) {
  struct Case {
    DWORD start, now;
    bool expired;
  };
  // A start here puts the deadline at 58999 after the wrap. At tick 5000 just 6001 milliseconds
  // have gone by, so the wait goes on. A tick one before the start counts as nearly a whole turn
  // of the counter, hence expired.
  const DWORD nearWrap = 0xFFFFFFFFu - 1000;
  const Case cases[] = {
      {1000, 1000, false},
      {1000, 60999, false},
      {1000, 61000, true},
      {1000, 999, true},
      {nearWrap, nearWrap + 10, false},
      {nearWrap, 5000, false},
      {nearWrap, nearWrap + 60000, true},
      {nearWrap, nearWrap - 1, true},
  };
  for (const Case& c : cases) {
    const WaitTiming timing{WaitMode::kTimed, c.start, c.start + 60000};
    EXPECT_EQ(timing.Expired(c.now), c.expired) << c.start << " " << c.now;
    const WaitTiming endless{WaitMode::kLong, c.start, c.start + 60000};
    EXPECT_FALSE(endless.Expired(c.now));
  }
}

class HllapiTraceTest : public ql::testing::TempHomeTest {};

// Null, empty and "0" mean no trace, "1" the default name, a bare name a file in the state
// directory, and an absolute path is used as it is.
TEST_F(HllapiTraceTest, WhereTheTraceGoes) {
  const std::string directory = Home().Path(".local/state/quillon");
  EXPECT_EQ(HllapiTrace::FileFor(nullptr), "");
  EXPECT_EQ(HllapiTrace::FileFor(""), "");
  EXPECT_EQ(HllapiTrace::FileFor("0"), "");
  EXPECT_EQ(HllapiTrace::FileFor("1"), directory + "/QuillonHLLAPIV4.log");
  EXPECT_EQ(HllapiTrace::FileFor("mine.log"), directory + "/mine.log");
  EXPECT_EQ(HllapiTrace::FileFor("/elsewhere/mine.log"), "/elsewhere/mine.log");
}

TEST_F(HllapiTraceTest, TheFileIsTheUsersAloneAndDumpsAreLaidOut) {
  const std::string path = Home().WriteFile("open.log", "");
  // Set explicitly, whatever the umask, so that the 0600 found later can come from nothing but the
  // opening of the trace.
  chmod(path.c_str(), 0644);
  Home().SetVariable("QUILLON_HLLAPI_LOG", path);
  {
    // The trace takes its file from the variable when it is made, so the variable is set first;
    // the scope ends it before the file is read back.
    HllapiTrace trace;
    ASSERT_TRUE(trace.On());
    trace.Line("    Wait ()\n");
    trace.TraceHexDump("0123456789abcdef\x01XY", 19);
  }
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u) << "made private";
  const std::string text = ql::testing::TempHome::ReadFile(path);
  EXPECT_NE(text.find("*** Logging started at "), std::string::npos);
  EXPECT_NE(text.find("+++++++++++++++++++++++ HLLAPI ++++++++++++++++++++"), std::string::npos);
  // The second row has 3 of 16 bytes. A full row's hex and gap take 51 columns and these bytes 8,
  // so 43 spaces bring the text to the same column. The byte 01 is unprintable and shown as '.'.
  EXPECT_NE(text.find("    Wait ()\n"
                      "0000: 30 31 32 33 34 35 36 37  38 39 61 62 63 64 65 66   0123456789abcdef\n"
                      "0010: 01 58 59" +
                      std::string(43, ' ') + ".XY\n"),
            std::string::npos)
      << text;

  Home().SetVariable("QUILLON_HLLAPI_LOG", nullptr);
  HllapiTrace off;
  EXPECT_FALSE(off.On());
}

// The library is the thread's that made it: another thread is refused
// while that thread's reply window lives, and starts afresh once it has
// gone with its thread.
class HllapiLibraryThreadTest : public ql::testing::TempHomeTest {};

TEST_F(HllapiLibraryThreadTest, OneThreadDrivesTheLibrary) {
  HllapiLibrary* library = HllapiLibrary::InitHllapi();
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(HllapiLibrary::InitHllapi(), library);
  // Starts as a non-null value, so the null checked below must have come from the other thread's
  // call.
  HllapiLibrary* other = library;
  std::thread([&] { other = HllapiLibrary::InitHllapi(); }).join();
  EXPECT_EQ(other, nullptr);
  HllapiLibrary::Unload();

  // With the library unloaded this thread becomes its owner, and then ends and takes its reply
  // window along. That leaves an owner that is gone, which the next call from the main thread has
  // to replace.
  std::thread([&] { other = HllapiLibrary::InitHllapi(); }).join();
  EXPECT_NE(other, nullptr);
  HllapiLibrary* again = HllapiLibrary::InitHllapi();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->Replies().Alive());
  uint16_t length = 0;
  EXPECT_EQ(again->Call(HA_QUERY_CURSOR_LOC, nullptr, length, 0), APINOTCONNECTED);
  EXPECT_EQ(again->Call(HA_CONNECT_PS, nullptr, length, 0), APINOTCONNECTED) << "no data, no session";
  // Leaves no library behind for the tests that run after this one in the process.
  HllapiLibrary::Unload();
}

}  // namespace
}  // namespace ql::hllapi::test
