#include "session/sessionproperties.h"

#include "framework/propertytable.h"

namespace ql {

namespace {

using T = TSessionProperties;
template <auto Member>
constexpr TPropertyMemberAccessor kMember = ql::PropertyMember<Member>;

constexpr uint32_t kRunTimeOnly = kPropStoreNotLoaded | kPropStoreNotSaved;
constexpr uint32_t kHiddenReadOnly = kPropMetaHidden | kPropMetaReadOnly;

constexpr const char16_t* kPreferences = u"Session Preferences";
constexpr const char16_t* kHllapi = u"Session Preferences.HLLAPI";
constexpr const char16_t* kHostMacro = u"Host initiated macro";

// Groups: 0 the [Session] section, 1 the emulation's "_Environment" section.
constexpr int32_t kEnvironment = 1;

constexpr TPropertyDef Text(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* description = nullptr, uint32_t metadataFlags = 0,
                            const char16_t* dialogGroup = kPreferences) {
  return property::WithMetadata(property::Text(name, id, member, dialogGroup, description), metadataFlags);
}

constexpr TPropertyDef Flag(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                            const char16_t* description = nullptr, uint32_t metadataFlags = 0,
                            const char16_t* dialogGroup = kPreferences) {
  return property::WithMetadata(property::Flag(name, id, member, dialogGroup, description), metadataFlags);
}

constexpr TPropertyDef Number(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                              const char16_t* description = nullptr, uint32_t metadataFlags = 0,
                              const char16_t* dialogGroup = kPreferences) {
  return property::WithMetadata(property::Number(name, id, member, dialogGroup, description), metadataFlags);
}

// A module name: its change is decided before it is written.
constexpr TPropertyDef ModuleName(const char16_t* name, int32_t id, TPropertyMemberAccessor member) {
  TPropertyDef definition = Text(name, id, member, nullptr, kPropMetaHidden);
  definition.notifyFlags = kPropNotifyBeforeSet;
  return definition;
}

// A value that describes the bound modules while the session runs.
constexpr TPropertyDef RunTimeText(const char16_t* name, int32_t id, TPropertyMemberAccessor member) {
  TPropertyDef definition = Text(name, id, member, nullptr, kHiddenReadOnly);
  definition.storeFlags = kRunTimeOnly;
  return definition;
}

constexpr TPropertyDef FilePath(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                const char16_t* filter) {
  TPropertyDef definition = Text(name, id, member, nullptr, kHiddenReadOnly, u"EmPrefix");
  definition.group = kEnvironment;
  definition.typeName = u"filepath";
  definition.values = filter;
  return definition;
}

constexpr TPropertyDef HostMacro(const char16_t* name, int32_t id, TPropertyMemberAccessor member,
                                 const char16_t* description) {
  return Text(name, id, member, description, kPropMetaMacroAssist, kHostMacro);
}

constexpr TPropertyDef WithNotify(TPropertyDef definition, uint32_t notifyFlags) {
  definition.notifyFlags = notifyFlags;
  return definition;
}

constexpr TPropertyDef WithStore(TPropertyDef definition, uint32_t storeFlags) {
  definition.storeFlags = storeFlags;
  return definition;
}

constexpr TPropertyDef AsSet(TPropertyDef definition, const char16_t* strings, const char16_t* values) {
  definition.typeName = u"set";
  definition.strings = strings;
  definition.values = values;
  return definition;
}

constexpr TPropertyDef kDefinitions[] = {
    Text(u"Description", 100, kMember<&T::Description>, u"Title Bar text"),
    Text(u"ShortDescription", 101, kMember<&T::ShortDescription>, u"Short title text"),
    Text(u"StatusBarText", 102, kMember<&T::StatusBarText>, u"Status bar text"),
    [] {
      TPropertyDef definition = Text(u"SessionFile", 103, kMember<&T::SessionFile>, nullptr, kPropMetaHidden);
      definition.notifyFlags = kPropNotifyBeforeSet;
      definition.storeFlags = kRunTimeOnly;
      definition.typeName = u"filepath";
      definition.values = u"Config files (*.qlc)|*.qlc";
      return definition;
    }(),
    ModuleName(u"Emulation", 104, kMember<&T::Emulation>),
    RunTimeText(u"EmulationId", 105, kMember<&T::EmulationId>),
    RunTimeText(u"EmulationTitle", 106, kMember<&T::EmulationTitle>),
    ModuleName(u"Communications", 107, kMember<&T::Communications>),
    RunTimeText(u"CommunicationsId", 108, kMember<&T::CommunicationsId>),
    RunTimeText(u"CommunicationsTitle", 109, kMember<&T::CommunicationsTitle>),
    ModuleName(u"FileTransfer", 110, kMember<&T::FileTransfer>),
    RunTimeText(u"FileTransferId", 111, kMember<&T::FileTransferId>),
    RunTimeText(u"FileTransferTitle", 112, kMember<&T::FileTransferTitle>),
    Flag(u"ClearScreenBuffer", 113, kMember<&T::ClearScreenBuffer>, nullptr, kPropMetaHidden),
    AsSet(Number(u"Disconn", 114, kMember<&T::Disconn>, u"Action on disconnect"), u"No action,Notify,Reconnect,Exit",
          u"0,1,4,3"),
    Flag(u"AutoConnect", 115, kMember<&T::AutoConnect>, u"Auto connect on startup"),
    Text(u"StartMacro", 116, kMember<&T::StartMacro>, u"Startup string", kPropMetaMacroAssist),
    Text(u"Startup", 117, kMember<&T::Startup>, u"Connect string", kPropMetaMacroAssist),
    Flag(u"ResetOnConnect", 118, kMember<&T::ResetOnConnect>, u"Reset emulation on connect"),
    Flag(u"ResetOnDisconnect", 119, kMember<&T::ResetOnDisconnect>, u"Reset emulation on disconnect"),
    Flag(u"AllowDisconnect", 120, kMember<&T::AllowDisconnect>, u"Allow manual disconnect"),
    Text(u"DisconnectMacro", 121, kMember<&T::DisconnectMacro>, u"Disconnect string", kPropMetaMacroAssist),
    Text(u"ShutdownMacro", 122, kMember<&T::ShutdownMacro>, u"Shutdown string", kPropMetaMacroAssist),
    WithNotify(Number(u"HostQuietTimeout", T::kIdHostQuietTimeout, kMember<&T::HostQuietTimeout>,
                      u"Host-quiet timeout", kPropMetaHidden),
               kPropNotifyAfterSet),
    WithNotify(Number(u"HostQuietInterval", T::kIdHostQuietInterval, kMember<&T::HostQuietInterval>,
                      u"Host-quiet interval", kPropMetaHidden),
               kPropNotifyAfterSet),
    WithStore(Flag(u"ConfigModified", 125, kMember<&T::ConfigModified>, nullptr, kPropMetaHidden), kRunTimeOnly),
    WithStore(Flag(u"WatchScreenStringEnabled", 126, kMember<&T::WatchScreenStringEnabled>, nullptr, kPropMetaHidden),
              kRunTimeOnly),
    WithStore(Number(u"HostScreenUpdateDelay", 127, kMember<&T::HostScreenUpdateDelay>, nullptr, kPropMetaHidden),
              kRunTimeOnly),
    // Read, it is the session's number; written, it becomes the number.
    WithStore(WithNotify(Number(u"SessionId", T::kIdSessionId, kMember<&T::SessionId>, nullptr, kPropMetaHidden),
                         kPropNotifyBeforeGet | kPropNotifyAfterSet),
              kRunTimeOnly),
    Flag(u"autoAllocateHLLAPIShortName", 129, kMember<&T::autoAllocateHLLAPIShortName>,
         u"automatically assign HLLAPI short name", 0, kHllapi),
    [] {
      TPropertyDef definition =
          Text(u"HLLAPIShortName", 130, kMember<&T::HLLAPIShortName>, u"HLLAPI short name", 0, kHllapi);
      definition.maxLength = 1;
      return definition;
    }(),
    Text(u"HLLAPILongName", 131, kMember<&T::HLLAPILongName>, u"HLLAPI long name", 0, kHllapi),
    [] {
      TPropertyDef definition = Text(u"FileTransferDir", 132, kMember<&T::FileTransferDir>,
                                     u"File transfer directory", kPropMetaHidden);
      definition.typeName = u"directory";
      return definition;
    }(),
    Text(u"FileTransferDirAlias", 133, kMember<&T::FileTransferDirAlias>, u"File transfer directory alias",
         kPropMetaHidden),
    FilePath(u"KeyFile", 134, kMember<&T::KeyFile>, u"Keymap files (*.key)|*.key"),
    FilePath(u"MapFile", 135, kMember<&T::MapFile>, u"Character map files (*.cmp)|*.cmp"),
    FilePath(u"HSFile", 136, kMember<&T::HSFile>, u"Hotspot files (*.hsp)|*.hsp"),
    Number(u"MessageEventFilter", 137, kMember<&T::MessageEventFilter>, nullptr, kPropMetaHidden, u"Messages"),
    WithNotify(Flag(u"CompressCapture", 138, kMember<&T::CompressCapture>, u"Compress diagnostic captures", 0,
                    u"Capture"),
               kPropNotifyAfterSet),
    WithNotify(AsSet(Number(u"CompressionLevel", T::kIdCompressionLevel, kMember<&T::CompressionLevel>,
                            u"Compression Level", 0, u"Capture"),
                     u"1 (fastest),2,3,4,5,6,7,8,9 (best compression)", u"1,2,3,4,5,6,7,8,9"),
               kPropNotifyAfterSet),
    WithStore(Text(u"MacroSeq", 140, kMember<&T::MacroSeq>, u"Macro prefix", 0, kHostMacro), kPropStoreEscaped),
    HostMacro(u"Macro0", 141, kMember<&T::Macro0>, u"Macro 0"),
    HostMacro(u"Macro1", 142, kMember<&T::Macro1>, u"Macro 1"),
    HostMacro(u"Macro2", 143, kMember<&T::Macro2>, u"Macro 2"),
    HostMacro(u"Macro3", 144, kMember<&T::Macro3>, u"Macro 3"),
    HostMacro(u"Macro4", 145, kMember<&T::Macro4>, u"Macro 4"),
    HostMacro(u"Macro5", 146, kMember<&T::Macro5>, u"Macro 5"),
    HostMacro(u"Macro6", 147, kMember<&T::Macro6>, u"Macro 6"),
    HostMacro(u"Macro7", 148, kMember<&T::Macro7>, u"Macro 7"),
    HostMacro(u"Macro8", 149, kMember<&T::Macro8>, u"Macro 8"),
    HostMacro(u"Macro9", 150, kMember<&T::Macro9>, u"Macro 9"),
    Number(u"MacroTimeout", 151, kMember<&T::MacroTimeout>, u"Macro timeout", 0, kHostMacro),
    Flag(u"AllowHostMacroText", 152, kMember<&T::AllowHostMacroText>, u"Allow macro and script text from the host",
         0, kHostMacro),
    {},
};
static_assert(std::size(kDefinitions) == 54);
static_assert(!ql::FirstMisfitDefinition(kDefinitions));

constexpr TPropertyGroupDef kGroups[] = {{u"Session", u"Session"}, {u"_Environment", u"_Environment"}};

constexpr TPropertyDialogGroup kDialogGroups[] = {
    {u"Session Preferences", 0, 0, nullptr, nullptr},
    {u"Session Preferences.HLLAPI", 0, 0, nullptr, nullptr},
    {u"EmPrefix", 0, 1, nullptr, nullptr},
    {u"Messages", 0, 1, nullptr, nullptr},
    {u"Capture", 0, 0, nullptr, nullptr},
    {u"Host initiated macro", 0, 0, nullptr, nullptr},
};

}  // namespace

TSessionProperties::TSessionProperties(void* owner, TPropertyEventSink* eventSink) : TPropertySet(owner, eventSink) {
  SetName(u"SessionProperties");
  SetHelpFile(u"kernel");
  InstallDefinitions(kDefinitions);
  InstallGroups(kGroups);
  InstallDialogGroups(kDialogGroups);
  SetDefaults(-1);
}

void TSessionProperties::SetDefaults(int32_t /*group*/) {
  Description = u"Quillon4";
  ShortDescription = u"%S (%N)";
  StatusBarText.clear();
  SessionFile = u"default.qlc";
  Emulation = u"termvt.dll";
  EmulationId.clear();
  EmulationTitle.clear();
  Communications = u"telnet.dll";
  CommunicationsId.clear();
  CommunicationsTitle.clear();
  FileTransfer.clear();
  FileTransferId.clear();
  FileTransferTitle.clear();
  ClearScreenBuffer = false;
  Disconn = 0;
  AutoConnect = true;
  StartMacro.clear();
  Startup.clear();
  ResetOnConnect = false;
  ResetOnDisconnect = false;
  AllowDisconnect = true;
  DisconnectMacro.clear();
  ShutdownMacro.clear();
  HostQuietTimeout = 20;
  HostQuietInterval = 1000;
  ConfigModified = false;
  WatchScreenStringEnabled = false;
  HostScreenUpdateDelay = 300;
  SessionId = 1;
  autoAllocateHLLAPIShortName = false;
  HLLAPIShortName.clear();
  HLLAPILongName.clear();
  FileTransferDir = u"%Documents%/FileTransfer";
  FileTransferDirAlias.clear();
  KeyFile = u"default.key";
  MapFile = u"default.cmp";
  HSFile = u"default.hsp";
  MessageEventFilter = 5;
  CompressCapture = true;
  CompressionLevel = 9;
  MacroSeq.clear();
  for (std::u16string* macro : {&Macro0, &Macro1, &Macro2, &Macro3, &Macro4, &Macro5, &Macro6, &Macro7, &Macro8,
                                &Macro9})
    macro->clear();
  MacroTimeout = 200;
  AllowHostMacroText = false;
}

}  // namespace ql
