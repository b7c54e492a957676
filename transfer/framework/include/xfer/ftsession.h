// One session of a file-transfer module: the kernel's binding, the module's
// property sets, the kernel's per-session transfer flag, the transfer
// commands and the numbered module messages. A protocol derives from it and
// supplies its protocol object (NewProtocol) and its name; the base answers
// every other operation as a protocol without a connection of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "framework/propertysetlist.h"
#include "kernelbinding/kernelinterface.h"
#include "platform/win32types.h"
#include "xfer/filelistentry.h"

namespace ql::xfer {

class SessionProtocol;
class TransferWindow;
class WindowRunner;
class XferMonitor;

// The capacity, in characters with the terminator, of the transfer folder
// settings as the session reads them.
inline constexpr size_t kTransferDirUnits = 261;

// The labels of the module's message-box buttons, module-wide: English
// until a session is made, then that session's translations.
struct MessageBoxLabels {
  std::u16string yes = u"Yes";
  std::u16string no = u"No";
  std::u16string cancel = u"Cancel";
};
const MessageBoxLabels& ButtonLabels();

class TFtSession {
 public:
  TFtSession(void* kernelContext, HMODULE kernelModule);
  virtual ~TFtSession();
  TFtSession(const TFtSession&) = delete;
  TFtSession& operator=(const TFtSession&) = delete;

  // ---- what a protocol may override ---------------------------------------
  // The second and first handler of FtMessage: TE_UNKNOWN_MSG in the base.
  virtual int32_t HandleMessage(uint32_t id, WPARAM argument, void* record);
  virtual int32_t PreviewMessage(uint32_t id, WPARAM argument, void* record);
  // Manual asks with true, the transfer commands with false.
  virtual bool HostReadyForTransfer(bool interactive);
  // Whether the source name of the direction (receive: remote, send: local)
  // is missing, so that the command needs the window.
  virtual bool NameMissing(bool receive, const char16_t* localName, const char16_t* remoteName);
  // 0 text, 1 binary, 2 automatic.
  virtual int32_t GetTransferMode();
  virtual void SetText() {}
  virtual void SetBinary() {}
  virtual void SetAuto() {}
  virtual int32_t ChangeRemoteDir(const std::u16string& path, int32_t mode);
  virtual void ConnectFromWindow(TransferWindow& /*window*/) {}
  virtual void ToggleConnection(TransferWindow& /*window*/) {}
  // A line typed in the window's command box.
  virtual void RunCommand(const std::u16string& /*line*/) {}
  // True: the protocol has no connection to manage.
  virtual bool NoConnectButton(int32_t toolId);
  virtual bool HasRemoteList();
  virtual bool HasCommandBox();
  virtual bool WantsKeepAlive();
  // Starts the window's keep-alive timer; the base has nothing to keep.
  virtual void StartKeepAlive(TransferWindow& /*window*/) {}
  // Whether the window holds a name to send (the local one) or to receive
  // (the remote page's).
  virtual bool CanSend(TransferWindow& window);
  virtual bool CanReceive(TransferWindow& window);
  virtual void WindowShown(TransferWindow& /*window*/) {}
  // The monitor of a batch of the window's file commands, a monitor of the
  // session's current protocol while it exists; none in the base.
  virtual std::unique_ptr<XferMonitor> NewProgressMonitor(TransferWindow& window);
  // The data-set page of a host of data sets; nothing for other hosts.
  virtual void SetDataSetMode(int32_t /*index*/) {}
  virtual void OpenDataSet(TransferWindow& /*window*/) {}
  virtual void BrowseDataSets(TransferWindow& /*window*/) {}
  virtual void WindowClosed(TransferWindow& /*window*/) {}
  virtual int32_t MakeRemoteDir(const std::u16string& name);
  virtual int32_t DeleteRemoteFile(const std::u16string& name);
  virtual int32_t RemoveRemoteDir(const std::u16string& name);
  virtual void KeepAlive();
  virtual uint64_t RemoteFileSize(const std::u16string& name);
  virtual int32_t Open();
  virtual int32_t Close();
  virtual int32_t Status(uint64_t argument);
  virtual bool IsConnected();
  // The rows of the current remote folder.
  virtual void RepopulateRemoteList(std::vector<FileListEntry>& /*rows*/) {}
  // 0 when the kernel's comms connection is up (HostState).
  virtual int32_t HostReady();
  virtual std::unique_ptr<SessionProtocol> NewProtocol() = 0;
  virtual const char* ProtocolName() const = 0;

  // ---- the kernel's transfer flag and connection ----------------------------
  // Takes the kernel's per-session transfer flag: false when it was set.
  bool AcquireTransfer();
  void ReleaseTransfer();
  // 0 connected, TE_COMMS_NOTCONNECTED idle, between or not answered,
  // TE_FAIL for any other state.
  int32_t HostState();
  bool IsBusy() const { return busy_; }
  bool CommandActive() const { return commandActive_; }
  bool InExchange() const { return inExchange_; }
  void SetBusy(bool busy) { busy_ = busy; }
  int32_t HostKind() const { return hostKind_; }
  void SetCommandActive(bool active) { commandActive_ = active; }
  void SetInExchange(bool inExchange) { inExchange_ = inExchange; }

  // ---- the transfer commands ----------------------------------------------------
  int32_t Manual();
  int32_t CmdGet(const char16_t* remoteName, const char16_t* localName);
  int32_t CmdSend(const char16_t* localName, const char16_t* remoteName);
  int32_t CmdDir();
  int32_t CmdRemoteTerm();
  int32_t CmdServerStart();
  int32_t CmdServerTerm();
  // The protocol object of the running transfer, null between transfers.
  SessionProtocol* CurrentProtocol() const { return currentProtocol_; }

  // A protocol object made for the time of one transfer or window and made
  // the session's current one; the previous one is current again when it
  // ends. Scopes end in the reverse order of their making.
  class ProtocolScope {
   public:
    explicit ProtocolScope(TFtSession& session);
    ~ProtocolScope();
    ProtocolScope(const ProtocolScope&) = delete;
    ProtocolScope& operator=(const ProtocolScope&) = delete;
    SessionProtocol& Protocol() const { return *protocol_; }

   private:
    TFtSession& session_;
    std::unique_ptr<SessionProtocol> protocol_;
    SessionProtocol* previous_;
  };

  // The receiver of the entries of a remote listing. Making one makes it
  // the session's topmost; ending it puts the previous one back, so that
  // only the newest receives entries.
  class FilenameConsumer {
   public:
    explicit FilenameConsumer(TFtSession& session);
    virtual ~FilenameConsumer();
    FilenameConsumer(const FilenameConsumer&) = delete;
    FilenameConsumer& operator=(const FilenameConsumer&) = delete;

    virtual void AddFile(const std::u16string& name, uint64_t size, const std::u16string& time) = 0;
    virtual void AddFolder(const std::u16string& name) = 0;
    virtual void AddMvsLine(const std::u16string& line) = 0;
    virtual void AddVmsLine(const std::u16string& line) = 0;

   protected:
    TFtSession& Owner() const { return session_; }

   private:
    TFtSession& session_;
    FilenameConsumer* previous_;
  };
  FilenameConsumer* TopConsumer() const { return consumerTop_; }

  // The open "File Transfer" window, null while none is open.
  TransferWindow* Window() const { return window_; }
  void SetWindow(TransferWindow* window) { window_ = window; }
  // The module's windows, null in a module without them.
  WindowRunner* Windows() const { return windows_; }
  void SetWindows(WindowRunner* windows) { windows_ = windows; }
  // The window runner while the window runs its event loop, else null.
  void SetRunningLoop(WindowRunner* loop) { runningLoop_ = loop; }
  // Opens the window and returns when it has closed: TE_OK, or TE_FAIL
  // with kernel error 2060 posted when no window can open here.
  int32_t OpenWindow(const std::u16string& localName, const std::u16string& remoteName, int32_t openMode);
  // Refills the window's remote page: the file list on page 0.
  void RefreshRemote(TransferWindow& window);

  // ---- settings ---------------------------------------------------------------
  // A bare name, or one whose folder is the transfer folder's alias (letter
  // case ignored), moves into "FileTransferDir" when that is set; the
  // folder is made (mode 0700) when it is missing.
  void ResolveLocalPath(std::u16string& localName);
  // The kernel variable into `buffer` (narrow text of `length` bytes);
  // `length` becomes the value's length. The kernel's answer, TE_FAIL when
  // the kernel offers no GetStringVar.
  int32_t ReadKernelStringVar(const char* name, char* buffer, int32_t* length);
  // The whole value of the kernel's byte-string variable, whatever its
  // length: the kernel's answer (TE_OK when read).
  int32_t ReadKernelString(const char* name, std::string& value);
  // Dispatches the thread's window messages until none is left, so that
  // windows stay live while a transfer keeps the thread.
  void PumpMessages();
  int32_t CfgLoad(const char16_t* configFile);
  int32_t CfgSave(const char16_t* configFile);
  int32_t EnableMsgBox(int32_t flag);
  bool MessageBoxesEnabled() const { return msgBoxEnabled_ != 0; }

  // ---- texts --------------------------------------------------------------------
  // The kernel's translation of `key`, or the built-in text.
  std::u16string Translate(const char* key, const char16_t* text);
  // The session's error box while message boxes are on; until the module
  // has its windows it writes the text to the session's trace log.
  void ShowError(const std::u16string& text);
  // A box with the caption while message boxes are on; until the module has
  // its windows the caption and text go to the session's trace log.
  // `error` picks the error icon, else the warning icon.
  void ShowBox(const std::u16string& caption, const std::u16string& text, bool error = true);

  // The top-level window of the session's terminal (kernel message 35);
  // null without one.
  HWND HostWindow();

  // The body of FtMessage.
  int32_t Message(uint32_t id, WPARAM argument, void* record);

  // The module's wide text setting; empty when it cannot be read or does not
  // fit kTransferDirUnits.
  std::u16string ReadSetting(const char16_t* name);
  TPropertySetList& PropertySets() { return propertySets_; }
  TKernelInterface& Kernel() { return kernel_; }
  void* KernelContext() const { return kernelContext_; }

 protected:
  void RegisterPropertySet(TPropertySet* set) { propertySets_.Add(set); }

 private:
  int32_t KernelMessage(uint32_t id, WPARAM argument, LPARAM record);
  int32_t PropertyMessage(uint32_t id, void* record);
  // The transfer without the window, between kernel message 122's begin and
  // end; `send` picks the direction.
  int32_t RunInKernel(bool send, const char16_t* localName, const char16_t* remoteName);
  int32_t TransferCommand(bool send, const char16_t* localName, const char16_t* remoteName);
  // CmdDir and the others the module does not offer: a protocol object made
  // and ended while the flag is held; 900.
  int32_t UnsupportedCommand();
  int32_t ProtocolCommand(uint32_t id, void* record);

  void* kernelContext_;
  HMODULE kernelModule_;
  TKernelInterface kernel_;
  TPropertySetList propertySets_;
  SessionProtocol* currentProtocol_ = nullptr;
  FilenameConsumer* consumerTop_ = nullptr;
  TransferWindow* window_ = nullptr;
  WindowRunner* windows_ = nullptr;
  WindowRunner* runningLoop_ = nullptr;
  int32_t msgBoxEnabled_ = 1;
  int32_t hostKind_ = 0;
  bool busy_ = false;
  bool commandActive_ = false;
  bool inExchange_ = false;
};

}  // namespace ql::xfer
