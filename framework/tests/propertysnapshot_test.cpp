// The snapshot of a set's values a save writes, with the write rule of a
// terminal whose host changes its settings: host changes stay live and out
// of the file, a configuration write of another value wins, a write of the
// loaded value leaves the host's change alone.
#include "framework/propertysnapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "framework/propertyeventsink.h"
#include "framework/propertytable.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::framework::test {
namespace {

// Runs a property set with a snapshot beside it and checks which value a save writes when the live
// member and the configured value differ. Terminal is both the set and its own event sink: the
// group notices of a write go to the snapshot's BeforeSet and AfterSet, and a load is bracketed by
// two calls of Take. Each case loads session.qlc, changes members directly as a host would or
// through Configure, then compares the live members and the saved lines. The last test drives
// Take, Value and Swap by hand.
class TerminalSet : public TPropertySet {
 public:
  TerminalSet();
  void SetDefaults(int32_t) override {
    Rows = 24;
    Wrap = true;
    Answer = u"hello";
    Colour = 7;
  }
  int32_t Rows = 0;
  bool Wrap = false;
  std::u16string Answer;
  uint32_t Colour = 0;
};

template <auto Member>
constexpr TPropertyMemberAccessor M = PropertyMember<Member>;

constexpr TPropertyDef kDefinitions[] = {
    property::Number(u"Rows", 100, M<&TerminalSet::Rows>, nullptr, u"Rows"),
    property::Flag(u"Wrap", 101, M<&TerminalSet::Wrap>, nullptr, u"Wrap"),
    property::Text(u"Answer", 102, M<&TerminalSet::Answer>, nullptr, u"Answerback"),
    property::Setting(u"Colour", 103, kPropUnsigned, u"int", M<&TerminalSet::Colour>, nullptr, u"Colour"),
    property::CharacterSets(u"Charmaps", 104, nullptr, u"Character sets"),
    {},
};

TerminalSet::TerminalSet() : TPropertySet(this, nullptr) {
  SetName(u"TerminalProperties");
  InstallDefinitions(kDefinitions);
  static constexpr TPropertyGroupDef kGroups[] = {{u"Terminal", u"Terminal"}};
  InstallGroups(kGroups);
  // Inside a constructor the call cannot reach a derived class's override, and the qualified name
  // says so. The members have their defaults before Terminal builds its snapshot.
  TerminalSet::SetDefaults(-1);
}

// The terminal: a load or a configuration write goes through the
// snapshot's write rule, a save through the snapshot.
class Terminal : public TerminalSet, public TPropertyEventSink {
 public:
  // The base got a null sink, since the sink part of Terminal did not exist yet. By the time this
  // body runs the snapshot member is built, so notices can reach it.
  Terminal() { SetEventSink(this); }
  void GroupBeforeSet() override { snapshot.BeforeSet(); }
  void GroupAfterSet() override { snapshot.AfterSet(); }
  void LoadFile(const std::u16string& file) {
    // Drops pending host changes first. With Rows live at 50 and held at 24, a file that says 24
    // would otherwise count as a write of the loaded value and leave the 50.
    snapshot.Take();
    LoadNotify(file, -1);
    // Holds the loaded values as the configured ones, against which later writes are compared.
    snapshot.Take();
  }
  // A configuration dialog's write of one value.
  template <typename T>
  void Configure(const char16_t* name, int32_t kind, const T& value) {
    // The snapshot hears of a write only through the two group notices, so the mode is set before
    // SetValue.
    SetNotificationMode(kPropModeSingle);
    // A failed ASSERT leaves only this method; the steps of the case go on after it.
    ASSERT_EQ(SetValue(name, kind, &value), 0) << Utf16ToUtf8(name);
  }
  // Built after the TerminalSet base, so it starts with the defaults already in the members, such
  // as Rows 24 and Colour 7.
  TPropertySnapshot snapshot{*this};
};

struct SnapshotCase {
  const char* name;
  std::function<void(Terminal&, const ql::testing::TempHome&)> steps;
  // The live values afterwards, and the file's lines a save writes.
  int32_t rows;
  bool wrap;
  std::u16string answer;
  std::string saved;
};

// gtest finds this overload through the argument's namespace and prints the case's name in place
// of the struct's bytes.
void PrintTo(const SnapshotCase& c, std::ostream* os) { *os << c.name; }

const SnapshotCase kCases[] = {
    {"AHostChangeStaysOutOfTheFile", [](Terminal& t, const ql::testing::TempHome&) { t.Rows = 50; }, 50, true, u"hello",
     "Rows=24 Wrap=1 Answer=hello"},
    {"AWriteOfAnotherValueWins",
     [](Terminal& t, const ql::testing::TempHome&) {
       t.Rows = 50;
       // 43 differs from the held 24, so it replaces the live 50 and is what the save writes.
       t.Configure(u"Rows", kPropInteger, int32_t{43});
     },
     43, true, u"hello", "Rows=43 Wrap=1 Answer=hello"},
    {"AWriteOfTheLoadedValueKeepsTheHostChange",
     [](Terminal& t, const ql::testing::TempHome&) {
       t.Rows = 50;
       // 24 equals the held value, so the write counts as no change and the live 50 stays.
       t.Configure(u"Rows", kPropInteger, int32_t{24});
     },
     50, true, u"hello", "Rows=24 Wrap=1 Answer=hello"},
    {"AWriteLeavesTheOtherHostChangesAlone",
     [](Terminal& t, const ql::testing::TempHome&) {
       t.Wrap = false;
       t.Configure(u"Rows", kPropInteger, int32_t{43});
     },
     43, false, u"hello", "Rows=43 Wrap=1 Answer=hello"},
    {"TextsAndBooleansToo",
     [](Terminal& t, const ql::testing::TempHome&) {
       t.Answer = u"host";
       t.Wrap = false;
       t.Configure(u"Answer", kPropWideText, std::u16string(u"dialog"));
       // The loaded Wrap is true already, so the host's false stays live while the file keeps
       // Wrap=1.
       t.Configure(u"Wrap", kPropBoolean, true);
     },
     24, false, u"dialog", "Rows=24 Wrap=1 Answer=dialog"},
    {"ALoadTakesEveryValue",
     [](Terminal& t, const ql::testing::TempHome& home) {
       t.Rows = 50;
       t.LoadFile(home.WidePath("other.qlc"));
     },
     25, false, u"other", "Rows=25 Wrap=0 Answer=other"},
};

class PropertySnapshotTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(PropertySnapshotTest, ASaveWritesTheConfiguredValues) {
  const SnapshotCase& c = GetParam();
  ql::testing::TempHome home;
  home.WriteFile("session.qlc", "[Terminal]\r\nRows=24\r\nWrap=1\r\nAnswer=hello\r\n");
  home.WriteFile("other.qlc", "[Terminal]\r\nRows=25\r\nWrap=0\r\nAnswer=other\r\n");
  Terminal terminal;
  terminal.LoadFile(home.WidePath("session.qlc"));
  c.steps(terminal, home);
  EXPECT_EQ(terminal.Rows, c.rows);
  EXPECT_EQ(terminal.Wrap, c.wrap);
  EXPECT_EQ(terminal.Answer, c.answer);
  ASSERT_EQ(terminal.snapshot.SaveNotify(home.WidePath("saved.qlc"), -1), 0);
  const std::string saved = ql::testing::TempHome::ReadFile(home.Path("saved.qlc"));
  std::string lines;
  for (const char* key : {"Rows=", "Wrap=", "Answer="}) {
    const size_t at = saved.find(key);
    ASSERT_NE(at, std::string::npos) << saved;
    if (!lines.empty()) lines += ' ';
    // Cuts from the key to the end of its line, so "Rows=24\r\n" gives "Rows=24". Without a line
    // end substr stops at the end of the text.
    lines += saved.substr(at, saved.find_first_of("\r\n", at) - at);
  }
  EXPECT_EQ(lines, c.saved);
  EXPECT_EQ(terminal.Rows, c.rows) << "the save keeps the live values";
  EXPECT_EQ(terminal.Answer, c.answer);
}

// The case's name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PropertySnapshotTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One member taken alone, and read back; the character-set list has no
// member and is not held.
TEST(PropertySnapshot, OneMemberTakenAndReadBack) {
  Terminal terminal;
  terminal.Rows = 50;
  terminal.Colour = 3;
  EXPECT_EQ(terminal.snapshot.Value(terminal.Rows), 24);
  // Takes Rows alone: Colour still reads 7 from the snapshot although its live value is 3.
  terminal.snapshot.Take(terminal.Rows);
  EXPECT_EQ(terminal.snapshot.Value(terminal.Rows), 50);
  EXPECT_EQ(terminal.snapshot.Value(terminal.Colour), 7u);
  const int32_t notAMember = 9;
  // The address belongs to no member of the set, so the value passed in comes back.
  EXPECT_EQ(terminal.snapshot.Value(notAMember), 9);
  // Exchanges live and held values: Rows is 50 on both sides, Colour goes from 3 to 7. The second
  // Swap brings the 3 back.
  terminal.snapshot.Swap();
  EXPECT_EQ(terminal.Rows, 50);
  EXPECT_EQ(terminal.Colour, 7u);
  terminal.snapshot.Swap();
  EXPECT_EQ(terminal.Colour, 3u);
}

}  // namespace
}  // namespace ql::framework::test
