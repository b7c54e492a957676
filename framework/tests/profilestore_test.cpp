// The profile store over INI files and registry profiles: the stored text
// form, binding to files and profiles, numbers, removal, key and profile
// lists, and the calls without a file.
#include "framework/profilestore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "profileregistrytest.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// Drives TProfileStore against INI files in the temporary home and against registry profiles, and
// looks at the results by a second route: the raw bytes of the file, or a registry query through a
// handle of the test's own. A store must be bound with Open first; until then it neither reads nor
// writes. A successful write reports 1 for the INI kind and 0 for the registry kind, and a write
// on an unbound store reports -1. Before a test inspects registry values or keys itself, it calls
// CloseKeys on the store.
constexpr char16_t kSection[] = u"General";

class ProfileStoreTest : public ProfileRegistryTest {
 protected:
  // An INI store bound to a file of the temporary home.
  std::u16string BindIni(TProfileStore& store, const std::string& name = "store.ini") const {
    // The path is returned so that a test can write the same file past the store, with
    // IniWriteString.
    const std::u16string file = Home().WidePath(name);
    // With false, Open accepts a file that is not there yet; the first write creates it.
    EXPECT_EQ(store.Open(file, false), TE_OK);
    return file;
  }
  // Gives the raw bytes, so line ends and quoting show up in the comparison. A test that binds
  // another name must pass that name here too.
  std::string IniContent(const std::string& name = "store.ini") const {
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }

  // The value's type and its bytes as units (a REG_SZ with its NUL).
  static std::pair<DWORD, std::u16string> Query(HKEY key, const char16_t* name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {REG_NONE, u"<none>"};
    // Bytes are rounded up to whole units: a REG_DWORD of 4 bytes gives 2 units, and an odd 3
    // bytes would also give 2, so the second query cannot overrun the string.
    std::u16string units((size + 1) / 2, u'\0');
    EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size), ERROR_SUCCESS);
    return {type, units};
  }

  static std::u16string Read(TProfileStore& store, const char16_t* key, const char16_t* defaultValue = u"<none>",
                             uint32_t capacity = 2048) {
    // Filling with '#' exposes a store that writes nothing or forgets the NUL: the result then
    // shows the filler instead of looking like an empty text.
    std::u16string buffer(capacity, u'#');
    store.ReadString(kSection, key, defaultValue, buffer.data(), capacity);
    return buffer.substr(0, buffer.find(u'\0'));
  }
};

// ---- the stored text form --------------------------------------------------

struct StoredFormCase {
  // Becomes the last part of the test's name, so it must be unique in the list and use only
  // letters, digits and underscores.
  const char* what;
  std::u16string text;
  std::string iniValue;  // the bytes after "key="
  // Without the final NUL, which the test adds. It differs from the INI form where only the file
  // needs quoting, as for a tab.
  std::u16string registryValue;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failure would dump the bytes of the struct.
void PrintTo(const StoredFormCase& storedCase, std::ostream* out) { *out << storedCase.what; }

class StoredFormTest : public ProfileStoreTest, public ::testing::WithParamInterface<StoredFormCase> {};

TEST_P(StoredFormTest, IsWrittenAsExpectedAndReadsBackAsWritten) {
  const StoredFormCase& storedCase = GetParam();
  TProfileStore ini(kProfileStoreIni);
  BindIni(ini);
  EXPECT_EQ(ini.WriteString(kSection, u"Key", storedCase.text.c_str()), 1);
  EXPECT_EQ(IniContent(), "[General]\r\nKey=" + storedCase.iniValue + "\r\n");
  // The plain text must come back whichever form was stored, so a caller never sees the quoting.
  EXPECT_EQ(Read(ini, u"Key"), storedCase.text);

  TProfileStore registry(kProfileStoreRegistry);
  ASSERT_EQ(registry.Open(u"Forms.qlc", false), TE_OK);
  EXPECT_EQ(registry.WriteString(kSection, u"Key", storedCase.text.c_str()), 0);
  // The store lets go of its keys before the test looks at the value. The Read at the end shows
  // that it finds its profile again without another Open.
  registry.CloseKeys();
  EXPECT_EQ(Query(ProfileKey(u"Forms.qlc\\General"), u"Key"),
            std::make_pair(DWORD{REG_SZ}, storedCase.registryValue + u'\0'));
  EXPECT_EQ(Read(registry, u"Key"), storedCase.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredFormTest,
    ::testing::Values(StoredFormCase{"latin1_kept", u"caf\u00e9", "caf\xe9", u"caf\u00e9"},
                      StoredFormCase{"tab_quoted", u"a\tb", "'006100090062'", u"a\tb"},
                      StoredFormCase{"euro_quoted", u"5\u20ac", "'003520AC'", u"5\u20ac"},
                      StoredFormCase{"line_feed_quoted", u"A\nB", "'0041000A0042'", u"A\nB"},
                      StoredFormCase{"empty_kept", u"", "", u""},
                      // A text starting with an apostrophe would be decoded on reading.
                      StoredFormCase{"leading_apostrophe_quoted", u"'41'", "'0027003400310027'", u"'0027003400310027'"},
                      StoredFormCase{"lone_apostrophe_quoted", u"'", "'0027'", u"'0027'"},
                      StoredFormCase{"apostrophes_that_decode_to_themselves_kept", u"'zz'", "'zz'", u"'zz'"},
                      StoredFormCase{"empty_pair_quoted", u"''", "'00270027'", u"'00270027'"},
                      StoredFormCase{"inner_apostrophe_kept", u"it's", "it's", u"it's"},
                      // The INI reader trims the end of a line.
                      StoredFormCase{"trailing_blank_quoted_in_ini", u"login: ", "'006C006F00670069006E003A0020'",
                                     u"login: "},
                      StoredFormCase{"leading_blank_kept", u"  x", "  x", u"  x"}),
    [](const ::testing::TestParamInfo<StoredFormCase>& info) { return std::string(info.param.what); });

// Pairs a raw stored text with what ReadString must make of it, including forms that WriteString
// does not produce.
struct DecodeCase {
  const char* what;
  std::u16string stored;
  std::u16string read;
};

void PrintTo(const DecodeCase& decodeCase, std::ostream* out) { *out << decodeCase.what; }

class StoredValueDecodeTest : public ProfileStoreTest, public ::testing::WithParamInterface<DecodeCase> {};

TEST_P(StoredValueDecodeTest, ReadsTheSameFromBothKinds) {
  const DecodeCase& decodeCase = GetParam();
  TProfileStore ini(kProfileStoreIni);
  const std::u16string file = BindIni(ini);
  // Written past the store, because WriteString would quote a text such as '41' again and the
  // decoder would never meet the raw form.
  ASSERT_TRUE(IniWriteString(kSection, u"Key", decodeCase.stored.c_str(), file.c_str()));
  EXPECT_EQ(Read(ini, u"Key"), decodeCase.read);

  SetText(ProfileKey(u"Decode.qlc\\General"), u"Key", decodeCase.stored);
  TProfileStore registry(kProfileStoreRegistry);
  ASSERT_EQ(registry.Open(u"Decode.qlc", false), TE_OK);
  EXPECT_EQ(Read(registry, u"Key"), decodeCase.read);
}

// After a leading apostrophe, hex digits are taken in groups of four up to the closing apostrophe
// or the end of the text. '004100B' gives 0041 and then 00B, which is unit 000B. A character that
// is no hex digit inside the quotes, such as G, leaves the whole text as stored, apostrophes
// included.
INSTANTIATE_TEST_SUITE_P(Cases, StoredValueDecodeTest,
                         ::testing::Values(DecodeCase{"not_hex_kept_with_apostrophes", u"'zz'", u"'zz'"},
                                           DecodeCase{"digits_41_give_A", u"'41'", u"A"},
                                           DecodeCase{"lower_case_digits", u"'00e9'", u"\u00e9"},
                                           DecodeCase{"without_closing_apostrophe", u"'00410042", u"AB"},
                                           DecodeCase{"short_last_group_is_a_unit", u"'004100B'", u"A\u000b"},
                                           DecodeCase{"text_after_closing_apostrophe_ignored", u"'0041'junk", u"A"},
                                           DecodeCase{"empty_pair_is_empty", u"''", u""},
                                           DecodeCase{"letter_g_kept", u"'004G'", u"'004G'"},
                                           DecodeCase{"plain_text_kept", u"plain 'x'", u"plain 'x'"}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.what); });

TEST_F(ProfileStoreTest, ReadStringReturnsTheLengthAsStored) {
  TProfileStore store(kProfileStoreIni);
  const std::u16string file = BindIni(store);
  ASSERT_TRUE(IniWriteString(kSection, u"Key", u"'00410042'", file.c_str()));
  char16_t buffer[16];
  // The count is that of the stored form: two apostrophes and eight digits make 10, although the
  // buffer receives two units. Callers must not use it as the length of the decoded text.
  EXPECT_EQ(store.ReadString(kSection, u"Key", nullptr, buffer, 16), 10u);
  EXPECT_EQ(std::u16string(buffer), u"AB");
  std::u16string text;
  EXPECT_EQ(store.ReadText(kSection, u"Key", nullptr, text), 10u);
  EXPECT_EQ(text, u"AB");
  // For a missing key the count is the length of the default, here 4.
  EXPECT_EQ(store.ReadText(kSection, u"Missing", u"dflt", text), 4u);
  EXPECT_EQ(text, u"dflt");
}

// ---- binding ---------------------------------------------------------------

TEST_F(ProfileStoreTest, IniOpenReportsAMissingFileOnlyWhenItMustExist) {
  TProfileStore store(kProfileStoreIni);
  const std::u16string file = Home().WidePath("later.ini");
  // The failed check still leaves the path in FileName, unlike the unknown kind in the next test.
  EXPECT_EQ(store.Open(file, true), TE_CONFIG_FILE_ERROR);
  EXPECT_EQ(store.FileName(), file);
  EXPECT_EQ(store.Open(file, false), TE_OK);
  EXPECT_EQ(store.WriteString(kSection, u"Key", u"v"), 1);
  EXPECT_EQ(IniContent("later.ini"), "[General]\r\nKey=v\r\n");
  // The same path now passes the check, because the write above created the file.
  EXPECT_EQ(store.Open(file, true), TE_OK);
}

TEST_F(ProfileStoreTest, AnUnknownKindCannotOpen) {
  // A number that is neither of the two kinds. Open fails even though the file need not exist, no
  // name is kept, and the store goes on behaving as unbound.
  TProfileStore store(7);
  EXPECT_EQ(store.Open(Home().WidePath("x.ini"), false), TE_CONFIG_FILE_ERROR);
  EXPECT_TRUE(store.FileName().empty());
  EXPECT_EQ(store.WriteString(kSection, u"Key", u"v"), -1);
}

TEST_F(ProfileStoreTest, RegistryProfileIsTheLastComponentOfThePath) {
  TProfileStore store(kProfileStoreRegistry);
  // No profile of this name exists yet, but the registry kind returns TE_OK even when told that it
  // must exist. The folders in front of the last separator are dropped.
  EXPECT_EQ(store.Open(u"C:\\configs/hosts\\Host1.qlc", true), TE_OK);
  EXPECT_EQ(store.FileName(), u"Host1.qlc");
  EXPECT_EQ(store.WriteString(kSection, u"Title", u"Main host"), 0);
  store.CloseKeys();
  // The explicit length 10 takes in the NUL after the nine units of "Main host".
  EXPECT_EQ(Query(ProfileKey(u"Host1.qlc\\General"), u"Title"),
            std::make_pair(DWORD{REG_SZ}, std::u16string(u"Main host", 10)));

  char16_t names[32];
  // Counts the five letters of "Host1" only: the .qlc ending is cut off, and the NUL after the
  // name and the one ending the list are not counted.
  EXPECT_EQ(store.GetProfileNames(names, 32), 5u);
  EXPECT_EQ(std::u16string(names, 7), std::u16string(u"Host1\0\0", 7));
}

TEST_F(ProfileStoreTest, SwitchingTheKindRebindsOnTheNextOpen) {
  TProfileStore store(kProfileStoreIni);
  const std::u16string file = BindIni(store, "switch.ini");
  // The path stays the same on purpose. If Open took an equal name as already bound, the write
  // below would still go to the INI file.
  store.SetKind(kProfileStoreRegistry);
  EXPECT_EQ(store.Open(file, false), TE_OK);
  EXPECT_EQ(store.FileName(), u"switch.ini");
  EXPECT_EQ(store.WriteString(kSection, u"Key", u"v"), 0);
  EXPECT_EQ(IniContent("switch.ini"), "");
}

TEST_F(ProfileStoreTest, NothingIsReadOrWrittenWithoutAFile) {
  for (const int32_t kind : {kProfileStoreIni, kProfileStoreRegistry}) {
    SCOPED_TRACE(kind);
    TProfileStore store(kind);
    // The last unit is a NUL so that the buffer can be compared as a string even though the store
    // must not touch it.
    char16_t buffer[4] = {u'#', u'#', u'#', 0};
    // Not even the default is delivered, in contrast to a missing key in a bound store.
    EXPECT_EQ(store.ReadString(kSection, u"Key", u"dflt", buffer, 4), 0u);
    EXPECT_EQ(std::u16string(buffer), u"###");
    std::u16string text = u"kept";
    EXPECT_EQ(store.ReadText(kSection, u"Key", u"dflt", text), 0u);
    EXPECT_EQ(text, u"kept");
    int32_t number = 9;
    EXPECT_EQ(store.ReadInt(kSection, u"Key", 1, number), 0);
    // Still the 9 from before, so neither the default 1 nor the returned 0 was stored.
    EXPECT_EQ(number, 9);
    EXPECT_EQ(store.GetKeyNames(kSection, buffer, 4), 0u);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(store.WriteString(kSection, u"Key", u"v"), -1);
    EXPECT_EQ(store.WriteQuotedHex(kSection, u"Key", u"v"), -1);
    EXPECT_EQ(store.WriteInt(kSection, u"Key", 1), -1);
    // Has no result to check; the call must simply return for an unbound store.
    store.DeleteGroup(kSection);
  }
}

// ---- numbers ---------------------------------------------------------------

TEST_F(ProfileStoreTest, IniNumbersAreDecimalTexts) {
  TProfileStore store(kProfileStoreIni);
  BindIni(store);
  EXPECT_EQ(store.WriteInt(kSection, u"Zero", 0), 1);
  EXPECT_EQ(store.WriteInt(kSection, u"Minus", -5), 1);
  EXPECT_EQ(IniContent(), "[General]\r\nZero=0\r\nMinus=-5\r\n");
  int32_t number = 0;
  store.ReadInt(kSection, u"Minus", 1, number);
  EXPECT_EQ(number, -5);
  store.ReadInt(kSection, u"Missing", 7, number);
  // The default replaces the -5 left by the previous read.
  EXPECT_EQ(number, 7);
}

TEST_F(ProfileStoreTest, RegistryNumbersKeepZeroAndReadAsText) {
  TProfileStore store(kProfileStoreRegistry);
  ASSERT_EQ(store.Open(u"Numbers.qlc", false), TE_OK);
  EXPECT_EQ(store.WriteInt(kSection, u"Value", 12), 0);
  // A zero replaces the earlier number rather than leaving it in place.
  EXPECT_EQ(store.WriteInt(kSection, u"Value", 0), 0);
  EXPECT_EQ(store.WriteInt(kSection, u"Minus", -5), 0);
  store.CloseKeys();
  HKEY section = ProfileKey(u"Numbers.qlc\\General");
  // A REG_DWORD of zero is four zero bytes, which Query returns as two zero units.
  EXPECT_EQ(Query(section, u"Value"), std::make_pair(DWORD{REG_DWORD}, std::u16string(2, u'\0')));

  // Starts at 3, so that neither an untouched variable nor the default 1 can pass for the stored
  // zero.
  int32_t number = 3;
  store.ReadInt(kSection, u"Value", 1, number);
  EXPECT_EQ(number, 0);
  store.ReadInt(kSection, u"Missing", 7, number);
  EXPECT_EQ(number, 7);
  // The stored DWORD is formatted as signed: "-5", not "4294967291".
  EXPECT_EQ(Read(store, u"Minus"), u"-5");
  // A number stored as REG_SZ is parsed as text, so ReadInt accepts both value types.
  SetText(section, u"Text", u"42");
  store.ReadInt(kSection, u"Text", 7, number);
  EXPECT_EQ(number, 42);
}

// ---- removal ---------------------------------------------------------------

TEST_F(ProfileStoreTest, NullTextRemovesTheKeyAndDeleteGroupTheSection) {
  TProfileStore ini(kProfileStoreIni);
  BindIni(ini);
  ini.WriteString(kSection, u"A", u"1");
  ini.WriteString(kSection, u"B", u"2");
  ini.WriteString(u"Other", u"C", u"3");
  EXPECT_EQ(ini.WriteString(kSection, u"A", nullptr), 1);
  EXPECT_EQ(IniContent(), "[General]\r\nB=2\r\n\r\n[Other]\r\nC=3\r\n");
  ini.DeleteGroup(kSection);
  // The blank line between the sections goes with the removed one, and the file begins at [Other].
  EXPECT_EQ(IniContent(), "[Other]\r\nC=3\r\n");

  TProfileStore registry(kProfileStoreRegistry);
  ASSERT_EQ(registry.Open(u"Removal.qlc", false), TE_OK);
  registry.WriteString(kSection, u"A", u"1");
  registry.WriteString(kSection, u"B", u"2");
  EXPECT_EQ(registry.WriteString(kSection, u"A", nullptr), 0);
  EXPECT_EQ(Read(registry, u"A"), u"<none>");
  EXPECT_EQ(Read(registry, u"B"), u"2");
  registry.DeleteGroup(kSection);
  registry.CloseKeys();
  // Opens the profile and not the section, because ProfileKey would create a missing section and
  // hide the removal. RegOpenKeyExW never creates a key.
  HKEY profile = ProfileKey(u"Removal.qlc");
  HKEY section = nullptr;
  EXPECT_EQ(RegOpenKeyExW(profile, kSection, 0, KEY_READ, &section), ERROR_FILE_NOT_FOUND);
}

// ---- lists -----------------------------------------------------------------

TEST_F(ProfileStoreTest, KeyNamesOfASection) {
  TProfileStore ini(kProfileStoreIni);
  BindIni(ini);
  TProfileStore registry(kProfileStoreRegistry);
  ASSERT_EQ(registry.Open(u"Keys.qlc", false), TE_OK);
  for (TProfileStore* store : {&ini, &registry}) {
    store->WriteString(kSection, u"One", u"1");
    store->WriteString(kSection, u"Three", u"3");
  }
  char16_t list[16];
  // Counts 3 + 1 + 5 + 1 units for the two names with their NULs, and 1 for the final NUL.
  EXPECT_EQ(ini.GetKeyNames(kSection, list, 16), 11u);  // with the NULs after the names
  EXPECT_EQ(std::u16string(list, 11), std::u16string(u"One\0Three\0\0", 11));
  // The registry kind fills the same list but counts the letters only, 3 + 5.
  EXPECT_EQ(registry.GetKeyNames(kSection, list, 16), 8u);
  EXPECT_EQ(std::u16string(list, 11), std::u16string(u"One\0Three\0\0", 11));
  // Room for "One", its NUL and the final NUL only.
  EXPECT_EQ(registry.GetKeyNames(kSection, list, 10), 3u);
  EXPECT_EQ(std::u16string(list, 5), std::u16string(u"One\0\0", 5));
}

TEST_F(ProfileStoreTest, ProfileNamesListSessionConfigurationsWhileTheyFit) {
  ProfileKey(u"ab.qlc");
  ProfileKey(u"Global.ini");
  ProfileKey(u"cdef.QLC");
  // An INI store that was never opened still lists the registry profiles, so the listing depends
  // on neither kind nor binding.
  TProfileStore store(kProfileStoreIni);

  char16_t list[32];
  // "Global.ini" is skipped for its ending, while .QLC counts as .qlc. The result is 2 + 4
  // letters.
  EXPECT_EQ(store.GetProfileNames(list, 32), 6u);
  EXPECT_EQ(std::u16string(list, 9), std::u16string(u"ab\0cdef\0\0", 9));
  // Five units hold "ab", its NUL and the final NUL, but not "cdef" as well.
  EXPECT_EQ(store.GetProfileNames(list, 5), 2u);
  EXPECT_EQ(std::u16string(list, 4), std::u16string(u"ab\0\0", 4));
  // One unit has room for the final NUL alone, so the list is empty but still terminated.
  EXPECT_EQ(store.GetProfileNames(list, 1), 0u);
  EXPECT_EQ(list[0], u'\0');
}

TEST_F(ProfileStoreTest, ProfileNamesStopAtANameLongerThan199Units) {
  ProfileKey(u"ab.qlc");
  ProfileKey(std::u16string(196, u'x') + u".qlc");  // 200 units
  ProfileKey(u"cdef.qlc");
  TProfileStore store(kProfileStoreIni);
  char16_t list[512];
  // The long name ends the listing instead of being skipped: "cdef.qlc", created after it, is
  // missing although the buffer has plenty of room.
  EXPECT_EQ(store.GetProfileNames(list, 512), 2u);
  EXPECT_EQ(std::u16string(list, 4), std::u16string(u"ab\0\0", 4));
}

TEST_F(ProfileStoreTest, ProfileNamesTakeNamesOf199Units) {
  // 195 + 4 units make 199, the longest name that is still listed.
  ProfileKey(std::u16string(195, u'x') + u".qlc");
  TProfileStore store(kProfileStoreIni);
  char16_t list[512];
  EXPECT_EQ(store.GetProfileNames(list, 512), 195u);
}

// ---- buffers ---------------------------------------------------------------

TEST_F(ProfileStoreTest, ATextTooLongForTheBuffer) {
  TProfileStore ini(kProfileStoreIni);
  BindIni(ini);
  ini.WriteString(kSection, u"Key", u"abcdef");
  // The INI kind cuts the text: four units hold "abc" and the NUL.
  EXPECT_EQ(Read(ini, u"Key", u"dflt", 4), u"abc");

  TProfileStore registry(kProfileStoreRegistry);
  ASSERT_EQ(registry.Open(u"Long.qlc", false), TE_OK);
  registry.WriteString(kSection, u"Key", u"abcdef");
  // Seven units are exactly enough for the six letters and the NUL.
  EXPECT_EQ(Read(registry, u"Key", u"dflt", 7), u"abcdef");
  // One unit less, and the registry kind gives the default instead of a cut text.
  EXPECT_EQ(Read(registry, u"Key", u"dflt", 6), u"dflt");
  // The default itself is cut to fit, to five letters and the NUL.
  EXPECT_EQ(Read(registry, u"Key", u"default", 6), u"defau");
  // A null default acts as an empty text, so the buffer is still terminated.
  EXPECT_EQ(Read(registry, u"Key", nullptr, 6), u"");
}

}  // namespace

}  // namespace ql::framework::test
