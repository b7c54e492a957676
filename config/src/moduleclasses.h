// The configuration module's start and end: its window classes, in the
// order they are registered, and its dialog templates.
#pragma once

#include "platform/win32types.h"

namespace ql::cfg {

// The first exported call starts the module (once): the six classes, then
// the templates, under the module's instance.
void StartModule();
// The module is being unloaded: its windows end, its classes and templates
// go, so that nothing keeps an address inside the unloaded code.
void EndModule();
// The context fnInit was given.
void KeepHostContext(void* context);

}  // namespace ql::cfg
