// The module as the kernel sees it: the sizes it learns, the character sets
// from the character-map file, the marker list growing past its first
// room, the area attributes, the cursor's look, and the resets.
#include <gtest/gtest.h>

#include <string>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "framework/moduledefs.h"
#include "prime25harness.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::prime25::test {
namespace {

// The kernel learns each size as columns x 65536 + rows.
TEST(Prime25Module, TheKernelLearnsEachSize) {
  Prime25Harness prime;
  prime.Kernel().ClearMessages();
  prime.Feed("\x1b`;");
  const auto& messages = prime.Kernel().messages;
  size_t at = 0;
  while (at < messages.size() && messages[at].first != kDispMsgTerminalSize) ++at;
  ASSERT_LT(at, messages.size());
  EXPECT_EQ(prime.Kernel().messageRecords[at], static_cast<LPARAM>((132 << 16) | 24));
}

// More markers than the list's first room of 128: it grows, and each
// keeps its span.
TEST(Prime25Module, TheMarkerListGrows) {
  Prime25Harness prime;
  std::string bytes;
  for (int32_t row = 0; row < 20; ++row) {
    bytes += "\x1bY" + std::string(1, static_cast<char>(32 + row)) + " ";
    for (int32_t field = 0; field < 10; ++field) bytes += (field % 2 ? "\x1b" "04abcdef" : "\x1b" "08abcdef");
  }
  prime.Feed(bytes);
  EXPECT_EQ(prime.Terminal().Markers().size(), 200u);
  EXPECT_EQ(prime.Terminal().MarkerCapacity(), 256);
  EXPECT_EQ(prime.Attr(19, 1).flags, kCellUnderline);
  EXPECT_EQ(prime.Attr(19, 9).flags, kCellReverse);
  EXPECT_EQ(prime.Attr(23, 79).flags, kCellReverse);
}

TEST(Prime25Module, AreaAttributes) {
  Prime25Harness prime;
  prime.Feed("text\x1bz(LABEL\r\x1b" "A0p\x1b" "A1x");
  EXPECT_EQ(prime.Line(0), "text");
  EXPECT_EQ(prime.Attr(0, 0).flags, kCellDim);
  EXPECT_EQ(prime.Attr(23, 79).flags, kCellDim);
  EXPECT_EQ(prime.Attr(24, 0).flags, kCellUnderline | kCellDim);
  EXPECT_EQ(prime.LabelLine(), "LABEL");
  prime.Feed("\x1b" "A3\x30");
  EXPECT_EQ(prime.Attr(25, 40).flags, 0u);
  EXPECT_EQ(prime.Attr(25, 1).flags, kCellReverse | kCellDim);
}

TEST(Prime25Module, TheCursorsLook) {
  struct Case {
    const char* bytes;
    uint8_t visible;
    int32_t shape;
  };
  for (const Case& c : {Case{"\x1b`0", 0, 0}, Case{"\x1b`0\x1b`1", 1, 0}, Case{"\x1b`2", 1, 1}, Case{"\x1b`4", 1, 3}}) {
    Prime25Harness prime;
    CursorDetailsRecord before{1, 1, 0, 0, 0};
    prime.Kernel().GetCursorDetails(&before);
    prime.Feed(c.bytes);
    CursorDetailsRecord details{};
    prime.Kernel().GetCursorDetails(&details);
    // The record is packed: its fields are read out before they are compared.
    const int32_t visible = details.visible;
    const int32_t shape = details.shape;
    const int32_t shapeBefore = before.shape;
    EXPECT_EQ(visible, c.visible) << c.bytes;
    EXPECT_EQ(shape, c.shape == 0 ? shapeBefore : c.shape) << c.bytes;
  }
}

// A reset clears the screen and the modes; the kernel's clear keeps the
// labels.
TEST(Prime25Module, Resets) {
  Prime25Harness prime;
  prime.Feed("text\x1b&\x0e\x1b" "5\x1b" "1\x1bU\x1bN");
  prime.Session().Reset(0, 0, 0);
  const Prime25Ex& terminal = prime.Terminal();
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_FALSE(terminal.ProtectMode());
  EXPECT_FALSE(terminal.WriteProtect());
  EXPECT_FALSE(terminal.KeyboardLocked());
  EXPECT_FALSE(terminal.GraphicsMode());
  EXPECT_EQ(prime.Session().CurrentSequenceTable(), 0);
  EXPECT_EQ(terminal.AutoScroll, TEmuPrime25Properties::kScroll);
  prime.Feed("\x1bzlabel\x7f\x1bz(LABELS\rmore\x1b&");
  prime.Session().ClearScreen(0, 0, 0);
  EXPECT_EQ(prime.Line(0), "");
  EXPECT_EQ(prime.LabelLine(), "LABELS");
  EXPECT_FALSE(terminal.ProtectMode());
}

class Prime25CharSetTest : public ql::testing::TempHomeTest {};

// The sets stored for the module "PRIME25" and the configured language
// replace the built-in ones.
TEST_F(Prime25CharSetTest, CharacterSetsFromTheCharacterMapFile) {
  const std::string maps = Home().WriteFile("maps.cmp",
                                            "[Version]\nMajor=2\n"
                                            "[PRIME25 Deutsch Native text character set]\n41=263A\n"
                                            "[PRIME25 Deutsch Native graphics character set]\n40=2588\n");
  Home().WriteFile("session.qlc", "[Prime25]\r\nLanguageName=Deutsch\r\n");
  Prime25Harness prime;
  const std::u16string mapFile = Utf8ToUtf16(maps);
  std::copy(mapFile.begin(), mapFile.end() + 1, prime.Kernel().defs.texts[kModuleDefsCharMapFile]);
  prime.Session().Load(Home().WidePath("session.qlc").c_str(), 0, 0);
  EXPECT_EQ(prime.Session().CharMapSet(), u"Deutsch");
  prime.Feed("AB\x1bH@\x1bHD");
  EXPECT_EQ(prime.Char(0, 0), 0x263A);
  EXPECT_EQ(prime.Char(0, 1), u'B');
  EXPECT_EQ(prime.Char(0, 2), 0x2588);
  EXPECT_EQ(prime.Char(0, 3), 0x2510);
}

}  // namespace
}  // namespace ql::prime25::test
