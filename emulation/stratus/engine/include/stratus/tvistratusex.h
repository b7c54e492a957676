// The Stratus terminal as the base creates it: the character sets and the
// default key-string tables it owns, the session's host map it composes of
// the sets, its answers to the base's lifecycle operations and the identity
// it gives the host.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "emulbase/keys.h"
#include "emulbase/modulecharsets.h"
#include "stratus/tvistratus.h"

namespace ql::stratus {

// Which character sets make up the session's host map.
enum class HostMapMode : int32_t {
  // ASCII over codes 32 to 126, the High set over 128 to 255.
  kText,
  // The Graphics set over codes 32 to 126, every other code as itself.
  kGraphics,
  // The Monitor Mode set: every code visible.
  kMonitor,
};

class TviStratusEx : public TviStratus {
 public:
  TviStratusEx(EmulSession& session, const StratusProfile& profile);
  ~TviStratusEx() override;

  // ---- EmulWrapperBase, in the interface's order ------------------------
  // The power-on state, with the cursor of the last load.
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Notify(int32_t) override {}
  // A reset; the settings stay as they are.
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t* configFile, uint64_t value) override;
  // Writes the configured settings, whatever the host and the resets made
  // of them since.
  void Save(const char16_t* configFile) override;
  // The kernel learns of setting changes through its own property paths.
  bool HasChanged() override { return false; }
  std::span<TEmCharMap* const> CharMaps() override { return charSets_.CharMaps(); }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // ---- what the control functions use -----------------------------------
  // The identity the terminal gives the host: the TeleVideo 950's with
  // compatibility index 1, the build's own otherwise.
  std::u16string_view TerminalId() const;
  // The character NAK c shows: the Multinational set's for 33 to 126, a
  // space for every other code.
  char16_t MultinationalCharacter(char16_t code) const;
  // The session's host map (EmulSession::TranslateChar) for the terminal's
  // mode, composed of the character sets.
  void ComposeHostMap(HostMapMode mode);
  const TEmCharMap& CharSet(size_t set) const { return charSets_[set]; }
  void SelectFunctionKeySet(int32_t set) override;

 protected:
  void ApplySettings() override;

 private:
  ModuleCharSets charSets_;
  // The session's copies of the build's tables: only their enabled flags
  // change.
  std::vector<DefaultKeyStringTable> keyStrings_;
};

}  // namespace ql::stratus
