// A session link for the display tests: records the events, module calls
// and errors the display sends, and answers with settings the test sets.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "api/eventflags.h"
#include "display/display.h"

namespace ql::display::test {

// One event as the display sent it. Only events queued with data fill the bytes, and those have an
// lParam of 0.
struct RaisedEvent {
  int32_t id;
  uint64_t wParam;
  uint64_t lParam;
  bool queued;
  std::vector<uint8_t> data;

  template <typename Record>
  Record As() const {
    // A record of another size comes back zeroed instead of being read past its end. The copy
    // works bytewise, so the record type must be trivially copyable.
    Record record{};
    if (data.size() == sizeof record) std::memcpy(&record, data.data(), sizeof record);
    return record;
  }
};

// Keeps what the display sends in plain public vectors, in the order of arrival, for a test to
// compare or clear. Answers come from public members that a test may change at any time, while the
// way clients are counted is fixed at construction.
class TestSession : public TDisplaySessionLink {
 public:
  // How the display finds an event's clients: from the live counts the
  // link gives, as the kernel's session does, or by asking the link.
  enum class ClientCounts { kGiven, kAsked };

  explicit TestSession(ClientCounts counts = ClientCounts::kGiven) : counts_(counts) {}

  // A client registers for the event, or the last one unregisters.
  void Listen(int32_t eventId) {
    // The set answers direct questions and the counter serves the live count, so both must change
    // together. The counter is 1 however often a test listens, and one StopListening undoes them
    // all. An id outside the array makes at() throw.
    listened_.insert(eventId);
    clientCounts_.at(static_cast<size_t>(eventId)).store(1, std::memory_order_relaxed);
  }
  void StopListening(int32_t eventId) {
    listened_.erase(eventId);
    clientCounts_.at(static_cast<size_t>(eventId)).store(0, std::memory_order_relaxed);
  }

  std::vector<RaisedEvent> events;
  // Grows only when the display asks through HasEventHandlers. Reading a live count leaves no
  // trace here.
  std::vector<int32_t> handlerQueries;
  bool emulationAllowsClear = true;
  int emulationClears = 0;
  struct CommsMessage {
    uint32_t message;
    WPARAM wParam;
    LPARAM lParam;
  };
  std::vector<CommsMessage> commsMessages;
  std::vector<int32_t> recordedStates;
  bool clearScreenBuffer = false;
  std::map<std::u16string, std::u16string> lineDrawOverrides;
  std::u16string userLocalConfigDir = u"/config/local";
  std::vector<std::pair<int32_t, std::u16string>> errors;

  bool HasEventHandlers(int32_t eventId) override {
    // The question is noted before it is answered, so a test can see that the display asked about
    // an event nobody listens to.
    handlerQueries.push_back(eventId);
    return listened_.count(eventId) > 0;
  }
  const std::atomic<uint32_t>* EventHandlerCount(int32_t eventId) override {
    // The range check comes first because the array access below does not check its index. A null
    // result means that no live count is available for this id.
    if (counts_ == ClientCounts::kAsked || eventId < 0 || eventId >= kEventIdLimit) return nullptr;
    // The pointer is good for the life of the session, and later calls to Listen and StopListening
    // show through it.
    return &clientCounts_[static_cast<size_t>(eventId)];
  }
  void FireEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) override {
    events.push_back({eventId, wParam, lParam, false, {}});
  }
  void QueueEvent(int32_t eventId, uint64_t wParam, uint64_t lParam) override {
    events.push_back({eventId, wParam, lParam, true, {}});
  }
  void QueueEventData(int32_t eventId, uint64_t wParam, const void* data, uint32_t length) override {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The bytes are copied, so the caller's record may go out of scope once this returns.
    events.push_back({eventId, wParam, 0, true, {bytes, bytes + length}});
  }
  // Merges into the newest queued entry when that is an image change, as
  // the session's queue does.
  void QueueImageChanged(const ImageChangeInfo& change, int32_t cols) override {
    // Only the newest entry is a candidate. Any other event in between keeps two image changes
    // apart, and so keeps their order towards that event.
    if (!events.empty() && events.back().id == NEV_IMAGECHANGED) {
      // The merge works on a copy that is written back only on success. If it is refused, the
      // queued entry stays as it was and the change is added as a new one.
      ImageChangeInfo queued = events.back().As<ImageChangeInfo>();
      if (ql::MergeImageChange(queued, change, cols)) {
        std::memcpy(events.back().data.data(), &queued, sizeof queued);
        return;
      }
    }
    QueueEventData(NEV_IMAGECHANGED, 0, &change, sizeof change);
  }
  bool EmulationEventFlag(int32_t flag) override { return flag == kEventFlagClearAllowed && emulationAllowsClear; }
  void EmulationClearScreen() override { ++emulationClears; }
  void SendCommsMessage(uint32_t message, WPARAM wParam, LPARAM lParam) override {
    commsMessages.push_back({message, wParam, lParam});
  }
  void RecordKeyboardState(int32_t state) override { recordedStates.push_back(state); }
  // Recorded selections: shape, row1, row2, col1, col2.
  std::vector<std::array<int32_t, 5>> recordedSelections;
  void RecordSelection(int32_t shape, int32_t row1, int32_t row2, int32_t col1, int32_t col2) override {
    recordedSelections.push_back({shape, row1, row2, col1, col2});
  }
  // The emulation module's answers by message; a message without one has no
  // answer, as without a message export.
  std::map<uint32_t, std::function<int32_t(WPARAM, void*)>> emulationAnswers;
  std::optional<int32_t> AskEmulation(uint32_t message, WPARAM wParam, void* record) override {
    const auto found = emulationAnswers.find(message);
    // No value differs from an answer of 0: the first means that nobody handled the message. A
    // function found here gets the caller's own record and may change it in place.
    if (found == emulationAnswers.end()) return std::nullopt;
    return found->second(wParam, record);
  }
  bool ClearScreenBuffer() override { return clearScreenBuffer; }
  std::u16string LineDrawOverride(std::u16string_view name) override {
    const auto found = lineDrawOverrides.find(std::u16string(name));
    // A name without an override gives an empty string, just as one overridden with an empty
    // string does.
    return found == lineDrawOverrides.end() ? std::u16string() : found->second;
  }
  std::u16string UserLocalConfigDir() override { return userLocalConfigDir; }
  void AddError(int32_t code, const std::u16string& text) override { errors.emplace_back(code, text); }
  TDebugLog* TraceLog() override { return nullptr; }

  std::vector<RaisedEvent> EventsOf(int32_t id) const {
    // The matches are copies in order of arrival, so they stay usable after a test clears the
    // events.
    std::vector<RaisedEvent> found;
    for (const RaisedEvent& event : events)
      if (event.id == id) found.push_back(event);
    return found;
  }

 private:
  // Decides whether EventHandlerCount hands out counters or makes the display ask.
  const ClientCounts counts_;
  std::set<int32_t> listened_;
  // The braces start every counter at zero, so no event has a client until a test listens.
  std::array<std::atomic<uint32_t>, kEventIdLimit> clientCounts_{};
};

// A view that writes every call it gets as a line.
class RecordingView : public TDisplayEventSink {
 public:
  // One line per call: the name, then each value after a space, as in "RegionChanged 24 0 24 0". A
  // call without values is the bare name.
  std::vector<std::string> calls;

  void OnConnectionState(int32_t state, uint8_t flag) override { Add("ConnectionState", {state, flag}); }
  void OnRegionChanged(int32_t row1, int32_t col1, int32_t row2, int32_t col2) override {
    Add("RegionChanged", {row1, col1, row2, col2});
  }
  void OnLinesChanged(int32_t top, int32_t bottom) override { Add("LinesChanged", {top, bottom}); }
  void OnCursorChanged() override { Add("CursorChanged", {}); }
  void OnRepaintAll() override { Add("RepaintAll", {}); }
  void OnCursorMoved(int32_t oldRow, int32_t oldCol, int32_t newRow, int32_t newCol) override {
    Add("CursorMoved", {oldRow, oldCol, newRow, newCol});
  }
  void OnStatusChanged() override { Add("StatusChanged", {}); }
  void OnColourTableChanged(uint64_t value1, uint64_t value2, uint64_t value3) override {
    // Values in a braced list may not narrow, so the unsigned ones are cast. One above the signed
    // 64-bit range is written as a negative number.
    Add("ColourTableChanged",
        {static_cast<int64_t>(value1), static_cast<int64_t>(value2), static_cast<int64_t>(value3)});
  }
  void OnScreenSizeChanged() override { Add("ScreenSizeChanged", {}); }
  void OnHistoryReset() override { Add("HistoryReset", {}); }
  void OnLayoutChanged() override { Add("LayoutChanged", {}); }
  void OnUpdatePending() override { Add("UpdatePending", {}); }
  // The flag is written as a number, giving "HostBlock 1" at the start and "HostBlock 0" at the
  // end.
  void OnHostBlock(bool starting) override { Add("HostBlock", {starting}); }
  void OnScroll(int32_t kind, int32_t row, int32_t col, int32_t flag) override {
    Add("Scroll", {kind, row, col, flag});
  }

  // Compares only the start of each line, so calls match whatever their values are. A shortened
  // name such as "Cursor" would count both CursorChanged and CursorMoved.
  size_t Count(const std::string& name) const {
    size_t n = 0;
    for (const std::string& call : calls)
      if (call.rfind(name, 0) == 0) ++n;
    return n;
  }

 private:
  void Add(const std::string& name, std::initializer_list<int64_t> values) {
    std::string line = name;
    for (int64_t value : values) line += " " + std::to_string(value);
    calls.push_back(line);
  }
};

}  // namespace ql::display::test
