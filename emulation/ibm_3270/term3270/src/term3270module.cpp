// term3270.so: the 3270 engine as the 3270 display module.
#include "term3270/term3270module.h"

#include "term3270/em3270.h"
#include "term3270/term3270keys.h"
#include "term3270/term3270models.h"

namespace ql::ibm3270 {

namespace {

// The cast is unchecked, so these hooks may be installed only on engines that really are Em3270
// objects; with another type the behaviour is undefined.
Em3270& Of(Engine& engine) { return static_cast<Em3270&>(engine); }

// The lambdas capture nothing and find their display through the engine argument, so one constant
// table can serve several sessions. The two operator-line hooks only mark or rebuild the status
// row; PeriodicNotify draws it later.
constexpr EngineHooks kHooks{
    .showPartition = [](Engine& engine, Partition& partition) { Of(engine).RedrawPartition(partition); },
    .clearPartitionArea =
        [](Engine& engine, Partition& partition) { Of(engine).ClearPartitionArea(partition, Of(engine).BaseAttr()); },
    .operatorLineChanged = [](Engine& engine) { Of(engine).MarkStatusRedraw(); },
    .resetOperatorLine = [](Engine& engine) { Of(engine).BuildStatusBase(); },
    .fieldMirror = &kKernelFieldMirror,
    .trace = [](Engine& engine, std::string_view text) { Of(engine).WriteTrace(text); },
    .blockRoute = [](Engine& engine) { return Of(engine).LocalReply() ? BlockRoute::kFileTransfer : BlockRoute::kHost; },
    .showStatus = [](Engine& engine, int32_t code) { Of(engine).ShowMomentaryStatus(code); },
};

// EngineModels() is called while this object is initialised. Its rows are compile-time constants,
// so they are filled whatever order the files are initialised in.
const EngineProfile kProfile{
    .deviceClass = DeviceClass::kDisplay,
    .fujitsuModels = true,
    .doubleByte = true,
    .hooks = kHooks,
    .pendingActions = PendingActions::kAtNextCommand,
    .unknownCommandNotImplemented = true,
    .formatControlsWithoutLineLength = true,
    .recordEnd = RecordEnd::kKeepReplyWait,
    .refusedFieldEndsRecord = false,
    .models = EngineModels(),
};

EmModuleDescriptor MakeDescriptor() {
  // Static because the descriptor keeps only the data() pointer; a plain local would leave it
  // dangling after the return.
  static const auto kKeyDescriptions = EmptyKeyDescriptions(kTerm3270KeyNames);
  EmModuleDescriptor descriptor;
  descriptor.ShortName = u"term3270";
  descriptor.ModuleName = u"TERM3270";
  descriptor.EmSwitchStart = true;
  descriptor.EmSwitchStop = true;
  descriptor.EmSwitchPacket = true;
  descriptor.EmSwitchFilterKey = true;
  descriptor.EmSwitchShiftState = true;
  descriptor.EmSwitchNotify4 = true;
  descriptor.DefaultKeyMap = kTerm3270KeyMap;
  descriptor.KeyNames = kTerm3270KeyNames;
  descriptor.SecondKeyTable = kKeyDescriptions.data();
  // The comms module's IBM-3270 record mode.
  descriptor.EmPacketType = 1;
  descriptor.Description.name = u"IBM 3270 Emulation";
  descriptor.CreateEmulation = &CreateEmulationOf<Em3270Ex>;
  return descriptor;
}

}  // namespace

const EngineProfile& DisplayEngineProfile() { return kProfile; }

const EmModuleDescriptor& Term3270Descriptor() {
  // Built on the first call and shared by later ones, so the descriptor does not depend on the
  // initialisation order of other files.
  static const EmModuleDescriptor descriptor = MakeDescriptor();
  return descriptor;
}

}  // namespace ql::ibm3270
