#include "session/capturewriter.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>

#include "api/kernelmessages.h"
#include "framework/errorlist.h"
#include "framework/fileio.h"
#include "framework/kernelerrors.h"
#include "platform/files.h"
#include "platform/ticks.h"
#include "session/captureblanking.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::capture {

namespace {

// The level of the records a failure posts.
constexpr int32_t kFailureLevel = 2;
// The file kinds whose contents the start records copy (3 to 8), and the
// texts of kinds 9 and 10.
constexpr int32_t kFirstFileKind = kSessionFile;
constexpr int32_t kLastFileKind = kSessionFileAgain;
constexpr int32_t kFirstTableKind = 9;
constexpr int32_t kLastTableKind = kKeyList;

// The bytes a text capture keeps: printable characters and white space of
// the "C" locale.
const std::array<bool, 256>& TextBytes() {
  static const std::array<bool, 256> table = [] {
    std::array<bool, 256> keep{};
    for (unsigned value = 1; value < 256; ++value)
      keep[value] = ql::IsPrintByte(static_cast<unsigned char>(value)) || ql::IsSpace(static_cast<char16_t>(value));
    return keep;
  }();
  return table;
}

FileHeader MakeHeader(bool compressed) {
  FileHeader header{};
  header.magic = kMagic;
  header.version = kVersion;
  header.compressed = compressed ? 1 : 0;
  std::memcpy(header.title, kTitle, sizeof(header.title));
  std::memcpy(header.timeStamp, kTimeStampTemplate, sizeof(kTimeStampTemplate) - 1);
  std::memcpy(header.revision, kRevision, sizeof(header.revision));
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) {
    const std::string stamp = ql::FormatA("%02d-%02d-%02d %02d:%02d:%02d ", local.tm_mday, local.tm_mon + 1,
                                          local.tm_year % 100, local.tm_hour, local.tm_min, local.tm_sec);
    const size_t count = std::min(stamp.size(), sizeof(header.timeStamp) - 1);
    std::memcpy(header.timeStamp, stamp.data(), count);
    header.timeStamp[count] = '\0';
  }
  return header;
}

}  // namespace

struct CaptureWriter::StartTexts {
  std::string versionReport;
  std::string fileNames;
  std::array<std::u16string, kLastFileKind - kFirstFileKind + 1> files;
  std::array<std::string, kLastTableKind - kFirstTableKind + 1> tables;
  std::vector<std::string> passwords;
};

CaptureWriter::CaptureWriter(CaptureSession& session) : session_(session) {}

CaptureWriter::~CaptureWriter() {
  Listen(false);
  std::lock_guard guard(lock_);
  output_.Close();
  clipboardText_.reset();
  capturing_ = false;
}

// ---- starting and stopping -------------------------------------------------------

int32_t CaptureWriter::Start(const std::u16string& fileName, uint32_t flags) {
  switch (flags & kCaptureTargetMask) {
    case kCaptureTargetFile: return StartFile(fileName, flags);
    case kCaptureTargetClipboard: return StartClipboard(flags);
    default: return TE_INVALID_PARAM;
  }
}

int32_t CaptureWriter::StartFile(const std::u16string& fileName, uint32_t flags) {
  TErrorList& errors = session_.CaptureErrors();
  errors.Clear();
  if (capturing_) {
    errors.Add(TE_ALREADY_CAPTURING, fileName.c_str());
    return TE_ALREADY_CAPTURING;
  }
  const bool diagnostic = (flags & kCaptureFormatMask) == kCaptureFormatDiagnostic;
  // The session's reports may trace: they are made before the lock is taken.
  const StartTexts texts = diagnostic ? GatherStartTexts() : StartTexts{};
  {
    std::lock_guard guard(lock_);
    flags_ = flags;
    fileName_ = fileName;
    const bool append = !diagnostic && (flags & kCaptureAppend) != 0;
    if (output_.Open(fileName, append) != 0) {
      errors.Add(TE_FILE_OPEN_FAILED, fileName.c_str());
      return TE_FILE_OPEN_FAILED;
    }
    capturing_ = true;
    if (diagnostic) {
      if (flags & kCaptureCompress) output_.StartCompression(compressionLevel_);
      WriteHeader();
      WriteStartRecords(texts);
    }
    output_.Flush();
  }
  if (diagnostic) Listen(true);
  session_.NotifyCapture(true);
  return TE_OK;
}

int32_t CaptureWriter::StartClipboard(uint32_t flags) {
  TErrorList& errors = session_.CaptureErrors();
  errors.Clear();
  if (capturing_) {
    errors.Add(TE_ALREADY_CAPTURING, nullptr);
    return TE_ALREADY_CAPTURING;
  }
  {
    std::lock_guard guard(lock_);
    flags_ = flags;
    clipboardText_ = std::make_unique<std::string>();
    capturing_ = true;
  }
  session_.NotifyCapture(true);
  return TE_OK;
}

int32_t CaptureWriter::Stop() {
  if (!capturing_) return TE_OK;
  Listen(false);
  std::unique_ptr<std::string> text;
  bool clipboard = false;
  {
    std::lock_guard guard(lock_);
    clipboard = ToClipboard();
    if (clipboard) {
      text = std::move(clipboardText_);
    } else {
      output_.Finish();
      fileName_.clear();
    }
    capturing_ = false;
  }
  int32_t result = TE_OK;
  if (clipboard) {
    // A text released by a failure has nothing left to hand on; the failure
    // posts its own error.
    result = text ? session_.CopyCaptureToClipboard(*text) : TE_CAPTURE_CLIP_FAIL;
    if (text && (result == TE_CLIPBOARD_OPEN_FAILED || result == TE_CAPTURE_CLIP_FAIL))
      session_.PostCaptureError(result);
  }
  session_.NotifyCapture(false);
  return result;
}

void CaptureWriter::Fail(int32_t code) {
  {
    std::lock_guard guard(lock_);
    clipboardText_.reset();
  }
  Stop();
  session_.PostCaptureError(code);
}

void CaptureWriter::Listen(bool on) {
  if (on) {
    listenedLog_ = session_.CaptureTraceLog();
    if (listenedLog_) listenedLog_->AddListener(&CaptureWriter::OnTraceLine, this);
  } else if (listenedLog_) {
    listenedLog_->RemoveListener(&CaptureWriter::OnTraceLine, this);
    listenedLog_ = nullptr;
  }
}

void CaptureWriter::OnTraceLine(DWORD /*milliseconds*/, WORD level, const char16_t* /*logName*/,
                                const char16_t* /*groupName*/, const char16_t* text, void* context) {
  static_cast<CaptureWriter*>(context)->WriteTraceRecord(level, ql::View(text));
}

// ---- the start of a diagnostic file ------------------------------------------------

CaptureWriter::StartTexts CaptureWriter::GatherStartTexts() {
  StartTexts texts;
  texts.versionReport = ql::Utf16ToLatin1Lossy(session_.GetVersionReport());
  texts.fileNames = ql::Utf16ToLatin1Lossy(session_.GetFileNamesReport());
  for (int32_t kind = kFirstFileKind; kind <= kLastFileKind; ++kind)
    texts.files[kind - kFirstFileKind] = session_.GetFileName(kind);
  texts.passwords = session_.PasswordSettingNames();
  for (int32_t kind = kFirstTableKind; kind <= kLastTableKind; ++kind)
    texts.tables[kind - kFirstTableKind] = ql::Utf16ToLatin1Lossy(session_.GetTableReport(kind));
  return texts;
}

void CaptureWriter::WriteHeader() {
  const FileHeader header = MakeHeader(output_.Compressing());
  output_.WriteUncompressed(&header, sizeof(header));
}

void CaptureWriter::WriteStartRecords(const StartTexts& texts) {
  const auto bytes = [](const std::string& text) { return reinterpret_cast<const uint8_t*>(text.data()); };
  WriteSplit(kVersionReport, bytes(texts.versionReport), texts.versionReport.size());
  WriteSplit(kFileNames, bytes(texts.fileNames), texts.fileNames.size());
  for (int32_t kind = kFirstFileKind; kind <= kLastFileKind; ++kind) {
    const std::u16string& file = texts.files[kind - kFirstFileKind];
    const bool sessionFile = kind == kSessionFile || kind == kSessionFileAgain;
    CopyFileRecords(static_cast<uint16_t>(kind), file, sessionFile ? &texts.passwords : nullptr);
  }
  for (int32_t kind = kFirstTableKind; kind <= kLastTableKind; ++kind) {
    const std::string& table = texts.tables[kind - kFirstTableKind];
    if (!table.empty()) WriteSplit(static_cast<uint16_t>(kind), bytes(table), table.size());
  }
}

// A file that cannot be opened is left out; a session file loses the values
// of its passwords.
void CaptureWriter::CopyFileRecords(uint16_t type, const std::u16string& fileName,
                                    const std::vector<std::string>* passwords) {
  if (fileName.empty()) return;
  HANDLE file = OpenFileRetryW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string contents;
  readBuffer_.resize(kMaxRecordData);
  for (;;) {
    DWORD read = 0;
    if (ReadFileBlock(file, readBuffer_.data(), static_cast<DWORD>(readBuffer_.size()), &read) != 0 || read == 0)
      break;
    contents.append(reinterpret_cast<const char*>(readBuffer_.data()), read);
  }
  CloseFile(file);
  readBuffer_.clear();
  readBuffer_.shrink_to_fit();
  if (contents.empty()) return;
  if (passwords) contents = BlankSettings(contents, *passwords);
  WriteSplit(type, reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
}

// ---- records -------------------------------------------------------------------------

// The header and the data go to the output as one piece: deflate then takes
// a record in one call.
bool CaptureWriter::WriteOne(uint16_t type, const void* data, size_t length) {
  const RecordHeader header{type, GetTickCount(), static_cast<uint16_t>(length)};
  scratch_.resize(sizeof(header) + length);
  std::memcpy(scratch_.data(), &header, sizeof(header));
  if (length != 0) std::memcpy(scratch_.data() + sizeof(header), data, length);
  return output_.Write(scratch_.data(), scratch_.size());
}

bool CaptureWriter::WriteSplit(uint16_t type, const uint8_t* data, size_t length) {
  if (length == 0) return WriteOne(type, nullptr, 0);
  bool complete = true;
  for (size_t offset = 0; offset < length; offset += kMaxRecordData)
    complete = WriteOne(type, data + offset, std::min(kMaxRecordData, length - offset)) && complete;
  return complete;
}

void CaptureWriter::WriteRecord(uint16_t type, const void* data, size_t length) {
  std::lock_guard guard(lock_);
  if (!capturing_ || Format() != kCaptureFormatDiagnostic) return;
  WriteSplit(type, static_cast<const uint8_t*>(data), length);
  output_.Flush();
}

void CaptureWriter::WriteModuleRecord(uint16_t type, const void* data, size_t length) {
  bool complete = true;
  {
    std::lock_guard guard(lock_);
    if (!capturing_ || Format() != kCaptureFormatDiagnostic) return;
    complete = WriteSplit(type, static_cast<const uint8_t*>(data), length);
    complete = output_.Flush() && complete;
  }
  if (!complete) Fail(TE_CAPTURE_FILE_FAIL);
}

void CaptureWriter::WriteTraceRecord(uint16_t level, std::u16string_view text) {
  std::lock_guard guard(lock_);
  if (!capturing_ || Format() != kCaptureFormatDiagnostic || !output_.IsOpen()) return;
  constexpr size_t kMaxUnits = (kMaxRecordData - sizeof(TraceRecordPrefix)) / sizeof(char16_t) - 1;
  const size_t units = std::min(text.size(), kMaxUnits);
  std::vector<uint8_t> data(sizeof(TraceRecordPrefix) + (units + 1) * sizeof(char16_t));
  const TraceRecordPrefix prefix{0, level};
  std::memcpy(data.data(), &prefix, sizeof(prefix));
  std::memcpy(data.data() + sizeof(prefix), text.data(), units * sizeof(char16_t));
  WriteOne(kTraceLine, data.data(), data.size());
  output_.Flush();
}

// ---- host data -------------------------------------------------------------------------

void CaptureWriter::WriteReceived(const uint8_t* data, size_t length, int32_t status) {
  if (!capturing_) return;
  if (!WriteHostData(true, data, length, status)) Fail(ToClipboard() ? TE_CAPTURE_CLIP_FAIL : TE_CAPTURE_FILE_FAIL);
}

void CaptureWriter::WriteTransmitted(const uint8_t* data, size_t length, int32_t value) {
  if (!capturing_ || Format() != kCaptureFormatDiagnostic) return;
  if (!WriteHostData(false, data, length, value)) Fail(ToClipboard() ? TE_CAPTURE_CLIP_FAIL : TE_CAPTURE_FILE_FAIL);
}

// False when the capture must end: the clipboard text could not grow, or a
// write to the file fell short.
bool CaptureWriter::WriteHostData(bool received, const uint8_t* data, size_t length, int32_t value) {
  std::lock_guard guard(lock_);
  if (!capturing_) return true;
  if (ToClipboard()) {
    if (!clipboardText_) return false;
    try {
      clipboardText_->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }
  if (length == 0) return true;
  bool complete = true;
  switch (Format()) {
    case kCaptureFormatRaw:
      complete = output_.Write(data, length);
      break;
    case kCaptureFormatDiagnostic:
      if (packetMode_) {
        const uint16_t type = received ? kReceivedPacket : kSentPacket;
        constexpr size_t kPiece = kMaxRecordData - sizeof(PacketPrefix);
        for (size_t offset = 0; offset < length; offset += kPiece) {
          const size_t count = std::min(kPiece, length - offset);
          const DWORD ticks = GetTickCount();
          const RecordHeader header{type, ticks, static_cast<uint16_t>(count + sizeof(PacketPrefix))};
          const PacketPrefix prefix{static_cast<uint8_t>(received ? 'R' : 'T'), ticks, static_cast<uint16_t>(value),
                                    static_cast<uint16_t>(count)};
          output_.Write(&header, sizeof(header));
          output_.Write(&prefix, sizeof(prefix));
          complete = output_.Write(data + offset, count) && complete;
        }
      } else {
        complete = WriteSplit(received ? kReceived : kSent, data, length);
      }
      break;
    default:
      complete = WriteText(data, length);
      break;
  }
  return output_.Flush() && complete;
}

// The block's kept bytes in one write: the output buffers them, so the file
// receives exactly what writing them piece by piece would give.
bool CaptureWriter::WriteText(const uint8_t* data, size_t length) {
  // A copy of the table on the stack: the stores below cannot change it, so
  // the loop keeps it where it is.
  const std::array<bool, 256> keep = TextBytes();
  scratch_.resize(length);
  uint8_t* out = scratch_.data();
  size_t kept = 0;
  for (size_t at = 0; at < length; ++at) {
    const uint8_t byte = data[at];
    out[kept] = byte;
    kept += keep[byte] ? 1 : 0;
  }
  return output_.Write(out, kept);
}

const char* CaptureWriter::NarrowFileName() {
  std::lock_guard guard(lock_);
  narrowFileName_ = ql::Utf16ToLatin1Lossy(fileName_);
  return narrowFileName_.c_str();
}

}  // namespace ql::capture
