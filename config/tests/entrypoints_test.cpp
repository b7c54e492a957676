// The module's exports bound by name with the hosts' function types: the
// tests' build of the module, whose branches record what they are handed,
// for the entry points' rules (the choice of branch, the documents, the
// status, the buffer's size); the real module for its five exports and
// the branches it has not built yet.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "api/configmodule.h"
#include "framework/configxml.h"
#include "platform/loader.h"
#include "platform/messages.h"
#include "text/utf16.h"

namespace ql::cfg::test {
namespace {

// Differs from every status the tests expect, 0 to 3, so a call that leaves the status alone can
// be told from one that writes 0.
constexpr int32_t kUntouched = 77;

// Owns the loaded module for as long as the object lives; the function pointers it hands out must
// not be used after that. Loading can fail without a word, so a test asserts Bound() before it
// calls anything.
class BoundModule {
 public:
  explicit BoundModule(const std::string& path) : module_(LoadLibraryW(Utf8ToUtf16(path).c_str())) {
    // All pointers start as null, so a module that did not load and one that lacks an export both
    // end with Bound() false.
    if (!module_) return;
    run2_ = reinterpret_cast<RunConfig2WFunction>(GetProcAddress(module_, "fnRunConfig2W"));
    run_ = reinterpret_cast<RunConfigWFunction>(GetProcAddress(module_, "fnRunConfigW"));
    assist_ = reinterpret_cast<MacroAssistFunction>(GetProcAddress(module_, "fnMacroAssist"));
    openWait_ = reinterpret_cast<OpenWaitFunction>(GetProcAddress(module_, "fnOpenWait"));
    init_ = reinterpret_cast<InitFunction>(GetProcAddress(module_, "fnInit"));
  }
  ~BoundModule() {
    if (module_) FreeLibrary(module_);
  }
  // Two owners of one handle would free the module twice.
  BoundModule(const BoundModule&) = delete;
  BoundModule& operator=(const BoundModule&) = delete;

  bool Bound() const { return run2_ && run_ && assist_ && openWait_ && init_; }

  // One run: its result, its status (kUntouched when it wrote none) and
  // the buffer up to its NUL, or whole when it holds none.
  struct Run {
    int32_t result = 0;
    int32_t status = kUntouched;
    std::u16string output;
  };
  // The buffer is filled with '#' and not with NULs, so a run that leaves it alone can be
  // recognised. Without a NUL, find gives npos and substr returns the whole buffer: size 50 then
  // gives fifty '#'.
  Run Config(const std::u16string& description, uint64_t size = 100000, HWND parent = nullptr) const {
    std::u16string buffer(size, u'#');
    Run run;
    run.result = run2_(description.c_str(), parent, buffer.data(), size, &run.status);
    run.output = buffer.substr(0, buffer.find(u'\0'));
    return run;
  }
  // fnRunConfigW has no status argument, so the status in the result stays kUntouched and must not
  // be compared with that of Config.
  Run ConfigWithoutStatus(const std::u16string& description, uint32_t size = 100000) const {
    std::u16string buffer(size, u'#');
    Run run;
    run.result = run_(description.c_str(), nullptr, buffer.data(), size);
    run.output = buffer.substr(0, buffer.find(u'\0'));
    return run;
  }
  // The bare pointers are for calls that Config cannot make, such as those with a null description
  // or a null status.
  RunConfig2WFunction RunConfig2W() const { return run2_; }
  MacroAssistFunction MacroAssist() const { return assist_; }
  OpenWaitFunction OpenWait() const { return openWait_; }

 private:
  HMODULE module_;
  RunConfig2WFunction run2_ = nullptr;
  RunConfigWFunction run_ = nullptr;
  MacroAssistFunction assist_ = nullptr;
  OpenWaitFunction openWait_ = nullptr;
  // Looked up only so that Bound() can check that it is there; no test calls it.
  InitFunction init_ = nullptr;
};

// The real module's directory comes from the environment when the test runs, so QL_BIN_DIR must be
// set; the recording module's directory is fixed by a macro at build time.
std::string RealModule() { return std::string(std::getenv("QL_BIN_DIR")) + "/qln4cfg.so"; }
std::string BranchesModule() { return std::string(QL_CFG_BRANCHES_DIR) + "/qln4cfg.so"; }

// A node and what is below it in one line, as the result documents' test
// writes it.
std::string Outline(pugi::xml_node node) {
  // Attributes go in square brackets and children in round ones, both parted by blanks and in
  // document order. <Data><Item Element="Cols" Value="40"/></Data> becomes Data(Item[Element=Cols
  // Value=40]).
  std::string text = node.name();
  for (const pugi::xml_attribute attribute : node.attributes())
    text += std::string(attribute == node.first_attribute() ? "[" : " ") + attribute.name() + "=" + attribute.value();
  if (node.first_attribute()) text += ']';
  if (node.first_child()) {
    text += '(';
    for (const pugi::xml_node child : node.children())
      text += (child == node.first_child() ? "" : " ") + Outline(child);
    text += ')';
  }
  return text;
}
std::string OutlineOf(const std::u16string& text) {
  pugi::xml_document document;
  // Text that does not parse comes back unchanged, so the failed comparison shows what the module
  // really wrote.
  if (!XmlParseText(document, text)) return Utf16ToUtf8(text);
  return Outline(document.document_element());
}

std::u16string Description(const std::string& rootAttributes, const std::string& body) {
  // The body is pasted in as it stands, neither checked nor escaped, which lets a test build a
  // description with unusual content.
  return Utf8ToUtf16("<Config " + rootAttributes + ">" + body + "</Config>");
}

// An emulation description: two settings, the data the test branch reads.
std::u16string Emulation(const std::string& moduleType, const std::string& data) {
  // The data lands just before </Data>. A row can therefore close Data itself, add an Interface
  // element and open Data again, and the closing tag here still matches. Term holds vt220 against
  // a default of vt100, while Cols holds its default, 80.
  return Description(moduleType,
                     "<ModuleList Type=\"Emul\" Current=\"termvt.dll\"><Module Name=\"termvt.dll\"/>"
                     "<Module Name=\"term3270.dll\"/></ModuleList><DTD><Element Name=\"Term\" Default=\"vt100\"/>"
                     "<Element Name=\"Cols\" Type=\"int\" Default=\"80\"/></DTD><Data><Item Element=\"Term\" "
                     "Value=\"vt220\"/><Item Element=\"Cols\" Value=\"80\"/>" +
                         data + "</Data>");
}

// The test framework makes a new fixture for each test, so every test loads the recording module
// for itself and lets it go at the end.
class EntryPointsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.Bound()) << LastLoadErrorText(); }
  const BoundModule& Module() const { return module_; }

 private:
  BoundModule module_{BranchesModule()};
};

TEST_F(EntryPointsTest, TheModuleTypeChoosesTheBranchAndThePropertyDialogEndsTheRun) {
  // Not a real window, just a recognisable number: the recording branch prints it as "parent
  // 4321", which proves that the handle arrives unchanged.
  const HWND parent = reinterpret_cast<HWND>(uintptr_t{0x4321});
  struct Row {
    const char* name;
    std::u16string description;
    int32_t result;
    int32_t status;
    std::string output;
  };
  // What the recording branch answers for a description.
  const auto branch = [](const char* name, const std::u16string& description) {
    // The count is in UTF-16 units and shows that the branch was given the whole description. The
    // size has to be the one passed to Config in the loop below.
    return std::string(name) + " parent 4321 size 100000 description " + std::to_string(description.size());
  };
  const std::u16string keyMap = Description("ModuleType=\"keymap\"", "");
  // The value is matched without regard to case, and the printer row writes the attribute's name
  // in lower case as well.
  const std::u16string mouseMap = Description("ModuleType=\"MOUSEMAP\"", "<Bad/>");
  const std::u16string colourMap = Description("ModuleType=\"ColourMap\"", "");
  const std::u16string printer = Description("moduletype=\"printer\"", "");
  const std::u16string hotspots = Description("ModuleType=\"HotSpots\"", "");
  // Result 0 comes with status 0 for OK, 2 for connect or 3 for a change of module; Cancel gives 1
  // and 1; a failure gives 630 and status 0. The documents hold changed values only: with
  // "Cols=40" the output has no Item for Term. A change of module drops even the changed values
  // and carries just the directive.
  const Row rows[] = {
      {"\"keymap\" is the key map's branch", keyMap, 0, 0, branch("KeyMap", keyMap)},
      {"\"MOUSEMAP\" is the mouse editor's, which reads the text itself", mouseMap, 0, 0, branch("MouseMap", mouseMap)},
      {"\"ColourMap\"", colourMap, 0, 0, branch("ColourMap", colourMap)},
      {"\"printer\"", printer, 0, 0, branch("Printer", printer)},
      {"\"HotSpots\"", hotspots, 0, 0, branch("Hotspots", hotspots)},
      {"no ModuleType runs the property dialog: OK writes the changed values", Emulation("", ""), 0, 0,
       "Config(Data)"},
      {"an editor's name in other words is the property dialog", Emulation("ModuleType=\"Key Map\"",
       "<Item Element=\"TestSet\" Value=\"Term=vt52;Cols=132\"/>"), 0, 0,
       "Config(Data(Item[Element=Term Value=vt52] Item[Element=Cols Value=132]))"},
      {"the start form the description names", Emulation("ModuleType=\"Emul\"",
       "<Item Element=\"TestForm\"/></Data><Interface StartForm=\"two\"><Form Name=\"One\"/><Form Name=\"TWO\"/>"
       "</Interface><Data>"), 0, 0, "Config(Data(Item[Element=TestForm Value=TWO]))"},
      {"no start form found", Emulation("ModuleType=\"Emul\"",
       "<Item Element=\"TestForm\"/></Data><Interface StartForm=\"three\"><Form Name=\"One\"/></Interface><Data>"),
       0, 0, "Config(Data(Item[Element=TestForm Value=(none)]))"},
      {"Cancel: 1, status 1, the buffer untouched", Emulation("ModuleType=\"Emul\"",
       "<Item Element=\"TestEnd\" Value=\"2\"/><Item Element=\"TestSet\" Value=\"Term=x\"/>"), 1, 1,
       std::string(100000, '#')},
      {"any other end: the same", Emulation("", "<Item Element=\"TestEnd\" Value=\"0\"/>"), 1, 1,
       std::string(100000, '#')},
      {"OK and connect: status 2", Emulation("ModuleType=\"Comms\"",
       "<Item Element=\"TestEnd\" Value=\"4901\"/><Item Element=\"TestSet\" Value=\"Cols=40\"/>"), 0, 2,
       "Config(Data(Item[Element=Cols Value=40]) Directives(CommConnect))"},
      {"change module: status 3, the chosen module and no data", Emulation("ModuleType=\"Emul\"",
       "<Item Element=\"TestEnd\" Value=\"4900\"/><Item Element=\"TestModule\" Value=\"term3270.dll\"/>"
       "<Item Element=\"TestSet\" Value=\"Cols=40\"/>"), 0, 3,
       "Config(Directives(ChangeEmul[ModuleName=term3270.dll]))"},
      {"a failure that is no ECfgError", Emulation("", "<Item Element=\"TestEnd\" Value=\"throw\"/>"), 630, 0,
       std::string(100000, '#')},
      {"a text that is not XML", u"ModuleType=KeyMap", 630, 0, std::string(100000, '#')},
      {"a root other than <Config>", u"<Settings ModuleType=\"KeyMap\"/>", 630, 0, std::string(100000, '#')},
      {"an unknown control", Emulation("", "</Data><Interface><Form><Slider/></Form></Interface><Data>"), 630, 0,
       std::string(100000, '#')},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const BoundModule::Run run = Module().Config(row.description, 100000, parent);
    EXPECT_EQ(run.result, row.result);
    // The failing rows expect 0 and not kUntouched, so they also check that the status is written
    // when the run fails.
    EXPECT_EQ(run.status, row.status);
    // Only a document starts with "<" and is compared by its outline. The recording branches'
    // lines and the untouched '#' buffers are compared as they are.
    EXPECT_EQ(run.output.starts_with(u"<") ? OutlineOf(run.output) : Utf16ToUtf8(run.output), row.output);
  }
  // No description at all, and no status to write.
  int32_t status = kUntouched;
  std::u16string buffer(10, u'#');
  // A missing description counts as a failure like an unreadable one, and the status is still
  // written.
  EXPECT_EQ(Module().RunConfig2W()(nullptr, nullptr, buffer.data(), buffer.size(), &status), 630);
  EXPECT_EQ(status, 0);
  // The key map branch's answer is longer than ten units, so this run ends with 160. It gets there
  // without a status to write to, which shows that the pointer may be null.
  EXPECT_EQ(Module().RunConfig2W()(keyMap.c_str(), nullptr, buffer.data(), buffer.size(), nullptr), 160);
}

// A document that just does not fit is not copied and leaves the status
// 0, so a host neither applies it nor starts again.
TEST_F(EntryPointsTest, TheDocumentIsCopiedOnlyWithRoomForItsNul) {
  // The three ends that produce a document: OK, connect, and change module. Given room, they
  // report status 0, 2 and 3.
  for (const char* end : {"1", "4901", "4900"}) {
    SCOPED_TRACE(end);
    const std::u16string description = Emulation(
        "ModuleType=\"Emul\"", std::string("<Item Element=\"TestEnd\" Value=\"") + end +
                                   "\"/><Item Element=\"TestSet\" Value=\"Cols=40\"/>");
    // The first run has ample room and only serves to learn the document's length. If that is 60
    // units, a size of 60 must fail for want of the NUL and 61 must succeed.
    const BoundModule::Run whole = Module().Config(description);
    ASSERT_EQ(whole.result, 0);
    const size_t length = whole.output.size();
    const BoundModule::Run exact = Module().Config(description, length);
    EXPECT_EQ(exact.result, 160);
    EXPECT_EQ(exact.status, 0);
    // Not even a part of the document may be written, so every unit still holds the fill.
    EXPECT_EQ(exact.output, std::u16string(length, u'#'));
    const BoundModule::Run room = Module().Config(description, length + 1);
    EXPECT_EQ(room.result, 0);
    // The status that belongs to the end appears only together with the copied document.
    EXPECT_EQ(room.status, whole.status);
    EXPECT_EQ(room.output, whole.output);
  }
}

TEST_F(EntryPointsTest, RunConfigWAnswersAsRunConfig2W) {
  for (const std::u16string& description :
       {Description("ModuleType=\"MouseMap\"", ""), Emulation("", ""),
        Emulation("", "<Item Element=\"TestEnd\" Value=\"2\"/>"),
        Emulation("", "<Item Element=\"TestEnd\" Value=\"4901\"/>"), std::u16string(u"<Config"),
        Emulation("ModuleType=\"Emul\"", "<Item Element=\"TestEnd\" Value=\"4900\"/>")}) {
    SCOPED_TRACE(Utf16ToUtf8(description));
    const BoundModule::Run full = Module().Config(description);
    // Both wrappers default to the same size and pass no parent, which matters because the
    // recording branch prints both into its answer.
    const BoundModule::Run plain = Module().ConfigWithoutStatus(description);
    EXPECT_EQ(plain.result, full.result);
    EXPECT_EQ(plain.output, full.output);
    // Five units hold none of these documents, so each run that would succeed gives 160. Cancel
    // keeps its 1 and the broken text its 630, since there is nothing to copy in either case.
    EXPECT_EQ(Module().ConfigWithoutStatus(description, 5).result, full.result == 0 ? 160 : full.result);
  }
}

TEST_F(EntryPointsTest, TheMacroAssistantGetsTheKeysAndTheRoomRuleHolds) {
  const HWND link = reinterpret_cast<HWND>(uintptr_t{0xBEEF});
  struct Row {
    const char* name;
    std::u16string macro;
    std::u16string keys;
    uint64_t size;
    int32_t result;
    std::u16string after;
  };
  // Key lists are names that each end in a NUL, with an empty name as the end. The explicit count
  // is needed because a plain construction would stop at the first NUL: F1 and PF2 with their NULs
  // take 7 units, the written end mark is the 8th and the literal's own NUL the 9th. The answer
  // "m||beef|7" has 9 characters, so size 10 just holds it and size 9 does not.
  const Row rows[] = {
      {"the keys in order", u"m", std::u16string(u"F1\0PF2\0\0", 9), 100, 0, u"m|{F1}{PF2}|beef|7"},
      {"an empty key list still runs the assistant", u"m", std::u16string(u"\0", 2), 100, 0, u"m||beef|7"},
      {"Cancel leaves the macro", u"cancel", std::u16string(u"F1\0\0", 4), 100, 1, u"cancel"},
      {"the edited macro with its NUL just fits", u"m", std::u16string(u"\0", 2), 10, 0, u"m||beef|7"},
      {"one unit short: 160 and the macro as it was", u"m", std::u16string(u"\0", 2), 9, 160, u"m"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One buffer serves as input and output: it starts with the macro, padded with NULs to exactly
    // the capacity that the call is told.
    std::u16string buffer = row.macro;
    buffer.resize(row.size, u'\0');
    EXPECT_EQ(Module().MacroAssist()(nullptr, buffer.data(), row.size, row.keys.c_str(), link, 7), row.result);
    EXPECT_EQ(buffer.substr(0, buffer.find(u'\0')), row.after);
  }
  char16_t macro[40] = u"x";
  // A null key list is treated like an empty one, and the null link is printed as 0.
  EXPECT_EQ(Module().MacroAssist()(nullptr, macro, 40, nullptr, nullptr, 3), 0) << "no key list";
  EXPECT_EQ(std::u16string(macro), u"x||0|3");
}

// The real module: its five exports; a description it cannot read fails
// the run, and without a GUI its dialogs cannot show; the assistant then
// answers 1.
TEST(RealModule, ExportsTheFiveFunctionsAndFailsWhatIsNotBuilt) {
  std::set<std::string> exported;
  // If the listing cannot be started, the set stays empty and the comparison below fails, so the
  // check is not passed over in silence.
  if (FILE* listing = popen((std::string(QL_NM) + " -D --defined-only --format=posix " + RealModule()).c_str(), "r")) {
    char line[512];
    while (fgets(line, sizeof line, listing)) {
      const std::string text(line);
      const std::string name = text.substr(0, text.find(' '));
      // In this format a line is the name, a blank, a kind letter and then the numbers. "fnInit T
      // ..." has its kind at index 7, one past the six-letter name and the blank. A line without a
      // blank gets ' ' and is ignored.
      const char kind = text.size() > name.size() + 1 ? text[name.size() + 1] : ' ';
      // T marks a global function in the code section. Weak symbols and data have other letters
      // and don't count, but one more plain exported function would make the sets differ.
      if (kind == 'T') exported.insert(name);
    }
    pclose(listing);
  }
  EXPECT_EQ(exported, (std::set<std::string>{"fnInit", "fnMacroAssist", "fnOpenWait", "fnRunConfig2W", "fnRunConfigW"}));

  const BoundModule real(RealModule());
  ASSERT_TRUE(real.Bound()) << LastLoadErrorText();
  {
    const BoundModule::Run run = real.Config(u"not XML", 50);
    EXPECT_EQ(run.result, 630);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::u16string(50, u'#'));
  }
  // The printer branch: without a GUI backend the print set-up is not
  // shown, which ends the run as cancelled.
  {
    const BoundModule::Run run = real.Config(Description("ModuleType=\"Printer\"", ""), 50);
    // The result is the printer branch's own 2, and the status stays 0, unlike the property
    // dialog's Cancel, which sets it to 1.
    EXPECT_EQ(run.result, 2);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::u16string(50, u'#'));
  }
  // The editors that are built answer what their dialog could not show
  // without a GUI backend.
  for (const std::u16string& description :
       {Description("ModuleType=\"Hotspots\"", ""), Description("ModuleType=\"MouseMap\"", ""),
        Description("ModuleType=\"KeyMap\"", ""), Description("ModuleType=\"ColourMap\"", "")}) {
    const BoundModule::Run run = real.Config(description, 50);
    // The editors answer -1 here, not the 630 of an unreadable description, so each description
    // did get as far as its editor.
    EXPECT_EQ(run.result, -1) << Utf16ToUtf8(description);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::u16string(50, u'#'));
  }
  // The property dialog is built: without a display it cannot open, and
  // the run ends as not confirmed, handing back nothing.
  const BoundModule::Run property = real.Config(Emulation("ModuleType=\"Emul\"", ""), 50);
  // The same pair that the recording module gives for Cancel, so a host handles a dialog that
  // could not open as one the user closed.
  EXPECT_EQ(property.result, 1);
  EXPECT_EQ(property.status, 1);
  EXPECT_EQ(property.output, std::u16string(50, u'#'));
  char16_t macro[20] = u"{Enter}";
  // The literal holds two NULs, its own and the implied one, which makes an empty key list. The
  // answer 1 is that of a cancelled assistant, and the macro must come through unchanged.
  EXPECT_EQ(real.MacroAssist()(nullptr, macro, 20, u"\0", nullptr, 7), 1);
  EXPECT_EQ(std::u16string(macro), u"{Enter}");
  // Closing the please-wait window when none is open does nothing.
  EXPECT_EQ(real.OpenWait()(nullptr, 1), 0);
  // Checks that the closing call did not create the window it was meant to close.
  EXPECT_EQ(FindWindowW(u"PleaseWaitWin", nullptr), nullptr);
}

}  // namespace
}  // namespace ql::cfg::test
