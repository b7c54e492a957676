/*
 * Describes the serial settings to the property framework, gives them their defaults and
 * translates them into the DCB a port is opened with. The definition table ties each setting's
 * name and number to a member of TSerialProperties, and the constructor installs it before setting
 * the defaults. BuildLineSettings then derives lineSettings and dtrFlow from the members. Nothing
 * here rebuilds them when a member changes, so the session calls it after construction and after
 * each group of values set.
 */
#include "serialproperties.h"

#include <iterator>

#include "framework/propertytable.h"

namespace ql::serial {

namespace {

using T = TSerialProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

// These names link the two tables below: a setting names its dialog group with the same constant
// that the group list uses.
constexpr const char16_t* kDataFormat = u"Data Format";
constexpr const char16_t* kFlowControl = u"Flow Control";
constexpr const char16_t* kSoftware = u"Flow Control.Software";
constexpr const char16_t* kHardware = u"Flow Control.Hardware";
constexpr const char16_t* kControlLines = u"Control Lines";
constexpr const char16_t* kBuffers = u"Buffers";
constexpr const char16_t* kDebug = u"Debug";

using ql::property::Flag;
using ql::property::Number;
using ql::property::Setting;
using ql::property::Text;
using ql::property::WithChoices;

// Overwrites the metadata flags of a finished definition instead of adding to them.
constexpr TPropertyDef Hidden(TPropertyDef definition) {
  definition.metadataFlags = kPropMetaHidden;
  return definition;
}

// Where choices have both names and values, the two lists match by position and must stay in step.
// Picking 115200 as the baud rate stores 9, which is its index in kBaudRates.
constexpr TPropertyDef kDefinitions[] = {
    WithChoices(Setting(u"ComPort", 100, kPropWideText, u"stringset", kMember<&T::ComPort>, nullptr, u"Port name"),
                u"COM0,COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,COM10,COM11,COM12,COM13,COM14,COM15,COM16,"
                u"COM17,COM18,COM19,COM20,COM21,COM22,COM23,COM24,COM25,COM26,COM27,COM28,COM29,COM30,COM31,COM32",
                nullptr),
    WithChoices(Setting(u"Baudrate", 101, kPropInteger, u"set", kMember<&T::Baudrate>, nullptr, u"Baud rate"),
                u"300,600,1200,2400,4800,9600,19200,38400,57600,115200,128000,256000", u"0,1,2,3,4,5,6,7,8,9,10,11"),
    WithChoices(Setting(u"Parity", 102, kPropInteger, u"set", kMember<&T::Parity>, kDataFormat, u"Parity"),
                u"None,Odd,Even,Mark,Space", u"0,1,2,3,4"),
    WithChoices(Number(u"ByteSize", 103, kMember<&T::ByteSize>, kDataFormat, u"Byte Size"), nullptr, u"4,5,6,7,8"),
    WithChoices(Setting(u"StopBits", 104, kPropInteger, u"set", kMember<&T::StopBits>, kDataFormat, u"Stop Bits"),
                u"1,1.5,2", u"0,1,2"),
    Flag(u"XON/XOFFromHost", 105, kMember<&T::XonXoffFromHost>, kSoftware, u"From Host"),
    Flag(u"XON/XOFFToHost", 106, kMember<&T::XonXoffToHost>, kSoftware, u"To Host"),
    Number(u"XONChar", 107, kMember<&T::XONChar>, kSoftware, u"Start (Xon)"),
    Number(u"XOFFChar", 108, kMember<&T::XOFFChar>, kSoftware, u"Stop (Xoff)"),
    Flag(u"OutCTSFlow", 109, kMember<&T::OutCTSFlow>, kHardware, u"To Host CTS"),
    Flag(u"OutDSRFlow", 110, kMember<&T::OutDSRFlow>, kHardware, u"To Host DSR"),
    Flag(u"InDTRFlow", 111, kMember<&T::InDTRFlow>, kHardware, u"From Host DTR"),
    Flag(u"InRTSFlow", 112, kMember<&T::InRTSFlow>, kHardware, u"From Host RTS"),
    Flag(u"IgnoreDCD", 113, kMember<&T::IgnoreDCD>, kControlLines, u"Ignore DCD"),
    Flag(u"DropDTR", 114, kMember<&T::DropDTR>, kControlLines, u"Drop DTR"),
    Flag(u"DisableDTR", 115, kMember<&T::DisableDTR>, kControlLines, u"Disable DTR"),
    Hidden(Flag(u"Win3DetectRLSD", 116, kMember<&T::Win3DetectRLSD>, kControlLines, nullptr)),
    WithChoices(Number(u"BreakDuration", 117, kMember<&T::BreakDuration>, nullptr, u"Break Duration (milli secs.)"),
                nullptr, u"10,50,100,200,300,400,500,600,700,800,900,1000"),
    Number(u"SendBufSize", 118, kMember<&T::SendBufSize>, kBuffers, u"Send Buffer Size"),
    Number(u"RecBufSize", 119, kMember<&T::RecBufSize>, kBuffers, u"Receive Buffer Size"),
    Number(u"HiFlowMark", 120, kMember<&T::HiFlowMark>, kBuffers, u"High Flow Mark"),
    Number(u"LoFlowMark", 121, kMember<&T::LoFlowMark>, kBuffers, u"Low Flow Mark"),
    WithChoices(Setting(u"LogFileName", 122, kPropWideText, u"filepath", kMember<&T::LogFileName>, kDebug, u"Log File"),
                nullptr, u"Log files (*.log)|*.log"),
    Flag(u"DoDebug", 123, kMember<&T::DoDebug>, kDebug, u"Enable"),
    Number(u"VerboseLvl", 124, kMember<&T::VerboseLvl>, kDebug, u"Verbosity (0-9)", u"0", u"9"),
    {},
};
// Settings 100 to 124 make 25 entries, and the empty one that ends the table makes 26; adding a
// setting means raising this number.
static_assert(std::size(kDefinitions) == 26);
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{u"Serial", u"Serial"}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kDataFormat, 0, 0, nullptr, nullptr},   {kFlowControl, 0, 0, nullptr, nullptr},
    {kSoftware, 0, 0, nullptr, nullptr},     {kHardware, 0, 0, nullptr, nullptr},
    {kControlLines, 0, 0, nullptr, nullptr}, {kBuffers, 0, 0, nullptr, nullptr},
    {kDebug, 0, 0, nullptr, nullptr},
};

}  // namespace

// During construction the virtual SetDefaults call runs this class's own version, not one from a
// derived class.
TSerialProperties::TSerialProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"SerialProperties");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

// The group is ignored, so each call resets all the settings. ComPort and LogFileName get their
// first values only here, as their declarations give none. The line settings are not touched and
// need BuildLineSettings afterwards.
void TSerialProperties::SetDefaults(int32_t /*group*/) {
  ComPort = u"COM1";
  Baudrate = kDefaultBaudIndex;
  Parity = kParityNone;
  ByteSize = 8;
  StopBits = kOneStopBit;
  XonXoffFromHost = true;
  XonXoffToHost = false;
  XONChar = 17;
  XOFFChar = 19;
  OutCTSFlow = false;
  OutDSRFlow = false;
  InDTRFlow = false;
  InRTSFlow = true;
  IgnoreDCD = false;
  DropDTR = true;
  DisableDTR = false;
  Win3DetectRLSD = true;
  BreakDuration = 100;
  SendBufSize = 2048;
  RecBufSize = 2048;
  HiFlowMark = 0;
  LoFlowMark = 0;
  LogFileName = u"c:\\serial.log";
  DoDebug = false;
  VerboseLvl = 0;
}

// Index 9 gives 115200, while -1 or 12 lies outside the table and gives the default, 9600.
uint32_t TSerialPropertiesEx::BaudRateValue() const {
  const bool known = Baudrate >= 0 && Baudrate < static_cast<int32_t>(std::size(kBaudRates));
  return kBaudRates[known ? Baudrate : kDefaultBaudIndex];
}

void TSerialPropertiesEx::BuildLineSettings() {
  DCB& dcb = lineSettings;
  // Starting from an empty DCB keeps flags of an earlier build from lingering. It also clears
  // XonLim and XoffLim, which connect_IO fills in.
  dcb = DCB{};
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = BaudRateValue();
  dcb.fBinary = 1;
  // Parity checking is on for any parity but none; the kind itself goes into the Parity field.
  dcb.fParity = Parity != kParityNone ? 1 : 0;
  dcb.Parity = static_cast<uint8_t>(Parity);
  dcb.ByteSize = static_cast<uint8_t>(ByteSize);
  dcb.StopBits = static_cast<uint8_t>(StopBits);
  dcb.fInX = XonXoffFromHost ? 1 : 0;
  dcb.fOutX = XonXoffToHost ? 1 : 0;
  dcb.XonChar = static_cast<char>(XONChar);
  dcb.XoffChar = static_cast<char>(XOFFChar);
  dcb.fOutxCtsFlow = OutCTSFlow ? 1 : 0;
  dcb.fOutxDsrFlow = OutDSRFlow ? 1 : 0;
  // DTR handshaking outranks DisableDTR, which counts only when InDTRFlow is off.
  if (InDTRFlow)
    dcb.fDtrControl = kControlHandshake;
  else
    dcb.fDtrControl = DisableDTR ? kControlOff : kControlOn;
  // RTS is either under handshake or off, never simply held on; when it is off, unlock_IO does not
  // raise it.
  dcb.fRtsControl = InRTSFlow ? kControlHandshake : kControlOff;
  // disconnect_IO reads this flag to decide whether it may drop DTR.
  dtrFlow = InDTRFlow || OutDSRFlow;
}

}  // namespace ql::serial
