// The one-line text forms of the value types of property sets.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolour.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvaluefont.h"
#include "framework/propertyvalueprinter.h"
#include "framework/scrambler.h"
#include "platform/devmode.h"
#include "text/utf16.h"
#include "valuetexts.h"

namespace ql::framework::test {

namespace {

// Checks the value types of property sets against their one-line texts: what is written, what is
// read back, and what odd, short or empty text leaves behind. The usual path fills a value, writes
// it, reads the text through a TextReader and compares. Two forms are covered, a wide one and a
// narrow one, and the narrow one cannot hold every character. The printer tests go a step further
// and turn the texts into a DEVMODEW block and back. The tests share no state, so they can run in
// any order.
std::string Show(std::u16string_view text) { return ql::Utf16ToUtf8(text); }

// Reads the text over a start value and returns the result. Passing a filled start value shows
// what reading keeps and what it empties; the caller's own object stays as it was, since the value
// is taken by copy.
template <typename Value>
Value ReadBack(std::u16string_view text, Value value = Value()) {
  ql::TextReader in(text);
  value.ReadText(in);
  return value;
}

// ---- colour ------------------------------------------------------------------------

TEST(ColourText, WritesAtLeastSixLowerCaseDigits) {
  struct Case {
    COLORREF colour;
    std::u16string text;
  };
  // RGB puts red in the lowest byte, so RGB(255, 0, 0) is 0x0000FF and RGB(0xAB, 0xCD, 0xEF) is
  // 0xEFCDAB. Six digits are the least, not the most: 0x1000000 needs seven.
  const Case cases[] = {
      {RGB(255, 0, 0), u"0000ff"}, {0x1000000, u"1000000"}, {0, u"000000"}, {RGB(0xAB, 0xCD, 0xEF), u"efcdab"},
      {0xFFFFFFFF, u"ffffffff"},
  };
  for (const Case& c : cases) {
    std::u16string wide;
    WriteColourText(wide, c.colour);
    EXPECT_EQ(wide, c.text);
    std::string narrow;
    WriteColourText(narrow, c.colour);
    EXPECT_EQ(narrow, ql::Utf16LowBytes(c.text));
    // Reading back covers values above 24 bits too, so ffffffff has to return whole.
    ql::TextReader in(wide);
    EXPECT_EQ(ReadColourText(in), c.colour);
  }
}

TEST(ColourText, ReadsHexadecimal) {
  struct Case {
    std::u16string text;
    COLORREF colour;
  };
  // Leading blanks and a 0x are skipped, and reading ends at the first character that is no hex
  // digit, so "12zz" gives 0x12. Text without a digit gives 0.
  const Case cases[] = {{u"FF", 0xFF}, {u" 0x10", 0x10}, {u"12zz", 0x12}, {u"", 0}, {u"zz", 0}};
  for (const Case& c : cases) {
    ql::TextReader in(c.text);
    EXPECT_EQ(ReadColourText(in), c.colour) << Show(c.text);
  }
}

// ---- colour override ---------------------------------------------------------------

TEST(ColourOverride, TextForms) {
  std::u16string text;
  // With the flag clear the text is the flag alone, and the colour is lost on writing.
  WriteColourOverride(text, TColourOvr{RGB(255, 0, 0), 0});
  EXPECT_EQ(text, u"0");
  text.clear();
  // The colour follows the flag with no separator and no padding: 1ff is flag 1 and colour 0xFF.
  // WriteColourText would have filled it up to six digits.
  WriteColourOverride(text, TColourOvr{RGB(255, 0, 0), 1});
  EXPECT_EQ(text, u"1ff");
  text.clear();
  WriteColourOverride(text, TColourOvr{RGB(0, 0, 255), 1});
  EXPECT_EQ(text, u"1ff0000");
}

TEST(ColourOverride, RoundTrips) {
  for (const COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 255), RGB(1, 2, 3), COLORREF{0}, COLORREF{0xFFFFFF}}) {
    std::u16string text;
    WriteColourOverride(text, TColourOvr{colour, 1});
    // Starts from another colour and a clear flag, so both checks fail if nothing is read.
    TColourOvr read{0x777777, 0};
    ql::TextReader in(text);
    ReadColourOverride(in, read);
    EXPECT_EQ(read.colour, colour) << Show(text);
    EXPECT_EQ(read.overridden, 1);
  }
}

TEST(ColourOverride, Reading) {
  struct Case {
    std::u16string text;
    COLORREF colour;
    uint8_t overridden;
  };
  // Each read starts from colour 0x777777 with the flag set.
  const Case cases[] = {
      {u"0", 0x777777, 0},         // a clear flag keeps the colour
      {u"0 0000ff", 0x777777, 0},
      {u"1 ff", 0xFF, 1},
      {u"1ff", 0xFF, 1},           // the flag is one digit
      {u" 1 0x0000ff", 0xFF, 1},
      {u"", 0x777777, 1},          // no flag: unchanged
      {u"x", 0x777777, 1},
      {u"2 ff", 0x777777, 1},
      {u"1", 0x777777, 1},         // a set flag without a colour: unchanged
      {u"1 zz", 0x777777, 1},
  };
  for (const Case& c : cases) {
    TColourOvr value{0x777777, 1};
    ql::TextReader in(c.text);
    ReadColourOverride(in, value);
    EXPECT_EQ(value.colour, c.colour) << Show(c.text);
    EXPECT_EQ(value.overridden, c.overridden) << Show(c.text);
  }
}

// ---- font --------------------------------------------------------------------------

TFontSpec SampleFont(std::u16string_view face) {
  // Moves three fields off their start values. The rest come from the TFontSpec constructor and
  // appear in the expected texts, so a change of its defaults shows up in these tests.
  TFontSpec font(face);
  font.logFont.lfHeight = -16;
  font.logFont.lfWeight = 700;
  font.logFont.lfUnderline = 1;
  return font;
}

TEST(FontText, WideAndNarrowForms) {
  const TFontSpec font = SampleFont(u"Lucida Console");
  std::u16string wide;
  // Thirteen numbers in the field order of LOGFONTW come first, then the face. The wide form
  // writes the face as four hex digits per unit in single quotes, L being 004C, so blanks and
  // quotes in a name need no special care. The narrow form puts the name itself in double quotes.
  WriteFontText(wide, font.logFont);
  EXPECT_EQ(wide,
            u"-16 0 0 0 700 0 1 0 255 1 2 1 49 "
            u"'004C0075006300690064006100200043006F006E0073006F006C0065'");
  std::string narrow;
  WriteFontText(narrow, font.logFont);
  EXPECT_EQ(narrow, "-16 0 0 0 700 0 1 0 255 1 2 1 49 \"Lucida Console\"");

  // A face name without a narrow form is written empty in the narrow form.
  narrow.clear();
  WriteFontText(narrow, SampleFont(u"Mono\u20AC").logFont);
  EXPECT_EQ(narrow, "-16 0 0 0 700 0 1 0 255 1 2 1 49 \"\"");
}

TEST(FontText, RoundTrips) {
  // The last face has 31 units, the most that fit beside the terminating null. Others hold both
  // kinds of quote, an accent, and characters beyond Latin-1.
  for (const std::u16string face : {u"Lucida Console", u"", u"\u00C9t\u00E9", u"\u5B8B\u4F53", u"a'b\"c",
                                    u"1234567890123456789012345678901"}) {
    TFontSpec font = SampleFont(face);
    font.logFont.lfEscapement = -900;
    font.logFont.lfQuality = 255;
    std::u16string wide;
    WriteFontText(wide, font.logFont);
    TFontSpec read(u"x");
    // The scale is no part of the text, so parsing has to leave this 3.0 alone.
    read.scale = 3.0f;
    ql::TextReader in(wide);
    ParseFontSpec(in, read);
    // Compares the whole record, including the units behind the end of the face name. For the
    // empty face the x that stood there before must be gone.
    EXPECT_EQ(std::memcmp(&read.logFont, &font.logFont, sizeof(LOGFONTW)), 0) << Show(wide);
    EXPECT_EQ(read.scale, 3.0f);
  }
  // The narrow form round-trips a face without double quotes.
  const TFontSpec font = SampleFont(u"Courier New");
  std::string narrow;
  WriteFontText(narrow, font.logFont);
  TFontSpec read(u"x");
  // Latin-1 maps each byte to the unit of the same value, so the narrow text can go through the
  // wide TextReader unchanged.
  const std::u16string wideOfNarrow = ql::Latin1ToUtf16(narrow);
  ql::TextReader in(wideOfNarrow);
  ParseFontSpecA(in, read);
  EXPECT_EQ(std::memcmp(&read.logFont, &font.logFont, sizeof(LOGFONTW)), 0);
}

TEST(FontText, ByteFieldsKeepTheirLowBits) {
  TFontSpec font(u"x");
  // The sixth to eighth numbers fill byte fields and keep their low eight bits: 256 becomes 0, -1
  // becomes 255 and 300 becomes 300 - 256 = 44.
  ql::TextReader in(u"1 2 3 4 5 256 -1 300 7 8 9 10 11 Face");
  ParseFontSpec(in, font);
  EXPECT_EQ(font.logFont.lfItalic, 0);
  EXPECT_EQ(font.logFont.lfUnderline, 255);
  EXPECT_EQ(font.logFont.lfStrikeOut, 44);
  EXPECT_EQ(font.logFont.lfPitchAndFamily, 11);
  EXPECT_EQ(std::u16string(font.logFont.lfFaceName), u"Face");
}

TEST(FontText, ReadingStopsAtTheFirstMissingNumber) {
  TFontSpec font(u"Kept");
  // Height and width are read, then x is no number and reading ends; the 1 1 behind it is not
  // used. The weight of 400 and the face are those the font started with.
  ql::TextReader in(u"-20 0 x 1 1");
  ParseFontSpec(in, font);
  EXPECT_EQ(font.logFont.lfHeight, -20);
  EXPECT_EQ(font.logFont.lfWidth, 0);
  EXPECT_EQ(font.logFont.lfEscapement, 0);
  EXPECT_EQ(font.logFont.lfWeight, 400);
  EXPECT_EQ(std::u16string(font.logFont.lfFaceName), u"Kept");
}

TEST(FontText, FaceNames) {
  struct Case {
    std::u16string text;
    std::u16string wide;    // ReadFaceName
    std::u16string narrow;  // ReadFaceNameA
  };
  // Only ReadFaceName decodes the single-quoted form, four hex digits to a unit, so 00410042 gives
  // AB; ReadFaceNameA takes the quotes as part of the name. Leading blanks and tabs are skipped,
  // but a tab inside an unquoted name does not end it.
  const Case cases[] = {
      {u"  \t\"Courier New\" rest", u"Courier New", u"Courier New"},
      {u"\"open quote", u"open quote", u"open quote"},
      {u"Courier New", u"Courier", u"Courier"},  // unquoted names end at a blank
      {u"Tab\tName", u"Tab\tName", u"Tab\tName"},
      {u"'00410042' x", u"AB", u"'00410042'"},
      {u"'041'", u"A", u"'041'"},               // a short last group is a unit
      {u"'0041zz'", u"0041zz", u"'0041zz'"},    // not hex: taken as it stands
      {u"''", u"", u"''"},
      {u"'0041", u"A", u"'0041"},
      {u"", u"", u""},
      {u"   ", u"", u""},
  };
  for (const Case& c : cases) {
    ql::TextReader wide(c.text);
    EXPECT_EQ(ReadFaceName(wide, 32), c.wide) << Show(c.text);
    ql::TextReader narrow(c.text);
    EXPECT_EQ(ReadFaceNameA(narrow, 32), c.narrow) << Show(c.text);
  }
  // The limit counts the terminating null, so 5 leaves room for four units, and 0 for nothing.
  ql::TextReader in(u"\"1234567890\"");
  EXPECT_EQ(ReadFaceName(in, 5), u"1234");
  ql::TextReader none(u"abc");
  EXPECT_EQ(ReadFaceName(none, 0), u"");
}

TEST(FontText, LongFaceNamesAreCutTo31Units) {
  TFontSpec font(u"x");
  const std::u16string face(40, u'F');
  const std::u16string text = u"0 0 0 0 400 0 0 0 0 0 0 0 0 \"" + face + u"\"";
  ql::TextReader in(text);
  ParseFontSpec(in, font);
  // lfFaceName has 32 units, one of them for the null, which leaves 31 of the 40.
  EXPECT_EQ(std::u16string(font.logFont.lfFaceName), face.substr(0, 31));
}

// ---- printer -----------------------------------------------------------------------

TEST(PrinterText, ANewValue) {
  const TPrinterProperty printer;
  // Eight fields, each ended by a bar. In a new value only the fourth, useDefault, has any text.
  EXPECT_EQ(WideOf(printer), u"|||1|||||");
  EXPECT_EQ(NarrowOf(printer), "|||1|||||");
  EXPECT_EQ(printer.GetDescription(), u"Default printer");
}

TEST(PrinterText, FieldOrderAndRoundTrip) {
  TPrinterProperty printer;
  printer.driver = u"winspool";
  printer.device = u"Laser \u00E9";
  printer.output = u"LPT1:";
  printer.useDefault = false;
  printer.deviceName = u"Laser";
  printer.formName = u"A4";
  printer.devMode = u"1025 0 220 0 1 1 9";
  printer.extraData = u"0002ABCD";
  // The order in the text is device, output, driver, useDefault, deviceName, formName, devMode,
  // extraData. The fields do not name themselves, so a change of order would make saved texts read
  // wrongly.
  EXPECT_EQ(WideOf(printer), u"Laser \u00E9|LPT1:|winspool|0|Laser|A4|1025 0 220 0 1 1 9|0002ABCD|");
  const TPrinterProperty read = ReadBack<TPrinterProperty>(WideOf(printer));
  EXPECT_EQ(WideOf(read), WideOf(printer));
  EXPECT_FALSE(read.useDefault);
  EXPECT_EQ(read.GetDescription(), u"Laser \u00E9 on LPT1:");

  // The narrow form empties each text without a narrow form on its own.
  printer.formName = u"\u20AC";
  // The emptied form name keeps its bar, so the fields after it stay in their places. The accented
  // letter has a Latin-1 byte, E9, and survives.
  EXPECT_EQ(NarrowOf(printer), "Laser \xE9|LPT1:|winspool|0|Laser||1025 0 220 0 1 1 9|0002ABCD|");
}

TEST(PrinterText, MissingItemsEmptyTheFields) {
  TPrinterProperty printer;
  printer.devMode = u"old";
  // Starts from a value with an old devMode, to show that a field missing from the text is emptied
  // and not kept.
  const TPrinterProperty read = ReadBack<TPrinterProperty>(u"Dev|Out", printer);
  EXPECT_EQ(read.device, u"Dev");
  EXPECT_EQ(read.output, u"Out");
  EXPECT_EQ(read.driver, u"");
  EXPECT_FALSE(read.useDefault);
  EXPECT_EQ(read.devMode, u"");
  // 7 counts as true here and not just 1, while x, which is no number, counts as false.
  EXPECT_EQ(ReadBack<TPrinterProperty>(u"|||7||||").useDefault, true);
  EXPECT_EQ(ReadBack<TPrinterProperty>(u"|||x||||").useDefault, false);
}

// The result is an empty vector and not a zeroed record, so a caller has to test for it before
// reading a DEVMODEW from the data.
TEST(PrinterDevMode, EmptyTextGivesNoBlock) { EXPECT_TRUE(TPrinterProperty().MakeDevMode().empty()); }

TEST(PrinterDevMode, BlockFromTheTexts) {
  TPrinterProperty printer;
  printer.deviceName = u"A printer with a device name longer than 31 units";
  printer.formName = u"Letter";
  // 32 numbers: spec and driver versions, size, driver extra, fields,
  // orientation … panning height.
  printer.devMode =
      u"1025 1 220 99 4294967295 2 9 -1 0 100 3 15 -3 2 1 600 2 1 96 32 1024 768 0 60 1 1 0 0 0 0 0 17";
  // The first four digits are the number of bytes in hex, here 3. The bytes follow, two digits
  // each, with the last digit left out on purpose.
  printer.extraData = u"0003A0FF1";
  const std::vector<BYTE> block = printer.MakeDevMode();
  // The extra bytes lie directly behind the record, so with a record of 220 bytes they take the
  // places 220 to 222.
  ASSERT_EQ(block.size(), sizeof(DEVMODEW) + 3);
  DEVMODEW record;
  // Copied out, as the vector holds plain bytes and no DEVMODEW object that a cast pointer could
  // properly refer to.
  std::memcpy(&record, block.data(), sizeof record);
  // dmDeviceName has 32 units with its null, so the block gets 31 units of the name while the
  // property keeps it whole.
  EXPECT_EQ(std::u16string(record.dmDeviceName), printer.deviceName.substr(0, 31));
  EXPECT_EQ(std::u16string(record.dmFormName), u"Letter");
  EXPECT_EQ(record.dmSpecVersion, 1025);
  EXPECT_EQ(record.dmSize, 220);
  EXPECT_EQ(record.dmDriverExtra, 3);  // the count of the extra data, not the text's 99
  // 4294967295 is the largest unsigned 32-bit number, so this field must not pass through a signed
  // 32-bit read. The paper length and print quality, -1 and -3, do need their sign.
  EXPECT_EQ(record.dmFields, 0xFFFFFFFFu);
  EXPECT_EQ(record.dmOrientation, 2);
  EXPECT_EQ(record.dmPaperLength, -1);
  EXPECT_EQ(record.dmPrintQuality, -3);
  EXPECT_EQ(record.dmCollate, 1);
  EXPECT_EQ(record.dmLogPixels, 96);
  EXPECT_EQ(record.dmPelsWidth, 1024u);
  EXPECT_EQ(record.dmDisplayFrequency, 60u);
  EXPECT_EQ(record.dmPanningHeight, 17u);
  // Two digits per byte; the missing last digit counts as 0.
  EXPECT_EQ(block[220], 0xA0);
  EXPECT_EQ(block[221], 0xFF);
  EXPECT_EQ(block[222], 0x10);
}

// The texts of a block are the texts the block was made from: the printer
// set-up dialog hands a block back, which a later print reads again.
TEST(PrinterDevMode, TextsOfABlockGiveTheBlockAgain) {
  TPrinterProperty printer;
  printer.deviceName = u"queue-a";
  printer.formName = u"A4";
  // The fourth number has to be the true count of extra bytes, 3. The block stores the count from
  // extraData, so another number here would come back changed and the text comparison below would
  // fail.
  printer.devMode = u"1025 1 220 3 4294967295 2 9 -1 0 100 3 15 -3 2 1 600 2 1 96 32 1024 768 0 60 1 1 0 0 0 0 0 17";
  // All six digits are given for the same reason: a missing last digit would come back written out
  // as 0.
  printer.extraData = u"0003A0FF10";
  const std::vector<BYTE> block = printer.MakeDevMode();
  TPrinterProperty back;
  // The size goes in with the pointer, so the length can be held against the record and its extra
  // bytes before anything is taken over.
  back.SetDevMode(block.data(), block.size());
  EXPECT_EQ(back.deviceName, u"queue-a");
  EXPECT_EQ(back.formName, u"A4");
  EXPECT_EQ(back.devMode, printer.devMode);
  EXPECT_EQ(back.extraData, printer.extraData);
  EXPECT_EQ(back.MakeDevMode(), block);
  // A block cut before its extra bytes, or shorter than the record, changes nothing.
  back.devMode = u"kept";
  back.SetDevMode(block.data(), block.size() - 1);
  back.SetDevMode(block.data(), sizeof(DEVMODEW) - 1);
  EXPECT_EQ(back.devMode, u"kept");
}

TEST(PrinterDevMode, NoExtraDataAndShortText) {
  TPrinterProperty printer;
  printer.devMode = u"1025 7";
  const std::vector<BYTE> block = printer.MakeDevMode();
  // Two numbers are enough for a whole record. The driver extra count and the panning height,
  // which the text leaves out, read 0.
  ASSERT_EQ(block.size(), 220u);
  DEVMODEW record;
  std::memcpy(&record, block.data(), sizeof record);
  EXPECT_EQ(record.dmSpecVersion, 1025);
  EXPECT_EQ(record.dmDriverVersion, 7);
  EXPECT_EQ(record.dmDriverExtra, 0);
  EXPECT_EQ(record.dmPanningHeight, 0u);
}

TEST(PrinterDevMode, ReadHexDigits) {
  struct Case {
    std::u16string text;
    size_t count;
    uint32_t value;
  };
  // A character that is no upper-case hex digit counts as 0 but keeps its place: 1G2 gives 0x102,
  // and abcd gives 0, although ReadColourText takes lower case. Digits missing at the end count as
  // 0 too, so F read as four digits is 0xF000.
  const Case cases[] = {
      {u"00FF", 4, 0xFF}, {u"ABCD", 4, 0xABCD}, {u"abcd", 4, 0}, {u"1G2", 3, 0x102}, {u"F", 4, 0xF000}, {u"", 2, 0},
  };
  for (const Case& c : cases) {
    ql::TextReader in(c.text);
    EXPECT_EQ(ReadHexDigits(in, c.count), c.value) << Show(c.text);
  }
}

// ---- certificate -------------------------------------------------------------------

TEST(CertificateText, PemWithPasswordAndNoSubject) {
  TSslCertificateProperty certificate;
  certificate.storeType = kCertStorePem;
  certificate.store = u"/home/u/client.pem";
  certificate.storePassword = u"secret";
  const std::u16string text = WideOf(certificate);
  // The empty subject gets no item at all, and the password is written scrambled, which the next
  // check confirms by searching for the plain word.
  EXPECT_EQ(text, u"Type=PEM|Store=/home/u/client.pem|StorePassword=" + ScrambleText(u"secret") + u"|");
  EXPECT_EQ(text.find(u"secret"), std::u16string::npos);
  const TSslCertificateProperty read = ReadBack<TSslCertificateProperty>(text);
  EXPECT_EQ(read.storeType, kCertStorePem);
  EXPECT_EQ(read.store, certificate.store);
  // Reading undoes the scrambling, so the property holds the plain password again.
  EXPECT_EQ(read.storePassword, u"secret");
  EXPECT_EQ(read.subject, u"");
}

TEST(CertificateText, RoundTripsOfEveryStoreType) {
  // Counts through the store types, which therefore have to be numbered without gaps.
  for (int32_t type = kCertStoreSystem; type <= kCertStoreP12; ++type) {
    TSslCertificateProperty certificate;
    certificate.storeType = type;
    certificate.store = u"My";
    certificate.subject = u"CN=user, O=Example";
    const TSslCertificateProperty read = ReadBack<TSslCertificateProperty>(WideOf(certificate));
    EXPECT_EQ(WideOf(read), WideOf(certificate));
    EXPECT_EQ(read.storeType, type);
  }
}

TEST(CertificateText, StoreTypeNoneWritesNothing) {
  TSslCertificateProperty certificate;
  // Without a store type the store name is not written either, so the text is empty. Reading empty
  // text gives this type back, with the other fields empty.
  certificate.storeType = kCertStoreNone;
  certificate.store = u"ignored";
  EXPECT_EQ(WideOf(certificate), u"");
  const TSslCertificateProperty read = ReadBack<TSslCertificateProperty>(u"");
  EXPECT_EQ(read.storeType, kCertStoreNone);
  EXPECT_EQ(read.store, u"");
  EXPECT_EQ(read.storePassword, u"");
  EXPECT_EQ(read.subject, u"");
}

TEST(CertificateText, NarrowForm) {
  TSslCertificateProperty certificate;
  certificate.store = u"Caf\u00E9";
  // The store type was not set, so this also shows that a new value starts as CertStore.
  EXPECT_EQ(NarrowOf(certificate), "Type=CertStore|Store=Caf\xE9|");
  certificate.subject = u"CN=\u20AC";
  // One text without a narrow form empties the whole certificate, unlike the printer, which loses
  // only the field concerned.
  EXPECT_EQ(NarrowOf(certificate), "");
}

TEST(CertificateText, Items) {
  const TPropertyBase base;
  // Each search covers the whole text, wherever the one before it ended: StorePassword stands
  // first and is still found after Store. Names must match in full and in case, so Store does not
  // stop at StorePassword. The value begins after the first equals sign, giving My=Store; the
  // first of two equal names wins, and an item without an equals sign gives an empty value.
  ql::TextReader in(u"StorePassword=x|Junk|Store=My=Store|Store=second|Subject");
  EXPECT_EQ(base.FindItem(in, u"Store", false), u"My=Store");
  EXPECT_EQ(base.FindItem(in, u"StorePassword", false), u"x");
  EXPECT_EQ(base.FindItem(in, u"Subject", false), u"");
  EXPECT_EQ(base.FindItem(in, u"store", false), u"");
  EXPECT_EQ(base.FindItem(in, u"Junk", false), u"");

  std::u16string out;
  base.WriteItem(out, u"A", u"1", false);
  // The last argument asks for scrambling on writing and for the reverse in FindItem, so both
  // sides have to pass the same value for an item.
  base.WriteItem(out, u"B", u"pw", true);
  EXPECT_EQ(out, u"A=1|B=" + ScrambleText(u"pw") + u"|");
  ql::TextReader items(out);
  EXPECT_EQ(base.FindItem(items, u"B", true), u"pw");
  // A value that is no scrambled form reads as it stands.
  ql::TextReader plain(u"B=plain|");
  EXPECT_EQ(base.FindItem(plain, u"B", true), u"plain");
}

TEST(CertificateText, StoreTypeNames) {
  EXPECT_EQ(CertStoreTypeToText(1), u"CertStore");
  EXPECT_EQ(CertStoreTypeToText(4), u"P12");
  // The names belong to the numbers 1 to 4. Numbers just outside give an empty name, and a text
  // that does not match exactly, case included, gives 0.
  EXPECT_EQ(CertStoreTypeToText(0), u"");
  EXPECT_EQ(CertStoreTypeToText(5), u"");
  EXPECT_EQ(CertStoreTypeFromText(u"DER"), 3);
  EXPECT_EQ(CertStoreTypeFromText(u"der"), 0);
  EXPECT_EQ(CertStoreTypeFromText(u""), 0);
}

// ---- colour table ------------------------------------------------------------------

TEST(ColourTableText, Defaults) {
  const TColourTable table;
  EXPECT_EQ(table.background, 0);
  EXPECT_EQ(table.foreground, 15);
  // 32 numbers, each ended by a semicolon. Those above 127 are a colour with the top bit added:
  // 135 is 7 | 0x80 and 143 is 15 | 0x80.
  EXPECT_EQ(WideOf(table),
            u"7;15;135;15;7;15;7;143;0;15;7;15;135;15;7;6;6;134;6;15;7;15;135;6;6;6;6;143;7;15;7;15;");
  EXPECT_EQ(NarrowOf(table), ql::Utf16LowBytes(WideOf(table)));
}

TEST(ColourTableText, DefaultsOfOtherColours) {
  TColourTable table;
  table.SetDefaults(1, 14);
  // (14 | 8) + 16 = 30; even entries 22; entry 8 = 17.
  EXPECT_EQ(table.entries[0], 22);
  EXPECT_EQ(table.entries[1], 30);
  EXPECT_EQ(table.entries[2], 22 | 0x80);
  EXPECT_EQ(table.entries[8], 17);
  // 0xF6 clears bits 0 and 3, so 30, which is 0x1E, becomes 0x16 or 22. Entry 17 adds the top bit
  // to that and gets 150.
  EXPECT_EQ(table.entries[15], 30 & 0xF6);
  EXPECT_EQ(table.entries[17], (30 & 0xF6) | 0x80);
}

TEST(ColourTableText, ReadingTakesAnySeparator) {
  TColourTable table;
  // Gives each entry a value of its own, so an entry lost or shifted in the text would show.
  for (size_t i = 0; i < TColourTable::kEntries; ++i) table.entries[i] = static_cast<uint8_t>(255 - i);
  EXPECT_EQ(WideOf(ReadBack<TColourTable>(WideOf(table))), WideOf(table));

  std::u16string odd;
  // Writes 256 to 287 with commas. Cut to a byte, i + 256 is i again, so the loop below checks
  // both the low bits and the other separator.
  for (size_t i = 0; i < TColourTable::kEntries; ++i) odd += ql::ToString(static_cast<int64_t>(i) + 256) + u",";
  const TColourTable read = ReadBack<TColourTable>(odd);
  for (size_t i = 0; i < TColourTable::kEntries; ++i) EXPECT_EQ(read.entries[i], i);

  // A short text changes only the entries it holds.
  const TColourTable shortRead = ReadBack<TColourTable>(u"1;2");
  EXPECT_EQ(shortRead.entries[0], 1);
  EXPECT_EQ(shortRead.entries[1], 2);
  EXPECT_EQ(shortRead.entries[2], TColourTable().entries[2]);
}

// ---- 5250 colour map ---------------------------------------------------------------

TEST(ColourMapText, Defaults) {
  const T5250ColourMap map;
  // The separator of the type is a bar, although the numbers in its text are parted by semicolons.
  EXPECT_EQ(map.Separator(), '|');
  EXPECT_EQ(map.entries[0].attribute, 0x20);
  EXPECT_EQ(map.entries[31].attribute, 0x3F);
  EXPECT_EQ(std::u16string(map.entries[18].colourName), u"Yellow, column separator");
  EXPECT_EQ(map.entries[18].defaultMono, 0x2004);
  // Each entry takes four numbers: mono, feat, fore and back. Entry 18 is 8196;8192;6;0, where
  // 8196 is the 0x2004 checked above.
  EXPECT_EQ(WideOf(map),
            u"0;0;2;0;16;16;2;0;4;0;7;0;20;16;7;0;2;2;2;0;18;18;2;0;6;2;7;0;128;128;0;0;"
            u"1;0;4;0;17;16;4;0;5;1;4;0;21;17;4;0;3;2;4;0;19;18;4;0;7;3;4;0;128;128;0;0;"
            u"8192;8192;3;0;8208;8208;3;0;8196;8192;6;0;8212;8208;6;0;8194;8194;3;0;8210;8210;3;0;"
            u"8198;8194;6;0;128;128;0;0;"
            u"8193;0;5;0;8209;16;5;0;8197;0;1;0;8213;16;1;0;8195;2;5;0;8211;18;5;0;8199;2;1;0;128;128;0;0;");
}

TEST(ColourMapText, RoundTripAndLowBits) {
  T5250ColourMap map;
  // A negative number and two features joined in one field have to survive the round trip along
  // with the colours.
  map.entries[1].mono = -7;
  map.entries[1].feat = k5250Reverse | k5250Blink;
  map.entries[1].fore = 6;
  map.entries[1].back = 1;
  const T5250ColourMap read = ReadBack<T5250ColourMap>(WideOf(map));
  EXPECT_EQ(WideOf(read), WideOf(map));
  // The defaults are no part of the text; the map read back has this 16 from its own construction.
  EXPECT_EQ(read.entries[1].defaultFeat, 16);

  // fore and back keep their low eight bits: 300 becomes 44 and 258 becomes 2. The text ends after
  // entry 0, so entry 1 keeps its default mono of 16.
  const T5250ColourMap low = ReadBack<T5250ColourMap>(u"1;2;300;258;");
  EXPECT_EQ(low.entries[0].mono, 1);
  EXPECT_EQ(low.entries[0].feat, 2);
  EXPECT_EQ(low.entries[0].fore, 44);
  EXPECT_EQ(low.entries[0].back, 2);
  EXPECT_EQ(low.entries[1].mono, 16);
}

}  // namespace

}  // namespace ql::framework::test
