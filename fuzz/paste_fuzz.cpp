// What a paste brings from the clipboard, on arbitrary contents. The first
// byte chooses the way: bit 0 clear, the bytes are the clipboard's text
// (UTF-16) for the timed paste, which cuts it into chunks with the line,
// field-separator and framing texts the second byte chooses; the chunks
// together must be the text with its replacements, none longer than its
// bound. Bit 0 set, the 3270 display takes the rest, on a formatted screen,
// as the private clipboard format (bit 1 clear) or as pasted text (bit 1
// set); its presentation space must stay sound.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <algorithm>

#include "api/emulationmessages.h"
#include "clipboard/pastetext.h"
#include "fuzzfail.h"
#include "term3270/em3270.h"
#include "term3270/term3270module.h"
#include "testing/emulationharness.h"

namespace ql::fuzz {

namespace {

// The text with its line ends and separators replaced, framed, as the
// chunks must give it together.
std::u16string Replaced(const TPasteText& paste, std::u16string_view text) {
  const std::u16string framed = paste.PasteStart + std::u16string(text) + paste.PasteEnd;
  std::u16string out;
  std::u16string_view rest = framed;
  while (!rest.empty()) {
    if (rest.starts_with(u"\r\n")) {
      out += paste.PasteEOL;
      rest.remove_prefix(2);
    } else if (!paste.PasteFieldSep.empty() && rest.starts_with(paste.PasteFieldSep)) {
      out += paste.PasteEOF;
      rest.remove_prefix(paste.PasteFieldSep.size());
    } else {
      out += rest.front();
      rest.remove_prefix(1);
    }
  }
  return out;
}

void TimedPaste(uint8_t choice, const uint8_t* data, size_t size) {
  static TPasteText paste(nullptr, nullptr, nullptr, nullptr);
  paste.SetDefaults(-1);
  // Without delays every chunk follows at once, with no timer.
  paste.PasteLineDelay = 0;
  paste.PasteCharDelay = 0;
  if (choice & 1) paste.PasteEOL = u"\r\n";
  if (choice & 2) paste.PasteFieldSep = u"\t";
  if (choice & 4) paste.PasteEOF = u"<TAB>";
  if (choice & 8) paste.PasteStart = u"[";
  if (choice & 16) paste.PasteEnd = u"]";
  std::u16string text(size / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

  if (paste.Start(text.data(), text.size()) != 0) Fail("the paste did not start");
  std::u16string typed;
  const size_t bound = TPasteText::kChunkUnits + 1 + std::max(paste.PasteEOL.size(), paste.PasteEOF.size());
  for (size_t chunks = 0; paste.Running(); ++chunks) {
    if (!paste.ChunkReady()) Fail("a chunk without a delay is not ready");
    if (paste.Chunk().size() > bound) Fail("a chunk beyond its bound");
    if (chunks > text.size() + 2) Fail("more chunks than units");
    typed += paste.Chunk();
    paste.Next();
  }
  if (typed != Replaced(paste, text)) Fail("the chunks are not the text with its replacements");
}

void DisplayPaste(uint8_t choice, const uint8_t* data, size_t size) {
  static EmulModule module(ql::ibm3270::Term3270Descriptor());
  ql::testing::EmulationHarness harness(module);
  auto& display = static_cast<ql::ibm3270::Em3270&>(harness.Emulation());
  // A formatted screen: 3270 mode, then a Write with protected and
  // unprotected fields and the cursor in one of them.
  const uint8_t start3270[] = {0x40, 0x04};
  harness.Session().ReceivePacket(start3270, sizeof start3270, 3);
  const uint8_t screen[] = {0xF5, 0xC3, 0x11, 0x40, 0x40, 0x1D, 0xF0, 0xD5, 0xC1, 0xD4, 0xC5, 0x7A, 0x1D, 0x40,
                            0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x1D, 0xF0, 0x11, 0x40, 0xD0, 0x1D,
                            0x50, 0x13, 0x40, 0x40, 0x40, 0x1D, 0xF0};
  harness.Session().ReceivePacket(screen, sizeof screen, 2);
  if (choice & 2) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    harness.Message(kEmMsg3270Paste, text.size(), text.data());
  } else {
    PastePrivateRecord record;
    record.size = size;
    record.data = data;
    harness.Message(kEmMsg3270PastePrivate, 0, &record);
  }
  const int32_t count = display.PositionCount();
  const int32_t cursor = display.CurrentPartition() ? display.CurrentPartition()->cursor : -1;
  if (cursor < 0 || (count > 0 && cursor >= count)) Fail("the cursor outside the screen after the paste");
  if (harness.Rows() != display.ScreenRows() + 1) Fail("the display is not the screen and its status row");
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  if (data[0] & 1)
    DisplayPaste(data[0], data + 2, size - 2);
  else
    TimedPaste(data[1], data + 2, size - 2);
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
