// Properties by name: routing by prefix, the lists, the user details and
// what is traced of a write.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "session/session.h"
#include "session/userdetails.h"
#include "sessiontest.h"
#include "text/utf16.h"

namespace ql::session::test {
namespace {

// The function answers with the owner and shortens the name in place: COMMS.Host gives the comms
// owner and leaves Host. Case does not matter, but the dot does, so a bare "kernel" is an ordinary
// name. An unknown prefix such as Display stays part of the name, and "comms." leaves an empty
// one.
TEST(PropertyPrefix, PicksTheOwnerAndCutsThePrefix) {
  struct Case {
    std::u16string name;
    TSession::PropertyOwner owner;
    std::u16string rest;
  };
  const Case cases[] = {
      {u"kernel.SessionFile", TSession::kKernelOwner, u"SessionFile"},
      {u"COMMS.Host", TSession::kCommsOwner, u"Host"},
      {u"Emulation.Autowrap", TSession::kEmulationOwner, u"Autowrap"},
      {u"FileTransfer.Mode", TSession::kFileTransferOwner, u"Mode"},
      {u"Display.Autowrap", TSession::kAnyOwner, u"Display.Autowrap"},
      {u"kernel", TSession::kAnyOwner, u"kernel"},
      {u"comms.", TSession::kCommsOwner, u""},
      {u"Description", TSession::kAnyOwner, u"Description"},
  };
  for (const Case& c : cases) {
    // Works on a copy because the call changes its argument, and the case's own name is still
    // needed for the messages.
    std::u16string name = c.name;
    EXPECT_EQ(TSession::GetPropertyPrefixKind(name), c.owner) << ql::Utf16ToUtf8(c.name);
    EXPECT_EQ(name, c.rest) << ql::Utf16ToUtf8(c.name);
  }
}

// Adds nothing to SessionTest but a suite name of its own; GoogleTest builds a new fixture object
// for each test, so values set in one do not carry over through its members.
class PropertyAccess : public SessionTest {};

// No module is bound: a name the kernel does not know ends at the comms
// module (510) unless a prefix keeps it with the kernel.
TEST_F(PropertyAccess, RoutingAnswers) {
  // One expected answer for each of the three calls. They differ for a name that would need a
  // module: reading and writing give TE_NOMODULE, while asking for information gives
  // TE_UNKNOWN_PROPERTY.
  struct Case {
    const char16_t* name;
    int64_t get;
    int64_t set;
    int64_t info;
  };
  const Case cases[] = {
      {u"Description", TE_OK, TE_OK, TE_OK},
      {u"kernel.description", TE_OK, TE_OK, TE_OK},
      {u"KERNEL.ScriptEditor", TE_OK, TE_OK, TE_OK},
      {u"kernel.Autowrap", TE_UNKNOWN_PROPERTY, TE_UNKNOWN_PROPERTY, TE_UNKNOWN_PROPERTY},
      {u"Autowrap", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"Emulation.Autowrap", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"comms.Host", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"filetransfer.Description", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"Display.Autowrap", TE_NOMODULE, TE_NOMODULE, TE_UNKNOWN_PROPERTY},
      {u"EmulationId", TE_OK, TE_READ_ONLY, TE_OK},
  };
  for (const Case& c : cases) {
    const std::string name = ql::Utf16ToUtf8(c.name);
    char16_t buffer[64];
    // Set anew for each case, since the call may write the needed size back and the next case
    // would then start with the wrong room.
    uint64_t size = sizeof buffer;
    EXPECT_EQ(session->PropGetValue(c.name, kPropWideText, buffer, &size), c.get) << name;
    EXPECT_EQ(session->PropSetValue(c.name, kPropWideText, u"value"), c.set) << name;
    TPropertyInfo info{sizeof(TPropertyInfo), -1};
    EXPECT_EQ(session->PropGetInfo(c.name, &info), c.info) << name;
  }
  // The two successful writes landed in different sets: the kernel prefix reaches the global
  // configuration as well as the session's properties.
  EXPECT_EQ(session->Properties().Description, u"value");
  EXPECT_EQ(session->GlobalConfig().ScriptEditor, u"value");
}

TEST_F(PropertyAccess, ValuesAndInformationFromTheKernel) {
  // Room for 4 units, or 8 bytes. "Quillon4" needs 8 characters and a terminator, 9 units or 18
  // bytes, and that is the size reported back.
  char16_t small[4];
  uint64_t size = sizeof small;
  EXPECT_EQ(session->PropGetValue(u"Description", kPropWideText, small, &size), TE_BUFFTOOSMALL);
  EXPECT_EQ(size, sizeof(u"Quillon4")) << "bytes with the terminator";
  EXPECT_EQ(session->PropGetValue(u"Description", kPropWideText, small, nullptr), TE_INVALID_PARAM);
  int32_t level = 0;
  // The size may be null for an integer, whose length is fixed by its kind, but not for text, as
  // the call before shows.
  EXPECT_EQ(session->PropGetValue(u"CompressionLevel", kPropInteger, &level, nullptr), TE_OK);
  EXPECT_EQ(level, 9);

  TPropertyInfo info{sizeof(TPropertyInfo), -1};
  EXPECT_EQ(session->PropGetInfo(u"AutoConnect", &info), TE_OK);
  EXPECT_EQ(info.kind, kPropBoolean);
  EXPECT_EQ(session->PropGetInfo(u"AutoConnect", nullptr), TE_INVALID_PARAM);
  // The caller states the record's size in its first field, and a size that does not match is
  // refused before the information is given.
  info.size = 16;
  EXPECT_EQ(session->PropGetInfo(u"AutoConnect", &info), TE_WRONGSIZE);
}

TEST_F(PropertyAccess, ListsOfTheKernelAndOfModules) {
  uint64_t needed = 0;
  // A call without a buffer only measures. The count is in char16_t units, not bytes, and includes
  // the closing empty entry.
  EXPECT_EQ(session->PropGetStrings(0, nullptr, 0, &needed), TE_BUFFTOOSMALL);
  ASSERT_GT(needed, 2u);
  // Filled with x so that the two zeros checked at the end can only have been written by the call.
  std::u16string strings(needed, u'x');
  // One unit too few is refused outright; the list is not cut to fit.
  EXPECT_EQ(session->PropGetStrings(0, strings.data(), needed - 1, &needed), TE_BUFFTOOSMALL);
  ASSERT_EQ(session->PropGetStrings(0, strings.data(), needed, &needed), TE_OK);
  EXPECT_EQ(strings.substr(needed - 2), std::u16string(2, u'\0')) << "closed by an empty entry";
  EXPECT_NE(strings.find(u"Description=Quillon4"), std::u16string::npos);
  // LoginName belongs to the user details and Description to the session properties, so kind 0
  // gathers more than one set.
  EXPECT_NE(strings.find(u"LoginName="), std::u16string::npos);

  struct Case {
    int32_t kind;
    int32_t result;
  };
  // Kinds 1 to 3 name modules, none of which is bound here; 4 and -1 lie outside the range and get
  // a different error.
  const Case cases[] = {{1, TE_NOMODULE}, {2, TE_NOMODULE}, {3, TE_NOMODULE}, {4, TE_MODULE_INVALID},
                        {-1, TE_MODULE_INVALID}};
  for (const Case& c : cases) {
    char16_t buffer[8];
    EXPECT_EQ(session->PropGetNames(c.kind, buffer, 8, &needed), c.result) << c.kind;
    EXPECT_EQ(session->PropGetStrings(c.kind, buffer, 8, &needed), c.result) << c.kind;
  }
}

TEST_F(PropertyAccess, SettingStringsByModuleKind) {
  // The length is given because the text holds zeros, at which a plain literal would end: 15+1,
  // 14+1 and 9+1 units for the entries and 1 for the closing zero make 42.
  const std::u16string list(u"Description=set\0MacroTimeout=5\0Unknown=1\0\0", 42);
  struct Case {
    int32_t kind;
    int32_t result;
    const char16_t* description;
  };
  // The order matters, as all cases share one session: those that must leave Description alone
  // come first, before kind 100 changes it. Kind 103 succeeds without touching the session's
  // properties.
  const Case cases[] = {
      {103, TE_OK, u"Quillon4"}, {5, TE_MODULE_INVALID, u"Quillon4"}, {1, TE_NOMODULE, u"Quillon4"},
      {3, TE_NOMODULE, u"Quillon4"}, {100, TE_OK, u"set"},          {0, TE_OK, u"set"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(session->PropSetStrings(c.kind, list), c.result) << c.kind;
    EXPECT_EQ(session->Properties().Description, c.description) << c.kind;
  }
  // The list also holds a name no set knows; it neither fails the call nor keeps the other entries
  // from being stored.
  EXPECT_EQ(session->Properties().MacroTimeout, 5);
}

TEST_F(PropertyAccess, PasswordsAreNeverTraced) {
  ASSERT_EQ(session->PropSetValue(u"Password", kPropWideText, u"hunter2"), TE_OK);
  ASSERT_EQ(session->PropSetValue(u"kernel.LoginName", kPropNarrowText, "operator"), TE_OK);
  EXPECT_EQ(session->UserDetails().Password, u"hunter2");
  // The line for the password has no Value part at all, while the one for LoginName shows its
  // value and has lost the kernel prefix.
  EXPECT_TRUE(Traced(u"PropSetValue(Name=Password, Type=2)"));
  EXPECT_TRUE(Traced(u"PropSetValue(Name=LoginName, Type=1, Value=\"operator\")"));
  // The exact lines above do not rule out a further line with the value, so every traced text is
  // searched.
  for (const std::u16string& line : TraceTexts())
    EXPECT_EQ(line.find(u"hunter2"), std::u16string::npos) << ql::Utf16ToUtf8(line);
}

TEST(UserDetails, DefinitionsAndDefaults) {
  TUserDetailsProperties details(nullptr);
  EXPECT_EQ(details.Name(), u"UserDetailsProperties");
  EXPECT_TRUE(details.LoginName.empty());
  EXPECT_TRUE(details.Password.empty());
  EXPECT_EQ(details.SectionOf(0), u"UserDetails");
  const TPropertyDef* password = details.FindProperty(u"Password");
  ASSERT_NE(password, nullptr);
  EXPECT_EQ(password->id, 101);
  EXPECT_EQ(password->storeFlags, kPropStoreScrambled);
  EXPECT_EQ(password->metadataFlags, kPropMetaPassword);
  EXPECT_EQ(details.FindProperty(u"LoginName")->metadataFlags, 0u);

  uint64_t needed = 0;
  // Measures only; the result is left unchecked, and the count it writes sizes the buffer for the
  // real call.
  details.WriteMetadataXML(nullptr, 0, &needed);
  std::u16string xml(needed, u'\0');
  ASSERT_EQ(details.WriteMetadataXML(xml.data(), needed, &needed), TE_OK);
  // The search respects case, so it finds the property's name and not the attribute password=,
  // which must appear after that name and nowhere before it.
  const size_t passwordAt = xml.find(u"Password");
  ASSERT_NE(passwordAt, std::u16string::npos);
  EXPECT_NE(xml.find(u"password=\"1\"", passwordAt), std::u16string::npos);
  EXPECT_EQ(xml.substr(0, passwordAt).find(u"password="), std::u16string::npos) << "LoginName is no password";
}

}  // namespace
}  // namespace ql::session::test
