#include "printing/printerproperties.h"

#include <iterator>

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TPrinterProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

using ql::property::Flag;
using ql::property::InGroup;
using ql::property::Number;
using ql::property::Setting;
using ql::property::Text;
using ql::property::WithChoices;

constexpr const char16_t* kPrinter = u"Printer";
constexpr const char16_t* kSerialPort = u"Printer.Serial Port Settings";
constexpr const char16_t* kDataFormat = u"Printer.Serial Port Settings.Data Format";
constexpr const char16_t* kOverrides = u"Printer.Default Printer Overrides";

constexpr TPropertyDef Hidden(TPropertyDef definition) {
  definition.metadataFlags |= kPropMetaHidden;
  return definition;
}

constexpr TPropertyDef Notified(TPropertyDef definition, uint32_t notifyFlags) {
  definition.notifyFlags = notifyFlags;
  return definition;
}

// A text kept in escaped form, offered to the macro assistant.
constexpr TPropertyDef Escaped(TPropertyDef definition) {
  definition.storeFlags |= kPropStoreEscaped;
  definition.metadataFlags |= kPropMetaMacroAssist;
  return definition;
}

constexpr TPropertyDef Choice(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* dialogGroup, const char16_t* description, const char16_t* labels) {
  return ql::property::Choice(name, id, member, dialogGroup, description, labels);
}

constexpr TPropertyDef PrinterDescription() {
  TPropertyDef definition =
      Notified(Text(u"PrinterDescription", T::kIdPrinterDescription, kMember<&T::PrinterDescription>, kPrinter,
                    nullptr),
               kPropNotifyBeforeGet);
  definition.storeFlags = kPropStoreNotLoaded | kPropStoreNotSaved;
  definition.metadataFlags = kPropMetaHidden | kPropMetaReadOnly;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    Notified(Flag(u"PrintToSerial", T::kIdPrintToSerial, kMember<&T::PrintToSerial>, kPrinter,
                  u"Print To Serial Port"),
             kPropNotifyAfterSet),
    WithChoices(Setting(u"sSerialPort", 101, kPropWideText, u"stringset", kMember<&T::sSerialPort>, kSerialPort,
                        u"Port name"),
                u"COM0,COM1,COM2,COM3,COM4,COM5,COM6,COM7,COM8,COM9,COM10,COM11,COM12,COM13,COM14,COM15,COM16,"
                u"COM17,COM18,COM19,COM20,COM21,COM22,COM23,COM24,COM25,COM26,COM27,COM28,COM29,COM30,COM31,COM32",
                nullptr),
    WithChoices(Setting(u"Baudrate", 102, kPropWideText, u"stringset", kMember<&T::Baudrate>, kSerialPort,
                        u"Baud rate"),
                u"300,600,1200,2400,4800,9600,19200,38400,57600,115200,128000,256000", nullptr),
    InGroup(Choice(u"sParity", 103, kMember<&T::sParity>, kDataFormat, u"Parity", u"None,Odd,Even,Mark,Space"),
            T::kGroupSerial),
    InGroup(WithChoices(Number(u"sByteSize", 104, kMember<&T::sByteSize>, kDataFormat, u"Byte Size"), nullptr,
                        u"4,5,6,7,8"),
            T::kGroupSerial),
    InGroup(Choice(u"sStopBits", 105, kMember<&T::sStopBits>, kDataFormat, u"Stop Bits", u"1,1.5,2"), T::kGroupSerial),
    Notified(Setting(u"Printer", T::kIdPrinter, kPropPrinter, u"printer", kMember<&T::Printer>, kPrinter, nullptr),
             kPropNotifyAfterSet),
    Choice(u"PrnDfltOrientation", 107, kMember<&T::PrnDfltOrientation>, kOverrides, u"Orientation",
           u"Default,Portrait,Landscape"),
    PrinterDescription(),
    Notified(Hidden(Text(u"PrnCaptureFile", T::kIdPrnCaptureFile, kMember<&T::PrnCaptureFile>, kPrinter, nullptr)),
             kPropNotifyAfterSet),
    Flag(u"HPrintRawData", 110, kMember<&T::HPrintRawData>, kPrinter, u"Print in raw data mode"),
    Flag(u"PrnWrapLines", 111, kMember<&T::PrnWrapLines>, kPrinter, u"Wrap lines longer than the page width"),
    Number(u"PrnBottomMargin", 112, kMember<&T::PrnBottomMargin>, kPrinter, u"Bottom margin"),
    Hidden(Number(u"MinColsToPrint", 113, kMember<&T::MinColsToPrint>, kPrinter, u"Minimum columns to print")),
    Hidden(Number(u"PrnPktPeriod", 114, kMember<&T::PrnPktPeriod>, kPrinter, nullptr)),
    Flag(u"KeepPrintJobOpen", 115, kMember<&T::KeepPrintJobOpen>, kPrinter, u"Keep print job open"),
    Escaped(Text(u"PrintStart", 116, kMember<&T::PrintStart>, kPrinter, u"String to print at start of job")),
    Escaped(Text(u"PrintEnd", 117, kMember<&T::PrintEnd>, kPrinter, u"String to print at end of job")),
    Hidden(Text(u"PFFace", 118, kMember<&T::PFFace>, kPrinter, u"Font name")),
    Hidden(Number(u"PFSize", 119, kMember<&T::PFSize>, kPrinter, u"Font size")),
    Hidden(Flag(u"PFBold", 120, kMember<&T::PFBold>, kPrinter, u"Font = bold")),
    Hidden(Flag(u"PFItalic", 121, kMember<&T::PFItalic>, kPrinter, u"Font = italic")),
    Notified(Setting(u"PrinterFont", T::kIdPrinterFont, kPropFont, u"font", kMember<&T::PrinterFont>, kPrinter,
                     u"Printer font"),
             kPropNotifyBeforeGet | kPropNotifyAfterSet),
    Hidden(Number(u"PFCharSet", 123, kMember<&T::PFCharSet>, kPrinter, nullptr)),
    Choice(u"ProcessCR", 124, kMember<&T::ProcessCR>, kPrinter, u"Process CRs", u"Normal,Strip them,To LFs,To CR-LFs"),
    Choice(u"ProcessLF", 125, kMember<&T::ProcessLF>, kPrinter, u"Process LFs", u"Normal,Strip them,To CRs,To CR-LFs"),
    {},
};
static_assert(std::size(kDefinitions) == 27);
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {
    {u"Session", u"Session"},
    {u"Serial", u"Serial"},
};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {kPrinter, 0, 0, nullptr, nullptr},
    {kSerialPort, 0, 0, nullptr, nullptr},
    {kDataFormat, 0, 0, nullptr, nullptr},
    {kOverrides, 0, 0, nullptr, nullptr},
};

}  // namespace

TPrinterProperties::TPrinterProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"PrinterProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TPrinterProperties::SetDefaults(int32_t /*group*/) {
  PrintToSerial = false;
  sSerialPort = u"COM1";
  Baudrate = u"9600";
  sParity = 0;
  sByteSize = 8;
  sStopBits = 0;
  PrnDfltOrientation = 0;
  PrinterDescription.clear();
  PrnCaptureFile.clear();
  HPrintRawData = false;
  PrnWrapLines = false;
  PrnBottomMargin = 4;
  MinColsToPrint = 80;
  PrnPktPeriod = 0;
  KeepPrintJobOpen = false;
  PrintStart.clear();
  PrintEnd.clear();
  PFFace.clear();
  PFSize = 0;
  PFBold = false;
  PFItalic = false;
  PrinterFont = TFontSpec(u"");
  PFCharSet = 1;
  ProcessCR = kLineEndNormal;
  ProcessLF = kLineEndNormal;
}

}  // namespace ql
