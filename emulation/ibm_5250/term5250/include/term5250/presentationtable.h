// The 5250 presentation space: one entry per screen position holding a
// character, a field start (FFW, FCW, attribute) or a display attribute,
// with the current buffer address, the double-byte column types, the saved
// row and the cell image drawn from it. The table always has room for 28 ×
// 132 entries; only the first rows × columns are the screen, the entries
// just beyond take the extra SBA row and end-of-field marks. Every write
// stays inside the room.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <type_traits>

namespace ql::ibm5250 {

struct PresentationEntry {
  uint8_t flags = 0;
  // The FFW at a field start (first FFW byte high), else the host character.
  uint16_t value = 0;
  uint16_t fcw = 0;
  uint8_t attribute = 0;

  bool operator==(const PresentationEntry&) const = default;
};
// The table clears its entries to all-zero bytes.
static_assert(std::is_trivially_copyable_v<PresentationEntry>);

class PresentationTable {
 public:
  static constexpr int32_t kMaxRows = 28;
  static constexpr int32_t kMaxColumns = 132;
  static constexpr int32_t kEntries = kMaxRows * kMaxColumns;
  static constexpr int32_t kImageUnits = 27 * 132 * 2;

  // Entry flags.
  static constexpr uint8_t kFieldStart = 0x80;
  static constexpr uint8_t kChoiceCell = 0x40;
  static constexpr uint8_t kDisplayAttribute = 0x20;
  // FFW bits the table itself acts on.
  static constexpr uint16_t kFfwBypass = 0x2000;
  static constexpr uint16_t kFfwMdt = 0x0800;
  // The FFW of a field start the table writes itself (a bypass field).
  static constexpr uint16_t kBypassFieldFfw = 0x6000;
  static constexpr uint8_t kNormalAttribute = 0x20;
  static constexpr uint16_t kNoAddress = 0xFFFF;
  // Column types of double-byte models.
  static constexpr uint16_t kSingleByte = 0;
  static constexpr uint16_t kFirstHalf = 1;
  static constexpr uint16_t kSecondHalf = 2;
  // Host bytes the double-byte rules look at.
  static constexpr uint16_t kShiftOut = 0x0E;
  static constexpr uint16_t kShiftIn = 0x0F;
  static constexpr uint16_t kHostBlank = 0x40;

  PresentationTable() { entries_.fill({}); }

  // ---- size and address -----------------------------------------------------
  void SetTableSize(int32_t rows, int32_t columns) {
    rows_ = rows;
    columns_ = columns;
  }
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  int32_t Size() const { return rows_ * columns_; }
  // Display sessions keep field starts; a printer session holds plain data.
  void SetDisplaySession(bool display) { display_ = display; }
  // Double-byte models keep column types and the shift rules.
  void SetDoubleByte(bool on) { doubleByte_ = on; }
  bool DoubleByte() const { return doubleByte_; }
  uint16_t GetAddress() const { return address_; }
  void SetAddress(int32_t address) { address_ = static_cast<uint16_t>(address); }
  void AdvanceAddress() { ++address_; }
  // The Insert Cursor address NextInputField stops at, kNoAddress for none.
  void SetInsertCursorAddress(uint16_t address) { insertCursor_ = address; }
  uint16_t InsertCursorAddress() const { return insertCursor_; }

  // ---- entries ----------------------------------------------------------------
  static bool InRoom(int32_t p) { return p >= 0 && p < kEntries; }
  const PresentationEntry& At(int32_t p) const { return entries_[static_cast<size_t>(InRoom(p) ? p : 0)]; }
  // The screen's entries in order (Size() of them).
  const PresentationEntry* Entries() const { return entries_.data(); }
  bool IsFieldStart(int32_t p) const { return InRoom(p) && (entries_[p].flags & kFieldStart) != 0; }
  bool IsAttributePosition(int32_t p) const {
    return InRoom(p) && (entries_[p].flags & (kFieldStart | kDisplayAttribute)) != 0;
  }
  uint16_t CharacterAt(int32_t p) const { return InRoom(p) ? entries_[p].value : 0; }
  std::span<const uint16_t> ColumnTypes() const { return columnTypes_; }
  void SetColumnType(int32_t p, uint16_t type) {
    if (InRoom(p)) columnTypes_[p] = type;
  }
  uint16_t ColumnType(int32_t p) const { return InRoom(p) ? columnTypes_[p] : kSingleByte; }

  // ---- table operations -------------------------------------------------------
  void ClearTable();
  bool IsFormatted() const;
  void StoreCharacter(uint16_t c) { StoreCharacterAt(c, address_); }
  // Host text bytes (0x40 and above, one a unit) stored from the address
  // on while they last and the screen has room: the count taken.
  int32_t StoreTextRun(const uint16_t* units, int32_t count) {
    const int32_t limit = std::min(count, Size() - address_);
    PresentationEntry* out = entries_.data() + address_;
    int32_t taken = 0;
    for (; taken < limit; ++taken) {
      const uint16_t c = units[taken] & 0xFF;
      if (c < kHostBlank) break;
      out[taken].flags = 0;
      out[taken].value = c;
    }
    address_ = static_cast<uint16_t>(address_ + taken);
    return taken;
  }
  void StoreCharacterAt(uint16_t c, int32_t p);
  // An entry put back as a snapshot held it.
  void RestoreEntry(int32_t p, const PresentationEntry& e) {
    if (InRoom(p)) entries_[p] = e;
  }
  // The entry to change in place; none outside the screen.
  PresentationEntry* EntryAt(int32_t p) { return InRoom(p) ? &entries_[p] : nullptr; }
  void WriteFieldStart(uint16_t ffw, uint8_t attribute, uint16_t fcw);
  void MarkFieldEnd();
  void WriteDisplayAttribute(uint8_t attribute);
  void RepeatToAddress(int32_t target, uint16_t c);
  void EraseToAddress(int32_t target);
  void BypassAllFields();
  void NullInputFields() { NullFields(false); }
  void NullModifiedInputFields() { NullFields(true); }
  void ResetMdt(bool allFields);
  // Sets the MDT of the field at the address: the operator changed it.
  void SetFieldMdt();
  // Some field is modified, for READ INPUT FIELDS and READ IMMEDIATE: the
  // host wrote a field with its MDT bit, or the operator changed a field
  // (SetFieldMdt); the control characters that reset the MDT bits, Clear
  // Format Table and the clearing commands forget it.
  bool AnyMdt() const { return anyMdt_; }
  void SetAnyMdt() { anyMdt_ = true; }
  void ClearAnyMdt() { anyMdt_ = false; }
  bool FieldMdtAtCursor() const;
  int32_t EraseToEndOfField();
  // False when the address is a field start.
  bool TypeCharacter(uint16_t c);
  // `mixedData`: the field takes single- and double-byte text together.
  bool InsertCharacter(uint16_t c, bool mixedData);
  bool DeleteCharacter();
  int32_t FieldLengthAt(int32_t p) const;
  int32_t FieldStartAt() const;
  int32_t FieldStartAtOrBefore(int32_t p) const;
  int32_t FindField(int32_t p, uint8_t attribute, bool exact, bool bypass, bool forward) const;
  int32_t NextInputField();
  uint8_t AttributeAt(int32_t p) const;
  uint8_t AttributeInEffect() const;
  uint16_t FfwAt(int32_t p) const { return p < 0 ? 0xFFFF : At(p).value; }
  uint16_t FcwAt(int32_t p) const { return p < 0 ? 0xFFFF : At(p).fcw; }
  bool IsNonBlank(int32_t p) const { return CharacterAt(p) != 0 && CharacterAt(p) != kHostBlank; }
  bool AllNonNull(int32_t from, int32_t to) const;
  int32_t CountNonNullInField() const;
  void CopyCharacters(uint16_t* out, int32_t from, int32_t to) const;
  // Rows are 1-based; 0 or beyond the screen means the last row.
  void SaveRow(int32_t row);
  void RestoreRow(int32_t row);
  void ReadErrorCode(int32_t row, uint8_t out[2]) const;
  // Rows are 0-based here.
  void MoveRowsUp(int32_t first, int32_t last, int32_t n);
  void MoveRowsDown(int32_t first, int32_t last, int32_t n);
  void ClearRows(int32_t first, int32_t n);
  void ClearRect(int32_t top, int32_t left, int32_t bottom, int32_t right);
  // The first answers false when the flag was set already.
  bool MarkRightAdjusted();
  void ClearRightAdjusted() { rightAdjusted_ = false; }
  bool RightAdjusted() const { return rightAdjusted_; }

  // ---- the cell image -----------------------------------------------------------
  // The image is made when asked for: drawing needs none of it.
  void BuildCellImage();
  std::span<const uint16_t> CellImage() {
    BuildCellImage();
    return cellImage_;
  }

 private:
  // The next field start after p, or the screen's last position when none.
  int32_t FieldEndAfter(int32_t p) const;
  int32_t RowStart(int32_t row) const;
  void NullFields(bool modifiedOnly);
  void ZeroEntry(int32_t p) {
    if (InRoom(p)) entries_[p] = {};
  }

  std::array<PresentationEntry, kEntries> entries_;
  std::array<uint16_t, kEntries> columnTypes_{};
  std::array<PresentationEntry, kMaxColumns> rowSave_{};
  std::array<uint16_t, kImageUnits> cellImage_{};
  int32_t rows_ = 24;
  int32_t columns_ = 80;
  uint16_t address_ = 0;
  uint16_t insertCursor_ = kNoAddress;
  bool display_ = true;
  bool doubleByte_ = false;
  bool rightAdjusted_ = false;
  bool anyMdt_ = false;
};

}  // namespace ql::ibm5250
