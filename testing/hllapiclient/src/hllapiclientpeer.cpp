// An HLLAPI client as a process of its own: reads one command a line from
// its standard input and answers on its standard output, serving its reply
// window between commands.
//
//   window                      "window <number>": its reply window
//   walk                        "servers <count>": walks the HLLAPIWin
//                               windows; later commands name them by index
//   find <class>                "found <index>" of the first window of the
//                               class, added to the walked ones (-1: none)
//   pick <letter>               "picked <index>" of the server whose short
//                               name it is (0x1202), -1 for none
//   message <i> <msg> <w> <l>   sends the message; l "self" names the reply
//                               window
//   request <i> <function> <value> <options> <token> <length> <text> <reply>
//                               a request block of the text ("-" empty)
//   raw <i> <data word> <reply> <hex bytes|-|null>
//                               the bytes as they are (null: no data)
//   time <n> <i> <function> <value> <options> <token> <length> <text>
//                               the request n times: "timed <replies>
//                               <bytes> <nanoseconds>" of the whole run
//   silent                      "ok"; the liveness probe goes unanswered
//   arrived                     blocks that came outside a request
//   notices                     "notices <count>" and "notice <w> <l>" lines
//   heard                       "heard <count>" and "message <number> <w> <l>"
//                               lines of the other messages from WM_USER up
//                               that reached the reply window
//   quit                        ends
// Numbers may be decimal or 0x-hexadecimal; <reply> is "self", "0" or a
// number. Message, request and raw answer "answer <result> <count>" and one
// line "block <data word> <size> <hex bytes>" per block that reached the
// reply window meanwhile (arrived: "arrived <count>" and the same lines).
#include <signal.h>
#include <sys/prctl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "api/kernelmessages.h"
#include "hllapiclient/commandlines.h"
#include "hllapiclient/hexbytes.h"
#include "hllapiclient/hllapiclient.h"

namespace ql::testing {
namespace {

uint64_t Number(const std::string& text, const HllapiClient& client) {
  if (text == "self") return client.WindowNumber();
  return strtoull(text.c_str(), nullptr, 0);
}

void PrintBlocks(const char* head, LRESULT result, const std::vector<HllapiClient::Block>& blocks, bool withResult) {
  if (withResult)
    printf("%s %lld %zu\n", head, static_cast<long long>(result), blocks.size());
  else
    printf("%s %zu\n", head, blocks.size());
  for (const auto& block : blocks)
    printf("block %llu %zu %s\n", static_cast<unsigned long long>(block.dataWord), block.bytes.size(),
           Hex(block.bytes).c_str());
}

int Main() {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  setvbuf(stdout, nullptr, _IOLBF, 0);
  HllapiClient client;
  if (!client.Ready()) {
    printf("refused\n");
    return 3;
  }
  printf("ready\n");
  std::vector<HWND> servers;
  std::string line;
  while (NextCommandLine(&line)) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    const auto server = [&](size_t index) { return index < servers.size() ? servers[index] : nullptr; };
    if (command == "window") {
      printf("window %llu\n", static_cast<unsigned long long>(client.WindowNumber()));
    } else if (command == "walk") {
      servers = client.Servers();
      printf("servers %zu\n", servers.size());
    } else if (command == "find") {
      std::string name;
      in >> name;
      const std::u16string wide(name.begin(), name.end());
      long found = -1;
      if (HWND window = FindWindowExW(nullptr, nullptr, wide.c_str(), nullptr)) {
        servers.push_back(window);
        found = static_cast<long>(servers.size() - 1);
      }
      printf("found %ld\n", found);
    } else if (command == "pick") {
      std::string letter;
      in >> letter;
      long picked = -1;
      for (size_t i = 0; i < servers.size() && picked < 0; ++i)
        if (SendMessageW(servers[i], kHllapiIsShortName, static_cast<unsigned char>(letter[0]), 0) == 1)
          picked = static_cast<long>(i);
      printf("picked %ld\n", picked);
    } else if (command == "message") {
      size_t index = 0;
      std::string message, wParam, lParam;
      in >> index >> message >> wParam >> lParam;
      UINT number = message == "enquiry" ? client.EnquiryMessage() : static_cast<UINT>(Number(message, client));
      const auto answer = client.Send(server(index), number, Number(wParam, client),
                                      static_cast<LPARAM>(Number(lParam, client)));
      PrintBlocks("answer", answer.result, answer.blocks, true);
    } else if (command == "request") {
      size_t index = 0;
      uint64_t function = 0, token = 0;
      int32_t value = 0, options = 0, length = 0;
      std::string text, reply;
      in >> index >> function >> value >> options >> token >> length >> text >> reply;
      if (text == "-") text.clear();
      const std::string block = HllapiClient::RequestBlock(value, options, token, length, text);
      const auto answer = client.Request(server(index), function, Number(reply, client), block);
      PrintBlocks("answer", answer.result, answer.blocks, true);
    } else if (command == "raw") {
      size_t index = 0;
      std::string dataWord, reply, bytes;
      in >> index >> dataWord >> reply >> bytes;
      const bool null = bytes == "null";
      const auto answer = client.Request(server(index), Number(dataWord, client), Number(reply, client),
                                         null || bytes == "-" ? std::string() : Unhex(bytes), null);
      PrintBlocks("answer", answer.result, answer.blocks, true);
    } else if (command == "time") {
      size_t count = 0, index = 0;
      uint64_t function = 0, token = 0;
      int32_t value = 0, options = 0, length = 0;
      std::string text;
      in >> count >> index >> function >> value >> options >> token >> length >> text;
      if (text == "-") text.clear();
      const std::string block = HllapiClient::RequestBlock(value, options, token, length, text);
      size_t replies = 0, bytes = 0;
      const auto start = std::chrono::steady_clock::now();
      for (size_t i = 0; i < count; ++i) {
        const auto answer = client.Request(server(index), function, client.WindowNumber(), block);
        replies += answer.blocks.size();
        for (const auto& reply : answer.blocks) bytes += reply.bytes.size();
      }
      const auto elapsed = std::chrono::steady_clock::now() - start;
      printf("timed %zu %zu %lld\n", replies, bytes,
             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
    } else if (command == "silent") {
      client.SetAnswersProbe(false);
      printf("ok\n");
    } else if (command == "arrived") {
      PrintBlocks("arrived", 0, client.TakeArrived(), false);
    } else if (command == "notices") {
      const auto notices = client.TakeNotices();
      printf("notices %zu\n", notices.size());
      for (const auto& [wParam, lParam] : notices)
        printf("notice %llu %lld\n", static_cast<unsigned long long>(wParam), static_cast<long long>(lParam));
    } else if (command == "heard") {
      const auto heard = client.TakeHeard();
      printf("heard %zu\n", heard.size());
      for (const auto& message : heard)
        printf("message %u %llu %lld\n", message.message, static_cast<unsigned long long>(message.wParam),
               static_cast<long long>(message.lParam));
    } else if (command == "quit") {
      return 0;
    } else {
      printf("unknown\n");
    }
  }
  return 0;
}

}  // namespace
}  // namespace ql::testing

int main() { return ql::testing::Main(); }
