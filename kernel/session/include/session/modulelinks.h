// A session's binding to one of its plug-in modules: the module library
// loaded by path, its exports bound into the entry table, the module opened
// for the session and the module handle it gave. A link made without a path
// is the session's empty binding: nothing is loaded and every entry is null.
//
// A link is loaded once, opened once, closed by its owner and destroyed; to
// change modules the session makes a new link.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "api/eventflags.h"
#include "session/moduleinterfaces.h"

namespace ql {

class TSession;

class ModuleLink {
 public:
  virtual ~ModuleLink() = default;
  ModuleLink(const ModuleLink&) = delete;
  ModuleLink& operator=(const ModuleLink&) = delete;

  // Loads the library and binds its exports; the module's Initialise export
  // runs. A failure is traced by Load and not by LoadQuiet; the link's error
  // tells it either way.
  void Load();
  void LoadQuiet();
  // The file-name part of the module path.
  std::u16string GetModuleName() const;
  const std::u16string& ModulePath() const { return path_; }
  // The error of loading, binding or opening: 0 and empty while all is well.
  int32_t LinkError() { return Binding().ErrorCode(); }
  const std::u16string& LinkErrorText() { return Binding().ErrorText(); }

 protected:
  ModuleLink(TSession* session, std::u16string path) : session_(session), path_(std::move(path)) {}
  virtual TModuleInterface& Binding() = 0;
  // The context the module passes back to every kernel callback.
  void* Context() const;

 private:
  TSession* session_;
  std::u16string path_;
};

class CommsLink : public ModuleLink, public TCommsInterface {
 public:
  // The link loads its own path.
  using ModuleLink::Load;
  CommsLink(TSession* session, std::u16string path);
  // Checks interface version 40 when the module can be asked
  // (TE_MODULE_VALIDATION when it refuses), then opens the module's session:
  // TE_OK, the module's error, TE_NOMODULE without CmOpen, or the error
  // loading left.
  int32_t Open(HMODULE kernel);
  // CmClose's answer, or TE_NOMODULE; the module handle is not used
  // afterwards.
  int32_t Close();
  // The module reports the connected state.
  bool IsConnected();
  // Whether the module reads and writes packets of the type; type 0 asks
  // for type 1, then type 2.
  uint8_t PacketCapable(uint32_t type);
  void SetPacketMode(uint8_t on) { packetMode_ = on; }
  uint8_t PacketMode() const { return packetMode_; }

 protected:
  TModuleInterface& Binding() override { return *this; }

 private:
  void* openResult_ = nullptr;
  uint8_t packetMode_ = 0;
};

class EmulLink : public ModuleLink, public TEmulInterface {
 public:
  // The link loads its own path.
  using ModuleLink::Load;
  EmulLink(TSession* session, std::u16string path);
  // As CommsLink::Open with interface version 41; a module without
  // EmValidate is refused with TE_MODULE_VALIDATION.
  int32_t Open(HMODULE kernel);
  // EmCloseSession's answer, or TE_NOMODULE.
  int32_t Close();
  // The id of the emulation key of that name (ASCII case ignored), 0 when
  // the module has no such key or no key-name table.
  int32_t FindKeyByName(std::u16string_view name);
  // The flag's previous value; an index of 9 or more changes nothing and
  // answers 0.
  uint8_t EnableEvent(uint32_t index, uint8_t value);
  bool EventFlag(uint32_t index) const { return index < kEventFlagCount && eventFlags_[index] != 0; }

 protected:
  TModuleInterface& Binding() override { return *this; }

 private:
  void* openResult_ = nullptr;
  std::array<uint8_t, kEventFlagCount> eventFlags_{1, 1, 1, 1, 1, 1, 1, 0, 0};
};

class FXferLink : public ModuleLink, public TFXferInterface {
 public:
  // The link loads its own path.
  using ModuleLink::Load;
  FXferLink(TSession* session, std::u16string path);
  // As CommsLink::Open; a module without FtValidate is refused with
  // TE_MODULE_VALIDATION.
  int32_t Open(HMODULE kernel);
  // FtClose's answer, or TE_NOMODULE.
  int32_t Close();

 protected:
  TModuleInterface& Binding() override { return *this; }

 private:
  void* openResult_ = nullptr;
};

// One of a session's three bindings: the loaded module's link, or the
// session's empty link while none is loaded. Only a loaded link is ever
// destroyed.
template <typename Link>
class ModuleSlot {
 public:
  explicit ModuleSlot(TSession* session) : empty_(session, u"") {}

  Link& Current() { return loaded_ ? *loaded_ : empty_; }
  bool IsLoaded() const { return loaded_ != nullptr; }
  // The link becomes current; a previous one is destroyed.
  void Bind(std::unique_ptr<Link> link) { loaded_ = std::move(link); }
  // The empty link becomes current.
  void Unbind() { loaded_.reset(); }

 private:
  Link empty_;
  std::unique_ptr<Link> loaded_;
};

}  // namespace ql
