// The session's capture: what its data and key paths hand the capture
// writer, the kernel messages that start, stop and describe a capture
// (2050, 2079 to 2084) and the version report's messages (2051, 2052),
// which the capture's first record shares.
#include <algorithm>
#include <cstring>
#include <string>

#include "api/capturefile.h"
#include "api/commsmessages.h"
#include "api/events.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "session/captureblanking.h"
#include "session/session.h"
#include "session/sessionmessages.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The level at which the capture's failures reach the session's error path.
constexpr int32_t kCaptureErrorLevel = 2;

TSession& SessionOf(void* owner) { return *static_cast<TSession*>(owner); }

std::u16string NameOf(const void* name, bool narrow) {
  if (!name) return {};
  return narrow ? ql::Latin1ToUtf16(static_cast<const char*>(name)) : std::u16string(ql::View(static_cast<const char16_t*>(name)));
}

// The flags an older request's fields make.
uint32_t RequestFlags(const CaptureRequestRecord& record) {
  uint32_t flags = record.target == kCaptureTargetClipboard ? kCaptureTargetClipboard : kCaptureTargetFile;
  switch (record.mode & 3) {
    case 0: flags |= kCaptureFormatRaw; break;
    case 1: flags |= kCaptureFormatText; break;
    default: break;  // diagnostic records
  }
  if (record.append != 0) flags |= kCaptureAppend;
  if (record.mode & 4) flags |= kCaptureCompress;
  return flags;
}

LRESULT StopCapture(void* owner, WPARAM /*argument*/, void* /*record*/) { return SessionOf(owner).Captures().Stop(); }

LRESULT CaptureRequest(void* owner, void* data, bool narrow) {
  const auto* record = static_cast<const CaptureRequestRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(CaptureRequestRecord)) return TE_PARAM_SIZE_ERROR;
  return SessionOf(owner).StartCapture(NameOf(record->fileName, narrow), RequestFlags(*record));
}

LRESULT CaptureRequestWide(void* owner, WPARAM /*argument*/, void* data) { return CaptureRequest(owner, data, false); }
LRESULT CaptureRequestNarrow(void* owner, WPARAM /*argument*/, void* data) { return CaptureRequest(owner, data, true); }

LRESULT CaptureStart(void* owner, void* data, bool narrow) {
  const auto* record = static_cast<const CaptureStartRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(CaptureStartRecord)) return TE_PARAM_SIZE_ERROR;
  return SessionOf(owner).StartCapture(NameOf(record->fileName, narrow), record->flags);
}

LRESULT CaptureStartWide(void* owner, WPARAM /*argument*/, void* data) { return CaptureStart(owner, data, false); }
LRESULT CaptureStartNarrow(void* owner, WPARAM /*argument*/, void* data) { return CaptureStart(owner, data, true); }

LRESULT CaptureState(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  return SessionOf(owner).GetCaptureInfo(static_cast<CaptureStateRecord*>(data), false);
}

LRESULT CaptureStateNarrow(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  return SessionOf(owner).GetCaptureInfo(static_cast<CaptureStateRecord*>(data), true);
}

// The report into the caller's buffer when it holds it with its terminator;
// the characters needed either way.
template <typename Char>
LRESULT CopyReport(VersionReportRecord* record, const std::basic_string<Char>& report) {
  record->needed = report.size() + 1;
  if (!record->buffer) return TE_OK;
  if (record->capacity < record->needed) return TE_BUFFTOOSMALL;
  auto* buffer = static_cast<Char*>(record->buffer);
  std::copy(report.begin(), report.end(), buffer);
  buffer[report.size()] = 0;
  return TE_OK;
}

LRESULT VersionReport(void* owner, void* data, bool narrow) {
  auto* record = static_cast<VersionReportRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(VersionReportRecord)) return TE_PARAM_SIZE_ERROR;
  const std::u16string report = SessionOf(owner).GetVersionReport();
  return narrow ? CopyReport(record, ql::Utf16ToLatin1Lossy(report)) : CopyReport(record, report);
}

LRESULT VersionReportWide(void* owner, WPARAM /*argument*/, void* data) { return VersionReport(owner, data, false); }
LRESULT VersionReportNarrow(void* owner, WPARAM /*argument*/, void* data) { return VersionReport(owner, data, true); }

}  // namespace

const TMessageHandlerEntry kSessionCaptureHandlers[] = {
    {kKernelMsgCaptureStop, StopCapture},
    {kKernelMsgVersionReport, VersionReportWide},
    {kKernelMsgVersionReportNarrow, VersionReportNarrow},
    {kKernelMsgCaptureRequest, CaptureRequestWide},
    {kKernelMsgCaptureRequestNarrow, CaptureRequestNarrow},
    {kKernelMsgCaptureStart, CaptureStartWide},
    {kKernelMsgCaptureStartNarrow, CaptureStartNarrow},
    {kKernelMsgCaptureState, CaptureState},
    {kKernelMsgCaptureStateNarrow, CaptureStateNarrow},
    {0, nullptr},
};

int32_t TSession::StartCapture(const std::u16string& fileName, uint32_t flags) {
  captureWriter_->SetPacketMode(Comms().PacketCapable(0) != 0);
  return captureWriter_->Start(fileName, flags);
}

int32_t TSession::GetCaptureInfo(CaptureStateRecord* record, bool narrow) {
  if (record->size != sizeof(CaptureStateRecord)) return TE_PARAM_SIZE_ERROR;
  ql::capture::CaptureWriter& writer = *captureWriter_;
  record->size = 0;
  record->flags = writer.Flags();
  record->capturing = writer.Capturing() ? 1 : 0;
  record->fileName = narrow ? static_cast<const void*>(writer.NarrowFileName())
                            : static_cast<const void*>(writer.FileName().c_str());
  return TE_OK;
}

void TSession::WriteLogInfo(int32_t type, const void* data, uint32_t length) {
  if (!captureWriter_ || !captureWriter_->Capturing()) return;
  captureWriter_->WriteModuleRecord(static_cast<uint16_t>(type), data, data ? length : 0);
}

// What is typed and sent while the host does not show it is blanked in the
// capture, as the traces keep no typed text.
void TSession::Capture(CaptureKind kind, const uint8_t* data, size_t length, int32_t value) {
  if (!captureWriter_ || !captureWriter_->Capturing()) return;
  ql::capture::CaptureWriter& writer = *captureWriter_;
  const bool typed = kind == CaptureKind::kSent || kind == CaptureKind::kCharacter;
  const bool blanked = typed && TypingUnseen();
  uint16_t unit = static_cast<uint16_t>(value);
  if (blanked && kind == CaptureKind::kCharacter) unit = ql::capture::BlankTyping(static_cast<char16_t>(unit));
  switch (kind) {
    case CaptureKind::kReceived: writer.WriteReceived(data, length, value); break;
    case CaptureKind::kSent:
      if (blanked)
        writer.WriteTransmitted(ql::capture::BlankTyping(data, length).data(), length, value);
      else
        writer.WriteTransmitted(data, length, value);
      break;
    case CaptureKind::kEmulationKey: writer.WriteRecord(ql::capture::kEmulationKey, &unit, sizeof(unit)); break;
    case CaptureKind::kCharacter: writer.WriteRecord(ql::capture::kCharacter, &unit, sizeof(unit)); break;
  }
}

// The host does not echo (the comms module says so, as telnet does while
// the host has ECHO off), or the row of the cursor asks for a password.
bool TSession::TypingUnseen() {
  CommsLink& comms = Comms();
  if (comms.CmMessage && comms.CmMessage(comms.Handle, kCmMsgLocalEcho, 0, 0) == TE_OK) return true;
  return ql::capture::IsPasswordPrompt(display_->TextBeforeCursor());
}

void TSession::PostCaptureError(int32_t code) { PostError(kCaptureErrorLevel, code, u"", 0); }

void TSession::NotifyCapture(bool capturing) { events_->AsyncNotify(NEV_CAPTURE, capturing ? 1 : 0, 0); }

int32_t TSession::CopyCaptureToClipboard(std::string_view /*text*/) { return TE_CLIPBOARD_OPEN_FAILED; }

}  // namespace ql
