// The dialog templates of forms, read back with the platform's template
// reader: the header, the groups, the ids of actions and of counted
// controls, the list-filled rule, and a form far larger than the smallest
// block.
#include "cfgrunner/formtemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cfgrunner/configrunner.h"
#include "platform/controls.h"
#include "platform/dialogtemplates.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// The runner lives on the heap because a form is built with a pointer to its runner, and the
// runner's address must not change when it is handed back.
std::unique_ptr<TConfigRunner> Read(const std::string& body) {
  auto runner = std::make_unique<TConfigRunner>();
  runner->LoadXmlText(Utf8ToUtf16("<Config>" + body + "</Config>"));
  return runner;
}

// The form's template written into a block of its measure and read back.
ParsedDialog Written(TConfigRunner& runner, TConfigForm& form) {
  // The block takes its size from the form. WriteDialogTemplate gets no size to check against, so
  // the two size checks come before the write: the block must hold the measured template and is
  // never smaller than kTemplateBlockBytes.
  const TemplateBlock block(form);
  EXPECT_GE(block.Size(), MeasureDialogTemplate(form));
  EXPECT_GE(block.Size(), kTemplateBlockBytes);
  void* bytes = GlobalLock(block.Handle());
  WriteDialogTemplate(runner, form, bytes);
  // Parsing has to happen before GlobalUnlock, since the pointer is only good while the block is
  // locked. The parsed copy is what the tests look at after the block is gone.
  ParsedDialog parsed = ParseDialogTemplate(static_cast<const DLGTEMPLATE*>(bytes));
  GlobalUnlock(block.Handle());
  return parsed;
}

TEST(FormTemplate, AFormWithoutControlsHasItsTitleAndFontAndNoItems) {
  auto runner = Read(
      "<Interface><Form Name=\"Empty\" Title=\"Nothing here\" Left=\"3\" Top=\"4\" Width=\"120\" Height=\"60\" "
      "Font=\"Helv\" FontSize=\"9\"/></Interface>");
  const ParsedDialog parsed = Written(*runner, *runner->FindForm(u"Empty"));
  EXPECT_EQ(parsed.style, 0x90C800C0u);
  EXPECT_EQ(parsed.exStyle, 0u);
  EXPECT_TRUE(parsed.items.empty());
  EXPECT_EQ(parsed.x, 3);
  EXPECT_EQ(parsed.y, 4);
  EXPECT_EQ(parsed.width, 120);
  EXPECT_EQ(parsed.height, 60);
  // Neither a name nor an ordinal means that the form has no menu, and the empty class name leaves
  // the standard dialog class in use.
  EXPECT_EQ(parsed.menu.text, u"");
  EXPECT_EQ(parsed.menu.ordinal, 0);
  EXPECT_EQ(parsed.className.text, u"");
  EXPECT_EQ(parsed.title, u"Nothing here");
  EXPECT_EQ(parsed.pointSize, 9);
  EXPECT_EQ(parsed.fontFace, u"Helv");
}

TEST(FormTemplate, GroupsStartAtEachChangeOfKindAndIdsFollowTheirRules) {
  // The controls are chosen for the edges of the rules: two buttons with the same action in
  // different case, radio buttons split by a label, a range of one value (4 to 4), and an element
  // name that is not declared.
  auto runner = Read(
      "<DTD><Element Name=\"Speed\" Type=\"int\" Min=\"1\" Max=\"10\"/><Element Name=\"Fixed\" Type=\"int\" "
      "Min=\"4\" Max=\"4\"/><Element Name=\"Parity\" Type=\"int\" values=\"0,1\" strings=\"None,Odd\"/>"
      "<Element Name=\"Host\" Type=\"text\"/></DTD>"
      "<Interface><Form Name=\"Main\">"
      "<Button Caption=\"Go\" Action=\"OK\"/><Button Caption=\"Also\" Action=\"ok\"/>"
      "<RadioButton Caption=\"a\"/><Label Caption=\"between\"/><RadioButton Caption=\"b\"/>"
      "<ComboBox Element=\"Speed\"/><ComboBox Element=\"Fixed\"/><ComboBox Element=\"Parity\"/>"
      "<ComboBox Element=\"Host\"/><ComboBox Element=\"Unknown\"/><ListBox Element=\"Host\"/>"
      "<Edit Action=\"Cancel\"/><Edit Action=\"Connect\"/><Edit Action=\"ModuleSelect\"/><Edit Action=\"Help\"/>"
      "<Label Caption=\"last\"/></Form></Interface>");
  TConfigForm& form = *runner->FindForm(u"Main");
  const ParsedDialog parsed = Written(*runner, form);
  // This must stop the test when the count differs, because the loop below indexes both the
  // expected rows and the form's controls by the parsed items.
  ASSERT_EQ(parsed.items.size(), 16u);
  struct Expected {
    WORD id;
    DWORD style;
    const char16_t* className;
    bool listFilled;
  };
  // WS_GROUP marks the first control and each one whose kind differs from the one before, so the
  // label splits the radio buttons into two groups. Controls with a role take its fixed id and use
  // up no number: the list box has 5008, four edits with roles follow, and the last label gets
  // 5009. Among the combo boxes only those with choices or a real range count as list-filled; the
  // list box does so even for a text element.
  const Expected expected[] = {
      {IDOK, 0x10010001 | WS_GROUP, u"BUTTON", false},
      {IDOK, 0x10010001, u"BUTTON", false},
      {5000, 0x10000009 | WS_GROUP, u"BUTTON", false},
      {5001, 0x10000000 | WS_GROUP, u"STATIC", false},
      {5002, 0x10000009 | WS_GROUP, u"BUTTON", false},
      {5003, 0x10210003 | WS_GROUP, u"COMBOBOX", true},
      {5004, 0x10210003, u"COMBOBOX", false},
      {5005, 0x10210003, u"COMBOBOX", true},
      {5006, 0x10210003, u"COMBOBOX", false},
      {5007, 0x10210003, u"COMBOBOX", false},
      {5008, 0x10A10000 | WS_GROUP, u"LISTBOX", true},
      {IDCANCEL, 0x10810080 | WS_GROUP, u"EDIT", false},
      {4901, 0x10810080, u"EDIT", false},
      {4900, 0x10810080, u"EDIT", false},
      {9, 0x10810080, u"EDIT", false},
      {5009, 0x10000000 | WS_GROUP, u"STATIC", false},
  };
  for (size_t i = 0; i < parsed.items.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(parsed.items[i].id, expected[i].id);
    EXPECT_EQ(form.Controls[i].ControlId, expected[i].id) << "the id is kept in the record";
    EXPECT_EQ(parsed.items[i].style, expected[i].style);
    EXPECT_EQ(parsed.items[i].className.ordinal, 0) << "classes are written as names";
    EXPECT_EQ(parsed.items[i].className.text, expected[i].className);
    EXPECT_TRUE(parsed.items[i].creationData.empty());
    EXPECT_EQ(form.Controls[i].ListFilled, expected[i].listFilled);
  }
  EXPECT_EQ(parsed.items[3].text.text, u"between");

  // The count starts again for the next template; the ids given are kept.
  const ParsedDialog again = Written(*runner, form);
  // Writing the same form twice gives the same ids. A count that ran on would have started the
  // second template at 5010.
  EXPECT_EQ(again.items[2].id, 5000);
  EXPECT_EQ(again.items[15].id, 5009);
  // This form is built by hand to set an id in advance. The first label has none and gets 5000,
  // the start of a new count, while the second keeps its 77.
  TConfigForm& fresh = runner->Forms.emplace_back(runner.get());
  fresh.Controls.resize(2);
  fresh.Controls[0].Kind = kControlLabel;
  fresh.Controls[1].Kind = kControlLabel;
  fresh.Controls[1].ControlId = 77;
  const ParsedDialog other = Written(*runner, fresh);
  EXPECT_EQ(other.items[0].id, 5000);
  EXPECT_EQ(other.items[1].id, 77);
}

TEST(FormTemplate, AFormLargerThanTheSmallestBlockIsWrittenWhole) {
  std::string controls;
  const std::string caption(200, 'c');
  for (int i = 0; i < 400; ++i) controls += "<Label Caption=\"" + caption + std::to_string(i) + "\"/>";
  auto runner = Read("<Interface><Form Name=\"Big\" Title=\"" + caption + "\">" + controls + "</Form></Interface>");
  TConfigForm& form = *runner->FindForm(u"Big");
  // Each caption has at least 200 UTF-16 units of two bytes, which is 400 bytes, so the 400
  // captions alone pass 160000 bytes before any item header is added.
  EXPECT_GT(MeasureDialogTemplate(form), 400u * 400u);
  const ParsedDialog parsed = Written(*runner, form);
  ASSERT_EQ(parsed.items.size(), 400u);
  EXPECT_EQ(parsed.title, Utf8ToUtf16(caption));
  // The last item is the one that would be lost or damaged if the block were too small, so its
  // text and its id, 5000 + 399, are checked.
  EXPECT_EQ(parsed.items[399].text.text, Utf8ToUtf16(caption + "399"));
  EXPECT_EQ(parsed.items[399].id, 5399);
}

TEST(FormTemplate, RolesAndClassesOfTheTables) {
  EXPECT_EQ(ControlRoleId(kActionModuleSelect), 4900);
  EXPECT_EQ(ControlRoleId(kActionConnect), 4901);
  EXPECT_EQ(ControlRoleId(kActionOK), IDOK);
  EXPECT_EQ(ControlRoleId(kActionCancel), IDCANCEL);
  EXPECT_EQ(ControlRoleId(kActionHelp), 9);
  // -1 says that the action has no fixed id; a control with it gets a counted id instead.
  EXPECT_EQ(ControlRoleId(kActionForm), -1);
  EXPECT_EQ(ControlRoleId(kActionNone), -1);
  EXPECT_EQ(ControlClassName(kControlTree), u"SysTreeView32");
  EXPECT_EQ(ControlClassName(kControlSample), u"qlsample");
  // A read-only edit shares its window class with the plain edit, so only the style tells them
  // apart.
  EXPECT_EQ(ControlClassName(kControlReadOnlyEdit), u"EDIT");
  TConfigControl tree;
  tree.Kind = kControlTree;
  // With nullptr as the last argument neither of these two styles contains WS_GROUP.
  EXPECT_EQ(ControlStyle(tree, 4997, nullptr), 0x10810007u);
  TConfigControl readOnly;
  readOnly.Kind = kControlReadOnlyEdit;
  // Compared with the plain edit's 0x10810080 above, only 0x800 is added, which is ES_READONLY.
  EXPECT_EQ(ControlStyle(readOnly, 3006, nullptr), 0x10810880u);
}

}  // namespace
}  // namespace ql::cfg::test
