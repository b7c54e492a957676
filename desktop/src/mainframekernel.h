// The kernel questions the main frame asks a session's terminal control:
// whether the session may close, its state, and a boolean setting. An
// unbound kernel function counts as the answer "no".
#pragma once

#include <cstdint>

#include "api/kernelmessages.h"
#include "desktop/quillonctrl.h"
#include "framework/kernelerrors.h"
#include "framework/propertydef.h"

namespace ql::desktop {

// Session states as SessionGetState reports them.
inline constexpr int32_t kSessionStateRunning = 2;
inline constexpr int32_t kSessionStateClosed = 4;
inline constexpr int32_t kSessionStateWaitingForScripts = 10;

// The kernel's can-close query: 0 to close now, TE_BUSY to close later,
// any other value is the refusal's reason.
inline int64_t MayClose(const wxQuillonAppCtrl& control) {
  if (!control.Kernel.CustomMessage) return kKernelFunctionUnbound;
  return control.Kernel.CustomMessage(control.Session, kKernelMsgMayClose, 0, 0);
}

inline int32_t SessionState(const wxQuillonAppCtrl& control) {
  int32_t state = 0;
  if (control.Kernel.SessionGetState) control.Kernel.SessionGetState(control.Session, &state);
  return state;
}

inline bool BooleanProperty(const wxQuillonAppCtrl& control, const char16_t* name) {
  uint8_t value = 0;
  if (!control.Kernel.PropGetValueW) return false;
  return control.Kernel.PropGetValueW(control.Session, name, kPropBoolean, &value, nullptr) == 0 && value != 0;
}

// An integer or choice setting; -1 when it cannot be read.
inline int32_t IntegerProperty(const wxQuillonAppCtrl& control, const char16_t* name) {
  int32_t value = 0;
  if (!control.Kernel.PropGetValueW) return -1;
  return control.Kernel.PropGetValueW(control.Session, name, kPropInteger, &value, nullptr) == 0 ? value : -1;
}

}  // namespace ql::desktop
