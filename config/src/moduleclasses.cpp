/*
 * Registers the module's window classes and dialog templates at the first start and takes them
 * back at unload. One table drives both directions, and a flag shared by start and end makes a
 * repeated call of either do nothing.
 */
#include "moduleclasses.h"

#include "cfgeditors/colourcontrols.h"
#include "cfgeditors/editordialogs.h"
#include "cfgeditors/keyboardctl.h"
#include "cfgeditors/keymapconfig.h"
#include "cfgrunner/module.h"
#include "cfgrunner/pleasewait.h"
#include "cfgrunner/runnerdialogs.h"
#include "platform/dialogtemplates.h"

namespace ql::cfg {
namespace {

// Plain function pointers, so an entry can also be a lambda, provided it captures nothing.
struct ModuleClass {
  void (*registerClass)(HINSTANCE instance);
  void (*unregisterClass)(HINSTANCE instance);
};
constexpr ModuleClass kModuleClasses[] = {
    {&RegisterSampleClass, &UnregisterSampleClass},
    {&RegisterPaletteClass, &UnregisterPaletteClass},
    {&RegisterColourPatchClass, &UnregisterColourPatchClass},
    {&RegisterPressKeyClass, &UnregisterPressKeyClass},
    {&RegisterPleaseWaitClass, &UnregisterPleaseWaitClass},
    // The picture is registered with the default procedure: its behaviour
    // comes from the dialog's KeyboardCtl.
    {[](HINSTANCE instance) { RegisterWindowClass(instance, kKeyboardPictureClass, &DefWindowProcW); },
     [](HINSTANCE instance) { UnregisterClassW(kKeyboardPictureClass, instance); }},
};

bool started = false;
void* hostContext = nullptr;

}  // namespace

void StartModule() {
  if (started) return;
  // Set before the work, so a call arriving during registration returns at once.
  started = true;
  const HINSTANCE instance = ModuleInstance();
  for (const ModuleClass& windowClass : kModuleClasses) windowClass.registerClass(instance);
  RegisterDialogTemplates(instance, RunnerDialogTables());
  RegisterDialogTemplates(instance, EditorDialogTables());
}

// Also runs at unload when no export was ever called; the flag then ends it here.
void EndModule() {
  if (!started) return;
  started = false;
  // The windows go first, as a class cannot be unregistered while a window of it exists.
  DestroyPleaseWaitWindows();
  const HINSTANCE instance = ModuleInstance();
  for (const ModuleClass& windowClass : kModuleClasses) windowClass.unregisterClass(instance);
  UnregisterDialogTemplates(instance);
  hostContext = nullptr;
}

// Only the pointer is held: EndModule clears it without freeing anything, so the context stays the
// caller's.
void KeepHostContext(void* context) { hostContext = context; }

}  // namespace ql::cfg

// The loader unloads the module: libqlplatform.so, which the module needs,
// is unloaded after it.
__attribute__((destructor)) static void UnloadModule() { ql::cfg::EndModule(); }
