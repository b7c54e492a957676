// The object through which one transfer talks to its progress monitors and
// runs the protocol's file operations. A session makes one for each monitor
// session (TFtSession::NewProtocol); a protocol derives from it and
// overrides the file operations it offers.
#pragma once

#include <cstdint>
#include <ctime>
#include <set>
#include <string>
#include <string_view>

namespace ql::xfer {

class TFtSession;
class XferFileStats;
class XferMonitor;

// What CheckLocalExists does when the local target is already there.
enum class LocalExistsPolicy : int32_t {
  kRenameNew = 0,
  kDiscardNew = 1,
  kOverwriteOld = 2,
  kRenameOld = 3,
};

class SessionProtocol {
 public:
  explicit SessionProtocol(TFtSession& session);
  virtual ~SessionProtocol() = default;
  SessionProtocol(const SessionProtocol&) = delete;
  SessionProtocol& operator=(const SessionProtocol&) = delete;

  // ---- the protocol's file operations ---------------------------------------
  // Called before every transfer that runs without the window.
  virtual void Prepare() {}
  virtual int32_t SendFile(const std::u16string& localName, const std::u16string& remoteName, int32_t flag);
  virtual int32_t ReceiveFile(const std::u16string& remoteName, const std::u16string& localName, int32_t flag);
  // Module messages 14348 to 14350; the record is the protocol's own.
  virtual int32_t MessageCommand1(void* record);
  virtual int32_t MessageCommand2(void* record);
  virtual int32_t MessageCommand3(void* record);
  virtual bool CheckRemoteExists(std::u16string& remoteName, int32_t policy);
  // The local file-exists policy (LocalExistsPolicy as a number): true lets
  // the transfer go on, with `localName` changed to the free name where the
  // policy renames the new file. Under kOverwriteOld the old file stays
  // until the new one is complete: ReplaceTarget() is then set and the
  // protocol writes into TemporaryTarget() and calls CommitTarget().
  virtual bool CheckLocalExists(std::u16string& localName, int32_t policy);
  // 0 when the source is accepted, else the code that refuses it.
  virtual int32_t RefuseSource(const std::u16string& sourceName, int32_t flag);
  virtual void BeforeFile() {}

  // ---- reports to every monitor -----------------------------------------------
  void AddMonitor(XferMonitor* monitor) { monitors_.insert(monitor); }
  void RemoveMonitor(XferMonitor* monitor) { monitors_.erase(monitor); }
  void LogLine(const std::u16string& text);
  void SetSourceName(const std::u16string& name);
  void SetTargetName(const std::u16string& name);
  void ReportError(const std::u16string& text);
  void TransferComplete();
  void RequestCancel();
  bool CancelRequested() const;
  void Progress(const XferFileStats& file);

  // ---- the record of the file in progress ---------------------------------------
  // Set around each file of a batch; null otherwise, when the byte and
  // block reports below do nothing.
  void SetCurrentFile(XferFileStats* file) { currentFile_ = file; }
  XferFileStats* CurrentFile() const { return currentFile_; }
  // The rate a progress monitor last measured, bytes per second.
  uint32_t Throughput() const { return throughput_; }
  void SetThroughput(uint32_t rate) { throughput_ = rate; }
  void AddBytes(uint64_t n);
  // The bytes of the file done so far.
  void ReportBytes(uint64_t n);
  void CountBlockSent();
  void CountBlockReceived();
  void CountRetry();
  void NotifyProgress();

  std::u16string Translate(const char* key, const char16_t* text) const;
  // The warning box of protocols over the host connection, captioned with
  // the protocol's name, while message boxes are on.
  void ShowWarning(const std::u16string& text);
  TFtSession& Session() const { return session_; }

  // ---- replacing an old local file ------------------------------------------------
  // Whether the last CheckLocalExists kept an old file to replace.
  bool ReplaceTarget() const { return replaceTarget_; }
  // The file the download writes while the old one stays: beside the target,
  // in the same folder.
  static std::u16string TemporaryTarget(const std::u16string& target);
  // Moves the complete temporary file over the target; false (and the
  // temporary file removed) when that fails.
  bool CommitTarget(const std::u16string& target);
  // Removes the temporary file of a failed download; the target is untouched.
  static void DiscardTemporary(const std::u16string& target);

  // The bound of the free-name search of policies 0 and 3.
  static constexpr int kMaxFreeNameCandidates = 9999;

  // ---- services of protocols over the session's host connection -----------------
  // Reads from the host connection into the buffer from `position` on;
  // `position` grows by the bytes read. The kernel's code.
  virtual int32_t ReadBlock(std::string& buffer, size_t& position);
  virtual bool KeepWaiting() const { return true; }
  // The session's message pump, at most every 300 ms.
  void Pump();
  // ReadBlock until bytes arrive: 0, TE_TIMEOUT after `seconds` without
  // any, or the kernel's failure.
  int32_t ReadWithTimeout(std::string& buffer, uint32_t seconds, size_t& position);
  // Writes all of the data to the host connection (as a packet or a
  // block); a failed write or one slower than `seconds` per piece cancels
  // the transfer. The last code.
  int32_t OutputToComms(std::string_view data, uint32_t seconds, bool packet);
  // The transfer's summary through LogLine.
  void LogSummary();
  // A line of the protocol's trace file, with the seconds since its first
  // line; nothing while tracing is off, and nothing again once the file
  // could not be opened. Tracing starts off.
  void TraceLine(std::string_view text);
  void TraceHexDump(std::string_view label, std::string_view data);
  void SetTracing(bool on, int32_t level) {
    traceOn_ = on;
    traceLevel_ = level;
  }
  // The trace file: "ft.log" in the log directory.
  const std::u16string& TraceFile() const { return traceFile_; }

  // ---- the counters of the summary ------------------------------------------------
  uint64_t BytesDone() const { return bytesDone_; }
  void SetPercentDone(uint64_t n);
  void ResetFileCounters();
  void ResetBatchCounters();
  void AddFileToBatch();

 protected:
  int32_t status = 0;

 private:
  // The first name + "." + N (N from 1) that no file has; empty when all
  // candidates are taken.
  static std::u16string FreeName(const std::u16string& name);

  std::set<XferMonitor*> monitors_;
  TFtSession& session_;
  XferFileStats* currentFile_ = nullptr;
  uint32_t throughput_ = 0;
  bool traceFailed_ = false;
  bool traceOff_ = false;
  bool traceOn_ = false;
  int32_t traceLevel_ = 0;
  uint64_t traceClockBase_ = 0;
  uint64_t nextPump_ = 0;
  std::u16string traceFile_;
  uint64_t fileCounters_[4] = {};
  uint64_t batchCounters_[4] = {};
  uint64_t bytesDone_ = 0;
  uint64_t furtherCounters_[5] = {};
  bool replaceTarget_ = false;
  std::time_t startTime_;
};

}  // namespace ql::xfer
