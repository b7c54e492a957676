// The one stand-in kernel of the tests, benchmarks and fuzz targets. A
// plug-in module binds standinkernel.so as its kernel: the library exports
// every Exp* callback, and each forwards to the StandInKernel that the
// module was opened with as its kernel session pointer (Session()).
//
// Every operation answers by default as a kernel session with nothing
// behind the callback: no display, no other module beside the one under
// test, no capture and no session properties; a printer and a host that
// take what they are given; a user who gives the answers queued in
// `answers`. It keeps what the kernel keeps of a session for its modules:
// the file names, the ModuleDefs record and the emulation's event flags.
// A test's kernel derives from it and overrides what it records or answers
// otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "api/eventflags.h"
#include "api/screenrecords.h"
#include "framework/moduledefs.h"
#include "platform/win32types.h"

namespace ql::testing {

class StandInKernel {
 public:
  // A question the module put to the user (message 2077).
  struct Question {
    std::u16string text;
    std::u16string caption;
    uint32_t flags;
  };

  // standinkernel.so, loaded once. A variant ("nosound", "nofont",
  // "nopropset", "nomessage", "underscore") lacks one export or offers it
  // only with a leading "_".
  static HMODULE Module();
  static HMODULE Variant(const char* name);
  // The session pointer to open a module's session with.
  void* Session() { return this; }
  // Whether the kernel message is one of the profile string and number
  // reads or the profile string write.
  static bool IsProfileMessage(uint32_t id);

  // ---- what the kernel keeps of the session ------------------------------
  // The global INI file and the session's configuration file; a buffer too
  // small for one answers TE_BUFFTOOSMALL.
  std::u16string iniFile;
  std::u16string configFile;
  ModuleDefs defs;
  // The emulation's event flags 0 to 8 (ExpEventEnable).
  std::array<uint8_t, kEventFlagCount> eventFlags{1, 1, 1, 1, 1, 1, 1, 0, 0};
  // The questions put to the user and the answers the user gives, by turn;
  // 0 (nobody answered) when none is left.
  std::vector<Question> questions;
  std::deque<int32_t> answers;

  // ---- messages, module information and properties ------------------------
  // Profile reads and writes go to real INI files; message 2077 asks the
  // user; any other message is unknown.
  virtual int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record);
  // No module beside the one under test: TE_NOMODULE.
  virtual int32_t CommsMsg(uint32_t id, WPARAM argument, LPARAM record);
  virtual int32_t EmulMsg(uint32_t id, WPARAM argument, LPARAM record);
  virtual int32_t FtMsg(uint32_t id, WPARAM argument, LPARAM record);
  virtual int32_t GetIniFile(char16_t* buffer, uint32_t size);
  virtual int32_t GetConfigFile(char16_t* buffer, uint32_t size);
  // No capture: nothing is written.
  virtual int32_t WriteLogInfo(int32_t type, const void* data, uint32_t length);
  // ExpGetEmulDefs, ExpGetCommsDefs and ExpGetFtDefs: the address of `defs`.
  virtual int32_t GetModuleDefs(const ModuleDefs** record);
  // No session properties: TE_UNKNOWN_PROPERTY.
  virtual int32_t PropGetValue(const char16_t* name, int32_t kind, void* value, uint64_t* size);
  virtual int32_t PropSetValue(const char16_t* name, int32_t kind, const void* value);

  // ---- the comms link: no comms module ---------------------------------------
  // The six whose result the caller needs answer TE_NOMODULE; the others 0.
  virtual int32_t CommConnect();
  virtual int32_t CommDisconnect();
  virtual int32_t CommGetInfo(void* info);
  virtual int32_t CommSetInfo(void* info);
  virtual int32_t CommReadBlock(void* buffer, uint32_t size, uint32_t* count);
  virtual int32_t CommWriteBlock(const void* data, uint32_t length, uint64_t value);
  virtual int32_t CommReadPacket(void* buffer, uint32_t size, uint32_t* status, uint32_t* count);
  virtual int32_t CommWritePacket(const void* data, uint32_t length, uint64_t value);
  virtual int32_t SendBreak(uint64_t value1, uint64_t value2, uint64_t value3);
  virtual int32_t CommUnlockFlow(uint64_t value1, uint64_t value2, uint64_t value3);
  virtual uint8_t PacketCapable(uint32_t type);
  virtual int32_t SetPacketMode(uint8_t on, uint64_t value);
  virtual int32_t CommSetTerminalType(const char16_t* terminalType);

  // ---- printing: a printer that takes everything ------------------------------
  virtual int32_t PrintOpen(int32_t mode, uint64_t flag);
  virtual int32_t PrintWrite(const char16_t* text, uint32_t count);
  virtual int32_t PrintClose();
  // ExpPrnGetInfo, ExpPrnSetInfo and ExpFontControl do nothing: TE_FAIL.
  virtual int32_t PrinterControl(uint64_t value1, uint64_t value2, uint64_t value3);

  // ---- the screen: none ---------------------------------------------------
  // Writes change nothing and answer 0; reads find no cells (TE_FAIL, 0 or
  // an untouched record).
  virtual uint64_t CopyScreenText(char16_t* buffer, uint64_t size);
  virtual int32_t SetTextMode(int32_t rows, int32_t columns);
  virtual int32_t SetLineAttr(int32_t firstRow, int32_t lastRow, uint8_t attribute);
  virtual uint8_t GetLineAttr(int32_t row);
  virtual int32_t MoveCursor(int32_t row, int32_t column);
  virtual int32_t GetCursorDetails(CursorDetailsRecord* record);
  virtual int32_t SetCursorDetails(const CursorDetailsRecord* record);
  virtual int32_t ClearRows(int32_t firstRow, int32_t lastRow, char16_t fill, const CellAttr* attribute);
  virtual int32_t CopyToHistory(int32_t firstRow, int32_t lastRow);
  virtual int32_t WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                            const CellAttr* mask);
  virtual int32_t WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count,
                              const CellAttr* attribute, const CellAttr* mask);
  virtual int32_t ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute);
  virtual int32_t ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute);
  virtual int32_t FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                           const CellAttr* attribute, const CellAttr* mask);
  virtual int32_t HScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction);
  virtual int32_t VScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction);
  virtual int32_t FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                             const CellAttr* attribute, const CellAttr* mask);
  virtual int32_t ShiftRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                              const CellAttr* attribute, int32_t count, int32_t direction);
  virtual int32_t ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                           uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount);
  virtual int32_t ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                             uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount);
  virtual int32_t WriteRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                            const CellAttr* attributes, const CellAttr* mask);
  virtual int32_t WriteRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                              const CellAttr* attributes, const CellAttr* mask);
  virtual int32_t SetModifyMask(int32_t characters, int32_t attributes, int32_t lineAttributes);
  // The previous setting: history was off.
  virtual int32_t EnableHistory(int32_t on);
  virtual int32_t SoundTone(int32_t value1, int32_t value2, int32_t value3);
  virtual int32_t SetProperties(uint64_t value1, uint64_t value2, uint64_t value3);

  // ---- session control ----------------------------------------------------
  // Stores the flag's low byte and answers its previous value; a flag above
  // 8 changes nothing and answers 0.
  virtual int32_t EventEnable(uint32_t flag, int32_t on);
  virtual int32_t PauseSession();
  // The host took the data: TE_OK.
  virtual int32_t SendData(const uint8_t* data, uint32_t length);

 protected:
  StandInKernel() = default;
  ~StandInKernel() = default;
  StandInKernel(const StandInKernel&) = delete;
  StandInKernel& operator=(const StandInKernel&) = delete;
};

// Copies the text with its NUL into a kernel buffer of `size` characters:
// TE_BUFFTOOSMALL when it does not fit (or there is no buffer), else TE_OK.
int32_t CopyKernelText(std::u16string_view text, char16_t* buffer, size_t size);

}  // namespace ql::testing
