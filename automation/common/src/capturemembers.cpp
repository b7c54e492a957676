#include "automationcommon/capturemembers.h"

#include "api/kernelmessages.h"
#include "memberconventions.h"

namespace ql::automation::members {
namespace {

// The kernel's message with its record (or none), from a member that
// needs the session.
template <typename Record>
HRESULT SendMessageRecord(KernelClient& client, uint32_t message, Record* record, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    return Report(client, result,
                  client.entries.CustomMessage(client.session, message, 0, reinterpret_cast<uint64_t>(record)));
  });
}

}  // namespace

HRESULT CaptureStart(KernelClient& client, INT flags, BSTR fileName, INT* result) {
  CaptureStartRecord record;
  record.flags = static_cast<uint32_t>(flags);
  record.fileName = TextOf(fileName);
  return SendMessageRecord(client, kKernelMsgCaptureStart, &record, result);
}

HRESULT CaptureStartOld(KernelClient& client, VARIANT_BOOL append, INT flags, INT captureTo, BSTR fileName,
                        INT* result) {
  CaptureRequestRecord record;
  record.append = append != 0 ? 1 : 0;
  record.mode = static_cast<uint32_t>(flags);
  record.target = static_cast<uint32_t>(captureTo);
  record.fileName = TextOf(fileName);
  return SendMessageRecord(client, kKernelMsgCaptureRequest, &record, result);
}

HRESULT CaptureStop(KernelClient& client, INT* result) {
  return SendMessageRecord<void>(client, kKernelMsgCaptureStop, nullptr, result);
}

HRESULT CaptureGetInfo(KernelClient& client, INT* flags, BSTR* fileName, VARIANT_BOOL* active, INT* result) {
  if (!AllGiven(flags, fileName, active)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    CaptureStateRecord record;
    const int64_t code = client.entries.CustomMessage(client.session, kKernelMsgCaptureState, 0,
                                                      reinterpret_cast<uint64_t>(&record));
    if (code == 0) {
      if (!ReplaceText(fileName, RecordText(static_cast<const char16_t*>(record.fileName)))) return E_OUTOFMEMORY;
      *flags = static_cast<INT>(record.flags);
      *active = record.capturing != 0 ? 1 : 0;
    }
    return Report(client, result, code);
  });
}

HRESULT CopyToFile(KernelClient& client, BSTR fileName, INT flags, INT* result) {
  CopyToFileRequest record;
  record.file = TextOf(fileName);
  record.zero = flags;
  return SendMessageRecord(client, kKernelMsgCopyToFile, &record, result);
}

HRESULT ClipboardCopy(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ClipboardCopy>(client, result);
}

HRESULT ClipboardCut(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ClipboardCut>(client, result);
}

HRESULT ClipboardPaste(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ClipboardPaste>(client, result);
}

HRESULT CancelClipboardPaste(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::CancelClipboardPaste>(client, result);
}

HRESULT PrintScreen(KernelClient& client, INT mode, INT* result) {
  return CallWithSession<&KernelEntryTable::PrintScreen>(client, result, mode);
}

HRESULT PrintClose(KernelClient& client, INT* result) {
  return SendMessageRecord<void>(client, kKernelMsgClosePrint, nullptr, result);
}

}  // namespace ql::automation::members
