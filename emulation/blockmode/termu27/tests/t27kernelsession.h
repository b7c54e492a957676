// A session of the real kernel with termu27.so as its emulation, as a host
// program drives it: the configuration written with the comms module and
// its section, the session started and connected, its exports bound by
// name and its screen's rows read back.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "text/utf16.h"

namespace ql::t27::test {

class T27KernelSession : public kernel::test::KernelHostTest {
 protected:
  // The session on the comms module ("telnet.dll"), its catalogue line and
  // the configuration's sections after [Session]; false with a test
  // failure when it does not start and connect.
  bool Connect(const std::string& comms, const std::string& catalogue, const std::string& sections) {
    Home().WriteFile("quillon.ini", "[CommsList]\n" + catalogue + "\n[EmulList]\ntermu27=Unisys T27\n");
    Home().WriteFile(".config/Corvane/Quillon4/t27.qlc", "[Session]\r\nCommunications=" + comms +
                                                             "\r\nEmulation=termu27.dll\r\nAutoConnect=0\r\n" +
                                                             sections);
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, u"t27"), TE_OK);
    const auto connect = Bind<decltype(&::CommConnect)>("CommConnect");
    EXPECT_TRUE(connect);
    if (connect) {
      EXPECT_EQ(connect(session), TE_OK);
    }
    return !::testing::Test::HasFailure();
  }
  template <typename F>
  F Bind(const char* name) {
    return reinterpret_cast<F>(dlsym(api.Library(), name));
  }
  // The row's characters as UTF-8, empty cells blank, trailing blanks
  // dropped.
  std::string Line(int32_t row) {
    const auto read = Bind<decltype(&::DispReadDataW)>("DispReadDataW");
    if (!read) return {};
    std::u16string text(80, u' ');
    uint64_t count = 0;
    if (read(session, row, 0, text.data(), nullptr, text.size(), &count) != TE_OK) return {};
    text.resize(std::min<uint64_t>(count, text.size()));
    std::replace(text.begin(), text.end(), u'\0', u' ');
    text.erase(text.find_last_not_of(u' ') + 1);
    return Utf16ToUtf8(text);
  }

  uint64_t session = 0;
};

}  // namespace ql::t27::test
