// A sink that uses the set while a value waits to be written: a write that
// makes the owner load the set's file again.
#include <gtest/gtest.h>

#include <string>

#include "framework/kernelerrors.h"
#include "framework/propertyset.h"
#include "testing/temphome.h"

namespace ql::framework::test {

namespace {

// Checks that a value passed to SetValue is still the one stored when the sink reloads the whole
// set in the middle of the write. Writing File calls PropertyBeforeSet, because its row asks for
// that notice; the sink notes the waiting value and runs LoadNotify, which fills the members from
// settings.ini. Only after that is the waiting value written, over the one just loaded. The sink
// goes through its set pointer without a test, so the pointer must be filled in before the first
// write.
class ReloadingSet : public TPropertySet {
 public:
  explicit ReloadingSet(TPropertyEventSink* sink) : TPropertySet(nullptr, sink) {
    static constexpr TPropertyDef kDefinitions[] = {
        {.name = u"File",
         .kind = kPropWideText,
         .id = 1,
         .member = ql::PropertyMember<&ReloadingSet::file>,
         .notifyFlags = kPropNotifyBeforeSet},
        {.name = u"Flag", .kind = kPropBoolean, .id = 2, .member = ql::PropertyMember<&ReloadingSet::flag>},
        {.name = u"Count", .kind = kPropInteger, .id = 3, .member = ql::PropertyMember<&ReloadingSet::count>},
        {.name = u"Label", .kind = kPropWideText, .id = 4, .member = ql::PropertyMember<&ReloadingSet::label>},
        {},
    };
    static constexpr TPropertyGroupDef kGroups[] = {{u"Settings", u"Settings"}};
    InstallDefinitions(kDefinitions);
    InstallGroups(kGroups);
  }

  std::u16string file;
  bool flag = false;
  int32_t count = 0;
  std::u16string label;
};

// Loads the set's file while File is written, as a session does when its
// configuration file changes.
class ReloadingSink : public TPropertyEventSink {
 public:
  int32_t PropertyBeforeSet(int32_t /*id*/, TConstValuePtr value) override {
    // std::get throws unless the variant holds a wide text pointer, so the narrow case passes only
    // if the set converts the value before it asks the sink.
    seen = *std::get<const std::u16string*>(value);
    // The file holds File=old, so this load overwrites the very member that is about to be
    // written.
    set->LoadNotify(u"", -1);
    return 0;
  }
  ReloadingSet* set = nullptr;
  std::u16string seen;
};

class PropertySetReentry : public ql::testing::TempHomeTest {};

TEST_F(PropertySetReentry, ValueWaitingToBeWrittenSurvivesALoadOfTheSet) {
  const std::string path =
      Home().WriteFile("settings.ini", "[Settings]\r\nFlag=1\r\nCount=7\r\nLabel=loaded\r\nFile=old\r\n");
  ReloadingSink sink;
  ReloadingSet set(&sink);
  sink.set = &set;
  set.SetFileName(Home().WidePath("settings.ini"));

  struct Case {
    int32_t kind;
    const void* value;
  };
  const std::string narrow = "from narrow";
  const std::u16string wide = u"from wide";
  const Case cases[] = {{kPropWideText, &wide}, {kPropNarrowText, &narrow}};
  for (const Case& c : cases) {
    // Cleared in each round, so that the checks below prove this round's load ran and not the one
    // before.
    set.flag = false;
    set.count = 0;
    const TConstValuePtr source = c.kind == kPropWideText ? TConstValuePtr(&wide) : TConstValuePtr(&narrow);
    EXPECT_EQ(set.SetValue(u"File", c.kind, source), TE_OK) << c.kind;
    const std::u16string expected = c.kind == kPropWideText ? wide : u"from narrow";
    EXPECT_EQ(sink.seen, expected) << c.kind;
    EXPECT_EQ(set.file, expected) << "written after the load, not replaced by it";
    EXPECT_TRUE(set.flag) << "the load itself took effect";
    EXPECT_EQ(set.count, 7);
    EXPECT_EQ(set.label, u"loaded");
  }
}

}  // namespace

}  // namespace ql::framework::test
