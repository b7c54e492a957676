// Dialog definitions: the checks of their lines, the code that describes
// them to the run time and the dialog table of the image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiledscript.h"
#include "script/compiledimage.h"

namespace ql::script::compiler::test {
namespace {

// One 80-byte entry as the compiler writes it: kind, variable cell, number.
struct Entry {
  int32_t kind;
  int32_t cell;
  int32_t number;
  bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
  return out << "{" << entry.kind << ", " << entry.cell << ", " << entry.number << "}";
}

std::vector<Entry> TableOf(const CompiledScript& compiled) {
  std::vector<Entry> entries;
  const std::optional<CompiledScriptImage> image = CompiledScriptImage::Read(compiled.image);
  if (!image) return entries;
  const std::span<const uint8_t> table = image->Dialogs();
  for (size_t at = 0; at + CompiledScriptImage::kDialogEntrySize <= table.size();
       at += CompiledScriptImage::kDialogEntrySize) {
    entries.push_back({static_cast<int32_t>(ReadWord(table, at)), static_cast<int32_t>(ReadWord(table, at + 28)),
                       static_cast<int32_t>(ReadWord(table, at + 32))});
    // Geometry, text and font are the run time's: zero in the image.
    for (size_t byte = 4; byte < 28; ++byte) EXPECT_EQ(table[at + byte], 0) << at;
    for (size_t byte = 36; byte < 80; ++byte) EXPECT_EQ(table[at + byte], 0) << at;
  }
  return entries;
}

TEST(CompilerDialogs, ButtonGroupBindsTheButtonsAndOkAndCancelOfItsDialog) {
  const CompiledScript compiled = CompileText(
      "Begin Dialog D 10, 20, 200, 100\n"
      "OkButton 5, 80, 40, 14\n"
      "CancelButton 50, 80, 40, 14\n"
      "ButtonGroup b%\n"
      "Button 95, 80, 40, 14, \"Go\"\n"
      "Button 140, 80, 40, 14, \"Stop\"\n"
      "CheckBox 5, 5, 80, 12, \"Check\", c%\n"
      "TextBox 5, 20, 80, 12, s$\n"
      "End Dialog\n"
      "Begin Dialog E 100, 40\n"
      "OkButton 5, 20, 40, 14\n"
      "CancelButton 50, 20, 40, 14\n"
      "End Dialog\n");
  ASSERT_EQ(compiled.errors, "");
  const int32_t b = compiled.SlotOf("b%");
  const int32_t c = compiled.SlotOf("c%");
  const int32_t s = compiled.SlotOf("s$");
  // The second dialog's start follows the first's end.
  EXPECT_EQ(TableOf(compiled), (std::vector<Entry>{{1, -1, 0}, {3, b, 0}, {4, b, 0}, {5, b, 0}, {5, b, 1},
                                                   {6, c, 0}, {10, s, 0}, {2, -1, 0},
                                                   {1, -1, 0}, {3, -1, 0}, {4, -1, 0}, {2, -1, 0}}));
}

TEST(CompilerDialogs, OptionGroupsNumberTheirButtonsFromZero) {
  const CompiledScript compiled = CompileText(
      "Begin Dialog D 0, 0, 200, 100\n"
      "OptionGroup first%\n"
      "OptionButton 5, 5, 80, 12, \"A\"\n"
      "OptionButton 5, 20, 80, 12, \"B\"\n"
      "OptionGroup second%\n"
      "OptionButton 5, 35, 80, 12, \"C\"\n"
      "OptionButton 5, 50, 80, 12, \"D\"\n"
      "OptionButton 5, 65, 80, 12, \"E\"\n"
      "ListBox 90, 5, 80, 40, \"x\" & Chr$(9) & \"y\", l%\n"
      "ComboBox 90, 50, 80, 40, \"x\", k%\n"
      "TextBox NoEcho 90, 70, 80, 12, v\n"
      "Text 90, 85, 80, 12, \"label\"\n"
      "GroupBox 0, 0, 200, 100, \"frame\"\n"
      "End Dialog\n");
  ASSERT_EQ(compiled.errors, "");
  const int32_t first = compiled.SlotOf("first%");
  const int32_t second = compiled.SlotOf("second%");
  EXPECT_EQ(TableOf(compiled),
            (std::vector<Entry>{{1, -1, 0}, {13, first, 0}, {13, first, 1}, {13, second, 0}, {13, second, 1},
                                {13, second, 2}, {8, compiled.SlotOf("l%"), 0}, {7, compiled.SlotOf("k%"), 0},
                                {11, compiled.SlotOf("v"), 0}, {9, -1, 0}, {12, -1, 0}, {2, -1, 0}}));
}

TEST(CompilerDialogs, DefinitionsDescribeThemselvesToTheRunTime) {
  // Only width and height: x and y are 0. A control with a font and a text
  // uses 12, with a font only 13, with a text 9, with neither 8; the
  // Dialog statement pushes the dialog's start index.
  EXPECT_EQ(ListingOf("Begin Dialog D 120, 60\n"
                      "OkButton 1, 2, 3, 4\n"
                      "End Dialog\n"
                      "Begin Dialog E 5, 6, 120, 60\n"
                      "Caption \"Title\"\n"
                      "Text 1, 2, 3, 4, \"t\", \"Sans\", 10, 255\n"
                      "CancelButton 1, 2, 3, 4, \"Serif\"\n"
                      "ButtonGroup g%\n"
                      "Button 1, 2, 3, 4, \"b\"\n"
                      "End Dialog\n"
                      "Dim e As E\n"
                      "Dialog e\n"),
            "PUSH_IMM 0 60; PUSH_IMM 0 120; PUSH_IMM 0 0; PUSH_IMM 0 0; PUSH_IMM 0 0; CALL_BUILTIN 8; "
            "PUSH_IMM 0 4; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 1; PUSH_IMM 0 1; CALL_BUILTIN 8; "
            "PUSH_IMM 4 4; PUSH_IMM 0 60; PUSH_IMM 0 120; PUSH_IMM 0 6; PUSH_IMM 0 5; PUSH_IMM 0 3; CALL_BUILTIN 9; "
            "PUSH_IMM 0 255; PUSH_IMM 0 10; PUSH_IMM 4 18; PUSH_IMM 4 13; PUSH_IMM 0 4; PUSH_IMM 0 3; PUSH_IMM 0 2; "
            "PUSH_IMM 0 1; PUSH_IMM 0 4; CALL_BUILTIN 12; "
            "PUSH_IMM 0 0; PUSH_IMM 0 0; PUSH_IMM 4 26; PUSH_IMM 0 4; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 1; "
            "PUSH_IMM 0 5; CALL_BUILTIN 13; "
            "PUSH_IMM 4 35; PUSH_IMM 0 4; PUSH_IMM 0 3; PUSH_IMM 0 2; PUSH_IMM 0 1; PUSH_IMM 0 6; CALL_BUILTIN 9; "
            "PUSH_IMM 0 3; CALL_BUILTIN 10; END");
}

TEST(CompilerDialogs, LinesThatBreakTheRulesAreReported) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      // A later ButtonGroup does not repair a Button before it.
      {"Begin Dialog D 120, 60\nButton 1, 2, 3, 4, \"b\"\nButtonGroup g%\nEnd Dialog\n",
       "error in main.cvl : line 2 : a ButtonGroup definition must appear before the first Button definition\r\n"},
      {"Begin Dialog D 120, 60\nOptionButton 1, 2, 3, 4, \"o\"\nEnd Dialog\n",
       "error in main.cvl : line 2 : an OptionGroup definition must appear before the first OptionButton "
       "definition\r\n"},
      {"Begin Dialog D 120, 60\nButtonGroup a%\nButtonGroup b%\nEnd Dialog\n",
       "error in main.cvl : line 3 : only one ButtonGroup definition allowed per dialog\r\n"},
      {"Begin Dialog D 120, 60\nButtonGroup a$\nEnd Dialog\n",
       "error in main.cvl : line 2 : 'a$' is not an integer variable\r\n"},
      {"Begin Dialog D 120, 60\nCheckBox 1, 2, 3, 4, \"c\", c$\nEnd Dialog\n",
       "error in main.cvl : line 2 : 'c$' is not an integer variable\r\n"},
      {"Begin Dialog D 120, 60\nTextBox 1, 2, 3, 4, t%\nEnd Dialog\n",
       "error in main.cvl : line 2 : 't%' is not a string or variant variable\r\n"},
      {"Begin Dialog D 120, 60\nText 1.5, 2, 3, 4, \"t\"\nEnd Dialog\n",
       "error in main.cvl : line 2 : diaog control positions must be integers\r\n"},
      {"Begin Dialog D 120, 60\nText 1, 2, 3, 4, 5\nEnd Dialog\n",
       "error in main.cvl : line 2 : control text must be of type string\r\n"},
      {"Begin Dialog D 120, 60\nText 1, 2, 3, 4, \"t\", 5\nEnd Dialog\n",
       "error in main.cvl : line 2 : dialog control font name must be a string\r\n"},
      {"Begin Dialog D 120, 60\nText 1, 2, 3, 4, \"t\", \"f\", \"8\"\nEnd Dialog\n",
       "error in main.cvl : line 2 : dialog control font size must be an integer\r\n"},
      {"Begin Dialog D 120, 60\nCaption 5\nEnd Dialog\n",
       "error in main.cvl : line 2 : dialog caption must be a string\r\n"},
      {"Begin Dialog D 120, 60\nCaption \"a\"\nCaption \"b\"\nEnd Dialog\n",
       "error in main.cvl : line 3 : more than one caption specified\r\n"},
      {"Begin Dialog D 1.5, 60\nOkButton 1, 2, 3, 4\nEnd Dialog\n", "error in main.cvl : line 1 : dialog positions must be integers\r\n"},
      {"x% = 1\nDialog x%\n", "error in main.cvl : line 2 : x% is not a dialog\r\n"},
      // The table records global cells: a procedure's own variable cannot
      // receive a value.
      {"Sub Ask\nDim t As String\nBegin Dialog D 120, 60\nTextBox 1, 2, 3, 4, t\nEnd Dialog\nEnd Sub\n",
       "error in main.cvl : line 4 : dialog variables must be global\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListingOf(c.source), c.error) << c.source;
}

TEST(CompilerDialogs, ARedefinedDialogIsReported) {
  EXPECT_NE(ListingOf("Begin Dialog D 120, 60\nOkButton 1, 2, 3, 4\nEnd Dialog\n"
                      "Begin Dialog d 120, 60\nOkButton 1, 2, 3, 4\nEnd Dialog\n")
                .find("dialog 'd' redefined"),
            std::string::npos);
}

}  // namespace
}  // namespace ql::script::compiler::test
