// The kernel session a file-transfer module sees in the framework's tests:
// the stand-in kernel with the per-session transfer flag (message 118), the
// comms state (120), translations (2099) and the session properties, and a
// record of the transfer reports (122), posted errors (2060) and trace lines
// (2064) the module sent.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/records.h"
#include "testing/standinkernel.h"

namespace ql::xfer::test {

class TransferKernel final : public ql::testing::StandInKernel {
 public:
  // The kernel's transfer flag.
  bool transferFlag = false;
  // The comms state message 120 reports; none: the message is not answered.
  std::optional<int32_t> commsState = 1;
  // Translations by key (UTF-8).
  std::map<std::string, std::string> translations;
  std::map<std::u16string, std::u16string> sessionProperties;

  // Message 122 as sent: wParam and lParam.
  std::vector<std::pair<WPARAM, LPARAM>> transferReports;
  std::vector<std::u16string> postedErrors;
  std::vector<std::u16string> traceLines;
  // The status records of message 119, copied as they came.
  std::vector<FtStatusRecord> statuses;
  // Runs after each status record, as a host program's event handler would.
  std::function<void(const FtStatusRecord&)> onStatus;
  // Every message id the module sent, in order.
  std::vector<uint32_t> messageIds;

  int32_t QuillonMsg(uint32_t id, WPARAM argument, LPARAM record) override;
  int32_t PropGetValue(const char16_t* name, int32_t kind, void* value, uint64_t* size) override;
  int32_t PropSetValue(const char16_t* name, int32_t kind, const void* value) override;
};

}  // namespace ql::xfer::test
