// The Stratus terminal: a character terminal of four display pages,
// protected fields, block transmission, programmable function keys and
// host-loaded status and user lines, with a TeleVideo 950 identity as its
// second one. TviStratus holds the terminal's settings and what they
// notify; TviStratusEx (tvistratusex.h) the screen, what the base reads of
// the terminal and the control functions.
#pragma once

#include <cstdint>

#include "api/screenrecords.h"
#include "emulbase/emulwrapperbase.h"
#include "emulbase/screenoperations.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysnapshot.h"
#include "stratus/stratusprofile.h"
#include "stratus/tvistratusproperties.h"

namespace ql::stratus {

class TviStratus : public EmulWrapperBase, public TviStratusProperties, public TPropertyEventSink {
 public:
  // Compatibility indexes, from CompatMode: the build's own identity, the
  // TeleVideo 950's and a third that answers as the first.
  static constexpr int32_t kOwnIdentity = 0;
  static constexpr int32_t kTvi950Identity = 1;
  static constexpr int32_t kThirdIdentity = 2;

  TviStratus(EmulSession& session, const StratusProfile& profile);
  ~TviStratus() override;

  const StratusProfile& Profile() const { return profile_; }
  int32_t CompatibilityIndex() const { return compatibilityIndex_; }
  // 1 or 2: which function-key table the F keys send.
  int32_t FunctionKeySet() const { return functionKeySet_; }
  // The display cursor as the last load or read of the settings found it;
  // every reset shows it again.
  const CursorDetailsRecord& SavedCursorDetails() const { return savedCursor_; }

  // Function-key set 1 or 2: its key-string table enabled, the other's
  // disabled.
  virtual void SelectFunctionKeySet(int32_t set) = 0;

  // ---- TPropertyEventSink -----------------------------------------------
  // Before values are read out or saved: the stored insert-character
  // settings from the one in force, and the display cursor as it is now.
  void GroupBeforeGet() override;
  // A configuration write lands on the configured values.
  void GroupBeforeSet() override;
  // After a load or a configuration write: the settings put into force.
  void GroupAfterSet() override;

 protected:
  // The settings put into force on the screen and in the parser.
  virtual void ApplySettings() = 0;
  // The host's choice of identity (ESC [ 10 ; Pn v), until the next load.
  void SetCompatibilityIndex(int32_t index) { compatibilityIndex_ = index; }

  const StratusProfile& profile_;
  ScreenOperations screen_;
  CursorDetailsRecord savedCursor_{1, 1, 0, 0, 0};
  // What a save writes.
  TPropertySnapshot configured_{*this};
  int32_t functionKeySet_ = 1;

 private:
  int32_t compatibilityIndex_ = kOwnIdentity;
};

}  // namespace ql::stratus
