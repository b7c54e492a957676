#include "automationcommon/messagemembers.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "api/commsmessages.h"
#include "api/kernelmessages.h"
#include "memberconventions.h"
#include "text/utf16.h"

namespace ql::automation::members {
namespace {

static_assert(sizeof(VersionReportRecord) == 32);
static_assert(sizeof(TraceWriteRecord) == 24);

constexpr uint64_t kErrorTextUnits = 250;
constexpr uint64_t kVersionReportUnits = 1024;
constexpr uint32_t kVerbosityBits = 0xFFFF;
// The kernel's group of trace lines a client writes.
constexpr int32_t kUserTraceGroup = -1;

// The messages whose lParam the kernel reads as a number, not as the
// address of a record: a script's lParam reaches them as it is.
constexpr uint32_t kNumberParameterMessages[] = {kKernelMsgInterfaceCheck};

bool TakesNumber(uint32_t message) {
  return std::find(std::begin(kNumberParameterMessages), std::end(kNumberParameterMessages), message) !=
         std::end(kNumberParameterMessages);
}

// The kernel's message with a record, from a member that needs the session.
template <typename Record>
int64_t SendRecord(KernelClient& client, uint32_t message, Record& record) {
  return client.entries.CustomMessage(client.session, message, 0, reinterpret_cast<uint64_t>(&record));
}

}  // namespace

HRESULT GetErrorString(KernelClient& client, INT errorNo, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  const auto get = client.entries.GetErrorStringW;
  if (!get) return S_FALSE;
  try {
    std::u16string buffer(kErrorTextUnits, u'\0');
    uint64_t needed = 0;
    const int32_t code = get(errorNo, buffer.data(), buffer.size(), &needed);
    if (code == 0 &&
        !ReplaceText(text, std::u16string_view(buffer).substr(0, std::min<uint64_t>(needed, buffer.size()))))
      return E_OUTOFMEMORY;
    return Report(client, result, code);
  } catch (...) {
    // An error text never fails the caller's script.
    return S_OK;
  }
}

HRESULT GetVersionString(KernelClient& client, INT flags, BSTR* text, INT* result) {
  if (!text) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    std::u16string buffer(kVersionReportUnits, u'\0');
    VersionReportRecord record;
    // The caller's flags stand in the record; this kernel reads none.
    record.reserved1 = static_cast<uint32_t>(flags);
    record.buffer = buffer.data();
    record.capacity = buffer.size();
    const int64_t code = SendRecord(client, kKernelMsgVersionReport, record);
    if (code == 0 && !ReplaceText(text, View(buffer.c_str()))) return E_OUTOFMEMORY;
    return Report(client, result, code);
  });
}

HRESULT LogText(KernelClient& client, INT verbosity, BSTR text, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    TraceWriteRecord record{};
    // The record's size, which the kernel does not check.
    record.reserved1 = sizeof(TraceWriteRecord);
    record.level = static_cast<uint16_t>(static_cast<uint32_t>(verbosity) & kVerbosityBits);
    record.group = kUserTraceGroup;
    record.text = TextOf(text);
    return Report(client, result, SendRecord(client, kKernelMsgWriteTrace, record));
  });
}

HRESULT CustomMessage(KernelClient& client, INT message, INT wParam, LONG lParam, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  // The kernel would read it as an address.
  if (lParam != 0 && !TakesNumber(static_cast<uint32_t>(message))) return Report(client, result, TE_INVALID_PARAM);
  return Guarded([&] {
    return Report(
        client, result,
        client.entries.CustomMessage(client.session, static_cast<uint32_t>(message),
                                     static_cast<uint64_t>(int64_t{wParam}), static_cast<uint64_t>(int64_t{lParam})));
  });
}

HRESULT ELFLogon(KernelClient& client, BSTR id, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    const std::string narrow = Utf16ToLatin1Lossy(std::u16string_view(TextOf(id), SysStringLen(id)));
    return Report(client, result,
                  client.entries.CustomMessage(client.session, kCmMsgExpressLogon, 0,
                                               reinterpret_cast<uint64_t>(narrow.c_str())));
  });
}

}  // namespace ql::automation::members
