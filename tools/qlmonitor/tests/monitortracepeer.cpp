// A trace client in a process of its own, for the monitor's tests: the
// framework's TMonitorClient (or a whole trace log) sending what the
// command line says.
//
//   monitortracepeer client window|tcp <port> <message>...
//       <message> is "trace:<milliseconds>:<level>:<log>:<group>:<text>"
//       (a trace record) or "send:<kind>:<text>" (a message of any kind);
//       texts take the escapes \r \n \t \\ and \xHH
//   monitortracepeer log <group> <level> <text>
//       a trace log with the settings of the user's monitor.ini prints one
//       line
//
// It prints "connected" or "not connected", sends, waits (TCP) until every
// message has left, prints "sent" and ends.
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "api/monitor.h"
#include "framework/debuglog.h"
#include "framework/monitorclient.h"
#include "platform/ticks.h"
#include "text/utf16.h"

namespace ql::monitor::test {

namespace {

constexpr uint64_t kModuleId = 0x1234abcd;

std::string Unescape(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == 'r') out += '\r';
    else if (next == 'n') out += '\n';
    else if (next == 't') out += '\t';
    else if (next == 'x' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else out += next;
  }
  return out;
}

// The fields of "a:b:c…", the last one taking the rest.
std::vector<std::string> Split(std::string_view text, size_t fields) {
  std::vector<std::string> parts;
  while (parts.size() + 1 < fields) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) break;
    parts.emplace_back(text.substr(0, colon));
    text.remove_prefix(colon + 1);
  }
  parts.emplace_back(text);
  return parts;
}

bool Send(TMonitorClient& client, std::string_view message) {
  if (message.starts_with("trace:")) {
    const std::vector<std::string> f = Split(message.substr(6), 5);
    if (f.size() != 5) return false;
    client.SendTrace(static_cast<uint32_t>(std::stoul(f[0])), static_cast<uint16_t>(std::stoul(f[1])),
                     f[2].c_str(), f[3].c_str(), Unescape(f[4]).c_str());
    return true;
  }
  if (message.starts_with("send:")) {
    const std::vector<std::string> f = Split(message.substr(5), 2);
    if (f.size() != 2) return false;
    const std::string bytes = Unescape(f[1]);
    client.SendMessage(static_cast<uint32_t>(std::stoul(f[0])), bytes.data(), bytes.size());
    return true;
  }
  return false;
}

// Lets the TCP stream send what waits; a minute bounds a monitor that
// never reads.
void Drain(TMonitorClient& client) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (client.Transport() == TMonitorClient::kTransportTcp && client.IsConnected() &&
         (client.State() != TMonitorClient::kConnected || client.PendingMessages() > 0) &&
         std::chrono::steady_clock::now() < deadline) {
    client.DoEvents();
    Sleep(2);
  }
}

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

int RunClient(int argc, char** argv) {
  const std::string_view transport = argv[2];
  TMonitorClient client(transport == "tcp" ? TMonitorClient::kTransportTcp : TMonitorClient::kTransportWindow,
                        u"127.0.0.1", std::atoi(argv[3]));
  client.SetModuleId(kModuleId);
  Say(client.Connect() ? "connected" : "not connected");
  for (int i = 4; i < argc; ++i) {
    if (!Send(client, argv[i])) return 64;
  }
  Drain(client);
  Say("sent");
  return 0;
}

int RunLog(char** argv) {
  static const TraceGroupName kGroups[] = {{4, u"api"}, {6, u"errors"}, {12, u"comms"}, {0, nullptr}};
  TDebugLog log(TMonitorClient::kTransportWindow, kMonitorHost, kMonitorPort);
  log.SetName(u"peer");
  log.DefineGroups(kGroups);
  log.SetModuleInstance(reinterpret_cast<HINSTANCE>(kModuleId));
  log.LoadDefaultSettings();
  Say(log.Monitor().IsConnected() ? "connected" : "not connected");
  const std::u16string text = ql::Utf8ToUtf16(argv[4]);
  log.Print(static_cast<WORD>(std::atoi(argv[3])), std::atoi(argv[2]), u"%s", text.c_str());
  Drain(log.Monitor());
  Say("sent");
  return 0;
}

}  // namespace

int Main(int argc, char** argv) {
  // A test that dies leaves no peer behind.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "client" && argc >= 4) return RunClient(argc, argv);
  if (mode == "log" && argc == 5) return RunLog(argv);
  std::fprintf(stderr, "usage: monitortracepeer client window|tcp <port> <message>... | log <group> <level> <text>\n");
  return 64;
}

}  // namespace ql::monitor::test

int main(int argc, char** argv) { return ql::monitor::test::Main(argc, argv); }
