#include "automationcommon/inputmembers.h"

#include "api/kernelmessages.h"
#include "api/records.h"
#include "automationcommon/variantarrays.h"
#include "memberconventions.h"

namespace ql::automation::members {
namespace {

// The array's first bytes, for a call that reads them while the array is
// held; the check's code when the array does not pass.
template <typename Send>
HRESULT SendArrayBytes(KernelClient& client, const VARIANT& data, INT length, INT* result, Send&& send) {
  const int32_t checked = CheckVariantArray(data, VT_I1, length);
  if (checked != 0 || length == 0) return Report(client, result, checked);
  return Guarded([&] {
    SAFEARRAY* array = ArrayOf(data);
    void* bytes = nullptr;
    if (SafeArrayAccessData(array, &bytes) != S_OK) return Report(client, result, TE_INVALID_PARAM);
    const int32_t code = send(static_cast<const uint8_t*>(bytes));
    SafeArrayUnaccessData(array);
    return Report(client, result, code);
  });
}

}  // namespace

HRESULT KbdText(KernelClient& client, BSTR data, INT* result) {
  return CallWithSession<&KernelEntryTable::KbdTextW>(client, result, TextOf(data), uint64_t{SysStringLen(data)});
}

HRESULT KbdEmKey(KernelClient& client, INT emKey, INT* result) {
  return CallWithSession<&KernelEntryTable::KbdEmKey>(client, result, static_cast<uint32_t>(emKey));
}

HRESULT KbdGetShiftStates(KernelClient& client, INT* states, INT* result) {
  if (!states) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    int32_t locks = *states;
    const int64_t code = client.entries.CustomMessage(client.session, kKernelMsgKbdGetShiftStates, 0,
                                                      reinterpret_cast<uint64_t>(&locks));
    if (code == 0) *states = locks;
    return Report(client, result, code);
  });
}

HRESULT InsertCommsInput(KernelClient& client, VARIANT data, INT length, INT packetStatus, INT tag, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.InsertCommsInput)) return *refused;
  return SendArrayBytes(client, data, length, result, [&](const uint8_t* bytes) {
    return client.entries.InsertCommsInput(client.session, bytes, length, packetStatus, tag);
  });
}

HRESULT InsertCommsOutput(KernelClient& client, VARIANT data, INT length, INT tag, INT* result) {
  if (auto refused = Refusal(client, result, client.entries.InsertCommsOutput)) return *refused;
  return SendArrayBytes(client, data, length, result, [&](const uint8_t* bytes) {
    return client.entries.InsertCommsOutput(client.session, bytes, static_cast<uint32_t>(length), tag);
  });
}

HRESULT InsertKeyText(KernelClient& client, BSTR data, INT tag, INT* result) {
  return CallWithSession<&KernelEntryTable::InsertKeyText>(client, result, TextOf(data), SysStringLen(data), tag);
}

HRESULT InsertKeyPress(KernelClient& client, INT keyId, INT character, INT action, INT shiftStates, INT tag,
                       INT* result) {
  KeyPressRecord key{};
  key.virtualKey = static_cast<uint16_t>(keyId);
  key.character = static_cast<int16_t>(character);
  key.emulationKey = 0;
  key.action = action;
  key.shiftState = static_cast<uint32_t>(shiftStates);
  return CallWithSession<&KernelEntryTable::InsertKeyPress>(client, result, &key, 1u, tag);
}

}  // namespace ql::automation::members
