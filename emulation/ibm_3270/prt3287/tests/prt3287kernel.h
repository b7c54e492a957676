// A 3287 printer session of qln4core.so with telnet.dll and prt3287.dll,
// driven as a host program drives the kernel, connected to a scripted
// TN3270E printer host on 127.0.0.1; the status screen read back through
// the kernel's display exports.
#pragma once

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "api/exports.h"
#include "framework/kernelerrors.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {

// The TN3270E data type of the end of a print job.
inline constexpr uint8_t kDataTypePrintEoj = 8;
inline constexpr int32_t kCommsRow = 13;

// A record of the host with its TN3270E header, framed for the wire.
inline ql::testing::HostStep SendRecord(uint8_t dataType, uint16_t sequence, const std::string& record) {
  namespace tn = ql::testing::tn3270;
  return ql::testing::HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(dataType, sequence) + record));
}

class Prt3287Kernel : public kernel::test::KernelHostTest {
 protected:
  // The printer choice, when given, is the session's "Printer" setting
  // (its keys and values).
  bool Connect(uint16_t port, const std::string& printer = "") {
    Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nprt3287=IBM 3287 Printer\n");
    Home().WriteFile(".config/Corvane/Quillon4/printer.qlc",
                     "[Session]\r\nCommunications=telnet.dll\r\nEmulation=prt3287.dll\r\nAutoConnect=0\r\n" +
                         printer +
                         "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" + std::to_string(port) + "\r\n");
    EXPECT_EQ(Initialise(), TE_OK);
    session = CreateSession();
    EXPECT_EQ(api.SessionStartW(session, u"printer"), TE_OK);
    const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
    EXPECT_TRUE(connect);
    if (connect) {
      EXPECT_EQ(connect(session), TE_OK);
    }
    return !::testing::Test::HasFailure();
  }
  // The "Printer" setting of a printer that writes PDF into the file.
  static std::string PdfPrinter(const std::string& pdf) {
    return "Printer.Device=PDF\r\nPrinter.Output=FILE:" + pdf + "\r\nPrinter.Default=0\r\n";
  }

  std::string Line(int32_t row) {
    const auto read = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
    if (!read) return {};
    std::u16string text(80, u' ');
    uint64_t count = 0;
    if (read(session, row, 0, text.data(), nullptr, text.size(), &count) != TE_OK) return {};
    text.resize(std::min<uint64_t>(count, text.size()));
    text.erase(text.find_last_not_of(u' ') + 1);
    return Utf16ToUtf8(text);
  }

  bool WaitForCommsLine(const std::string& text) { return WaitForLine(kCommsRow, text); }
  bool WaitForLine(int32_t row, const std::string& text) {
    return kernel::test::PumpUntil([&] { return Line(row).find(text) != std::string::npos; });
  }

  uint64_t session = 0;
};

}  // namespace ql::ibm3270::test
