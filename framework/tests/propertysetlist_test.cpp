// Several property sets as one namespace: single values by name, the name
// and "name=value" lists, and their sizes.
#include "framework/propertysetlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "propertytestsets.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

using Calls = std::vector<std::string>;

// Each property stands for one listing rule: a plain number, notifications, a name that SecondSet
// has too, not listed, escaped, read-only, and two kinds without a member. No groups are
// installed.
class FirstSet : public TPropertySet {
 public:
  explicit FirstSet(TPropertyEventSink* sink);
  void SetDefaults(int32_t /*group*/) override {
    timeout = 20;
    status = u"hello";
    shared = u"A";
    hidden = u"not listed";
    script = u"a\tb";
    locked = u"fixed";
  }

  int32_t timeout;
  std::u16string status;
  std::u16string shared;
  std::u16string hidden;
  std::u16string script;
  std::u16string locked;

  static const TPropertyDef kDefinitions[];
};

// CharSets and Custom bind no member. The character sets come from the comma-separated strings
// field, and the class gives Custom no text form of its own.
inline constexpr TPropertyDef FirstSet::kDefinitions[] = {
    {.name = u"HostQuietTimeout", .kind = kPropInteger, .id = 123, .member = ql::PropertyMember<&FirstSet::timeout>},
    {.name = u"StatusBarText",
     .kind = kPropWideText,
     .id = 102,
     .member = ql::PropertyMember<&FirstSet::status>,
     .notifyFlags = kPropNotifyBeforeGet | kPropNotifyAfterGet},
    {.name = u"Shared", .kind = kPropWideText, .id = 103, .member = ql::PropertyMember<&FirstSet::shared>},
    {.name = u"Hidden",
     .kind = kPropWideText,
     .id = 104,
     .member = ql::PropertyMember<&FirstSet::hidden>,
     .metadataFlags = kPropMetaNotListed},
    {.name = u"Script",
     .kind = kPropWideText,
     .id = 105,
     .member = ql::PropertyMember<&FirstSet::script>,
     .storeFlags = kPropStoreEscaped},
    {.name = u"Locked",
     .kind = kPropWideText,
     .id = 106,
     .member = ql::PropertyMember<&FirstSet::locked>,
     .metadataFlags = kPropMetaReadOnly},
    {.name = u"CharSets", .kind = kPropCharSetList, .id = 107, .strings = u"Latin1,Latin2"},
    {.name = u"Custom", .kind = kPropCustom, .id = 108},
    {},
};

FirstSet::FirstSet(TPropertyEventSink* sink) : TPropertySet(this, sink) {
  SetName(u"FirstProperties");
  InstallDefinitions(kDefinitions);
  SetHelpFile(u"kernel");
  SetDefaults(-1);
}

// No property here asks for notifications, so its sink can record group calls only, which makes
// those easy to count.
class SecondSet : public TPropertySet {
 public:
  explicit SecondSet(TPropertyEventSink* sink);
  void SetDefaults(int32_t /*group*/) override {
    shared = u"B";
    port = 23;
    flag = false;
    keyFile = u"/keys/id";
  }

  std::u16string shared;
  int32_t port;
  bool flag;
  std::u16string keyFile;

  static const TPropertyDef kDefinitions[];
};

inline constexpr TPropertyDef SecondSet::kDefinitions[] = {
    {.name = u"Shared", .kind = kPropWideText, .id = 1, .member = ql::PropertyMember<&SecondSet::shared>},
    {.name = u"Port", .kind = kPropInteger, .id = 2, .member = ql::PropertyMember<&SecondSet::port>},
    {.name = u"Flag", .kind = kPropBoolean, .id = 3, .member = ql::PropertyMember<&SecondSet::flag>},
    {.name = u"KeyFile", .kind = kPropSshKeyFile, .id = 4, .member = ql::PropertyMember<&SecondSet::keyFile>},
    {},
};

SecondSet::SecondSet(TPropertyEventSink* sink) : TPropertySet(this, sink) {
  SetName(u"SecondProperties");
  InstallDefinitions(kDefinitions);
  // The section "Second" is also the prefix that entries get once SetGroupPrefix is on.
  static constexpr TPropertyGroupDef kGroups[] = {{u"Main", u"Second"}};
  InstallGroups(kGroups);
  SetDefaults(-1);
}

// The list as text: entries separated by "|", its terminator shown as "#".
std::string ShowList(const char16_t* list, uint64_t units) {
  // The length is passed because the list contains NULs; without it the text would end after the
  // first entry.
  std::u16string text(list, units);
  for (char16_t& c : text) {
    if (c == u'\0') c = u'|';
  }
  // Only the last NUL becomes "#". The units "a", NUL, "b", NUL, NUL show as "a|b|#", while a list
  // without its closing NUL shows as "a|b#".
  if (!text.empty() && text.back() == u'|') text.back() = u'#';
  return ql::Utf16ToUtf8(text);
}

// Entries each followed by a NUL, and the NUL that closes the list.
std::u16string EntryList(std::initializer_list<std::u16string_view> entries) {
  std::u16string list;
  // An empty entry adds just its NUL behind that of the entry before it, which reads as the end of
  // the list.
  for (const std::u16string_view entry : entries) {
    list += entry;
    list += u'\0';
  }
  list += u'\0';
  return list;
}

class PropertySetListTest : public ::testing::Test {
 protected:
  // The order of adding decides which set answers for a name that both know.
  PropertySetListTest() {
    list_.Add(&first_);
    list_.Add(&second_);
  }

  // The sinks come first and the list last, so each object exists before the one that is given its
  // address.
  RecordingSink firstSink_;
  RecordingSink secondSink_;
  FirstSet first_{&firstSink_};
  SecondSet second_{&secondSink_};
  TPropertySetList list_;
};

// ---- single values -------------------------------------------------------------------

TEST_F(PropertySetListTest, TheFirstSetThatKnowsANameAnswers) {
  // The size counts bytes: 50 units of two bytes each.
  uint64_t size = 100;
  char16_t text[50];
  EXPECT_EQ(list_.GetValue(u"shared", kPropWideText, text, &size), TE_OK);
  EXPECT_EQ(std::u16string(text), u"A");
  // The list switches a set to single mode only when it turns to that set; the search ended at the
  // first one.
  EXPECT_EQ(first_.NotificationMode(), kPropModeSingle);
  EXPECT_EQ(second_.NotificationMode(), kPropModeStore);  // not asked

  EXPECT_EQ(list_.SetValue(u"Shared", kPropWideText, u"changed"), TE_OK);
  EXPECT_EQ(first_.shared, u"changed");
  EXPECT_EQ(second_.shared, u"B");

  int32_t port = 0;
  // A value of fixed size needs no size argument, so null is accepted here but not for texts.
  EXPECT_EQ(list_.GetValue(u"Port", kPropInteger, &port, nullptr), TE_OK);
  EXPECT_EQ(port, 23);
  EXPECT_EQ(second_.NotificationMode(), kPropModeSingle);
  EXPECT_EQ(list_.GetValue(u"Nobody", kPropInteger, &port, nullptr), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(list_.SetValue(u"Nobody", kPropInteger, &port), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(list_.FindProperty(u"port"), second_.FindProperty(u"Port"));
  EXPECT_EQ(list_.FindProperty(u"Nobody"), nullptr);
}

TEST_F(PropertySetListTest, SingleAccessRaisesGroupNotifications) {
  EXPECT_EQ(list_.SetValue(u"Port", kPropWideText, u"30"), TE_OK);
  EXPECT_EQ(second_.port, 30);
  // Port has no notify flags, so the group pair is all that shows, and it shows because the list
  // put the set into single mode.
  EXPECT_EQ(secondSink_.calls, (Calls{"GroupBeforeSet", "GroupAfterSet"}));
}

TEST_F(PropertySetListTest, WideTextSizes) {
  char16_t buffer[8];
  std::fill(std::begin(buffer), std::end(buffer), u'*');
  uint64_t size = 10;
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropWideText, buffer, &size), TE_BUFFTOOSMALL);
  // "hello" takes five units and its NUL, 12 bytes in all. Ten are too few, so the needed size is
  // reported and the buffer stays as it was.
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(buffer[0], u'*');
  size = 12;
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropWideText, buffer, &size), TE_OK);
  EXPECT_EQ(std::u16string(buffer), u"hello");
  EXPECT_EQ(buffer[6], u'*');

  // A null buffer asks for the size alone and succeeds, unlike a buffer that is too small.
  size = 0;
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropWideText, nullptr, &size), TE_OK);
  EXPECT_EQ(size, 12u);
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropWideText, buffer, nullptr), TE_INVALID_PARAM);
}

TEST_F(PropertySetListTest, NarrowTextSizes) {
  char buffer[8] = "*******";
  uint64_t size = 5;
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropNarrowText, buffer, &size), TE_BUFFTOOSMALL);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(buffer[0], '*');
  // The size still holds the 6 that the failed call reported, five characters and the NUL, so
  // calling again with it fits exactly.
  EXPECT_EQ(list_.GetValue(u"StatusBarText", kPropNarrowText, buffer, &size), TE_OK);
  EXPECT_STREQ(buffer, "hello");
  // The byte E9 becomes U+00E9, so narrow text is read in a single-byte code page and not as
  // UTF-8, where this byte alone would be invalid.
  EXPECT_EQ(list_.SetValue(u"StatusBarText", kPropNarrowText, "caf\xE9"), TE_OK);
  EXPECT_EQ(first_.status, u"caf\u00E9");
}

TEST_F(PropertySetListTest, KeyFilePathsCrossAsWideText) {
  char16_t buffer[20];
  uint64_t size = sizeof buffer;
  EXPECT_EQ(list_.GetValue(u"KeyFile", kPropSshKeyFile, buffer, &size), TE_OK);
  EXPECT_EQ(std::u16string(buffer), u"/keys/id");
  // Eight characters and the NUL make nine units, or 18 bytes.
  EXPECT_EQ(size, 18u);
  EXPECT_EQ(list_.SetValue(u"KeyFile", kPropSshKeyFile, u"/keys/other"), TE_OK);
  EXPECT_EQ(second_.keyFile, u"/keys/other");
}

TEST_F(PropertySetListTest, ValuesOfOtherKindsCrossAsTheirMemberType) {
  // A boolean crosses as one byte; the byte after it stays.
  uint8_t bytes[2] = {0x55, 0x55};
  second_.flag = true;
  EXPECT_EQ(list_.GetValue(u"Flag", kPropBoolean, bytes, nullptr), TE_OK);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 0x55);
  // A nonzero byte other than 1 must still count as true.
  const uint8_t two = 2;
  second_.flag = false;
  EXPECT_EQ(list_.SetValue(u"Flag", kPropBoolean, &two), TE_OK);
  EXPECT_TRUE(second_.flag);

  // Buffers need no alignment.
  alignas(4) uint8_t unaligned[8] = {};
  // One byte past a four-byte boundary is misaligned for an int32_t, so the test itself also reads
  // and writes there with memcpy.
  EXPECT_EQ(list_.GetValue(u"Port", kPropInteger, unaligned + 1, nullptr), TE_OK);
  int32_t port = 0;
  std::memcpy(&port, unaligned + 1, sizeof port);
  EXPECT_EQ(port, 23);
  const int32_t newPort = 2323;
  std::memcpy(unaligned + 1, &newPort, sizeof newPort);
  EXPECT_EQ(list_.SetValue(u"Port", kPropInteger, unaligned + 1), TE_OK);
  EXPECT_EQ(second_.port, 2323);

  // For a value of fixed size a null buffer is an error and no question for the size.
  EXPECT_EQ(list_.GetValue(u"Port", kPropInteger, nullptr, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(list_.SetValue(u"Port", kPropInteger, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(list_.SetValue(u"Locked", kPropWideText, u"x"), TE_READ_ONLY);
  // The set knows Port, so a kind it cannot convert gives a wrong type and not an unknown
  // property.
  EXPECT_EQ(list_.GetValue(u"Port", 4711, &port, nullptr), TE_PROP_WRONG_TYPE);
  EXPECT_EQ(list_.SetValue(u"Port", 4711, &port), TE_PROP_WRONG_TYPE);
  EXPECT_EQ(list_.SetValue(u"Custom", kPropCustom, &port), TE_FAIL);
}

TEST_F(PropertySetListTest, PropertyInfo) {
  TPropertyInfo info{8, -1};
  // Flag belongs to the second set, so the first set's "unknown" must not end the search.
  EXPECT_EQ(list_.GetPropertyInfo(u"Flag", &info), TE_OK);
  EXPECT_EQ(info.kind, kPropBoolean);
  info.size = 4;
  EXPECT_EQ(list_.GetPropertyInfo(u"Flag", &info), TE_WRONGSIZE);
  EXPECT_EQ(list_.GetPropertyInfo(u"Nobody", &info), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(list_.GetPropertyInfo(u"Flag", nullptr), TE_INVALID_PARAM);
}

// ---- names ---------------------------------------------------------------------------

constexpr char kAllNames[] =
    "HostQuietTimeout|StatusBarText|Shared|Hidden|Script|Locked|CharSets|Custom|Shared|Port|Flag|KeyFile|#";

// Names are listed once for each set, so Shared appears twice. Hidden and Locked are included, and
// CharSets stays a single name.
TEST_F(PropertySetListTest, NamesOfAllSets) {
  std::vector<char16_t> buffer(200, u'*');
  uint64_t used = 0;
  // The capacity counts units here, not bytes as in GetValue, and the used count includes the
  // closing NUL.
  EXPECT_EQ(list_.GetNames(buffer.data(), buffer.size(), &used), TE_OK);
  EXPECT_EQ(ShowList(buffer.data(), used), kAllNames);
  const uint64_t total = used;

  // Exactly enough room.
  std::fill(buffer.begin(), buffer.end(), u'*');
  EXPECT_EQ(list_.GetNames(buffer.data(), total, &used), TE_OK);
  EXPECT_EQ(used, total);
  EXPECT_EQ(buffer[total], u'*');
}

TEST_F(PropertySetListTest, NamesThatDoNotFit) {
  uint64_t firstUnits = 0;
  std::vector<char16_t> buffer(200, u'*');
  // A set on its own writes no closing NUL, so one more unit is what the list needs after the
  // first set's names.
  ASSERT_EQ(first_.GetNames(buffer.data(), buffer.size(), &firstUnits), TE_OK);

  // Room for the first set's names and the terminator only.
  std::fill(buffer.begin(), buffer.end(), u'*');
  uint64_t used = 0;
  // No name of the second set fits, but the list is still closed properly and the used count
  // covers what was written.
  EXPECT_EQ(list_.GetNames(buffer.data(), firstUnits + 1, &used), TE_BUFFTOOSMALL);
  EXPECT_EQ(ShowList(buffer.data(), used), "HostQuietTimeout|StatusBarText|Shared|Hidden|Script|Locked|CharSets|Custom|#");
  EXPECT_EQ(buffer[used], u'*');

  // A set stops before the first name that does not fit.
  EXPECT_EQ(first_.GetNames(buffer.data(), 20, &used), TE_BUFFTOOSMALL);
  // "HostQuietTimeout" takes 16 units and a NUL, 17 in all. "StatusBarText" would need 14 more,
  // which exceeds 20, so it is left out whole.
  EXPECT_EQ(used, 17u);

  // With no room at all the call succeeds and writes nothing; with one unit it writes the
  // terminator and reports that names are missing.
  EXPECT_EQ(list_.GetNames(buffer.data(), 0, &used), TE_OK);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(list_.GetNames(buffer.data(), 1, &used), TE_BUFFTOOSMALL);
  EXPECT_EQ(used, 1u);
  EXPECT_EQ(buffer[0], u'\0');
}

// ---- strings -------------------------------------------------------------------------

constexpr char kAllStrings[] =
    "HostQuietTimeout=20|StatusBarText=hello|Shared=A|Script=a\\tb|Locked=fixed|cmap_Latin1=Latin1|"
    "cmap_Latin2=Latin2|Shared=B|Port=23|Flag=0|KeyFile=/keys/id|#";

// Unlike the names, the strings leave out Hidden, and Custom, which has no text here. CharSets
// expands to one "cmap_" entry for each character set.
TEST_F(PropertySetListTest, StringsOfAllSets) {
  uint64_t needed = 0;
  EXPECT_EQ(list_.GetStrings(nullptr, 0, &needed), TE_BUFFTOOSMALL);
  // The expected text has one character for each unit, with "|" and "#" in place of the NULs, so
  // its length is the needed capacity.
  const uint64_t total = std::string_view(kAllStrings).size();
  EXPECT_EQ(needed, total);

  // Cleared so that the checks below see only the notifications of the call that fills the buffer.
  firstSink_.calls.clear();
  secondSink_.calls.clear();
  std::vector<char16_t> buffer(needed + 5, u'*');
  uint64_t again = 0;
  EXPECT_EQ(list_.GetStrings(buffer.data(), needed, &again), TE_OK);
  EXPECT_EQ(again, needed);
  EXPECT_EQ(ShowList(buffer.data(), needed), kAllStrings);
  // The first of the two NULs ends the last entry, the second the list.
  EXPECT_EQ(buffer[needed - 2], u'\0');
  EXPECT_EQ(buffer[needed - 1], u'\0');
  EXPECT_EQ(buffer[needed], u'*');

  EXPECT_EQ(first_.NotificationMode(), kPropModeList);
  EXPECT_EQ(second_.NotificationMode(), kPropModeList);
  EXPECT_EQ(firstSink_.calls.front(), "GroupBeforeGet");
  EXPECT_EQ(firstSink_.calls.back(), "GroupAfterGet");
  EXPECT_NE(std::find(firstSink_.calls.begin(), firstSink_.calls.end(), "PropertyBeforeGet 102"),
            firstSink_.calls.end());
  // One group pair surrounds all four values of the set; it is not repeated for each value.
  EXPECT_EQ(secondSink_.calls, (Calls{"GroupBeforeGet", "GroupAfterGet"}));
}

TEST_F(PropertySetListTest, StringsThatDoNotFit) {
  uint64_t needed = 0;
  list_.GetStrings(nullptr, 0, &needed);
  // The smallest capacity is 1: with 0, the unsigned capacity - 1 below would wrap around and the
  // loop would check nothing. Thirty units hold the first entry of 20 but not the second, which
  // needs 20 more.
  for (const uint64_t capacity : {needed - 1, uint64_t{30}, uint64_t{1}}) {
    SCOPED_TRACE(capacity);
    std::vector<char16_t> buffer(needed + 5, u'*');
    uint64_t reported = 0;
    EXPECT_EQ(list_.GetStrings(buffer.data(), capacity, &reported), TE_BUFFTOOSMALL);
    // The full need is reported however small the buffer, whereas GetNames reports only the units
    // it used.
    EXPECT_EQ(reported, needed);
    // Nothing is written beyond the capacity, and the unit kept for the
    // terminator stays free.
    for (uint64_t i = capacity - 1; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], u'*') << i;
  }
}

TEST_F(PropertySetListTest, StringsWithAGroupPrefix) {
  class PrefixedSet : public SecondSet {
   public:
    // The null sink is allowed: a set without one simply notifies nobody.
    PrefixedSet() : SecondSet(nullptr) { SetGroupPrefix(true); }
  } prefixed;
  std::vector<char16_t> buffer(100);
  uint64_t needed = 0;
  EXPECT_EQ(prefixed.GetStrings(buffer.data(), buffer.size(), &needed), TE_OK);
  // The set is asked directly and not through a list, so no closing NUL follows and "#" stands
  // right behind the last entry.
  EXPECT_EQ(ShowList(buffer.data(), needed), "Second.Shared=B|Second.Port=23|Second.Flag=0|Second.KeyFile=/keys/id#");
  EXPECT_EQ(prefixed.GetNames(buffer.data(), buffer.size(), &needed), TE_OK);
  EXPECT_EQ(ShowList(buffer.data(), needed), "Second.Shared|Second.Port|Second.Flag|Second.KeyFile#");
}

TEST_F(PropertySetListTest, SetStrings) {
  // An entry without "=" sets an empty text. Unknown names, an empty name and the read-only Locked
  // are passed over without failing the call. "Port==5" is split at the first "=", which leaves
  // "=5" as the value.
  const std::u16string list =
      EntryList({u"HostQuietTimeout=30", u"StatusBarText", u"Unknown=1", u"Shared=both", u"=empty", u"Script=x\\ty",
                 u"Locked=open", u"Port==5", u"Flag=Yes", u"", u"KeyFile=/after/the/end"});
  EXPECT_EQ(list_.SetStrings(list), TE_OK);
  EXPECT_EQ(first_.timeout, 30);
  EXPECT_EQ(first_.status, u"");
  EXPECT_EQ(first_.shared, u"both");
  EXPECT_EQ(second_.shared, u"both");  // a name in two sets is set in both
  EXPECT_EQ(first_.script, u"x\ty");
  EXPECT_EQ(first_.locked, u"fixed");
  EXPECT_EQ(second_.port, 0);  // "=5" holds no number
  EXPECT_TRUE(second_.flag);
  EXPECT_EQ(second_.keyFile, u"/keys/id");  // after the empty entry

  EXPECT_EQ(first_.NotificationMode(), kPropModeList);
  // Shared, Port and Flag were all written here, yet list mode raises the group pair once around
  // them.
  EXPECT_EQ(secondSink_.calls, (Calls{"GroupBeforeSet", "GroupAfterSet"}));
}

TEST_F(PropertySetListTest, SetStringsWithoutTheListTerminator) {
  // Six units, a NUL and six more make 13. The length is given because the view would otherwise
  // stop at the NUL, and the last entry may end with the view instead of a NUL.
  EXPECT_EQ(list_.SetStrings(std::u16string_view(u"Port=7\0Flag=1", 13)), TE_OK);
  EXPECT_EQ(second_.port, 7);
  EXPECT_TRUE(second_.flag);
  // An empty list is valid and leaves the values as they are.
  EXPECT_EQ(list_.SetStrings(u""), TE_OK);
  EXPECT_EQ(second_.port, 7);
}

TEST_F(PropertySetListTest, CharacterSetNamesFilledInAtRunTime) {
  // An emulation's set names the character sets it found when it started.
  class EmulationSet : public TPropertySet {
   public:
    EmulationSet() : TPropertySet(this, nullptr) {
      static constexpr TPropertyDef kDefinitions[] = {
          {.name = u"CharSets", .kind = kPropCharSetList, .id = 1, .dialogGroup = u"Character Mapping"},
          {},
      };
      InstallDefinitions(kDefinitions);
      names_ = u"Latin1,,Greek";
      // The record gets a bare pointer into names_, so that string must live as long as the set
      // uses the record, and the pointer must be set again if names_ changes. This can only follow
      // InstallDefinitions, which provides the record to find.
      FindDefinition(u"charsets")->strings = names_.c_str();
    }

   private:
    std::u16string names_;
  } emulation;
  TPropertySetList list;
  list.Add(&emulation);
  ASSERT_EQ(list.Sets().size(), 1u);
  EXPECT_EQ(list.Sets()[0]->Owner(), &emulation);

  std::vector<char16_t> buffer(100);
  uint64_t needed = 0;
  EXPECT_EQ(list.GetStrings(buffer.data(), buffer.size(), &needed), TE_OK);
  // The empty piece between the two commas yields no entry.
  EXPECT_EQ(ShowList(buffer.data(), needed), "cmap_Latin1=Latin1|cmap_Greek=Greek|#");
  EXPECT_EQ(list.GetNames(buffer.data(), buffer.size(), &needed), TE_OK);
  EXPECT_EQ(ShowList(buffer.data(), needed), "CharSets|#");
}

TEST_F(PropertySetListTest, StringsRoundTrip) {
  // The newline and the backslash test the escaping, and "a=b" tests that only the first "=" of an
  // entry separates name and value.
  first_.script = u"line\nnext\\";
  first_.status = u"a=b";
  uint64_t needed = 0;
  list_.GetStrings(nullptr, 0, &needed);
  std::vector<char16_t> buffer(needed);
  ASSERT_EQ(list_.GetStrings(buffer.data(), needed, &needed), TE_OK);
  FirstSet copy(nullptr);
  // The view includes the closing NUL and the second set's entries; names that FirstSet does not
  // know, such as Port, are skipped.
  copy.SetStrings(std::u16string_view(buffer.data(), buffer.size()));
  EXPECT_EQ(copy.script, u"line\nnext\\");
  EXPECT_EQ(copy.status, u"a=b");
}

}  // namespace

}  // namespace ql::framework::test
