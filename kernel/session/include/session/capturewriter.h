// A session's capture of what passes between host and terminal: into a file
// (diagnostic records, raw received data or printable text) or into a text
// that goes to the clipboard when the capture ends. The session owns one
// writer; its data paths, its key paths, its trace log and its modules feed
// it while it captures.
//
// The writer guards its state with a lock of its own, because trace lines
// reach it from whatever thread traces. It never traces, raises an event or
// posts an error while it holds that lock, and it adds and removes its
// trace listener without it, so the trace log's lock always comes first.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "api/capturefile.h"
#include "framework/debuglog.h"
#include "platform/win32types.h"
#include "session/captureoutput.h"

namespace ql {

class TErrorList;

namespace capture {

// What the writer asks of its session.
class CaptureSession {
 public:
  // The texts of the start records.
  virtual std::u16string GetVersionReport() = 0;
  virtual std::u16string GetFileNamesReport() = 0;
  virtual std::u16string GetFileName(int32_t kind) = 0;
  virtual std::u16string GetTableReport(int32_t kind) = 0;
  // The names of the settings the property metadata marks as passwords:
  // their values are left out of the session file's copy.
  virtual std::vector<std::string> PasswordSettingNames() = 0;
  // The errors of the operation under way, read back by the host.
  virtual TErrorList& CaptureErrors() = 0;
  // A failure of a running capture, through the session's error path.
  virtual void PostCaptureError(int32_t code) = 0;
  // NEV_CAPTURE, queued: a capture started (true) or ended.
  virtual void NotifyCapture(bool capturing) = 0;
  // The log whose lines a diagnostic capture records; null for none.
  virtual TDebugLog* CaptureTraceLog() = 0;
  // Hands the collected text (its bytes and a NUL) to the clipboard:
  // 0, TE_CLIPBOARD_OPEN_FAILED without a window or clipboard, or the
  // system's error.
  virtual int32_t CopyCaptureToClipboard(std::string_view text) = 0;

 protected:
  ~CaptureSession() = default;
};

class CaptureWriter {
 public:
  explicit CaptureWriter(CaptureSession& session);
  // A running capture is dropped: the listener removed, the file closed
  // without finishing its zlib stream, the clipboard text released, and no
  // event raised.
  ~CaptureWriter();
  CaptureWriter(const CaptureWriter&) = delete;
  CaptureWriter& operator=(const CaptureWriter&) = delete;

  // Starts a capture by the flags' target (api/kernelmessages.h):
  // TE_INVALID_PARAM for a target other than a file or the clipboard,
  // TE_ALREADY_CAPTURING while a capture runs, TE_FILE_OPEN_FAILED when the
  // file cannot be opened; else 0 and NEV_CAPTURE.
  int32_t Start(const std::u16string& fileName, uint32_t flags);
  // Ends the capture: 0 when none ran; TE_CLIPBOARD_OPEN_FAILED,
  // TE_CAPTURE_CLIP_FAIL or the clipboard's error for a clipboard capture.
  int32_t Stop();

  // Host data: every block read from comms, with its packet status, and
  // every block sent (only a diagnostic capture records these).
  void WriteReceived(const uint8_t* data, size_t length, int32_t status);
  void WriteTransmitted(const uint8_t* data, size_t length, int32_t value);
  // One record of a diagnostic capture file (keys and start records).
  void WriteRecord(uint16_t type, const void* data, size_t length);
  // A module's record (ExpWriteLogInfo); data of kMaxRecordData bytes and
  // more go in several records of the type.
  void WriteModuleRecord(uint16_t type, const void* data, size_t length);
  // A trace line as a type 24 record, cut to what one record holds.
  void WriteTraceRecord(uint16_t level, std::u16string_view text);

  // Set before a start: records of host data carry the packet prefix.
  void SetPacketMode(bool packets) { packetMode_ = packets; }
  // The level of the next compressed capture (9 until set).
  void SetCompressionLevel(int32_t level) { compressionLevel_ = level; }
  int32_t CompressionLevel() const { return compressionLevel_; }

  bool Capturing() const { return capturing_; }
  // The flags of the last start that was not refused (0 before any).
  uint32_t Flags() const { return flags_; }
  // The file of the last file start, emptied when a file capture ends.
  const std::u16string& FileName() const { return fileName_; }
  // The file name as narrow text, converted anew on each call and kept
  // until the next.
  const char* NarrowFileName();

 private:
  // The texts and files of the start records, gathered from the session
  // before the writer takes its lock.
  struct StartTexts;

  int32_t StartFile(const std::u16string& fileName, uint32_t flags);
  int32_t StartClipboard(uint32_t flags);
  StartTexts GatherStartTexts();
  void WriteHeader();
  void WriteStartRecords(const StartTexts& texts);
  // The file's bytes; with `passwords`, without the values of the settings
  // of those names.
  void CopyFileRecords(uint16_t type, const std::u16string& fileName, const std::vector<std::string>* passwords);
  // Records of at most kMaxRecordData bytes each.
  bool WriteSplit(uint16_t type, const uint8_t* data, size_t length);
  bool WriteOne(uint16_t type, const void* data, size_t length);
  bool WriteHostData(bool received, const uint8_t* data, size_t length, int32_t value);
  bool WriteText(const uint8_t* data, size_t length);
  // Ends the capture with the code: posted at level 2 after the stop.
  void Fail(int32_t code);
  uint32_t Format() const { return flags_ & 0xF0; }
  bool ToClipboard() const { return (flags_ & 0x0F) != 0; }

  static void OnTraceLine(DWORD milliseconds, WORD level, const char16_t* logName, const char16_t* groupName,
                          const char16_t* text, void* context);
  void Listen(bool on);

  CaptureSession& session_;
  std::recursive_mutex lock_;
  std::atomic<bool> capturing_{false};
  bool packetMode_ = false;
  uint32_t flags_ = 0;
  std::u16string fileName_;
  std::string narrowFileName_;
  CaptureOutput output_;
  // The clipboard text while a clipboard capture runs.
  std::unique_ptr<std::string> clipboardText_;
  int32_t compressionLevel_ = 9;
  TDebugLog* listenedLog_ = nullptr;
  std::vector<uint8_t> readBuffer_;
  // A record or a text block put together before it is written.
  std::vector<uint8_t> scratch_;
};

}  // namespace capture

}  // namespace ql
