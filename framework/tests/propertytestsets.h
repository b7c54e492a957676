// Property sets and an event sink for the property tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/fontspec.h"
#include "framework/propertyset.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolour.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvalueprinter.h"
#include "text/format.h"

namespace ql::framework::test {

// Records every call it gets as a line; PropertyBeforeSet answers `veto`.
class RecordingSink : public TPropertyEventSink {
 public:
  // Kept in order of arrival across all the calls, so a test can compare a whole sequence, such as
  // "GroupBeforeSet" followed by "PropertyBeforeSet 4". It grows until the user of the sink clears
  // it.
  std::vector<std::string> calls;
  // Zero lets a write go ahead. It is read when the call arrives, so a test sets it before the
  // write.
  int32_t veto = 0;

  void GroupBeforeGet() override { calls.push_back("GroupBeforeGet"); }
  void GroupAfterGet() override { calls.push_back("GroupAfterGet"); }
  void GroupBeforeSet() override { calls.push_back("GroupBeforeSet"); }
  void GroupAfterSet() override { calls.push_back("GroupAfterSet"); }
  void PropertyBeforeGet(int32_t id) override { calls.push_back(ql::FormatA("PropertyBeforeGet %d", id)); }
  void PropertyAfterGet(int32_t id) override { calls.push_back(ql::FormatA("PropertyAfterGet %d", id)); }
  // The line is recorded whatever the answer will be, so a vetoed write leaves its trace as well.
  // The waiting value itself is not recorded.
  int32_t PropertyBeforeSet(int32_t id, TConstValuePtr /*value*/) override {
    calls.push_back(ql::FormatA("PropertyBeforeSet %d", id));
    return veto;
  }
  void PropertyAfterSet(int32_t id) override { calls.push_back(ql::FormatA("PropertyAfterSet %d", id)); }
};

// One property of every kind, named after its kind, in group 0 ("Kinds").
// The character-set list names Latin1 and Latin2.
class KindsSet : public TPropertySet {
 public:
  explicit KindsSet(TPropertyEventSink* sink = nullptr);

  // The group is ignored, as the set has just one. The plain numbers differ from each other, 1 to
  // 6 beside the colour, so a value that ends up in the wrong member shows.
  void SetDefaults(int32_t /*group*/) override {
    integer = 1;
    narrow = "narrow";
    wide = u"wide";
    boolean = false;
    enumeration = 2;
    colour = 0x123456;
    unsignedInteger = 3;
    longInteger = 4;
    unsignedLong = 5;
    font = TFontSpec(u"Default");
    printer = TPrinterProperty();
    byte = 6;
    certificate = TSslCertificateProperty();
    keyFile = u"/keys/id";
    colourTable = TColourTable();
    colourMap = T5250ColourMap();
  }

  // Members without an initialiser have no defined value until SetDefaults has run, which the
  // constructor sees to. A member added here needs its line there too.
  int32_t integer;
  std::string narrow;
  std::u16string wide;
  bool boolean;
  int32_t enumeration;
  COLORREF colour;
  uint32_t unsignedInteger;
  // The two long kinds have 32 bits as well. A plain long would have 64 on many Unix systems.
  int32_t longInteger;
  uint32_t unsignedLong;
  // A placeholder face: the SetDefaults call in the constructor replaces it with Default.
  TFontSpec font{u""};
  TPrinterProperty printer;
  uint8_t byte;
  TSslCertificateProperty certificate;
  std::u16string keyFile;
  TColourTable colourTable;
  T5250ColourMap colourMap;

  // The length is left open here and fixed by the rows below the class, where the class is
  // complete and PropertyMember can name its members.
  static const TPropertyDef kDefinitions[];
};

// Inline, so that several test files can include this header without a clash of definitions. The
// ids run from 1 to 18 in row order. CharSets and Custom have no member: the first names its sets
// in strings, the second its type in typeName.
inline constexpr TPropertyDef KindsSet::kDefinitions[] = {
    {.name = u"Integer", .kind = kPropInteger, .id = 1, .member = ql::PropertyMember<&KindsSet::integer>},
    {.name = u"Narrow", .kind = kPropNarrowText, .id = 2, .member = ql::PropertyMember<&KindsSet::narrow>},
    {.name = u"Wide", .kind = kPropWideText, .id = 3, .member = ql::PropertyMember<&KindsSet::wide>},
    {.name = u"Boolean", .kind = kPropBoolean, .id = 4, .member = ql::PropertyMember<&KindsSet::boolean>},
    {.name = u"Enumeration", .kind = kPropEnumeration, .id = 5, .member = ql::PropertyMember<&KindsSet::enumeration>},
    {.name = u"Colour", .kind = kPropColour, .id = 6, .member = ql::PropertyMember<&KindsSet::colour>},
    {.name = u"Unsigned", .kind = kPropUnsigned, .id = 7, .member = ql::PropertyMember<&KindsSet::unsignedInteger>},
    {.name = u"Long", .kind = kPropLong, .id = 8, .member = ql::PropertyMember<&KindsSet::longInteger>},
    {.name = u"UnsignedLong", .kind = kPropUnsignedLong, .id = 9, .member = ql::PropertyMember<&KindsSet::unsignedLong>},
    {.name = u"Font", .kind = kPropFont, .id = 10, .member = ql::PropertyMember<&KindsSet::font>},
    {.name = u"Printer", .kind = kPropPrinter, .id = 11, .member = ql::PropertyMember<&KindsSet::printer>},
    {.name = u"Byte", .kind = kPropByte, .id = 12, .member = ql::PropertyMember<&KindsSet::byte>},
    {.name = u"Certificate",
     .kind = kPropSslCertificate,
     .id = 13,
     .member = ql::PropertyMember<&KindsSet::certificate>},
    {.name = u"KeyFile", .kind = kPropSshKeyFile, .id = 14, .member = ql::PropertyMember<&KindsSet::keyFile>},
    {.name = u"ColourTable", .kind = kPropColourTable, .id = 15, .member = ql::PropertyMember<&KindsSet::colourTable>},
    {.name = u"ColourMap", .kind = kProp5250ColourMap, .id = 16, .member = ql::PropertyMember<&KindsSet::colourMap>},
    {.name = u"CharSets", .kind = kPropCharSetList, .id = 17, .strings = u"Latin1,Latin2"},
    {.name = u"Custom", .kind = kPropCustom, .id = 18, .typeName = u"TColourOvr"},
    {},
};
// Evaluated while compiling, so a row that does not fit stops the build before a test can run.
static_assert(!ql::FirstMisfitDefinition(KindsSet::kDefinitions));

inline KindsSet::KindsSet(TPropertyEventSink* sink) : TPropertySet(this, sink) {
  SetName(u"KindsProperties");
  InstallDefinitions(kDefinitions);
  // Static storage lets the rows outlive the constructor, whatever the set keeps of them.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Kinds", u"Kinds"}};
  InstallGroups(kGroups);
  // Fills the members that have no initialiser. During construction the call lands in this class's
  // version, so a derived set has to fill its own members itself.
  SetDefaults(-1);
}

}  // namespace ql::framework::test
