// Sounds the GUI backend plays through libcanberra: MessageBeep's event
// sounds and PlaySound's files and aliases.
#pragma once

#include <functional>
#include <string>

#include "platform/win32types.h"

namespace ql::gui {

// What the backend was asked to play, in the terms it hands to the sound
// server.
struct SoundRequest {
  enum Kind { kEvent, kFile, kStop };
  Kind kind;
  // The event sound's name ("bell", "dialog-error" …) or the file's path,
  // UTF-8; empty for kStop.
  std::string name;
};

// Told on the calling thread of each request, before it goes to the sound
// server (which may have none to play it on). One observer per process; an
// empty function removes it.
using SoundObserver = std::function<void(const SoundRequest&)>;
QL_PLATFORM_API void ObserveSounds(SoundObserver observer);

}  // namespace ql::gui
