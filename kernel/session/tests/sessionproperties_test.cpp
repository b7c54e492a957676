/*
 * Checks the session's property set from three sides: the default values in its fields, the table
 * of definitions that describes them, and access by name through a TPropertySetList. The three
 * work on the same properties, so a write through the list shows up in the field, and a flag in
 * the table such as read-only decides what the list answers.
 */
#include "session/sessionproperties.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/propertysetlist.h"
#include "text/utf16.h"

namespace ql::session::test {

namespace {

TEST(SessionProperties, Defaults) {
  TSessionProperties properties(nullptr, nullptr);
  EXPECT_EQ(properties.Name(), u"SessionProperties");
  EXPECT_EQ(properties.HelpFile(), u"kernel");
  EXPECT_TRUE(properties.AutoConnect);
  EXPECT_EQ(properties.CompressionLevel, 9);
  EXPECT_EQ(properties.MessageEventFilter, 5);
  EXPECT_EQ(properties.SessionFile, u"default.qlc");
  EXPECT_EQ(properties.Emulation, u"termvt.dll");
  EXPECT_EQ(properties.Communications, u"telnet.dll");
  EXPECT_EQ(properties.ShortDescription, u"%S (%N)");
  EXPECT_EQ(properties.FileTransferDir, u"%Documents%/FileTransfer");
  EXPECT_EQ(properties.MacroTimeout, 200);
  EXPECT_FALSE(properties.AllowHostMacroText) << "text from the host runs only when allowed";

  // A bool, an integer and a text are moved off their defaults first, so the reset is seen on each
  // of these kinds.
  properties.AutoConnect = false;
  properties.CompressionLevel = 1;
  properties.Macro7 = u"x";
  properties.SetDefaults(0);
  EXPECT_TRUE(properties.AutoConnect) << "every group comes back, whatever the argument";
  EXPECT_EQ(properties.CompressionLevel, 9);
  EXPECT_TRUE(properties.Macro7.empty());
}

TEST(SessionProperties, Definitions) {
  TSessionProperties properties(nullptr, nullptr);
  // The count has to follow when a property is added or removed. It equals the number of ids from
  // 100 (Description) to 152 (AllowHostMacroText).
  ASSERT_EQ(properties.Definitions().size(), 53u);
  ASSERT_EQ(properties.GroupCount(), 2);
  // A definition's group is an index into these sections: KeyFile with group 1 belongs to
  // _Environment, Description with group 0 to Session.
  EXPECT_EQ(properties.SectionOf(0), u"Session");
  EXPECT_EQ(properties.SectionOf(1), u"_Environment");
  ASSERT_EQ(properties.DialogGroups().size(), 6u);

  struct Case {
    const char16_t* name;
    int32_t kind;
    int32_t id;
    int32_t group;
    uint32_t notify;
    uint32_t store;
    uint32_t metadata;
    const char16_t* typeName;
  };
  // Both flags together mark a value that lives only as long as the session object: it is neither
  // loaded from the store nor saved to it.
  constexpr uint32_t runTime = kPropStoreNotLoaded | kPropStoreNotSaved;
  constexpr uint32_t beforeGetAfterSet = kPropNotifyBeforeGet | kPropNotifyAfterSet;
  const Case cases[] = {
      {u"Description", kPropWideText, 100, 0, 0, 0, 0, u"string"},
      {u"SessionFile", kPropWideText, 103, 0, kPropNotifyBeforeSet, runTime, kPropMetaHidden, u"filepath"},
      {u"Emulation", kPropWideText, 104, 0, kPropNotifyBeforeSet, 0, kPropMetaHidden, u"string"},
      {u"EmulationId", kPropWideText, 105, 0, 0, runTime, kPropMetaHidden | kPropMetaReadOnly, u"string"},
      {u"Disconn", kPropInteger, 114, 0, 0, 0, 0, u"set"},
      {u"AutoConnect", kPropBoolean, 115, 0, 0, 0, 0, u"bool"},
      {u"StartMacro", kPropWideText, 116, 0, 0, 0, kPropMetaMacroAssist, u"string"},
      {u"HostQuietTimeout", kPropInteger, 123, 0, kPropNotifyAfterSet, 0, kPropMetaHidden, u"int"},
      {u"SessionId", kPropInteger, 128, 0, beforeGetAfterSet, runTime, kPropMetaHidden, u"int"},
      {u"FileTransferDir", kPropWideText, 132, 0, 0, 0, kPropMetaHidden, u"directory"},
      {u"KeyFile", kPropWideText, 134, 1, 0, 0, kPropMetaHidden | kPropMetaReadOnly, u"filepath"},
      {u"HSFile", kPropWideText, 136, 1, 0, 0, kPropMetaHidden | kPropMetaReadOnly, u"filepath"},
      {u"CompressionLevel", kPropInteger, 139, 0, kPropNotifyAfterSet, 0, 0, u"set"},
      {u"MacroSeq", kPropWideText, 140, 0, 0, kPropStoreEscaped, 0, u"string"},
      {u"Macro9", kPropWideText, 150, 0, 0, 0, kPropMetaMacroAssist, u"string"},
      {u"MacroTimeout", kPropInteger, 151, 0, 0, 0, 0, u"int"},
      {u"AllowHostMacroText", kPropBoolean, 152, 0, 0, 0, 0, u"bool"},
  };
  for (const Case& c : cases) {
    const TPropertyDef* definition = properties.FindProperty(c.name);
    // The pointer is dereferenced below, so a missing definition ends the test here and names the
    // property.
    ASSERT_NE(definition, nullptr) << ql::Utf16ToUtf8(c.name);
    const std::string name = ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(definition->kind, c.kind) << name;
    EXPECT_EQ(definition->id, c.id) << name;
    EXPECT_EQ(definition->group, c.group) << name;
    EXPECT_EQ(definition->notifyFlags, c.notify) << name;
    EXPECT_EQ(definition->storeFlags, c.store) << name;
    EXPECT_EQ(definition->metadataFlags, c.metadata) << name;
    // Wrapping the pointer in a string compares the characters; two const char16_t pointers would
    // compare by address.
    EXPECT_EQ(std::u16string(definition->typeName), c.typeName) << name;
  }
  EXPECT_EQ(properties.FindProperty(u"HLLAPIShortName")->maxLength, 1);
  // The whole text is compared, so the order of the choices counts as well: 4 stands before 3.
  EXPECT_EQ(std::u16string(properties.FindProperty(u"Disconn")->values), u"0,1,4,3");
  EXPECT_EQ(std::u16string(properties.FindProperty(u"MapFile")->values), u"Character map files (*.cmp)|*.cmp");
}

TEST(SessionProperties, ReadAndWrittenByName) {
  TSessionProperties properties(nullptr, nullptr);
  // The list is given the address of the set. Being declared after it, the list is destroyed first
  // and does not outlive what it points to.
  TPropertySetList list;
  list.Add(&properties);
  int32_t level = 0;
  uint64_t size = sizeof level;
  // The lower-case spelling finds CompressionLevel, so the lookup ignores case. The size goes in
  // as the room in bytes, here that of one int32_t.
  ASSERT_EQ(list.GetValue(u"compressionlevel", kPropInteger, &level, &size), 0);
  EXPECT_EQ(level, 9);
  const int32_t filter = 1;
  ASSERT_EQ(list.SetValue(u"MessageEventFilter", kPropInteger, &filter), 0);
  EXPECT_EQ(properties.MessageEventFilter, 1);
  // EmulationId carries kPropMetaReadOnly in its definition, and the list refuses the write with a
  // code instead of ignoring it.
  EXPECT_EQ(list.SetValue(u"EmulationId", kPropWideText, u"x"), 140) << "read-only";
}

}  // namespace

}  // namespace ql::session::test
