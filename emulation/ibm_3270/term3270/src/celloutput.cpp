// Host characters to display characters and back, the writing of cell runs
// to the kernel display with double-byte characters, the local print of
// the screen, NVT key output, the code tables the kernel asks for and the
// diagnostic code-table screen.
#include <algorithm>
#include <cstdio>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "framework/kernelerrors.h"
#include "ibm3270/codepagerecords.h"
#include "term3270/em3270.h"

namespace ql::ibm3270 {

namespace {

// Shown for a double-byte host code that has no character.
constexpr char16_t kUndefinedDoubleByte = 0x30FB;
constexpr char16_t kYenSign = 0xA5;
// NVT key kinds: a character, and the two kinds that send CR LF.
constexpr int32_t kNvtCharacter = 0;
constexpr int32_t kNvtReturn = 1;
constexpr int32_t kNvtEnter = 2;

}  // namespace

// Answers 0 while no code tables are set, so callers need no check of their own.
uint16_t Em3270::DisplayCharacterOf(uint16_t host) const {
  const CodeTables* tables = Tables();
  return tables ? tables->hostToUnicode[host] : 0;
}

// The way back from DisplayCharacterOf, also 0 without tables. Substitutions are made on the
// display character before the lookup, so a backslash mapped to the yen sign gets the yen sign's
// host code, not its own.
uint16_t Em3270::HostCharacterOf(uint16_t display) const {
  const CodeTables* tables = Tables();
  if (!tables) return 0;
  const Term3270Settings& s = settings3270_;
  if (s.MapBackslashToYen && IsJapaneseCodePage(s.DBCSCodePage) && display == u'\\') display = kYenSign;
  if (display >= u'a' && display <= u'z' && s.DBCSCodePage == 100930 && s.DBCSPrimaryCodePage == 930) {
    display = static_cast<uint16_t>(display - u'a' + u'A');
  }
  return tables->unicodeToHost[display];
}

// A host code above 0xFF needs two bytes, and that alone marks the character as double-byte.
// Double-byte support must be on and the code page Japanese, otherwise the answer is false
// whatever the tables hold.
bool Em3270::IsDoubleByteDisplayChar(uint16_t display) const {
  const CodeTables* tables = Tables();
  return tables && settings3270_.DBCSEnabled && IsJapaneseCodePage(settings3270_.DBCSCodePage) &&
         tables->unicodeToHost[display] > 0xFF;
}

// Writes firstByte and code only when it answers true. For host code 0x4481 firstByte becomes
// 0x44, while code keeps both bytes.
bool Em3270::DoubleByteHostCode(uint16_t display, uint8_t& firstByte, uint16_t& code) const {
  const CodeTables* tables = Tables();
  if (!tables || tables->unicodeToHost[display] <= 0xFF) return false;
  code = tables->unicodeToHost[display];
  firstByte = static_cast<uint8_t>(code >> 8);
  return true;
}

// The text lives in charText_, so the next call overwrites it. Only the low byte of the display
// character is kept, and codes below 0x20 take caret form: 0x0D is shown as ^M, since 0x0D + 0x40
// is 0x4D.
const char* Em3270::CharText(uint16_t host) {
  const auto shown = static_cast<uint8_t>(DisplayCharacterOf(host));
  charText_[0] = shown < 0x20 ? '^' : ' ';
  charText_[1] = static_cast<char>(shown < 0x20 ? shown + 0x40 : shown);
  charText_[2] = 0;
  return charText_;
}

// Cuts the region into stretches of single-byte and double-byte cells by their marks and writes
// each with the matching writer. Without marks, or with double-byte support off, the region goes
// out in one call.
void Em3270::WriteCellRun(int32_t startRow, int32_t startColumn, int32_t endRow, int32_t endColumn,
                          const char16_t* characters, const CellAttr* attributes, const uint8_t* marks) {
  if (!settings3270_.DBCSEnabled || !marks) {
    Screen().WriteCells({startRow, startColumn}, {endRow, endColumn}, characters, attributes);
    return;
  }
  const int32_t columns = ScreenColumns();
  // Both ends are included. With 80 columns, row 2 column 70 to row 3 column 9 gives 80 - 70 + 9 +
  // 1 = 20 cells.
  int32_t count = (endRow - startRow) * columns - startColumn + endColumn + 1;
  bool rightHalf = false;
  // A region that begins on a right half needs the left half to build the character, so the three
  // arrays must hold a valid element just before the ones passed in.
  if (count > 0 && marks[0] == kSecondHalf) {
    // The character starts in the cell before the region.
    --characters, --attributes, --marks;
    ++count;
    rightHalf = true;
  }
  int32_t row = startRow;
  int32_t column = startColumn;
  while (count > 0) {
    const bool doubleByte = marks[0] != kSingleByte;
    int32_t n = 1;
    while (n < count && (marks[n] != kSingleByte) == doubleByte) ++n;
    // The borrowed left half is counted in n but is not written to the screen, so it does not move
    // the end. From column 78 of 80, five cells end at 82, which is column 2 of the next row.
    const int32_t last = column + n - 1 - (rightHalf ? 1 : 0);
    const int32_t runEndRow = row + last / columns;
    const int32_t runEndColumn = last % columns;
    if (doubleByte) {
      WriteDoubleByteRun(row, column, runEndRow, runEndColumn, n, characters, attributes, rightHalf);
    } else {
      Screen().WriteCells({row, column}, {runEndRow, runEndColumn}, characters, attributes);
    }
    // Only the first stretch can begin on a borrowed cell.
    rightHalf = false;
    characters += n, attributes += n, marks += n;
    count -= n;
    // Steps to the cell after the stretch: after column 79 of 80 comes column 0 of the next row.
    row = runEndRow + (runEndColumn + 1) / columns;
    column = (runEndColumn + 1) % columns;
  }
}

// Builds one display character from the low bytes of each pair of cells and stores it in both,
// flagged as left and right half. The result is put together in the shared work buffers, so
// nothing is written without them.
void Em3270::WriteDoubleByteRun(int32_t startRow, int32_t startColumn, int32_t endRow, int32_t endColumn,
                                int32_t count, const char16_t* characters, const CellAttr* attributes,
                                bool startsOnRightHalf) {
  const CodeTables* tables = Tables();
  if (!tables || !HasWorkBuffers() || count <= 0) return;
  // One cell is held back because an odd count still stores a whole pair, one element past count.
  count = std::min<int32_t>(count, static_cast<int32_t>(kScreenCells) - 1);
  char16_t* const shownChars = buffers_.DbcsChars();
  uint8_t* const rawBytes = buffers_.DbcsRawBytes();
  CellAttr* const shownAttrs = buffers_.DbcsAttrs();
  for (int32_t k = 0; k < count; k += 2) {
    const auto first = static_cast<uint8_t>(characters[k]);
    // A run of odd length has no right half for its last character; a zero byte stands in, so the
    // arrays are not read past the run.
    const auto second = k + 1 < count ? static_cast<uint8_t>(characters[k + 1]) : uint8_t{0};
    const uint16_t code = static_cast<uint16_t>(first << 8 | second);
    rawBytes[k] = first;
    rawBytes[k + 1] = second;
    // The Shift-JIS table tells whether the code is assigned. Code 0 is let through, so a pair of
    // nulls shows its own table entry and not the mark for undefined characters.
    const char16_t shown =
        tables->hostToShiftJis[code] == 0 && code != 0 ? kUndefinedDoubleByte : tables->hostToUnicode[code];
    CellAttr left = attributes[k];
    left.flags |= kCellDoubleWidth;
    // The right half copies the left half's attribute, so a character cannot change colour in its
    // middle.
    CellAttr right = left;
    right.flags |= kCellRightHalf;
    shownChars[k] = shownChars[k + 1] = shown;
    shownAttrs[k] = left;
    shownAttrs[k + 1] = right;
  }
  // When the region starts on a right half, the pair was built whole and its left half is now left
  // out of the write.
  const int32_t skip = startsOnRightHalf ? 1 : 0;
  Screen().WriteCells({startRow, startColumn}, {endRow, endColumn}, shownChars + skip, shownAttrs + skip);
}

// Sends the screen to the printer row by row, between one open and one close call. It answers true
// even when the row buffers are missing and nothing is printed.
bool Em3270::PrintVisibleScreen() {
  const TKernelInterface& kernel = Session().Kernel();
  char16_t* const rowChars = buffers_.RowChars();
  CellAttr* const rowAttrs = buffers_.RowAttrs();
  if (!rowChars || !rowAttrs) return true;
  kernel.Call(kernel.ExpPrnOpen, 0, 0, uint64_t{0}, uint64_t{0});
  // Two cells of the row buffer stay free for the CR LF added to each row.
  const int32_t columns = std::min<int32_t>(ScreenColumns(), static_cast<int32_t>(kRowCells) - 2);
  for (int32_t row = 0; row < ScreenRows(); ++row) {
    // Cells that the read leaves untouched print as blanks, not as text of the row before.
    std::fill_n(rowChars, kRowCells, u' ');
    Screen().ReadRowCells(row, columns, rowChars, rowAttrs, uint64_t{kRowCells});
    for (int32_t column = 0; column < columns; ++column) {
      // Text the screen hides must not appear on paper.
      if (rowAttrs[column].flags & kCellHidden) rowChars[column] = u' ';
    }
    rowChars[columns] = u'\r';
    rowChars[columns + 1] = u'\n';
    kernel.Call(kernel.ExpPrnWriteBlock, 0, uint64_t{0}, rowChars, static_cast<uint32_t>(columns + 2));
  }
  kernel.Call(kernel.ExpPrnClose, 0, uint64_t{0}, uint64_t{0}, uint64_t{0});
  return true;
}

// Answers true for every kind, including one that sends nothing.
bool Em3270::NvtKeyOutput(char16_t character, int32_t kind) {
  if (kind == kNvtCharacter) {
    Session().SendChar(character, EmulSession::kSourceAnswer);
  } else if (kind == kNvtReturn || kind == kNvtEnter) {
    Session().SendString(u"\r\n", EmulSession::kSourceAnswer);
  }
  return true;
}

int32_t Em3270::GetKernelCodeTables(KernelCodeTablesRecord* record) {
  if (!record) return 190;
  // The caller sets size beforehand. A record of another size is refused before anything is
  // written to it.
  if (record->size != sizeof(KernelCodeTablesRecord)) return 410;
  // Built anew at each request, so the record describes the settings as they are now.
  BuildKernelCodeTables();
  const Term3270Settings& s = settings3270_;
  const bool japanese = IsJapaneseCodePage(s.DBCSCodePage);
  record->primaryCodePage = static_cast<uint32_t>(s.DBCSPrimaryCodePage);
  record->doubleByteEnabled = s.DBCSEnabled;
  record->japaneseCodePage = japanese;
  kernelCodeTables_.Describe(*record, japanese);
  return TE_OK;
}

void Em3270::BuildKernelCodeTables() {
  const Term3270Settings& s = settings3270_;
  kernelCodeTables_.Build(FindCodePageRecord(s.DBCSPrimaryCodePage),
                          s.DBCSEnabled && IsJapaneseCodePage(s.DBCSPrimaryCodePage));
}

// Draws one of the two tables and flips to the other for the next call; the answer tells whether
// the first one was drawn. The first lists display codes with their host codes, from 0x20 to 0xF7
// (216 entries), the second host codes with their display codes, from 0x40 on.
bool Em3270::ToggleCodeTableScreen() {
  constexpr int32_t kEntryCells = 9;
  constexpr int32_t kTableColumns = 9;
  constexpr int32_t kTableRows = 24;
  const bool first = !codeTableSecondForm_;
  uint16_t code = first ? 0x20 : 0x40;
  for (int32_t column = 0; column < kTableColumns; ++column) {
    for (int32_t row = 0; row < kTableRows; ++row) {
      // The second table has 192 codes, which fill eight columns of 24. The ninth column stops at
      // its first row, so its cells keep what they showed.
      if (!first && code > 0xFF) break;
      const uint16_t other = first ? HostCharacterOf(code) : DisplayCharacterOf(code);
      char text[16];
      std::snprintf(text, sizeof text, "%02x   %02x, ", code, other);
      char16_t entry[kEntryCells];
      // Nine characters are two digits, three blanks, two digits, a comma and a blank. The entry
      // has no terminator, as its length is passed along.
      for (int32_t i = 0; i < kEntryCells; ++i) entry[i] = static_cast<unsigned char>(text[i]);
      // The character itself goes into the middle one of the three blanks.
      entry[3] = first ? StandardMap().Map(code) : StandardMap().Map(other);
      Screen().WriteRun(row, column * kEntryCells, entry, kEntryCells, baseAttr_);
      ++code;
    }
  }
  codeTableSecondForm_ = !codeTableSecondForm_;
  return first;
}

}  // namespace ql::ibm3270
