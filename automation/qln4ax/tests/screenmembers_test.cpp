// The display and emulation members by name on the real GUI kernel: a
// control in a wx frame beside qln4gui.so, its session the fake emulation
// fakecellsemul (plain text, 24 x 80, writing the cells the kernel hands it,
// three key buttons). The test sets the screen up through the kernel's own
// exports and reads what the members make of it; LogText's line reaches
// the test monitor.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/exports.h"
#include "controltesting.h"
#include "scripthost.h"
#include "testing/fakemodule.h"
#include "testing/fakemonitor.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::qln4ax::test {
namespace {

using ql::testing::RunUntil;

constexpr int32_t kColumns = 80;

class ScreenMembersTest : public ControlHostTest {
 protected:
  void SetUp() override {
    ControlHostTest::SetUp();
    ASSERT_TRUE(monitor_.OpenWindow());
    // The session's trace reaches the monitor, up to verbosity 5000.
    Home().WriteFile(".config/Corvane/monitor/monitor.ini",
                     "[DebugLog]\r\nDbgToMonitor=1\r\nAllGroups=1\r\nDbgVerbose=5000\r\n");
    Home().WriteFile("quillon.ini", "[EmulList]\nfakecellsemul=Plain text\n");
    Home().WriteFile(".config/Corvane/Quillon4/default.qlc",
                     "[Session]\nEmulation=fakecellsemul.dll\nCommunications=\nAutoConnect=0\n");
    const std::string directory = FakeModulesControlDirectory(Home(), "fake");
    library_.emplace(directory);
    control_ = ControlNamingIniFile(*library_, Home().WidePath("quillon.ini"), sink_);
    ASSERT_TRUE(control_);
    ASSERT_NE(Embed(control_), nullptr);
    ASSERT_TRUE(boxes_.Seen().empty()) << boxes_.Seen()[0].text;
    script_.emplace(control_.get());
    ASSERT_EQ(Show(script_->Call(u"Run", {}).result), "i4 0");
    kernel_.emplace(directory);
    ASSERT_TRUE(RunUntil([&] { return (session_ = kernel_->OnlySession()).has_value(); }));
  }
  void TearDown() override {
    script_.reset();
    control_.Reset();
    sink_.Reset();
    kernel_.reset();
    library_.reset();
    ControlHostTest::TearDown();
  }

  // Host text written where the fake emulation's cursor stands.
  void HostText(const char* text) {
    const auto message = kernel_->Export<decltype(&::CustomMessage)>("CustomMessage");
    ASSERT_EQ(message(*session_, ql::testing::kFakeEmulHostText, 0, reinterpret_cast<uint64_t>(text)), 0);
  }
  // Cells written through the kernel's own export.
  void WriteCells(int32_t row, int32_t col, const std::u16string& text, const std::vector<CellAttr>& attributes) {
    const auto write = kernel_->Export<decltype(&::EmWriteData)>("EmWriteData");
    if (!text.empty()) {
      ASSERT_EQ(write(*session_, row, col, text.c_str(), text.size(), 0, nullptr), 0);
    }
    if (!attributes.empty()) {
      ASSERT_EQ(write(*session_, row, col, nullptr, attributes.size(), reinterpret_cast<uint64_t>(attributes.data()),
                      nullptr),
                0);
    }
  }
  // The screen's row as the kernel holds it: its characters, and each
  // cell's attribute.
  std::string Snapshot(int32_t row) {
    const auto read = kernel_->Export<decltype(&::DispReadDataW)>("DispReadDataW");
    std::u16string text(kColumns, u'\0');
    std::vector<CellAttr> attributes(kColumns);
    uint64_t count = 0;
    EXPECT_EQ(read(*session_, row, 0, text.data(), attributes.data(), kColumns, &count), 0);
    std::string shown = Utf16ToUtf8(text) + "|";
    for (const CellAttr& cell : attributes)
      shown += std::to_string(uint32_t{cell.flags}) + ":" + std::to_string(cell.colour1) + ":" +
               std::to_string(cell.colour2) + " ";
    return shown;
  }
  void InsertField(int32_t row, int32_t col, uint32_t attribute) {
    FieldInfoRecord field{};
    field.size = sizeof field;
    field.row = row;
    field.col = col;
    field.fldAttr = attribute;
    const auto message = kernel_->Export<decltype(&::CustomMessage)>("CustomMessage");
    ASSERT_EQ(message(*session_, ql::testing::kFakeEmulInsertField, 0, reinterpret_cast<uint64_t>(&field)), 0);
  }

  ql::testing::FakeDebugMonitor monitor_;
  Held<IUnknown> sink_;
  std::optional<ControlLibrary> library_;
  Held<IQuillon4> control_;
  std::optional<ScriptHost> script_;
  std::optional<SessionKernel> kernel_;
  std::optional<uint64_t> session_;
};

TEST_F(ScreenMembersTest, TextReadsGiveCountCharactersWithNulsBeyondWhatTheKernelRead) {
  HostText("Hello");
  Value image[3];
  ASSERT_EQ(Show(script_->Call(u"DispGetImageInfo", {&image[0], &image[1], &image[2]}).result), "i4 0");
  const int32_t rows = image[0].Variant().lVal;
  EXPECT_GE(rows, 24);
  EXPECT_EQ(Show(image[1]), "i4 80");
  WriteCells(rows - 1, kColumns - 4, u"wxyz", {});

  Value text;
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {rows - 1, kColumns - 4, &text, 10}).result), "i4 0");
  EXPECT_EQ(Show(text), "bstr \"wxyz||||||\"") << "the screen ends after four";
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {0, 0, &text, 5}).result), "i4 0");
  EXPECT_EQ(Show(text), "bstr \"Hello\"");
  EXPECT_EQ(Show(script_->Call(u"EmReadText", {0, 1, &text, 4}).result), "i4 0");
  EXPECT_EQ(Show(text), "bstr \"ello\"") << "the display stands in for the emulation";
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {0, 0, &text, 0}).result), "i4 0");
  EXPECT_EQ(Show(text), "bstr \"ello\"") << "count 0 leaves the text";
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {0, 0, &text, -1}).result), "i4 20");
  EXPECT_EQ(Show(text), "bstr \"ello\"");
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {rows, 0, &text, 4}).result), "i4 310");
  EXPECT_EQ(Show(text), "bstr \"\"") << "off the screen: empty";
}

TEST_F(ScreenMembersTest, AttributeReadsGiveFlagsAndColoursOfTheCellsAndNothingOnFailure) {
  WriteCells(1, 0, u"ab", {{0x04, 1, 14}, {0x02, 3, 7}});
  Value attrs(5);
  EXPECT_EQ(Show(script_->Call(u"DispReadColours", {1, 0, &attrs, 2}).result), "i4 0");
  EXPECT_EQ(Show(attrs), "ui2[0x10E 0x307]");
  EXPECT_EQ(Show(script_->Call(u"DispReadAttrs", {1, 0, &attrs, 2}).result), "i4 0");
  EXPECT_EQ(Show(attrs), "ui4[0x4 0x2]");
  EXPECT_EQ(Show(script_->Call(u"EmReadColours", {1, 1, &attrs, 1}).result), "i4 0");
  EXPECT_EQ(Show(attrs), "ui2[0x307]");
  EXPECT_EQ(Show(script_->Call(u"DispReadAttrs", {99, 0, &attrs, 2}).result), "i4 310");
  EXPECT_EQ(Show(attrs), "empty") << "cleared before the read";
  Value lines;
  EXPECT_EQ(Show(script_->Call(u"DispReadLineAttrs", {0, &lines, 3}).result), "i4 0");
  EXPECT_EQ(Show(lines), "ui1[0x0 0x0 0x0]");
}

TEST_F(ScreenMembersTest, AttributeWritesCheckTheArrayAndARoundTripLeavesTheScreenAsItWas) {
  HostText("Hello world");
  WriteCells(0, 0, u"", {{0x04, 1, 14}, {0x10, 2, 13}, {0x01, 3, 12}});
  const std::string before = Snapshot(0);

  Value wrongType = Value::Array(VT_I4, {0x102, 0x304});
  EXPECT_EQ(Show(script_->Call(u"EmWriteColours", {0, 0, &wrongType, 2}).result), "i4 560");
  Value threeForFive = Value::Array(VT_I2, {1, 2, 3});
  EXPECT_EQ(Show(script_->Call(u"EmWriteColours", {0, 0, &threeForFive, 5}).result), "i4 580");
  EXPECT_EQ(Snapshot(0), before) << "refused before the screen is touched";

  // What is read, written back, as a script would.
  Value colours;
  ASSERT_EQ(Show(script_->Call(u"EmReadColours", {0, 0, &colours, 11}).result), "i4 0");
  Value writable = Value::Array(VT_I2, colours.Elements());
  EXPECT_EQ(Show(script_->Call(u"EmWriteColours", {0, 0, &writable, 11}).result), "i4 0");
  EXPECT_EQ(Snapshot(0), before);
  Value flags;
  ASSERT_EQ(Show(script_->Call(u"EmReadAttrs", {0, 0, &flags, 11}).result), "i4 0");
  writable = Value::Array(VT_I4, flags.Elements());
  EXPECT_EQ(Show(script_->Call(u"EmWriteAttrs", {0, 0, &writable, 11}).result), "i4 0");
  EXPECT_EQ(Snapshot(0), before);

  // A change of colours keeps the text and the flags.
  writable = Value::Array(VT_I2, {0x0506});
  EXPECT_EQ(Show(script_->Call(u"EmWriteColours", {0, 1, &writable, 1}).result), "i4 0");
  Value cell;
  EXPECT_EQ(Show(script_->Call(u"DispReadColours", {0, 1, &cell, 1}).result), "i4 0");
  EXPECT_EQ(Show(cell), "ui2[0x506]");
  EXPECT_EQ(Show(script_->Call(u"DispReadAttrs", {0, 1, &cell, 1}).result), "i4 0");
  EXPECT_EQ(Show(cell), "ui4[0x10]");
  Value text;
  EXPECT_EQ(Show(script_->Call(u"DispReadText", {0, 0, &text, 11}).result), "i4 0");
  EXPECT_EQ(Show(text), "bstr \"Hello world\"");
}

TEST_F(ScreenMembersTest, FieldsAreFoundWhereTheEmulationMadeThemAndNowhereElse) {
  Value row(3);
  Value col(15);
  Value fieldAttr(1);
  Value visualAttr(1);
  Value length(1);
  EXPECT_EQ(Show(script_->Call(u"EmGetFieldAt", {&row, &col, &fieldAttr, &visualAttr, &length}).result), "i4 480");
  EXPECT_EQ(Show(row), "i4 3");
  EXPECT_EQ(Show(col), "i4 15");

  InsertField(3, 10, 0x20);
  InsertField(3, 40, 0x20);
  EXPECT_EQ(Show(script_->Call(u"EmGetFieldAt", {&row, &col, &fieldAttr, &visualAttr, &length}).result), "i4 0");
  EXPECT_EQ(Show(row), "i4 3");
  EXPECT_EQ(Show(col), "i4 10") << "the field's start";
  EXPECT_EQ(Show(fieldAttr), "i4 32");
  EXPECT_EQ(Show(length), "i4 30") << "up to the next field";
}

TEST_F(ScreenMembersTest, TheKeyListsAreTheEmulationsAndTheButtonsCarryTheirClosingEntry) {
  Value ids;
  Value names;
  EXPECT_EQ(Show(script_->Call(u"EmKeyList", {&ids, &names}).result), "i4 0");
  EXPECT_EQ(Show(ids), "ui4[0x1 0x2]");
  EXPECT_EQ(Show(names), "bstr[\"Enter\" \"PF1\"]");
  Value buttons[5];
  EXPECT_EQ(
      Show(
          script_->Call(u"EmKeyButtonsList", {&buttons[0], &buttons[1], &buttons[2], &buttons[3], &buttons[4]}).result),
      "i4 0");
  EXPECT_EQ(Show(buttons[0]), "ui4[0x1 0x2 0x2 0xFFFFFFFF]");
  EXPECT_EQ(Show(buttons[1]), "bstr[\"@E\" \"@1\" \"@1\" null]");
  EXPECT_EQ(Show(buttons[2]), "bstr[\"Enter\" \"PF1\" \"PF1\" null]");
  EXPECT_EQ(Show(buttons[3]), "ui4[0x1 0x2 0x2 0x0]");
  EXPECT_EQ(Show(buttons[4]), "ui4[0x0 0x0 0x4 0x0]");
}

TEST_F(ScreenMembersTest, FindAndCoordinatesWhereTheEmulationDoesNotAnswer) {
  HostText("find me");
  Value found = Value::Boolean(true);
  Value cells[4];
  EXPECT_EQ(
      Show(script_->Call(u"DispFind", {u"absent", 0, 0, 0, &found, &cells[0], &cells[1], &cells[2], &cells[3]}).result),
      "i4 0");
  EXPECT_EQ(Show(found), "bool 0") << "the search's outcome is only in Found";
  EXPECT_EQ(
      Show(script_->Call(u"DispFind", {u"me", 0, 0, 0, &found, &cells[0], &cells[1], &cells[2], &cells[3]}).result),
      "i4 0");
  EXPECT_EQ(Show(found), "bool 1");
  EXPECT_EQ(Show(cells[0]), "i4 0");
  EXPECT_EQ(Show(cells[1]), "i4 5");

  Value region(7);
  Value emRow(7);
  Value emCol(7);
  EXPECT_EQ(Show(script_->Call(u"ConvDispToEm", {4, 9, &region, &emRow, &emCol}).result), "i4 0");
  EXPECT_EQ(Show(region), "i4 0") << "the display's position";
  EXPECT_EQ(Show(emRow), "i4 4");
  EXPECT_EQ(Show(emCol), "i4 9");
  Value dispRow(7);
  Value dispCol(7);
  EXPECT_EQ(Show(script_->Call(u"ConvEmToDisp", {1, 5, 5, &dispRow, &dispCol}).result), "i4 10")
      << "no region 1 without the emulation";
  EXPECT_EQ(Show(dispRow), "i4 7");
  EXPECT_EQ(Show(script_->Call(u"ConvEmToDisp", {0, 5, 6, &dispRow, &dispCol}).result), "i4 0");
  EXPECT_EQ(Show(dispRow), "i4 5");
  EXPECT_EQ(Show(dispCol), "i4 6");
}

TEST_F(ScreenMembersTest, LogTextWritesTheSessionsTraceLineAtTheLow16BitsOfTheVerbosity) {
  const size_t before = monitor_.Traces().size();
  ASSERT_EQ(Show(script_->Call(u"LogText", {70000, u"a note from the host"}).result), "i4 0");
  std::optional<ql::testing::MonitorTrace> line;
  ASSERT_TRUE(RunUntil([&] {
    const std::vector<ql::testing::MonitorTrace> traces = monitor_.Traces();
    for (size_t index = before; index < traces.size() && !line; ++index)
      if (traces[index].text.find("a note from the host") != std::string::npos) line = traces[index];
    return line.has_value();
  }));
  EXPECT_EQ(line->level, 70000 & 0xFFFF);
  EXPECT_EQ(line->groupName, "user");
}

}  // namespace
}  // namespace ql::qln4ax::test
