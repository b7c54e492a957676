/*
 * Turns error codes into bracketed texts: fixed strings for the module's own codes, the system's
 * description for those from WSAEINTR up. ErrorReport puts the operation before that text.
 */
#include "nsvterrors.h"

#include "platform/errors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql::nsvt {

namespace {

constexpr size_t kReportCapacity = 200;

}  // namespace

std::string ErrorText(int32_t code) {
  switch (code) {
    case kErrorNoSessions: return "[EMSESS] No more sessions available";
    case kErrorNoMemory: return "[ENOMEM] No memory available";
    case kErrorNotInitialised: return "[ENOINIT] Session not initialised";
    case kErrorNoWindow: return "[ENOWND] Cannot create message window";
    case kErrorNoConnection: return "[ENOCONN] Cannot open NS connection";
    case kErrorNone: return "[0] No Error";
    default: break;
  }
  // kErrorNone lies below WSAEINTR too, but the switch has already answered it.
  if (code < WSAEINTR) return {};
  const std::u16string description = SystemErrorText(static_cast<DWORD>(code));
  if (description.empty()) return {};
  return FormatA("[%d] %s", code, Utf16ToLatin1Lossy(description));
}

std::string ErrorReport(std::string_view operation, int32_t code) {
  std::string report(operation.substr(0, kReportCapacity - 1));
  // An operation of 196 characters still gets the separator, ending at 199; one of 197 does not.
  if (report.size() + 3 <= kReportCapacity - 1) report += ": ";
  report += ErrorText(code);
  if (report.size() > kReportCapacity - 1) report.resize(kReportCapacity - 1);
  return report;
}

}  // namespace ql::nsvt
