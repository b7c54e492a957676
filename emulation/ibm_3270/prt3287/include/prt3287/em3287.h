// The 3287 printer's emulation object: the 3270 engine with the printer's
// profile, the packet entry that assembles the comms module's packets into
// records with their indicator headers, the SNA indicators and messages,
// the flush countdown that ends an idle job, and the periodic work (the
// activity mark of the status screen, the countdowns, the outbound queue).
//
// Em3287 carries the emulation; Em3287Ex is the class the module's
// descriptor creates.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <thread>
#include <vector>

#include "api/cellattr.h"
#include "api/screenrecords.h"
#include "framework/intervaltimer.h"
#include "framework/intervaltimersink.h"
#include "ibm3270/engine.h"
#include "prt3287/outboundqueue.h"

namespace ql::ibm3270 {

// The configured values the printer's own code reads.
struct Prt3287Settings {
  // Seconds without data after which an open job ends; 0: never.
  int32_t timeOut = 0;
  // Start in SCS data.
  bool scsMode = false;
  bool doDebug = false;
};

class Em3287 : public Engine, public TIntervalTimerSink {
 public:
  // A record grows to this many elements; a longer one is dropped at its end.
  static constexpr size_t kMaxRecordElements = size_t{1} << 20;
  // Flag-3 packets are read up to this many elements.
  static constexpr size_t kMaxMessageElements = 128;
  // The indicator header: 0xFF, the indicator (16 bits, low byte first), one
  // byte.
  static constexpr uint16_t kHeaderMark = 0xFF;
  static constexpr size_t kHeaderElements = 4;
  // The status screen.
  static constexpr int32_t kStatusRows = 14;
  static constexpr int32_t kStatusColumns = 80;
  static constexpr int32_t kMarkRow = 12;
  static constexpr int32_t kMarkColumn = 19;
  static constexpr uint32_t kMarkIntervalMs = 250;
  static constexpr int32_t kCommsRow = 13;
  static constexpr int32_t kCommsColumn = 17;
  static constexpr int32_t kCommsCells = 30;
  static constexpr int32_t kFlushRow = 12;
  static constexpr int32_t kFlushColumn = 61;
  static constexpr int32_t kCountdownColumn = 70;
  static constexpr int32_t kReadyRow = 12;
  static constexpr int32_t kReadyColumn = 30;
  static constexpr int32_t kReadyCells = 24;
  // A countdown that does not run.
  static constexpr int32_t kStopped = -1;

  explicit Em3287(EmulSession& session);
  ~Em3287() override;

  // ---- EmulWrapperBase ---------------------------------------------------------------
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3) override;
  void ClearScreen(uint64_t, uint64_t, uint64_t) override {}
  void Notify(int32_t) override {}
  void SetDefaults(uint64_t, uint64_t, uint64_t) override {}
  void Load(const char16_t*) override {}
  void AfterLoad(const char16_t*, uint64_t) override {}
  void Save(const char16_t*) override {}
  bool HasChanged() override { return false; }
  void Start() override;
  void Stop() override;
  int32_t FilterChar(char16_t, int32_t) override { return 0xFFFF; }
  int32_t TranslateOutChar(char16_t, int32_t) override { return 0xFFFF; }
  void PeriodicNotify(int32_t type, uint64_t value1, uint64_t value2) override;
  void ReceivePacket(const uint16_t* data, int32_t length, int32_t status) override { ProcessData(data, length, status); }
  int32_t Message(uint32_t id, WPARAM argument, void* record) override;

  // ---- module messages (modulemessages.cpp) ----------------------------------------
  // The module's handler table, entered into the session's at Start.
  void RegisterMessageHandlers();

  // ---- packet entry (packetentry.cpp) ------------------------------------------------
  void ProcessData(const uint16_t* elements, int32_t count, int32_t flag);
  // One whole record through the current receiver.
  void ProcessRecord(std::span<const uint16_t> record);
  void StartFlushTimer();
  // The one-second tick: the three countdowns go down.
  void OnTimer(TIntervalTimer* timer) override;
  void OnTimerTick();

  // ---- SNA indicators (snaindicators.cpp) --------------------------------------------
  // True lets the record's data be processed.
  bool SnaIndicator(uint16_t indicator);
  void CommsMessage(std::span<const uint16_t> elements);
  void BindIndicator(std::span<const uint16_t> elements);
  // The data mode the host announced: the receiver, the bound flag, the
  // job closed at a change inside a job.
  void SetDataMode(bool scs);
  void SelectReceiver(bool scs);
  void EndJob();
  void CloseJob();

  // ---- status screen (statusscreen.cpp) ----------------------------------------------
  // 30 cells of the comms line, blank-padded.
  void ShowCommsMessage(std::u16string_view text);
  void ShowReadyState();
  void ShowFlushCountdown();
  void ShowCountdown();
  void ClearCountdownArea();
  void AdvanceActivityMark();

  // ---- state ---------------------------------------------------------------------------
  Prt3287Settings& PrinterSettings() { return printer_; }
  OutboundQueue& Outbound() { return outbound_; }
  bool Connected() const { return connected_; }
  bool BoundToHost() const { return bound_; }
  bool JobOpen() const { return jobOpen_; }
  // A job begins when printable data reaches the page.
  void MarkJobOpen() { jobOpen_ = true; }
  int32_t FlushCountdown() const { return flushCountdown_; }
  int32_t AlarmCountdown() const { return alarmCountdown_; }
  void SetAlarmCountdown(int32_t seconds) { alarmCountdown_ = seconds; }
  bool HeaderSeen() const { return headerSeen_; }
  size_t BufferedElements() const { return buffer_.size(); }
  const CellAttr& MessageAttr() const { return messageAttr_; }
  CursorDetailsRecord CursorDetails() const {
    CursorDetailsRecord details{};
    Screen().ReadCursorDetails(details);
    return details;
  }

 private:
  void ResetState();
  void AppendToRecord(std::span<const uint16_t> elements);
  void EndRecord();
  void SendQueuedValue();
  void AssertOwningThread() const;

  Prt3287Settings printer_;
  OutboundQueue outbound_;
  std::vector<uint16_t> buffer_;
  bool overflow_ = false;
  bool headerSeen_ = false;
  bool ignoreNextRecord_ = false;
  bool cancelPrint_ = false;
  bool held_ = false;
  bool jobOpen_ = false;
  bool bound_ = false;
  bool connected_ = false;
  int32_t sessionMode_ = 0;
  int32_t jobCount_ = 0;
  int32_t announcedJobCount_ = -1;
  int32_t flushCountdown_ = kStopped;
  bool flushBlocked_ = false;
  int32_t alarmCountdown_ = kStopped;
  int32_t messageCountdown_ = kStopped;
  uint32_t lastMarkTick_ = 0;
  size_t nextMark_ = 0;
  CellAttr messageAttr_{0, 0, 15};
  CursorDetailsRecord cursor_{};
  std::unique_ptr<TIntervalTimer> timer_;
  std::thread::id owner_;
};

class Em3287Ex final : public Em3287 {
 public:
  explicit Em3287Ex(EmulSession& session) : Em3287(session) {}
};

}  // namespace ql::ibm3270
