// Sessions of qln4core.so with telnet.dll and term3270.dll, driven as a
// host program drives the kernel, against hosts on 127.0.0.1: the screen
// is read back through the kernel's display exports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/records.h"
#include "kernelhosttest.h"
#include "testing/scriptedhost.h"
#include "testing/tn3270host.h"

namespace ql::ibm3270::test {

using ql::testing::HostStep;
using ql::testing::ScriptedHost;
namespace tn = ql::testing::tn3270;

// The host's 3270-data record, with its TN3270E header and IAC EOR.
HostStep Send(uint16_t sequence, const std::string& record);
// The host's side of a TN3270E negotiation of an IBM-3279-2 on LU01 with
// responses, bind images and SysReq.
std::vector<HostStep> Tn3270eStart();

class Term3270Kernel : public kernel::test::KernelHostTest {
 protected:
  // A session of the two modules on the host's port, connected; false with
  // a test failure when it does not start.
  bool Connect(uint16_t port, const std::string& telnetSettings = "");
  // The same session, started without connecting.
  bool Start(const std::string& telnetSettings = "") { return StartSession(0, telnetSettings); }
  // The row's characters as UTF-8 without trailing blanks.
  std::string Line(int32_t row);
  int32_t Rows() { return ImageInfo().rows; }
  DispImageInfoRecord ImageInfo();
  // Pumps until the text is on one of the rows (within the patience of a
  // test); true when it came.
  bool WaitForText(const std::string& text);
  std::string Screen();

  uint64_t session = 0;

 private:
  bool StartSession(uint16_t port, const std::string& telnetSettings);
};

}  // namespace ql::ibm3270::test
