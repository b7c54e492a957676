// The colour controls' window classes.
#include "cfgeditors/colourcontrols.h"
#include "cfgrunner/module.h"

namespace ql::cfg {

// Registers and unregisters the window classes of the sample, palette and colour patch controls,
// binding each to its window procedure; a dialog whose template names one of them can be created
// only while that class is registered.
void RegisterSampleClass(HINSTANCE instance) { RegisterWindowClass(instance, kSampleClass, &SampleProc); }
void RegisterPaletteClass(HINSTANCE instance) { RegisterWindowClass(instance, kPaletteClass, &PaletteProc); }
void RegisterColourPatchClass(HINSTANCE instance) { RegisterWindowClass(instance, kColourPatchClass, &ColourPatchProc); }
void UnregisterSampleClass(HINSTANCE instance) { UnregisterClassW(kSampleClass, instance); }
void UnregisterPaletteClass(HINSTANCE instance) { UnregisterClassW(kPaletteClass, instance); }
void UnregisterColourPatchClass(HINSTANCE instance) { UnregisterClassW(kColourPatchClass, instance); }

}  // namespace ql::cfg
