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

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "api/exports.h"
#include "display/display.h"
#include "display/displaysession.h"
#include "events/eventcaller.h"
#include "framework/debuglog.h"
#include "framework/errorlist.h"
#include "framework/moduledefs.h"
#include "framework/propertyeventsink.h"
#include "framework/propertysetlist.h"
#include "macros/macrorecorder.h"
#include "macros/macrorunner.h"
#include "macros/macrosession.h"
#include "session/capturewriter.h"
#include "session/datapacket.h"
#include "session/filterchain.h"
#include "session/globalpropertiescfg.h"
#include "session/graphicsitems.h"
#include "session/hostinputpump.h"
#include "session/hoststable.h"
#include "session/keypressqueue.h"
#include "session/modulecatalogue.h"
#include "session/modulelinks.h"
#include "session/qlowner.h"
#include "session/scriptlist.h"
#include "session/sessionmoduleslots.h"
#include "session/sessionproperties.h"
#include "session/sessionvars.h"
#include "session/userdetails.h"
#include "session/watchstrings.h"

struct CaptureStateRecord;
struct TranslateRecord;

namespace ql {

class TConfigDirs;
class TPrinterProperties;

// An error posted before the session started, reported when it starts.
struct QueuedError {
  int32_t level;
  int32_t code;
  std::u16string text;
  int32_t integer;
};

class TSession : public QLOwner,
                 public TPropertyEventSink,
                 public TDisplaySessionLink,
                 public TMacroSessionLink,
                 private HostInputSession,
                 private KeyPressSession,
                 private ql::capture::CaptureSession,
                 private ScriptListOwner {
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
  // Takes the system-wide session number, makes the parts and loads the
  // global settings. 0.
  virtual int32_t Initialise();

  // ---- lifecycle ----
  // TE_SESSION_ALREADY_RUNNING unless the session is new; else reports the
  // errors posted so far, runs the session with the configuration file (null
  // or empty: the current one) and answers TE_OK.
  int32_t SessionStart(const char16_t* configFile);
  // One step of the shutdown: TE_OK once the session is closed, else TE_BUSY
  // (call again). A session that was never started stays as it is.
  int32_t SessionShutdown();
  // Lets a session that was destroyed before it ever started be closed by
  // the next poll pass.
  void CloseUnstarted();
  int32_t State() const { return state_; }

  // ---- configuration files ----
  // The current configuration file: its full path (in hosted mode its bare
  // name); empty when the session has none.
  const std::u16string& ConfigFile() const { return properties_->FileName(); }
  // Each traces its call and its result. TE_SESSION_NOT_RUNNING unless the
  // session is running.
  // A relative name is taken in the user configuration directory.
  int32_t ConfigLoad(const char16_t* file);
  // Writes the global settings first, whatever the state; TE_NOFILENAME
  // without a current file; TE_INVALID_PATH (its directory is missing) or
  // TE_NO_PERMISSION when the file cannot be opened, also posted as the
  // session's error.
  int32_t ConfigSave();
  // Loads the default configuration, then leaves the session without a
  // current file.
  int32_t ConfigNew();
  // Saves the configuration under the new name, which becomes current.
  int32_t ConfigSaveAs(const char16_t* file);
  // Reloads the global settings and the default configuration.
  int32_t ConfigReload();
  // Reads the configuration file's share of the session's settings and
  // reports NEV_CFGFILEOPENED; missing files, sections and keys leave values
  // as they are. 0.
  virtual int32_t LoadConfig(std::u16string file);
  // Writes the session's settings to the file and reports NEV_CFGFILESAVED.
  // 0.
  virtual int32_t SaveConfig(std::u16string file);
  // Reads the session's copy of the global settings, then returns the
  // session's settings to their defaults. 0.
  virtual int32_t LoadGlobalConfig(const std::u16string& iniFile);
  // Writes the copy of the global settings; nothing for an empty name.
  virtual int32_t SaveGlobalConfig(const std::u16string& iniFile);

  // ---- configuration XML ----
  // One part of the configuration as a document: id 0 the kernel's
  // settings, 1 to 3 the comms, emulation and file-transfer module's. The
  // needed length (the text's and its NUL) goes to *needed when given; the
  // text and its NUL are copied when it is shorter than the length, else
  // TE_BUFFTOOSMALL. TE_MODULE_INVALID (also in the error list) for another
  // id; TE_XMLERROR when the document cannot be built.
  int32_t ConfigGetXML(int32_t id, char16_t* buffer, uint64_t length, uint64_t* needed);
  // Applies a client's document: its directives first (change a module,
  // connect after the settings), then its items as property strings of the
  // id. The answer of the strings' application; TE_FAIL when the text is
  // not XML, TE_OK (nothing applied) when its root is not "Config". The
  // configuration counts as changed afterwards in every case.
  int32_t ConfigSetXML(int32_t id, const char16_t* text);
  // What a configuration id names: its name, the catalogue of the modules
  // that could replace it (null for none) and its kind word.
  struct ConfigElementInfo {
    std::u16string name;
    const ModuleCatalogue* catalogue = nullptr;
    std::u16string kind;
  };

  // ---- properties by name ----
  // Who a name addresses: "kernel.", "comms.", "emulation." or
  // "filetransfer." in front of it (in any case, only in a name with a
  // point), which is cut off.
  enum PropertyOwner : int32_t {
    kAnyOwner = -1,
    kKernelOwner = 0,
    kCommsOwner = 1,
    kEmulationOwner = 2,
    kFileTransferOwner = 3,
  };
  static PropertyOwner GetPropertyPrefixKind(std::u16string& name);
  // The kernel's sets first (the first that knows the name answers), then
  // the comms, emulation and file-transfer modules while each answers
  // TE_UNKNOWN_PROPERTY. TE_UNKNOWN_PROPERTY nobody knows the name;
  // TE_NOMODULE a module to ask is not bound; the owner's code otherwise
  // (TE_BUFFTOOSMALL with the size needed for a short buffer).
  int64_t PropGetValue(std::u16string name, int32_t kind, void* buffer, uint64_t* size);
  int64_t PropSetValue(std::u16string name, int32_t kind, const void* value);
  // The same routing; a module without a message export, or answering
  // TE_NOMODULE, is passed over.
  int64_t PropGetInfo(std::u16string name, TPropertyInfo* info);
  // Module kind 0 the kernel's sets, 1 to 3 the modules; TE_MODULE_INVALID
  // for another kind, TE_NOMODULE for a module that is not bound.
  int32_t PropGetNames(int32_t kind, char16_t* buffer, uint64_t size, uint64_t* needed);
  int32_t PropGetStrings(int32_t kind, char16_t* buffer, uint64_t size, uint64_t* needed);
  // Kinds 0, 100, 101, 102 and 104 set the kernel's sets, 103 nothing.
  int32_t PropSetStrings(int32_t kind, std::u16string_view list);

  // ---- script files ----
  // The directories a script's include files are looked for in, each
  // followed by ";": the script's own, the private, the public and the
  // include directories of the global settings, those that are set.
  std::string BuildScriptIncludePath(std::string_view scriptPath) const;
  // An absolute name as it is (not found); else the name in the private,
  // then the public scripts directory where the file exists (found); else
  // the name as it is.
  std::string ResolveScriptFile(std::string_view name, bool& found) const;

  // ---- scripts (sessionscripts.cpp) ----
  // The manager's script engines, not owned; without them no script opens.
  void SetScriptEngines(ScriptEngines* engines);
  // Opens the script (the text, or the file when the text is null or empty)
  // in its engine and lists it while the engine reports it running; a
  // script from a file takes its first slices at once. Raises
  // NEV_SCRIPTRUN first: a handler that clears the record's run flag takes
  // the script over (TE_OK, nothing opened, no handle stored). TE_OK with
  // the handle stored where given, else TE_FAIL (0 stored).
  int32_t RunScript(const char* text, const char* origin, const char* file, const char* arguments,
                    uint64_t* handle, int32_t kind);
  // TE_OK when the engine opens the script and it compiles, else TE_FAIL;
  // nothing is listed.
  int32_t VerifyScript(const char* text, const char* origin, const char* file);
  // The list's answer, traced.
  int32_t CancelScript(uint64_t handle);
  // Message 2090: the file starts beside the running script of that handle,
  // with its origin and include path; nothing when no script has it.
  void ChainScript(uint64_t running, const char* file);
  // The script file as ResolveScriptFile finds it, else with ".cvl" added.
  std::string ResolveScriptPath(std::string_view name) const;
  // The engine of ".bas" files (any case), else the BASIC engine.
  TScriptDll& GetScriptEngine(const char* file);
  ScriptList& Scripts() { return scripts_; }
  // The number of scripts into *total; records filled for the first of
  // them: TE_BUFFTOOSMALL when there are more than the capacity (a null
  // buffer has none).
  int32_t GetActiveScriptsW(ScriptInfoW* records, uint64_t capacity, uint64_t* total);
  int32_t GetActiveScriptsM(ScriptInfoM* records, uint64_t capacity, uint64_t* total);

  // ---- key text, key macros and the macro recorder ----
  // The text typed character for character (KbdText) or read as a key
  // macro (KbdMacro), with trace lines around ProcessKeyText.
  int32_t KbdText(std::u16string_view text, uint32_t tag);
  int32_t KbdMacro(std::u16string_view text, uint32_t tag);
  // Passes the text through the key-text filters, tells NEV_KEYSTRING's
  // clients of what comes out, queues it in the key-macro runner behind
  // what runs there and starts it: TE_OK, or the load error (TE_MACRO_SYNTAX
  // to TE_MACRO_RUNNNING; TE_NO_PERMISSION for text the host embedded that
  // asks for what host text may not do).
  // Nothing for an empty text or one a filter dropped.
  int32_t ProcessKeyText(std::u16string_view text, uint32_t tag, uint32_t options);
  MacroRunner& Macros() { return *macroRunner_; }
  // The recorder's answers; TE_NOTINITIALISED before the session has made its
  // parts.
  int32_t StartMacroRecording();
  int32_t StopMacroRecording();
  int32_t SaveMacroRecording(const std::string& file);

  // ---- the terminal window's keyboard ----
  // Whether the macro recorder records, and an action for it while it does.
  bool RecordsMacro() const { return RecordingMacro(); }
  void RecordMacro(const MacroAction& action) { RecordMacroAction(action); }

  // ---- the connection ----
  // TE_SESSION_NOT_RUNNING unless the session runs (or shuts down); else it
  // connects. The recorder records it.
  int32_t CommConnect() override;
  // Runs the configured disconnect macro (101) unless a disconnect or
  // shutdown macro runs; else disconnects when allowed or a disconnect
  // macro is configured (TE_DISCONNECT_REFUSED otherwise). The recorder
  // records it.
  int32_t CommDisconnect() override;
  // The comms module's answers: TE_FAIL without a comms module, TE_NOMODULE
  // when it lacks the export.
  int32_t CommBreak() override;
  int32_t CommUnlockFlow() override;
  int32_t CommGetConnectState(int32_t* state);
  // Choosing a host is not supported: TE_FAIL.
  int32_t CommSelectHost();
  // The comms module reports a connection state (kernel message 81): the
  // view, the emulation and a macro waiting for it are told, NEV_CONNECT is
  // queued, and once connected the configured connect macro runs.
  virtual void SetConnectionState(int32_t state, bool flag);
  // The state last reported: connected while it is not 0.
  int32_t CommsState() const { return commsState_; }

  // ---- the emulation's cursor and file transfers ----
  // The cursor to the position (DispSetCursorPos counts from 0, the
  // emulation's from 1): TE_OK, or TE_NOT_SUPPORTED when the emulation
  // refuses.
  int32_t DispSetCursorPos(int32_t row, int32_t column);
  int32_t EmSetCursorPos(int32_t row, int32_t column);
  // The emulation's cursor, counted from 1: TE_OK, or TE_NOT_SUPPORTED (row
  // and column 0) when neither the emulation knows it nor lets the display's
  // stand for it.
  int32_t EmGetCursorPos(int32_t& row, int32_t& column);
  // The emulation module's answer to one of its messages; none without
  // its message export. The display and the exports ask through it too.
  std::optional<int32_t> AskEmulation(uint32_t message, WPARAM wParam, void* record) override;
  // The file-transfer module's answers; TE_NOMODULE without the export.
  int32_t FtSend(const char16_t* localFile, const char16_t* remoteFile);
  int32_t FtReceive(const char16_t* localFile, const char16_t* remoteFile);
  int32_t FtCancel();

  // ---- what the key-macro runner asks of its session ----
  bool SendKeyString(std::u16string_view text, uint32_t tag) override;
  void SendKeyByName(std::u16string_view name, uint32_t tag) override;
  void CancelSelection() override;
  MacroCell LastMouseCell() override;
  void CursorToMouse(int32_t button) override;
  int32_t FindText(std::u16string_view text) override;
  int32_t ClearDisplay(uint32_t flags) override;
  void SelectDisplay(int32_t flags) override;
  void ScrollDisplay(int32_t kind) override;
  int32_t EmReset(uint64_t data) override;
  int32_t EmPasteUndo() override;
  int32_t ClipboardCopy() override;
  int32_t ClipboardCut() override;
  int32_t ClipboardPaste() override;
  // TE_WRONGSIZE for a record whose size is not 32; else NEV_QUERYUSER's
  // clients answer in the record's response (0 when none does) and TE_OK.
  int32_t QueryUser(QueryUserRecord* record) override;
  int32_t SetPropertyText(std::u16string_view name, std::u16string_view value) override;
  // A session variable of that name, else the user-details property.
  std::optional<std::u16string> UserVariableText(std::u16string_view name) override;
  void ReloadConfiguration() override;
  int32_t RunScriptFile(std::string_view fileName, std::string_view arguments, int32_t kind) override;
  std::u16string HotspotURL() override;
  void SetDisconnectMacroRunning(bool running) override;
  void SetShutdownMacroRunning(bool running) override;
  void OpenDocument(std::u16string_view target) override;
  int32_t StartProgram(std::u16string_view program, std::u16string_view parameters) override;
  int32_t RunCommandLine(std::u16string_view commandLine) override;

  // ---- what clients and modules share with the session ----
  // A variable operation (CreateVar … SetWStringVar) on the record:
  // TE_INVALID_PARAM for a missing record or one of another size, else the
  // store's answer.
  int32_t VariableRequest(SessionVars::Operation operation, SessionVarRecord* record);
  // Numbers the item and keeps a copy of a text rectangle (message 125):
  // TE_OK; TE_INVALID_PARAM for no item.
  int32_t AddGraphicsItem(TGraphicsItem* item);
  // Looks up the kept copy of the item's id and leaves it as it is (message
  // 126): TE_OK; TE_INVALID_PARAM for no item.
  int32_t UpdateGraphicsItem(const TGraphicsItem* item);
  // Removes the kept item of that id, every item for 0 (message 127): TE_OK.
  int32_t RemoveGraphicsItem(int32_t id);
  const GraphicsItems& Graphics() const { return graphicsItems_; }
  // The comms module's hosts table.
  const HostsTable& Hosts() const { return hostsTable_; }
  // Modules' own text (messages 2086 to 2089).
  const std::u16string& ModuleText() const { return moduleText_; }
  void SetModuleText(std::u16string text) { moduleText_ = std::move(text); }
  // Message 2099: the key's translation, valid until the next one.
  int64_t Translate(TranslateRecord* record);
  // The emulation module changes to the named one at the next poll
  // (message 112).
  void RequestEmulationChange(std::u16string name) { modules_->RequestEmulationChange(std::move(name)); }
  // Comms input is held back while on (message 118); the previous setting.
  bool SuspendCommsInput(bool on) { return hostInput_->SuspendCommsInput(on); }
  // The session polls or pumps a message loop of its own.
  bool RunsOwnLoop() const { return inPoll_ || pumpingMessages_; }

  // ---- watch strings (sessionwatch.cpp) ----
  // A text looked for in the host data, ending in NEV_WATCHSTRING when it is
  // found or its time-out (ms; 0: none) passes: TE_OK and the handle (when
  // asked for); TE_INVALID_PARAM for a null or empty text, TE_INVALID_HANDLE
  // when no handle is free.
  int32_t AddWatchString(const char* text, int32_t timeout, int32_t* handle);
  // TE_INVALID_HANDLE when no watch string has the handle.
  int32_t CancelWatchString(int32_t handle);
  int32_t ClearAllWatchStrings();
  // A text looked for on the screen inside an area (its mode in the flags),
  // raising NEV_WATCHSCREENSTRING at each check that finds it; the same
  // answers as AddWatchString.
  int32_t AddWatchScreenString(const char16_t* text, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                               int32_t lastColumn, uint32_t flags, int32_t id, int32_t* handle);
  int32_t CancelWatchScreenString(int32_t handle);
  int32_t ClearAllWatchScreenStrings();
  // Host data on its way to the emulation: each watch string it completes
  // is reported, in list order.
  void MatchWatchStrings(const uint8_t* data, size_t length);
  // Reports the watch strings whose time-out has passed.
  void CheckWatchStrings();
  // Checks the screen once the host has finished updating it, the keyboard
  // has become ready, or at once when manual.
  void CheckWatchScreenStrings(bool manual);
  bool HasWatchStrings() const { return watchStrings_ && !watchStrings_->Empty(); }
  // The poll checks the watch-screen strings by itself while this is on.
  void SetWatchScreenAutoCheck(bool on) { watchScreenAutoCheck_ = on; }
  // The emulation's keyboard state (0 ready): TE_FAIL when the module does
  // not tell it.
  int32_t EmGetKeyboardState(int32_t& state);

  // ---- printing (sessionprint.cpp) ----
  // Prints the screen (mode 0; without its status rows) or the selection
  // (1) on the session's printer: TE_OK; TE_INVALID_PARAM for another
  // mode, TE_NOSELECTION without a selection, or the printer's refusal.
  int32_t PrintScreen(int32_t mode);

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
  bool WantsAnotherPass() const { return moreWork_ || extraPasses_ > 0; }
  // It has work for that pass now, not only the passes that follow host
  // data it took (which look for more of the data that may come).
  bool HasWorkNow() const { return moreWork_; }
  // Whether the passes after host data that came alone are queued behind
  // the pass that took it rather than run in it.
  virtual bool QueuesPassesAfterLoneData() const { return true; }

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

  // ---- reports ----
  // Five lines, each ending in CR LF: the operating system, then the
  // emulation, comms and file-transfer modules bound now, each with its file
  // name and version text (" not loaded" without a module or its message
  // export, " no version info" when it does not answer), then the kernel.
  std::u16string GetVersionReport() override;
  // The directories and files of the session, ten lines of "label: value".
  std::u16string GetFileNamesReport() override;
  // The file of a kind: 3 and 8 the session file, 4 the global INI file, 5
  // the hotspot, 6 the key and 7 the character-map file; empty for others.
  std::u16string GetFileName(int32_t kind) override;
  // Kind 10: the emulation's key list, "id=name\n" a key; empty for others
  // and without a key list.
  std::u16string GetTableReport(int32_t kind) override;
  // The password settings of the kernel's and the bound modules' metadata.
  std::vector<std::string> PasswordSettingNames() override;
  // String resource `id` of the kernel; empty when there is none.
  std::u16string LoadResourceText(uint32_t id) const;

  // ---- capture ----
  ql::capture::CaptureWriter& Captures() { return *captureWriter_; }
  // Starts a capture after the writer learned whether the comms module
  // takes packets; the writer's answer.
  int32_t StartCapture(const std::u16string& fileName, uint32_t flags);
  // The capture state into the record (messages 2083, 2084): TE_OK, or
  // TE_PARAM_SIZE_ERROR when its size word is not 24.
  int32_t GetCaptureInfo(CaptureStateRecord* record, bool narrow);
  // A module's record (ExpWriteLogInfo), written while a capture runs.
  void WriteLogInfo(int32_t type, const void* data, uint32_t length);

  // ---- the modules ----
  // The path of a module name from outside (a configuration, an export, the
  // global INI file) in the kernel's directory; none for a name with a
  // directory, which could load code from elsewhere.
  static std::optional<std::u16string> ModuleInKernelDir(const TConfigDirs& dirs, const std::u16string& name);
  // The session a module was given as its context, while it lives; null for
  // any other address. Inline: the session the last callback found is
  // compared without a call (an emulation calls back for every change it
  // makes to the screen).
  static TSession* FromModuleContext(const void* context) {
    if (context && context == lastFoundContext_.load(std::memory_order_acquire))
      return static_cast<TSession*>(const_cast<void*>(context));
    return FindModuleContext(context);
  }
  // The current bindings: the loaded module's link, or the empty link.
  CommsLink& Comms() { return modules_->CommsSlot().Current(); }
  EmulLink& Emulation() { return modules_->EmulationSlot().Current(); }
  FXferLink& FileTransfer() { return modules_->FileTransferSlot().Current(); }
  // Replace the bound module by the one named (a bare file name in the
  // kernel's directory; empty: none). Unless forced, naming the bound module
  // does nothing. A module that cannot be bound leaves the empty binding,
  // with its error in the error list and reported. The comms module is kept
  // while it is connected (TE_COMMS_CONNECTED). True when the binding was
  // replaced.
  bool ChangeCommsModule(const std::u16string& name, bool force);
  bool ChangeEmulModule(const std::u16string& name, bool force);
  bool ChangeFXferModule(const std::u16string& name, bool force);
  // Empty the error list, change the module (the comms module then reads
  // its settings) and answer the newest error of the list, 0 when none.
  int32_t LoadCommsModule(const std::u16string& name);
  int32_t LoadEmModule(const std::u16string& name);
  int32_t LoadFXferModule(const std::u16string& name);
  // Emulation up to its first ".", cut to 7 characters.
  std::u16string GetEmulationShortName() const;
  // The key, character-map and hotspot files from the emulation's section
  // of the configuration file.
  void LoadEmulationFiles();
  // A hotspot file a client chose: HSFile keeps it relative to the user
  // configuration directory when it lies there, and the session's hotspot
  // file becomes it, resolved against that directory.
  void SetHotspotFile(std::u16string_view file);
  // A character map still in format version 1 is rewritten as version 2 by
  // the converter library beside the kernel (reported with 10002; a missing
  // converter or a failed conversion is reported and the file used as it is).
  void ConvertCharMapIfOld(const std::u16string& path);
  // The record of file names modules read, refreshed.
  const ModuleDefs* GetModuleDefs();
  // Switches the pause-flag word; a changed word is reported (NEV_PAUSE).
  void SetPauseFlags(uint32_t flags);
  void TogglePauseFlags(uint32_t flags) { SetPauseFlags(pauseFlags_ ^ flags); }
  void AddPauseFlags(uint32_t flags) { SetPauseFlags(pauseFlags_ | flags); }
  // All bits for 0xFFFFFFFF.
  void RemovePauseFlags(uint32_t flags) { SetPauseFlags(flags == 0xFFFFFFFFu ? 0 : pauseFlags_ & ~flags); }
  uint32_t PauseFlags() const { return pauseFlags_; }
  // Data for the host: TE_COMMS_NOTCONNECTED unless the comms module is
  // connected, TE_BUFFERFULL while four blocks wait; else the block passes
  // the host-output filters (TE_FAIL when one dropped it), is queued and
  // written as far as the comms module takes it: TE_OK when all was sent,
  // TE_QUEUED when some waits.
  int32_t InsertCommsOutput(const uint8_t* data, uint32_t length, uint32_t tag);
  // A block for the host waits to be written.
  bool HostOutputWaiting() const { return !hostOutput_.empty(); }
  // Data the emulation is to receive as if the host had sent it, before any
  // further comms data: a block of its own (room for 4000 bytes, or the
  // data), to which later data of the same tag is added while it fits;
  // TE_FAIL for data that does not fit or has another tag; else TE_QUEUED.
  int32_t InsertCommsInput(const uint8_t* data, uint32_t length, int32_t status, int32_t tag);
  // Key presses through the key-press filters to the emulation at once:
  // TE_OK; TE_KEYNOTUSED when the emulation did not use the last key; TE_FAIL
  // while a block is still pending or the keys are being delivered.
  int32_t InsertKbdPress(const KeyPressRecord* keys, uint32_t count, int32_t tag);
  // The emulation key to the emulation module: its answer, TE_NOMODULE
  // without the export.
  int32_t KbdEmKey(uint32_t key);
  // The emulation module's key list and the number of its entries: TE_OK,
  // the module's error, TE_INVALID_PARAM for a null output, TE_NOMODULE
  // without the export.
  int32_t EmGetKeyList(const EmKeyListEntry** list, int32_t* count);

  // ---- filters on the data streams (1 host input, 2 host output, 3 key
  // presses, 4 key text); TE_UNKNOWN_DATA_STREAM for another stream ----
  int32_t RegisterFilter(int32_t stream, uint64_t userData, FilterProc callback, const char16_t* description,
                         int32_t* id);
  int32_t UnregisterFilter(int32_t stream, int32_t id);
  int32_t GetFilterChain(int32_t stream, FilterInfoRecord* records, uint32_t capacity, uint64_t* count);
  int32_t MoveFilter(int32_t stream, int32_t id, int32_t before);
  // Notification kind 0 to 5 for the emulation module at the next poll.
  void QueueEmNotify(int32_t kind);
  // Printing and sound for the modules: the plain session has no printer
  // (TE_FAIL) and makes no sound.
  virtual int32_t OpenPrinter(int32_t kind, bool interactive);
  virtual int32_t PrintData(const char16_t* text, uint32_t count);
  virtual int32_t ClosePrinter(int32_t reason);
  virtual void SoundBell(int32_t kind, int32_t value2, int32_t value3);

  // ---- parts ----
  // The manager's directories and global INI file.
  const TConfigDirs& ConfigDirs() const { return *configDirs_; }
  TEventCaller& Events() { return *events_; }
  // The session's own log, for its owners and its display alike.
  TDebugLog* TraceLog() override { return QLOwner::TraceLog(); }
  TErrorList& ErrorList() { return *errorList_; }
  TSessionProperties& Properties() { return *properties_; }
  TGlobalPropertiesCfg& GlobalConfig() { return *globalConfig_; }
  TUserDetailsProperties& UserDetails() { return *userDetails_; }
  // The session's printer settings; null in a windowed session, whose print
  // manager keeps them.
  TPrinterProperties* PrinterSettings() { return printerSettings_.get(); }
  TPropertySetList& PropertySets() { return propertySets_; }
  TDisplay& Display() { return *display_; }
  const TDisplay& Display() const { return *display_; }
  int32_t SessionNumber = 0;

 protected:
  // Hands the action to the macro recorder while it records.
  void RecordMacroAction(const MacroAction& action);
  // Makes the parts, in order; the GUI session adds its own after them.
  virtual void CreateParts();
  // A part that keeps the printer settings itself takes their place.
  void DropPrinterSettings();
  // The session has started: nothing here.
  virtual void OnSessionStarted() {}
  // The last step of the shutdown before the modules close: nothing here.
  virtual void OnFinalShutdown() {}
  // Steps of an emulation change, in their order: before the old module
  // closes, after it closed, before the new one is bound, once it is.
  static constexpr int32_t kReloadBeforeClose = 2;
  static constexpr int32_t kReloadClosed = 3;
  static constexpr int32_t kReloadBeforeBind = 0;
  static constexpr int32_t kReloadBound = 1;
  // One step of an emulation change: nothing here.
  virtual void OnConfigReload(int32_t /*phase*/, const std::u16string& /*module*/) {}
  // After an emulation change, before the module reads its settings:
  // nothing here (the session keeps the character-map file's path itself).
  virtual void LoadConversionTables() {}
  // The window that owns the session's script dialogs and takes the start
  // of a new script (kTermWinMsgRunScript): none here, so the start goes to
  // the thread's queue, which nothing takes it from.
  virtual HWND ScriptWindow() const { return nullptr; }
  // The session could not be set up: the manager refuses to list it.
  void Fail() { state_ = ql::kSessionFailed; }
  // Hands a clipboard capture's text to the clipboard: the plain session has
  // no window, TE_CLIPBOARD_OPEN_FAILED.
  int32_t CopyCaptureToClipboard(std::string_view text) override;

  // ---- configuration XML ----
  // Ids 0 to 3: TE_OK; TE_MODULE_INVALID for the others.
  virtual int32_t GetConfigElementInfo(int32_t id, ConfigElementInfo& info);
  // Adds the element descriptions and the marker of the metadata to the
  // root; the metadata text that takes the marker's place.
  virtual std::u16string WriteConfigSchema(pugi::xml_node config, int32_t id);
  // Adds the id's values to the root: ids 0 to 3 here.
  virtual void WriteConfigData(pugi::xml_node config, int32_t id);
  // An item of a client's document the session takes itself: none here.
  virtual bool ApplyConfigXml(pugi::xml_node /*item*/) { return false; }
  // How a client reaches the session's window: none here.
  virtual void WriteLinkInfo(pugi::xml_node /*config*/) {}
  // After a client's document was applied: nothing here.
  virtual void RefreshWindow() {}
  // Vector lines among the graphics items were added, changed or removed:
  // nothing here (the session has no window to draw them in).
  virtual void OnVectorLinesChanged() {}

  // ---- configuration files ----
  // Before the configuration is saved under another name: the sets write
  // their marked properties to the old file. 0.
  virtual int32_t PrepareSaveAs(std::u16string oldFile);
  // The session's settings back to their defaults, the default
  // configuration current, the modules named by the global defaults.
  virtual void SetDefaults();
  // The current configuration file (in hosted mode only its name, as a
  // ".qlc" profile).
  void SetSessionFile(std::u16string name);
  bool Hosted() const;

  // ---- property notifications ----
  void GroupAfterSet() override;
  void PropertyBeforeGet(int32_t id) override;
  // A new configuration file (SessionFile) is loaded at once while the
  // session runs; otherwise it only becomes current.
  int32_t PropertyBeforeSet(int32_t id, TConstValuePtr value) override;
  void PropertyAfterSet(int32_t id) override;

  // ---- the display's link to its session ----
  bool HasEventHandlers(int32_t eventId) override;
  const std::atomic<uint32_t>* EventHandlerCount(int32_t eventId) override;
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
  // Set during a poll that took host data.
  bool tookHostInput_ = false;
  // Further passes the session takes part in after host input arrived.
  int32_t extraPasses_ = 0;
  // The scripts' last slices used their whole budget, when they ran, and
  // when the session last had other work in a poll.
  bool scriptsHaveWork_ = false;
  DWORD lastScriptSlices_ = 0;
  DWORD lastOtherWork_ = 0;

 private:
  // The session the last module callback found alive, or null; checked
  // first, without the live sessions' lock. Set only under that lock after
  // the session was found there, and cleared under it by every removal, so
  // that a removed session is never found here. Each kernel library keeps
  // its own (hidden visibility), as it keeps its own live sessions.
  static constinit inline std::atomic<const void*> lastFoundContext_ = nullptr;
  // FromModuleContext's look-up among the live sessions, under their lock.
  // Cold: a callback that finds its session at once then neither calls it
  // nor keeps its own arguments safe from it.
  [[gnu::cold]] static TSession* FindModuleContext(const void* context);
  void SetRunning();
  // Closes the session: no event is delivered any more, the modules are
  // closed and freed; state 4.
  void FinishShutdown();
  // The shutdown's step while the comms module has not reported the
  // disconnect yet: host data is read and dropped, the module polled, and
  // after kDisconnectWaitMs the session goes on to its final steps.
  void AwaitDisconnect();
  std::u16string ResolveConfigFile(const char16_t* configFile) const;
  void RestartHostQuietTimers();
  void CheckHostQuiet();

  // The file the global settings are written to.
  std::u16string GlobalSettingsWriteFile() const;
  // A name in the user configuration directory unless absolute.
  std::u16string InUserConfigDir(std::u16string_view name) const;
  // Raises NEV_CFGFILEOPENED or NEV_CFGFILESAVED with the file's name.
  void ReportConfigFile(int32_t eventId, const std::u16string& name);
  // Saves the configuration to the current file once it could be opened.
  int32_t SaveToCurrentFile();
  // A write of SessionFile: the file is loaded while the session runs, else
  // it only becomes current.
  int32_t SessionFileBeforeSet(const std::u16string& text);
  void TracePropertyWrite(const std::u16string& name, int32_t kind, const void* value);

  // ---- the modules ----
  // Binds the comms, file-transfer and emulation modules the settings name
  // after a configuration load, forced when another file was loaded.
  void BindConfiguredModules(bool fileChanged);
  // Lets the bound modules write their settings to the configuration file.
  void SaveModuleSettings(const std::u16string& file);
  // The answer of the module of that owner to one of its messages; none when
  // the module has no message export.
  std::optional<int64_t> AskModule(PropertyOwner owner, uint32_t message, void* record);
  // The list operations for a module kind 1 to 3: TE_MODULE_INVALID for
  // another kind.
  int32_t AskModuleList(int32_t kind, uint32_t message, char16_t* buffer, uint64_t size, uint64_t* needed);

  // ---- the configured start-up and shutdown macros ----
  void RunStartMacro();
  enum class ShutdownMacroStep {
    kGoOn,   // no macro, or it has ended: the shutdown goes on
    kWait,   // the macro runs: the shutdown waits
    kRunOn,  // the macro left the connection up: the session runs on
  };
  ShutdownMacroStep RunShutdownMacro();
  void FinishDestroyedShutdownMacro();

  // ---- key text and the connection ----
  int32_t TracedKeyText(const char16_t* name, std::u16string_view text, uint32_t tag, uint32_t options);
  // The macro recorder records: only then is an action worth building.
  bool RecordingMacro() const { return macroRecorder_ && macroRecorder_->Recording(); }
  // A disconnect or shutdown macro, or a script one of them started, runs.
  bool InDisconnectSequence() const;
  bool RunsDisconnectScripts() const;
  // The modules' part of connecting, disconnecting and a new connection
  // state.
  int32_t StartConnecting();
  int32_t DisconnectComms();
  void TellEmulationConnectionState(int32_t state, bool flag);

  // ---- configuration XML ----
  int32_t BuildConfigXML(int32_t id, char16_t* buffer, uint64_t length, uint64_t* needed);
  int32_t ApplyConfigXML(int32_t id, std::u16string_view text);
  // The metadata of the kernel's sets (id 0) or of the module (1 to 3);
  // empty when it cannot be had.
  std::u16string ConfigMetadata(int32_t id);
  // A document's text traced line by line at level 6, when the log's
  // verbosity is above 5 and it writes somewhere.
  bool TracesConfigText();
  void TraceConfigText(std::u16string_view text);

  // ---- module binding ----
  // Enters the session in the list of live sessions modules may call back,
  // or takes it out.
  void SetLive(bool live);
  // The path of a module name from outside, in the kernel's directory; none
  // (the refusal reported) for a name with a directory.
  std::optional<std::u16string> ResolveModuleName(const std::u16string& name);
  // A module that could not be bound: its error into the error list, and
  // reported.
  void ReportModuleFailure(const std::u16string& path, int32_t code, const std::u16string& text);
  // Loads the converter, runs it on the file and reports what failed.
  void RunCharMapConverter(const std::u16string& path);
  // Loads the link, binds it into the slot and opens it; its error is
  // reported and the slot left empty.
  template <typename Link>
  void BindModule(ModuleSlot<Link>& slot, const std::u16string& path, bool quiet);
  // Closes the bound modules and frees them; the empty bindings stay.
  void CloseModules();
  // The poll's module steps: the comms module's own poll; then a pending
  // emulation change and the emulation's notifications.
  void PollCommsModule();
  void PollModules();
  // Writes the first waiting block to the comms module: true while some of
  // it is left.
  bool ProcessCommsOutput();
  // The bytes the waiting blocks still hold.
  size_t HostOutputBytes() const;
  // The first block is done with: a block an emulation sent is reported to
  // it at the next poll, and an emptied queue to NEV_COMMSOUTPUTEMPTIED.
  void PopHostOutput();
  // Every waiting block, each as PopHostOutput.
  void ClearHostOutput();

  // ---- host input ----
  // The poll's step of host input: further passes once the emulation took
  // host data.
  void PollHostInput();
  // What the host-input pump asks of the session.
  uint64_t FilterHandle() const override;
  bool HostInputPaused() const override;
  void CaptureReceived(const uint8_t* data, size_t length, int32_t status) override;
  void HostScreenUpdated() override;
  void HostInputArriving(const uint8_t* data, size_t length) override;
  void HostBlockDelivering(bool starting) override;
  void RecordHostData(const uint8_t* data, size_t length) override;
  void RunHostCommand(HostCommandKind kind, const std::string& text) override;
  // What the script list asks of the session.
  ScriptEngines& Engines() override;
  void ScriptCountChanged(size_t count) override;
  void PostScriptStart(uint64_t handle) override;
  int32_t StartScript(const char* text, const char* origin, const char* file, const char* arguments,
                      uint64_t* handle, int32_t kind);
  // Asks the engine to run the script the host started under the rules of
  // host text: false (refused, traced and reported) when it does not.
  bool KeepsHostRules(TScriptDll& engine, uint64_t script);
  template <typename Record>
  int32_t ListScripts(Record* records, uint64_t capacity, uint64_t* total);
  void FinishDestroyedScriptWait();
  // The poll's step of scripts: their slices, and another pass at once for
  // a script with work left, unless the session's other work is due.
  void PollScripts();
  // What the key-press queue asks of the session.
  void CaptureKeyPress(const KeyPressRecord& key) override;
  // The chain of a stream; null for a stream outside 1-4.
  FilterChain* ChainOf(int32_t stream);
  // Where the capture takes what passes between host and terminal: received
  // host data (with its packet status), sent data (value 2), emulation keys
  // and characters handed to the emulation (value the key or character).
  enum class CaptureKind { kReceived, kSent, kEmulationKey, kCharacter };
  void Capture(CaptureKind kind, const uint8_t* data, size_t length, int32_t value);
  // What is typed now does not show on the screen: the host does not echo,
  // or the cursor stands at a password prompt.
  bool TypingUnseen();
  // What the capture writer asks of its session.
  TErrorList& CaptureErrors() override { return *errorList_; }
  void PostCaptureError(int32_t code) override;
  void NotifyCapture(bool capturing) override;
  TDebugLog* CaptureTraceLog() override { return &log_; }

  TConfigDirs* const configDirs_;
  uint64_t handle_ = 0;
  std::u16string handleText_;
  int32_t state_ = 0;
  bool markedForDeletion_ = false;
  HANDLE numberMutex_ = nullptr;

  int32_t pollDepth_ = 0;
  bool inPoll_ = false;
  // Set when the session starts running unconnected with AutoConnect on:
  // the next poll connects.
  bool autoConnectDue_ = false;
  // Tick counts at which NEV_HOSTQUIET is due; 0 is off.
  DWORD quietDeadline_ = 0;
  DWORD intervalDeadline_ = 0;

  std::vector<QueuedError> queuedErrors_;
  int32_t commsState_ = 0;
  // How long a shutdown waits for the comms module to report the
  // disconnect, and the tick count at which it began to wait.
  static constexpr DWORD kDisconnectWaitMs = 3000;
  std::optional<DWORD> disconnectWaitStart_;
  // Set by the key-macro runner while the configured disconnect or shutdown
  // macro runs.
  bool disconnectMacroRunning_ = false;
  bool shutdownMacroRunning_ = false;

  // Made by the constructor.
  TDebugLog log_;
  std::unique_ptr<TEventCaller> events_;
  TPropertySetList propertySets_;
  // Made by CreateParts.
  std::unique_ptr<TErrorList> errorList_;
  std::unique_ptr<TGlobalPropertiesCfg> globalConfig_;
  std::unique_ptr<TSessionProperties> properties_;
  std::unique_ptr<TUserDetailsProperties> userDetails_;
  std::unique_ptr<TPrinterProperties> printerSettings_;
  std::unique_ptr<ql::capture::CaptureWriter> captureWriter_;
  std::unique_ptr<TDisplay> display_;
  std::unique_ptr<SessionVars> variables_;
  std::unique_ptr<WatchStringList> watchStrings_;
  std::unique_ptr<WatchScreenStringList> watchScreenStrings_;
  std::unique_ptr<MacroRunner> macroRunner_;
  std::unique_ptr<MacroRecorder> macroRecorder_;
  std::unique_ptr<SessionModuleSlots> modules_;
  // The installed modules of each kind, as the global INI file lists them.
  std::unique_ptr<ModuleCatalogue> commsList_;
  std::unique_ptr<ModuleCatalogue> emulList_;
  std::unique_ptr<ModuleCatalogue> fileXferList_;

  // ---- what the modules set and read ----
  ModuleDefs moduleDefs_;
  // The emulation files of the configuration, in the user configuration
  // directory.
  std::u16string keyFilePath_;
  std::u16string charMapFilePath_;
  std::u16string hotspotFilePath_;
  // Set while the emulation module changes: no periodic notification.
  bool changingEmulation_ = false;
  uint32_t pauseFlags_ = 0;

  // The comms module's hosts table, read again at every change of module.
  HostsTable hostsTable_;
  GraphicsItems graphicsItems_;

  // ---- the data streams ----
  // Made by CreateParts once the module slots are there.
  std::unique_ptr<HostInputPump> hostInput_;
  FilterChain hostOutputFilters_;
  // Made by CreateParts once the module slots are there.
  std::unique_ptr<KeyPressQueue> keyPresses_;
  FilterChain keyTextFilters_;
  // Blocks for the host, first in first out; the blocks removed so far,
  // and whether the first one is being written.
  std::deque<DataPacket<uint8_t>::Ptr> hostOutput_;
  uint64_t outputPops_ = 0;
  bool writingOutput_ = false;
  // The running scripts, and the engines that run them.
  ScriptList scripts_{*this};
  ScriptEngines* scriptEngines_ = nullptr;
  // The screen check: automatic while on (message 102); the host updated
  // the screen and the check is due after the deadline; the keyboard state
  // last heard.
  bool watchScreenAutoCheck_ = true;
  bool hostScreenUpdated_ = false;
  DWORD hostScreenDeadline_ = 0;
  int32_t lastKeyboardState_ = 0;
  // Modules' own text (messages 2086 to 2089).
  std::u16string moduleText_;
  // The last translation handed out (message 2099).
  std::string translation_;
};

}  // namespace ql
