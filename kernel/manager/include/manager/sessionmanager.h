// The session manager: the one object of the kernel that creates, lists,
// polls and frees the sessions of the process and owns the configuration
// directories. Every exported call takes its lock while it works on a
// session; its 100 ms timer polls the sessions on the thread that made it,
// and so does its wake message (api/windowmessages.h), at once: the thread's
// connections post it when host data arrives, and exports that queue work
// post it too.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/configdirs.h"
#include "framework/critseclock.h"
#include "framework/intervaltimer.h"
#include "manager/devicedll.h"
#include "session/qlowner.h"
#include "session/scriptdll.h"
#include "session/session.h"

namespace ql {

class TSessionMngr : public QLOwner, public TIntervalTimerSink {
 public:
  // Milliseconds from the end of one poll pass to the next.
  static constexpr uint32_t kPollIntervalMs = 100;
  // Milliseconds after which a pass stops repeating for the sessions that
  // want more; the next pass is then queued as soon as the thread's queue
  // has been found empty.
  static constexpr uint32_t kPassSliceMs = 30;

  // Makes the session object of the kernel's build.
  using SessionFactory = std::function<std::unique_ptr<TSession>(TConfigDirs* configDirs)>;

  // Sets up the kernel trace log (not owned) as the "global" log, takes the
  // kernel library's directory as directory 0, starts the poll timer on the
  // calling thread and makes its hidden window that thread's wake target.
  TSessionMngr(TDebugLog* log, SessionFactory factory);
  // Frees every session still listed, whatever its state, and stops polling.
  ~TSessionMngr() override;

  // Taken by every exported call for as long as it works on a session, and
  // by the poll around each session's poll.
  TracedCriticalSection& Lock() { return lock_; }
  TConfigDirs& ConfigDirs() { return configDirs_; }

  // TE_OK and the new session's handle; TE_NULLPOINTERACCESS for a null
  // output, TE_MEMORY_ALLOC_FAIL when the session cannot be made, the failure
  // of a session that cannot be set up.
  // The first session of a user without a default configuration creates it
  // first; when that fails, its code (also the kernel's last error).
  int32_t CreateSession(uint64_t* handle);
  // One shutdown step, then the session waits to be freed once closed (a
  // session never started is closed by the next poll pass).
  // TE_INVALID_HANDLE for a handle that names no listed session.
  int32_t DestroySession(uint64_t handle);
  // The listed session with the handle, or null.
  TSession* FindSession(uint64_t handle) const;
  bool HasSession(uint64_t handle) const { return FindSession(handle) != nullptr; }
  // Every session created and not yet freed; safe from any thread.
  size_t GetSessionCount() const { return sessionCount_.load(); }
  // The first listed session whose label is exactly the text; null when none.
  TSession* LocateSession(std::u16string_view label) const;
  // Frees the sessions that are destroyed, closed and not busy. Nothing
  // while a poll pass runs: the pass frees them at its end. The list
  // changes only under the manager lock.
  void DeleteClosedSessions();
  // Every listed session has been destroyed and none is busy, nor is a
  // poll pass running: nothing holds the manager any more.
  bool IsReleasable() const;

  // Directory `index` becomes the directory part of the path, with a
  // trailing separator.
  void SetConfigDir(size_t index, std::u16string_view path);

  // The poll timer's tick.
  void OnTimer(TIntervalTimer* timer) override;
  // One pass over the sessions (unless a pass already runs further up the
  // stack: the tick then only starts the timer again).
  void PollOnTimer();
  // Any thread: a pass runs at once on the manager's thread. The wake
  // message is posted unless one waits already, so wakes coalesce; as the
  // connections' wakes (ql::net::PostWake), it is held while a GUI paces
  // the thread and not posted while wakes are switched off.
  void Wake();
  // The wake message arrived: one pass over the sessions. Inside a pass
  // running further up the stack it runs none; a pass follows that one.
  void PollOnWake();
  // The hidden window that takes the wake message.
  HWND WakeWindow() const { return wakeWindow_; }
  // Polls every listed session, repeats the pass for those that want more
  // until none does or the slice is used up, then frees the closed ones.
  // True when the slice ended it with work left.
  bool PollSessions();

  // The label of a session: the low 32 bits of its handle as at least eight
  // lower-case hexadecimal digits.
  static std::u16string FormatHandleText(uint64_t handle);

  // ---- plug-ins of the process (plugins.cpp) ----
  // The script engines, which every session runs its scripts in.
  ScriptEngines& Engines() { return engines_; }
  // Loads and initialises each engine whose library is not loaded, from the
  // kernel's directory; a missing one is tried again next time.
  void LoadScriptEngines();
  // The first call only: loads the devices the [Device] section of the
  // global INI file names, in its order, keeps those that initialise and
  // tells them the global INI file (message 2) and that all are loaded (3).
  void LoadDevices();
  const std::vector<std::unique_ptr<TDeviceDll>>& Devices() const { return devices_; }
  // The message to every device in order: the last one's answer, 0 when
  // there are none.
  int32_t BroadcastToDevices(uint32_t message, uint64_t integer, void* pointer);
  // A key message of a terminal window to the devices in order, until one
  // takes it: whether one did.
  bool PassKeyToDevices(uint32_t message, WPARAM wParam, LPARAM lParam);
  // Message 4, then the release, for every device in order.
  void ReleaseDevices();

 private:
  void FreeClosedSessions();
  // A pass, after which the timer starts again with its interval, and the
  // next pass is queued at once when this one left work or a wake came
  // while it ran.
  void PassNow();
  // The wake window, and the thread's wake target pointing at it.
  void OpenWakeWindow();
  void CloseWakeWindow();
  // Finalises and unloads the loaded engines, then releases the devices.
  void ReleasePlugins();

  SessionFactory factory_;
  std::vector<TSession*> sessions_;
  std::atomic<size_t> sessionCount_ = 0;
  TracedCriticalSection listLock_;
  TracedCriticalSection lock_;
  TConfigDirs configDirs_;
  std::unique_ptr<TIntervalTimer> pollTimer_;
  // Poll passes running on the stack (read from any thread).
  std::atomic<uint32_t> passDepth_ = 0;
  HWND wakeWindow_ = nullptr;
  // A wake came while a pass ran (kernel thread only).
  bool wakeDeferred_ = false;
  // A session wants the passes that follow host data it took; they are
  // queued once the pass is over (kernel thread only).
  bool passesQueued_ = false;
  ScriptEngines engines_;
  std::vector<std::unique_ptr<TDeviceDll>> devices_;
  bool devicesLoaded_ = false;
};

}  // namespace ql
