// prt3287.so: the 3270 engine as the 3287 printer module.
#include "prt3287/prt3287module.h"

#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

Em3287& PrinterOf(Engine& engine) { return static_cast<Em3287&>(engine); }

const EngineProfile kProfile{
    .deviceClass = DeviceClass::kPrinter,
    .hooks =
        {
            .showPartition = [](Engine& engine, Partition&) { PrinterOf(engine).PrintIfRequested(); },
            .dataModeChanged = [](Engine& engine, bool scs) { PrinterOf(engine).DataModeChanged(scs); },
            .scsReceive = [](Engine& engine, const uint16_t* element,
                             int32_t remaining) { return PrinterOf(engine).ScsReceive(element, remaining); },
            .startPrinter = [](Engine& engine, int32_t lineLength) { PrinterOf(engine).SetWccLineLength(lineLength); },
            .printIfRequested = [](Engine& engine) { PrinterOf(engine).PrintIfRequested(); },
        },
    .models = {},
};

EmModuleDescriptor MakeDescriptor() {
  EmModuleDescriptor descriptor;
  descriptor.ShortName = u"prt3287";
  descriptor.ModuleName = u"PRT3287";
  descriptor.EmSwitchStart = true;
  descriptor.EmSwitchStop = true;
  descriptor.EmSwitchPacket = true;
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
  static const EmModuleDescriptor descriptor = MakeDescriptor();
  return descriptor;
}

}  // namespace ql::ibm3270
