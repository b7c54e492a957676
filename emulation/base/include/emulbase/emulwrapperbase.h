// The emulation object of a session: what a terminal family implements and
// the base calls. The base reaches the family only through these virtual
// operations and through the control functions of its dispatch table (see
// moduledescriptor.h); the emulation reaches every base service through its
// session.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "emulbase/keys.h"
#include "platform/win32types.h"

namespace ql {

class EmulSession;
class TEmCharMap;

class EmulWrapperBase {
 public:
  explicit EmulWrapperBase(EmulSession& session) : session_(session) {}
  virtual ~EmulWrapperBase() = default;
  EmulWrapperBase(const EmulWrapperBase&) = delete;
  EmulWrapperBase& operator=(const EmulWrapperBase&) = delete;

  EmulSession& Session() const { return session_; }
  // The module word ("STRAT105"), from the module's descriptor.
  const char16_t* ModuleName() const;

  // Every emulation implements these.
  // EmulReset's values.
  virtual void Reset(uint64_t value1, uint64_t value2, uint64_t value3) = 0;
  // EmClearScreen's values; also before character maps are (re)loaded.
  virtual void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) = 0;
  // Every EmNotify type, after the base's own handling.
  virtual void Notify(int32_t type) = 0;
  virtual void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) = 0;
  virtual void Load(const char16_t* configFile) = 0;
  // After the session's own settings were loaded; the first extra value of
  // EmLoad.
  virtual void AfterLoad(const char16_t* configFile, uint64_t value) = 0;
  virtual void Save(const char16_t* configFile) = 0;
  // Whether the settings changed since the last load or save.
  virtual bool HasChanged() = 0;

  // The emulation's character maps, which it owns; none by default.
  virtual std::span<TEmCharMap* const> CharMaps() { return {}; }
  // The maps were read again from the character-map file (message 8438):
  // what the emulation built from them is built again.
  virtual void CharMapsReloaded() {}
  // The default key-string tables, of which the first EmKeyStringTableCount
  // are searched; none by default.
  virtual std::span<const DefaultKeyStringTable> DefaultKeyStrings() { return {}; }

  // Called only when the module's descriptor switches them on.
  // EmSwitchStart: once the session's tables exist.
  virtual void Start() {}
  // EmSwitchStop: at close.
  virtual void Stop() {}
  // EmSwitchFilterChar: each input character with its input kind; answers
  // the character to use, or -1 or 0xFFFF to drop it.
  virtual int32_t FilterChar(char16_t /*character*/, int32_t /*inputKind*/) { return 0xFFFF; }
  // EmSwitchWriteText: each text run and unmatched sequence, also
  // zero-terminated.
  virtual void WriteText(const char16_t* /*text*/, int32_t /*count*/) {}
  // After each EmDisplayStr, once its characters were processed.
  virtual void EndOfHostData() {}
  // EmSwitchFilterKey: keys and typed characters; true when consumed.
  virtual bool FilterKey(PcKeyEvent& /*event*/, int32_t /*emulationKey*/) { return false; }
  // EmSwitchOutChar: each character sent with its send source; answers the
  // character to send, or -1 or 0xFFFF to drop it.
  virtual int32_t TranslateOutChar(char16_t /*character*/, int32_t /*source*/) { return 0xFFFF; }
  // EmSwitchShiftState: the shift state of a key press changed in a bit of
  // the session's shift mask.
  virtual void ShiftStateChanged(uint32_t /*oldState*/, uint32_t /*newState*/, uint32_t /*changed*/) {}
  // EmSwitchNotify4: the kernel's periodic notification.
  virtual void PeriodicNotify(int32_t /*type*/, uint64_t /*value1*/, uint64_t /*value2*/) {}
  // EmSwitchPacket: a packet of host data, each byte widened.
  virtual void ReceivePacket(const uint16_t* /*data*/, int32_t /*length*/, int32_t /*status*/) {}
  // EmSwitchKeyStringHook: may replace the key string about to be sent
  // (held in the buffer), its length and its send source; null sends
  // nothing.
  virtual const char16_t* KeyStringHook(int32_t /*key*/, char16_t* /*buffer*/, int32_t& /*length*/,
                                        int32_t& /*source*/) {
    return nullptr;
  }

  // First stage of every module message; TE_UNKNOWN_MSG passes it on.
  virtual int32_t Message(uint32_t /*id*/, WPARAM /*argument*/, void* /*record*/) { return 500; }
  // The allowed values of one of the emulation's properties, refreshed before
  // the configuration metadata is handed out ("Charmaps", "LanguageName");
  // an emulation without such a property ignores it.
  virtual void SetValueList(std::u16string_view /*property*/, std::u16string_view /*values*/) {}

 private:
  EmulSession& session_;
};

// Ready answers for queries whose outcome is fixed.
inline void ReportFalse(EmulSession& /*session*/, uint16_t* result) { *result = 0; }
inline void ReportTrue(EmulSession& /*session*/, uint16_t* result) { *result = 1; }

}  // namespace ql
