// The entry tables of the three kinds of plug-in module a session binds:
// each names the module's exports in the order they are looked up, keeps
// one pointer per export (null: not bound) and the module handle the
// module's open export gave. A name the module lacks leaves its entry null
// (see TModuleInterface::GetExport), every other entry is bound, and the
// binding's error is TE_MODULE_INVALID with the missing names in its text.
//
// Loading calls the module's Initialise export; destroying the binding
// calls its Finalise export, then frees the library.
#pragma once

#include "api/moduleexports.h"
#include "framework/moduleinterface.h"

namespace ql {

// The exports in bind order.
#define QL_COMMS_EXPORTS(X)                                                                                        \
  X(CmInitialise) X(CmFinalise) X(CmOpen) X(CmClose) X(CmValidate) X(CmConnect) X(CmDisconnect)                \
      X(CmGetConnectState) X(CmGetInfo) X(CmSetInfo) X(CmWriteBlock) X(CmReadBlock) X(CmSendBreak)             \
          X(CmUnlockFlow) X(CmPacketCapable) X(CmWritePacket) X(CmReadPacket) X(CmSetDefaults) X(CmLoad)        \
              X(CmSave) X(CmChanged) X(CmSetTerminalType) X(CmMessage) X(CmPoll)

#define QL_EMULATION_EXPORTS(X)                                                                                    \
  X(EmInitialise) X(EmFinalise) X(EmOpenSession) X(EmCloseSession) X(EmKeybString) X(EmVirtualKey)             \
      X(EmKeybPress) X(EmDisplayStr) X(EmReceivePacket) X(EmKeyMapMngr) X(EmulReset) X(EmClearScreen) X(EmLoad) \
          X(EmSave) X(EmSetDefaults) X(EmHasChanged) X(EmValidate) X(EmNotify) X(EmOkToConnect) X(EmMessage)

#define QL_FILE_TRANSFER_EXPORTS(X)                                                                                 \
  X(FtInitialise) X(FtFinalise) X(FtOpen) X(FtClose) X(FtStatus) X(FtManual) X(FtValidate) X(FtMessage)         \
      X(FtCmdGet) X(FtCmdSend) X(FtCmdDir) X(FtCmdRemoteTerm) X(FtCmdServerStart) X(FtCmdServerTerm) X(FtCfgLoad) \
          X(FtCfgSave) X(FtEnableMsgBox)

#define QL_EXPORT_ENTRY(name) name##Fn name = nullptr;

class TCommsInterface : public TModuleInterface {
 public:
  explicit TCommsInterface(ql::TraceLogOwner* owner) : TModuleInterface(owner, nullptr) {}
  ~TCommsInterface() override;

  // The module handle: the first argument of every per-session export.
  void* Handle = nullptr;
  QL_COMMS_EXPORTS(QL_EXPORT_ENTRY)

 protected:
  void ResolveExports() override;
  void ClearExports() override;
  void ModuleLoaded() override;
};

class TEmulInterface : public TModuleInterface {
 public:
  explicit TEmulInterface(ql::TraceLogOwner* owner) : TModuleInterface(owner, nullptr) {}
  ~TEmulInterface() override;

  void* Handle = nullptr;
  QL_EMULATION_EXPORTS(QL_EXPORT_ENTRY)

 protected:
  void ResolveExports() override;
  void ClearExports() override;
  void ModuleLoaded() override;
};

class TFXferInterface : public TModuleInterface {
 public:
  explicit TFXferInterface(ql::TraceLogOwner* owner) : TModuleInterface(owner, nullptr) {}
  ~TFXferInterface() override;

  void* Handle = nullptr;
  QL_FILE_TRANSFER_EXPORTS(QL_EXPORT_ENTRY)

 protected:
  void ResolveExports() override;
  void ClearExports() override;
  void ModuleLoaded() override;
};

#undef QL_EXPORT_ENTRY

}  // namespace ql
