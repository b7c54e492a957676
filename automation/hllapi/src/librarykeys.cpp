// Functions that type into the connected session, wait for its keyboard
// and hold it.
#include <string>

#include "api/kernelmessages.h"
#include "hllapilib/hllapilibrary.h"
#include "platform/ticks.h"

namespace ql::hllapi {
namespace {

constexpr char kEmKeysPrefix[] = "{EmKeys}";
constexpr uint16_t kEmKeysPrefixBytes = sizeof kEmKeysPrefix - 1;
constexpr DWORD kTimedWaitMs = 60000;
constexpr DWORD kWaitSliceMs = 100;
// The mark the session's key mnemonics begin with.
constexpr char kMnemonicMark = '@';

bool StartsWithEmKeys(const char* data) {
  for (uint16_t i = 0; i < kEmKeysPrefixBytes; ++i) {
    char c = data[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    char expected = kEmKeysPrefix[i];
    if (expected >= 'A' && expected <= 'Z') expected = static_cast<char>(expected - 'A' + 'a');
    if (c != expected) return false;
  }
  return true;
}

}  // namespace

// 3: the key string of its effective length, the escape character sent as
// the mnemonics' "@". The caller's string and length word are its input
// and stay as they were. A string that begins with "{EmKeys}" is key-macro
// text for EmKeys.
int32_t HllapiLibrary::SendKey(FunctionCall& call) {
  if (call.length > kEmKeysPrefixBytes && call.data && StartsWithEmKeys(call.data)) {
    trace_.Line("    SENDKEY redirection to EMKEYS\n");
    uint16_t rest = static_cast<uint16_t>(call.length - kEmKeysPrefixBytes);
    FunctionCall macro{call.data + kEmKeysPrefixBytes, rest, call.position};
    return EmKeys(macro);
  }
  trace_.Line("    SendKey(0x%4.4x, 0x%4.4x(%d))\n    SendKey Data:\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  const size_t size = parameters_.EffectiveLength(call.data, call.length);
  std::string keys(call.data ? call.data : "", size);
  trace_.TraceHexDump(keys.data(), keys.size());
  if (parameters_.escape != kMnemonicMark)
    for (char& c : keys)
      if (c == parameters_.escape) c = kMnemonicMark;
  return CodeOf(Request(connected_, HA_SENDKEY, 0, parameters_.autoReset ? 1 : 0, static_cast<uint16_t>(size),
                        keys.data(), keys.size()));
}

// 200: key-macro text of the length word's bytes; the caller's text stays.
int32_t HllapiLibrary::EmKeys(FunctionCall& call) {
  trace_.Line("    EmKeys(0x%4.4x, 0x%4.4x(%d))\n    EmKey Data:\n",
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(call.data)),
              static_cast<unsigned>(reinterpret_cast<uintptr_t>(&call.length)), call.length);
  const size_t size = call.data ? call.length : 0;
  trace_.TraceHexDump(call.data, size);
  return CodeOf(Request(connected_, HA_EMKEYS, 0, 0, call.length, call.data, size));
}

// 4: until the session's keyboard is ready, at most a minute in TWAIT
// mode, not at all in NWAIT mode, as long as it takes in LWAIT mode.
int32_t HllapiLibrary::Wait(FunctionCall&) {
  trace_.Line("    Wait ()\n");
  LRESULT state = KeyboardState();
  const DWORD start = GetTickCount();
  const WaitTiming timing{parameters_.wait, start, start + kTimedWaitMs};
  bool expired = parameters_.wait == WaitMode::kNone;
  while (state == 2 && !expired) {
    if (timing.Expired(GetTickCount())) {
      expired = true;
    } else {
      int exitCode = 0;
      if (!PumpMessages(kWaitSliceMs, &exitCode)) {
        PostQuitMessage(exitCode);
        expired = true;
      }
    }
    state = KeyboardState();
  }
  return WaitCode(state);
}

// 11 and 12.
int32_t HllapiLibrary::Reserve(FunctionCall&) { return CodeOf(Request(connected_, HA_RESERVE)); }

int32_t HllapiLibrary::Release(FunctionCall&) { return CodeOf(Request(connected_, HA_RELEASE)); }

}  // namespace ql::hllapi
