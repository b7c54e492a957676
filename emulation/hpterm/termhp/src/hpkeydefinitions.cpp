// The host's definitions of the user keys (ESC & f: a type, a label and a
// string collected from the characters that follow), the press of a user
// key by the host, the host's names for what Return and the numeric pad's
// Tab act as, and the keys' default strings back (ESC p to ESC w).
#include <algorithm>

#include "emulbase/emulsession.h"
#include "framework/controlchars.h"
#include "termhp/hpemex.h"
#include "termhp/hpsequences.h"

namespace ql::termhp {
namespace {

// ESC, "&" and "f" before ESC & f's parameters.
constexpr size_t kDefinitionIntroducer = 3;
// The key numbers ESC & f n P names.
constexpr int32_t kReturnKeyName = 149;
constexpr int32_t kNumpadTabKeyName = 211;
// What the numeric pad's Tab acts as (cfgNPTabDef).
constexpr int32_t kActsAsReturn = 1;
constexpr int32_t kActsAsEnter = 2;
constexpr int32_t kActsAsTab = 7;

// One character of a definition's text, as its low 8 bits.
void CollectDefinition(EmulSession& session, uint8_t character) {
  if (auto* terminal = dynamic_cast<HPEmEx*>(session.Emulation())) terminal->TakeDefinitionChar(character);
}

}  // namespace

void HPEmEx::OnSoftkeyDefinition(const ControlParameters& parameters) {
  KeyDefinition definition;
  bool defines = false;
  for (const HpParameter& parameter : ReadHpParameters(parameters.sequence, kDefinitionIntroducer)) {
    const char16_t letter = parameter.Letter();
    if (letter == u'A') {
      definition.attribute = parameter.value;
      defines = true;
    } else if (letter == u'K') {
      definition.key = parameter.value;
      defines = true;
    } else if (letter == u'D') {
      definition.labelLength = parameter.value;
      defines = true;
    } else if (letter == u'L') {
      // -1L empties the key's string.
      definition.clearString = parameter.sign == u'-';
      definition.stringLength = definition.clearString ? 0 : parameter.value;
      defines = true;
    } else if (letter == u'E' && parameter.sign == 0) {
      PressUserKey(parameter.value);
    } else if (letter == u'E' && parameter.value == 1) {
      RequestEnter();
    } else if (letter == u'B') {
      if (parameter.value == 0)
        SaveSoftkeySettings();
      else
        RestoreSoftkeySettings();
    } else if (parameter.letter == u'P') {
      NameKeyNext(parameter.value);
    } else if (parameter.letter == u'R') {
      ReturnIsEnter = 0;
      cfgNPTabDef = kActsAsTab;
    }
  }
  if (!defines) return;
  const auto room = static_cast<int32_t>(transmitBuffer_.size());
  definition.count = std::clamp(definition.labelLength + definition.stringLength, 0, room);
  keyDefinition_ = definition;
  collected_ = 0;
  if (definition.count == 0)
    ApplyKeyDefinition();
  else
    Session().SetNextCharHook(&CollectDefinition);
}

void HPEmEx::TakeDefinitionChar(uint8_t character) {
  if (collected_ >= keyDefinition_.count) return;
  transmitBuffer_[static_cast<size_t>(collected_++)] = character;
  if (collected_ < keyDefinition_.count)
    Session().SetNextCharHook(&CollectDefinition);
  else
    ApplyKeyDefinition();
}

void HPEmEx::ApplyKeyDefinition() {
  const KeyDefinition& d = keyDefinition_;
  if (d.key < 1 || d.key > kUserKeyCount) return;
  UserKey& key = userKeys_[d.key - 1];
  key.type = d.attribute == 1 ? UserKey::kLocal : d.attribute == 2 ? UserKey::kTransmit : UserKey::kNormal;
  const std::u16string_view text(transmitBuffer_.data(), static_cast<size_t>(collected_));
  const size_t labelLength = std::min(static_cast<size_t>(std::max(d.labelLength, 0)), text.size());
  if (labelLength > 0) {
    const std::u16string_view label = text.substr(0, labelLength);
    key.label1 = std::u16string(label.substr(0, UserKey::kLabelLength));
    key.label2 = label.size() > UserKey::kLabelLength
                     ? std::u16string(label.substr(UserKey::kLabelLength, UserKey::kLabelLength))
                     : std::u16string();
  }
  if (d.stringLength > 0)
    key.string = std::u16string(text.substr(labelLength, std::min<size_t>(d.stringLength, UserKey::kStringLength)));
  else if (d.clearString)
    key.string.clear();
}

// ---- ESC & f 0B and ESC & f 1B ----------------------------------------------------------------

// The settings ESC & f B keeps, each copied one way or the other.
template <typename Terminal, typename Record, typename Copy>
void EachSoftkeySetting(Terminal& t, Record& r, Copy copy) {
  copy(t.UserTermID, r.userTermId);
  copy(t.Format, r.format);
  copy(t.Insert, r.insert);
  copy(t.toExternalDevice_, r.toExternalDevice);
  copy(t.toDisplay_, r.toDisplay);
  copy(t.MarginBell, r.marginBell);
  copy(t.Record, r.record);
  copy(t.LogBottom, r.logBottom);
  copy(t.LogTop, r.logTop);
  copy(t.EnqACK, r.enqAck);
  copy(t.LocalEcho, r.localEcho);
  copy(t.XmitFnctn, r.xmitFnctn);
  copy(t.InhHndShk, r.inhHndShk);
  copy(t.InhDC2, r.inhDc2);
  copy(t.Spow, r.spow);
  copy(t.LinePage, r.linePage);
  copy(t.InhEOLWrap, r.inhEolWrap);
  copy(t.CapsLocked, r.capsLocked);
  copy(t.EscXfer, r.escXfer);
  copy(t.SendCursorPosn, r.sendCursorPosn);
  copy(t.AutoKbdLock, r.autoKbdLock);
  copy(t.BlockTerm, r.blockTerm);
  copy(t.FieldSep, r.fieldSep);
  copy(t.StartCol, r.startCol);
  copy(t.ReturnIsEnter, r.returnIsEnter);
  copy(t.cfgNPTabDef, r.npTab);
  copy(t.cfgReturnDef1, r.returnDef1);
  copy(t.cfgReturnDef2, r.returnDef2);
  copy(t.TabIsSpaces, r.tabIsSpaces);
  copy(t.DisplayWidth, r.displayWidth);
  copy(t.userKeys_, r.userKeys);
}

void HPEmEx::SaveSoftkeySettings() {
  SoftkeySettings record;
  EachSoftkeySetting(*this, record, [](const auto& live, auto& kept) { kept = live; });
  softkeySettings_ = std::move(record);
}

void HPEmEx::RestoreSoftkeySettings() {
  if (!softkeySettings_) return;
  EachSoftkeySetting(*this, *softkeySettings_, [](auto& live, const auto& kept) { live = kept; });
  ApplySettings();
}

// ---- the host's names of Return and the numeric pad's Tab ---------------------------------

void HPEmEx::NameKeyNext(int32_t number) {
  if (number == kReturnKeyName || number == kNumpadTabKeyName) keyNamed_ = number;
  // The name that follows is read as a sequence of its own set, the ESC
  // that begins it given here.
  keyNameReturnSet_ = Session().CurrentSequenceTable();
  Session().SelectSequenceTable(kKeyNameSet);
  Session().QueueInputChar(kEsc);
}

void HPEmEx::OnKeyName(const ControlParameters& parameters) {
  const std::u16string_view name = parameters.sequence;
  // ESC < > is "none"; ESC < ! n > names key n.
  const std::u16string_view number = name.size() > 4 ? name.substr(3, name.size() - 4) : std::u16string_view();
  const bool forReturn = keyNamed_ == kReturnKeyName;
  const bool forTab = keyNamed_ == kNumpadTabKeyName;
  if (name.size() == 3 && name[1] == u'<') {
    if (forReturn) ReturnIsEnter = 0;
  } else if (number == u"149") {
    if (forReturn) ReturnIsEnter = 0;
    if (forTab) cfgNPTabDef = kActsAsReturn;
  } else if (number == u"150" || number == u"211") {
    if (forTab) cfgNPTabDef = kActsAsTab;
  } else if (number == u"154") {
    if (forReturn) ReturnIsEnter = 1;
    if (forTab) cfgNPTabDef = kActsAsEnter;
  } else if (name.size() >= 2) {
    // Not a name: the character is the host's again.
    Session().QueueInputChar(name[1]);
  }
  Session().SelectSequenceTable(keyNameReturnSet_);
}

void HPEmEx::EndKeyName() { Session().SelectSequenceTable(keyNameReturnSet_); }

void HPEmEx::OnTransmitBlock() { RaiseRequest(kBlockTransmissionRequest, kReportClass, 0, false); }

// ---- ESC p to ESC w ---------------------------------------------------------------------------

void HPEmEx::OnRestoreUserKey(const ControlParameters& parameters) {
  if (!SetHardKeyDefault) return;
  const int32_t key = parameters.Final() - u'p';
  if (key < 0 || key >= kUserKeyCount) return;
  userKeys_[key].string = DefaultUserKeys()[key].string;
}

}  // namespace ql::termhp
