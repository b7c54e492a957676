// The conversions between value kinds, over every pair of kinds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "framework/kernelerrors.h"
#include "framework/propertyvaluefont.h"
#include "framework/scrambler.h"
#include "propertytestsets.h"
#include "text/utf16.h"
#include "valuetexts.h"

namespace ql::framework::test {

namespace {

using Sample = std::variant<int32_t, uint32_t, bool, uint8_t, std::string, std::u16string, TFontSpec, TPrinterProperty,
                            TSslCertificateProperty, TColourTable, T5250ColourMap>;

// Drives both loops of EveryPairOfKinds: 18 kinds make 324 pairs of target and source, and a pair
// is expected to convert, to copy or to be refused. A kind added here also needs a property in
// KindsSet, or DefinitionOfKind throws, and a case in Render and OtherSample if it has a value.
constexpr int32_t kKinds[] = {kPropInteger,      kPropNarrowText, kPropWideText,       kPropBoolean,
                              kPropEnumeration,  kPropColour,     kPropUnsigned,       kPropLong,
                              kPropUnsignedLong, kPropFont,       kPropPrinter,        kPropByte,
                              kPropSslCertificate, kPropSshKeyFile, kPropColourTable, kProp5250ColourMap,
                              kPropCharSetList,  kPropCustom};

// The pointer aims into the sample, so the sample must outlive its use. Its type follows the
// alternative held: a sample with an int32_t gives a const int32_t*, which is how SetValue can
// tell a matching pointer from a wrong one.
TConstValuePtr PointerTo(const Sample& sample) {
  return std::visit([](const auto& value) -> TConstValuePtr { return &value; }, sample);
}

template <typename T>
const T& As(const TConstValuePtr& value) {
  // std::get throws std::bad_variant_access when the pointer is of another type, so a kind paired
  // with the wrong C++ type fails the test instead of being misread. The pointer itself must not
  // be null.
  return *std::get<const T*>(value);
}

// A value of a kind as text, written by hand here (not by the conversions
// under test) except for the value objects, whose text forms have tests of
// their own.
std::u16string Render(int32_t kind, const TConstValuePtr& value) {
  std::u16string text;
  // Several kinds share one C++ type, so the kind and not the type picks the format: a uint32_t of
  // 255 is "255" as an unsigned number and "0000ff" as a colour.
  switch (kind) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropLong:
      return ql::ToString(As<int32_t>(value));
    case kPropUnsigned:
    case kPropUnsignedLong:
      return ql::ToStringU(As<uint32_t>(value));
    case kPropColour:
      // Lower-case hex padded to at least six digits. Larger values keep their extra digits:
      // 0x1000000 gives "1000000".
      return ql::ToHexString(As<uint32_t>(value), false, 6);
    case kPropBoolean:
      // Words instead of digits, because the conversions under test write a boolean as "1" or "0".
      // A boolean member thus cannot be mistaken for a converted text.
      return As<bool>(value) ? u"true" : u"false";
    case kPropByte:
      return ql::ToStringU(As<uint8_t>(value));
    case kPropNarrowText:
      return ql::Latin1ToUtf16(As<std::string>(value));
    case kPropWideText:
    case kPropSshKeyFile:
      return As<std::u16string>(value);
    case kPropFont:
      WriteFontText(text, As<TFontSpec>(value).logFont);
      // The scale has no place in the font text, so a mark is added. Without it, two fonts that
      // differ only in scale would compare as equal.
      if (As<TFontSpec>(value).scale != 1.0f) text += u" (scaled)";
      return text;
    case kPropPrinter:
      As<TPrinterProperty>(value).WriteText(text);
      return text;
    case kPropSslCertificate:
      As<TSslCertificateProperty>(value).WriteText(text);
      return text;
    case kPropColourTable:
      As<TColourTable>(value).WriteText(text);
      return text;
    case kProp5250ColourMap:
      As<T5250ColourMap>(value).WriteText(text);
      return text;
    default:
      // Reached by kPropCharSetList and kPropCustom. For them the comparison before and after a
      // refused call is equal by itself, and the returned code carries the check.
      return u"(no value)";
  }
}

// Returns the first definition of the kind, so KindsSet needs at least one property for each entry
// of kKinds.
const TPropertyDef& DefinitionOfKind(const KindsSet& set, int32_t kind) {
  for (const TPropertyDef& definition : set.Definitions()) {
    if (definition.kind == kind) return definition;
  }
  throw std::logic_error("no property of that kind");
}

std::u16string RenderMember(const KindsSet& set, int32_t kind) {
  // Reads the member through its definition rather than with GetValue, which would bring the
  // conversions into the check of their own results.
  return Render(kind, ql::AsConst(DefinitionOfKind(set, kind).value));
}

// A value of each kind that differs from KindsSet's defaults; none for the
// kinds without a value.
std::optional<Sample> OtherSample(int32_t kind) {
  // The difference from the defaults matters: the same-kind branch of EveryPairOfKinds expects the
  // member to change, and an equal value would fail there. 77 also fits into a byte, so one number
  // serves all the numeric kinds.
  switch (kind) {
    case kPropInteger:
    case kPropEnumeration:
    case kPropLong:
      return Sample(int32_t{77});
    case kPropColour:
    case kPropUnsigned:
    case kPropUnsignedLong:
      return Sample(uint32_t{77});
    case kPropBoolean:
      return Sample(true);
    case kPropByte:
      return Sample(uint8_t{77});
    case kPropNarrowText:
      return Sample(std::string("77"));
    case kPropWideText:
    case kPropSshKeyFile:
      return Sample(std::u16string(u"77"));
    case kPropFont:
      return Sample(TFontSpec(u"Other"));
    case kPropPrinter: {
      TPrinterProperty printer;
      // One changed field is enough, since the comparison covers the whole text of the object. The
      // certificate, table and map below follow the same idea.
      printer.device = u"Other";
      return Sample(printer);
    }
    case kPropSslCertificate: {
      TSslCertificateProperty certificate;
      certificate.subject = u"CN=other";
      return Sample(certificate);
    }
    case kPropColourTable: {
      TColourTable table;
      table.entries[0] = 77;
      return Sample(table);
    }
    case kProp5250ColourMap: {
      T5250ColourMap map;
      map.entries[0].fore = 7;
      return Sample(map);
    }
    default:
      // The caller turns this into an empty TConstValuePtr.
      return std::nullopt;
  }
}

// One conversion with its result. The expected text is in the form that Render gives the target
// kind, so a boolean target expects "true" and not "1".
struct Row {
  int32_t target;
  int32_t source;
  // Must hold the C++ type that belongs to the source kind. The variant picks its alternative from
  // the type of the initializer, which is why the rows spell out int32_t{3} or std::string("3").
  Sample sample;
  std::u16string expected;
};

// Sets the fields that show up as -16, 700 and 1 in the texts below. The 1 2 1 49 near their end
// come from what the TFontSpec constructor leaves, so a change of those defaults changes both
// constants.
TFontSpec BoldItalicCourier() {
  TFontSpec font(u"Courier New");
  font.logFont.lfHeight = -16;
  font.logFont.lfWeight = 700;
  font.logFont.lfItalic = 1;
  font.logFont.lfCharSet = 0;
  return font;
}

// The wide form has the thirteen numbers in the order of the LOGFONT fields, then the face name as
// quoted hex with four digits per unit: 0043 is C, 006F is o.
constexpr char16_t kFontWide[] =
    u"-16 0 0 0 700 1 0 0 0 1 2 1 49 '0043006F007500720069006500720020004E00650077'";
// The narrow form has the same numbers, but the face name stands in plain letters between double
// quotes. The font rows check that either form can be read back.
constexpr char kFontNarrow[] = "-16 0 0 0 700 1 0 0 0 1 2 1 49 \"Courier New\"";

TPrinterProperty LaserPrinter() {
  TPrinterProperty printer;
  printer.device = u"Laser";
  printer.output = u"LPT1:";
  printer.driver = u"drv";
  // Appears as the 0 in the fourth field of kPrinterText.
  printer.useDefault = false;
  printer.deviceName = u"Laser 5";
  printer.formName = u"A4";
  return printer;
}
// The bars go on after A4, so fields left empty still keep their places.
constexpr char16_t kPrinterText[] = u"Laser|LPT1:|drv|0|Laser 5|A4|||";

TSslCertificateProperty PemCertificate() {
  TSslCertificateProperty certificate;
  certificate.storeType = kCertStorePem;
  certificate.store = u"/k/me.pem";
  certificate.storePassword = u"pw";
  return certificate;
}
// The password is stored scrambled, so that part is computed with ScrambleText and the rest is
// written by hand. The comparison relies on equal input giving equal scrambled text. The subject,
// which is left empty, does not appear.
std::u16string CertificateText() { return u"Type=PEM|Store=/k/me.pem|StorePassword=" + ScrambleText(u"pw") + u"|"; }

TColourTable TableOfThrees() {
  TColourTable table;
  // Entry i holds 3 * i, so neighbouring entries differ and a shifted or swapped entry changes the
  // text. The cast keeps the low eight bits: 85 gives 255, and an index of 86 would give 258 - 256
  // = 2.
  for (size_t i = 0; i < TColourTable::kEntries; ++i) table.entries[i] = static_cast<uint8_t>(3 * i);
  return table;
}

T5250ColourMap MapWithRedFirst() {
  T5250ColourMap map;
  map.entries[0].fore = 4;
  // Sets a feature flag beside the colour, so the text has to carry both fields of the entry.
  map.entries[0].feat = k5250Blink;
  return map;
}

// Keeps the low byte of each unit, so it suits only texts without units above 00FF. The samples
// passed to it must stay within that range.
std::string Narrow(std::u16string_view text) { return ql::Utf16LowBytes(text); }

// Every conversion between two different kinds; every pair of different
// kinds without a row here must be refused with 530.
std::vector<Row> ConversionRows() {
  // The rows are grouped by target, and a pair may have several rows, all of which are run. Adding
  // the first row for a pair moves it from the refused pairs to the converted ones.
  const std::u16string certificateText = CertificateText();
  // The expected result of reading "1;2;3": the entries after the third keep the value of a new
  // table.
  TColourTable firstThree;
  firstThree.entries[0] = 1;
  firstThree.entries[1] = 2;
  firstThree.entries[2] = 3;
  // Numbers keep their low bits: 4000000000 as an int32_t is 4000000000 - 4294967296 = -294967296,
  // and 300 as a byte is 300 - 256 = 44. Parsing skips leading blanks, stops at the first
  // character that does not fit and limits large values, so "99999999999" gives 2147483647; text
  // without a number gives 0. A boolean is true for on, yes or true in either case, or for a
  // number other than zero, as in " 5x". Wide text with a unit beyond Latin-1 becomes an empty
  // narrow text, not a partial one.
  return {
      {kPropInteger, kPropNarrowText, std::string("  -12abc"), u"-12"},
      {kPropInteger, kPropWideText, std::u16string(u"+7"), u"7"},
      {kPropInteger, kPropWideText, std::u16string(u"abc"), u"0"},
      {kPropInteger, kPropWideText, std::u16string(u"99999999999"), u"2147483647"},
      {kPropInteger, kPropBoolean, true, u"1"},
      {kPropInteger, kPropEnumeration, int32_t{3}, u"3"},
      {kPropInteger, kPropUnsigned, uint32_t{4000000000u}, u"-294967296"},
      {kPropInteger, kPropLong, int32_t{-9}, u"-9"},
      {kPropInteger, kPropUnsignedLong, uint32_t{4294967295u}, u"-1"},
      {kPropInteger, kPropByte, uint8_t{200}, u"200"},

      {kPropNarrowText, kPropInteger, int32_t{-5}, u"-5"},
      {kPropNarrowText, kPropWideText, std::u16string(u"caf\u00E9"), u"caf\u00E9"},
      {kPropNarrowText, kPropWideText, std::u16string(u"\u20AC uro"), u""},
      {kPropNarrowText, kPropBoolean, false, u"0"},
      {kPropNarrowText, kPropEnumeration, int32_t{4}, u"4"},
      {kPropNarrowText, kPropColour, uint32_t{0xFF}, u"0000ff"},
      {kPropNarrowText, kPropUnsigned, uint32_t{4000000000u}, u"4000000000"},
      {kPropNarrowText, kPropLong, int32_t{-7}, u"-7"},
      {kPropNarrowText, kPropUnsignedLong, uint32_t{4294967295u}, u"4294967295"},
      {kPropNarrowText, kPropFont, BoldItalicCourier(), ql::Latin1ToUtf16(kFontNarrow)},
      {kPropNarrowText, kPropPrinter, LaserPrinter(), kPrinterText},
      {kPropNarrowText, kPropByte, uint8_t{200}, u"200"},
      {kPropNarrowText, kPropSslCertificate, PemCertificate(), certificateText},
      {kPropNarrowText, kPropSshKeyFile, std::u16string(u"/keys/a"), u"/keys/a"},
      {kPropNarrowText, kPropColourTable, TableOfThrees(), WideOf(TableOfThrees())},
      {kPropNarrowText, kProp5250ColourMap, MapWithRedFirst(), WideOf(MapWithRedFirst())},

      {kPropWideText, kPropInteger, int32_t{-5}, u"-5"},
      {kPropWideText, kPropNarrowText, std::string("caf\xE9"), u"caf\u00E9"},
      {kPropWideText, kPropBoolean, true, u"1"},
      {kPropWideText, kPropEnumeration, int32_t{-4}, u"-4"},
      {kPropWideText, kPropColour, uint32_t{0x1000000}, u"1000000"},
      {kPropWideText, kPropUnsigned, uint32_t{4000000000u}, u"4000000000"},
      {kPropWideText, kPropLong, int32_t{-2147483647 - 1}, u"-2147483648"},
      {kPropWideText, kPropUnsignedLong, uint32_t{4294967295u}, u"4294967295"},
      {kPropWideText, kPropFont, BoldItalicCourier(), kFontWide},
      {kPropWideText, kPropPrinter, LaserPrinter(), kPrinterText},
      {kPropWideText, kPropByte, uint8_t{255}, u"255"},
      {kPropWideText, kPropSslCertificate, PemCertificate(), certificateText},
      {kPropWideText, kPropSshKeyFile, std::u16string(u"/keys/\u20AC"), u"/keys/\u20AC"},
      {kPropWideText, kPropColourTable, TableOfThrees(), WideOf(TableOfThrees())},
      {kPropWideText, kProp5250ColourMap, MapWithRedFirst(), WideOf(MapWithRedFirst())},

      {kPropBoolean, kPropInteger, int32_t{0}, u"false"},
      {kPropBoolean, kPropInteger, int32_t{-1}, u"true"},
      {kPropBoolean, kPropNarrowText, std::string("ON"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"Yes"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"ON"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"true"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"TRUE"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"2"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u" 5x"), u"true"},
      {kPropBoolean, kPropWideText, std::u16string(u"0"), u"false"},
      {kPropBoolean, kPropWideText, std::u16string(u"no"), u"false"},
      {kPropBoolean, kPropWideText, std::u16string(u"false"), u"false"},
      {kPropBoolean, kPropWideText, std::u16string(u""), u"false"},
      {kPropBoolean, kPropEnumeration, int32_t{2}, u"true"},
      {kPropBoolean, kPropUnsigned, uint32_t{0}, u"false"},
      {kPropBoolean, kPropLong, int32_t{-3}, u"true"},
      {kPropBoolean, kPropUnsignedLong, uint32_t{1}, u"true"},

      {kPropEnumeration, kPropInteger, int32_t{-2}, u"-2"},
      {kPropEnumeration, kPropNarrowText, std::string("3"), u"3"},
      {kPropEnumeration, kPropWideText, std::u16string(u"x"), u"0"},
      {kPropEnumeration, kPropBoolean, true, u"1"},
      {kPropEnumeration, kPropUnsigned, uint32_t{7}, u"7"},
      {kPropEnumeration, kPropLong, int32_t{8}, u"8"},
      {kPropEnumeration, kPropUnsignedLong, uint32_t{4294967295u}, u"-1"},

      {kPropColour, kPropInteger, int32_t{255}, u"0000ff"},
      {kPropColour, kPropNarrowText, std::string("ff00"), u"00ff00"},
      {kPropColour, kPropWideText, std::u16string(u"0x1000000"), u"1000000"},
      {kPropColour, kPropWideText, std::u16string(u"zz"), u"000000"},
      {kPropColour, kPropUnsigned, uint32_t{0xABCDEF}, u"abcdef"},
      {kPropColour, kPropLong, int32_t{-1}, u"ffffffff"},
      {kPropColour, kPropUnsignedLong, uint32_t{16}, u"000010"},

      {kPropUnsigned, kPropInteger, int32_t{-1}, u"4294967295"},
      {kPropUnsigned, kPropNarrowText, std::string("4000000000"), u"4000000000"},
      {kPropUnsigned, kPropWideText, std::u16string(u"-1"), u"4294967295"},
      {kPropUnsigned, kPropWideText, std::u16string(u"99999999999"), u"4294967295"},
      {kPropUnsigned, kPropBoolean, true, u"1"},
      {kPropUnsigned, kPropEnumeration, int32_t{9}, u"9"},
      {kPropUnsigned, kPropLong, int32_t{10}, u"10"},
      {kPropUnsigned, kPropUnsignedLong, uint32_t{11}, u"11"},

      {kPropLong, kPropInteger, int32_t{-12}, u"-12"},
      {kPropLong, kPropNarrowText, std::string("-12"), u"-12"},
      {kPropLong, kPropWideText, std::u16string(u"2147483648"), u"2147483647"},
      {kPropLong, kPropBoolean, true, u"1"},
      {kPropLong, kPropEnumeration, int32_t{5}, u"5"},
      {kPropLong, kPropUnsigned, uint32_t{4000000000u}, u"-294967296"},
      {kPropLong, kPropUnsignedLong, uint32_t{7}, u"7"},

      {kPropUnsignedLong, kPropInteger, int32_t{-1}, u"4294967295"},
      {kPropUnsignedLong, kPropNarrowText, std::string("4000000000"), u"4000000000"},
      {kPropUnsignedLong, kPropWideText, std::u16string(u" 17 "), u"17"},
      {kPropUnsignedLong, kPropBoolean, false, u"0"},
      {kPropUnsignedLong, kPropEnumeration, int32_t{4}, u"4"},
      {kPropUnsignedLong, kPropUnsigned, uint32_t{6}, u"6"},
      {kPropUnsignedLong, kPropLong, int32_t{-2}, u"4294967294"},

      {kPropFont, kPropNarrowText, std::string(kFontNarrow), kFontWide},
      {kPropFont, kPropWideText, std::u16string(kFontWide), kFontWide},

      {kPropPrinter, kPropNarrowText, Narrow(kPrinterText), kPrinterText},
      {kPropPrinter, kPropWideText, std::u16string(kPrinterText), kPrinterText},

      {kPropByte, kPropInteger, int32_t{300}, u"44"},
      {kPropByte, kPropNarrowText, std::string("300"), u"44"},
      {kPropByte, kPropWideText, std::u16string(u"200"), u"200"},
      {kPropByte, kPropBoolean, true, u"1"},
      {kPropByte, kPropEnumeration, int32_t{-1}, u"255"},
      {kPropByte, kPropUnsigned, uint32_t{257}, u"1"},
      {kPropByte, kPropLong, int32_t{65}, u"65"},
      {kPropByte, kPropUnsignedLong, uint32_t{4294967295u}, u"255"},

      {kPropSslCertificate, kPropNarrowText, Narrow(certificateText), certificateText},
      {kPropSslCertificate, kPropWideText, certificateText, certificateText},

      {kPropSshKeyFile, kPropNarrowText, std::string("/keys/n"), u"/keys/n"},
      {kPropSshKeyFile, kPropWideText, std::u16string(u"/keys/\u20AC"), u"/keys/\u20AC"},

      {kPropColourTable, kPropNarrowText, std::string("1;2;3"), WideOf(firstThree)},
      {kPropColourTable, kPropWideText, WideOf(TableOfThrees()), WideOf(TableOfThrees())},

      {kProp5250ColourMap, kPropNarrowText, Narrow(WideOf(MapWithRedFirst())), WideOf(MapWithRedFirst())},
      {kProp5250ColourMap, kPropWideText, WideOf(MapWithRedFirst()), WideOf(MapWithRedFirst())},
  };
}

// Names the kinds by number; SCOPED_TRACE adds the text to a failure, which would otherwise not
// tell which of the pairs it belongs to.
std::string PairName(int32_t target, int32_t source) { return ql::FormatA("target %d from source %d", target, source); }

TEST(PropertyConversion, EveryPairOfKinds) {
  const std::vector<Row> rows = ConversionRows();
  for (const int32_t target : kKinds) {
    for (const int32_t source : kKinds) {
      SCOPED_TRACE(PairName(target, source));
      // Stays false when the table has no row for the pair, which sends it on to the refusal or
      // same-kind checks below.
      bool converted = false;
      for (const Row& row : rows) {
        if (row.target != target || row.source != source) continue;
        converted = true;
        // A new set for each row, so that the result of an earlier row cannot pass for this one:
        // "Yes" and "ON" must both turn a false member true.
        KindsSet set;
        // The property is addressed by name, and its own kind is the target; the call passes only
        // the source kind and the pointer.
        EXPECT_EQ(set.SetValue(ql::View(DefinitionOfKind(set, target).name), source, PointerTo(row.sample)), TE_OK);
        // Compared as UTF-8 so that GoogleTest prints a difference as readable text.
        EXPECT_EQ(ql::Utf16ToUtf8(RenderMember(set, target)), ql::Utf16ToUtf8(row.expected));
      }
      if (converted) continue;

      KindsSet set;
      const std::u16string name(ql::View(DefinitionOfKind(set, target).name));
      // Taken before the call, as the reference for both an unchanged and a changed member.
      const std::u16string before = RenderMember(set, target);
      const std::optional<Sample> sample = OtherSample(source);
      // Sources without a value pass an empty pointer. With a different target they must still
      // give TE_PROP_WRONG_TYPE and not TE_INVALID_PARAM, so the pair of kinds has to be judged
      // before the pointer.
      const TConstValuePtr pointer = sample ? PointerTo(*sample) : TConstValuePtr();
      if (target != source) {
        // Not in the table: refused, the member unchanged.
        EXPECT_EQ(set.SetValue(name, source, pointer), TE_PROP_WRONG_TYPE);
        EXPECT_EQ(RenderMember(set, target), before);
      } else if (sample) {
        // The same kind: the value is copied as it is.
        EXPECT_EQ(set.SetValue(name, source, pointer), TE_OK);
        EXPECT_EQ(RenderMember(set, target), Render(source, pointer));
        // Guards the line above: if the sample equalled the default, a call that copied nothing
        // would pass.
        EXPECT_NE(RenderMember(set, target), before);
      } else {
        // Kinds without a value cannot be copied.
        EXPECT_EQ(set.SetValue(name, source, pointer), TE_FAIL);
      }
    }
  }
}

TEST(PropertyConversion, ReadingConvertsTheSameWay) {
  KindsSet set;
  // The members are set directly, so only the conversion on the way out is under test.
  set.integer = -5;
  set.byte = 200;
  set.unsignedInteger = 4000000000u;
  set.boolean = true;
  std::u16string text;
  EXPECT_EQ(set.GetValue(u"Integer", kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, u"-5");
  // The same string is used again, so each read must replace the old text: "200", not "-5200".
  EXPECT_EQ(set.GetValue(u"Byte", kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, u"200");
  EXPECT_EQ(set.GetValue(u"Unsigned", kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, u"4000000000");
  std::string narrow;
  EXPECT_EQ(set.GetValue(u"Boolean", kPropNarrowText, &narrow), TE_OK);
  // A digit, as in the rows that set a text from a boolean.
  EXPECT_EQ(narrow, "1");
  int32_t number = 0;
  EXPECT_EQ(set.GetValue(u"Boolean", kPropInteger, &number), TE_OK);
  EXPECT_EQ(number, 1);

  COLORREF colour = 0;
  // The refusals match the table as well: it has no row from an enumeration to a colour, nor from
  // a byte to a boolean.
  EXPECT_EQ(set.GetValue(u"Enumeration", kPropColour, &colour), TE_PROP_WRONG_TYPE);
  bool flag = false;
  EXPECT_EQ(set.GetValue(u"Byte", kPropBoolean, &flag), TE_PROP_WRONG_TYPE);
  // The byte is 200, so a conversion made in spite of the error would have set the flag.
  EXPECT_FALSE(flag);
}

TEST(PropertyConversion, AFontSetFromTextHasScaleOne) {
  KindsSet set;
  // Starts away from 1, so that the reset is visible. The font text has no scale to restore.
  set.font.scale = 2.5f;
  const std::u16string text = kFontWide;
  ASSERT_EQ(set.SetValue(u"Font", kPropWideText, &text), TE_OK);
  EXPECT_EQ(set.font.scale, 1.0f);
  // Shows that the quoted hex name was decoded into the face name.
  EXPECT_EQ(std::u16string(set.font.logFont.lfFaceName), u"Courier New");

  // A font copied as a font keeps its scale.
  TFontSpec scaled = BoldItalicCourier();
  // Neither the default nor the 1.0 left by the text above, so an ignored scale would show.
  scaled.scale = 1.5f;
  ASSERT_EQ(set.SetValue(u"Font", kPropFont, &scaled), TE_OK);
  EXPECT_EQ(set.font.scale, 1.5f);
}

TEST(PropertyConversion, PointersOfAnotherTypeAreRefused) {
  KindsSet set;
  // As wide as an int32_t but another type, so its pointer is another alternative of the variant
  // and does not match kPropInteger.
  uint32_t wrongType = 5;
  EXPECT_EQ(set.GetValue(u"Integer", kPropInteger, &wrongType), TE_INVALID_PARAM);
  EXPECT_EQ(set.SetValue(u"Integer", kPropInteger, &wrongType), TE_INVALID_PARAM);
  // Kind and pointer type agree here and the pair has a conversion; the null pointer alone causes
  // the refusal.
  EXPECT_EQ(set.SetValue(u"Integer", kPropUnsigned, static_cast<const uint32_t*>(nullptr)), TE_INVALID_PARAM);
  // None of the refused calls stored the 5 or cleared the member, which still has its default.
  EXPECT_EQ(set.integer, 1);
  std::u16string text;
  // A kind without a value fails with TE_FAIL when read as itself, just as setting it does.
  EXPECT_EQ(set.GetValue(u"Custom", kPropCustom, TValuePtr()), TE_FAIL);
  // Asking such a kind for text is a matter of the pair and gives TE_PROP_WRONG_TYPE, although the
  // pointer fits the wide text.
  EXPECT_EQ(set.GetValue(u"Custom", kPropWideText, &text), TE_PROP_WRONG_TYPE);
  EXPECT_EQ(set.GetValue(u"CharSets", kPropWideText, &text), TE_PROP_WRONG_TYPE);
}

}  // namespace

}  // namespace ql::framework::test
