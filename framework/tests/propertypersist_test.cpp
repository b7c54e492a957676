// Loading and saving the groups of a property set through INI files and
// registry profiles: stored forms of every kind, group selection, marked,
// not-loaded and not-saved properties, texts with escapes and scrambling,
// truncation, the printer choice and the 5250 colour map, and the
// notifications around the store operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/fontspec.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/profilestore.h"
#include "framework/propertyset.h"
#include "framework/propertyvalue5250.h"
#include "framework/propertyvaluecertificate.h"
#include "framework/propertyvaluecolour.h"
#include "framework/propertyvaluecolourtable.h"
#include "framework/propertyvalueprinter.h"
#include "framework/scrambler.h"
#include "platform/errors.h"
#include "platform/registry.h"
#include "profileregistrytest.h"
#include "propertytestsets.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {

namespace {

// Shared by the Override row, the two custom-value methods and Snapshot, which must agree on it.
constexpr int32_t kOverrideId = 20;

// Two groups: the session's settings ("Session") and its display
// ("Screen"), with store flags of every sort.
class SampleSet : public TPropertySet {
 public:
  explicit SampleSet(TPropertyEventSink* sink = nullptr);

  // Ignores the group and resets all stored members. The constructor depends on it, as most
  // members have no initialiser. Loading does not go through it: a missing key leaves the member
  // as it was, which several tests below build on.
  void SetDefaults(int32_t /*group*/) override {
    title = u"Quillon4";
    port = 23;
    mask = 0xFF;
    password = u"";
    script = u"";
    locked = u"fixed";
    scratch = 0;
    enabled = false;
    offset = 0;
    size = 0;
    level = 0;
    answerback = "";
    keyFile = u"";
    override = {0x0000FF, 0};
    foreground = 0x00FFFFFF;
    font = TFontSpec(u"Courier");
    certificate = TSslCertificateProperty();
    table = TColourTable();
    printer = TPrinterProperty();
    colourMap = T5250ColourMap();
  }

  // Called for the Override row, which has no member of its own. It records the number base and
  // store flags in force during the call, so a test can check what the base class set up;
  // customSeen is mutable because this method is const. Other ids fail.
  int32_t WriteCustomValue(int32_t id, std::u16string& out) const override {
    if (id != kOverrideId) return TE_FAIL;
    customSeen.push_back({NumberBase(), StoreFlags()});
    WriteColourOverride(out, override);
    return TE_OK;
  }
  // The counterpart of WriteCustomValue. It is also called when the key is missing, with an empty
  // text, so the reading must cope with that.
  int32_t ReadCustomValue(int32_t id, ql::TextReader& in) override {
    if (id != kOverrideId) return TE_FAIL;
    customSeen.push_back({NumberBase(), StoreFlags()});
    ReadColourOverride(in, override);
    return TE_OK;
  }

  std::u16string title;
  // This and the other plain numbers have no initialiser and hold no defined value until the
  // constructor's call of SetDefaults.
  int32_t port;
  int32_t mask;
  std::u16string password;
  std::u16string script;
  std::u16string locked;
  int32_t scratch;
  bool enabled;
  int32_t offset;
  uint32_t size;
  uint8_t level;
  std::string answerback;
  std::u16string keyFile;
  TColourOvr override;
  COLORREF foreground;
  TFontSpec font{u""};
  TSslCertificateProperty certificate;
  TColourTable table;
  TPrinterProperty printer;
  T5250ColourMap colourMap;

  // The number base and store flags each custom-value call saw.
  mutable std::vector<std::pair<int32_t, uint32_t>> customSeen;

  // Declared here without a bound; the constexpr definition follows the class, where SampleSet is
  // complete and its members can be bound.
  static const TPropertyDef kDefinitions[];
};

// Row order is the order of the keys in a saved section, which the tests that compare the start of
// a file depend on. A row without a group belongs to group 0 ("Session"); those with group 1 go to
// "Screen". Port and Enabled are the only marked rows, so a new marked row changes the text
// expected from SaveMarked.
inline constexpr TPropertyDef SampleSet::kDefinitions[] = {
    {.name = u"Title", .kind = kPropWideText, .id = 1, .member = ql::PropertyMember<&SampleSet::title>},
    {.name = u"Port",
     .kind = kPropInteger,
     .id = 2,
     .member = ql::PropertyMember<&SampleSet::port>,
     .storeFlags = kPropStoreMarked},
    {.name = u"Mask",
     .kind = kPropInteger,
     .id = 3,
     .member = ql::PropertyMember<&SampleSet::mask>,
     .storeFlags = kPropStoreHex},
    {.name = u"Password",
     .kind = kPropWideText,
     .id = 4,
     .member = ql::PropertyMember<&SampleSet::password>,
     .storeFlags = kPropStoreEscaped | kPropStoreScrambled},
    {.name = u"Script",
     .kind = kPropWideText,
     .id = 5,
     .member = ql::PropertyMember<&SampleSet::script>,
     .storeFlags = kPropStoreEscaped},
    {.name = u"Locked",
     .kind = kPropWideText,
     .id = 6,
     .member = ql::PropertyMember<&SampleSet::locked>,
     .storeFlags = kPropStoreNotLoaded},
    {.name = u"Scratch",
     .kind = kPropInteger,
     .id = 7,
     .member = ql::PropertyMember<&SampleSet::scratch>,
     .storeFlags = kPropStoreNotSaved},
    {.name = u"Enabled",
     .kind = kPropBoolean,
     .id = 8,
     .member = ql::PropertyMember<&SampleSet::enabled>,
     .notifyFlags = kPropNotifyBeforeSet | kPropNotifyAfterSet,
     .storeFlags = kPropStoreMarked},
    {.name = u"Offset", .kind = kPropLong, .id = 9, .member = ql::PropertyMember<&SampleSet::offset>},
    {.name = u"Size", .kind = kPropUnsigned, .id = 10, .member = ql::PropertyMember<&SampleSet::size>},
    {.name = u"Level",
     .kind = kPropByte,
     .id = 11,
     .member = ql::PropertyMember<&SampleSet::level>,
     .storeFlags = kPropStoreHex},
    {.name = u"Answerback",
     .kind = kPropNarrowText,
     .id = 12,
     .member = ql::PropertyMember<&SampleSet::answerback>,
     .storeFlags = kPropStoreScrambled},
    {.name = u"KeyFile", .kind = kPropSshKeyFile, .id = 13, .member = ql::PropertyMember<&SampleSet::keyFile>},
    {.name = u"Override",
     .kind = kPropCustom,
     .id = kOverrideId,
     .storeFlags = kPropStoreHex | kPropStoreEscaped,
     .typeName = u"TColourOvr"},
    {.name = u"CharSets", .kind = kPropCharSetList, .id = 21, .strings = u"Latin1,Latin2"},
    {.name = u"Foreground",
     .kind = kPropColour,
     .id = 30,
     .group = 1,
     .member = ql::PropertyMember<&SampleSet::foreground>},
    {.name = u"Font", .kind = kPropFont, .id = 31, .group = 1, .member = ql::PropertyMember<&SampleSet::font>},
    {.name = u"Certificate",
     .kind = kPropSslCertificate,
     .id = 32,
     .group = 1,
     .member = ql::PropertyMember<&SampleSet::certificate>},
    {.name = u"Table", .kind = kPropColourTable, .id = 33, .group = 1, .member = ql::PropertyMember<&SampleSet::table>},
    {.name = u"Printer", .kind = kPropPrinter, .id = 34, .group = 1, .member = ql::PropertyMember<&SampleSet::printer>},
    {.name = u"ColourMap",
     .kind = kProp5250ColourMap,
     .id = 35,
     .group = 1,
     .member = ql::PropertyMember<&SampleSet::colourMap>},
    {},
};
// A row that FirstMisfitDefinition reports stops the build instead of showing up as a failing
// test.
static_assert(!ql::FirstMisfitDefinition(SampleSet::kDefinitions));

// The definitions and groups are installed before the defaults are set. SetDefaults is virtual,
// but called from here it reaches this class's version, which gives the members their first
// defined values.
inline SampleSet::SampleSet(TPropertyEventSink* sink) : TPropertySet(this, sink) {
  SetName(u"SampleProperties");
  InstallDefinitions(kDefinitions);
  // The position in this array is the number a row's group field refers to; the second text is the
  // section name. Static, so the array outlives the constructor.
  static constexpr TPropertyGroupDef kGroups[] = {{u"General", u"Session"}, {u"Display", u"Screen"}};
  InstallGroups(kGroups);
  SetDefaults(-1);
}

// Values other than the defaults, with texts that need every stored form.
void FillSample(SampleSet& set) {
  // The euro sign forces the quoted-hex form in an INI file, while a registry profile keeps the
  // text plain.
  set.title = u"Host \u20ac1";
  set.port = 2323;
  set.mask = 31;
  // The accented letter still has a narrow form, so this text is scrambled and not kept in quoted
  // hex; the line feed needs escaping first.
  set.password = u"s3cr\u00e9t\nline";
  set.script = u"C:\\run\tnow";
  set.locked = u"changed";
  set.scratch = 99;
  set.enabled = true;
  set.offset = -12;
  // Above the largest signed 32-bit number, 2147483647, so it would come back negative if it were
  // handled as signed.
  set.size = 4000000000u;
  set.level = 200;
  set.answerback = "caf\xe9";
  set.keyFile = u"/home/u/.ssh/id_ed25519";
  // Written as the flag digit followed by the colour in hex without leading zeros: 1 and ff00 give
  // "1ff00".
  set.override = {0x00FF00, 1};
  set.foreground = 0x00123456;
  set.font = TFontSpec(u"Mono \u4e2d");
  set.font.logFont.lfHeight = -16;
  set.certificate.storeType = kCertStorePem;
  set.certificate.store = u"/certs/client.pem";
  set.certificate.storePassword = u"pw";
  set.table.SetDefaults(1, 14);
  set.printer.device = u"Laser";
  set.printer.driver = u"pcl";
  set.printer.output = u"lp0";
  set.printer.useDefault = false;
  // Extra data is stored in pieces of 100 units, so 250 units need two full pieces and one of 50.
  set.printer.extraData = std::u16string(250, u'A');
  // Keys of the map start with 0x20 plus the index in hex: entry 1 is stored under "21CurrFore"
  // and entry 31 under "3fCurrMono".
  set.colourMap.entries[1].fore = 5;
  set.colourMap.entries[31].mono = 0;
}

// Every property as "name=text" (the value objects by their text forms).
std::vector<std::u16string> Snapshot(SampleSet& set) {
  std::vector<std::u16string> values;
  for (const TPropertyDef& definition : set.Definitions()) {
    // These two kinds are bound to no member. The custom value is added after the loop through its
    // own writer; the character set list has no value to compare.
    if (definition.kind == kPropCustom || definition.kind == kPropCharSetList) continue;
    std::u16string text;
    EXPECT_EQ(set.GetValue(ql::View(definition.name), kPropWideText, &text), TE_OK);
    values.push_back(std::u16string(ql::View(definition.name)) + u"=" + text);
  }
  std::u16string custom;
  // This direct call adds a record to customSeen as well, so a test that compares those records
  // must not take a snapshot first.
  set.WriteCustomValue(kOverrideId, custom);
  values.push_back(u"Override=" + custom);
  return values;
}

class PropertyPersistTest : public ProfileRegistryTest {
 protected:
  std::u16string File(const std::string& name = "session.qlc") const { return Home().WidePath(name); }
  std::string Content(const std::string& name = "session.qlc") const {
    return ql::testing::TempHome::ReadFile(Home().Path(name));
  }
  // Sets one stored value of the INI file as it is (no stored-form rules).
  void Store(const char16_t* section, const char16_t* key, const char16_t* value,
             const std::string& name = "session.qlc") const {
    // A fatal failure in a helper ends only the helper, so the test goes on without the stored
    // value.
    ASSERT_TRUE(IniWriteString(section, key, value, File(name).c_str()));
  }

  static std::pair<DWORD, std::u16string> Query(HKEY key, const char16_t* name) {
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first call passes no buffer and only fetches the type and the size, which is in bytes.
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {REG_NONE, u"<none>"};
    // Rounds an odd number of bytes up, so 3 bytes get 2 units and the second call never writes
    // past the buffer.
    std::u16string units((size + 1) / 2, u'\0');
    RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(units.data()), &size);
    // Drops the terminator of a text. Other types stay raw: a REG_DWORD of 5 comes back as the two
    // units 5 and 0, low half first.
    if (type == REG_SZ && !units.empty() && units.back() == 0) units.pop_back();
    return {type, units};
  }
};

// Matches a whole line, with a line break on both sides, so "Port=2" is not found in "Port=23".
// The very first line has no break before it and cannot be found this way; tests use starts_with
// for it.
bool Holds(const std::string& content, const std::string& line) {
  return content.find("\r\n" + line + "\r\n") != std::string::npos;
}

// ---- whole sets --------------------------------------------------------------

TEST_F(PropertyPersistTest, IniFileRoundTripKeepsEveryValue) {
  SampleSet saved;
  FillSample(saved);
  // Group -1 stands for all groups, which is why both sections appear below.
  EXPECT_EQ(saved.Save(File(), -1), TE_OK);

  const std::string content = Content();
  // Four hex digits for each UTF-16 unit between apostrophes: "H" is 0048 and the euro sign 20AC.
  EXPECT_TRUE(content.starts_with("[Session]\r\nTitle='0048006F00730074002020AC0031'\r\nPort=2323\r\n"));
  EXPECT_TRUE(Holds(content, "Mask=1f"));
  EXPECT_TRUE(Holds(content, "Script=C:\\\\run\\tnow"));
  EXPECT_TRUE(Holds(content, "Enabled=1"));
  EXPECT_TRUE(Holds(content, "Offset=-12"));
  EXPECT_TRUE(Holds(content, "Size=4000000000"));
  EXPECT_TRUE(Holds(content, "Level=c8"));
  EXPECT_TRUE(Holds(content, "Override=1ff00"));
  EXPECT_TRUE(Holds(content, "[Screen]"));
  EXPECT_TRUE(Holds(content, "Printer.Device='004C0061007300650072'"));
  // Scratch is marked as not saved, and CharSets holds no value, so neither has a line.
  EXPECT_FALSE(Holds(content, "Scratch=99"));
  EXPECT_EQ(content.find("CharSets"), std::string::npos);
  // Searches for readable parts of the password and the answerback, which must not appear in the
  // file in plain form.
  EXPECT_EQ(content.find("s3cr"), std::string::npos);
  EXPECT_EQ(content.find("caf"), std::string::npos);

  SampleSet loaded;
  EXPECT_EQ(loaded.Load(File(), -1), TE_OK);
  loaded.locked = saved.locked;    // not loaded
  loaded.scratch = saved.scratch;  // not saved
  // Load starts from the defaults, so equal snapshots mean that each compared value came from the
  // file, apart from the two copied above.
  EXPECT_EQ(Snapshot(loaded), Snapshot(saved));
  EXPECT_EQ(loaded.password, u"s3cr\u00e9t\nline");
}

TEST_F(PropertyPersistTest, RegistryProfileRoundTripKeepsEveryValue) {
  SampleSet saved;
  FillSample(saved);
  // The store kind must be chosen before saving; the same call with the INI kind would write a
  // file.
  saved.ProfileStore().SetKind(kProfileStoreRegistry);
  // Only the last part of the path names the profile: the keys turn up under "Host1.qlc", and the
  // bare name loads them again below.
  EXPECT_EQ(saved.Save(u"/configs/Host1.qlc", -1), TE_OK);

  HKEY session = ProfileKey(u"Host1.qlc\\Session");
  EXPECT_EQ(Query(session, u"Title"), std::make_pair(DWORD{REG_SZ}, std::u16string(u"Host \u20ac1")));
  EXPECT_EQ(Query(session, u"Port"), std::make_pair(DWORD{REG_SZ}, std::u16string(u"2323")));
  // Numbers with the hex flag are stored as text here too, so 31 is the text "1f". Only the colour
  // map entries are real REG_DWORD values.
  EXPECT_EQ(Query(session, u"Mask"), std::make_pair(DWORD{REG_SZ}, std::u16string(u"1f")));
  HKEY screen = ProfileKey(u"Host1.qlc\\Screen");
  // The explicit length 2 keeps the NUL, which is the upper half of the number 5.
  EXPECT_EQ(Query(screen, u"21CurrFore"), std::make_pair(DWORD{REG_DWORD}, std::u16string(u"\u0005\0", 2)));
  EXPECT_EQ(Query(screen, u"3fCurrMono"), std::make_pair(DWORD{REG_DWORD}, std::u16string(2, u'\0')));

  SampleSet loaded;
  loaded.ProfileStore().SetKind(kProfileStoreRegistry);
  EXPECT_EQ(loaded.Load(u"Host1.qlc", -1), TE_OK);
  loaded.locked = saved.locked;
  loaded.scratch = saved.scratch;
  EXPECT_EQ(Snapshot(loaded), Snapshot(saved));

  char16_t names[16];
  EXPECT_EQ(loaded.ProfileStore().GetProfileNames(names, 16), 5u);
}

TEST_F(PropertyPersistTest, LoadingAMissingFileChangesNothingAndSavingCreatesIt) {
  SampleSet set;
  FillSample(set);
  // The printer choice is the one value replaced by what is read (nothing:
  // the default printer).
  set.printer = TPrinterProperty();
  // Taken after the printer is reset, because loading from nothing resets it anyway and would make
  // the snapshots differ.
  const std::vector<std::u16string> before = Snapshot(set);
  // A missing file is no error for Load, and it still becomes the set's file name. That is what
  // lets the Save with an empty name below create it.
  EXPECT_EQ(set.Load(File("absent.qlc"), -1), TE_OK);
  EXPECT_EQ(Snapshot(set), before);
  EXPECT_EQ(set.FileName(), File("absent.qlc"));
  EXPECT_EQ(set.Save(u"", -1), TE_OK);
  EXPECT_TRUE(Content("absent.qlc").starts_with("[Session]\r\n"));
}

TEST_F(PropertyPersistTest, AnUnknownStoreKindFailsTheSave) {
  SampleSet set;
  set.ProfileStore().SetKind(5);
  // Only the save reports the unknown kind. The load returns TE_OK, and nothing reaches the file.
  EXPECT_EQ(set.Save(File(), -1), TE_CONFIG_FILE_ERROR);
  EXPECT_EQ(set.Load(File(), -1), TE_OK);
  EXPECT_EQ(Content(), "");
}

// ---- groups and store flags ----------------------------------------------

TEST_F(PropertyPersistTest, OneGroupIsLoadedFromItsSectionAndAnUnknownGroupMeansAll) {
  Store(u"Session", u"Port", u"100");
  Store(u"Screen", u"Foreground", u"0000ff");
  // A decoy: Port belongs to group 0, so this value under "Screen" must not be picked up by either
  // load.
  Store(u"Screen", u"Port", u"200");

  SampleSet set;
  // Only the rows of group 1 are read, from "Screen", so port keeps its default of 23.
  set.Load(File(), 1);
  EXPECT_EQ(set.port, 23);
  EXPECT_EQ(set.foreground, 0x0000FFu);

  SampleSet all;
  // There is no group 7, and the load falls back to all groups. Port becomes 100 from its own
  // section and not 200.
  all.Load(File(), 7);
  EXPECT_EQ(all.port, 100);
  EXPECT_EQ(all.foreground, 0x0000FFu);
}

TEST_F(PropertyPersistTest, RenamedGroupUsesItsNewSection) {
  SampleSet set;
  set.port = 4000;
  // Changes the section that group 0 is stored in; the rows refer to the group by number and need
  // no change.
  ASSERT_EQ(set.SetGroupName(0, u"VT220_Environment"), TE_OK);
  set.Save(File(), 0);
  EXPECT_TRUE(Content().starts_with("[VT220_Environment]\r\nTitle=Quillon4\r\nPort=4000\r\n"));
  // Saving group 0 alone must not even create the section header of the other group.
  EXPECT_EQ(Content().find("[Screen]"), std::string::npos);
}

TEST_F(PropertyPersistTest, SaveMarkedWritesOnlyMarkedProperties) {
  SampleSet set;
  set.SaveMarked(File(), -1);
  // Compares the whole file: Port and Enabled are the marked rows, and "Screen", which has none,
  // gets no header either.
  EXPECT_EQ(Content(), "[Session]\r\nPort=23\r\nEnabled=0\r\n");
}

TEST_F(PropertyPersistTest, NotLoadedAndNotSavedProperties) {
  Store(u"Session", u"Locked", u"from file");
  Store(u"Session", u"Scratch", u"5");
  SampleSet set;
  set.Load(File(), -1);
  // Locked has a value in the file but is marked as not loaded, so the default stays.
  EXPECT_EQ(set.locked, u"fixed");
  // Not saved does not mean not loaded: Scratch is read from the file like other values.
  EXPECT_EQ(set.scratch, 5);

  set.scratch = 77;
  set.Save(File(), -1);
  // The two flags work in opposite directions. Locked is written over "from file", whereas the 5
  // stored for Scratch survives although the member is now 77.
  EXPECT_TRUE(Holds(Content(), "Locked=fixed"));
  EXPECT_TRUE(Holds(Content(), "Scratch=5"));
}

TEST_F(PropertyPersistTest, CustomValuesSeeTheirNumberBaseAndStoreFlags) {
  SampleSet set;
  set.override = {0x0000FF, 1};
  set.Save(File(), 0);
  // Cleared in between, so the values checked below can only come from the file.
  set.override = {0, 0};
  set.Load(File(), 0);
  EXPECT_EQ(set.override.overridden, 1);
  EXPECT_EQ(set.override.colour, 0x0000FFu);
  // The flags are exactly those of the Override row. The pair is expected twice, once from the
  // save and once from the load.
  const std::pair<int32_t, uint32_t> seen{1, kPropStoreHex | kPropStoreEscaped};
  EXPECT_EQ(set.customSeen, (std::vector<std::pair<int32_t, uint32_t>>{seen, seen}));
}

TEST_F(PropertyPersistTest, MissingCustomValueReadsTheEmptyText) {
  SampleSet set;
  set.override = {0x0000FF, 1};
  set.Load(File(), 0);
  // The reader runs even though the key is missing, and with an empty text it leaves the override
  // unchanged.
  EXPECT_EQ(set.customSeen.size(), 1u);
  EXPECT_EQ(set.override.overridden, 1);  // an empty text has no flag digit
}

// ---- numbers and booleans ----------------------------------------------------

struct NumberCase {
  // Also becomes the test's name suffix, so it must be unique and made of letters, digits and
  // underscores.
  const char* what;
  // Must name a property of group 0, the only group the test loads.
  const char16_t* key;
  const char16_t* stored;  // null: missing
  std::u16string loaded;   // as wide text
};

// Found by GoogleTest through the type's namespace; without it a failing case would be printed as
// raw bytes.
void PrintTo(const NumberCase& numberCase, std::ostream* out) { *out << numberCase.what; }

class StoredNumberTest : public PropertyPersistTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(StoredNumberTest, LoadsAsTheKindReadsIt) {
  const NumberCase& numberCase = GetParam();
  // An unrelated key makes the file and section exist in each case, so the "missing" cases test a
  // missing key and not a missing file.
  Store(u"Session", u"Other", u"x");
  if (numberCase.stored) Store(u"Session", numberCase.key, numberCase.stored);
  SampleSet set;
  // The starting values differ from the defaults. A case that expects 7 therefore shows that the
  // load left the member alone and did not reset it, since Port would otherwise be 23.
  set.port = 7;
  set.mask = 7;
  set.offset = 7;
  set.size = 7;
  set.level = 7;
  set.enabled = true;
  set.Load(File(), 0);
  std::u16string text;
  ASSERT_EQ(set.GetValue(numberCase.key, kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, numberCase.loaded);
}

// Reading stops at the first character that does not fit: "0X1F" in decimal gives 0, and " -42abc"
// gives -42. A text without a number keeps the old value, here 7. Eight hex digits fill all 32
// bits, so "ffffffff" is -1 in a signed member. A byte keeps the low 8 bits: "12c" is 300, and 300
// - 256 = 44. The long kind knows no prefix, so "0x10" is 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoredNumberTest,
                         ::testing::Values(NumberCase{"decimal", u"Port", u"2323", u"2323"},
                                           NumberCase{"lower_0x_is_hex", u"Port", u"0x1F", u"31"},
                                           NumberCase{"backslash_x_is_hex", u"Port", u"\\x1f", u"31"},
                                           NumberCase{"upper_0X_is_decimal_zero", u"Port", u"0X1F", u"0"},
                                           NumberCase{"leading_blank_and_sign", u"Port", u" -42abc", u"-42"},
                                           NumberCase{"no_number_keeps_the_value", u"Port", u"abc", u"7"},
                                           NumberCase{"empty_keeps_the_value", u"Port", u"", u"7"},
                                           NumberCase{"missing_keeps_the_value", u"Port", nullptr, u"7"},
                                           NumberCase{"hex_flag", u"Mask", u"1f", u"31"},
                                           NumberCase{"hex_flag_all_ones", u"Mask", u"ffffffff", u"-1"},
                                           NumberCase{"hex_flag_0x_prefix", u"Mask", u"0x10", u"16"},
                                           NumberCase{"long_negative", u"Offset", u"-12", u"-12"},
                                           NumberCase{"long_has_no_prefix", u"Offset", u"0x10", u"0"},
                                           NumberCase{"unsigned_large", u"Size", u"4000000000", u"4000000000"},
                                           NumberCase{"byte_keeps_low_bits", u"Level", u"12c", u"44"},
                                           NumberCase{"boolean_yes", u"Enabled", u"Yes", u"1"},
                                           NumberCase{"boolean_on_upper", u"Enabled", u"ON", u"1"},
                                           NumberCase{"boolean_off", u"Enabled", u"off", u"0"},
                                           NumberCase{"boolean_number", u"Enabled", u"7", u"1"},
                                           NumberCase{"boolean_zero", u"Enabled", u"0", u"0"},
                                           NumberCase{"boolean_empty_keeps", u"Enabled", u"", u"1"},
                                           NumberCase{"boolean_missing_keeps", u"Enabled", nullptr, u"1"}),
                         [](const ::testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.what); });

TEST_F(PropertyPersistTest, HexNumbersAreWrittenInLowerCaseWithoutPrefix) {
  SampleSet set;
  // As a 32-bit pattern -1 has all bits set, which makes eight digits and no minus sign.
  set.mask = -1;
  set.level = 0xAB;
  set.Save(File(), 0);
  EXPECT_TRUE(Holds(Content(), "Mask=ffffffff"));
  EXPECT_TRUE(Holds(Content(), "Level=ab"));
}

// ---- texts -------------------------------------------------------------------

TEST_F(PropertyPersistTest, MissingTextKeepsItsValueAndAnEmptyOneEmptiesIt) {
  // Only Title gets a key. The other four texts are missing from the file and must keep their
  // values untouched.
  Store(u"Session", u"Title", u"");
  SampleSet set;
  // Values that decoding, unscrambling or unescaping would change.
  set.title = u"old";
  set.script = u"C:\\dir\\";
  set.password = u"'41'";
  set.keyFile = u"'0041'";
  set.answerback = "'41'";
  set.Load(File(), 0);
  EXPECT_EQ(set.title, u"");
  // The decoding steps apply to text that was read and not to the value already in the member;
  // otherwise these would lose their backslashes or apostrophes.
  EXPECT_EQ(set.script, u"C:\\dir\\");
  EXPECT_EQ(set.password, u"'41'");
  EXPECT_EQ(set.keyFile, u"'0041'");
  EXPECT_EQ(set.answerback, "'41'");
}

TEST_F(PropertyPersistTest, EscapedAndScrambledTextHoldingALineFeed) {
  SampleSet set;
  set.password = u"one\ntwo";
  set.Save(File(), 0);
  // Its scrambled form starts with an apostrophe, and is kept as it is: it
  // reads back unchanged.
  const std::u16string stored = ScrambleText(u"one\\ntwo");
  // Makes sure the input still produces the case meant here, a form starting with a single
  // apostrophe; otherwise the test would pass without testing it.
  ASSERT_EQ(stored.substr(0, 3), u"'6q");
  // Escaping comes before scrambling, so the line feed is already a backslash and an "n" when the
  // text is scrambled. Loading undoes the two in reverse order.
  EXPECT_TRUE(Holds(Content(), "Password=" + ql::Utf16ToUtf8(stored)));
  set.password.clear();
  set.Load(File(), 0);
  EXPECT_EQ(set.password, u"one\ntwo");
}

// Texts that scrambling alone would lose or that the stored form must guard.
TEST_F(PropertyPersistTest, ScrambledTextsComeBackFromBothKinds) {
  // A value whose scrambled form starts with two apostrophes, which the
  // reader would take for an empty quoted-hex text.
  const std::u16string apostrophes = u"dNJ9M092HN21oaaaaaaaaaaaaaa";
  // Stops the test if the chosen text no longer scrambles to the form that needs guarding.
  ASSERT_TRUE(ScrambleText(apostrophes).starts_with(u"''q!"));
  const std::u16string values[] = {u"\u20ac uro", u"\u4e2d\n", apostrophes, u"plain", u""};

  for (const int32_t kind : {kProfileStoreIni, kProfileStoreRegistry}) {
    for (const std::u16string& value : values) {
      // Adds the current value to failure messages, as the checks in the loop share one line.
      SCOPED_TRACE(ql::Utf16ToUtf8(value));
      SampleSet set;
      set.ProfileStore().SetKind(kind);
      set.password = value;
      set.Save(File(), 0);
      // Replaced before loading, so that a load that reads nothing is noticed. This matters most
      // for the empty text, which must really be stored and read back as empty.
      set.password = u"other";
      set.Load(File(), 0);
      EXPECT_EQ(set.password, value);
    }
  }
}

TEST_F(PropertyPersistTest, TextWithoutNarrowFormIsStoredInQuotedHexInsteadOfScrambled) {
  SampleSet set;
  set.password = u"\u20ac";
  set.Save(File(), 0);
  // Escaped first (nothing to escape), then kept in the quoted-hex form.
  EXPECT_TRUE(Holds(Content(), "Password='20AC'"));

  set.ProfileStore().SetKind(kProfileStoreRegistry);
  set.Save(u"Hex.qlc", 0);
  // The registry uses the same fallback for a scrambled property, although it stores the euro sign
  // of an ordinary text such as Title in plain form.
  EXPECT_EQ(Query(ProfileKey(u"Hex.qlc\\Session"), u"Password"),
            std::make_pair(DWORD{REG_SZ}, std::u16string(u"'20AC'")));
}

TEST_F(PropertyPersistTest, EarlierStoredFormsStillRead) {
  // A scrambled value of a text that had no narrow form, as stored before:
  // it reads as the empty text, as it always did.
  Store(u"Session", u"Password", u"!!q!");
  // A plain value under a scrambled key reads as it is.
  Store(u"Session", u"Answerback", u"plain");
  SampleSet set;
  // Not empty, so the empty text expected below must come from the stored value and not from a
  // skipped key.
  set.password = u"x";
  set.Load(File(), 0);
  EXPECT_EQ(set.password, u"");
  EXPECT_EQ(set.answerback, "plain");
}

TEST_F(PropertyPersistTest, LongTextsAreCutFromAnIniFileAndIgnoredFromARegistryProfile) {
  const std::u16string longText(1100, u'x');
  Store(u"Session", u"Title", longText.c_str());
  Store(u"Session", u"Answerback", longText.c_str());
  SampleSet set;
  set.Load(File(), 0);
  // An INI file value is cut, not refused: of 1100 characters a wide text keeps 1023 and a narrow
  // one 1024.
  EXPECT_EQ(set.title, std::u16string(1023, u'x'));
  EXPECT_EQ(set.answerback, std::string(1024, 'x'));

  HKEY session = ProfileKey(u"Long.qlc\\Session");
  SetText(session, u"Title", longText);
  SetText(session, u"Answerback", longText);
  // The longest text that this test shows to load from the registry: 1023 units are read in full.
  SetText(session, u"KeyFile", std::u16string(1023, u'k'));
  SampleSet fromRegistry;
  fromRegistry.ProfileStore().SetKind(kProfileStoreRegistry);
  fromRegistry.answerback = "kept";
  fromRegistry.Load(u"Long.qlc", 0);
  // Nothing is cut here. A value that is too long counts as missing, so Title keeps its default
  // and Answerback the text set before the load.
  EXPECT_EQ(fromRegistry.title, u"Quillon4");
  EXPECT_EQ(fromRegistry.answerback, "kept");
  EXPECT_EQ(fromRegistry.keyFile, std::u16string(1023, u'k'));
}

// ---- the printer choice ------------------------------------------------------

TEST_F(PropertyPersistTest, PrinterKeysAndExtraDataPieces) {
  SampleSet set;
  set.printer.device = u"AB";
  set.printer.deviceName = u"";
  // Five pieces of 100 units, numbered 0 to 4, which the shorter save below has to clean up.
  set.printer.extraData = std::u16string(500, u'E');
  set.Save(File(), 1);
  std::string content = Content();
  // Printer names are put in quoted hex even when they are plain letters, and an empty one is
  // stored as two apostrophes.
  EXPECT_TRUE(Holds(content, "Printer.Device='00410042'"));
  EXPECT_TRUE(Holds(content, "Printer.DeviceName=''"));
  EXPECT_TRUE(Holds(content, "Printer.Default=1"));
  EXPECT_TRUE(Holds(content, "Printer.ExtraData4=" + std::string(100, 'E')));

  std::u16string extra;
  // Changing letters make each piece different, so a piece cut at the wrong place or stored under
  // the wrong number is noticed.
  for (int i = 0; i < 250; ++i) extra += static_cast<char16_t>(u'a' + i % 26);
  set.printer.extraData = extra;
  set.Save(File(), 1);
  content = Content();
  EXPECT_TRUE(Holds(content, "Printer.ExtraData0=" + ql::Utf16ToUtf8(extra.substr(0, 100))));
  EXPECT_TRUE(Holds(content, "Printer.ExtraData2=" + ql::Utf16ToUtf8(extra.substr(200))));
  // 250 units fill pieces 0 to 2. Pieces 3 and 4 of the earlier save must be gone, or a later load
  // would append them to the new data.
  EXPECT_EQ(content.find("Printer.ExtraData3"), std::string::npos);
  EXPECT_EQ(content.find("Printer.ExtraData4"), std::string::npos);

  SampleSet loaded;
  loaded.Load(File(), 1);
  EXPECT_EQ(loaded.printer.device, u"AB");
  EXPECT_EQ(loaded.printer.extraData, extra);
}

TEST_F(PropertyPersistTest, PrinterWithoutKeysIsTheDefaultPrinter) {
  // Gives the section some content, so that only the printer keys are missing.
  Store(u"Screen", u"Other", u"x");
  SampleSet set;
  set.printer.device = u"Laser";
  set.printer.useDefault = false;
  set.printer.extraData = u"0001FF";
  set.Load(File(), 1);
  // Unlike other properties, the printer does not keep its earlier value when its keys are
  // missing: the names and extra data are emptied and the default printer is chosen.
  EXPECT_EQ(set.printer.device, u"");
  EXPECT_TRUE(set.printer.useDefault);
  EXPECT_EQ(set.printer.extraData, u"");
}

TEST_F(PropertyPersistTest, PrinterInARegistryProfile) {
  SampleSet set;
  set.ProfileStore().SetKind(kProfileStoreRegistry);
  set.printer.device = u"\u00c9tiquette";
  // 150 units make pieces 0 and 1.
  set.printer.extraData = std::u16string(150, u'F');
  set.Save(u"Printer.qlc", 1);
  HKEY screen = ProfileKey(u"Printer.qlc\\Screen");
  EXPECT_EQ(Query(screen, u"Printer.Device"),
            std::make_pair(DWORD{REG_SZ}, std::u16string(u"'00C900740069007100750065007400740065'")));
  // Removal stops at the first piece that is not there.
  SetText(screen, u"Printer.ExtraData3", u"stale");
  set.printer.extraData = std::u16string(100, u'F');
  // The empty name saves to the profile used last, "Printer.qlc".
  set.Save(u"", 1);
  EXPECT_EQ(Query(screen, u"Printer.ExtraData1").second, u"<none>");
  EXPECT_EQ(Query(screen, u"Printer.ExtraData3").second, u"stale");

  SampleSet loaded;
  loaded.ProfileStore().SetKind(kProfileStoreRegistry);
  loaded.Load(u"Printer.qlc", 1);
  EXPECT_EQ(loaded.printer.device, u"\u00c9tiquette");
  // The leftover piece 3 does not get into the loaded data, because it does not follow on from
  // piece 0.
  EXPECT_EQ(loaded.printer.extraData, std::u16string(100, u'F'));
}

// ---- the 5250 colour map -----------------------------------------------------

TEST_F(PropertyPersistTest, ColourMapKeysOfEveryAttribute) {
  SampleSet set;
  set.Save(File(), 1);
  const std::string content = Content();
  int keys = 0;
  for (size_t at = content.find("Curr"); at != std::string::npos; at = content.find("Curr", at + 1)) ++keys;
  // 32 entries with four values each: 32 * 4 = 128 keys.
  EXPECT_EQ(keys, 128);
  // The first and last attribute, 20 and 3f, show the range and the lower-case hex of the key
  // names.
  for (const char* key : {"20CurrMono=", "20CurrFeat=", "20CurrFore=", "20CurrBack=", "3fCurrMono=", "3fCurrBack="}) {
    EXPECT_NE(content.find(std::string("\r\n") + key), std::string::npos) << key;
  }
}

TEST_F(PropertyPersistTest, ColourMapValuesAsEditedInTheFile) {
  SampleSet set;
  // Writes all keys first, so that the four edits below replace existing values in an otherwise
  // complete map.
  set.Save(File(), 1);
  Store(u"Screen", u"21CurrFore", u"300");
  Store(u"Screen", u"22CurrMono", u"");
  Store(u"Screen", u"23CurrFeat", u"x1");
  Store(u"Screen", u"24CurrBack", u"-1");
  SampleSet loaded;
  // These two starting values tell a kept value from one that was read: an empty text keeps the
  // 1234, while "x1", which has no leading number, is read as 0 and replaces the 99.
  loaded.colourMap.entries[2].mono = 1234;
  loaded.colourMap.entries[3].feat = 99;
  loaded.Load(File(), 1);
  // Only the low 8 bits are taken from the file: 300 - 256 = 44, and -1 becomes 255.
  EXPECT_EQ(loaded.colourMap.entries[1].fore, 44);
  EXPECT_EQ(loaded.colourMap.entries[2].mono, 1234);
  EXPECT_EQ(loaded.colourMap.entries[3].feat, 0);
  EXPECT_EQ(loaded.colourMap.entries[4].back, 255);
}

TEST_F(PropertyPersistTest, ColourMapZeroReplacesAnEarlierValueInTheRegistry) {
  SampleSet set;
  set.ProfileStore().SetKind(kProfileStoreRegistry);
  set.colourMap.entries[0].fore = 6;
  set.Save(u"Map.qlc", 1);
  set.colourMap.entries[0].fore = 0;
  set.Save(u"Map.qlc", 1);
  SampleSet loaded;
  loaded.ProfileStore().SetKind(kProfileStoreRegistry);
  // Neither the first saved value nor the second. A 6 would mean that the zero was not written,
  // and a 3 that the key was missing.
  loaded.colourMap.entries[0].fore = 3;
  loaded.Load(u"Map.qlc", 1);
  EXPECT_EQ(loaded.colourMap.entries[0].fore, 0);
}

// ---- notifications -----------------------------------------------------------

TEST_F(PropertyPersistTest, NotifyingWrappersTellTheSinkAroundTheOperation) {
  // Declared before the set, so it is destroyed after it and the set's pointer stays valid.
  RecordingSink sink;
  SampleSet set(&sink);
  set.SetNotificationMode(kPropModeSingle);
  EXPECT_EQ(set.SaveNotify(File(), 0), TE_OK);
  // The wrappers leave the set in store mode and do not restore the mode set before, here single
  // and below list.
  EXPECT_EQ(set.NotificationMode(), kPropModeStore);
  // Saving reads the members, so the sink hears the "Get" pair; loading writes them and gives the
  // "Set" pair.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"GroupBeforeGet", "GroupAfterGet"}));

  sink.calls.clear();
  set.SetNotificationMode(kPropModeList);
  Store(u"Session", u"Enabled", u"1");
  // The empty name goes back to the file of the earlier SaveNotify, which is also where Store has
  // just put the value.
  EXPECT_EQ(set.LoadNotify(u"", 0), TE_OK);
  EXPECT_TRUE(set.enabled);
  EXPECT_EQ(set.NotificationMode(), kPropModeStore);
  // No per-property notification: the members are written directly.
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"GroupBeforeSet", "GroupAfterSet"}));

  sink.calls.clear();
  EXPECT_EQ(set.SaveMarkedNotify(u"", 0), TE_OK);
  EXPECT_EQ(sink.calls, (std::vector<std::string>{"GroupBeforeGet", "GroupAfterGet"}));

  set.SetEventSink(nullptr);
  // Without a sink the load still runs and only the notifications drop out.
  EXPECT_EQ(set.LoadNotify(u"", 0), TE_OK);
}

}  // namespace

}  // namespace ql::framework::test
