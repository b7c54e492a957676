// Beeps and sound files, handed to the installed sound backend.
#include "platform/sound.h"

#include <atomic>
#include <string>

#include "platform/errors.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

std::atomic<SoundBackend*> installed{nullptr};

SoundBackend* Installed() {
  SoundBackend* backend = installed.load();
  if (!backend) SetLastError(ERROR_NOT_SUPPORTED);
  return backend;
}

}  // namespace

SoundBackend::~SoundBackend() = default;

void InstallSoundBackend(SoundBackend* backend) { installed.store(backend); }

SoundBackend* InstalledSoundBackend() { return installed.load(); }

}  // namespace ql::gui

BOOL MessageBeep(UINT type) {
  ql::gui::SoundBackend* backend = ql::gui::Installed();
  return backend ? backend->MessageBeep(type) : FALSE;
}

BOOL PlaySoundW(LPCWSTR name, HMODULE /*module*/, DWORD flags) {
  ql::gui::SoundBackend* backend = ql::gui::Installed();
  return backend ? backend->PlaySound(name, flags) : FALSE;
}

// Narrow names are in the ANSI code page, as the other narrow calls take
// them.
BOOL PlaySoundA(LPCSTR name, HMODULE module, DWORD flags) {
  if (!name) return PlaySoundW(nullptr, module, flags);
  const std::u16string wide = ql::Latin1ToUtf16(name);
  return PlaySoundW(wide.c_str(), module, flags);
}
