#include "automationcommon/watchmembers.h"

#include <string>

#include "memberconventions.h"
#include "text/utf16.h"

namespace ql::automation::members {
namespace {

// The text in Latin-1, one "?" for each character without a Latin-1 form
// (a pair of surrogates is one character).
std::string WatchedText(std::u16string_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (size_t at = 0; at < text.size(); ++at) {
    const char16_t unit = text[at];
    if (unit >= 0xD800 && unit < 0xDC00 && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000)
      ++at;
    narrow += ToLatin1Byte(unit);
  }
  return narrow;
}

}  // namespace

HRESULT AddWatchString(KernelClient& client, BSTR text, LONG timeout, LONG* handle, INT* result) {
  if (!handle) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.AddWatchString)) return *refused;
  return Guarded([&] {
    // The event that tells of the watch, found or timed out.
    EnableEvent(client, NEV_WATCHSTRING, true);
    return WatchForString(client, text, timeout, handle, result);
  });
}

HRESULT WatchForString(KernelClient& client, BSTR text, LONG timeout, LONG* handle, INT* result) {
  if (!handle) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.AddWatchString)) return *refused;
  return Guarded([&] {
    const std::string narrow = WatchedText(std::u16string_view(TextOf(text), SysStringLen(text)));
    int32_t made = 0;
    const int32_t code = client.entries.AddWatchString(client.session, narrow.c_str(), timeout, &made);
    if (code == 0) *handle = made;
    return Report(client, result, code);
  });
}

HRESULT CancelWatchString(KernelClient& client, LONG handle, INT* result) {
  return CallWithSession<&KernelEntryTable::CancelWatchString>(client, result, handle);
}

HRESULT ClearAllWatchStrings(KernelClient& client, INT* result) {
  const HRESULT answer = CallWithSession<&KernelEntryTable::ClearAllWatchStrings>(client, result);
  // A watch event that came before is no longer waited for.
  if (answer == S_OK && client.session != 0) client.waits.seen[NEV_WATCHSTRING] = false;
  return answer;
}

HRESULT AddWatchScreenString(KernelClient& client, BSTR text, INT row, INT col, INT id, LONG* handle, INT* result) {
  if (!handle) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.AddWatchScreenString)) return *refused;
  return Guarded([&] {
    int32_t made = 0;
    const int32_t code = client.entries.AddWatchScreenString(client.session, TextOf(text), row, col, id, &made);
    if (code == 0) *handle = made;
    return Report(client, result, code);
  });
}

HRESULT CancelWatchScreenString(KernelClient& client, LONG handle, INT* result) {
  return CallWithSession<&KernelEntryTable::CancelWatchScreenString>(client, result, handle);
}

HRESULT ClearAllWatchScreenStrings(KernelClient& client, INT* result) {
  return CallWithSession<&KernelEntryTable::ClearAllWatchScreenStrings>(client, result);
}

}  // namespace ql::automation::members
