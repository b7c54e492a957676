// A stand-in for the configuration module qln4cfg, for the hosts that run
// its dialogs: fnRunConfig2W answers the rounds a test queues (result,
// status and the document it hands back) and writes down each call (the
// description's length in characters, the buffer's capacity, whether a
// parent window was given). With no round left the dialogs are cancelled.
// A test loads the very copy its host loads, by the same path, so that its
// rounds and log outlive the host's loads.
#include <cstdint>
#include <deque>
#include <string>
#include <type_traits>

#include "api/configmodule.h"
#include "platform/win32types.h"

namespace {

struct Round {
  int32_t result;
  int32_t status;
  std::u16string output;
};
std::deque<Round> g_rounds;
std::string g_calls;

size_t Length(const char16_t* text) {
  size_t length = 0;
  while (text && text[length]) ++length;
  return length;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void ConfigStandInRound(int32_t result, int32_t status,
                                                                          const char16_t* output) {
  g_rounds.push_back({result, status, output ? output : u""});
}

extern "C" __attribute__((visibility("default"))) const char* ConfigStandInCalls() {
  static std::string taken;
  taken = std::move(g_calls);
  g_calls.clear();
  return taken.c_str();
}

extern "C" __attribute__((visibility("default"))) int32_t fnRunConfig2W(const char16_t* xml, HWND parent,
                                                                        char16_t* output, uint64_t capacity,
                                                                        int32_t* status) {
  g_calls += "fnRunConfig2W(" + std::to_string(Length(xml)) + ", " + std::to_string(capacity) + ", " +
             (parent ? "parent" : "none") + ")\n";
  Round round{1, 1, u""};
  if (!g_rounds.empty()) {
    round = g_rounds.front();
    g_rounds.pop_front();
  }
  if (status) *status = round.status;
  if (round.result == 0) {
    if (round.output.size() + 1 > capacity) return 160;
    round.output.copy(output, round.output.size());
    output[round.output.size()] = 0;
  }
  return round.result;
}

// The same signature as the module's header gives it.
static_assert(std::is_same_v<decltype(&fnRunConfig2W), RunConfig2WFunction>);
