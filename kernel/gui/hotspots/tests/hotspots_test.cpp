// A session's hotspot list and its section of a hotspot file: loading with
// its corrections and redirections, saving, sorting, key conversion and
// finding a definition by a point.
#include "guihotspots/hotspots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/inicache.h"
#include "framework/traceoutput.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::TempHomeTest;

// Counts the change notifications.
class CountingHotSpots : public HotSpots {
 public:
  int changes = 0;

 protected:
  void OnChanged() override { ++changes; }
};

// Keeps each line with its group in front, as in "5:text", so that one string shows both. It
// reports itself enabled for whatever it is asked, so the list has no reason to hold a line back.
class CollectingTrace : public TTraceOutput {
 public:
  bool IsEnabled(int, int) override { return true; }
  void PrintText(int, int group, std::u16string_view text) override {
    lines.push_back(std::to_string(group) + ":" + Utf16ToUtf8(text));
  }
  std::vector<std::string> lines;
};

// Gives the names in list order, so that a comparison also checks the sorting.
std::string Names(const HotSpots& list) {
  std::string names;
  for (const HotSpot& definition : list.Definitions()) names += Utf16ToUtf8(definition.name) + ";";
  return names;
}

class HotspotFile : public TempHomeTest {
 protected:
  // The file name is fixed, so a second call replaces the content and a path returned earlier
  // stays usable. The reload makes the cache drop what it held before.
  std::u16string Write(const std::string& content) {
    Home().WriteFile("default.hsp", content);
    const std::u16string path = Home().WidePath("default.hsp");
    IniCacheReload(path.c_str());
    return path;
  }
  std::string Written() {
    // Saved values may still sit in the cache; without the flush the file on disk could be out of
    // date.
    IniCacheFlush(Home().WidePath("default.hsp").c_str());
    return ql::testing::TempHome::ReadFile(Home().Path("default.hsp"));
  }
};

TEST_F(HotspotFile, LoadReadsTheSectionCutAtItsFirstDot) {
  // A missing value and an empty one differ: without BGndColour the background is 0x00C0C0C0, with
  // an empty one it is -1. The foreground is -1 when missing. A missing On counts as true, and so
  // does On=5.
  const struct {
    const char* name;
    const char* file;
    // Only the part before the first dot names the section: t.x.y reads [t], and termvt.dll reads
    // [termvt] even where a [termvt.dll] exists.
    const char16_t* section;
    // Entries are read from HS1 upwards until one is missing or empty, so HS3 behind a gap is not
    // seen. Sorting ignores case, which leaves Alpha and alpha in file order.
    const char* names;
    int32_t foreground;
    int32_t background;
    bool enabled;
  } cases[] = {
      {"no section", "[other]\nHS1=a,2,\n", u"termvt.dll", "", -1, 0x00C0C0C0, true},
      {"cut at the first dot", "[termvt]\nHS1=a,2,\nFGndColour=1,2,3\nOn=0\n[termvt.dll]\nHS1=b,2,\n", u"termvt.dll",
       "a;", 0x00030201, 0x00C0C0C0, false},
      {"the list ends at the gap", "[t]\nHS1=one,2,\nHS3=three,2,\nBGndColour=\nOn=5\n", u"t.x.y", "one;", -1, -1, true},
      {"an empty entry ends it too", "[t]\nHS1=one,2,\nHS2=\nHS3=three,2,\n", u"t", "one;", -1, 0x00C0C0C0, true},
      {"sorted by name", "[t]\nHS1=beta,2,\nHS2=Alpha,2,\nHS3=alpha,2,\nHS4=b,2,\n", u"t", "Alpha;alpha;b;beta;", -1,
       0x00C0C0C0, true},
      // Folded to lower case, "[" sorts before the letters.
      {"equal names keep their order", "[t]\nHS1=beta,2,\nHS2=alpha,2,\nHS3=ALPHA,2,\nHS4=[x,2,\n", u"t",
       "[x;alpha;ALPHA;beta;", -1, 0x00C0C0C0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Write(c.file);
    CountingHotSpots list;
    EXPECT_EQ(list.Load(path.c_str(), c.section), 0);
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(list.Foreground(), c.foreground);
    EXPECT_EQ(list.Background(), c.background);
    EXPECT_EQ(list.Enabled(), c.enabled);
    // A load tells of one change, even when the section is absent and the list stays empty.
    EXPECT_EQ(list.changes, 1);
    EXPECT_FALSE(list.Modified());
  }
}

TEST_F(HotspotFile, LoadNumbersAndMarksAndReplacesOnlyFileDefinitions) {
  const std::u16string path = Write("[t]\nHS1=c,1,3,0,0,0,0,0,,0,0,,,5,\nHS2=a,2,\nHS3=b,2,\n");
  HotSpots list;
  list.Load(path.c_str(), u"t");
  ASSERT_EQ(Names(list), "a;b;c;");
  // The ids are the entry numbers in the file, given before sorting: c was HS1 and keeps 1
  // although it now stands last.
  EXPECT_EQ(list.Definitions()[0].id, 2);
  EXPECT_EQ(list.Definitions()[1].id, 3);
  EXPECT_EQ(list.Definitions()[2].id, 1);
  EXPECT_TRUE(list.NeedsKeyConversion());
  EXPECT_TRUE(list.Definitions()[2].needsKeyConversion);
  EXPECT_FALSE(list.Definitions()[0].needsKeyConversion || list.Definitions()[1].needsKeyConversion);

  // A second load starts numbering again and drops the earlier marks.
  Write("[t]\nHS1=z,2,\n");
  list.Load(path.c_str(), u"t");
  EXPECT_EQ(Names(list), "z;");
  EXPECT_EQ(list.Definitions()[0].id, 1);
  EXPECT_FALSE(list.NeedsKeyConversion());

  // No path or no section: the file's definitions are only removed.
  CountingHotSpots empty;
  empty.Load(path.c_str(), u"t");
  empty.Load(nullptr, u"t");
  EXPECT_TRUE(empty.IsEmpty());
  empty.Load(path.c_str(), u"");
  // Each of the three loads is told, including the last one, which finds the list already empty.
  EXPECT_EQ(empty.changes, 3);
}

TEST_F(HotspotFile, ValuesAreCutTo511Characters) {
  // With 600 characters the comma lies beyond the cut, so the name takes up the whole value and no
  // type is left to read.
  const std::string name(600, 'n');
  const std::u16string path = Write("[t]\nHS1=" + name + ",2,\n");
  HotSpots list;
  list.Load(path.c_str(), u"t");
  ASSERT_EQ(list.Definitions().size(), 1u);
  EXPECT_EQ(list.Definitions()[0].name, std::u16string(511, u'n'));
  EXPECT_EQ(list.Definitions()[0].actionType, 0) << "the rest of the value is not seen";
}

TEST_F(HotspotFile, AValueEndsAtAZeroCharacterAsItsSavedFormWould) {
  using namespace std::string_literals;
  // The s suffix keeps the full length of the text; a bare literal would end at the zero
  // character.
  const std::u16string path = Write("[t]\nHS1=one\0tail,2,\nHS2=two,2,\n"s);
  HotSpots list;
  list.Load(path.c_str(), u"t");
  ASSERT_EQ(Names(list), "one;two;");
  EXPECT_EQ(list.Definitions()[0].actionType, 0) << "nothing after the zero is read";
  list.SetModified();
  list.Save(path.c_str());
  HotSpots again;
  IniCacheReload(path.c_str());
  again.Load(path.c_str(), u"t");
  ASSERT_EQ(Names(again), "one;two;");
  // Equal written forms show that the definition came through the save with the same fields and
  // without its tail.
  EXPECT_EQ(again.Definitions()[0].Write(), list.Definitions()[0].Write());
}

TEST_F(HotspotFile, SetTakesEverythingFromTheNamedSection) {
  // The value of Set is cut at its dot too, so it leads to [shared]. The colours, On and the list
  // then come from there, and the ones in [t] are passed over.
  const std::u16string path = Write(
      "[t]\nSet=shared.dll\nFGndColour=9,9,9\nOn=1\nHS1=own,2,\nUnknown=1\n"
      "[shared]\nFGndColour=1,2,3\nBGndColour=0x10,0,0\nOn=0\nHS1=s2,2,\nHS2=s1,2,\n");
  CountingHotSpots list;
  list.Load(path.c_str(), u"t.dll");
  EXPECT_EQ(Names(list), "s1;s2;");
  EXPECT_EQ(list.Foreground(), 0x00030201);
  // 0x10 is the first number and therefore lands in the lowest byte.
  EXPECT_EQ(list.Background(), 0x10);
  EXPECT_FALSE(list.Enabled());
  EXPECT_EQ(list.Section(), u"t") << "the section asked for";

  // Saving without a section rewrites the one asked for, without its "Set".
  list.SetModified();
  // The values taken from [shared] are written to [t] as its own. Set has to go, since the next
  // load would otherwise follow it again and ignore them.
  list.Save(path.c_str());
  EXPECT_FALSE(list.Modified());
  const std::string written = Written();
  EXPECT_EQ(written.find("Set="), std::string::npos) << written;
  EXPECT_EQ(written.find("Unknown"), std::string::npos) << written;
  EXPECT_EQ(written.find("own,"), std::string::npos) << written;
  HotSpots again;
  again.Load(path.c_str(), u"t");
  EXPECT_EQ(Names(again), "s1;s2;");
  EXPECT_FALSE(again.Enabled());
  HotSpots shared;
  shared.Load(path.c_str(), u"shared");
  EXPECT_EQ(Names(shared), "s1;s2;") << "the named section is untouched";
}

TEST_F(HotspotFile, ASetLoopStopsAtTheSectionThatNamesAnEarlierOne) {
  // Each section named by Set is compared with those already visited, ignoring case, so Set=A in
  // [a] is a loop. The section where the loop closes supplies the definitions: from a over b to c,
  // that is c1. One trace line names both ends.
  const struct {
    const char* name;
    const char* file;
    const char* names;
    const char* loop;
  } cases[] = {
      {"itself", "[a]\nSet=A\nHS1=a1,2,\n", "a1;", "[a] leads back to [A]"},
      {"through others", "[a]\nSet=b\nHS1=a1,2,\n[b]\nSet=c.dll\nHS1=b1,2,\n[c]\nSet=a\nHS1=c1,2,\n", "c1;",
       "[c] leads back to [a]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u16string path = Write(c.file);
    CollectingTrace trace;
    HotSpots list;
    // The list gets a pointer, and the trace, declared first, outlives it. The 5 is the group that
    // the line is reported under.
    list.SetTraceOutput(&trace, 5);
    list.Load(path.c_str(), u"a");
    EXPECT_EQ(Names(list), c.names);
    EXPECT_EQ(list.Section(), u"a");
    ASSERT_EQ(trace.lines.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(trace.lines[0].rfind("5:", 0), 0u) << trace.lines[0];
    EXPECT_NE(trace.lines[0].find(c.loop), std::string::npos) << trace.lines[0];
  }
}

TEST_F(HotspotFile, SaveWritesOnlyWhenModified) {
  const std::u16string path =
      Write("[termvt]\nHS1=b,2,3,0,0,0,0,0,B,\nHS2=a,1,3,0,0,0,0,0,,0,0,,,12,\nFGndColour=1,2,3\n");
  HotSpots list;
  list.Load(path.c_str(), u"termvt.dll");
  // Load cuts the name to [termvt], while Save takes a given section as it is. A write would
  // therefore show up as a new section.
  list.Save(path.c_str(), u"termvt.dll");
  EXPECT_EQ(Written().find("[termvt.dll]"), std::string::npos) << "not modified: nothing is written";

  list.SetModified();
  list.Save(path.c_str(), u"termvt.dll");
  const std::string written = Written();
  EXPECT_NE(written.find("[termvt.dll]"), std::string::npos) << "a given section is not cut: " << written;
  EXPECT_NE(written.find("FGndColour=1,2,3"), std::string::npos) << written;
  // The file has no BGndColour, so the default that the load filled in is written out as an
  // explicit value.
  EXPECT_NE(written.find("BGndColour=192,192,192"), std::string::npos) << written;
  EXPECT_NE(written.find("On=1"), std::string::npos) << written;
  EXPECT_NE(written.find("HS1=a,1,3,0,0,0,0,0,,0,0,,,12,0,0,0,,0,0,0,,,0,0,,,"), std::string::npos)
      << "the unconverted key number is kept; the list's colours are not the definition's: " << written;

  HotSpots reread;
  // The cut at the first dot leads back to [termvt], not to the section just saved.
  reread.Load(path.c_str(), u"termvt.dll.x");
  EXPECT_EQ(Names(reread), "a;b;") << "[termvt] itself is unchanged";
}

TEST_F(HotspotFile, ConvertKeyNumbersTurnsMarkedKeysIntoKeyStrings) {
  // The first two are of type 1 and get marked. The third has a 4 in the same field, but its type
  // is 2, so the number is not taken for a key.
  const std::u16string path = Write(
      "[t]\nHS1=known,1,3,0,0,0,0,0,,0,0,,,4,\nHS2=unknown,1,3,0,0,0,0,0,,0,0,,,9,\nHS3=text,2,3,0,0,0,0,0,,0,0,,,4,0,0,0,"
      "{Enter},\n");
  HotSpots list;
  list.Load(path.c_str(), u"t");
  ASSERT_TRUE(list.NeedsKeyConversion());
  // A number found in the map becomes a key string in braces: 4 gives {PF4} and type 2. The marks
  // are cleared in either case, so key 9 no longer waits for conversion although it stays of type
  // 1.
  list.ConvertKeyNumbers({{4, u"PF4"}});
  EXPECT_FALSE(list.NeedsKeyConversion());
  const auto& definitions = list.Definitions();
  ASSERT_EQ(Names(list), "known;text;unknown;");
  EXPECT_EQ(definitions[0].actionType, 2);
  EXPECT_EQ(definitions[0].actionText, u"{PF4}");
  EXPECT_EQ(definitions[1].actionText, u"{Enter}");
  EXPECT_EQ(definitions[2].actionType, 1) << "a key the map lacks stays as it is";
  EXPECT_TRUE(definitions[2].actionText.empty());
  for (const HotSpot& definition : definitions) EXPECT_FALSE(definition.needsKeyConversion);
}

TEST_F(HotspotFile, FindAtAndClear) {
  // Areas: left, top, right, bottom are fields 5 to 8.
  const std::u16string path =
      Write("[t]\nHS1=b,2,3,1,10,2,20,3,\nHS2=a,2,3,1,15,3,30,5,\nHS3=c,2,3,0,0,0,0,0,x,\n");
  CountingHotSpots list;
  list.Load(path.c_str(), u"t");
  // The edges belong to an area: row 2, column 10 is a corner of b and row 5, column 30 one of a,
  // while column 9 and row 6 lie just outside. Where a and b overlap, the first in sorted order
  // answers. The area of c is all zeros, which holds row 0, column 0.
  const struct {
    int32_t row, column;
    const char16_t* name;
  } points[] = {
      {3, 16, u"a"}, {2, 10, u"b"}, {3, 20, u"a"}, {5, 30, u"a"}, {2, 9, nullptr}, {6, 15, nullptr}, {0, 0, u"c"},
  };
  for (const auto& p : points) {
    SCOPED_TRACE(std::to_string(p.row) + "," + std::to_string(p.column));
    const HotSpot* found = list.FindAt(p.row, p.column);
    if (p.name == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->name, p.name);
    }
  }
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  // One change came from the load and one from Clear.
  EXPECT_EQ(list.changes, 2);
}

// The editor's operations: an added definition takes the next id after
// the loaded ones and leaves Modified; each change is told; an index past
// the end changes nothing.
TEST_F(HotspotFile, EditingTheListTellsEachChange) {
  const std::u16string path = Write("[t]\nHS1=b,2,3,0,0,0,0,0,x,\nHS2=a,2,3,0,0,0,0,0,y,\n");
  CountingHotSpots list;
  list.Load(path.c_str(), u"t");
  // The load has already told of a change, so the edits are counted from here.
  const int loaded = list.changes;
  HotSpot added(0);
  added.name = u"c";
  // Add gives the definition its id and returns it, so the 0 passed in becomes 3 and then 4. The
  // same name may be added twice.
  EXPECT_EQ(list.Add(added), 3);
  EXPECT_EQ(list.Add(added), 4);
  EXPECT_FALSE(list.Modified());
  // Sorted by name: "a" (id 2) first.
  HotSpot replacement = list.Definitions()[0];
  // The copy carries id 2. It keeps index 0 under its new name, because Replace does not sort.
  replacement.name = u"z";
  list.Replace(0, replacement);
  list.Replace(9, replacement);
  // The order is now z, b, c, c, so this removes b.
  list.Remove(1);
  list.Remove(9);
  list.SetColours(0x0000FF, kNoHotspotColour);
  list.SetEnabled(false);
  std::vector<std::pair<std::u16string, int32_t>> names;
  for (const HotSpot& definition : list.Definitions()) names.emplace_back(definition.name, definition.id);
  EXPECT_EQ(names, (std::vector<std::pair<std::u16string, int32_t>>{{u"z", 2}, {u"c", 3}, {u"c", 4}}));
  EXPECT_EQ(list.Foreground(), 0x0000FF);
  EXPECT_EQ(list.Background(), kNoHotspotColour);
  EXPECT_FALSE(list.Enabled());
  // Two additions, one replacement, one removal, the colours and the enabled flag make six; the
  // two calls with index 9 add none.
  EXPECT_EQ(list.changes - loaded, 6);
}

}  // namespace
}  // namespace ql::gui::test
