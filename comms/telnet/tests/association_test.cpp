// A TN3270E display session of qln4core.so with telnet.dll, against a
// scripted TN3270E host on 127.0.0.1: when the host confirms the device
// name, the host program learns through NEV_APPMSG which printer session
// goes with which device.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "api/events.h"
#include "api/exports.h"
#include "api/kernelmessages.h"
#include "api/telnetcodes.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"
#include "kernelhost.h"
#include "kernelhosttest.h"
#include "telnetbytes.h"
#include "testing/scriptedhost.h"
#include "text/utf16.h"

namespace ql::telnet::test {
namespace {

using ::telnettest::Bytes;
using ql::testing::HostStep;

// Adds only the framing and doubles no IAC, so the data must hold no 0xFF byte; the option codes
// and ASCII names used here have none.
std::string Sub(const std::string& data) { return Bytes({IAC, SB, kOptTn3270e}) + data + Bytes({IAC, SE}); }

// The texts of the printer associations delivered, read while the event is
// delivered.
struct Associations {
  std::u16string printerSession;
  std::u16string device;
  int count = 0;

  // Registered as a plain function pointer, so the object to fill arrives as its address in
  // userData. Other application messages return early and leave the count alone.
  static int32_t Handler(uint64_t, uint32_t, uint64_t userData, uint64_t wParam, uint64_t lParam) {
    if (wParam != kAppMsgPrinterAssociation) return 0;
    auto* self = reinterpret_cast<Associations*>(userData);
    const auto* record = reinterpret_cast<const PrinterAssociationRecord*>(lParam);
    // The size is checked before the texts are read; a record of another layout goes uncounted,
    // and the wait in the test then fails.
    if (record->size != sizeof(PrinterAssociationRecord)) return 0;
    self->printerSession = ql::View(record->printerSession);
    self->device = ql::View(record->device);
    // Counted last, so whoever sees a count above zero finds both texts in place.
    ++self->count;
    return 0;
  }
};

class PrinterAssociation : public kerneltest::KernelHostTest {};

TEST_F(PrinterAssociation, ReachesTheHostProgramWithBothTexts) {
  // SEND DEVICE-TYPE ends after two bytes, so DeviceType finds no command and makes a request,
  // adding CONNECT LU01 because LUname is set and Associate is not. The host answers with LU07, a
  // different name, so that the test can tell the confirmed device from the requested one.
  ql::testing::ScriptedHost host({
      HostStep::Send(Bytes({IAC, DO, kOptTn3270e})),
      HostStep::Expect(Bytes({IAC, WILL, kOptTn3270e})),
      HostStep::Send(Sub(Bytes({kTn3270eSend, kTn3270eDeviceType}))),
      HostStep::Expect(Sub(Bytes({kTn3270eDeviceType, kTn3270eRequest}) + "IBM-3278-2-E" + Bytes({kTn3270eConnect}) +
                           "LU01")),
      HostStep::Send(Sub(Bytes({kTn3270eDeviceType, kTn3270eIs}) + "IBM-3278-2-E" + Bytes({kTn3270eConnect}) +
                         "LU07")),
      HostStep::Expect(Sub(Bytes({kTn3270eFunctions, kTn3270eRequest, kTn3270eResponses, kTn3270eBindImage,
                                  kTn3270eSysreq}))),
  });
  ASSERT_TRUE(host.Started());
  Home().WriteFile("quillon.ini", "[CommsList]\ntelnet=Telnet\n[EmulList]\ntermvt=DEC VT series\n");
  // Written once the host is started, since it needs the port. AutoConnect=0 leaves connecting to
  // the CommConnect call below, after the property and the handler are set: DeviceTypeIs skips the
  // association while PrinterSession is empty.
  Home().WriteFile(".config/Corvane/Quillon4/display.qlc",
                   "[Session]\r\nCommunications=telnet.dll\r\nEmulation=termvt.dll\r\nAutoConnect=0\r\n"
                   "[Telnet]\r\nHost=127.0.0.1\r\nPortNo=" +
                       std::to_string(host.Port()) +
                       "\r\nOverrideEm=1\r\nTelnetMode=1\r\nTermType=IBM-3278-2-E\r\nLUname=LU01\r\n");
  ASSERT_EQ(Initialise(), TE_OK);
  const uint64_t session = CreateSession();
  ASSERT_EQ(api.SessionStartW(session, u"display"), TE_OK);
  // The printer session is the host program's to name.
  ASSERT_EQ(api.PropSetValueW(session, u"comms.PrinterSession", kPropWideText, u"Printer for LU01"), TE_OK);
  Associations associations;
  uint32_t registration = 0;
  ASSERT_EQ(api.RegisterEvent(session, NEV_APPMSG, reinterpret_cast<uint64_t>(&associations),
                              &Associations::Handler, &registration),
            TE_OK);

  const auto connect = reinterpret_cast<decltype(&::CommConnect)>(dlsym(api.Library(), "CommConnect"));
  ASSERT_TRUE(connect);
  ASSERT_EQ(connect(session), TE_OK);
  EXPECT_TRUE(kerneltest::PumpUntil([&] { return associations.count > 0; })) << host.Transcript();
  // DeviceTypeIs calls AssociatePrinter before it sends the FUNCTIONS request, so an association
  // seen does not yet mean that the script has run to its end.
  EXPECT_TRUE(host.WaitDone()) << host.Transcript();
  EXPECT_EQ(associations.count, 1);
  EXPECT_EQ(associations.printerSession, u"Printer for LU01");
  EXPECT_EQ(associations.device, u"LU07");
}

}  // namespace
}  // namespace ql::telnet::test
