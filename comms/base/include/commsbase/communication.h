// The base of every comms module's session object; its address is the
// module handle the Cm* exports take. It turns the exports into calls of the
// module's transfer operations (the *_IO operations), keeps the connection
// state the kernel asks for, passes every block and packet through one I/O
// buffer, defers a disconnect that arrives while a transfer runs, tells the
// kernel about state changes, and answers the property messages from the
// session's property sets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/packetstatus.h"
#include "commsbase/commslog.h"
#include "commsbase/hostfield.h"
#include "framework/errorlist.h"
#include "framework/messagehandlers.h"
#include "framework/propertysetlist.h"
#include "kernelbinding/kernelinterface.h"
#include "text/format.h"

namespace ql {

class Communication : public ql::CommsLogUser {
 public:
  // The session's state.
  static constexpr uint8_t kStateClosed = 0;
  static constexpr uint8_t kStateIdle = 1;
  static constexpr uint8_t kStateConnected = 2;
  // Connecting, or the transport is busy before the connection is usable.
  static constexpr uint8_t kStateIntermediate = 3;
  // The channel while no connection is open.
  static constexpr uint8_t kNoChannel = 255;
  static constexpr size_t kIoBufferSize = 4096;
  static constexpr uint32_t kDefaultMaxBlock = 2048;

  // Takes the kernel binding over, asks the kernel for its session link
  // (message 113) and for the global INI file.
  explicit Communication(std::unique_ptr<TKernelInterface> kernel);
  virtual ~Communication();
  Communication(const Communication&) = delete;
  Communication& operator=(const Communication&) = delete;

  // ---- the work of the Cm* exports --------------------------------------
  // TE_OK connected or connecting; TE_COMMS_CONNECTED not idle; TE_FAIL
  // failed (its error shown).
  int32_t Connect(uint64_t value1, uint64_t value2, uint64_t value3);
  // TE_OK done or deferred to the next Poll; TE_COMMS_NOTCONNECTED already
  // idle; TE_FAIL the module could not close.
  int32_t Disconnect(bool userRequest);
  // Disconnects and releases the connection; the state becomes closed.
  void Close();
  // TE_OK with the bytes read (possibly none); TE_COMMS_NOTCONNECTED not
  // connected or the connection dropped; TE_COMMS_BUSY busy.
  int32_t ReadBlock(void* buffer, uint64_t size, uint64_t* count);
  // TE_COMMS_NOTCONNECTED when idle, else TE_OK with the bytes the module
  // took.
  int32_t WriteBlock(const void* data, uint64_t length, uint64_t* written);
  // As ReadBlock; the status says whether the record goes on (1), ends
  // with these bytes (2), or the bytes are a block of their own (3).
  int32_t ReadPacket(void* buffer, uint64_t size, uint32_t* status, uint64_t* count);
  // As WriteBlock; a packet written whole ends its record.
  int32_t WritePacket(const void* data, uint64_t length, uint64_t* written);
  // TE_OK; TE_COMMS_NOTCONNECTED idle; TE_FAIL failed.
  int32_t SendBreak();
  // TE_OK, or TE_FAIL when the module's unlock failed.
  int32_t UnlockSession();
  // Carries out a deferred disconnect (answering 0), else the module's
  // PollHook: nonzero when the module has more work at once.
  uint8_t Poll();
  // The session's module messages: property messages, the pre-initialise
  // record, the handler table, then HandleMessage. TE_UNKNOWN_MSG when not
  // handled.
  int32_t DispatchMessage(uint32_t id, WPARAM argument, void* record);
  // 1 connected, 2 intermediate, 0 otherwise.
  int32_t ConnectState() const;
  bool Changed() const { return changed_; }

  // ---- what a module overrides and the exports call ---------------------
  // Whether packets of this kind can be read and written.
  virtual bool PacketCapable(uint64_t mode);
  // Load and save every group of every property set, telling their sinks.
  virtual int32_t Load(const char16_t* file);
  virtual int32_t Save(const char16_t* file);
  virtual void SetDefaults();
  virtual int32_t SetTerminalType(const char16_t* terminalType);
  // The module's own messages; TE_UNKNOWN_MSG when not handled.
  virtual int32_t HandleMessage(uint32_t id, WPARAM argument, void* record);
  // Module messages 4116, 4126 and 4136 as the modules answer them: the
  // connection details asked for (the kernel is told the session is
  // connected when they are complete, else -1), the state to the byte at
  // the record, the settings-changed flag set from the argument.
  static const TMessageHandlerEntry kStateHandlers[];

  // ---- the kernel and the user ------------------------------------------
  const TKernelInterface& Kernel() const { return *kernel_; }
  // What the kernel gave for message 113.
  uint64_t KernelLink() const { return kernelLink_; }
  // The kernel's global INI file; empty when the kernel did not say.
  const std::u16string& IniPath() const { return iniPath_; }
  // A kernel message; 1 when the kernel lacks the callback.
  int32_t KernelMessage(uint32_t id, WPARAM argument, LPARAM record);
  // The address the kernel's hosts table gives the name; nothing when the
  // table (or the kernel) has none.
  std::optional<std::u16string> HostTableAddress(const std::u16string& name);
  // A host field as a person types it (ParseHostField), except that a name
  // of the hosts table is a host alone, whatever blanks or colons it holds.
  HostField ReadHostField(const std::u16string& text);
  // Tells the kernel the state (message 81) when it changed since last
  // told; the flag says whether the user asked for the change.
  void NotifyState(bool userRequest);
  // While connecting or connected: lets the module update the state, and
  // tells the kernel when it changed.
  void RefreshState();
  // Kernel message 2060; the kernel's answer, TE_OK without the callback.
  int32_t ShowMessage(int32_t kind, const char16_t* text, int32_t flags);
  // Kernel message 2077; the user's answer (kAnswerOk, kAnswerCancel,
  // kAnswerYes, kAnswerNo), 0 when nobody answered or without the callback.
  int32_t AskUser(const char16_t* text, const char16_t* caption, int32_t flags) override;
  // Reports an error to the session while message boxes are on.
  void ShowErrorBox(const char16_t* text) override;
  // The terminal's size of module message 4406: rows in bits 0 to 15 and
  // columns in bits 16 to 31 of the argument. The kernel's display passes
  // the size in the record's place with the argument 0 (no size at all).
  static uint32_t TerminalSizeArgument(WPARAM argument, const void* record) {
    return static_cast<uint32_t>(argument != 0 ? argument : reinterpret_cast<uintptr_t>(record));
  }

  // ---- the debug log ----------------------------------------------------
  // A printf-style line into the module's debug log, formatted only while
  // the log runs.
  template <typename... Args>
  void LogPrint(const char* format, const Args&... args) {
    if (ql::CommsLogRunning()) ql::CommsLogWrite(*this, ql::FormatA(format, args...));
  }
  // LogPrint when tracing is on and its level is above `above`.
  template <typename... Args>
  void Trace(int32_t above, const char* format, const Args&... args) {
    if (doDebug_ && verbose_ > above) LogPrint(format, args...);
  }
  bool LogOpen(const ql::CommsLogSettings& settings) { return ql::CommsLogOpen(*this, settings); }
  void LogClose() { ql::CommsLogClose(*this); }

  // ---- state --------------------------------------------------------------
  uint8_t State() const { return state_; }
  uint8_t Channel() const { return channel_; }
  uint32_t MaxBlock() const { return maxBlock_; }
  uint8_t TelnetMode() const { return telnetMode_; }
  bool DisconnectPending() const { return disconnectPending_; }
  // Bit 0 of the host flags of the pre-initialise record: the host keeps
  // its configurations itself.
  bool HostedMode() const { return hostedMode_; }
  TErrorList& Errors() { return errors_; }
  TPropertySetList& PropertySets() { return propertySets_; }

 protected:
  // ---- the module's transfer operations -----------------------------------
  // Whether the connection details are complete (the module may ask).
  virtual bool QueryConnectDetails();
  virtual bool GetConnectDetails(uint64_t value1, uint64_t value2, uint64_t value3);
  // Opens the connection, setting the state to connected or intermediate;
  // its channel, kNoChannel on failure (with LastConnectErrorText set).
  virtual uint8_t connect_IO();
  // COMM_OK closed, COMM_DEVICE_ERROR failed, COMM_BUSY a transfer runs
  // (the disconnect is repeated at the next Poll).
  virtual int32_t disconnect_IO(bool userRequest);
  // Received bytes still wait to be read.
  virtual bool InputPending();
  // Transfers: the count is the bytes asked for on entry and the bytes
  // moved on return; the codes are the COMM_* codes. A block is read
  // straight into the caller's buffer; the others go through the I/O
  // buffer.
  virtual int32_t read_block_IO(uint8_t* buffer, uint32_t& count);
  virtual int32_t write_block_IO(uint32_t& count);
  virtual int32_t send_break_IO();
  virtual int32_t read_packet_IO(uint32_t& count);
  virtual int32_t write_packet_IO(uint32_t& count);
  virtual int32_t unlock_IO();
  // Brings the state up to date with the transport.
  virtual void UpdateConnectState() = 0;
  virtual uint8_t PollHook();
  // Releases the connection's resources at Close.
  virtual void close_IO();
  // A transfer failed with the code: disconnects a connected session
  // (COMM_BUSY is ignored).
  virtual void ErrorService(int32_t code);
  // Ends the record after a packet written whole, in a record mode.
  virtual void EndRecord();

  uint8_t* IoBuffer() { return ioBuffer_.data(); }
  void SetState(uint8_t state) { state_ = state; }
  // 1 to kIoBufferSize bytes per transfer.
  void SetMaxBlock(uint32_t bytes);
  void SetTelnetMode(uint8_t mode) { telnetMode_ = mode; }
  void SetChanged(bool changed) { changed_ = changed; }
  void SetTraceLevel(bool doDebug, int32_t verbose);
  void AddMessageHandlers(const TMessageHandlerEntry* list) { handlers_.Add(list); }
  void RegisterPropertySet(TPropertySet* set) { propertySets_.Add(set); }

 private:
  // The host's pre-initialise record: the value kept, and the hosted mode of
  // its bit 32.
  int32_t PreInitialise(const void* record);
  // Takes the code of a read_packet_IO call into the packet status; a busy
  // module makes the result TE_COMMS_BUSY.
  void TakePacketCode(int32_t code, int32_t& result);
  // Hands the bytes to write_packet_IO (`packet`) or write_block_IO, at
  // most MaxBlock at a time through the I/O buffer, while connected; stops
  // when the device is busy, fails (ErrorService) or takes nothing. The
  // bytes taken.
  uint64_t WriteChunks(const uint8_t* bytes, uint64_t length, bool packet);

  std::unique_ptr<TKernelInterface> kernel_;
  uint64_t kernelLink_ = 0;
  int32_t verbose_ = 0;
  bool doDebug_ = false;
  bool changed_ = false;
  uint8_t state_ = kStateIdle;
  uint8_t channel_ = kNoChannel;
  uint8_t telnetMode_ = 0;
  bool inRecord_ = false;
  uint32_t maxBlock_ = kDefaultMaxBlock;
  std::array<uint8_t, kIoBufferSize> ioBuffer_{};
  uint8_t lastNotifiedState_ = 255;
  uint64_t readOffset_ = 0;
  uint64_t bytesLeft_ = 0;
  uint32_t packetStatus_ = kPacketContinues;
  std::u16string iniPath_;
  bool disconnectPending_ = false;
  bool savedUserRequest_ = false;
  bool hostedMode_ = false;
  TMessageHandlers handlers_;
  TErrorList errors_;
  TPropertySetList propertySets_;
};

}  // namespace ql
