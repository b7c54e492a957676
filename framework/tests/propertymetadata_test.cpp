// The metadata XML of property sets and set lists.
#include "framework/propertymetadata.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/kernelerrors.h"
#include "framework/propertysetlist.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// A set built from the tables a test gives.
class TableSet : public TPropertySet {
 public:
  // Hands the tables a test passes to the base class and sets up nothing else. Different tables
  // and help files thus give independent sets, which the list test relies on for its three sets.
  TableSet(std::span<const TPropertyDef> definitions, std::span<const TPropertyDialogGroup> dialogGroups,
           std::u16string helpFile)
      : TPropertySet(this, nullptr) {
    InstallDefinitions(definitions);
    InstallDialogGroups(dialogGroups);
    SetHelpFile(std::move(helpFile));
  }

  // Shared by the text rows of kSessionLike. The metadata describes properties and not their
  // current values, so rows bound to the same member do not disturb each other.
  std::u16string text;
  int32_t number = 0;
};

constexpr auto kText = ql::PropertyMember<&TableSet::text>;
constexpr auto kNumber = ql::PropertyMember<&TableSet::number>;

// The rows differ in kind, flags and optional fields so that each part of kGolden has a source.
// Order matters: elements come out in row order, and the list test takes the rows from index 8 on,
// which are Counter and the closing empty row. The empty row yields no element.
constexpr TPropertyDef kSessionLike[] = {
    {.name = u"SessionFile",
     .kind = kPropWideText,
     .id = 103,
     .member = kText,
     .metadataFlags = kPropMetaHidden,
     .typeName = u"filepath",
     .values = u"Config files (*.qlc)|*.qlc",
     .dialogGroup = u"Session Preferences"},
    {.name = u"Disconn",
     .kind = kPropEnumeration,
     .id = 114,
     .member = kNumber,
     .typeName = u"set",
     .strings = u"No action,Notify,Reconnect,Exit",
     .values = u"0,1,4,3",
     .dialogGroup = u"Session Preferences",
     .description = u"Action on disconnect"},
    {.name = u"EmulationId",
     .kind = kPropWideText,
     .id = 105,
     .member = kText,
     .metadataFlags = kPropMetaReadOnly | kPropMetaHidden,
     .typeName = u"string",
     .dialogGroup = u"Session Preferences"},
    {.name = u"HLLAPIShortName",
     .kind = kPropWideText,
     .id = 130,
     .member = kText,
     .typeName = u"string",
     .dialogGroup = u"Session Preferences.HLLAPI",
     .maxLength = 1,
     .description = u"HLLAPI short name"},
    {.name = u"StartMacro",
     .kind = kPropWideText,
     .id = 116,
     .member = kText,
     .storeFlags = kPropStoreEscaped,
     .metadataFlags = kPropMetaMacroAssist | kPropMetaEmulationKeys,
     .typeName = u"string",
     .min = u"0",
     .max = u"255",
     .dialogGroup = u"Session Preferences",
     .description = u"Startup string",
     .helpFile = u"macros.hlp",
     .helpId = u"17"},
    {.name = u"Password",
     .kind = kPropWideText,
     .id = 101,
     .member = kText,
     .metadataFlags = kPropMetaPassword,
     .typeName = u"string",
     .dialogGroup = u"Messages",
     .description = u"Password"},
    {.name = u"Quoting",
     .kind = kPropWideText,
     .id = 140,
     .member = kText,
     .typeName = u"string",
     .strings = u"a<b",
     .values = u"x<y & \"z\"",
     .description = u"Tom & Jerry's <\"quote\">"},
    {.name = u"CharSets", .kind = kPropCharSetList, .id = 141, .strings = u"Latin1,Latin2",
     .dialogGroup = u"Character Mapping"},
    {.name = u"Counter", .kind = kPropInteger, .id = 142, .member = kNumber, .typeName = u"int"},
    {},
};

// The first row has null help texts and the second empty ones; neither gets help attributes in
// kGolden. The third has both flags set to 1 and both help texts, so its Group element carries all
// five attributes.
constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Session Preferences", 0, 0, nullptr, nullptr},
    {u"Session Preferences.HLLAPI", 0, 0, u"", u""},
    {u"EmPrefix", 1, 1, u"kernel.hlp", u"42"},
};

// Attributes follow a fixed order, whatever the order of the initialisers, and a field left out
// gives no attribute. CharSets is the exception to one element per row: its strings
// "Latin1,Latin2" become cmap_Latin1 and cmap_Latin2, and ".Character Sets" is added to its dialog
// group. That derived group also closes the Groups block, on a line without indentation.
constexpr char16_t kGolden[] =
    u"  <Help help_file=\"kernel\"/>\n"
    u"  <DTD>\n"
    u"    <Element Name=\"SessionFile\" Type=\"filepath\" hidden=\"1\" values=\"Config files (*.qlc)|*.qlc\" "
    u"group=\"Session Preferences\"  />\n"
    u"    <Element Name=\"Disconn\" Type=\"set\" strings=\"No action,Notify,Reconnect,Exit\" values=\"0,1,4,3\" "
    u"descr=\"Action on disconnect\" group=\"Session Preferences\"  />\n"
    u"    <Element Name=\"EmulationId\" Type=\"string\" hidden=\"1\" group=\"Session Preferences\" rdonly=\"1\"  />\n"
    u"    <Element Name=\"HLLAPIShortName\" Type=\"string\" descr=\"HLLAPI short name\" max_length=\"1\" "
    u"group=\"Session Preferences.HLLAPI\"  />\n"
    u"    <Element Name=\"StartMacro\" Type=\"string\" Min=\"0\" Max=\"255\" descr=\"Startup string\" "
    u"group=\"Session Preferences\" macro_assist=\"1\" cencoded=\"1\" allow_emkeys=\"1\" help_file=\"macros.hlp\" "
    u"help_id=\"17\"  />\n"
    u"    <Element Name=\"Password\" Type=\"string\" descr=\"Password\" group=\"Messages\" password=\"1\"  />\n"
    u"    <Element Name=\"Quoting\" Type=\"string\" strings=\"a&lt;b\" values=\"x&lt;y &amp; &quot;z&quot;\" "
    u"descr=\"Tom &amp; Jerry&apos;s &lt;&quot;quote&quot;&gt;\"  />\n"
    u"    <Element Name=\"cmap_Latin1\" descr=\"Latin1\" Type=\"charset\" "
    u"group=\"Character Mapping.Character Sets\" />\n"
    u"    <Element Name=\"cmap_Latin2\" descr=\"Latin2\" Type=\"charset\" "
    u"group=\"Character Mapping.Character Sets\" />\n"
    u"    <Element Name=\"Counter\" Type=\"int\"  />\n"
    u"  </DTD>\n"
    u"  <Groups>\n"
    u"    <Group Name=\"Session Preferences\" expanded=\"0\" hidden=\"0\"  />\n"
    u"    <Group Name=\"Session Preferences.HLLAPI\" expanded=\"0\" hidden=\"0\"  />\n"
    u"    <Group Name=\"EmPrefix\" expanded=\"1\" hidden=\"1\" help_file=\"kernel.hlp\" help_id=\"42\"  />\n"
    u"<Group Name=\"Character Mapping.Character Sets\" expanded=\"0\" hidden=\"0\" />\n"
    u"  </Groups>\n";

TEST(PropertyMetadata, GoldenFragment) {
  const TableSet set(kSessionLike, kDialogGroups, u"kernel");
  // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
  EXPECT_EQ(ql::Utf16ToUtf8(PropertyMetadataXml(set)), ql::Utf16ToUtf8(kGolden));
}

TEST(PropertyMetadata, TheFragmentIsWellFormedXml) {
  const TableSet set(kSessionLike, kDialogGroups, u"a&b");
  // The fragment has several top-level elements (Help, DTD, Groups), while a document has a single
  // root, so a wrapper is put round it before parsing.
  const std::string document = "<Config>" + ql::Utf16ToUtf8(PropertyMetadataXml(set)) + "</Config>";
  pugi::xml_document xml;
  // Fatal, because the lookups below mean nothing on a failed parse; the document is printed to
  // show where it broke.
  ASSERT_TRUE(xml.load_string(document.c_str())) << document;
  const pugi::xml_node quoting = xml.child("Config").child("DTD").find_child_by_attribute("Element", "Name", "Quoting");
  // The parser resolves the entities, so getting the original texts back proves that quotes,
  // ampersands and angle brackets were each escaped exactly once.
  EXPECT_STREQ(quoting.attribute("descr").value(), "Tom & Jerry's <\"quote\">");
  EXPECT_STREQ(quoting.attribute("values").value(), "x<y & \"z\"");
  EXPECT_STREQ(xml.child("Config").child("Help").attribute("help_file").value(), "a&b");
}

TEST(PropertyMetadata, NoGroupsBlockWithoutDialogGroups) {
  const TableSet set(kSessionLike, {}, u"kernel");
  const std::u16string xml = PropertyMetadataXml(set);
  // The character set elements remain, but the group derived for them does not bring a Groups
  // block about by itself.
  EXPECT_NE(xml.find(u"cmap_Latin2"), std::u16string::npos);
  EXPECT_EQ(xml.find(u"Groups"), std::u16string::npos);
  EXPECT_TRUE(xml.ends_with(u"  </DTD>\n"));
}

TEST(PropertyMetadata, AnEmptySet) {
  const TableSet set({}, {}, u"");
  // Help and DTD are written even when they have nothing to hold; only the Groups block is
  // optional.
  EXPECT_EQ(PropertyMetadataXml(set), u"  <Help help_file=\"\"/>\n  <DTD>\n  </DTD>\n");
}

TEST(PropertyMetadata, SetBufferSizes) {
  const TableSet set(kSessionLike, kDialogGroups, u"kernel");
  const std::u16string golden = kGolden;
  // One unit for the NUL and one more as a guard behind it, which the last check finds untouched.
  std::vector<char16_t> buffer(golden.size() + 2, u'*');
  uint64_t needed = 0;
  // The text fits but its NUL does not. The call must fail without writing, and report the size
  // including the NUL.
  EXPECT_EQ(set.WriteMetadataXML(buffer.data(), golden.size(), &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, golden.size() + 1);
  EXPECT_EQ(buffer[0], u'*');
  // A null buffer counts as too small, however large the size given with it.
  EXPECT_EQ(set.WriteMetadataXML(nullptr, 1000000, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(set.WriteMetadataXML(buffer.data(), golden.size() + 1, &needed), TE_OK);
  EXPECT_EQ(std::u16string(buffer.data()), golden);
  EXPECT_EQ(buffer[golden.size() + 1], u'*');
}

TEST(PropertyMetadata, ListConcatenatesItsSets) {
  TableSet first(kSessionLike, kDialogGroups, u"kernel");
  // Starts at the Counter row, so this set has one element and no groups.
  TableSet second(std::span<const TPropertyDef>(kSessionLike).subspan(8), {}, u"second");
  TableSet third({}, {}, u"third");
  TPropertySetList list;
  for (TableSet* set : {&first, &second, &third}) list.Add(set);
  const std::u16string all = PropertyMetadataXml(first) + PropertyMetadataXml(second) + PropertyMetadataXml(third);

  // Too small: 160 and the length with a margin of 10 units.
  std::vector<char16_t> buffer(all.size() + 20, u'*');
  uint64_t needed = 0;
  // Half the length is enough for some text but not for all of it, so the call fails part of the
  // way through the list.
  EXPECT_EQ(list.GetMetadataXML(buffer.data(), all.size() / 2, &needed), TE_BUFFTOOSMALL);
  // On failure the reported size leaves out the NUL: length plus 10. After a success it is length
  // plus 1 plus 10, as checked below.
  EXPECT_EQ(needed, all.size() + 10);
  // What was written before the failure stays inside the given size: from its last unit on, the
  // fill character must still be there.
  for (size_t i = all.size() / 2 - 1; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], u'*') << i;

  // The size reported is enough.
  EXPECT_EQ(list.GetMetadataXML(buffer.data(), needed, &needed), TE_OK);
  EXPECT_EQ(std::u16string(buffer.data()), all);
  EXPECT_EQ(needed, all.size() + 1 + 10);

  // Each set needs room for its NUL, and one unit stays kept.
  EXPECT_EQ(list.GetMetadataXML(buffer.data(), all.size() + 1, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(list.GetMetadataXML(buffer.data(), all.size() + 2, &needed), TE_OK);
  // Asking with no buffer at all is the way to learn the size; it gives the same figure as a
  // buffer that is too small.
  EXPECT_EQ(list.GetMetadataXML(nullptr, 0, &needed), TE_BUFFTOOSMALL);
  EXPECT_EQ(needed, all.size() + 10);
}

}  // namespace

}  // namespace ql::framework::test
