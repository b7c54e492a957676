// The terminal object's lifecycle: construction, reset, defaults, load and
// save, the settings applied, the host map and the identity.
#include "stratus/tvistratusex.h"

#include <span>

#include "api/cellattr.h"
#include "emulbase/emulsession.h"
#include "emulbase/sequencecollector.h"
#include "stratus/stratuscharsets.h"
#include "text/utf16.h"

namespace ql::stratus {
namespace {

// A character set laid over the host map, the map first reset to show every
// code as itself when `replace` is set.
struct HostMapLayer {
  int32_t set;
  bool replace;
};
constexpr HostMapLayer kTextLayers[] = {{kAsciiSet, true}, {kHighSet, false}};
constexpr HostMapLayer kGraphicsLayers[] = {{kGraphicsSet, true}};
constexpr HostMapLayer kMonitorLayers[] = {{kMonitorModeSet, true}};
// By HostMapMode.
constexpr std::span<const HostMapLayer> kHostMapLayers[] = {kTextLayers, kGraphicsLayers, kMonitorLayers};

}  // namespace

TviStratusEx::TviStratusEx(EmulSession& session, const StratusProfile& profile)
    : TviStratus(session, profile),
      charSets_(CharSets()),
      keyStrings_(profile.keys.strings.begin(), profile.keys.strings.end()) {}

TviStratusEx::~TviStratusEx() = default;

void TviStratusEx::Reset(uint64_t, uint64_t, uint64_t) {
  FullReset();
  screen_.SetCursorDetails(savedCursor_);
}

// The rows the terminal has set up; before it sets its text mode (no rows
// yet), the kernel's whole screen.
void TviStratusEx::ClearScreen(uint64_t, uint64_t, uint64_t) {
  screen_.ClearRows(0, screen_.Rows() - 1, kBlankAttr, BackGround == kBackgroundSpace ? u' ' : u'\0');
}

void TviStratusEx::SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3) { Reset(value1, value2, value3); }

void TviStratusEx::AfterLoad(const char16_t* configFile, uint64_t) {
  screen_.ReadCursorDetails(savedCursor_);
  SetDefaults(0, 0, 0);
  // The load starts from the settings in force: a key the file lacks keeps
  // its value.
  configured_.Take();
  TPropertySet::LoadNotify(View(configFile), -1);
  charSets_.Load(Session(), LanguageName);
  ApplySettings();
}

void TviStratusEx::Save(const char16_t* configFile) { configured_.SaveNotify(View(configFile), -1); }

void TviStratusEx::SetValueList(std::u16string_view property, std::u16string_view values) {
  charSets_.SetValueList(FindDefinition(property), values);
}

std::u16string_view TviStratusEx::TerminalId() const {
  return CompatibilityIndex() == kTvi950Identity ? profile_.tvi950Identity : profile_.identity;
}

char16_t TviStratusEx::MultinationalCharacter(char16_t code) const {
  if (code <= u' ' || code > u'~') return u' ';
  return static_cast<char16_t>(charSets_[kMultinationalSet].Map(code));
}

void TviStratusEx::ComposeHostMap(HostMapMode mode) {
  for (const HostMapLayer& layer : kHostMapLayers[static_cast<size_t>(mode)])
    Session().SelectCharMap(charSets_[static_cast<size_t>(layer.set)], 0, layer.replace);
}

void TviStratusEx::ApplySettings() {
  ComposeHostMap(HostMapMode::kText);
  Session().SetSequenceMode(kSequenceModeDrop);
}

void TviStratusEx::SelectFunctionKeySet(int32_t set) {
  functionKeySet_ = set == 2 ? 2 : 1;
  keyStrings_[static_cast<size_t>(kFunctionKeyTables[0])].enabled = functionKeySet_ == 1;
  keyStrings_[static_cast<size_t>(kFunctionKeyTables[1])].enabled = functionKeySet_ == 2;
}

}  // namespace ql::stratus
