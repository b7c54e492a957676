// A kernel session as an emulation module sees it, for tests: the stand-in
// kernel (testing/standinkernel.h) with a screen of its own that records
// what the module does.
//
// The screen is a grid of characters and attributes (attributes are stored
// as given; masks are not applied). Host output, event flags, kernel
// messages, bells, breaks, packet mode and printing are recorded.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "api/cellattr.h"
#include "api/displaymessages.h"
#include "testing/standinkernel.h"

namespace ql::testing {

class FakeKernel final : public StandInKernel {
 public:
  FakeKernel(int32_t rows = 24, int32_t columns = 80);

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
  // Each ExpEventEnable call (flag, value).
  std::vector<std::pair<uint32_t, int32_t>> eventCalls;
  // Kernel messages other than the profile ones (id, argument).
  std::vector<std::pair<uint32_t, WPARAM>> messages;
  // The keyboard states of message 58 (new in bits 0-15, old in 16-31).
  std::vector<LPARAM> keyboardStates;
  // The display's field messages (47 to 57) with the record they carried.
  std::vector<std::pair<uint32_t, FieldInfoRecord>> fieldMessages;
  // File-transfer module messages (id, argument).
  std::vector<std::pair<uint32_t, WPARAM>> ftMessages;
  int32_t bells = 0;
  std::vector<std::array<uint64_t, 3>> breaks;
  uint8_t packetCapable = 0;
  std::vector<std::pair<uint8_t, uint64_t>> packetModes;
  std::u16string printed;

  // ---- StandInKernel ----------------------------------------------------
  // The terminal-size message of the screen (index 0) sets its size.
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t EventEnable(uint32_t flag, int32_t on) override;
  int32_t FtMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t SendData(const uint8_t* data, uint32_t length) override;
  uint8_t PacketCapable(uint32_t type) override { return type ? packetCapable : 0; }
  int32_t SetPacketMode(uint8_t on, uint64_t value) override;
  int32_t SendBreak(uint64_t value1, uint64_t value2, uint64_t value3) override;
  // A bell is the tone (1, 1).
  int32_t SoundTone(int32_t value1, int32_t value2, int32_t value3) override;
  int32_t PrintWrite(const char16_t* text, uint32_t count) override;
  int32_t SetTextMode(int32_t rows, int32_t columns) override;
  int32_t MoveCursor(int32_t row, int32_t column) override;
  int32_t WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                    const CellAttr* mask) override;
  int32_t WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count, const CellAttr* attribute,
                      const CellAttr* mask) override;
  int32_t ClearRows(int32_t first, int32_t last, char16_t fill, const CellAttr* attribute) override;
  int32_t FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                   const CellAttr* attribute, const CellAttr* mask) override;
  int32_t ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) override;
  // A rectangle is read as the region between its corners.
  int32_t ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                   uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) override;
  int32_t ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                     uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) override;

 private:
  size_t Cell(int32_t row, int32_t column) const { return static_cast<size_t>(row) * columns_ + column; }
  bool OnScreen(int32_t row, int32_t column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
  }
  int32_t Fill(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill, const CellAttr* attr);

  int32_t rows_;
  int32_t columns_;
  std::vector<char16_t> chars_;
  std::vector<CellAttr> attrs_;
};

}  // namespace ql::testing
