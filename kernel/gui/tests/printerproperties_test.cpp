// The printer settings of a GUI session of qln4gui.so on the fake
// emulation module, read and written by name as a host does: their
// defaults, the printer's description, the printer font and its separate
// fields, the emulation told of printer changes (8212), and the
// printer-details block of kernel message 4.

#include <cstring>
#include <string>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/fontspec.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/globalmemory.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

class PrinterPropertiesTest : public GuiKernelTest {
 protected:
  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n";
  }

  std::u16string Text(const char16_t* name) const {
    char16_t value[512] = {};
    uint64_t size = sizeof value;
    if (Kernel().PropGetValueW(Session(), name, kPropWideText, value, &size) != 0) return u"?";
    return value;
  }
  int64_t SetText(const char16_t* name, const std::u16string& value) const {
    return Kernel().PropSetValueW(Session(), name, kPropWideText, value.c_str());
  }
  // The printer-details block of kernel message 4 (null for none), freed
  // by the caller.
  HGLOBAL Details(int64_t* answer = nullptr) const {
    HGLOBAL block = nullptr;
    const int64_t result = Kernel().CustomMessage(Session(), kKernelMsgPrinterDetails, 0,
                                                  reinterpret_cast<uint64_t>(&block));
    if (answer) *answer = result;
    return block;
  }
};

TEST_F(PrinterPropertiesTest, AFreshSessionHasThePrintersDefaults) {
  struct Row {
    const char16_t* name;
    std::u16string value;
  };
  const Row rows[] = {
      {u"sSerialPort", u"COM1"},        {u"Baudrate", u"9600"},      {u"sParity", u"0"},
      {u"sByteSize", u"8"},             {u"sStopBits", u"0"},        {u"PrnBottomMargin", u"4"},
      {u"MinColsToPrint", u"80"},       {u"PFCharSet", u"1"},        {u"PrintToSerial", u"0"},
      {u"PrinterDescription", u"Default printer"},                   {u"kernel.ProcessLF", u"0"},
  };
  for (const Row& row : rows) EXPECT_EQ(Text(row.name), row.value) << ql::Utf16ToUtf8(row.name);
  // The description is only ever read.
  EXPECT_NE(SetText(u"PrinterDescription", u"elsewhere"), 0);
  EXPECT_EQ(Text(u"PrinterDescription"), u"Default printer");
}

TEST_F(PrinterPropertiesTest, APrinterFontSetsTheSeparateFieldsAndTellsTheEmulation) {
  ASSERT_GE(FakeEmulationMessageCount(kEmMsgSettingsChanged), 0);
  TFontSpec font(u"Courier New");
  font.logFont.lfHeight = ql::PointsToPixels(12);
  font.logFont.lfWeight = 700;
  ASSERT_EQ(Kernel().PropSetValueW(Session(), u"PrinterFont", kPropFont, &font), 0);
  EXPECT_EQ(Text(u"PFSize"), u"12");
  EXPECT_EQ(Text(u"PFBold"), u"1");
  EXPECT_EQ(Text(u"PFItalic"), u"0");
  EXPECT_EQ(Text(u"PFFace"), u"Courier New");
  EXPECT_EQ(FakeEmulationMessageCount(kEmMsgSettingsChanged), 1);

  // The font read back is made of the fields.
  ASSERT_EQ(SetText(u"PFSize", u"9"), 0);
  TFontSpec read(u"");
  uint64_t size = sizeof read;
  ASSERT_EQ(Kernel().PropGetValueW(Session(), u"PrinterFont", kPropFont, &read, &size), 0);
  EXPECT_EQ(read.logFont.lfHeight, ql::PointsToPixels(9));
  EXPECT_EQ(read.logFont.lfWeight, 700);
  EXPECT_EQ(std::u16string(ql::View(read.logFont.lfFaceName)), u"Courier New");

  // A printer choice tells it too; other settings do not.
  ASSERT_EQ(SetText(u"PrnWrapLines", u"1"), 0);
  EXPECT_EQ(FakeEmulationMessageCount(kEmMsgSettingsChanged), 0);
  ASSERT_EQ(SetText(u"Printer", u"office|ipp|drv|0||||"), 0);
  EXPECT_EQ(FakeEmulationMessageCount(kEmMsgSettingsChanged), 1);
  EXPECT_EQ(Text(u"PrinterDescription"), u"office on ipp");
}

TEST_F(PrinterPropertiesTest, MessageFourDescribesThePrinterAndNothingForASerialPort) {
  // A choice with a device mode of two driver bytes, and a printer font.
  const std::u16string numbers = u"1025 1 220 2 3 2 9 0 0 100 1 15 300 1 0 300 0 1";
  ASSERT_EQ(SetText(u"Printer", u"office|lpt|qldrv|0|office|A4|" + numbers + u"|0002ABCD|"), 0);
  ASSERT_EQ(SetText(u"PFFace", u"Liberation Mono"), 0);
  ASSERT_EQ(SetText(u"PFSize", u"11"), 0);
  ASSERT_EQ(SetText(u"PFItalic", u"1"), 0);

  int64_t answer = -1;
  HGLOBAL handle = Details(&answer);
  EXPECT_EQ(answer, 0);
  ASSERT_TRUE(handle);
  const auto* bytes = static_cast<const uint8_t*>(GlobalLock(handle));
  PrinterDetails header{};
  std::memcpy(&header, bytes, sizeof header);
  EXPECT_EQ(header.driverOffset, 112u);
  const auto name = [&](uint64_t offset) { return std::u16string(reinterpret_cast<const char16_t*>(bytes + offset)); };
  EXPECT_EQ(name(header.driverOffset), u"qldrv");
  EXPECT_EQ(name(header.deviceOffset), u"office");
  EXPECT_EQ(name(header.outputOffset), u"lpt");
  EXPECT_EQ(header.devModeOffset, 112u + 2 * (6 + 7 + 4));
  EXPECT_EQ(header.devModeSize, 222u);
  EXPECT_EQ(bytes[header.devModeOffset + 220], 0xAB);
  EXPECT_EQ(bytes[header.devModeOffset + 221], 0xCD);
  EXPECT_EQ(GlobalSize(handle), 118u + 2 * (5 + 6 + 3) + 222u);
  EXPECT_EQ(std::u16string(ql::View(header.fontFace)), u"Liberation Mono");
  EXPECT_EQ(header.fontSize, 11);
  EXPECT_EQ(header.fontBold, 0);
  EXPECT_EQ(header.fontItalic, 1);
  GlobalUnlock(handle);
  GlobalFree(handle);

  ASSERT_EQ(SetText(u"PrintToSerial", u"1"), 0);
  answer = -1;
  EXPECT_FALSE(Details(&answer));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgPrinterDetails, 0, 0), 20);
}

}  // namespace
}  // namespace ql::gui::test
