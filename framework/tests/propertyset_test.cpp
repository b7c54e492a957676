// Single-property access of a property set: lookup, information, the
// notifications around reads and writes, escaped texts, groups and the
// checks of definition tables.
#include "framework/propertyset.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/kernelerrors.h"
#include "propertytestsets.h"

namespace ql::framework::test {

namespace {

using Calls = std::vector<std::string>;

// A set of a few properties with notify and store flags, in two groups.
class NotifyingSet : public TPropertySet {
 public:
  explicit NotifyingSet(TPropertyEventSink* sink);

  // The group index is ignored, so each call resets all four members, whichever group is asked
  // for.
  void SetDefaults(int32_t /*group*/) override {
    title = u"Quillon4";
    port = 23;
    locked = u"fixed";
    script = u"";
  }

  std::u16string title;
  int32_t port;
  std::u16string locked;
  std::u16string script;

  static const TPropertyDef kDefinitions[];
};

// The flags differ so that each test isolates one rule: Title asks for all four property
// notifications, Port for the two around writes, Script for none. Locked also asks for all four,
// so silence on a refused write comes from the read-only flag and not from missing flags. The
// named record behind the empty one must stay invisible.
inline constexpr TPropertyDef NotifyingSet::kDefinitions[] = {
    {.name = u"Title",
     .kind = kPropWideText,
     .id = 100,
     .member = ql::PropertyMember<&NotifyingSet::title>,
     .notifyFlags = kPropNotifyBeforeGet | kPropNotifyAfterGet | kPropNotifyBeforeSet | kPropNotifyAfterSet},
    {.name = u"Port",
     .kind = kPropInteger,
     .id = 101,
     .group = 1,
     .member = ql::PropertyMember<&NotifyingSet::port>,
     .notifyFlags = kPropNotifyBeforeSet | kPropNotifyAfterSet},
    {.name = u"Locked",
     .kind = kPropWideText,
     .id = 102,
     .member = ql::PropertyMember<&NotifyingSet::locked>,
     .notifyFlags = kPropNotifyBeforeGet | kPropNotifyAfterGet | kPropNotifyBeforeSet | kPropNotifyAfterSet,
     .metadataFlags = kPropMetaReadOnly},
    {.name = u"Script",
     .kind = kPropWideText,
     .id = 103,
     .member = ql::PropertyMember<&NotifyingSet::script>,
     .storeFlags = kPropStoreEscaped},
    {},
    {.name = u"AfterTheEnd", .kind = kPropCustom, .id = 104},
};

// The group table has static storage, so it stays valid after the constructor returns. Group 0 has
// the section "Session", group 1 "_Environment".
NotifyingSet::NotifyingSet(TPropertyEventSink* sink) : TPropertySet(this, sink) {
  SetName(u"NotifyingProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Main", u"Session"}, {u"Env", u"_Environment"}};
  InstallGroups(kGroups);
  // The members have no initializers, so port would hold an indeterminate value without this call.
  SetDefaults(-1);
}

class PropertySetTest : public ::testing::Test {
 protected:
  // Declared before set_, whose initializer takes its address; members are destroyed in reverse
  // order, so the sink also outlives the set.
  RecordingSink sink_;
  NotifyingSet set_{&sink_};
};

TEST_F(PropertySetTest, TheTableEndsAtTheFirstRecordWithoutAName) {
  EXPECT_EQ(set_.Definitions().size(), 4u);
  EXPECT_EQ(set_.FindProperty(u"AfterTheEnd"), nullptr);
}

TEST_F(PropertySetTest, LookupIgnoresCase) {
  ASSERT_NE(set_.FindProperty(u"tItLe"), nullptr);
  EXPECT_EQ(set_.FindProperty(u"tItLe")->id, 100);
  // A prefix of a name is no match, and the empty name must not find the nameless record that ends
  // the table.
  EXPECT_EQ(set_.FindProperty(u"Titl"), nullptr);
  EXPECT_EQ(set_.FindProperty(u""), nullptr);
}

TEST_F(PropertySetTest, PropertyInfo) {
  // The first field is the size the caller states for the structure, the second receives the kind;
  // -1 shows whether a call wrote it.
  TPropertyInfo info{8, -1};
  EXPECT_EQ(set_.GetPropertyInfo(u"port", &info), TE_OK);
  EXPECT_EQ(info.kind, kPropInteger);
  info = {4, -1};
  EXPECT_EQ(set_.GetPropertyInfo(u"Port", &info), TE_WRONGSIZE);
  EXPECT_EQ(info.kind, -1);
  // The size is still the rejected 4 here, so this result shows that an unknown name is reported
  // ahead of a wrong size.
  EXPECT_EQ(set_.GetPropertyInfo(u"Nobody", &info), TE_UNKNOWN_PROPERTY);
  info = {8, -1};
  EXPECT_EQ(set_.GetPropertyInfo(u"Nobody", &info), TE_UNKNOWN_PROPERTY);
  EXPECT_EQ(set_.GetPropertyInfo(u"Port", nullptr), TE_INVALID_PARAM);
  EXPECT_TRUE(sink_.calls.empty());
}

// No mode is set here, yet reads raise the group pair; for writes it takes kPropModeSingle. The
// property pair is nested inside the group pair.
TEST_F(PropertySetTest, ReadNotifications) {
  std::u16string text;
  EXPECT_EQ(set_.GetValue(u"Title", kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, u"Quillon4");
  EXPECT_EQ(sink_.calls,
            (Calls{"GroupBeforeGet", "PropertyBeforeGet 100", "PropertyAfterGet 100", "GroupAfterGet"}));

  sink_.calls.clear();
  int32_t port = 0;
  EXPECT_EQ(set_.GetValue(u"Port", kPropInteger, &port), TE_OK);
  EXPECT_EQ(port, 23);
  // Port has no flags for reads, which silences its own notifications but not those of the group.
  EXPECT_EQ(sink_.calls, (Calls{"GroupBeforeGet", "GroupAfterGet"}));

  // A conversion that fails ends the read at once.
  sink_.calls.clear();
  EXPECT_EQ(set_.GetValue(u"Title", kPropCustom, TValuePtr()), TE_PROP_WRONG_TYPE);
  // Neither closing notification follows a failed conversion, so a sink cannot count on an "after"
  // call for each "before" call.
  EXPECT_EQ(sink_.calls, (Calls{"GroupBeforeGet", "PropertyBeforeGet 100"}));

  sink_.calls.clear();
  EXPECT_EQ(set_.GetValue(u"Nobody", kPropWideText, &text), TE_UNKNOWN_PROPERTY);
  // The name is looked up before the group notification, so an unknown one leaves no trace in the
  // sink.
  EXPECT_TRUE(sink_.calls.empty());
}

TEST_F(PropertySetTest, WriteNotificationsFollowTheMode) {
  struct Case {
    int32_t mode;
    Calls calls;
  };
  // Only single mode frames a write with the group pair. In list mode SetStrings raises that pair
  // once around its whole list, so a pair for each value would repeat it.
  const Case cases[] = {
      {kPropModeStore, {"PropertyBeforeSet 100", "PropertyAfterSet 100"}},
      {kPropModeList, {"PropertyBeforeSet 100", "PropertyAfterSet 100"}},
      {kPropModeSingle, {"GroupBeforeSet", "PropertyBeforeSet 100", "PropertyAfterSet 100", "GroupAfterSet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    sink_.calls.clear();
    set_.SetNotificationMode(c.mode);
    const std::u16string title = u"Host A";
    // From the second round on the title already holds "Host A"; the notifications come even
    // though the value does not change.
    EXPECT_EQ(set_.SetValue(u"Title", kPropWideText, &title), TE_OK);
    EXPECT_EQ(set_.title, u"Host A");
    EXPECT_EQ(sink_.calls, c.calls);
  }
}

TEST_F(PropertySetTest, AVetoLeavesTheMemberAndSkipsAfterSet) {
  set_.SetNotificationMode(kPropModeSingle);
  // The sink's nonzero answer to the before-set notification stops the write and becomes the
  // result of SetValue. The closing group notification is skipped as well.
  sink_.veto = TE_BUSY;
  const std::u16string text = u"30";
  EXPECT_EQ(set_.SetValue(u"Port", kPropWideText, &text), TE_BUSY);
  EXPECT_EQ(set_.port, 23);
  EXPECT_EQ(sink_.calls, (Calls{"GroupBeforeSet", "PropertyBeforeSet 101"}));

  sink_.veto = 0;
  sink_.calls.clear();
  EXPECT_EQ(set_.SetValue(u"Port", kPropWideText, &text), TE_OK);
  EXPECT_EQ(set_.port, 30);
  EXPECT_EQ(sink_.calls, (Calls{"GroupBeforeSet", "PropertyBeforeSet 101", "PropertyAfterSet 101", "GroupAfterSet"}));
}

TEST_F(PropertySetTest, BeforeSetSeesTheConvertedValue) {
  struct CheckingSink : TPropertyEventSink {
    int32_t seen = 0;
    int32_t PropertyBeforeSet(int32_t /*id*/, TConstValuePtr value) override {
      // The value arrives as a pointer to the member's type, not to the caller's text. std::get
      // would throw if the variant held the text pointer, so the test also fixes the order:
      // convert first, then notify.
      seen = *std::get<const int32_t*>(value);
      return 0;
    }
  } sink;
  set_.SetEventSink(&sink);
  // The blanks around the number are ignored in the conversion, so the sink sees 42.
  const std::u16string text = u" 42 ";
  EXPECT_EQ(set_.SetValue(u"Port", kPropWideText, &text), TE_OK);
  EXPECT_EQ(sink.seen, 42);
}

TEST_F(PropertySetTest, ReadOnlyPropertiesRefuseWithoutNotifying) {
  for (const int32_t mode : {kPropModeStore, kPropModeList, kPropModeSingle}) {
    // In single mode even GroupBeforeSet is missing, so the read-only check comes before the first
    // notification. The sink is never cleared in this loop because nothing may be recorded in any
    // round.
    set_.SetNotificationMode(mode);
    const std::u16string text = u"changed";
    EXPECT_EQ(set_.SetValue(u"Locked", kPropWideText, &text), TE_READ_ONLY);
    EXPECT_EQ(set_.locked, u"fixed");
    EXPECT_TRUE(sink_.calls.empty());
  }
  std::u16string text;
  EXPECT_EQ(set_.GetValue(u"Locked", kPropWideText, &text), TE_OK);
  EXPECT_EQ(text, u"fixed");
}

TEST_F(PropertySetTest, FailedWritesChangeNothing) {
  set_.SetNotificationMode(kPropModeSingle);
  // A font has no conversion to an integer.
  TFontSpec font(u"Courier");
  EXPECT_EQ(set_.SetValue(u"Port", kPropFont, &font), TE_PROP_WRONG_TYPE);
  EXPECT_EQ(set_.port, 23);
  // The group notification before the conversion has been raised; nothing
  // after it.
  EXPECT_EQ(sink_.calls, (Calls{"GroupBeforeSet"}));
  sink_.calls.clear();
  EXPECT_EQ(set_.SetValue(u"Nobody", kPropInteger, &set_.port), TE_UNKNOWN_PROPERTY);
  EXPECT_TRUE(sink_.calls.empty());
}

// Reading depends on the text kind: wide text comes out escaped, narrow text as stored. Writing
// does not: both kinds are unescaped on the way in.
TEST_F(PropertySetTest, EscapedTextsAreEscapedAsWideTextOnly) {
  set_.script = u"line 1\nline 2\\";
  std::u16string text;
  EXPECT_EQ(set_.GetValue(u"Script", kPropWideText, &text), TE_OK);
  // The newline became a backslash and "n", and the single backslash at the end was doubled.
  EXPECT_EQ(text, u"line 1\\nline 2\\\\");
  std::string narrow;
  EXPECT_EQ(set_.GetValue(u"Script", kPropNarrowText, &narrow), TE_OK);
  EXPECT_EQ(narrow, "line 1\nline 2\\");

  // "\t" turns into a tab and "\x41" into "A", the character with that hexadecimal code.
  const std::u16string escaped = u"a\\tb\\x41";
  EXPECT_EQ(set_.SetValue(u"Script", kPropWideText, &escaped), TE_OK);
  EXPECT_EQ(set_.script, u"a\tbA");
  const std::string plain = "a\\tb";
  EXPECT_EQ(set_.SetValue(u"Script", kPropNarrowText, &plain), TE_OK);
  EXPECT_EQ(set_.script, u"a\tb");
}

TEST_F(PropertySetTest, Groups) {
  EXPECT_EQ(set_.GroupCount(), 2);
  EXPECT_EQ(set_.DefaultSection(), u"Session");
  EXPECT_EQ(set_.SectionOf(1), u"_Environment");
  // An index outside the table falls back to the default section, whereas CheckGroupIndex turns it
  // into -1.
  EXPECT_EQ(set_.SectionOf(7), u"Session");
  EXPECT_EQ(set_.CheckGroupIndex(1), 1);
  EXPECT_EQ(set_.CheckGroupIndex(2), -1);
  EXPECT_EQ(set_.CheckGroupIndex(-5), -1);
  EXPECT_EQ(set_.SetGroupName(1, u"VT220_Environment"), TE_OK);
  EXPECT_EQ(set_.SectionOf(1), u"VT220_Environment");
  // With two groups the valid indexes are 0 and 1, so the count itself is already out of range.
  EXPECT_EQ(set_.SetGroupName(2, u"x"), TE_FAIL);
  EXPECT_EQ(set_.SetGroupName(-1, u"x"), TE_FAIL);
  EXPECT_EQ(set_.Groups()[0].key, std::u16string_view(u"Main"));
}

// NotifyingSet overrides neither custom hook, so these are the answers of the base: failure, with
// the output left empty.
TEST_F(PropertySetTest, CustomValuesOfTheBase) {
  std::u16string out;
  EXPECT_EQ(set_.WriteCustomValue(104, out), TE_FAIL);
  EXPECT_TRUE(out.empty());
  ql::TextReader in(u"1 0000ff");
  EXPECT_EQ(set_.ReadCustomValue(104, in), TE_FAIL);
}

// A set with one custom value, kept as the text it was given.
class CustomTextSet : public TPropertySet {
 public:
  static constexpr int32_t kId = 7;
  // The record binds no member; the two overrides below reach the text themselves, told apart by
  // the id.
  CustomTextSet() : TPropertySet(this, nullptr) {
    static constexpr TPropertyDef kTable[] = {{.name = u"Lines", .kind = kPropCustom, .id = kId}, {}};
    InstallDefinitions(kTable);
  }
  int32_t WriteCustomValue(int32_t id, std::u16string& out) const override {
    if (id != kId) return TE_FAIL;
    out = text;
    return TE_OK;
  }
  int32_t ReadCustomValue(int32_t id, ql::TextReader& in) override {
    if (id != kId) return TE_FAIL;
    // Clearing first keeps the old text from staying in front of the new one: "1 ff" followed by
    // "0" must give "0".
    text.clear();
    while (!in.AtEnd()) text += in.Get();
    return TE_OK;
  }
  std::u16string text = u"1 ff";
};

// A custom value crosses GetValue and SetValue as text, wide or narrow,
// through the set's own text form.
TEST(PropertySetCustom, ACustomValueIsReadAndWrittenAsText) {
  CustomTextSet set;
  std::u16string wide;
  ASSERT_EQ(set.GetValue(u"Lines", kPropWideText, &wide), TE_OK);
  EXPECT_EQ(wide, u"1 ff");
  const std::string zero = "0";
  ASSERT_EQ(set.SetValue(u"Lines", kPropNarrowText, &zero), TE_OK);
  EXPECT_EQ(set.text, u"0");
  std::string narrow;
  ASSERT_EQ(set.GetValue(u"Lines", kPropNarrowText, &narrow), TE_OK);
  EXPECT_EQ(narrow, "0");
  int32_t number = 0;
  // An integer is no text form, so the write is refused before ReadCustomValue could clear the
  // text.
  EXPECT_EQ(set.SetValue(u"Lines", kPropInteger, &number), TE_PROP_WRONG_TYPE);
  EXPECT_EQ(set.text, u"0");
}

// A set whose table binds a member of the wrong type.
class MisfitSet : public TPropertySet {
 public:
  MisfitSet() : TPropertySet(this, nullptr) {
    static constexpr TPropertyDef kDefinitions[] = {
        {.name = u"Count", .kind = kPropWideText, .member = ql::PropertyMember<&MisfitSet::count_>},
        {},
    };
    // The table is checked on installation: a wide text kind bound to an int32_t throws out of the
    // constructor, so a mismatch cannot reach a later read or write.
    InstallDefinitions(kDefinitions);
  }

 private:
  int32_t count_ = 0;
};

TEST(PropertyTable, MembersMustFitTheirKinds) {
  EXPECT_THROW(MisfitSet(), std::logic_error);

  // Holder only supplies members of two types for the accessors; no object of it is created.
  struct Holder : TPropertySet {
    Holder() : TPropertySet(this, nullptr) {}
    int32_t number = 0;
    std::u16string text;
  };
  constexpr auto kNumber = ql::PropertyMember<&Holder::number>;
  constexpr auto kText = ql::PropertyMember<&Holder::text>;
  struct Case {
    int32_t kind;
    TPropertyMemberAccessor member;
    bool fits;
  };
  // Integer, enumeration and long share int32_t, but unsigned does not accept it; key files share
  // std::u16string with wide text. An ordinary kind needs a member, a character set list does
  // without, and a custom kind fits only without one. An unknown kind such as 12345 never fits.
  const Case cases[] = {
      {kPropInteger, kNumber, true},        {kPropEnumeration, kNumber, true}, {kPropLong, kNumber, true},
      {kPropUnsigned, kNumber, false},      {kPropWideText, kText, true},      {kPropSshKeyFile, kText, true},
      {kPropNarrowText, kText, false},      {kPropInteger, {}, false},         {kPropCustom, {}, true},
      {kPropCharSetList, {}, true},         {kPropCustom, kNumber, false},     {12345, kNumber, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const TPropertyDef table[] = {{.name = u"P", .kind = c.kind, .member = c.member}, {}};
    EXPECT_EQ(ql::FirstMisfitDefinition(table) == nullptr, c.fits);
  }
}

// An accessor names a member of the class, not of an object, so a write through one set must not
// reach another of the same class.
TEST(PropertyTable, EachSetBindsItsOwnMembers) {
  KindsSet first;
  KindsSet second;
  const std::u16string text = u"first only";
  ASSERT_EQ(first.SetValue(u"Wide", kPropWideText, &text), TE_OK);
  EXPECT_EQ(first.wide, u"first only");
  EXPECT_EQ(second.wide, u"wide");
}

}  // namespace

}  // namespace ql::framework::test
