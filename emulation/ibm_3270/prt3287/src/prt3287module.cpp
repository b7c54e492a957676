// prt3287.so: the 3270 engine as the 3287 printer module.
#include "prt3287/prt3287module.h"

#include "platform/guiwindows.h"
#include "prt3287/em3287.h"
#include "text/utf16.h"

namespace ql::ibm3270 {

namespace {

// The cast is unchecked, so an engine that runs with this profile must really be an Em3287; any
// other type would be undefined behaviour.
Em3287& PrinterOf(Engine& engine) { return static_cast<Em3287&>(engine); }

// Connects the engine's callbacks to the printer. The lambdas capture nothing and find their
// printer through the engine argument, so this one constant table can serve several printers at
// once. Showing a partition and an explicit print request both end in PrintIfRequested().
const EngineProfile kProfile{
    .deviceClass = DeviceClass::kPrinter,
    .hooks =
        {
            .showPartition = [](Engine& engine, Partition&) { PrinterOf(engine).PrintIfRequested(); },
            .trace =
                [](Engine& engine, std::string_view text) {
                  Em3287& printer = PrinterOf(engine);
                  // The log takes UTF-16 with an explicit length, and this local keeps the
                  // converted text alive during the call.
                  const std::u16string wide = Latin1ToUtf16(text);
                  printer.AppendToLogFile(printer.Values().fLogFileName, wide.data(), wide.size());
                },
            .dataModeChanged = [](Engine& engine, bool scs) { PrinterOf(engine).DataModeChanged(scs); },
            .scsReceive = [](Engine& engine, const uint16_t* element,
                             int32_t remaining) { return PrinterOf(engine).ScsReceive(element, remaining); },
            .startPrinter = [](Engine& engine, int32_t lineLength) { PrinterOf(engine).SetWccLineLength(lineLength); },
            .printIfRequested = [](Engine& engine) { PrinterOf(engine).PrintIfRequested(); },
        },
    .models = {},
};

// The operator keys by name, in the order the key lists show them.
constexpr EmKeyListEntry kKeyNames[] = {
    {Em3287::kKeyCancel, u"Cancel Print"}, {Em3287::kKeyConfig, u"Config"}, {Em3287::kKeyFormFeed, u"Form Feed"},
    {Em3287::kKeyHold, u"Hold/Enable Print"}, {Em3287::kKeyPa1, u"PA1"}, {Em3287::kKeyPa2, u"PA2"},
    {-1, nullptr},
};

// Derived from kKeyNames at compile time, so it follows changes to that list. It has to stay at
// namespace scope because the descriptor keeps a pointer to its data.
constexpr auto kKeyDescriptions = EmptyKeyDescriptions(kKeyNames);

// F1 to F6, one key each.
constexpr KeyPair kKeyMap[] = {
    {VK_F1, Em3287::kKeyHold},       {VK_F1 + 1, Em3287::kKeyPa1},      {VK_F1 + 2, Em3287::kKeyPa2},
    {VK_F1 + 3, Em3287::kKeyCancel}, {VK_F1 + 4, Em3287::kKeyFormFeed}, {VK_F1 + 5, Em3287::kKeyConfig},
    {0, 0},
};

// Fills the descriptor with pointers to the tables above, which must therefore have static
// storage. The key map ends with a {0, 0} entry and the key names with {-1, nullptr}; new keys go
// before those.
EmModuleDescriptor MakeDescriptor() {
  EmModuleDescriptor descriptor;
  descriptor.ShortName = u"prt3287";
  descriptor.ModuleName = u"PRT3287";
  descriptor.EmSwitchStart = true;
  descriptor.EmSwitchStop = true;
  descriptor.EmSwitchPacket = true;
  descriptor.EmSwitchFilterKey = true;
  descriptor.DefaultKeyMap = kKeyMap;
  descriptor.KeyNames = kKeyNames;
  descriptor.SecondKeyTable = kKeyDescriptions.data();
  descriptor.EmSwitchNotify4 = true;
  // The comms module's IBM-3270 record mode.
  descriptor.EmPacketType = 1;
  descriptor.Description.name = u"3287 Printer Emulation";
  descriptor.CreateEmulation = &CreateEmulationOf<Em3287Ex>;
  return descriptor;
}

}  // namespace

const EngineProfile& PrinterEngineProfile() { return kProfile; }

const EmModuleDescriptor& Prt3287Descriptor() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static const EmModuleDescriptor descriptor = MakeDescriptor();
  return descriptor;
}

}  // namespace ql::ibm3270
