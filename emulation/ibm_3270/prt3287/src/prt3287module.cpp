// prt3287.so: the 3270 engine as the 3287 printer module.
#include "prt3287/prt3287module.h"

#include "prt3287/em3287.h"

namespace ql::ibm3270 {

namespace {

const EngineProfile kProfile{
    .deviceClass = DeviceClass::kPrinter,
    .hooks = {},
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
