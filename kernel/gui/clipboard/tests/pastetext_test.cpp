// The timed paste on a real timer window: how the text is cut into chunks,
// what stands for line ends and field separators, the delays between the
// chunks, and stopping.
#include "clipboard/pastetext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "platform/ticks.h"

namespace ql::clipboard::test {
namespace {

HINSTANCE ThisModule() { return ql::ModuleOfAddress(reinterpret_cast<const void*>(&ThisModule)); }

class PasteTextTest : public ::testing::Test {
 protected:
  // Pumps the thread's messages until a chunk is ready, for at most a
  // minute (a bound against hanging, not a measure).
  bool WaitForChunk() {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!paste.ChunkReady() && paste.Running() && std::chrono::steady_clock::now() < giveUp)
      ql::PumpMessages(10);
    return paste.ChunkReady();
  }

  // Every chunk of the paste as the poll takes them, with the ticks at
  // which each became ready.
  struct Sent {
    std::u16string chunk;
    ULONGLONG at;
  };
  std::vector<Sent> SendAll(const std::u16string& text) {
    std::vector<Sent> sent;
    EXPECT_EQ(paste.Start(text.data(), text.size()), TE_OK);
    while (paste.Running() && WaitForChunk()) {
      sent.push_back({paste.Chunk(), GetTickCount64()});
      paste.Next();
    }
    EXPECT_FALSE(paste.Running());
    return sent;
  }

  static std::vector<std::u16string> Chunks(const std::vector<Sent>& sent) {
    std::vector<std::u16string> chunks;
    for (const Sent& one : sent) chunks.push_back(one.chunk);
    return chunks;
  }

  TPasteText paste{nullptr, nullptr, ThisModule(), nullptr};
};

TEST_F(PasteTextTest, TheDefaultsSendALineAndItsCrThenTheNextAtLeast500msLater) {
  const std::vector<Sent> sent = SendAll(u"first\r\nsecond");
  ASSERT_EQ(Chunks(sent), (std::vector<std::u16string>{u"first\r", u"second"}));
  EXPECT_GE(sent[1].at - sent[0].at, 500u);
}

TEST_F(PasteTextTest, ChunksOfTexts) {
  const struct Case {
    const char* name;
    std::u16string start, end, fieldSeparator, endOfField;
    int32_t lineDelay;
    std::u16string text;
    std::vector<std::u16string> chunks;
  } cases[] = {
      {"start and end texts frame a one-line paste in one chunk", u"<", u">", u"", u"", 500, u"abc", {u"<abc>"}},
      {"every TAB becomes the end-of-field text and nothing after it is lost", u"", u"", u"\t", u"|", 500,
       u"a\tbc\t\td", {u"a|bc||d"}},
      {"a longer separator is taken whole", u"", u"", u"::", u";", 500, u"a::b:c", {u"a;b:c"}},
      {"a final CR LF ends the last chunk with the end-of-line text", u"", u"", u"", u"", 500, u"ab\r\ncd\r\n",
       {u"ab\r", u"cd\r"}},
      {"a CR or LF alone is an ordinary character", u"", u"", u"", u"", 500, u"a\rb\nc", {u"a\rb\nc"}},
      {"without delays the whole text is one chunk", u"", u"", u"", u"", 0, u"ab\r\ncd", {u"ab\rcd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    paste.SetDefaults(-1);
    paste.PasteStart = c.start;
    paste.PasteEnd = c.end;
    paste.PasteFieldSep = c.fieldSeparator;
    paste.PasteEOF = c.endOfField;
    paste.PasteLineDelay = c.lineDelay;
    EXPECT_EQ(Chunks(SendAll(c.text)), c.chunks);
  }
}

// A long line goes in chunks of a bounded size, one after the other without
// a delay; a character of two code units is never cut in two.
TEST_F(PasteTextTest, ALongLineGoesInBoundedChunksThatKeepACharacterWhole) {
  constexpr size_t kUnits = TPasteText::kChunkUnits;
  const std::u16string pair = u"\U0001F600";
  const std::u16string text = std::u16string(kUnits - 1, u'a') + pair + std::u16string(kUnits, u'b') + u"c";
  EXPECT_EQ(Chunks(SendAll(text)),
            (std::vector<std::u16string>{std::u16string(kUnits - 1, u'a') + pair, std::u16string(kUnits, u'b'), u"c"}));
}

TEST_F(PasteTextTest, WithACharacterDelayEveryCharacterIsAChunkAtLeastThatFarApart) {
  paste.PasteCharDelay = 100;
  const std::vector<Sent> sent = SendAll(u"xyz");
  ASSERT_EQ(Chunks(sent), (std::vector<std::u16string>{u"x", u"y", u"z"}));
  EXPECT_GE(sent[1].at - sent[0].at, 100u);
  EXPECT_GE(sent[2].at - sent[1].at, 100u);
}

TEST_F(PasteTextTest, ASecondPasteWhileOneRunsIsRefusedAndChangesNothing) {
  ASSERT_EQ(paste.Start(u"ab\r\ncd", 6), TE_OK);
  EXPECT_EQ(paste.Start(u"other", 5), TE_FAIL);
  EXPECT_EQ(paste.Chunk(), u"ab\r");
}

TEST_F(PasteTextTest, CancelStopsTheTimerAndDropsTheRest) {
  ASSERT_EQ(paste.Start(u"ab\r\ncd", 6), TE_OK);
  paste.Next();
  ASSERT_TRUE(paste.Running());
  ASSERT_FALSE(paste.ChunkReady()) << "the line delay runs";
  paste.Cancel();
  EXPECT_FALSE(paste.Running());
  // The tick that was due is gone with the timer.
  ql::PumpMessages(700);
  EXPECT_FALSE(paste.ChunkReady());
  EXPECT_TRUE(paste.Chunk().empty());
  // A new paste may start.
  EXPECT_EQ(paste.Start(u"x", 1), TE_OK);
  EXPECT_EQ(paste.Chunk(), u"x");
}

TEST_F(PasteTextTest, TheDefaultsAreThoseOfTheSettings) {
  EXPECT_EQ(paste.PasteEOL, u"\r");
  EXPECT_EQ(paste.PasteLineDelay, 500);
  EXPECT_EQ(paste.PasteCharDelay, 0);
  EXPECT_FALSE(paste.ProcessPasteMacros);
  EXPECT_TRUE(paste.PasteStart.empty() && paste.PasteEnd.empty() && paste.PasteFieldSep.empty());
}

}  // namespace
}  // namespace ql::clipboard::test
