// The conventions the shared members keep (automationcommon/kernelclient.h),
// as the members' code spells them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "automationcommon/kernelclient.h"
#include "framework/kernelerrors.h"

namespace ql::automation::members {

// Result and LastResult take the kernel's code: S_OK.
inline HRESULT Report(KernelClient& client, INT* result, int64_t code) {
  client.lastResult = static_cast<int32_t>(code);
  if (result) *result = client.lastResult;
  return S_OK;
}

inline HRESULT NoSession(KernelClient& client, INT* result) { return Report(client, result, TE_SESSION_NOT_CREATED); }

// The body's answer; S_FALSE when an exception leaves the kernel.
template <typename Body>
HRESULT Guarded(Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return S_FALSE;
  }
}

// Why a member that needs a session and the entries goes no further: the
// missing session (S_OK, 20000) before a missing entry (S_FALSE); none
// when it goes on.
template <typename... Entries>
std::optional<HRESULT> Refusal(KernelClient& client, INT* result, Entries... needed) {
  if (client.session == 0) return NoSession(client, result);
  if ((!needed || ...)) return S_FALSE;
  return std::nullopt;
}

// The entry called with the session's handle as it is (0 without a
// session) and the arguments, its code reported.
template <auto Entry, typename... Args>
HRESULT CallWithHandle(KernelClient& client, INT* result, Args... args) {
  const auto entry = client.entries.*Entry;
  if (!entry) return S_FALSE;
  return Guarded([&] { return Report(client, result, entry(client.session, args...)); });
}

// The same for an entry that needs the session.
template <auto Entry, typename... Args>
HRESULT CallWithSession(KernelClient& client, INT* result, Args... args) {
  if (client.session == 0) return NoSession(client, result);
  return CallWithHandle<Entry>(client, result, args...);
}

// Whether every out pointer was given.
template <typename... Pointers>
bool AllGiven(Pointers*... pointers) {
  return ((pointers != nullptr) && ...);
}

// A BSTR's characters for the kernel: the null BSTR is the empty text.
inline const char16_t* TextOf(BSTR text) { return text ? text : u""; }

// A NUL-terminated text of a kernel's record; empty for a null pointer.
inline std::u16string_view RecordText(const char16_t* text) {
  return text ? std::u16string_view(text) : std::u16string_view();
}

// The caller's BSTR (which may be null) replaced by a copy of the text;
// false when no memory is left.
inline bool ReplaceText(BSTR* target, std::u16string_view text) {
  return SysReAllocStringLen(target, text.data(), static_cast<UINT>(text.size())) != 0;
}

// A kernel export that writes a text into the caller's buffer of `size`
// characters and reports the characters it needs, its NUL counted.
using CountedRead = std::function<int32_t(char16_t* buffer, uint64_t size, uint64_t* needed)>;

// The text read into a buffer of `units` characters, once more into one of
// the needed size when the kernel answers 160 with a larger need; on 0 the
// caller's text is the buffer's first needed characters. Result and
// LastResult the code; S_FALSE when the kernel throws.
inline HRESULT ReadCountedText(KernelClient& client, uint64_t units, BSTR* text, INT* result, const CountedRead& read) {
  return Guarded([&] {
    std::u16string buffer(units, u'\0');
    uint64_t needed = 0;
    int32_t code = read(buffer.data(), buffer.size(), &needed);
    if (code == TE_BUFFTOOSMALL && needed > buffer.size()) {
      buffer.assign(needed, u'\0');
      code = read(buffer.data(), buffer.size(), &needed);
    }
    const auto delivered = std::u16string_view(buffer).substr(0, std::min<uint64_t>(needed, buffer.size()));
    if (code == 0 && !ReplaceText(text, delivered)) return E_OUTOFMEMORY;
    return Report(client, result, code);
  });
}

}  // namespace ql::automation::members
