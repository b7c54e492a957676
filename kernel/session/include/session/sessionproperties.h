// The kernel's own settings of a session: what the [Session] section of a
// session configuration file holds, and a few values that live only while
// the session runs. Read and written by name through the property-set
// machinery; the session hears of the changes it reacts to.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TSessionProperties : public TPropertySet {
 public:
  // Property ids the session reacts to.
  enum : int32_t {
    kIdSessionFile = 103,
    kIdEmulation = 104,
    kIdCommunications = 107,
    kIdFileTransfer = 110,
    kIdHostQuietTimeout = 123,
    kIdHostQuietInterval = 124,
    kIdSessionId = 128,
    kIdCompressionLevel = 139,
  };
  // The group of the emulation's files, kept in the section named after the
  // emulation ("<short name>_Environment").
  static constexpr int32_t kGroupEnvironment = 1;

  TSessionProperties(void* owner, TPropertyEventSink* eventSink);

  // Every value back to its default, whatever the group.
  void SetDefaults(int32_t group) override;

  std::u16string Description;
  std::u16string ShortDescription;
  std::u16string StatusBarText;
  std::u16string SessionFile;
  std::u16string Emulation;
  std::u16string EmulationId;
  std::u16string EmulationTitle;
  std::u16string Communications;
  std::u16string CommunicationsId;
  std::u16string CommunicationsTitle;
  std::u16string FileTransfer;
  std::u16string FileTransferId;
  std::u16string FileTransferTitle;
  bool ClearScreenBuffer;
  int32_t Disconn;
  bool AutoConnect;
  std::u16string StartMacro;
  std::u16string Startup;
  bool ResetOnConnect;
  bool ResetOnDisconnect;
  bool AllowDisconnect;
  std::u16string DisconnectMacro;
  std::u16string ShutdownMacro;
  int32_t HostQuietTimeout;  // seconds
  int32_t HostQuietInterval; // milliseconds
  bool ConfigModified;
  bool WatchScreenStringEnabled;
  int32_t HostScreenUpdateDelay;
  int32_t SessionId;
  bool autoAllocateHLLAPIShortName;
  std::u16string HLLAPIShortName;
  std::u16string HLLAPILongName;
  std::u16string FileTransferDir;
  std::u16string FileTransferDirAlias;
  std::u16string KeyFile;
  std::u16string MapFile;
  std::u16string HSFile;
  int32_t MessageEventFilter;
  bool CompressCapture;
  int32_t CompressionLevel;
  std::u16string MacroSeq;
  std::u16string Macro0;
  std::u16string Macro1;
  std::u16string Macro2;
  std::u16string Macro3;
  std::u16string Macro4;
  std::u16string Macro5;
  std::u16string Macro6;
  std::u16string Macro7;
  std::u16string Macro8;
  std::u16string Macro9;
  int32_t MacroTimeout;  // milliseconds
  // Macro and script text the host sends inside its data may run.
  bool AllowHostMacroText;
};

}  // namespace ql
