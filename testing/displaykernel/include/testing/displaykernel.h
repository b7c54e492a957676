// A kernel session for emulation tests and benchmarks with the real display
// model behind the screen callbacks: the stand-in kernel
// (testing/standinkernel.h) whose every ExpScr* call reaches the one
// TDisplay operation the kernel's own export calls, with a view that does
// nothing. What the module sends to the host, its bells, printing, pauses
// and kernel messages are recorded; the printer can be made to refuse.
//
// The screen part (displaykernelscreen.cpp) maps the ExpScr* callbacks
// onto the display as the kernel's own exports do, without a session
// manager, a session or its module links around it.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/kernelmessages.h"
#include "display/display.h"
#include "platform/globalmemory.h"
#include "testing/standinkernel.h"

namespace ql::testing {

class DisplayKernel final : public StandInKernel, private TDisplaySessionLink {
 public:
  DisplayKernel();
  ~DisplayKernel() override;
  DisplayKernel(const DisplayKernel&) = delete;
  DisplayKernel& operator=(const DisplayKernel&) = delete;

  TDisplay& Display() { return display_; }
  const TDisplay& Display() const { return display_; }

  // ---- what the module did ------------------------------------------------
  std::string sent;
  // What ExpSendData answers (TE_QUEUED: the kernel holds the data in its
  // output queue).
  int32_t sendResult = 0;
  int32_t bells = 0;
  int32_t breaks = 0;
  std::u16string printed;
  // Print jobs the module opened (with their modes and the flags of the
  // open's last argument) and closed; while
  // `printerRefuses`, ExpPrnOpen answers TE_FAIL as a kernel with printing
  // off or another job open does, and nothing is opened.
  std::vector<int32_t> printOpens;
  std::vector<uint64_t> printOpenFlags;
  int32_t printCloses = 0;
  bool printerRefuses = false;
  // ExpPauseSession calls.
  int32_t pauses = 0;
  // Kernel messages other than the profile ones (id, argument).
  std::vector<std::pair<uint32_t, WPARAM>> messages;
  // The record argument of each of them, in the same order.
  std::vector<LPARAM> messageRecords;
  // Forgets the messages and their records; the lists keep their room.
  void ClearMessages() {
    messages.clear();
    messageRecords.clear();
  }
  // Messages to the file-transfer module and to the comms module (id,
  // argument).
  std::vector<std::pair<uint32_t, WPARAM>> transferMessages;
  std::vector<std::pair<uint32_t, WPARAM>> commsMessages;
  // Wide-text kernel properties the module set, by name.
  std::map<std::u16string, std::u16string> properties;
  // The terminal window's default attribute (message 29); none answers
  // TE_UNKNOWN_MSG as a kernel without a window does.
  std::optional<CellAttr> windowAttribute;
  // The terminal window's handle (message 12); none answers TE_UNKNOWN_MSG
  // as a kernel without a window does.
  std::optional<HWND> windowHandle;
  // The answer to the prompt edit box's requests (message 117), each kept
  // in `promptEditRequests`; none answers TE_UNKNOWN_MSG as a kernel
  // without a terminal window does.
  std::optional<int32_t> promptEditAnswer;
  std::vector<PromptEditRequest> promptEditRequests;
  // Answers to comms messages by id; another answers as a kernel without a
  // comms module (TE_NOMODULE).
  std::map<uint32_t, int32_t> commsAnswers;
  // The text and caption of every question to the user (message 2077).
  std::vector<std::pair<std::u16string, std::u16string>> queries;
  // Answers kernel message 4 (the session's printer details); none
  // answers TE_UNKNOWN_MSG as a kernel without a print manager does. The
  // module frees the block.
  std::function<HGLOBAL()> printerDetails;
  // The screen properties of the last ExpScrSetProperties.
  std::array<uint64_t, 3> screenProperties{};
  // While set, the display's field messages (47 to 57, 64 and 65) reach the
  // display's field list as a session's do; otherwise they are only
  // recorded and answered as unknown.
  bool displayKeepsFields = false;

  // ---- StandInKernel ----------------------------------------------------------
  // The window's default attribute comes from `windowAttribute`; the
  // terminal size and the display's reserved messages go to the display.
  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t FtMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t CommsMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t PropSetValue(const char16_t* name, int32_t kind, const void* value) override;
  int32_t SendData(const uint8_t* data, uint32_t length) override;
  int32_t SendBreak(uint64_t value1, uint64_t value2, uint64_t value3) override;
  int32_t SoundTone(int32_t value1, int32_t value2, int32_t value3) override;
  int32_t PrintOpen(int32_t mode, uint64_t flag) override;
  int32_t PrintWrite(const char16_t* text, uint32_t count) override;
  int32_t PrintClose() override;
  int32_t PauseSession() override;

  uint64_t CopyScreenText(char16_t* buffer, uint64_t size) override;
  int32_t SetTextMode(int32_t rows, int32_t columns) override;
  int32_t SetLineAttr(int32_t firstRow, int32_t lastRow, uint8_t attribute) override;
  uint8_t GetLineAttr(int32_t row) override;
  int32_t MoveCursor(int32_t row, int32_t column) override;
  int32_t GetCursorDetails(CursorDetailsRecord* record) override;
  int32_t SetCursorDetails(const CursorDetailsRecord* record) override;
  int32_t ClearRows(int32_t firstRow, int32_t lastRow, char16_t fill, const CellAttr* attribute) override;
  int32_t CopyToHistory(int32_t firstRow, int32_t lastRow) override;
  int32_t WriteChar(int32_t row, int32_t column, char16_t character, const CellAttr* attribute,
                    const CellAttr* mask) override;
  int32_t WriteString(int32_t row, int32_t column, const char16_t* text, int32_t count, const CellAttr* attribute,
                      const CellAttr* mask) override;
  int32_t ScrollUp(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) override;
  int32_t ScrollDown(int32_t top, int32_t bottom, int32_t lines, char16_t fill, const CellAttr* attribute) override;
  int32_t FillRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                   const CellAttr* attribute, const CellAttr* mask) override;
  int32_t HScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                      const CellAttr* attribute, int32_t count, int32_t direction) override;
  int32_t VScrollRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                      const CellAttr* attribute, int32_t count, int32_t direction) override;
  int32_t FillRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                     const CellAttr* attribute, const CellAttr* mask) override;
  int32_t ShiftRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t fill,
                      const CellAttr* attribute, int32_t count, int32_t direction) override;
  int32_t ReadRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                   uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) override;
  int32_t ReadRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, char16_t* characters,
                     uint64_t characterCount, CellAttr* attributes, uint64_t attributeCount) override;
  int32_t WriteRect(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                    const CellAttr* attributes, const CellAttr* mask) override;
  int32_t WriteRegion(int32_t row1, int32_t column1, int32_t row2, int32_t column2, const char16_t* characters,
                      const CellAttr* attributes, const CellAttr* mask) override;
  int32_t SetModifyMask(int32_t characters, int32_t attributes, int32_t lineAttributes) override;
  int32_t EnableHistory(int32_t on) override;
  int32_t SetProperties(uint64_t value1, uint64_t value2, uint64_t value3) override;

 private:
  // ---- TDisplaySessionLink: no clients, no modules beside the emulation ----
  bool HasEventHandlers(int32_t) override { return false; }
  const std::atomic<uint32_t>* EventHandlerCount(int32_t) override { return NoClientCount(); }
  void FireEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEvent(int32_t, uint64_t, uint64_t) override {}
  void QueueEventData(int32_t, uint64_t, const void*, uint32_t) override {}
  void QueueImageChanged(const ImageChangeInfo&, int32_t) override {}
  bool EmulationEventFlag(int32_t flag) override;
  void EmulationClearScreen() override {}
  void SendCommsMessage(uint32_t, WPARAM, LPARAM) override {}
  void RecordKeyboardState(int32_t) override {}
  bool ClearScreenBuffer() override { return false; }
  std::u16string LineDrawOverride(std::u16string_view) override { return {}; }
  std::u16string UserLocalConfigDir() override { return {}; }
  void AddError(int32_t, const std::u16string&) override {}
  TDebugLog* TraceLog() override { return nullptr; }

  TDisplay display_;
};

}  // namespace ql::testing
