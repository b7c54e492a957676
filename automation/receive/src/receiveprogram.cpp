#include "receive/receiveprogram.h"

#include <array>
#include <chrono>
#include <cstring>
#include <thread>

#include "framework/stringconv.h"
#include "platform/messages.h"
#include "receive/commandline.h"
#include "receive/passwordinput.h"
#include "receive/returncodenames.h"
#include "text/utf16.h"

namespace ql::receive {
namespace {

constexpr char kPasswordOption[] = "--password-stdin";
constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr size_t kStatusBytes = 300;
// Function 1's data: the short name and room the library reads.
constexpr uint16_t kConnectBytes = 8;
constexpr size_t kLongestRequestBytes = 0xFFFF;
// A session answers from its window's thread, which a busy desktop may hold
// a while: each answer is awaited this long before the session counts as
// unreachable (one that has gone is known at once).
constexpr DWORD kSessionAnswerMs = 10000;

void PrintCodeLine(ConsoleOutput& out, std::u16string_view head, int32_t code) {
  out.Print(std::u16string(head) + ToString(code) + u": " + ReturnCodeText(code) + u"\n");
}

}  // namespace

std::optional<ReceiveSpec> ReadReceiveRequest(const std::vector<std::string>& arguments, FILE* input,
                                              ConsoleOutput& out) {
  bool passwordFromInput = false;
  std::u16string text;
  for (const std::string& argument : arguments) {
    if (argument == kPasswordOption) {
      passwordFromInput = true;
      continue;
    }
    if (!text.empty()) text += u' ';
    text += Utf8ToUtf16(argument);
  }
  ReceiveSpec spec;
  if (!ParseCommandLine(text, spec, out)) {
    out.Print(UsageText());
    return std::nullopt;
  }
  if (passwordFromInput) {
    if (spec.hostType != u"TSO") {
      out.Print(u"A password is taken for an MVS/TSO data set only.\n");
      return std::nullopt;
    }
    std::optional<std::u16string> password = ReadPasswordLine(input);
    if (!password || password->empty()) {
      out.Print(u"No password was given on standard input.\n");
      return std::nullopt;
    }
    spec.password = std::move(*password);
  }
  BuildReceiveRequest(spec);
  if (spec.requestText.size() * sizeof(char16_t) > kLongestRequestBytes) {
    out.Print(u"The transfer request is too long.\n");
    return std::nullopt;
  }
  return spec;
}

int RunReceive(const HllapiBinding& hllapi, const ReceiveSpec& spec, ConsoleOutput& out) {
  // The text as UTF-16 units with a terminating unit; the length counts
  // the units' bytes without it.
  std::u16string request = spec.requestText;
  uint16_t length = static_cast<uint16_t>(request.size() * sizeof(char16_t));
  int32_t code = hllapi.Call(HA_RECEIVE_FILE, reinterpret_cast<char*>(request.data()), length);
  if (code != APIOK) {
    PrintCodeLine(out, u"Error ", code);
    return code;
  }
  // A first byte of 0 asks how the transfer stands: 4 while it runs.
  std::array<char, kStatusBytes> status{};
  do {
    std::this_thread::sleep_for(kPollInterval);
    status[0] = '\0';
    uint16_t statusLength = kStatusBytes;
    code = hllapi.Call(HA_RECEIVE_FILE, status.data(), statusLength);
  } while (code == APIFTXSEGMENTED);
  if (status[0] != '\0') {
    // The kernel's status text of a failed transfer, in Latin-1.
    TStringConv text(status.data(), strnlen(status.data(), status.size()));
    out.Print(std::u16string(text.Wide()) + u"\n");
    return 1;
  }
  // Nothing to report is a transfer that ended well; any other answer
  // (the session gone, the connection lost) is no success.
  if (code != APIPARAMETERERROR && code != APIOK) {
    PrintCodeLine(out, u"Error ", code);
    return code;
  }
  out.Print(u"File receive successful.\n");
  return 0;
}

int ReceiveMain(const std::vector<std::string>& arguments, FILE* input, ConsoleOutput& out) {
  const std::optional<ReceiveSpec> spec = ReadReceiveRequest(arguments, input, out);
  if (!spec) return 1;
  SetRemoteMessageTimeout(kSessionAnswerMs);
  std::string error;
  const std::optional<HllapiBinding> hllapi = LoadHllapi(error);
  if (!hllapi) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::array<char, kConnectBytes> session{};
  session[0] = static_cast<char>(spec->sessionShortName & 0xFF);
  uint16_t length = kConnectBytes;
  int32_t code = hllapi->Call(HA_CONNECT_PS, session.data(), length);
  int result = 1;
  if (code != APIOK) {
    PrintCodeLine(out, u"ConnectPS Error ", code);
  } else {
    result = RunReceive(*hllapi, *spec, out);
    char none[1] = {'\0'};
    length = 0;
    code = hllapi->Call(HA_DISCONNECT_PS, none, length);
    if (code != APIOK) PrintCodeLine(out, u"DisconnectPS Error ", code);
  }
  hllapi->cleanup();
  return result;
}

}  // namespace ql::receive
