// The serial module without a line: its identity, its settings and how they
// are kept, the line settings built from them, the configuration XML and
// its module messages.
#include <gtest/gtest.h>

#include <string>

#include "api/commsmessages.h"
#include "api/modulemessages.h"
#include "commsbase/cmexports.h"
#include "framework/kernelerrors.h"
#include "serialtesting.h"
#include "testing/contains.h"
#include "text/utf16.h"

namespace ql::serial::test {

namespace {

using ql::testing::Contains;

using SerialSettingsTest = SerialTest;

TEST_F(SerialSettingsTest, ModuleNamesItself) {
  const char16_t* name = nullptr;
  // A null handle will do here, since these questions concern the module and not a session. The
  // answer is a pointer stored in name, so the call gets the address of that pointer, carried as
  // an integer.
  EXPECT_EQ(CmValidate(nullptr, 1, reinterpret_cast<uint64_t>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"serial");
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&name)), TE_OK);
  EXPECT_EQ(std::u16string(name), u"Serial");
  int32_t kind = 0;
  EXPECT_EQ(CmMessage(nullptr, kCmMsgModuleKind, 0, reinterpret_cast<LPARAM>(&kind)), TE_OK);
  EXPECT_EQ(kind, 17);
  char16_t version[32] = {};
  // Unlike the names above, the version is written into the caller's own array, and the 32 tells
  // the module how many characters fit.
  EXPECT_EQ(CmMessage(nullptr, kCmMsgVersion, 32, reinterpret_cast<LPARAM>(version)), TE_OK);
  EXPECT_EQ(std::u16string(version), u"4.8.1.3848");
  // Starting at 1 shows that the first call really writes its 0; that 0 then serves the same
  // purpose for the second call, which must write 1.
  uint8_t capable = 1;
  EXPECT_EQ(CmPacketCapable(handle_, 1, &capable, 0), TE_OK);
  EXPECT_EQ(capable, 0);
  EXPECT_EQ(CmPacketCapable(handle_, 0, &capable, 0), TE_OK);
  EXPECT_EQ(capable, 1);
}

TEST_F(SerialSettingsTest, NewSessionHasTheDefaultsAndTheirLineSettings) {
  const TSerialPropertiesEx& p = Properties();
  EXPECT_EQ(p.ComPort, u"COM1");
  // This is an index into the rate table, not a rate: 5 stands for the 9600 found in the line
  // settings below.
  EXPECT_EQ(p.Baudrate, 5);
  EXPECT_EQ(p.ByteSize, 8);
  EXPECT_EQ(p.XONChar, 17);
  EXPECT_EQ(p.XOFFChar, 19);
  EXPECT_EQ(p.SendBufSize, 2048);
  EXPECT_EQ(p.RecBufSize, 2048);
  EXPECT_EQ(p.BreakDuration, 100);
  EXPECT_EQ(p.LogFileName, u"c:\\serial.log");
  EXPECT_TRUE(p.XonXoffFromHost);
  EXPECT_TRUE(p.InRTSFlow);
  EXPECT_TRUE(p.DropDTR);
  EXPECT_TRUE(p.Win3DetectRLSD);
  EXPECT_FALSE(p.DoDebug);
  EXPECT_EQ(p.VerboseLvl, 0);
  // 9600 baud, 8 data bits, no parity, one stop bit, XON/XOFF towards the
  // host, RTS handshake, DTR on, no CTS or DSR flow.
  const DCB& dcb = p.lineSettings;
  // 28 is the size of the Win32 DCB structure, which its first field carries.
  EXPECT_EQ(dcb.DCBlength, 28u);
  EXPECT_EQ(dcb.BaudRate, 9600u);
  EXPECT_EQ(dcb.fBinary, 1u);
  EXPECT_EQ(dcb.fParity, 0u);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.StopBits, kOneStopBit);
  EXPECT_EQ(dcb.fInX, 1u);
  EXPECT_EQ(dcb.fOutX, 0u);
  EXPECT_EQ(dcb.XonChar, 17);
  EXPECT_EQ(dcb.XoffChar, 19);
  EXPECT_EQ(dcb.fRtsControl, kControlHandshake);
  EXPECT_EQ(dcb.fDtrControl, kControlOn);
  EXPECT_EQ(dcb.fOutxCtsFlow, 0u);
  EXPECT_EQ(dcb.fOutxDsrFlow, 0u);
  // With the flag false a disconnect may drop DTR; DtrRule shows which settings raise it.
  EXPECT_FALSE(p.dtrFlow);
}

// Each value set here differs from its default, so a field that the reset passed over would show
// up.
TEST_F(SerialSettingsTest, DefaultsComeBackAfterChanges) {
  Properties().ComPort = u"/dev/ttyUSB0";
  Properties().Baudrate = 9;
  Properties().XOFFChar = 3;
  Properties().DoDebug = true;
  Properties().VerboseLvl = 7;
  EXPECT_EQ(CmSetDefaults(handle_, 0, 0, 0), TE_OK);
  EXPECT_EQ(Properties().ComPort, u"COM1");
  EXPECT_EQ(Properties().Baudrate, 5);
  EXPECT_EQ(Properties().XOFFChar, 19);
  EXPECT_FALSE(Properties().DoDebug);
  EXPECT_EQ(Properties().VerboseLvl, 0);
}

// A stored index outside the table runs at 9600 and is kept as it was.
TEST_F(SerialSettingsTest, BaudIndexOutsideTheTableRunsAt9600AndStaysStored) {
  // The valid indexes run from 0 to 11, so 12 and -1 are the nearest values outside on either
  // side.
  for (const int32_t index : {12, -1}) {
    SCOPED_TRACE(index);
    const std::string file =
        Home().WriteFile("odd" + std::to_string(index) + ".qlc", "[Serial]\r\nBaudrate=" + std::to_string(index) + "\r\nComPort=COM3\r\n");
    ASSERT_EQ(CmLoad(handle_, ql::Utf8ToUtf16(file).c_str(), 0, 0), TE_OK);
    // The fallback to 9600 touches only the line settings. Writing it back as index 5 would change
    // the user's file at the next save.
    EXPECT_EQ(Properties().Baudrate, index);
    EXPECT_EQ(Properties().lineSettings.BaudRate, 9600u) << "the line settings follow every load";
    const std::string saved = "saved" + std::to_string(index) + ".qlc";
    ASSERT_EQ(CmSave(handle_, Home().WidePath(saved).c_str()), TE_OK);
    const std::string text = ql::testing::TempHome::ReadFile(Home().Path(saved));
    EXPECT_TRUE(Contains(text, "[Serial]")) << text;
    // The line end belongs to the match: without it a saved 120 would pass for 12.
    EXPECT_TRUE(Contains(text, "Baudrate=" + std::to_string(index) + "\r\n")) << text;
    EXPECT_TRUE(Contains(text, "ComPort=COM3")) << text;
  }
}

TEST_F(SerialSettingsTest, EveryBaudIndexGivesItsRate) {
  // The position in this list is what a configuration stores, so the order matters as much as the
  // rates. Index 0 is 300, 5 is 9600 and 11 is 256000; moving an entry would give existing
  // configurations another speed.
  const uint32_t rates[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200, 128000, 256000};
  for (int32_t index = 0; index < 12; ++index) {
    Properties().Baudrate = index;
    Apply();
    EXPECT_EQ(Properties().lineSettings.BaudRate, rates[index]) << index;
  }
}

TEST_F(SerialSettingsTest, ParityRows) {
  struct Row {
    int32_t parity;
    uint32_t fParity;
  };
  // fParity is only the on/off switch, so kinds 1 to 4 all give 1, while the Parity field carries
  // the kind itself unchanged.
  for (const Row row : {Row{0, 0}, Row{1, 1}, Row{2, 1}, Row{3, 1}, Row{4, 1}}) {
    Properties().Parity = row.parity;
    Apply();
    EXPECT_EQ(Properties().lineSettings.fParity, row.fParity) << row.parity;
    EXPECT_EQ(Properties().lineSettings.Parity, row.parity);
  }
}

// DTR: a handshake when the host drives it, else on unless disabled; the
// DTR-flow flag keeps it up at close.
TEST_F(SerialSettingsTest, DtrRule) {
  struct Row {
    bool inDtrFlow;
    bool outDsrFlow;
    bool disableDtr;
    uint32_t dtrControl;
    bool dtrFlow;
  };
  // InDTRFlow outranks DisableDTR: with both set the control is still a handshake. OutDSRFlow has
  // no say in the control but does raise dtrFlow, so with OutDSRFlow and DisableDTR the line has
  // DTR off and the flag true.
  const Row rows[] = {
      {false, false, false, kControlOn, false},      {false, false, true, kControlOff, false},
      {true, false, false, kControlHandshake, true}, {true, false, true, kControlHandshake, true},
      {false, true, false, kControlOn, true},        {false, true, true, kControlOff, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.inDtrFlow << row.outDsrFlow << row.disableDtr);
    Properties().InDTRFlow = row.inDtrFlow;
    Properties().OutDSRFlow = row.outDsrFlow;
    Properties().DisableDTR = row.disableDtr;
    Apply();
    EXPECT_EQ(Properties().lineSettings.fDtrControl, row.dtrControl);
    EXPECT_EQ(Properties().lineSettings.fOutxDsrFlow, row.outDsrFlow ? 1u : 0u);
    EXPECT_EQ(Properties().dtrFlow, row.dtrFlow);
  }
}

// All of these values are the opposite of, or at least different from, the defaults, so a switch
// that never reached the line settings would fail its check.
TEST_F(SerialSettingsTest, FlowControlSwitchesReachTheLineSettings) {
  Properties().XonXoffFromHost = false;
  Properties().XonXoffToHost = true;
  Properties().XONChar = 0x05;
  Properties().XOFFChar = 0x06;
  Properties().OutCTSFlow = true;
  Properties().InRTSFlow = false;
  Properties().StopBits = kTwoStopBits;
  Properties().ByteSize = 7;
  Apply();
  const DCB& dcb = Properties().lineSettings;
  // fInX follows XonXoffFromHost and governs the bytes coming in; fOutX follows XonXoffToHost and
  // governs those going out. The two are set to opposite values, so swapping them would be
  // noticed.
  EXPECT_EQ(dcb.fInX, 0u);
  EXPECT_EQ(dcb.fOutX, 1u);
  EXPECT_EQ(dcb.XonChar, 5);
  EXPECT_EQ(dcb.XoffChar, 6);
  EXPECT_EQ(dcb.fOutxCtsFlow, 1u);
  // Without its handshake RTS goes off, whereas DTR without one stays on unless DisableDTR is set.
  EXPECT_EQ(dcb.fRtsControl, kControlOff);
  EXPECT_EQ(dcb.StopBits, kTwoStopBits);
  EXPECT_EQ(dcb.ByteSize, 7);
}

// A value set through the kernel's property message rebuilds the line
// settings and the module's trace switch.
TEST_F(SerialSettingsTest, AValueSetByNameTakesEffect) {
  const int32_t parity = kParityEven;
  PropertyValueRequest request{};
  request.name = u"Parity";
  request.kind = kPropInteger;
  request.value = const_cast<int32_t*>(&parity);
  ASSERT_EQ(CmMessage(handle_, kModuleMsgPropSetValue, 0, reinterpret_cast<LPARAM>(&request)), TE_OK);
  EXPECT_EQ(Properties().Parity, kParityEven);
  // No Apply is called in this test, so the switch can only have moved from its default 0 through
  // the message itself.
  EXPECT_EQ(Properties().lineSettings.fParity, 1u);
}

TEST_F(SerialSettingsTest, ConfigurationXmlListsTheSettingsWithWin3DetectRLSDHidden) {
  PropertyListRequest request{};
  // The first call passes no buffer and serves only to learn the size needed, so its result is not
  // checked. The second call fills a buffer of that many UTF-16 units.
  CmMessage(handle_, kModuleMsgPropGetMetadata, 0, reinterpret_cast<LPARAM>(&request));
  ASSERT_GT(request.needed, 0u);
  std::u16string xml(request.needed, u'\0');
  request.buffer = xml.data();
  request.length = xml.size();
  ASSERT_EQ(CmMessage(handle_, kModuleMsgPropGetMetadata, 0, reinterpret_cast<LPARAM>(&request)), TE_OK);
  // Going through c_str() ends the text at its terminator, so unused units at the end of the
  // buffer do not get into the searches.
  const std::string text = ql::Utf16ToUtf8(ql::View(xml.c_str()));
  // Gives the part of a setting's element from its Name attribute up to the closing mark, or an
  // empty string when the setting is absent. Attributes written before Name are not seen.
  const auto entry = [&](const std::string& name) {
    const size_t at = text.find("Name=\"" + name + "\"");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("/>", at) - at);
  };
  const std::string hidden = entry("Win3DetectRLSD");
  ASSERT_FALSE(hidden.empty()) << text;
  EXPECT_TRUE(Contains(hidden, "hidden=\"1\"")) << hidden;
  EXPECT_FALSE(Contains(hidden, "descr=")) << hidden;
  EXPECT_TRUE(Contains(hidden, "group=\"Control Lines\"")) << hidden;
  // Every setting, in table order, and no other hidden one.
  const char* names[] = {"ComPort",     "Baudrate",      "Parity",        "ByteSize",   "StopBits",
                         "XON/XOFFromHost", "XON/XOFFToHost", "XONChar",   "XOFFChar",   "OutCTSFlow",
                         "OutDSRFlow",  "InDTRFlow",     "InRTSFlow",     "IgnoreDCD",  "DropDTR",
                         "DisableDTR",  "Win3DetectRLSD", "BreakDuration", "SendBufSize", "RecBufSize",
                         "HiFlowMark",  "LoFlowMark",    "LogFileName",   "DoDebug",    "VerboseLvl"};
  size_t last = 0;
  for (const char* name : names) {
    const size_t at = text.find(std::string("Name=\"") + name + "\"");
    ASSERT_NE(at, std::string::npos) << name;
    // The positions must rise strictly, which is what proves the table order; finding each name
    // alone would not.
    EXPECT_GT(at, last) << name;
    last = at;
    if (std::string(name) != "Win3DetectRLSD") {
      // An absent setting would give an empty entry and pass this check, so the position test
      // above has to come first.
      EXPECT_FALSE(Contains(entry(name), "hidden=")) << name;
    }
  }
  EXPECT_TRUE(Contains(entry("ComPort"), "Type=\"stringset\"")) << entry("ComPort");
  EXPECT_TRUE(Contains(entry("ComPort"), "COM0,COM1")) << entry("ComPort");
  // The quote after COM32 shows that the list of ports ends there.
  EXPECT_TRUE(Contains(entry("ComPort"), "COM32\"")) << entry("ComPort");
  EXPECT_TRUE(Contains(entry("Baudrate"), "128000,256000")) << entry("Baudrate");
  EXPECT_TRUE(Contains(entry("StopBits"), "strings=\"1,1.5,2\"")) << entry("StopBits");
  EXPECT_TRUE(Contains(entry("LogFileName"), "Log files (*.log)|*.log")) << entry("LogFileName");
  EXPECT_TRUE(Contains(entry("VerboseLvl"), "Max=\"9\"")) << entry("VerboseLvl");
  EXPECT_TRUE(Contains(entry("BreakDuration"), "descr=\"Break Duration (milli secs.)\""));
  const char* groups[] = {"Data Format", "Flow Control", "Flow Control.Software", "Flow Control.Hardware",
                          "Control Lines", "Buffers", "Debug"};
  last = text.find("<Groups>");
  ASSERT_NE(last, std::string::npos) << text;
  for (const char* group : groups) {
    // Each search starts at the previous hit, so a group out of order is not found at all. The
    // closing quote keeps "Flow Control" from matching "Flow Control.Software".
    const size_t at = text.find(std::string("<Group Name=\"") + group + "\"", last);
    ASSERT_NE(at, std::string::npos) << group;
    last = at;
  }
}

TEST_F(SerialSettingsTest, ModuleMessagesAnswerAsTheyShould) {
  // The status starts at 99 so that either answer is seen to be written. 500 + 91 = 591 is one
  // short, giving status 10 and leaving offered at 91; 500 + 92 = 592 is enough, and offered
  // returns the sum.
  SizeQueryRecord small{500, 99, 91};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&small)), TE_OK);
  EXPECT_EQ(small.status, 10u);
  EXPECT_EQ(small.offered, 91u);
  SizeQueryRecord enough{500, 99, 92};
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&enough)), TE_OK);
  EXPECT_EQ(enough.status, 0u);
  EXPECT_EQ(enough.offered, 592u);
  // A sum that wraps 32 bits is still a large request.
  SizeQueryRecord wrapping{0xFFFFFFF0u, 99, 0x20};
  // 0xFFFFFFF0 + 0x20 is 0x100000010, which cut to 32 bits leaves 16. Compared in that form it
  // would be turned down as too small, so the carry must not be lost.
  EXPECT_EQ(CmMessage(handle_, kCmMsgSizeQuery, 0, reinterpret_cast<LPARAM>(&wrapping)), TE_OK);
  EXPECT_EQ(wrapping.status, 0u);

  uint8_t state = 0;
  EXPECT_EQ(CmMessage(handle_, kCmMsgGetState, 0, reinterpret_cast<LPARAM>(&state)), TE_OK);
  EXPECT_EQ(state, Communication::kStateIdle);
  uint8_t changed = 0;
  // The new flag travels in the message's first parameter and is read back through a different
  // entry point, which shows that both work on the same flag.
  EXPECT_EQ(CmMessage(handle_, kCmMsgSetChanged, 1, 0), TE_OK);
  EXPECT_EQ(CmChanged(handle_, &changed), TE_OK);
  EXPECT_EQ(changed, 1);
  // A message that is known but has nothing to do answers TE_OK, unlike the unknown number at the
  // end of this test.
  EXPECT_EQ(CmMessage(handle_, kCmMsgNothing4197, 0, 0), TE_OK);
  EXPECT_EQ(CmMessage(handle_, kCmMsgQueryConnectDetails, 0, 0), TE_OK);
  // The whole list is compared, so the messages before this one must have told the kernel nothing.
  const std::vector<WPARAM> told = {1};
  EXPECT_EQ(kernel_.States(), told) << "4116 tells the kernel the details are complete";
  EXPECT_EQ(CmMessage(handle_, 4999, 0, 0), TE_UNKNOWN_MSG);
}

TEST_F(SerialSettingsTest, PortNamesNameTheirDevices) {
  struct Row {
    const char16_t* name;
    const char* path;
  };
  // COM ports count from 1 and ttyS devices from 0, so com12 becomes ttyS11, in either case of
  // letters. A bare name is looked up under /dev and an absolute path is kept, but a relative path
  // with a slash and ".." give nothing. A number too large for a port leaves COM99999999999 an
  // ordinary device name.
  const Row rows[] = {
      {u"COM1", "/dev/ttyS0"},      {u"com12", "/dev/ttyS11"},    {u"ttyUSB0", "/dev/ttyUSB0"},
      {u"/dev/pts/4", "/dev/pts/4"}, {u"COM0", ""},                {u"", ""},
      {u"pts/4", ""},               {u"..", ""},                  {u"COM99999999999", "/dev/COM99999999999"},
  };
  // An empty path means the name has no device; a connect to COM0 then shows "Invalid device".
  for (const Row& row : rows) EXPECT_EQ(DevicePath(row.name), row.path) << ql::Utf16ToUtf8(row.name);
}

}  // namespace

}  // namespace ql::serial::test
