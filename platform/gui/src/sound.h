// The backend's sounds: event sounds and files through libcanberra, never
// a started program.
#pragma once

#include <mutex>

#include "platform/sound.h"
#include "platformgui/sounds.h"

struct ca_context;

namespace ql::gui {

class CanberraSound final : public SoundBackend {
 public:
  CanberraSound();
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  // 0xFFFFFFFF and unknown types "bell"; MB_OK and MB_ICONINFORMATION
  // "dialog-information", MB_ICONQUESTION "dialog-question", MB_ICONERROR
  // "dialog-error", MB_ICONWARNING "dialog-warning". FALSE with
  // ERROR_NOT_SUPPORTED when the sound server did not take it.
  BOOL MessageBeep(UINT type) override;
  // Stops what PlaySound played before; a null name only stops. With
  // SND_ALIAS the name is an event sound, with SND_FILENAME a file;
  // without either a file when one of that name exists, else an event
  // sound.
  BOOL PlaySound(const char16_t* name, DWORD flags) override;

 private:
  // The sound server's context, made on first use; null when there is
  // none.
  ca_context* Context();
  BOOL Play(uint32_t id, const SoundRequest& request);

  std::mutex mutex_;
  ca_context* context_ = nullptr;
  bool tried_ = false;
};

}  // namespace ql::gui
