// What the session asks of its comms, emulation and file-transfer modules:
// binding the modules a configuration names, letting them save their
// settings, their answers to module messages, and their part of the poll.
#include "api/commsmessages.h"
#include "api/emulationmessages.h"
#include "session/session.h"

namespace ql {

void TSession::BindConfiguredModules(bool fileChanged) {
  // Copies: each change writes the name it bound into its property.
  const std::u16string comms = properties_->Communications;
  const std::u16string fileTransfer = properties_->FileTransfer;
  const std::u16string emulation = properties_->Emulation;
  const bool commsChanged = ChangeCommsModule(comms, fileChanged);
  CommsLink& commsLink = Comms();
  if (commsLink.CmLoad) commsLink.CmLoad(commsLink.Handle, ConfigFile().c_str(), 0, 0);
  ChangeFXferModule(fileTransfer, fileChanged);
  const bool emulationChanged = ChangeEmulModule(emulation, fileChanged);
  if (!commsChanged && !emulationChanged) return;
  const char16_t* commsName = u"";
  if (commsLink.CmMessage)
    commsLink.CmMessage(commsLink.Handle, kCmMsgModuleName, 0, reinterpret_cast<LPARAM>(&commsName));
  EmulLink& emulationLink = Emulation();
  if (emulationLink.EmMessage)
    emulationLink.EmMessage(emulationLink.Handle, kEmMsgCommsName, 0,
                            reinterpret_cast<LPARAM>(commsName ? commsName : u""));
}

void TSession::SaveModuleSettings(const std::u16string& file) {
  CommsLink& comms = Comms();
  if (comms.CmSave) comms.CmSave(comms.Handle, file.c_str());
  EmulLink& emulation = Emulation();
  if (emulation.EmSave) emulation.EmSave(emulation.Handle, file.c_str());
  FXferLink& fileTransfer = FileTransfer();
  if (fileTransfer.FtCfgSave) fileTransfer.FtCfgSave(fileTransfer.Handle, file.c_str());
}

std::optional<int64_t> TSession::AskModule(PropertyOwner owner, uint32_t message, void* record) {
  const auto lParam = reinterpret_cast<LPARAM>(record);
  switch (owner) {
    case kCommsOwner: {
      CommsLink& link = Comms();
      if (!link.CmMessage) return std::nullopt;
      return link.CmMessage(link.Handle, message, 0, lParam);
    }
    case kEmulationOwner: {
      EmulLink& link = Emulation();
      if (!link.EmMessage) return std::nullopt;
      return link.EmMessage(link.Handle, message, 0, lParam);
    }
    case kFileTransferOwner: {
      FXferLink& link = FileTransfer();
      if (!link.FtMessage) return std::nullopt;
      return link.FtMessage(link.Handle, message, 0, lParam);
    }
    default:
      return std::nullopt;
  }
}

void TSession::PollCommsModule() {
  CommsLink& link = Comms();
  if (link.CmPoll && link.CmPoll(link.Handle, 0, 0, 0)) moreWork_ = true;
}

void TSession::PollModules() {
  if (const std::u16string name = modules_->TakePendingEmulation(); !name.empty()) ChangeEmulModule(name, false);
  if (!changingEmulation_) modules_->NotifyEmulation();
}

}  // namespace ql
