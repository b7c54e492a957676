/*
 * Plays beeps and named sounds through one libcanberra context that is opened on first use.
 * MessageBeep and PlaySound both end in Play, which tells the observer and then plays or cancels
 * under mutex_. The two use different ids, so stopping a named sound leaves a beep alone. The
 * observer is shared by the whole process and has its own mutex.
 */
#include "sound.h"

#include <canberra.h>
#include <sys/stat.h>

#include <utility>

#include "platform/errors.h"
#include "platform/guiwindows.h"
#include "text/utf16.h"

namespace ql::gui {
namespace {

// The ids under which sounds play, so that PlaySound can stop its own.
constexpr uint32_t kBeepId = 1;
constexpr uint32_t kPlaySoundId = 2;
constexpr UINT kPlainBeep = 0xFFFFFFFFu;

// Never deleted, so a sound asked for while static objects are being destroyed still finds it.
SoundObserver& Observer() {
  static SoundObserver* observer = new SoundObserver;
  return *observer;
}

std::mutex& ObserverMutex() {
  static std::mutex* mutex = new std::mutex;
  return *mutex;
}

// The observer is copied under the lock and called outside it, so it may call ObserveSounds itself
// without a deadlock.
void Tell(const SoundRequest& request) {
  SoundObserver observer;
  {
    const std::lock_guard<std::mutex> lock(ObserverMutex());
    observer = Observer();
  }
  if (observer) observer(request);
}

const char* BeepEvent(UINT type) {
  if (type == kPlainBeep) return "bell";
  // Only the icon bits count: MB_ICONWARNING with MB_YESNO is 0x34, which masks to 0x30, the
  // warning.
  switch (type & 0xF0u) {
    case MB_OK:
    case MB_ICONINFORMATION:
      return "dialog-information";
    case MB_ICONQUESTION:
      return "dialog-question";
    case MB_ICONERROR:
      return "dialog-error";
    case MB_ICONWARNING:
      return "dialog-warning";
    default:
      return "bell";
  }
}

bool IsFile(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

void ObserveSounds(SoundObserver observer) {
  const std::lock_guard<std::mutex> lock(ObserverMutex());
  Observer() = std::move(observer);
}

CanberraSound::CanberraSound() = default;

CanberraSound::~CanberraSound() {
  if (context_) ca_context_destroy(context_);
}

// The caller must hold mutex_. A failed first attempt is final: tried_ stays set and later calls
// return null at once.
ca_context* CanberraSound::Context() {
  if (tried_) return context_;
  tried_ = true;
  ca_context* context = nullptr;
  if (ca_context_create(&context) != CA_SUCCESS) return nullptr;
  ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Quillon", nullptr);
  if (ca_context_open(context) != CA_SUCCESS) {
    ca_context_destroy(context);
    return nullptr;
  }
  context_ = context;
  return context_;
}

BOOL CanberraSound::Play(uint32_t id, const SoundRequest& request) {
  // Comes before the context is asked for, so the observer also hears of sounds that then fail to
  // play.
  Tell(request);
  const std::lock_guard<std::mutex> lock(mutex_);
  ca_context* context = Context();
  if (!context) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  if (request.kind == SoundRequest::kStop) {
    ca_context_cancel(context, id);
    return TRUE;
  }
  const char* property = request.kind == SoundRequest::kFile ? CA_PROP_MEDIA_FILENAME : CA_PROP_EVENT_ID;
  if (ca_context_play(context, id, property, request.name.c_str(), nullptr) != CA_SUCCESS) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return TRUE;
}

BOOL CanberraSound::MessageBeep(UINT type) {
  return Play(kBeepId, SoundRequest{SoundRequest::kEvent, BeepEvent(type)});
}

BOOL CanberraSound::PlaySound(const char16_t* name, DWORD flags) {
  if (!name || !*name) return Play(kPlaySoundId, SoundRequest{SoundRequest::kStop, {}});
  {
    // This lock must end before Play, which takes the same mutex; std::mutex is not recursive.
    const std::lock_guard<std::mutex> lock(mutex_);
    if (ca_context* context = Context()) ca_context_cancel(context, kPlaySoundId);
  }
  std::string utf8 = ql::Utf16ToUtf8(name);
  // SND_FILENAME wins when both flags are set. The disk is looked at only when neither is.
  const bool file = (flags & SND_FILENAME) != 0 || ((flags & SND_ALIAS) == 0 && IsFile(utf8));
  return Play(kPlaySoundId, SoundRequest{file ? SoundRequest::kFile : SoundRequest::kEvent, std::move(utf8)});
}

}  // namespace ql::gui
