// The memory read back for the host: unformatted rows, rows with addresses,
// field data, the page image, plain text and the field list.
#include <algorithm>

#include "blockstore/cellflags.h"
#include "blockstore/graphicscode.h"
#include "blockstore/memory.h"
#include "blockstore/screenbuffer.h"
#include "emulbase/emulsession.h"
#include "framework/controlchars.h"

namespace ql::block {
namespace {

// Addresses and field codes travel as characters from 0x20 and 0x30.
constexpr char16_t kAddressBias = 0x20;
constexpr char16_t kFieldCodeBase = 0x30;
// The escape letters of the read-back text.
constexpr char16_t kAttributeCodeLetter = u'6';
constexpr char16_t kTabStopLetter = u'p';
constexpr char16_t kDefinitionLetter = u's';
constexpr char16_t kGraphicsLetter = u'G';
constexpr char16_t kGraphicsEndLetter = u'F';

// The bias keeps small rows and columns clear of the control characters: row 5 travels as 0x25.
char16_t Address(int64_t value) { return static_cast<char16_t>(value + kAddressBias); }

}  // namespace

// Steps back from last over plain spaces. A graphics cell counts as data whatever its character,
// but an attribute cell holding a space does not. An all-blank range gives first - 1, so loops up
// to the result send nothing. The arrays are read as they stand, so held cells must be settled
// before the call.
int64_t BlockMemory::LastData(int64_t first, int64_t last) const {
  while (last >= first && characters_[last] == u' ' && !(flags_[last] & kFlagGraphics)) --last;
  return last;
}

// The caller keeps inGraphics from cell to cell, so a run of graphics cells opens with one escape
// and the next plain cell closes it: two graphics cells and an A go out as Esc G, two codes, Esc
// F, A.
void BlockMemory::AppendCell(int64_t index, bool& inGraphics) const {
  BlockTransmitBuffer& out = owner_.Transmit();
  if (flags_[index] & kFlagGraphics) {
    if (!inGraphics) {
      out.AppendChar(kEsc);
      out.AppendChar(kGraphicsLetter);
    }
    out.AppendChar(GraphicsCode(characters_[index], attributes_[index].flags, owner_.Options().switches.graphicsSet));
    inGraphics = true;
    return;
  }
  if (inGraphics) {
    out.AppendChar(kEsc);
    out.AppendChar(kGraphicsEndLetter);
  }
  out.AppendChar(characters_[index]);
  inGraphics = false;
}

void BlockMemory::ReadUnformatted(int32_t row, int32_t column, int32_t endRow, int32_t endColumn) const {
  // Cells under a held fill or spread are not yet in the arrays; without this the host would get
  // their old contents.
  Settle();
  if (!Allocated()) return;
  BlockTransmitBuffer& out = owner_.Transmit();
  for (int32_t r = std::max(row, 0); r <= std::min(endRow, rows_ - 1); ++r) {
    // The given columns cut only the first and last rows of the range. A negative row never equals
    // r, so reading then starts at column 0 of row 0; an endRow past the memory likewise reads the
    // last row to its full width.
    const int64_t first = Index(r, r == row ? std::clamp(column, 0, columns_ - 1) : 0);
    const int64_t last = Index(r, r == endRow ? std::clamp(endColumn, 0, columns_ - 1) : columns_ - 1);
    const int64_t lastData = LastData(first, last);
    for (int64_t i = first; i <= lastData; ++i) {
      out.AppendChar(characters_[i]);
      if (!(flags_[i] & kFlagAttributeCell)) continue;
      if (const std::optional<char16_t> code = owner_.AttributeCode(attributes_[i])) {
        out.AppendChar(kEsc);
        out.AppendChar(kAttributeCodeLetter);
        out.AppendChar(*code);
      }
    }
    out.AppendChar(kCr);
  }
}

void BlockMemory::ReadWithAddresses(int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                                    int32_t kind) const {
  Settle();
  if (!Allocated()) return;
  BlockTransmitBuffer& out = owner_.Transmit();
  out.AppendChar(kEsc);
  out.AppendChar(kVt);
  out.AppendChar(Address(row));
  out.AppendChar(Address(column));
  out.AppendChar(kSi);
  for (int32_t r = std::max(row, 0); r <= std::min(endRow, rows_ - 1); ++r) {
    const int64_t first = Index(r, r == row ? std::clamp(column, 0, columns_ - 1) : 0);
    const int64_t last =
        LastData(first, Index(r, r == endRow ? std::clamp(endColumn, 0, columns_ - 1) : columns_ - 1));
    for (int64_t i = first; i <= last; ++i) {
      const uint16_t flags = flags_[i];
      const CellPosition at = PositionOf(i);
      const BlockField* field = fields_.FindAt(0, at.row, at.column);
      if (kind == 3 && (flags & kFlagProtected)) continue;
      if (kind != 0 && kind != 3 && field && field->modified) continue;
      if (kind == 3 && (flags & kFlagAreaEnd)) out.AppendChar(kSub);
      if (flags & kFlagFieldStart) {
        // Both codes stay at 0x30 when no field is found. The looks are bits added to that: a dim,
        // modified field gives 0x30 | 2 | 4 = 0x36. Blink sets both low bits, so dim no longer
        // shows beside it.
        char16_t looks = kFieldCodeBase;
        char16_t type = kFieldCodeBase;
        if (field) {
          const uint32_t attribute = attributes_[i].flags;
          if (attribute & kCellDim) looks |= 2;
          if ((attribute & kCellBlink) && !(flags & kFlagHighlight)) looks |= 3;
          if (field->modified) looks |= 4;
          if (field->tabStop) looks |= 8;
          type = static_cast<char16_t>(kFieldCodeBase + (field->type & kFlagFieldType));
        }
        out.AppendChar(kUs);
        out.AppendChar(Address(at.row));
        out.AppendChar(Address(at.column));
        out.AppendChar(looks);
        out.AppendChar(type);
      }
      out.AppendChar((flags & kFlagMessageStart) ? kRs : characters_[i]);
    }
    out.AppendChar(kCr);
  }
}

void BlockMemory::ReadFieldData(const BlockField& field) const {
  Settle();
  if (!Allocated()) return;
  BlockTransmitBuffer& out = owner_.Transmit();
  const CellPosition data = field.DataStart(columns_, true);
  out.AppendChar(kDc1);
  // The address is relative to the field's page: with pages of 24 rows, row 30 on page 2 goes out
  // as row 6.
  out.AppendChar(Address(data.row - (field.page - 1) * owner_.PageHeight()));
  out.AppendChar(Address(data.column));
  if (field.length < 2) return;
  const int64_t first = Index(data.row, data.column);
  if (first < 0 || first >= Cells()) return;
  // The length counts the start cell too, so length 10 reaches at most first + 8, nine cells.
  // Blank data gives last = first - 1 and a count of 0.
  const int64_t last = LastData(first, std::min<int64_t>(first + field.length - 2, Cells() - 1));
  out.AppendChars(characters_.data() + first, static_cast<size_t>(last - first + 1));
}

// Tab stops and field definitions go out just ahead of the cell they belong to, so their place in
// the stream gives their position and no addresses are sent.
void BlockMemory::ReadPageImage(int32_t page) const {
  Settle();
  if (!Allocated()) return;
  BlockTransmitBuffer& out = owner_.Transmit();
  const TabStops& tabs = owner_.Session().Tabs();
  const auto define = [&out](char16_t letter) {
    out.AppendChar(kEsc);
    out.AppendChar(kDefinitionLetter);
    out.AppendChar(letter);
  };
  bool inGraphics = false;
  for (int64_t i = 0; i < Cells(); ++i) {
    const CellPosition at = PositionOf(i);
    if (at.row == 0 && tabs.IsSet(at.column)) {
      out.AppendChar(kEsc);
      out.AppendChar(kTabStopLetter);
    }
    if (flags_[i] & kFlagFieldStart) {
      const BlockField* field = fields_.FindAt(page, at.row, at.column);
      if (field && field->Start() == at && !field->implicit) {
        const uint32_t attribute = field->attribute.flags;
        if (attribute & kCellReverse) define(u'I');
        if (attribute & kCellBlink) define(u'B');
        if (attribute & kCellHidden) define(u'H');
        if (attribute & kCellDim) define(u'L');
        if (attribute & kCellUnderline) define(u'_');
        if (field->o) define(u'O');
        define(field->isProtected ? u'P' : u'U');
        const std::pair<bool, char16_t> properties[] = {
            {field->d, u'D'},        {field->n, u'N'},         {field->a, u'A'},
            {field->mustEnter, u'E'}, {field->mustFill, u'F'}, {field->rightJustify, u'J'},
            {field->sentProtected, u'T'}, {field->sentWhenModified, u'M'}};
        for (const auto& [set, letter] : properties)
          if (set) define(letter);
      }
    }
    AppendCell(i, inGraphics);
  }
}

void BlockMemory::ReadText(int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                           bool keepBlankRows) const {
  Settle();
  if (!Allocated()) return;
  // An end at or before the start, such as 0,0 for both, means reading to the last cell of the
  // memory.
  if (CellPosition{endRow, endColumn} <= CellPosition{row, column}) {
    endRow = rows_ - 1;
    endColumn = columns_ - 1;
  }
  BlockTransmitBuffer& out = owner_.Transmit();
  const BlockStoreOptions& options = owner_.Options();
  const size_t start = out.Length();
  size_t kept = start;
  bool anyData = false;
  bool inGraphics = false;
  const int32_t lastRow = std::min(endRow, rows_ - 1);
  for (int32_t r = std::max(row, 0); r <= lastRow; ++r) {
    const int64_t first = Index(r, r == row ? std::clamp(column, 0, columns_ - 1) : 0);
    const int64_t last = Index(r, r == endRow ? std::clamp(endColumn, 0, columns_ - 1) : columns_ - 1);
    const int64_t lastData = LastData(first, last);
    const int64_t sentTo = options.trimTrailingBlanks ? lastData : last;
    for (int64_t i = first; i <= sentTo; ++i) AppendCell(i, inGraphics);
    // Only rows with data move kept, so blank rows between text stay while those after the last
    // text are cut off with their separators. With trimming, AB and two blank rows give AB CR LF
    // CR LF, cut back to AB.
    if (lastData >= first) {
      anyData = true;
      kept = out.Length();
    }
    // Trimmed rows differ in length, so trimming brings the separators even when they are not
    // asked for; the last row gets none.
    if (r < lastRow && (options.rowSeparators || options.trimTrailingBlanks)) {
      out.AppendChar(kCr);
      out.AppendChar(kLf);
    }
  }
  if (!keepBlankRows) out.Truncate(anyData ? kept : start);
}

// ReadFields settles and checks the allocation before calling this. A page's fields must lie
// together in the list, as the loop ends at the first field of another page.
void BlockMemory::ReadFieldList(int32_t page) const {
  BlockTransmitBuffer& out = owner_.Transmit();
  bool sentOne = false;
  bool previousTrimmed = false;
  for (const BlockField* field = fields_.First(page); field && field->page == page; field = field->NextInList()) {
    if (field->isProtected && !field->sentProtected) continue;
    // An unchanged field sends a tab in its place and leaves sentOne and previousTrimmed as they
    // were.
    if (field->sentWhenModified && !field->modified) {
      out.AppendChar(kHt);
      continue;
    }
    // The separator tells how the previous field ended: a tab when trailing blanks were left off,
    // a unit separator otherwise. A field of 5 cells holding AB is followed by the tab.
    if (sentOne) out.AppendChar(previousTrimmed ? kHt : kUs);
    const int64_t first = Index(field->startRow, field->startColumn);
    if (first < 0 || first >= Cells() || field->length <= 0) {
      previousTrimmed = false;
      sentOne = true;
      continue;
    }
    const int64_t last = std::min<int64_t>(first + field->length - 1, Cells() - 1);
    const int64_t lastData = LastData(first, last);
    bool inGraphics = false;
    for (int64_t i = first; i <= lastData; ++i) AppendCell(i, inGraphics);
    previousTrimmed = lastData < last;
    sentOne = true;
  }
}

void BlockMemory::ReadFields(int32_t page, int32_t row, int32_t column, int32_t endRow, int32_t endColumn,
                             int32_t kind) const {
  Settle();
  if (!Allocated()) return;
  // Kinds 0 and 1 go by the page alone, 4 and 5 by the region, and 5 keeps trailing blank rows.
  // Any other kind sends nothing.
  if (kind == 0)
    ReadPageImage(page);
  else if (kind == 1)
    ReadFieldList(page);
  else if (kind == 4 || kind == 5)
    ReadText(row, column, endRow, endColumn, kind == 5);
}

}  // namespace ql::block
