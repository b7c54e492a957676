// A host program that ends the way many do: it starts a session from a
// configuration file, waits until the session is connected and the screen
// shows a text, prints "connected" and returns from main without shutting
// the session down or finalising the kernel.
//
//   hostexitpeer <global INI file> <configuration> <text>
//
// It answers every question put to the user with Yes (a new host key). It
// prints "error ..." and returns 1 when something fails first.
#include <dlfcn.h>

#include <iostream>
#include <string>

#include "api/events.h"
#include "api/exports.h"
#include "api/records.h"
#include "framework/kernelerrors.h"
#include "kernelhost.h"
#include "text/utf16.h"

namespace ql::kernel::test {

namespace {

int32_t AnswerYes(uint64_t, uint32_t, uint64_t, uint64_t, uint64_t lParam) {
  reinterpret_cast<QueryUserRecord*>(lParam)->response = kAnswerYes;
  return 0;
}

int Fail(const std::string& what) {
  std::cout << "error " << what << std::endl;
  return 1;
}

}  // namespace

int Main(int argc, char** argv) {
  if (argc != 4) return Fail("usage: hostexitpeer <ini> <configuration> <text>");
  KernelApi api;
  std::string error;
  if (!api.Load(&error)) return Fail(error);
  const auto connectState = reinterpret_cast<decltype(&CommGetConnectState)>(dlsym(api.Library(), "CommGetConnectState"));
  const auto readData = reinterpret_cast<decltype(&DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
  if (!connectState || !readData) return Fail("exports missing");

  const std::u16string ini = ql::Utf8ToUtf16(argv[1]);
  uint64_t session = 0;
  uint32_t registration = 0;
  if (api.QuillonInitialiseW(ini.c_str(), nullptr) != TE_OK || api.SessionCreate(&session) != TE_OK ||
      api.RegisterEvent(session, NEV_QUERYUSER, 0, AnswerYes, &registration) != TE_OK)
    return Fail("no session");
  const std::u16string configuration = ql::Utf8ToUtf16(argv[2]);
  if (api.SessionStartW(session, configuration.c_str()) != TE_OK) return Fail("not started");

  const std::u16string text = ql::Utf8ToUtf16(argv[3]);
  const auto shown = [&] {
    for (int32_t row = 0; row < 24; ++row) {
      char16_t cells[80] = {};
      uint64_t count = 0;
      if (readData(session, row, 0, cells, nullptr, 80, &count) == TE_OK &&
          std::u16string(cells, std::min<uint64_t>(count, 80)).find(text) != std::u16string::npos)
        return true;
    }
    return false;
  };
  if (!PumpUntil([&] {
        int32_t state = 0;
        return connectState(session, &state) == TE_OK && state == 1 && shown();
      }))
    return Fail("never connected");
  std::cout << "connected" << std::endl;
  return 0;
}

}  // namespace ql::kernel::test

int main(int argc, char** argv) { return ql::kernel::test::Main(argc, argv); }
