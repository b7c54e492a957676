// Beeps and sound files. The work is done by a sound backend that a GUI
// program installs (libqlplatformgui.so plays through libcanberra); without
// one the calls fail with ERROR_NOT_SUPPORTED and nothing plays.
#pragma once

#include "platform/win32types.h"

// PlaySound's flags that are served: SND_ASYNC returns at once (sounds
// always play in the background here); the name is a file or a system
// sound alias either way, and a null name stops what plays.
enum : DWORD {
  SND_SYNC = 0x0000,
  SND_ASYNC = 0x0001,
  SND_NODEFAULT = 0x0002,
  SND_ALIAS = 0x00010000,
  SND_FILENAME = 0x00020000,
};

extern "C" {
// The sound of a message box type (MB_OK, MB_ICONERROR …) or 0xFFFFFFFF,
// the plain beep.
QL_PLATFORM_API BOOL MessageBeep(UINT type);
// A sound file or alias, UTF-16 or UTF-8; `module` is not used (sounds in
// resources do not exist here).
QL_PLATFORM_API BOOL PlaySoundW(LPCWSTR name, HMODULE module, DWORD flags);
QL_PLATFORM_API BOOL PlaySoundA(LPCSTR name, HMODULE module, DWORD flags);
}

namespace ql::gui {

class QL_PLATFORM_API SoundBackend {
 public:
  virtual ~SoundBackend();
  virtual BOOL MessageBeep(UINT type) = 0;
  // A null name stops the sound playing.
  virtual BOOL PlaySound(const char16_t* name, DWORD flags) = 0;
};

// The backend the sound calls go to from now on (null: none). The caller
// keeps it alive until it installs null.
QL_PLATFORM_API void InstallSoundBackend(SoundBackend* backend);
QL_PLATFORM_API SoundBackend* InstalledSoundBackend();

}  // namespace ql::gui
