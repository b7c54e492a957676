// One terminal session inside the kernel. The session manager creates it,
// gives it its handle and calls Initialise; from then on the session owns
// its parts: the error list, the message-handler table, its property sets,
// its display model and its kernel events. Every operation runs under the
// manager's lock, on the kernel's thread or the thread of an exported call.
//
// States (api/exports.h): new (0) until SessionStart, running (2) until
// SessionShutdown takes it through closing (3) to closed (4), after which
// it only waits to be freed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "api/exports.h"
#include "display/display.h"
#include "display/displaysession.h"
#include "events/eventcaller.h"
#include "framework/debuglog.h"
#include "framework/errorlist.h"
#include "framework/messagehandlers.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysetlist.h"
#include "session/qlowner.h"
#include "session/sessionproperties.h"

class TConfigDirs;

// An error posted before the session started, reported when it starts.
struct QueuedError {
  int32_t level;
  int32_t code;
  std::u16string text;
  int32_t integer;
};

class TSession : public QLOwner, public TPropertyEventSink, public TDisplaySessionLink {
 public:
  // The manager's configuration directories, not owned.
  explicit TSession(TConfigDirs* configDirs);
  ~TSession() override;

  // ---- set up by the manager ----
  void SetHandle(uint64_t handle);
  uint64_t Handle() const { return handle_; }
  // The label SessionLocateW finds the session by.
  void SetHandleText(std::u16string text) { handleText_ = std::move(text); }
  const std::u16string& HandleText() const { return handleText_; }
  // Takes the system-wide session number and makes the parts. 0.
  virtual int32_t Initialise();

  // ---- lifecycle ----
  // 371 unless the session is new; else reports the errors posted so far,
  // runs the session with the configuration file (null or empty: the
  // current one) and answers 0.
  int32_t SessionStart(const char16_t* configFile);
  // One step of the shutdown: 0 once the session is closed, else 910 (call
  // again). A session that was never started stays as it is.
  int32_t SessionShutdown();
  // Lets a session that was destroyed before it ever started be closed by
  // the next poll pass.
  void CloseUnstarted();
  int32_t State() const { return state_; }
  // The full path of the configuration file the session runs with.
  const std::u16string& ConfigFile() const { return configFile_; }

  // ---- freeing ----
  void MarkForDeletion() { markedForDeletion_ = true; }
  bool IsMarkedForDeletion() const { return markedForDeletion_; }
  // Something of the session's own runs further up the stack (its poll, a
  // message loop it pumps, an event delivery): it must not be freed now.
  bool IsBusy() const;

  // ---- polling ----
  // One pass of the session's work; true when it wants another pass at
  // once.
  virtual bool Poll();
  // The session asked for another pass of the current round.
  bool WantsAnotherPass() const { return moreWork_; }

  // ---- messages and errors ----
  // A numbered message from a host or a module: the kernel's own ids below
  // 0x1000, the module ranges above.
  virtual int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam);
  // Reports the error at once once the session has started; keeps it for
  // the start before.
  void PostError(int32_t level, int32_t code, const char16_t* text, int32_t integer) override;
  // Traces the error and raises NEV_MESSAGE when its level is within the
  // session's MessageEventFilter.
  virtual void ReportError(int32_t level, int32_t code, const char16_t* text, int32_t integer);
  // Entry `index` of the error list counted from the newest: its code and
  // its text cut to size - 1 characters (either output may be null). 300
  // when there is no such entry.
  int32_t GetLastErrorInfo(size_t index, int32_t* code, char16_t* buffer, uint64_t size) const;

  // ---- parts ----
  TEventCaller& Events() { return *events_; }
  // The session's own log, for its owners and its display alike.
  TDebugLog* TraceLog() override { return QLOwner::TraceLog(); }
  TErrorList& ErrorList() { return *errorList_; }
  TSessionProperties& Properties() { return *properties_; }
  TPropertySetList& PropertySets() { return propertySets_; }
  TDisplay& Display() { return *display_; }
  int32_t SessionNumber = 0;

 protected:
  // Makes the parts, in order; the GUI session adds its own after them.
  virtual void CreateParts();
  // The session has started: nothing here.
  virtual void OnSessionStarted() {}
  // The last step of the shutdown before the modules close: nothing here.
  virtual void OnFinalShutdown() {}
  // The session could not be set up: the manager refuses to list it.
  void Fail() { state_ = ql::kSessionFailed; }

  // ---- property notifications ----
  void GroupAfterSet() override;
  void PropertyBeforeGet(int32_t id) override;
  void PropertyAfterSet(int32_t id) override;

  // ---- the display's link to its session ----
  bool HasEventHandlers(int32_t eventId) override;
  void FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) override;
  void QueueEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) override;
  void QueueEventData(int32_t eventId, uint64_t wParam, const void* data, uint32_t length) override;
  void QueueImageChanged(const ImageChangeInfo& change, int32_t cols) override;
  bool EmulationEventFlag(int32_t flag) override;
  void EmulationClearScreen() override;
  void SendCommsMessage(uint32_t message, WPARAM wParam, LPARAM lParam) override;
  void RecordKeyboardState(int32_t state) override;
  bool ClearScreenBuffer() override;
  std::u16string LineDrawOverride(std::u16string_view name) override;
  std::u16string UserLocalConfigDir() override;
  void AddError(int32_t code, const std::u16string& text) override;

  // Set while the session runs a message loop of its own (GUI session).
  bool pumpingMessages_ = false;
  // Set during a poll when work is left for another pass.
  bool moreWork_ = false;

 private:
  void SetRunning();
  // Closes the session: no event is delivered any more; state 4.
  void FinishShutdown();
  std::u16string ResolveConfigFile(const char16_t* configFile) const;
  void RestartHostQuietTimers();
  void CheckHostQuiet();

  TConfigDirs* const configDirs_;
  uint64_t handle_ = 0;
  std::u16string handleText_;
  int32_t state_ = 0;
  bool markedForDeletion_ = false;
  HANDLE numberMutex_ = nullptr;

  int32_t pollDepth_ = 0;
  bool inPoll_ = false;
  // Tick counts at which NEV_HOSTQUIET is due; 0 is off.
  DWORD quietDeadline_ = 0;
  DWORD intervalDeadline_ = 0;

  std::vector<QueuedError> queuedErrors_;
  std::u16string configFile_;

  // Made by the constructor.
  TDebugLog log_;
  std::unique_ptr<TEventCaller> events_;
  TPropertySetList propertySets_;
  // Made by CreateParts.
  std::unique_ptr<TErrorList> errorList_;
  std::unique_ptr<TMessageHandlers> messageHandlers_;
  std::unique_ptr<TSessionProperties> properties_;
  std::unique_ptr<TDisplay> display_;
};
