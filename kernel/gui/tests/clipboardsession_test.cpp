// The GUI session's clipboard on a live session of the fake emulation
// module, which answers the status rows, the cells' field words and the
// pastes as a test sets and keeps what it is offered: the copy in its four
// formats read back from the clipboard, copy to file, cut, the private
// format, and the timed paste seen by a NEV_KEYSTRING client as the key
// text it sends.
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/emulationmessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "fakeemulcells.h"
#include "framework/propertydef.h"
#include "guikerneltesting.h"
#include "platform/globalmemory.h"
#include "platform/guiwindows.h"
#include "platform/ticks.h"
#include "testing/gui/clipboardcontents.h"
#include "testing/gui/wxtestapp.h"
#include "text/utf16.h"

namespace ql::gui::test {
namespace {

using ql::testing::ClipboardBytes;
using ql::testing::ClipboardText;
using ql::testing::ClipboardUnits;
using ql::testing::PutClipboardText;
using ql::testing::RunUntil;

// The private format's text is expected to close with two of these units after its last row.
constexpr char16_t kEnd = 0xFFFF;
// Selection kinds of DispSelectRegion.
constexpr int32_t kStream = 1;
constexpr int32_t kRectangle = 2;

// What the session typed (NEV_KEYSTRING: text and tag) and the NEV_PASTE
// events, with the ticks they came at.
struct Typed {
  std::u16string text;
  int32_t tag;
  ULONGLONG at;
};
// The event callbacks are plain functions without a fixture pointer, so they record into these
// file-wide lists. SetUp empties them before each test.
std::vector<Typed> typed;
std::vector<uint64_t> pasteEvents;
std::vector<std::u16string> errors;

// Copies the text by its given length and stamps it on arrival, so that tests can compare the gaps
// between chunks with the delays set.
int32_t RecordKeyString(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const DataEventInfo*>(lParam);
  typed.push_back({std::u16string(static_cast<const char16_t*>(info->data), info->length), info->value1,
                   GetTickCount64()});
  return 0;
}

// The wParam is 1 when a paste starts and 0 when it ends, whether it ran out or was cancelled.
int32_t RecordPaste(uint64_t, uint32_t, uint64_t, uint64_t wParam, uint64_t) {
  pasteEvents.push_back(wParam);
  return 0;
}

// Keeps the parameter of clipboard-open errors at level 2 and ignores other messages, so that a
// test can count on the list's positions.
int32_t RecordError(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  const auto* info = reinterpret_cast<const MessageEventInfo*>(lParam);
  if (info->errorId == TE_CLIPBOARD_OPEN_FAILED && info->level == 2) errors.emplace_back(ql::View(info->stringParam));
  return 0;
}

// Runs each test on a session of the fake emulation. The kernel's and the fake's exports are
// looked up in the libraries the base fixture has loaded, so that the test and the session share
// one copy of the fake's state. Tests set the fake's answers first, act through the kernel, then
// take back what the fake or the event callbacks kept.
class ClipboardSessionTest : public GuiKernelTest {
 protected:
  void SetUp() override {
    typed.clear();
    pasteEvents.clear();
    errors.clear();
    GuiKernelTest::SetUp();
    // A failed ASSERT in the base SetUp returns from that function alone, so this one has to stop
    // by itself.
    if (HasFatalFailure()) return;
    const std::string directory = QL_GUI_KERNEL_DIR;
    // RTLD_NOLOAD yields a handle just for a library that is already loaded, so this must follow
    // the base SetUp. Each handle obtained adds a reference that TearDown gives back.
    kernel_ = dlopen((directory + "/qln4gui.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    emulation_ = dlopen((directory + "/fakeemul.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    ASSERT_NE(kernel_, nullptr);
    ASSERT_NE(emulation_, nullptr) << "the session runs on the fake emulation";
    Bind(kernel_, "DispSelectRegion", selectRegion_);
    Bind(emulation_, "FakeEmulSetStatusRows", setStatusRows_);
    Bind(emulation_, "FakeEmulSetFieldWords", setFieldWords_);
    Bind(emulation_, "FakeEmulSetPasteAnswers", setPasteAnswers_);
    Bind(emulation_, "FakeEmulTakePasted", takePasted_);
    Bind(emulation_, "FakeEmulTakeCuts", takeCuts_);
    Bind(emulation_, "FakeEmulTakeTyped", takeTyped_);
    // Gives the fake known answers, so that no test depends on those an earlier one set.
    // TE_UNKNOWN_MSG for both pastes means that the emulation declines them and the timed paste
    // runs.
    setStatusRows_(-1, -1);
    setFieldWords_(nullptr, 0);
    setPasteAnswers_(TE_UNKNOWN_MSG, TE_UNKNOWN_MSG);
    uint32_t registration = 0;
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_KEYSTRING, 0, &RecordKeyString, &registration), 0);
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_PASTE, 0, &RecordPaste, &registration), 0);
    ASSERT_EQ(Kernel().RegisterEvent(Session(), NEV_MESSAGE, 0, &RecordError, &registration), 0);
    // Errors reach the test as events, never as a box it would have to close.
    Set(u"MessagePopupFilter", u"0");
  }

  // The base fixture is torn down while both libraries are still referenced. The handles are null
  // when SetUp stopped early, and dlclose must not get a null handle.
  void TearDown() override {
    GuiKernelTest::TearDown();
    if (emulation_) dlclose(emulation_);
    if (kernel_) dlclose(kernel_);
  }

  std::string ExtraGlobalIni() const override { return "fakeemul=Plain text\n"; }
  std::string SessionFile() const override {
    return "[Session]\nEmulation=fakeemul.dll\nCommunications=\nAutoConnect=0\n[Colours]\nScheme=Terminal\n";
  }

  // Deduces the function type from the pointer it fills, so one helper serves both exports
  // declared in the headers and the fake's own. It returns void because ASSERT_NE leaves the
  // function with a plain return.
  template <typename Function>
  static void Bind(void* library, const char* name, Function*& function) {
    function = reinterpret_cast<Function*>(dlsym(library, name));
    ASSERT_NE(function, nullptr) << name;
  }

  // Numbers and switches are passed as text too, such as u"100" for a delay.
  void Set(const char16_t* property, const char16_t* value) const {
    ASSERT_EQ(Kernel().PropSetValueW(Session(), property, kPropWideText, value), 0) << ql::Utf16ToUtf8(property);
  }

  // Cells written by the emulation, each with its flags (0: plain).
  void Write(int32_t row, int32_t column, const std::u16string& text, std::vector<uint32_t> flags = {}) const {
    WriteFakeCells(Session(), row, column, text, std::move(flags));
  }

  // Rows and columns count from 0 and both ends are included: columns 0 to 3 of row 0 hold the
  // four cells of "text".
  void Select(int32_t kind, int32_t row1, int32_t col1, int32_t row2, int32_t col2) const {
    const DispSelectionRecord record{sizeof(DispSelectionRecord), row1, col1, row2, col2, kind};
    ASSERT_EQ(selectRegion_(Session(), &record), 0);
  }

  void InsertField(int32_t row, int32_t column, uint32_t attribute) const {
    InsertFakeField(Session(), row, column, attribute);
  }

  // Gives what the fake was offered in the private format or as plain text. The reported length is
  // capped at 511 units, so a longer one cannot read past the buffer.
  std::u16string Pasted(bool privateFormat) const {
    char16_t text[512] = {};
    const uint32_t length = takePasted_(text, 512, privateFormat ? 1 : 0);
    return std::u16string(text, std::min<uint32_t>(length, 511));
  }

  // Takes what was typed since the last call; a caller that waits for a longer text must join the
  // pieces.
  std::u16string TakeTyped() const {
    char16_t text[512] = {};
    const uint32_t length = takeTyped_(text, 512);
    return std::u16string(text, std::min<uint32_t>(length, 511));
  }

  // The request lies on the stack and points into the path, so both have to last until the message
  // has returned its result.
  int64_t CopyToFile(const std::u16string& path) const {
    const CopyToFileRequest request{sizeof(CopyToFileRequest), 0, path.c_str(), 0, 0};
    return Kernel().CustomMessage(Session(), kKernelMsgCopyToFile, 0, reinterpret_cast<LPARAM>(&request));
  }

  // The texts the paste typed (tag 6), once NEV_PASTE said it ended.
  std::vector<Typed> PastedChunks(size_t endEvents = 1) const {
    // Counts end events since the start of the test, because nothing empties pasteEvents in
    // between: a test's second paste has to wait for 2.
    EXPECT_TRUE(RunUntil([&] { return static_cast<size_t>(std::count(pasteEvents.begin(), pasteEvents.end(), 0u)) >= endEvents; }));
    std::vector<Typed> chunks;
    for (const Typed& one : typed)
      if (one.tag == 6) chunks.push_back(one);
    return chunks;
  }

  static std::vector<std::u16string> Texts(const std::vector<Typed>& chunks) {
    std::vector<std::u16string> texts;
    for (const Typed& one : chunks) texts.push_back(one.text);
    return texts;
  }

  // Registering a name again gives the same format number, so these match the formats that the
  // kernel registers under the same names.
  UINT privateFormat_ = RegisterClipboardFormatW(u"QuillonPrivate");
  UINT sheetFormat_ = RegisterClipboardFormatW(u"Biff4");
  void* kernel_ = nullptr;
  void* emulation_ = nullptr;
  decltype(&::DispSelectRegion) selectRegion_ = nullptr;
  void (*setStatusRows_)(int16_t, int16_t) = nullptr;
  void (*setFieldWords_)(const uint32_t*, uint32_t) = nullptr;
  void (*setPasteAnswers_)(int32_t, int32_t) = nullptr;
  uint32_t (*takePasted_)(char16_t*, uint32_t, int32_t) = nullptr;
  uint32_t (*takeCuts_)(ClipboardCutRecord*, uint32_t) = nullptr;
  uint32_t (*takeTyped_)(char16_t*, uint32_t) = nullptr;
};

// ---- copies --------------------------------------------------------------------

TEST_F(ClipboardSessionTest, NothingMarkedWithoutTheWholeScreenDefaultIs550AndTheClipboardIsUntouched) {
  // Text put there beforehand shows whether a refused copy or cut empties the clipboard.
  ASSERT_TRUE(PutClipboardText(u"left alone"));
  Write(0, 0, u"screen text");
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), TE_NOSELECTION);
  EXPECT_EQ(Kernel().ClipboardCut(Session()), TE_NOSELECTION);
  EXPECT_EQ(CopyToFile(Home().WidePath("never.txt")), TE_NOSELECTION);
  EXPECT_EQ(ClipboardText(), u"left alone");
  // The file must not have been created, not even empty.
  EXPECT_FALSE(std::ifstream(Home().Path("never.txt")).good());
}

TEST_F(ClipboardSessionTest, TheWholeScreenLessTheReservedRowsInThreeFormatsAndNeverThePrivateOne) {
  Set(u"FullScreenClipboardDefault", u"1");
  Set(u"EnableQuillonClpbrdFmt", u"1");
  // Field words, even all zero, would let a marked copy have the private format. Setting them here
  // shows that its absence below comes from the missing selection.
  const uint32_t words[24 * 80] = {};
  setFieldWords_(words, 24 * 80);
  // One row is reserved at the top and two at the bottom, so display row 0 and rows 23 and 24 must
  // stay out of the copy.
  setStatusRows_(1, 2);
  Write(0, 0, u"top status");
  Write(1, 0, u"first row");
  Write(2, 0, u"12    7");
  Write(23, 0, u"bottom status");
  Write(24, 0, u"bottom status");
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  // Rows 1 to 22 of the display's 25: 22 rows, trailing blanks trimmed.
  std::u16string expected = u"first row\r\n12    7";
  // Rows 3 to 22 are blank and add just their separators: 20 here and one above make 21 between 22
  // rows.
  for (int row = 3; row <= 22; ++row) expected += u"\r\n";
  EXPECT_EQ(ClipboardText(), expected);
  // The narrow text on the clipboard includes its terminating zero, which the comparison has to
  // add.
  EXPECT_EQ(ClipboardBytes(CF_TEXT), ql::Utf16ToUtf8(expected) + std::string(1, '\0'));
  const std::optional<std::string> sheet = ClipboardBytes(sheetFormat_);
  ASSERT_TRUE(sheet);
  // substr throws when it starts beyond the end, so a sheet that is too short has to stop the test
  // here.
  ASSERT_GE(sheet->size(), 24u);
  EXPECT_EQ(sheet->substr(0, 4), std::string("\x09\x04\x06\x00", 4));
  // The count is stored low byte first: 0x15 0x00 is 21.
  EXPECT_EQ(sheet->substr(16, 2), std::string("\x15\x00", 2)) << "21 rows: a last empty row adds none";
  EXPECT_EQ(sheet->substr(20, 2), std::string("\x02\x00", 2)) << "two columns";
  EXPECT_FALSE(IsClipboardFormatAvailable(privateFormat_)) << "nothing is marked";
}

TEST_F(ClipboardSessionTest, BlankRowsTrimmedToNothingLeaveTheClipboardAndSeveralGiveTheirSeparators) {
  ASSERT_TRUE(PutClipboardText(u"kept"));
  // One blank row trims to an empty text: the copy still succeeds but puts nothing on the
  // clipboard.
  Select(kStream, 5, 0, 5, 9);
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), 0);
  EXPECT_EQ(ClipboardText(), u"kept");
  Select(kRectangle, 5, 0, 7, 9);
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), 0);
  // Three blank rows trim to nothing but the two separators between them, which is a text and
  // replaces the old one.
  EXPECT_EQ(ClipboardText(), u"\r\n\r\n");
}

TEST_F(ClipboardSessionTest, AFieldBoundaryIsATabInThePrivateFormatWhichAPasteOffersTheEmulation) {
  Set(u"EnableQuillonClpbrdFmt", u"1");
  Write(0, 0, u"ABCDEFGHIJ");
  // Attribute cells at columns 3 and 6, as a block-mode screen has them.
  InsertField(0, 3, 0x20);
  // The attribute cells hide D at column 3 and G at column 6: in the private format each becomes
  // the tab between two fields, while the plain text keeps both letters.
  InsertField(0, 6, 0x20);
  Select(kStream, 0, 0, 0, 9);
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  EXPECT_EQ(ClipboardText(), u"ABCDEFGHIJ") << "the plain text keeps every cell";
  const std::u16string expected = std::u16string(u"ABC\tEF\tHIJ\r\n") + kEnd + kEnd;
  EXPECT_EQ(ClipboardUnits(privateFormat_), expected);

  // The first answer is for the text and the second for the private format, so here the emulation
  // declines text and accepts the private form.
  setPasteAnswers_(TE_UNKNOWN_MSG, TE_OK);
  EXPECT_EQ(Kernel().ClipboardPaste(Session()), 0);
  EXPECT_EQ(Pasted(true), expected) << "the emulation took the private format";
  EXPECT_EQ(Pasted(false), u"") << "so the text was not offered";
}

TEST_F(ClipboardSessionTest, WithoutFieldsTheEmulationsFieldWordsShapeThePrivateFormat) {
  Set(u"EnableQuillonClpbrdFmt", u"1");
  Write(1, 0, u"ab:cd");
  std::vector<uint32_t> words(24 * 80, 0);
  // The index is row * 80 + column: row 1, column 2 is the cell with the colon, which the private
  // format then replaces by a tab.
  words[80 + 2] = 1;
  Select(kRectangle, 1, 0, 1, 4);
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  EXPECT_FALSE(IsClipboardFormatAvailable(privateFormat_)) << "no fields and no words: no private format";
  EXPECT_EQ(ClipboardText(), u"ab:cd");
  // The same selection is copied again, so the field words are the one difference between the two
  // results.
  setFieldWords_(words.data(), static_cast<uint32_t>(words.size()));
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  EXPECT_EQ(ClipboardUnits(privateFormat_), std::u16string(u"ab\tcd\r\n") + kEnd + kEnd);
}

TEST_F(ClipboardSessionTest, ADoubleWidthCharacterAppearsOnceInEveryFormat) {
  Set(u"EnableQuillonClpbrdFmt", u"1");
  const std::vector<uint32_t> noWords(24 * 80, 0);
  setFieldWords_(noWords.data(), static_cast<uint32_t>(noWords.size()));
  // Both halves hold the character; the flag on the right half is what keeps it from being copied
  // a second time.
  Write(0, 0, u"A\u65e5\u65e5B", {0, kCellDoubleWidth, kCellRightHalf, 0});
  Select(kStream, 0, 0, 0, 3);
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  EXPECT_EQ(ClipboardText(), u"A\u65e5B");
  // The explicit length of 4 keeps the terminating zero in the expected bytes.
  EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("A?B\0", 4)) << "no Latin-1 form: ?";
  EXPECT_EQ(ClipboardUnits(privateFormat_), std::u16string(u"A\u65e5B\r\n") + kEnd + kEnd);
  const std::optional<std::string> sheet = ClipboardBytes(sheetFormat_);
  ASSERT_TRUE(sheet);
  // The literal is split after \x00, since the A that follows would otherwise be read as another
  // hex digit of the escape. The leading 0x03 0x00 is the label's length, low byte first.
  EXPECT_NE(sheet->find(std::string("\x03\x00" "A?B", 5)), std::string::npos) << "one label of three bytes";
}

TEST_F(ClipboardSessionTest, CopyToFileWritesPlainTextAndReplacesAnExistingFile) {
  Write(0, 0, u"one");
  Write(1, 0, u"two  ");
  // The selection reaches the last column, so the blanks after both words have to be trimmed.
  Select(kStream, 0, 0, 1, 79);
  EXPECT_EQ(CopyToFile(Home().WidePath("missing/dir/out.txt")), TE_FILE_OPEN_FAILED);
  // The old content is longer than the 8 bytes of the new one, so any of it left behind would
  // show.
  Home().WriteFile("out.txt", "an older and longer content\r\n");
  ASSERT_EQ(CopyToFile(Home().WidePath("out.txt")), 0);
  EXPECT_EQ(Home().ReadFile(Home().Path("out.txt")), "one\r\ntwo") << "no terminating zero";
  // The first field states the record's size; a request that declares 16 bytes is refused before
  // its null path matters.
  const CopyToFileRequest shortRequest{16, 0, nullptr, 0, 0};
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgCopyToFile, 0, reinterpret_cast<LPARAM>(&shortRequest)),
            TE_WRONGSIZE);
}

TEST_F(ClipboardSessionTest, ACutCopiesThenTellsTheEmulationItsRectangle) {
  Write(3, 0, u"cut me");
  Select(kRectangle, 3, 0, 4, 5);
  ASSERT_EQ(Kernel().ClipboardCut(Session()), 0);
  // Row 4 of the rectangle is blank and leaves just the separator after row 3.
  EXPECT_EQ(ClipboardText(), u"cut me\r\n");
  ClipboardCutRecord cuts[2] = {};
  // The array has room for two records, so that a second notice for the same cut would be seen.
  ASSERT_EQ(takeCuts_(cuts, 2), 1u);
  EXPECT_EQ(cuts[0].kind, kRectangle);
  EXPECT_EQ(cuts[0].row1, 3);
  EXPECT_EQ(cuts[0].column1, 0);
  EXPECT_EQ(cuts[0].row2, 4);
  EXPECT_EQ(cuts[0].column2, 5);
}

TEST_F(ClipboardSessionTest, TheMacroRecorderRecordsACopyThatSucceededAndAPaste) {
  decltype(&::StartMacroRecording) start = nullptr;
  decltype(&::StopMacroRecording) stop = nullptr;
  decltype(&::SaveMacroRecordingW) save = nullptr;
  Bind(kernel_, "StartMacroRecording", start);
  Bind(kernel_, "StopMacroRecording", stop);
  Bind(kernel_, "SaveMacroRecordingW", save);
  Write(0, 0, u"text");
  ASSERT_EQ(start(Session()), 0);
  // Fails while the recorder runs; the search for a second ClipboardCopy below shows that it left
  // no trace in the script.
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), TE_NOSELECTION) << "not recorded";
  Select(kStream, 0, 0, 0, 3);
  ASSERT_EQ(Kernel().ClipboardCopy(Session()), 0);
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  ASSERT_EQ(stop(Session()), 0);
  ASSERT_EQ(save(Session(), Home().WidePath("recorded.cvl").c_str()), 0);
  const std::string script = Home().ReadFile(Home().Path("recorded.cvl"));
  const size_t copy = script.find("ClipboardCopy");
  ASSERT_NE(copy, std::string::npos) << script;
  EXPECT_EQ(script.find("ClipboardCopy", copy + 1), std::string::npos) << script;
  // Searched from the copy onwards, so the paste must be recorded after it.
  EXPECT_NE(script.find("ClipboardPaste", copy), std::string::npos) << script;
  // Waits for the timed paste to end, so that it is not still typing when the session is torn
  // down.
  PastedChunks();
}

TEST_F(ClipboardSessionTest, ABusyClipboardIsTriedTenTimesThenReportedAnd700) {
  ASSERT_TRUE(PutClipboardText(u"kept"));
  Write(0, 0, u"text");
  Select(kStream, 0, 0, 0, 3);
  // The test itself holds the clipboard open, which makes each try of the session fail until
  // CloseClipboard below.
  ASSERT_TRUE(OpenClipboard(nullptr));
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(Kernel().ClipboardCopy(Session()), TE_CLIPBOARD_OPEN_FAILED);
  // Nine pauses of 50 ms make at least 450 ms; there is no pause after the last try.
  EXPECT_GE(GetTickCount64() - start, 9u * 50u) << "nine pauses between ten tries";
  // A cut that could not copy cuts nothing.
  EXPECT_EQ(Kernel().ClipboardCut(Session()), TE_CLIPBOARD_OPEN_FAILED);
  ClipboardCutRecord cut{};
  EXPECT_EQ(takeCuts_(&cut, 1), 0u);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(ClipboardText(), u"kept");
  // The copy and the cut each report their failure once, hence two errors.
  ASSERT_TRUE(RunUntil([] { return errors.size() >= 2; }));
  EXPECT_EQ(errors[0], u"OpenClipboard failed : 0x5") << "ERROR_ACCESS_DENIED";
}

// ---- pastes ----------------------------------------------------------------------

TEST_F(ClipboardSessionTest, TwoLinesWithTheDefaultsAreTypedAtLeast500msApartAndEndedOnce) {
  ASSERT_TRUE(PutClipboardText(u"first\r\nsecond"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  EXPECT_EQ(Pasted(false), u"first\r\nsecond") << "offered to the emulation first";
  const std::vector<Typed> chunks = PastedChunks();
  // Each line is a chunk of its own, and its CR LF is typed as a single CR.
  ASSERT_EQ(Texts(chunks), (std::vector<std::u16string>{u"first\r", u"second"}));
  EXPECT_GE(chunks[1].at - chunks[0].at, 500u);
  EXPECT_TRUE(RunUntil([] { return pasteEvents.size() >= 2; }));
  // Compares the whole list, so a second start or end event would fail the test.
  EXPECT_EQ(pasteEvents, (std::vector<uint64_t>{1, 0})) << "started, then ended once";
}

TEST_F(ClipboardSessionTest, ThePasteSettingsShapeTheChunks) {
  const struct Case {
    const char* name;
    std::vector<std::pair<const char16_t*, const char16_t*>> settings;
    std::u16string text;
    std::vector<std::u16string> chunks;
  } cases[] = {
      {"start and end texts frame a line", {{u"PasteStart", u"["}, {u"PasteEnd", u"]"}}, u"line", {u"[line]"}},
      {"a TAB becomes the end-of-field text", {{u"PasteFieldSep", u"\t"}, {u"PasteEOF", u"|"}}, u"a\tb\tc",
       {u"a|b|c"}},
      {"a final CR LF ends the last chunk", {}, u"ab\r\n", {u"ab\r"}},
  };
  // The cases share one session and its list of paste events, so the number of ends to wait for
  // grows by one with each case.
  size_t ends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before has set, since the settings stay with the session.
    for (const char16_t* name : {u"PasteStart", u"PasteEnd", u"PasteFieldSep", u"PasteEOF"}) Set(name, u"");
    for (const auto& [name, value] : c.settings) Set(name, value);
    typed.clear();
    ASSERT_TRUE(PutClipboardText(c.text));
    ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
    EXPECT_EQ(Texts(PastedChunks(++ends)), c.chunks);
  }
}

TEST_F(ClipboardSessionTest, ACharacterDelayTypesEachCharacterAtLeastThatFarApart) {
  Set(u"PasteCharDelay", u"100");
  ASSERT_TRUE(PutClipboardText(u"xyz"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  const std::vector<Typed> chunks = PastedChunks();
  ASSERT_EQ(Texts(chunks), (std::vector<std::u16string>{u"x", u"y", u"z"}));
  // No line ends here, so the gaps come from the character delay alone.
  EXPECT_GE(chunks[1].at - chunks[0].at, 100u);
  EXPECT_GE(chunks[2].at - chunks[1].at, 100u);
}

TEST_F(ClipboardSessionTest, ASecondPasteAndCancellingNothingAre10AndCancelEndsThePasteOnce) {
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL);
  ASSERT_TRUE(PutClipboardText(u"one\r\ntwo\r\nthree"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  // The refused paste must neither disturb the running one nor send events of its own, as the
  // comparisons at the end show.
  EXPECT_EQ(Kernel().ClipboardPaste(Session()), TE_FAIL) << "a paste runs";
  // Cancels after the first line is typed and before the delay for the second has run out.
  ASSERT_TRUE(RunUntil([] { return !typed.empty(); }));
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), 0);
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL);
  // Longer than the line delay: nothing more is typed.
  const ULONGLONG until = GetTickCount64() + 1200;
  // Waits by running the message loop, so that a timer left over from the paste would get its
  // chance to type.
  RunUntil([&] { return GetTickCount64() >= until; });
  EXPECT_EQ(Texts(PastedChunks()), (std::vector<std::u16string>{u"one\r"}));
  // One start and one end: the refused paste and the second cancel add no event.
  EXPECT_EQ(pasteEvents, (std::vector<uint64_t>{1, 0}));
}

TEST_F(ClipboardSessionTest, AResetOfTheEmulationCancelsThePaste) {
  ASSERT_TRUE(PutClipboardText(u"one\r\ntwo"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  ASSERT_TRUE(RunUntil([] { return !typed.empty(); }));
  EXPECT_EQ(Kernel().CustomMessage(Session(), kKernelMsgEmulationReset, 0, 0), 0);
  // PastedChunks waits for an end event, so the reset has to send it just as a cancel does.
  EXPECT_EQ(Texts(PastedChunks()), (std::vector<std::u16string>{u"one\r"}));
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL);
}

TEST_F(ClipboardSessionTest, PastedTextIsTypedAndWithPasteMacrosOnlyKeyNamesAreReadNeverFunctions) {
  const std::string marker = Home().Path("started");
  // Holds a key name and a function call. If the call were carried out, touch would create the
  // marker file.
  const std::u16string text = u"a{Enter}{.ShellCmd(touch," + ql::Utf8ToUtf16(marker) + u")}";
  ASSERT_TRUE(PutClipboardText(text));
  // Drops anything typed earlier, so that what is gathered below comes from the paste.
  TakeTyped();
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  PastedChunks(1);
  std::u16string typedText;
  // The typed text may arrive in several pieces; each turn adds what has come since the last one.
  ASSERT_TRUE(RunUntil([&] { return (typedText += TakeTyped()).size() >= text.size(); }));
  EXPECT_EQ(typedText, text) << "typed as it stands";

  Set(u"ProcessPasteMacros", u"1");
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  PastedChunks(2);
  typedText.clear();
  // Waits for the 8 units of "a{key 1}", the letter and the 7 units that the fake shows for the
  // mapped key. What follows them is not compared.
  ASSERT_TRUE(RunUntil([&] { return (typedText += TakeTyped()).size() >= 8; }));
  EXPECT_EQ(typedText.substr(0, 8), u"a{key 1}") << "{Enter} names the emulation's key";
  EXPECT_FALSE(std::ifstream(marker).good()) << "clipboard text starts no program";
}

TEST_F(ClipboardSessionTest, ThePasteSettingsAreSavedAndLoadedWithTheConfiguration) {
  Set(u"PasteCharDelay", u"100");
  Set(u"PasteStart", u">");
  const std::u16string file = Home().WidePath("saved.qlc");
  ASSERT_EQ(Kernel().ConfigSaveAsW(Session(), file.c_str()), 0);
  const std::string saved = Home().ReadFile(Home().Path("saved.qlc"));
  const size_t section = saved.find("[Clipboard]");
  // The setting is searched from the section's heading onwards, so one written before it would not
  // count.
  ASSERT_NE(section, std::string::npos) << saved;
  EXPECT_NE(saved.find("PasteCharDelay=100", section), std::string::npos) << saved;

  // Overrides both settings made above: with the delays at 0 the two lines come as a single chunk,
  // and neither the old ">" nor a split into characters may remain.
  Home().WriteFile("other.qlc",
                   SessionFile() + "[Clipboard]\nPasteLineDelay=0\nPasteCharDelay=0\nPasteStart=\nPasteEOL=|\n");
  ASSERT_EQ(Kernel().ConfigLoadW(Session(), Home().WidePath("other.qlc").c_str()), 0);
  ASSERT_TRUE(PutClipboardText(u"a\r\nb"));
  ASSERT_EQ(Kernel().ClipboardPaste(Session()), 0);
  EXPECT_EQ(Texts(PastedChunks()), (std::vector<std::u16string>{u"a|b"})) << "the loaded settings";
}

TEST_F(ClipboardSessionTest, AnEmulationThatTakesTheTextItselfGetsNoTimedPaste) {
  // The first answer accepts the text, so the session has nothing left to type.
  setPasteAnswers_(TE_OK, TE_UNKNOWN_MSG);
  ASSERT_TRUE(PutClipboardText(u"taken"));
  EXPECT_EQ(Kernel().ClipboardPaste(Session()), 0);
  EXPECT_EQ(Pasted(false), u"taken");
  EXPECT_EQ(Kernel().CancelClipboardPaste(Session()), TE_FAIL) << "no paste runs";
  ASSERT_TRUE(PutClipboardText(u""));
  // The emulation declines again, so the failure below comes from the empty text and not from the
  // answer set before.
  setPasteAnswers_(TE_UNKNOWN_MSG, TE_UNKNOWN_MSG);
  EXPECT_EQ(Kernel().ClipboardPaste(Session()), TE_FAIL) << "an empty text";
}

}  // namespace
}  // namespace ql::gui::test
