// The row builders of property tables: every field of the row each makes,
// against the row written out in full.
#include "framework/propertytable.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propertyset.h"

namespace ql::framework::test {
namespace {

using namespace ql::property;

// Only its members' types are read.
class Settings : public TPropertySet {
 public:
  // No Settings object is made in these tests, so the initial values play no part.
  int32_t count = 0;
  bool on = false;
  std::u16string text;
};

// Every field of a row, in one line for the failure message.
std::string Fields(const TPropertyDef& d) {
  // Null and empty text must stay apart in the line: a null pointer gives null without quotes, an
  // empty string gives a pair of quotes.
  const auto text = [](const char16_t* s) {
    // Each char16_t is narrowed to a char, which suits the ASCII texts of these rows. Units above
    // 255 would lose their high bits.
    return s ? "'" + std::string(s, s + std::char_traits<char16_t>::length(s)) + "'" : std::string("null");
  };
  // The resolver has no useful printed form, so the line shows only whether there is one, and
  // value appears only as the index of the type it holds. A field added to TPropertyDef has to be
  // added here too, or ExpectRow does not see it.
  return text(d.name) + " kind " + std::to_string(d.kind) + " id " + std::to_string(d.id) + " group " +
         std::to_string(d.group) + " member " + std::to_string(d.member.typeIndex) +
         (d.member.resolve ? "+" : "-") + " value " + std::to_string(d.value.index()) + " notify " +
         std::to_string(d.notifyFlags) + " store " + std::to_string(d.storeFlags) + " meta " +
         std::to_string(d.metadataFlags) + " type " + text(d.typeName) + " strings " + text(d.strings) +
         " values " + text(d.values) + " min " + text(d.min) + " max " + text(d.max) + " dialog " +
         text(d.dialogGroup) + " maxLength " + std::to_string(d.maxLength) + " description " +
         text(d.description) + " help " + text(d.helpFile) + " " + text(d.helpId);
}

// Compares the rows as text, so that a failure prints both in full, and then the resolver
// pointers, which the text cannot tell apart.
void ExpectRow(const TPropertyDef& built, const TPropertyDef& written) {
  EXPECT_EQ(Fields(built), Fields(written));
  EXPECT_EQ(built.member.resolve, written.member.resolve);
}

// The built row and the written one share these accessors, so equal rows have equal resolver
// pointers.
constexpr auto kCount = PropertyMember<&Settings::count>;
constexpr auto kOn = PropertyMember<&Settings::on>;
constexpr auto kText = PropertyMember<&Settings::text>;

// Fields the written rows do not name keep the defaults of TPropertyDef. A builder that fills one
// field too many therefore fails just as one that forgets a field.
TEST(PropertyTable, EachBuilderMakesItsRow) {
  ExpectRow(Text(u"Name", 100, kText, u"Page", u"Label"),
            {.name = u"Name", .kind = kPropWideText, .id = 100, .member = kText, .typeName = u"string",
             .dialogGroup = u"Page", .description = u"Label"});
  // A null label has to leave the description as it is in a row that never names it.
  ExpectRow(Flag(u"On", 101, kOn, u"Page", nullptr),
            {.name = u"On", .kind = kPropBoolean, .id = 101, .member = kOn, .typeName = u"bool",
             .dialogGroup = u"Page"});
  // The last two texts are the range: 1 goes to min and 9 to max.
  ExpectRow(Number(u"Count", 102, kCount, nullptr, u"Count", u"1", u"9"),
            {.name = u"Count", .kind = kPropInteger, .id = 102, .member = kCount, .typeName = u"int", .min = u"1",
             .max = u"9", .description = u"Count"});
  // The kind stays kPropInteger, and a list of values goes with the strings. Choice, next, has the
  // same type name but the enumeration kind and strings alone.
  ExpectRow(NumberChoice(u"Size", 103, kCount, u"Page", u"Size", u"Small,Large", u"1,2"),
            {.name = u"Size", .kind = kPropInteger, .id = 103, .member = kCount, .typeName = u"set",
             .strings = u"Small,Large", .values = u"1,2", .dialogGroup = u"Page", .description = u"Size"});
  ExpectRow(Choice(u"Mode", 104, kCount, u"Page", u"Mode", u"A,B"),
            {.name = u"Mode", .kind = kPropEnumeration, .id = 104, .member = kCount, .typeName = u"set",
             .strings = u"A,B", .dialogGroup = u"Page", .description = u"Mode"});
  // Takes no list of choices: the type name is stringset, and strings and values stay at their
  // defaults.
  ExpectRow(TextChoice(u"LanguageName", 105, kText, u"Mapping", nullptr),
            {.name = u"LanguageName", .kind = kPropWideText, .id = 105, .member = kText, .typeName = u"stringset",
             .dialogGroup = u"Mapping"});
  // The file filter travels in values, the field in which NumberChoice keeps its numbers.
  ExpectRow(FilePath(u"Log", 106, kText, u"Page", u"Log file", u"Log files (*.log)|*.log"),
            {.name = u"Log", .kind = kPropWideText, .id = 106, .member = kText, .typeName = u"filepath",
             .values = u"Log files (*.log)|*.log", .dialogGroup = u"Page", .description = u"Log file"});
  ExpectRow(Directory(u"Folder", 107, kText, u"Page", u"Folder"),
            {.name = u"Folder", .kind = kPropWideText, .id = 107, .member = kText, .typeName = u"directory",
             .dialogGroup = u"Page", .description = u"Folder"});
  // There is no accessor to pass, as the row has no member. The optional fifth argument, used in
  // the next check, lands in strings.
  ExpectRow(CharacterSets(u"Charmaps", 108, u"Mapping", u"Character Sets"),
            {.name = u"Charmaps", .kind = kPropCharSetList, .id = 108, .typeName = u"charmaps",
             .dialogGroup = u"Mapping", .description = u"Character Sets"});
  ExpectRow(CharacterSets(u"Charmaps", 109, u"Mapping", u"Character Sets", u"One,Two"),
            {.name = u"Charmaps", .kind = kPropCharSetList, .id = 109, .typeName = u"charmaps", .strings = u"One,Two",
             .dialogGroup = u"Mapping", .description = u"Character Sets"});
  // Kind and type name come from the caller here, and an empty accessor gives a row without a
  // member.
  ExpectRow(Setting(u"Colours", 110, kPropColourTable, u"colours", {}, u"Page", u"Colours"),
            {.name = u"Colours", .kind = kPropColourTable, .id = 110, .typeName = u"colours", .dialogGroup = u"Page",
             .description = u"Colours"});
}

// Each result is compared with a copy of the whole row in which the expected fields were changed
// by hand, so a field lost on the way shows up too. The row is const, so an adjuster has to return
// a changed copy.
TEST(PropertyTable, TheAdjustersChangeOnlyTheirFields) {
  const TPropertyDef row = Flag(u"On", 101, kOn, u"Page", u"On");
  TPropertyDef expected = row;
  expected.metadataFlags = kPropMetaHidden;
  ExpectRow(Hidden(row), expected);
  expected.metadataFlags = kPropMetaPassword;
  ExpectRow(WithMetadata(row, kPropMetaPassword), expected);
  // Starts again from the row, so that the metadata flags of the checks before do not carry over.
  expected = row;
  expected.group = 2;
  ExpectRow(InGroup(row, 2), expected);
  expected = row;
  expected.strings = u"No,Yes";
  expected.values = u"0,1";
  ExpectRow(WithChoices(row, u"No,Yes", u"0,1"), expected);
}

}  // namespace
}  // namespace ql::framework::test
