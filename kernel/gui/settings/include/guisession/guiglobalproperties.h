// The GUI's share of the installation's global settings, kept in the main
// INI file beside the kernel's: the colour set file, painting straight to
// the screen, the keyboard's settings and the default screen font.
#pragma once

#include <cstdint>
#include <string>

#include "framework/propertyset.h"

namespace ql {

class TGuiGlobalProperties : public TPropertySet {
 public:
  // Storage groups (INI sections), by index.
  enum : int32_t {
    kGroupPreferences = 0,
    kGroupBaseMap = 1,
  };

  TGuiGlobalProperties(void* owner, TPropertyEventSink* eventSink);

  // Every value back to its default, whatever the group.
  void SetDefaults(int32_t group) override;

  std::u16string ColourPath;
  // Painting goes straight to the window instead of a back buffer.
  bool DirectScreen;
  // Read from the INI file, never written back.
  bool UseOldKeymap;
  std::u16string Keyboard;
  // The default screen font's name, looked up in the section "Fonts".
  std::u16string windows;
};

}  // namespace ql
