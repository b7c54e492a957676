// A kernel session as an emulation module sees it, for tests: the kernel's
// callback exports live in the library fakekernel.so, which a module binds
// as its kernel; the session pointer the module is opened with is a
// FakeKernel, which records what the module does.
//
// The screen is a grid of characters and attributes (attributes are stored
// as given; masks are not applied). Host output, event flags, kernel
// messages, bells, breaks, packet mode and printing are recorded. Profile
// messages read and write real INI files.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "framework/moduledefs.h"
#include "platform/win32types.h"

namespace ql::testing {

class FakeKernel {
 public:
  FakeKernel(int32_t rows = 24, int32_t columns = 80);

  // fakekernel.so, loaded once. A variant ("nosound", "nofont", "nopropset",
  // "nomessage", "underscore") lacks one export or offers it only with a
  // leading "_".
  static HMODULE Module();
  static HMODULE Variant(const char* name);

  // The session pointer to open a module's session with.
  void* Session() { return this; }

  // ---- screen ----------------------------------------------------------
  int32_t Rows() const { return rows_; }
  int32_t Columns() const { return columns_; }
  char16_t Char(int32_t row, int32_t column) const { return chars_[Cell(row, column)]; }
  CellAttr Attr(int32_t row, int32_t column) const { return attrs_[Cell(row, column)]; }
  // The row's characters without trailing blanks.
  std::u16string Line(int32_t row) const;
  int32_t cursorRow = 0;
  int32_t cursorColumn = 0;
  uint64_t screenWrites = 0;

  // ---- what the module did -------------------------------------------
  // Bytes the kernel took (results TE_OK and TE_QUEUED), and every
  // ExpSendData call.
  std::string sent;
  std::vector<std::string> sends;
  // Answers of the next ExpSendData calls; 0 when none is left.
  std::deque<int32_t> sendResults;
  // Event flags 0 to 8 and each ExpEventEnable call (flag, value).
  std::array<uint8_t, 9> eventFlags{1, 1, 1, 1, 1, 1, 1, 0, 0};
  std::vector<std::pair<uint32_t, int32_t>> eventCalls;
  // Kernel messages other than the profile ones (id, argument).
  std::vector<std::pair<uint32_t, WPARAM>> messages;
  int32_t queryUserAnswer = 0;
  std::u16string queryText;
  ModuleDefs defs;
  int32_t bells = 0;
  std::vector<std::array<uint64_t, 3>> breaks;
  uint8_t packetCapable = 0;
  std::vector<std::pair<uint8_t, uint64_t>> packetModes;
  std::u16string printed;

  // ---- the operations behind the exports -----------------------------
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record);
  int32_t EventEnable(uint32_t flag, int32_t on);
  int32_t SendData(const uint8_t* data, uint32_t length);
  int32_t GetEmulDefs(const ModuleDefs** record);
  uint8_t PacketCapable(uint32_t type) const { return type ? packetCapable : 0; }
  int32_t SetPacketMode(uint8_t on, uint64_t value);
  int32_t SendBreak(uint64_t value1, uint64_t value2, uint64_t value3);
  int32_t SoundTone(int32_t value1, int32_t value2);
  int32_t PrintText(const char16_t* text, uint32_t count);
  int32_t SetTextMode(int32_t rows, int32_t columns);
  int32_t MoveCursor(int32_t row, int32_t column);
  int32_t WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count, const CellAttr* attr);
  int32_t ClearRows(int32_t first, int32_t last, char16_t fill, const CellAttr* attr);
  int32_t Fill(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill, const CellAttr* attr);
  int32_t ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attr);
  int32_t ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* chars, uint64_t charCount,
                     CellAttr* attrs, uint64_t attrCount) const;

 private:
  size_t Cell(int32_t row, int32_t column) const { return static_cast<size_t>(row) * columns_ + column; }
  bool OnScreen(int32_t row, int32_t column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }

  int32_t rows_;
  int32_t columns_;
  std::vector<char16_t> chars_;
  std::vector<CellAttr> attrs_;
};

}  // namespace ql::testing
