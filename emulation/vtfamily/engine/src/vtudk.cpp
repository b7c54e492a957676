// User-defined keys (DECUDK): the host loads the strings of the keys the
// build lets it program; the loader reads the definitions a character at a
// time as the base's next-character hook hands them over.
#include "emulbase/emulsession.h"
#include "vtengine/vt.h"

// While the keys are locked the definitions are read and dropped, so that
// they never show as text.
void VT::BeginUserKeys(bool clear, int32_t lock) {
  if (profile_.udkSelectors.empty()) return;
  if (KeydefsLocked) {
    userKeys_.Begin(true);
    Session().SetNextCharHook(&VT::UserKeysHook);
    return;
  }
  if (clear)
    for (int32_t key = profile_.udkClearKeys.first; key <= profile_.udkClearKeys.last; ++key)
      Session().RemoveKeyString(key);
  if (lock != 0 && lock != 1) return;
  if (lock == 0) KeydefsLocked = true;
  userKeys_.Begin(false);
  Session().SetNextCharHook(&VT::UserKeysHook);
}

void VT::UserKeysHook(EmulSession& session, uint8_t character) {
  if (auto* vt = dynamic_cast<VT*>(session.Emulation())) vt->ParseUserKeys(character);
}

void VT::ParseUserKeys(uint8_t c) {
  const ql::vt::UserKeyLoader::Step step = userKeys_.Take(c);
  if (step.defined) {
    Session().RemoveKeyString(step.defined->key);
    Session().AddKeyString(step.defined->key, step.defined->bytes.data(),
                           static_cast<int32_t>(step.defined->bytes.size()));
  }
  if (step.more) Session().SetNextCharHook(&VT::UserKeysHook);
}
