/*
 * Starts a kernel session from configuration files written into the test's home, and connects it
 * as a separate step. The screen is read back through exports looked up by name in the loaded
 * library, one row at a time, with the row's width taken from the image information. A read that
 * fails yields empty text, so a wait for text goes on polling instead of ending there.
 */
#include "term3270kernel.h"

#include <dlfcn.h>

#include <algorithm>

#include "api/exports.h"
#include "api/records.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql::ibm3270::test {

// The header goes inside the end-of-record framing, together with the data.
HostStep Send(uint16_t sequence, const std::string& record) {
  return HostStep::Send(tn::EndOfRecord(tn::Tn3270eHeader(tn::kDataType3270, sequence) + record));
}

std::vector<HostStep> Tn3270eStart() {
  return tn::Tn3270eNegotiation("IBM-3279-2", "LU01", {kTn3270eResponses, kTn3270eBindImage, kTn3270eSysreq});
}

bool Term3270Kernel::Connect(uint16_t port, const std::string& telnetSettings) {
  if (!StartSession(port, telnetSettings)) return false;
  const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
  EXPECT_TRUE(connect);
  if (connect) {
    EXPECT_EQ(connect(session), TE_OK);
  }
  // HasFailure covers the whole test so far, so an earlier failed expectation also makes this
  // false.
  return !::testing::Test::HasFailure();
}

bool Term3270Kernel::StartSession(uint16_t port, const std::string& telnetSettings) {
  // Both files must be in place before the kernel is initialised and the session started. The
  // extra settings come last and so fall under [Telnet]; each needs its own line end.
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\nterm3270=IBM 3270\n");
  Home().WriteFile(".config/Corvane/Quillon4/display.qlc",
                   "[Session]\r\nCommunications=telnet.dll\r\nEmulation=term3270.dll\r\nAutoConnect=0\r\n"
                   "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" +
                       std::to_string(port) + "\r\n" + telnetSettings);
  EXPECT_EQ(Initialise(), TE_OK);
  session = CreateSession();
  EXPECT_EQ(api.SessionStartW(session, u"display"), TE_OK);
  return !::testing::Test::HasFailure();
}

DispImageInfoRecord Term3270Kernel::ImageInfo() {
  DispImageInfoRecord record{};
  record.Size = sizeof record;
  const auto info = reinterpret_cast<decltype(&::DispGetImageInfo)>(dlsym(api.Library(), "DispGetImageInfo"));
  // A failure gives a zeroed record: Rows() is then 0 and the loops over the rows do nothing.
  if (!info || info(session, &record) != TE_OK) return {};
  return record;
}

std::string Term3270Kernel::Line(int32_t row) {
  const auto read = reinterpret_cast<decltype(&::DispReadDataW)>(dlsym(api.Library(), "DispReadDataW"));
  if (!read) return {};
  // The clamp keeps a negative width from becoming a huge unsigned size.
  std::u16string text(static_cast<size_t>(std::max(ImageInfo().columns, 0)), u' ');
  uint64_t count = 0;
  if (read(session, row, 0, text.data(), nullptr, text.size(), &count) != TE_OK) return {};
  text.resize(std::min<uint64_t>(count, text.size()));
  // On a blank row the search answers npos, and npos + 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(text);
}

std::string Term3270Kernel::Screen() {
  std::string screen;
  for (int32_t row = 0; row < Rows(); ++row) screen += Line(row) + "\n";
  return screen;
}

bool Term3270Kernel::WaitForText(const std::string& text) {
  return kernel::test::PumpUntil([&] {
    // Rows are counted and read anew at each poll, so a change of screen size is followed; text
    // split over two rows is not found.
    for (int32_t row = 0; row < Rows(); ++row) {
      if (Line(row).find(text) != std::string::npos) return true;
    }
    return false;
  });
}

}  // namespace ql::ibm3270::test
