// The run-time commands of kernel message 14 on a session's hotspot list,
// and the record a definition crosses the module interface in.
#include <gtest/gtest.h>

#include <string>

#include "api/kernelmessages.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "guihotspots/hotspots.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::TempHomeTest;

// Counts the OnChanged calls, so that a command which announces a change can be told from one that
// stays silent.
class CountingHotSpots : public HotSpots {
 public:
  int changes = 0;

 protected:
  void OnChanged() override { ++changes; }
};

// Joins the names in list order, so one string comparison checks content, order and number of
// definitions.
std::string Names(const HotSpots& list) {
  std::string names;
  for (const HotSpot& definition : list.Definitions()) names += Utf16ToUtf8(definition.name) + ";";
  return names;
}

// A run-time definition as a module sends it.
HotSpotRecord Record(const char16_t* name, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  // The parameters run top, left, bottom, right, whereas the definition text runs left, top,
  // right, bottom. The size and fromFile keep the values of a new record: Command accepts that
  // size, and the definition counts as a run-time one.
  HotSpotRecord record;
  CopyTextW(record.name, name, kHotSpotTextUnits);
  record.top = top;
  record.left = left;
  record.bottom = bottom;
  record.right = right;
  record.actionType = 2;
  CopyTextW(record.actionText, u"{Enter}", kHotSpotTextUnits);
  return record;
}

class HotspotCommands : public TempHomeTest {
 protected:
  // b covers rows 2-3, columns 10-20; a rows 3-5, columns 15-30.
  std::u16string Load(CountingHotSpots& list) {
    // Both definitions are permanent (field 4 is 1). Loading sorts by name, so a comes before b
    // although the file lists b first. On the cells they share, row 3 and columns 15 to 20, a is
    // therefore the first to be found.
    Home().WriteFile("default.hsp", "[t]\nHS1=b,2,3,1,10,2,20,3,\nHS2=a,2,3,1,15,3,30,5,\n");
    const std::u16string path = Home().WidePath("default.hsp");
    // The cache may hold earlier content of this file, so it has to read the file again before the
    // list loads from it.
    IniCacheReload(path.c_str());
    list.Load(path.c_str(), u"t");
    return path;
  }
};

TEST_F(HotspotCommands, EachSubcommandChangesTheListAsItSays) {
  HotSpotRecord added = Record(u"run", 7, 0, 7, 5);
  // Row 2, column 12 lies in b alone, since a starts at row 3, so a replacement there turns b into
  // this one.
  HotSpotRecord replacement = Record(u"new", 2, 12, 2, 12);
  HotSpotRecord outside = Record(u"none", 20, 0, 20, 0);
  HotSpotRecord wrongSize = Record(u"bad", 2, 12, 2, 12);
  // A size that is not the record's own is refused with TE_WRONGSIZE, and the list and the change
  // count stay as they were.
  wrongSize.size = 100;
  // Result and notification do not go together. Replacing where no area is fails yet counts a
  // change, removing counts one even with no run-time definition present, and replacing by name is
  // silent when it succeeds. An unknown name or subcommand returns TE_OK and leaves the names
  // alone.
  const struct {
    const char* name;
    int32_t subcommand;
    void* data;
    int32_t result;
    const char* names;
    int changes;
  } cases[] = {
      {"add", kHotspotCmdAdd, &added, TE_OK, "a;b;run;", 1},
      {"add without a record", kHotspotCmdAdd, nullptr, TE_INVALID_PARAM, "a;b;", 0},
      {"add a record of another size", kHotspotCmdAdd, &wrongSize, TE_WRONGSIZE, "a;b;", 0},
      {"replace by name", kHotspotCmdReplaceByName, const_cast<char16_t*>(u"b,2,3,0,0,0,0,0,B,"), TE_OK, "a;b;", 0},
      {"replace an unknown name", kHotspotCmdReplaceByName, const_cast<char16_t*>(u"B,0,"), TE_OK, "a;b;", 0},
      {"replace by name without a text", kHotspotCmdReplaceByName, nullptr, TE_INVALID_PARAM, "a;b;", 0},
      {"replace at the first area holding the point", kHotspotCmdReplaceAt, &replacement, TE_OK, "a;new;", 1},
      {"replace where no area is", kHotspotCmdReplaceAt, &outside, TE_FAIL, "a;b;", 1},
      {"replace with a record of another size", kHotspotCmdReplaceAt, &wrongSize, TE_WRONGSIZE, "a;b;", 0},
      {"remove the run-time ones", kHotspotCmdRemoveRunTime, nullptr, TE_OK, "a;b;", 1},
      {"remove them too", kHotspotCmdRemoveRunTimeToo, nullptr, TE_OK, "a;b;", 1},
      {"an unknown subcommand", 3, &added, TE_OK, "a;b;", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountingHotSpots list;
    Load(list);
    // The load itself tells of one change, which must not be counted for the command.
    list.changes = 0;
    EXPECT_EQ(list.Command(c.subcommand, c.data), c.result);
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(list.changes, c.changes);
  }

  // Replacing by name takes every field of the text, the name compared
  // exactly.
  CountingHotSpots list;
  Load(list);
  list.Command(kHotspotCmdReplaceByName, const_cast<char16_t*>(u"b,2,3,0,4,5,6,7,Match,"));
  // After sorting, b has index 1. The text gives left 4, top 5, right 6 and bottom 7, and its 0 in
  // field 4 clears the permanent mark that came from the file.
  const HotSpot& b = list.Definitions()[1];
  EXPECT_EQ(b.matchText, u"Match");
  EXPECT_EQ(b.left, 4);
  EXPECT_EQ(b.bottom, 7);
  EXPECT_FALSE(b.permanent);
}

TEST_F(HotspotCommands, LoadAndSaveLeaveRunTimeDefinitionsAlone) {
  CountingHotSpots list;
  const std::u16string path = Load(list);
  HotSpotRecord record = Record(u"run", 7, 0, 7, 5);
  ASSERT_EQ(list.Command(kHotspotCmdAdd, &record), TE_OK);
  // The same record is sent again with only this flag and the name changed. The flag decides
  // whether Save writes the definition.
  record.fromFile = 1;
  CopyTextW(record.name, u"filed", kHotSpotTextUnits);
  ASSERT_EQ(list.Command(kHotspotCmdAdd, &record), TE_OK);
  EXPECT_EQ(Names(list), "a;b;run;filed;") << "appended, not sorted";

  // Without this mark Save would write nothing.
  list.SetModified();
  list.Save(path.c_str());
  // Save goes through the cache, so the content is flushed to disk before the file is read
  // directly.
  IniCacheFlush(path.c_str());
  const std::string written = ql::testing::TempHome::ReadFile(Home().Path("default.hsp"));
  EXPECT_EQ(written.find("run,"), std::string::npos) << written;
  // The definitions a and b take HS1 and HS2. The skipped one uses up no number, because a load
  // ends at the first missing entry.
  EXPECT_NE(written.find("HS3=filed,"), std::string::npos) << written;

  // A load replaces what belongs to the file and keeps the run-time one.
  Home().WriteFile("default.hsp", "[t]\nHS1=z,2,\n");
  IniCacheReload(path.c_str());
  list.Load(path.c_str(), u"t");
  EXPECT_EQ(Names(list), "run;z;");
  list.Command(kHotspotCmdRemoveRunTime, nullptr);
  EXPECT_EQ(Names(list), "z;");
}

// Save skips the name with U+0230 and gives its number to the next definition, so c is written as
// HS3. If the number stayed vacant, a reload would stop after b and lose c.
TEST_F(HotspotCommands, ADefinitionTheFileCannotHoldIsLeftOutWithoutEndingTheList) {
  CountingHotSpots list;
  const std::u16string path = Load(list);
  HotSpotRecord record = Record(u"b\u0230", 0, 0, 0, 0);
  record.fromFile = 1;
  ASSERT_EQ(list.Command(kHotspotCmdAdd, &record), TE_OK);
  record = Record(u"c", 0, 0, 0, 0);
  record.fromFile = 1;
  ASSERT_EQ(list.Command(kHotspotCmdAdd, &record), TE_OK);
  // Added definitions go to the end; sorting puts c behind the one to be skipped, so that a gap in
  // the numbers would show.
  list.Sort();
  ASSERT_EQ(list.Definitions()[2].name, u"b\u0230");
  list.SetModified();
  list.Save(path.c_str());
  CountingHotSpots reloaded;
  IniCacheReload(path.c_str());
  reloaded.Load(path.c_str(), u"t");
  EXPECT_EQ(Names(reloaded), "a;b;c;");
}

TEST_F(HotspotCommands, FindAnswersWithARecordTheListKeeps) {
  CountingHotSpots list;
  Load(list);
  // Both areas hold row 3, column 16, and a comes first in the list.
  HotSpotRecord point = Record(u"", 3, 16, 3, 16);
  // Find takes the address of this pointer. On entry it leads to a record with the point; on
  // success it is redirected to a record that belongs to the list, so the caller does not free it.
  HotSpotRecord* found = &point;
  ASSERT_EQ(list.Command(kHotspotCmdFind, &found), TE_OK);
  ASSERT_NE(found, &point);
  EXPECT_EQ(found->size, sizeof(HotSpotRecord));
  EXPECT_EQ(std::u16string(found->name), u"a");
  EXPECT_EQ(found->fromFile, 1);
  EXPECT_EQ(found->top, 3);
  EXPECT_EQ(found->right, 30);

  HotSpotRecord nowhere = Record(u"", 9, 0, 9, 0);
  HotSpotRecord* missed = &nowhere;
  EXPECT_EQ(list.Command(kHotspotCmdFind, &missed), TE_FAIL);
  EXPECT_EQ(missed, &nowhere) << "the pointer is left as it was";
  // A null is refused at both levels: as the record pointer and as the address of that pointer.
  HotSpotRecord* none = nullptr;
  EXPECT_EQ(list.Command(kHotspotCmdFind, &none), TE_INVALID_PARAM);
  EXPECT_EQ(list.Command(kHotspotCmdFind, nullptr), TE_INVALID_PARAM);
  EXPECT_EQ(list.changes, 1) << "only the load told of a change";
}

TEST(HotspotRecord, CarriesEveryFieldOfADefinition) {
  HotSpot definition(7);
  definition.Parse(u"name,3,5,1,2,1,9,4,m*t,1,1,,,0,0,0,0,act,0,0,1, \\0,.,2,1,12|11|10,1|2|3,");
  definition.caption = u"Caption";
  // The text has type 3, and Parse reads a key number and sets the mark only for type 1, so both
  // are set by hand.
  definition.needsKeyConversion = true;
  definition.keyNumber = 42;
  definition.fromFile = false;
  definition.active = false;
  const HotSpotRecord record = definition.ToRecord();
  // The set needs a count because it may contain the character of code 0, which therefore cannot
  // mark its end.
  EXPECT_EQ(record.preCharCount, 2) << "a blank and the code 0";
  const HotSpot back = HotSpot::FromRecord(record);
  // Equal texts cover the fields that the text carries. The id, the caption and the flags are not
  // among them and are checked one by one.
  EXPECT_EQ(back.Write(), definition.Write());
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.caption, u"Caption");
  EXPECT_EQ(back.preChars, std::u16string(u" \0", 2));
  EXPECT_EQ(back.postChars, u".");
  EXPECT_EQ(back.foreground, 0x000A0B0C);
  EXPECT_TRUE(back.needsKeyConversion);
  EXPECT_EQ(back.keyNumber, 42);
  EXPECT_FALSE(back.fromFile);
  EXPECT_FALSE(back.active);
  EXPECT_FALSE(back.matcher.IsCompiled()) << "compiled when next scanned";

  // Texts longer than a record holds are cut; a count beyond a set's
  // capacity reads as the capacity.
  HotSpot longer;
  longer.name = std::u16string(600, u'n');
  longer.preChars = std::u16string(300, u'p');
  HotSpotRecord cut = longer.ToRecord();
  // A text gives up one unit for its closing zero. The character sets are counted instead, so they
  // can use their full capacity.
  EXPECT_EQ(HotSpot::FromRecord(cut).name, std::u16string(kHotSpotTextUnits - 1, u'n'));
  EXPECT_EQ(cut.preCharCount, kHotSpotCharSetUnits);
  // Without the cap, reading 9999 characters would run past the end of the set.
  cut.postCharCount = 9999;
  EXPECT_EQ(HotSpot::FromRecord(cut).postChars.size(), kHotSpotCharSetUnits);
}

}  // namespace
}  // namespace ql::gui::test
