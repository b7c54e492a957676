// The display and emulation exports as a host calls them, on a session fed
// by the fake emulation module: cells across the history and the screen,
// fields the module reports, the cursor's fallbacks, selection and search.
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "api/events.h"
#include "api/exports.h"
#include "api/kernelcallbacks.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "modulekerneltest.h"
#include "testing/fakemodule.h"
#include "text/utf16.h"

namespace ql::kernel::test {
namespace {

// Fixture for the whole suite: session is the handle a host passes to the exports, context the
// pointer the emulation module passes to the kernel. StartEmulation sets both; a test that writes
// its own configuration sets only session, so ModuleMessage and InsertField work only after
// StartEmulation.
class HostDisplay : public ModuleKernelTest {
 protected:
  // A session with the fake emulation only, its history on.
  void StartEmulation() {
    // The configuration has to exist before StartWith names it, and the module pointer can be
    // fetched only once the session has loaded the module. An ASSERT in here leaves only this
    // helper, which is why the tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    WriteConfig("display", "", "fakeemul.dll", "");
    ASSERT_EQ(Initialise(), TE_OK);
    session = StartWith("display");
    context = FakeModule("fakeemul.so").KernelSession();
    ASSERT_NE(context, nullptr);
    const BOOL on = 1;
    ASSERT_EQ(api.PropSetValueW(session, u"History", kPropBoolean, &on), TE_OK);
  }
  // The text travels as an address inside a 64-bit integer and callers pass temporaries, so the
  // pointer is good only until the call returns. A failed ASSERT here marks the test as failed but
  // does not stop it.
  void HostText(const std::string& text) {
    ASSERT_EQ(api.CustomMessage(session, testing::kFakeEmulHostText, 0, reinterpret_cast<uint64_t>(text.c_str())), TE_OK);
  }
  // A module message, as the emulation module sends it.
  int32_t ModuleMessage(uint32_t id, WPARAM wParam, void* record) {
    // Goes in through the kernel's module-side entry point, so it takes context where the host's
    // exports take session.
    return Bind<ExpQuillonMsgFn>("ExpQuillonMsg")(context, id, wParam, reinterpret_cast<LPARAM>(record));
  }
  // Row and column count from 0 here, and the record's own size must be filled in before sending.
  void InsertField(int32_t row, int32_t col, uint32_t fldAttr) {
    FieldInfoRecord record{};
    record.size = sizeof record;
    record.row = row;
    record.col = col;
    record.fldAttr = fldAttr;
    ASSERT_EQ(ModuleMessage(kDispMsgInsertField, 0, &record), 0);
  }
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
  // return void.
  DispImageInfoRecord ImageInfo() {
    DispImageInfoRecord info{sizeof info, 0, 0, 0};
    EXPECT_EQ(Call<decltype(&DispGetImageInfo)>("DispGetImageInfo", session, &info), TE_OK);
    return info;
  }
  // The text of `length` cells from (row, col), or the error code.
  std::u16string Read(int32_t row, int32_t col, uint64_t length, int32_t* result = nullptr) {
    // The buffer starts as question marks and is cut to the count the export reports, so a cell
    // that was counted but not written shows up as '?'. The return code is not checked here: a
    // caller that passes no result judges by the text alone.
    std::u16string text(length, u'?');
    std::vector<CellAttr> attrs(length);
    uint64_t count = 0;
    const int32_t code =
        Call<decltype(&DispReadDataW)>("DispReadDataW", session, row, col, text.data(), attrs.data(), length, &count);
    if (result) *result = code;
    return text.substr(0, count);
  }
  // Export supplies the signature and the arguments are deduced by value, then converted at the
  // call. A literal 0 therefore arrives as an int and cannot stand for a null pointer; pass
  // nullptr instead.
  template <typename Export, typename... Args>
  int32_t Call(const char* name, Args... args) {
    const auto function = Bind<Export>(name);
    EXPECT_NE(function, nullptr) << name;
    return function(args...);
  }

  uint64_t session = 0;
  void* context = nullptr;
};

// With SaveHistory on, the history outlives its session: the shutdown writes
// the history file, for the owner only, and the next session started from
// the same configuration shows the same lines.
TEST_F(HostDisplay, SavedHistoryComesBackInTheNextSessionFromTheSameFile) {
  WriteConfig("display", "", "fakeemul.dll", "");
  // Append mode keeps what WriteConfig has just put in the file and adds a section after it. The
  // stream is a temporary, so it is flushed and closed at the end of the statement, before
  // Initialise and StartWith run.
  std::ofstream(Home().Path(".config/Corvane/Quillon4/display.qlc"), std::ios::binary | std::ios::app)
      << "[Display]\r\nHistory=1\r\nSaveHistory=1\r\n";
  ASSERT_EQ(Initialise(), TE_OK);
  session = StartWith("display");
  // Each line ends in a line break, so 30 lines leave the cursor on a 31st row. With 24 rows on
  // the screen, 31 - 24 = 7 rows move into the history: L100 to L106.
  for (int line = 0; line < 30; ++line) HostText("L" + std::to_string(100 + line) + "\r\n");
  ASSERT_EQ(ImageInfo().historyLines, 7);
  ASSERT_EQ(ShutDown(session), TE_OK);
  const std::string file = Home().Path(".local/state/Corvane/Quillon4/history.qhf");
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0) << "no history file";
  // The mask drops the file type bits that st_mode also carries, leaving the permissions: read and
  // write for the owner, nothing for others.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Started without a second Initialise, as the kernel is still up; only the session was shut
  // down.
  session = StartWith("display");
  // Still 7 and not 30: the rows that were on the screen at shutdown, L107 onwards, do not join
  // the history, so row -1 is L106 as before.
  EXPECT_EQ(ImageInfo().historyLines, 7);
  EXPECT_EQ(Read(-7, 0, 4), u"L100");
  EXPECT_EQ(Read(-1, 0, 4), u"L106");
}

// A session file that names its history file by a path (absolute, or
// climbing out with "..") gets no history saved: the file it names keeps
// what it held, and the session ends as usual.
TEST_F(HostDisplay, ASessionFileCannotChooseWhereItsHistoryIsWritten) {
  // Both names in the loop lead to this file. The relative one climbs four levels from
  // .local/state/Corvane/Quillon4, where history files go, which ends in the home directory.
  const std::string bashrc = Home().WriteFile(".bashrc", "kept\n");
  ASSERT_EQ(Initialise(), TE_OK);
  for (const std::string& name : {bashrc, std::string("../../../../.bashrc")}) {
    SCOPED_TRACE(name);
    WriteConfig("display", "", "fakeemul.dll", "");
    std::ofstream(Home().Path(".config/Corvane/Quillon4/display.qlc"), std::ios::binary | std::ios::app)
        << "[Display]\r\nHistory=1\r\nSaveHistory=1\r\nHistoryFileName=" << name << "\r\n";
    session = StartWith("display");
    // Enough lines to push 7 into the history, so the shutdown has something it could save;
    // without them the check below would pass for the wrong reason.
    for (int line = 0; line < 30; ++line) HostText("L" + std::to_string(100 + line) + "\r\n");
    ASSERT_EQ(ShutDown(session), TE_OK);
    // EXPECT keeps the loop going, so the second name is tried even when the first one fails, and
    // the trace tells which it was.
    EXPECT_EQ(ql::testing::TempHome::ReadFile(bashrc), "kept\n");
  }
}

// Rows are addressed on one scale: 0 is the top of the screen, -1 the newest history row and, with
// 7 rows kept, -7 the oldest.
TEST_F(HostDisplay, ReadDataRunsFromTheHistoryIntoTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  for (int line = 0; line < 30; ++line) HostText("L" + std::to_string(100 + line) + "\r\n");
  const DispImageInfoRecord info = ImageInfo();
  ASSERT_EQ(info.historyLines, 7) << "24 rows of the emulation, 31 rows written";
  EXPECT_EQ(Read(-7, 0, 4), u"L100");
  // Cells run on from row to row without a separator: columns 78 and 79 of row -1 are the blanks
  // after L106, and the other four cells are the start of row 0.
  EXPECT_EQ(Read(-1, 78, 6), u"  L107");
  // Asking for too much is not an error; the read is clipped. With 24 rows of 80 columns that
  // makes (24 + 7) * 80 = 2480 cells.
  const std::u16string all = Read(-7, 0, 100000);
  EXPECT_EQ(all.size(), static_cast<size_t>((info.rows + 7) * info.columns)) << "stops after the last screen row";
  int32_t result = 0;
  // The nearest rows outside on either side: one before the oldest history row and one past the
  // last screen row.
  for (int32_t row : {-8, info.rows}) {
    EXPECT_EQ(Read(row, 0, 1, &result), u"");
    EXPECT_EQ(result, TE_COORD_OUT_OF_RANGE) << row;
  }
  // A column equal to the width is refused, not carried over to the start of the next row.
  EXPECT_EQ(Read(0, info.columns, 1, &result), u"");
  EXPECT_EQ(result, TE_COORD_OUT_OF_RANGE);

  std::string narrow(6, '?');
  uint64_t required = 0;
  // The narrow variant reads the same six cells across the border, and shows that the attribute
  // buffer may be null.
  EXPECT_EQ(
      Call<decltype(&DispReadDataM)>("DispReadDataM", session, -1, 78, narrow.data(), nullptr, uint64_t{6}, &required),
      TE_OK);
  EXPECT_EQ(narrow, "  L107");
  EXPECT_EQ(required, 6u);

  uint8_t lineAttrs[40] = {};
  uint64_t count = 0;
  // Line attributes exist for screen rows only: 40 are asked for from row 20 and the count is
  // clipped to the rows left, 4 of 24, while row -1 is refused although the history has it.
  EXPECT_EQ(Call<decltype(&DispReadLineAttrs)>("DispReadLineAttrs", session, 20, lineAttrs, uint64_t{40}, &count),
            TE_OK);
  EXPECT_EQ(count, static_cast<uint64_t>(info.rows - 20));
  EXPECT_EQ(Call<decltype(&DispReadLineAttrs)>("DispReadLineAttrs", session, -1, lineAttrs, uint64_t{40}, &count),
            TE_COORD_OUT_OF_RANGE);

  EXPECT_EQ(Call<decltype(&DispClear)>("DispClear", session, uint32_t{2}), TE_OK);
  EXPECT_EQ(ImageInfo().historyLines, 0);
}

TEST_F(HostDisplay, FieldListCountsEveryFieldAndWritesWhatFits) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  const auto list = Bind<decltype(&DispGetFieldList)>("DispGetFieldList");
  // Starts at 99 so that the 0 checked below must have been written by the call.
  uint64_t total = 99;
  EXPECT_EQ(list(session, 0, nullptr, 0, &total), TE_OK);
  EXPECT_EQ(total, 0u);
  // Inserted out of order on purpose: the list comes back sorted by position. Each attribute is
  // 0x20 plus the position, so a field can be told by its attribute alone.
  for (int32_t pos : {50, 10, 90}) InsertField(pos / 80, pos % 80, 0x20 + pos);
  // A null buffer of size 0 is a way to ask for the count. It returns TE_BUFFTOOSMALL as soon as
  // there is a field, and TE_OK only when there is none, as above.
  EXPECT_EQ(list(session, 0, nullptr, 0, &total), TE_BUFFTOOSMALL);
  EXPECT_EQ(total, 3u);
  FieldRecord fields[3] = {};
  // With room for two of three, the first two are written in order and the call still reports the
  // buffer as too small.
  EXPECT_EQ(list(session, 0, fields, 2, &total), TE_BUFFTOOSMALL);
  EXPECT_EQ(fields[1].startColumn, 50);
  EXPECT_EQ(fields[2].length, 0) << "not written";
  EXPECT_EQ(list(session, 0, fields, 3, &total), TE_OK);
  // Position 90 is row 1, column 10. A field runs up to the next field, and the last one to the
  // end of the screen: 24 * 80 - 90 = 1830 cells.
  EXPECT_EQ(std::make_tuple(fields[2].startRow, fields[2].startColumn, fields[2].fieldAttribute, fields[2].length),
            std::make_tuple(1, 10, 0x20u + 90, 1830));

  // With an attribute cell the text starts one cell later, unless the
  // flags keep it.
  FieldOptionsRecord options{8, 1, 0, 0, 0};
  ASSERT_EQ(ModuleMessage(kDispMsgFieldOptions, 1, &options), 0);
  // The first field covers columns 10 to 49, 40 cells. Its attribute cell now takes column 10,
  // which leaves 39 cells from 11. This export has no flags argument, so it cannot ask for the
  // other form.
  EXPECT_EQ(Call<decltype(&EmGetFieldList)>("EmGetFieldList", session, fields, uint64_t{3}, &total), TE_OK);
  EXPECT_EQ(std::make_tuple(fields[0].startColumn, fields[0].length), std::make_tuple(11, 39));
  // Flag 2 keeps the attribute cell in the field, giving column 10 and 40 cells again.
  EXPECT_EQ(list(session, 2, fields, 3, &total), TE_OK);
  EXPECT_EQ(std::make_tuple(fields[0].startColumn, fields[0].length), std::make_tuple(10, 40));

  const auto getField = Bind<decltype(&DispGetField)>("DispGetField");
  FieldRecord field{};
  // The second argument selects the field. Selectors 1 and 3 find one here, while 2 and 4 have
  // nothing to point at and answer with TE_NO_FIELD.
  EXPECT_EQ(getField(session, 1, 2, &field, 0), TE_OK);
  EXPECT_EQ(field.startRow, 1);
  EXPECT_EQ(getField(session, 2, 2, &field, 0), TE_NO_FIELD);
  EXPECT_EQ(getField(session, 3, 2, &field, 0), TE_OK);
  EXPECT_EQ(field.startColumn, 50);
  EXPECT_EQ(getField(session, 4, 2, &field, 0), TE_NO_FIELD);
  EXPECT_EQ(getField(session, 0, 2, nullptr, 0), TE_NULLPOINTERACCESS);
  EXPECT_EQ(Call<decltype(&EmGetField)>("EmGetField", session, &field, 0), TE_OK);
  EXPECT_EQ(field.startColumn, 11);

  // Any cell of a field finds it: column 60 lies in the field that starts at 50 and runs on into
  // row 1. Column 5 comes before the first field and belongs to none.
  EXPECT_EQ(Call<decltype(&DispGetFieldAt)>("DispGetFieldAt", session, 0, 60, 2, &field), TE_OK);
  EXPECT_EQ(field.fieldAttribute, 0x20u + 50);
  EXPECT_EQ(Call<decltype(&EmGetFieldAt)>("EmGetFieldAt", session, 0, 5, &field), TE_NO_FIELD);
  EXPECT_EQ(Call<decltype(&DispGetFieldAt)>("DispGetFieldAt", session, 0, 5, 0, nullptr), TE_NULLPOINTERACCESS);
}

TEST_F(HostDisplay, FieldTextComesFromTheDisplayWhenTheModuleDoesNotAnswer) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  InsertField(0, 10, 0);
  InsertField(0, 30, 0);
  // This export counts from 1, so the cursor lands on row 0, column 11, one cell into the field
  // that starts at 10. That is why the field's text begins with a blank.
  ASSERT_EQ(Call<decltype(&EmSetCursorPos)>("EmSetCursorPos", session, 1, 12), TE_OK);
  HostText("Smith");
  char16_t text[40] = {};
  CellAttr attrs[40] = {};
  uint64_t count = 0;
  const auto read = Bind<decltype(&DispReadFieldDataW)>("DispReadFieldDataW");
  // Column 15 is in the middle of the field, yet the whole field is read from its start: columns
  // 10 to 29, 20 cells.
  EXPECT_EQ(read(session, 0, 15, 0, text, attrs, 40, &count), TE_OK);
  EXPECT_EQ(count, 20u);
  EXPECT_EQ(std::u16string(text, 8), u" Smith  ");
  EXPECT_EQ(attrs[1], (CellAttr{0, 0, 7}));
  // When the buffer is too small the count is the length needed, 20, not the number of cells
  // written, so a host can allocate and call again.
  EXPECT_EQ(read(session, 0, 15, 0, text, attrs, 3, &count), TE_BUFFTOOSMALL);
  EXPECT_EQ(count, 20u);
  EXPECT_EQ(read(session, 0, 5, 0, text, attrs, 3, &count), TE_NO_FIELD);
  std::string narrow(4, '?');
  EXPECT_EQ(Call<decltype(&DispReadFieldDataM)>("DispReadFieldDataM", session, 0, 12, 0, narrow.data(), nullptr,
                                                uint64_t{4}, &count),
            TE_BUFFTOOSMALL);
  // A short buffer is still filled as far as it goes, even though the call returns an error.
  EXPECT_EQ(narrow, " Smi");
  EXPECT_EQ(Call<decltype(&EmReadFieldData)>("EmReadFieldData", session, 0, 10, text, nullptr, uint64_t{40}, &count),
            TE_OK);
  EXPECT_EQ(std::u16string(text, 6), u" Smith");

  // Writing is the module's alone.
  EXPECT_EQ(Call<decltype(&DispWriteFieldDataW)>("DispWriteFieldDataW", session, 0, 10, uint32_t{0}, u"x", uint64_t{1},
                                                 uint64_t{0}),
            TE_NOT_SUPPORTED);
  // Null text with a length of 5 is rejected as a bad parameter before the question of module
  // support comes up, hence a different code from the call above.
  EXPECT_EQ(Call<decltype(&DispWriteFieldDataM)>("DispWriteFieldDataM", session, 0, 10, uint32_t{0},
                                                 static_cast<const char*>(nullptr), uint64_t{5}, uint64_t{0}),
            TE_INVALID_PARAM);
  EXPECT_EQ(Call<decltype(&EmWriteFieldData)>("EmWriteFieldData", session, 0, 10, u"x", uint64_t{1}, uint64_t{0}),
            TE_NOT_SUPPORTED);
}

// Two ways of counting meet in this test: the Em exports count rows and columns from 1, the Disp
// exports from 0. Position (3, 5) of one is (2, 4) of the other, and (10, 20) set through the
// display reads back as (11, 21).
TEST_F(HostDisplay, EmulationCursorFallsBackToNothing) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  const auto emGet = Bind<decltype(&EmGetCursorPos)>("EmGetCursorPos");
  const auto dispGet = Bind<decltype(&DispGetCursorPos)>("DispGetCursorPos");
  const auto dispSet = Bind<decltype(&DispSetCursorPos)>("DispSetCursorPos");
  int32_t row = 0, col = 0;
  uint32_t displayRow = 0, displayCol = 0;
  ASSERT_EQ(Call<decltype(&EmSetCursorPos)>("EmSetCursorPos", session, 3, 5), TE_OK);
  EXPECT_EQ(emGet(session, &row, &col), TE_OK);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(3, 5)) << "the module's own cursor";
  EXPECT_EQ(dispGet(session, &displayRow, &displayCol), TE_OK);
  EXPECT_EQ(std::make_pair(displayRow, displayCol), std::make_pair(2u, 4u));
  EXPECT_EQ(dispSet(session, 10, 20), TE_OK);
  EXPECT_EQ(emGet(session, &row, &col), TE_OK);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(11, 21));
  EXPECT_EQ(dispSet(session, ImageInfo().rows, 0), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(dispSet(session, 0, -1), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(emGet(session, nullptr, &col), TE_NULLPOINTERACCESS);

  // From here on the session answers as one without an emulation module; EmReset says so with
  // TE_NOMODULE. The other codes differ by export, TE_NOT_SUPPORTED or TE_FAIL, and each is pinned
  // as a host would see it.
  ASSERT_EQ(api.LoadEmModuleW(session, u""), TE_OK);
  // Set to 7 so that the zeros checked next are known to be written by the failing call.
  row = col = 7;
  EXPECT_EQ(emGet(session, &row, &col), TE_NOT_SUPPORTED);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(0, 0)) << "neither message answered";
  EXPECT_EQ(dispSet(session, 1, 1), TE_NOT_SUPPORTED);
  EXPECT_EQ(Call<decltype(&EmSetCursorPos)>("EmSetCursorPos", session, 1, 1), TE_NOT_SUPPORTED);
  EXPECT_EQ(Call<decltype(&EmReset)>("EmReset", session), TE_NOMODULE);
  EXPECT_EQ(Call<decltype(&EmPasteUndo)>("EmPasteUndo", session), TE_NOT_SUPPORTED);
  EXPECT_EQ(Call<decltype(&EmSelectLightPenField)>("EmSelectLightPenField", session, 1u, 1u), TE_NOT_SUPPORTED);
  char16_t state[2] = {};
  EXPECT_EQ(Call<decltype(&EmGetKeyboardState)>("EmGetKeyboardState", session, state), TE_FAIL);
  uint64_t value = 5;
  EXPECT_EQ(Call<decltype(&EmGetStatusMsg)>("EmGetStatusMsg", session, 1, static_cast<void*>(nullptr), uint64_t{0}, 0u,
                                            &value),
            TE_FAIL);
  // Unlike the cursor position above, the caller's value is left alone on failure.
  EXPECT_EQ(value, 5u);
  EXPECT_EQ(Call<decltype(&EmSetStatusMsg)>("EmSetStatusMsg", session, 1, uint64_t{1}, uint64_t{2}, uint64_t{3}),
            TE_FAIL);
  uint64_t written = 0;
  EXPECT_EQ(Call<decltype(&EmWriteData)>("EmWriteData", session, 1, 1, u"ab", uint64_t{2}, uint64_t{0}, &written),
            TE_NOT_SUPPORTED);
}

TEST_F(HostDisplay, TheModulesOwnAnswersComeFirst) {
  WriteConfig("answering", "", "answeringemul.dll", "");
  ASSERT_EQ(Initialise(), TE_OK);
  session = StartWith("answering");
  const FakeModule module("answeringemul.so");
  using ReceivedFn = uint32_t (*)(int32_t*, int32_t*, uint64_t*, uint64_t*, char16_t*, uint64_t);
  // The module keeps a record of the last message it was sent; this export returns the message's
  // number and copies out what came with it.
  const auto received = reinterpret_cast<ReceivedFn>(module.Export("AnsweringEmulReceived"));
  ASSERT_NE(received, nullptr) << ql::Utf16ToUtf8(LastError(session).second);
  int32_t row = 0, col = 0;
  uint64_t value = 0, length = 0;
  char16_t sent[8] = {};
  // Writes into the same row, col and value that the exports under test fill in, so an export's
  // results must be checked before last() is called.
  const auto last = [&] { return received(&row, &col, &value, &length, sent, 8); };

  EXPECT_EQ(Call<decltype(&EmGetCursorPos)>("EmGetCursorPos", session, &row, &col), TE_OK);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(1, 1)) << "the display's cursor, counted from 1";
  EXPECT_EQ(last(), 8424u);
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(1, 1));

  char16_t text[10] = {};
  CellAttr attrs[10] = {};
  uint64_t count = 0;
  EXPECT_EQ(Call<decltype(&EmReadData)>("EmReadData", session, 0, 2, text, attrs, uint64_t{10}, &count), TE_OK);
  EXPECT_EQ(std::u16string(text, 5), u"cells");
  EXPECT_EQ(count, 10u) << "the count asked for";
  EXPECT_EQ(last(), 8425u);
  // The attribute buffer reaches the module as an address in value, and the size asked for as
  // length.
  EXPECT_EQ(std::make_tuple(row, col, value, length),
            std::make_tuple(0, 2, reinterpret_cast<uint64_t>(attrs), uint64_t{10}));
  EXPECT_EQ(
      Call<decltype(&DispReadFieldDataW)>("DispReadFieldDataW", session, 4, 5, 0, text, attrs, uint64_t{3}, &count),
      TE_OK);
  EXPECT_EQ(std::u16string(text, 3), u"fie");
  EXPECT_EQ(count, 3u) << "the module's length";

  EXPECT_EQ(Call<decltype(&DispWriteFieldDataW)>("DispWriteFieldDataW", session, 1, 2, uint32_t{0}, u"abc", uint64_t{3},
                                                 uint64_t{77}),
            TE_OK);
  EXPECT_EQ(last(), 8428u);
  EXPECT_EQ(std::make_tuple(row, col, value, std::u16string(sent)), std::make_tuple(1, 2, uint64_t{77}, u"abc"));
  // The narrow text reaches the module as UTF-16 through the same message as the wide variant. The
  // length of 3 cuts "xyz!" to "xyz"; the terminator is not looked for.
  EXPECT_EQ(Call<decltype(&DispWriteFieldDataM)>("DispWriteFieldDataM", session, 1, 2, uint32_t{0}, "xyz!", uint64_t{3},
                                                 uint64_t{5}),
            TE_OK);
  EXPECT_EQ(last(), 8428u);
  EXPECT_EQ(std::u16string(sent), u"xyz") << "the length's bytes";
  uint64_t written = 0;
  EXPECT_EQ(Call<decltype(&EmWriteData)>("EmWriteData", session, 3, 4, u"hi", uint64_t{2}, uint64_t{9}, &written),
            TE_OK);
  EXPECT_EQ(written, 2u);
  EXPECT_EQ(last(), 8426u);
  EXPECT_EQ(std::make_tuple(row, col, value, std::u16string(sent)), std::make_tuple(3, 4, uint64_t{9}, u"hi"));
  // Attributes alone, without text.
  CellAttr colours[2] = {{0, 1, 14}, {0, 2, 15}};
  EXPECT_EQ(Call<decltype(&EmWriteData)>("EmWriteData", session, 5, 6, static_cast<const char16_t*>(nullptr),
                                         uint64_t{2}, reinterpret_cast<uint64_t>(colours), &written),
            TE_OK);
  EXPECT_EQ(last(), 8426u);
  EXPECT_EQ(std::make_tuple(row, col, value, length),
            std::make_tuple(5, 6, reinterpret_cast<uint64_t>(colours), uint64_t{2}));
  EXPECT_EQ(Call<decltype(&EmWriteData)>("EmWriteData", session, 5, 6, static_cast<const char16_t*>(nullptr),
                                         uint64_t{2}, uint64_t{0}, &written),
            TE_INVALID_PARAM)
      << "neither text nor attributes";

  char16_t state[2] = {};
  EXPECT_EQ(Call<decltype(&EmGetKeyboardState)>("EmGetKeyboardState", session, state), TE_OK);
  int32_t keyboard = 0;
  // The state is one 32-bit number laid over two char16_t units; memcpy reads it without breaking
  // the aliasing rules.
  std::memcpy(&keyboard, state, sizeof keyboard);
  EXPECT_EQ(keyboard, 3);
  uint64_t answer = 0;
  EXPECT_EQ(Call<decltype(&EmGetStatusMsg)>("EmGetStatusMsg", session, 7, static_cast<void*>(nullptr), uint64_t{20}, 5u,
                                            &answer),
            TE_OK);
  EXPECT_EQ(answer, 40u) << "what the module left in the third value";
  EXPECT_EQ(last(), 8430u);
  // The module's record holds the first argument as row and the sum of the other values: 20 + 5 =
  // 25 here, and 1 + 2 + 3 = 6 for EmSetStatusMsg below.
  EXPECT_EQ(std::make_pair(row, value), std::make_pair(7, uint64_t{25}));
  EXPECT_EQ(Call<decltype(&EmSetStatusMsg)>("EmSetStatusMsg", session, 8, uint64_t{1}, uint64_t{2}, uint64_t{3}),
            TE_OK);
  EXPECT_EQ(last(), 8431u);
  EXPECT_EQ(std::make_pair(row, value), std::make_pair(8, uint64_t{6}));
  EXPECT_EQ(Call<decltype(&EmPasteUndo)>("EmPasteUndo", session), TE_OK);
  EXPECT_EQ(last(), 8453u);
  EXPECT_EQ(Call<decltype(&EmReset)>("EmReset", session), TE_OK);
}

TEST_F(HostDisplay, EmReadDataReadsTheDisplayWhenTheModuleDoesNot) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  HostText("hello");
  const auto read = Bind<decltype(&EmReadData)>("EmReadData");
  char16_t text[5] = {};
  uint64_t count = 0;
  EXPECT_EQ(read(session, 0, 1, text, nullptr, 4, &count), TE_OK);
  EXPECT_EQ(std::u16string(text, 4), u"ello");
  EXPECT_EQ(count, 4u);
  const DispImageInfoRecord info = ImageInfo();
  // Two cells remain before the end of the screen and three are asked for. Where DispReadDataW
  // would clip the read, this export refuses it whole.
  EXPECT_EQ(read(session, info.rows - 1, info.columns - 2, text, nullptr, 3, &count), TE_COORD_OUT_OF_RANGE);
  EXPECT_EQ(read(session, -1, 0, text, nullptr, 1, &count), TE_COORD_OUT_OF_RANGE);
  // The largest possible count with a null buffer: the range is checked first, so the buffer is
  // never touched.
  EXPECT_EQ(read(session, 0, 0, nullptr, nullptr, ~uint64_t{0}, &count), TE_COORD_OUT_OF_RANGE);
}

TEST_F(HostDisplay, SelectionIsSetReadBackAndReported) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  EventRecorder recorder;
  // Listening starts before the first selection, otherwise its event would be lost and the indexes
  // below would shift.
  ASSERT_EQ(recorder.Listen(api, session, NEV_TEXTSELECT), TE_OK);
  const auto selectRegion = Bind<decltype(&DispSelectRegion)>("DispSelectRegion");
  const auto getSelect = Bind<decltype(&DispGetSelect)>("DispGetSelect");
  // The ends are given in reverse, (2, 5) before (1, 3). Reading back shows them put in order, the
  // upper end first.
  DispSelectionRecord record{24, 2, 5, 1, 3, 2};
  EXPECT_EQ(selectRegion(session, &record), TE_OK);
  DispSelectionRecord read{24, 0, 0, 0, 0, 0};
  EXPECT_EQ(getSelect(session, &read), TE_OK);
  EXPECT_EQ(std::make_tuple(read.firstRow, read.firstColumn, read.lastRow, read.lastColumn, read.kind),
            std::make_tuple(1, 3, 2, 5, 2));
  record.Size = 20;
  EXPECT_EQ(selectRegion(session, &record), TE_PARAM_SIZE_ERROR);
  EXPECT_EQ(selectRegion(session, nullptr), TE_NULLPOINTERACCESS);
  // The size has to match exactly: 28 is refused here just as 20 was above, so the right value,
  // 24, is put back before the next read.
  read.Size = 28;
  EXPECT_EQ(getSelect(session, &read), TE_PARAM_SIZE_ERROR);
  EXPECT_EQ(Call<decltype(&DispSelect)>("DispSelect", session, 0), TE_OK);
  read.Size = 24;
  EXPECT_EQ(getSelect(session, &read), TE_OK);
  EXPECT_EQ(read.kind, 0);
  // Events are delivered while the test pumps, so it waits for both. wParam is 1 when a selection
  // was made and 0 when it was removed.
  ASSERT_TRUE(PumpUntil([&] { return recorder.events.size() >= 2; }));
  EXPECT_EQ(recorder.events[0].wParam, 1u);
  EXPECT_EQ(recorder.events[1].wParam, 0u);
}

TEST_F(HostDisplay, TheModulesSelectionEndsReachTheDisplay) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  // No member starts as 0, so the 0 found in mode afterwards is the kernel's answer. The call
  // writes into the module's record, which is why it is filled again before the next message.
  CoordinateRecord record{sizeof record, 1, 2, 3, 4, 5};
  EXPECT_EQ(ModuleMessage(kDispMsgSelectionStart, 0, &record), TE_OK);
  EXPECT_EQ(std::make_tuple(record.mode, record.row1, record.col1), std::make_tuple(0, 4, 5))
      << "the module does not adjust it";
  record = {sizeof record, 1, 2, 3, 4, 5};
  EXPECT_EQ(ModuleMessage(kDispMsgSelectionEnd, 0, &record), TE_FAIL);
  // A wrong size and a null record both give the module a plain TE_FAIL, not the specific codes
  // the host's exports return.
  record.size = 20;
  EXPECT_EQ(ModuleMessage(kDispMsgSelectionStart, 0, &record), TE_FAIL);
  EXPECT_EQ(ModuleMessage(kDispMsgSelectionEnd, 0, nullptr), TE_FAIL);
}

TEST_F(HostDisplay, FindSelectsWhatItFinds) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  HostText("one two\r\nthree TWO\r\n");
  const auto find = Bind<decltype(&DispFind)>("DispFind");
  // Kept in a named variable because the record holds only a pointer to it, which must stay valid
  // through all the searches.
  const std::u16string text = u"two";
  DispFindRecord record{sizeof record, text.c_str(), -1, 0x04, 0, 4, 0, 0, 0, 0, 0};
  EXPECT_EQ(find(session, &record), TE_OK);
  // The match starts at column 4 and is three characters long, so the search position moves to 7.
  // Passing the same record again goes on from there and finds TWO in row 1, column 6.
  EXPECT_EQ(std::make_tuple(record.found, record.foundRow, record.foundColumn, record.startColumn),
            std::make_tuple(1, 0, 4, 7));
  EXPECT_EQ(find(session, &record), TE_OK) << "continuing";
  EXPECT_EQ(std::make_tuple(record.found, record.foundRow, record.foundColumn), std::make_tuple(1, 1, 6));
  DispSelectionRecord selection{24, 0, 0, 0, 0, 0};
  EXPECT_EQ(Call<decltype(&DispGetSelect)>("DispGetSelect", session, &selection), TE_OK);
  // The match becomes the selection, and its last column is inclusive: 6 to 8 for three
  // characters.
  EXPECT_EQ(std::make_tuple(selection.firstRow, selection.firstColumn, selection.lastColumn, selection.kind),
            std::make_tuple(1, 6, 8, 1));
  record.flags = 0x04 | 0x10;
  // A search without a match still returns TE_OK; only found tells the two apart.
  EXPECT_EQ(find(session, &record), TE_OK);
  EXPECT_EQ(record.found, 0) << "exact case: no further match";
  record.Size = 48;
  EXPECT_EQ(find(session, &record), TE_WRONGSIZE);
  EXPECT_EQ(find(session, nullptr), TE_NULLPOINTERACCESS);
  record.Size = sizeof record;
  record.length = 0;
  // Preset to 1 so that the 0 below shows the call resets it even when there is nothing to look
  // for.
  record.found = 1;
  EXPECT_EQ(find(session, &record), TE_OK) << "an empty text finds nothing";
  EXPECT_EQ(record.found, 0);
}

TEST_F(HostDisplay, CursorStyleAndImageInfo) {
  ASSERT_NO_FATAL_FAILURE(StartEmulation());
  EXPECT_EQ(Call<decltype(&DispSetCursorStyle)>("DispSetCursorStyle", session, 2u, 3u), TE_OK);
  int32_t shape = 0, flags = 0;
  EXPECT_EQ(Call<decltype(&DispGetCursorStyle)>("DispGetCursorStyle", session, &shape, &flags), TE_OK);
  EXPECT_EQ(std::make_pair(shape, flags), std::make_pair(2, 3));
  EXPECT_EQ(Call<decltype(&DispGetCursorStyle)>("DispGetCursorStyle", session, &shape, nullptr), TE_NULLPOINTERACCESS);
  DispImageInfoRecord info{12, 0, 0, 0};
  EXPECT_EQ(Call<decltype(&DispGetImageInfo)>("DispGetImageInfo", session, &info), TE_PARAM_SIZE_ERROR);
  // The record still has the wrong size from the call before, yet the answer is about the handle:
  // the session is looked up before the record is examined.
  EXPECT_EQ(Call<decltype(&DispGetImageInfo)>("DispGetImageInfo", session + 1000, &info), TE_INVALID_HANDLE);
  EXPECT_EQ(ImageInfo().columns, 80);
}

}  // namespace
}  // namespace ql::kernel::test
