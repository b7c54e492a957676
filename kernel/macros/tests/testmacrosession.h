// A session link for the runner tests: it writes every call the runner
// makes into a journal of short lines and answers with values the test
// sets. The runner's work outside the session (the emulation, the comms
// module, the display, programs) is seen through the journal.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/events.h"
#include "macros/macrosession.h"
#include "text/utf16.h"

namespace ql::macros::test {

// The third argument of QueueEvent is not kept, so tests can't check it.
struct QueuedEvent {
  int32_t id;
  uint64_t wParam;
};

// The text is held as UTF-8, and a null text is stored as an empty one. The integer that comes
// with an error is dropped.
struct PostedError {
  int32_t level;
  int32_t code;
  std::string text;
};

// Most calls are written down before they are answered, so the journal shows their order. Calls
// that write no line, such as CancelSelection, LastMouseCell and HotspotURL, go unnoticed by a
// test that compares journals.
class TestMacroSession : public TMacroSessionLink {
 public:
  std::vector<std::string> journal;
  // Take leaves events and errors alone; a test that loops over cases clears them itself.
  std::vector<QueuedEvent> events;
  std::vector<PostedError> errors;

  // Answers.
  bool acceptKeyStrings = true;
  int32_t connectResult = 0;
  int32_t disconnectResult = 0;
  int32_t pasteResult = 0;
  int32_t findResult = 0;
  // Answers of the next searches, before findResult.
  std::deque<int32_t> findResults;
  int32_t clearResult = 0;
  int32_t setPropertyResult = 0;
  // Shared by StartProgram and RunCommandLine.
  int32_t programResult = 0;
  // Goes into the record's response field, not into the return value of QueryUser.
  int32_t queryResponse = 1;
  MacroCell mouse;
  std::u16string hotspot;
  // A name that is absent here is answered with no value, which differs from a variable that holds
  // empty text.
  std::map<std::u16string, std::u16string> variables;
  // The two flags hold the last value the runner set; their changes are not written to the
  // journal.
  bool disconnectMacroRunning = false;
  bool shutdownMacroRunning = false;
  // Runs inside QueryUser, as a message loop would run other work.
  std::function<void()> duringQuery;

  // The journal's lines since the last call, which empties it.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // The wParams of the queued NEV_MACRO events.
  std::vector<uint64_t> MacroEvents() const {
    // Reads without removing, so a second call returns the same events again.
    std::vector<uint64_t> out;
    for (const QueuedEvent& e : events)
      if (e.id == NEV_MACRO) out.push_back(e.wParam);
    return out;
  }

  bool SendKeyString(std::u16string_view text, uint32_t tag) override {
    // A refused attempt is written down too, which lets a test count the retries. Accepted text ab
    // with tag 9 gives "keys ab #9".
    Log("keys " + U8(text) + Tag(tag) + (acceptKeyStrings ? "" : " refused"));
    return acceptKeyStrings;
  }
  void SendKeyByName(std::u16string_view name, uint32_t tag) override { Log("key " + U8(name) + Tag(tag)); }
  void CancelSelection() override {}
  MacroCell LastMouseCell() override { return mouse; }
  void CursorToMouse(int32_t button) override { Log("cursor to mouse " + std::to_string(button)); }
  int32_t CommConnect() override { return Logged("connect", connectResult); }
  int32_t CommDisconnect() override { return Logged("disconnect", disconnectResult); }
  int32_t CommBreak() override { return Logged("break", 0); }
  int32_t CommUnlockFlow() override { return Logged("unlock flow", 0); }
  int32_t FindText(std::u16string_view text) override {
    // The queued answers go first: with 0, 0 and 1 in findResults, the fourth search falls back to
    // findResult.
    int32_t result = findResult;
    if (!findResults.empty()) {
      result = findResults.front();
      findResults.pop_front();
    }
    return Logged("find " + U8(text), result);
  }
  int32_t ClearDisplay(uint32_t flags) override { return Logged("clear " + std::to_string(flags), clearResult); }
  void SelectDisplay(int32_t flags) override { Log("select " + std::to_string(flags)); }
  void ScrollDisplay(int32_t kind) override { Log("scroll " + std::to_string(kind)); }
  int32_t EmReset(uint64_t data) override { return Logged("em reset " + std::to_string(data), 0); }
  int32_t EmPasteUndo() override { return Logged("paste undo", 0); }
  int32_t ClipboardCopy() override { return Logged("copy", 0); }
  int32_t ClipboardCut() override { return Logged("cut", 0); }
  int32_t ClipboardPaste() override { return Logged("paste", pasteResult); }
  int32_t QueryUser(QueryUserRecord* record) override {
    // The line is written before duringQuery runs, so whatever the nested work logs comes after
    // the question.
    Log("ask " + U8(record->text) + " / " + U8(record->caption) + " flags " + std::to_string(record->flags) +
        " size " + std::to_string(record->Size));
    if (duringQuery) duringQuery();
    // The response is filled in after the nested work, as a user would answer once other messages
    // had been handled. The record therefore has to stay valid throughout the callback.
    record->response = queryResponse;
    return 0;
  }
  int32_t SetPropertyText(std::u16string_view name, std::u16string_view value) override {
    return Logged("set " + U8(name) + "=" + U8(value), setPropertyResult);
  }
  std::optional<std::u16string> UserVariableText(std::u16string_view name) override {
    Log("user variable " + U8(name));
    const auto found = variables.find(std::u16string(name));
    if (found == variables.end()) return std::nullopt;
    return found->second;
  }
  void ReloadConfiguration() override { Log("reload"); }
  int32_t RunScriptFile(std::string_view fileName, std::string_view arguments, int32_t kind) override {
    return Logged("script [" + std::string(fileName) + "] [" + std::string(arguments) + "] kind " +
                      std::to_string(kind),
                  0);
  }
  std::u16string HotspotURL() override { return hotspot; }
  int64_t ProcessMessage(uint32_t id, WPARAM wParam, LPARAM lParam) override {
    std::string line = "message " + std::to_string(id) + " " + std::to_string(wParam);
    // A nonzero lParam is taken as the address of a record, and its first 32-bit integer is
    // logged. Passing a plain number here would read from a wild address.
    if (lParam) line += " record " + std::to_string(*reinterpret_cast<const int32_t*>(lParam));
    return Logged(line, 0);
  }
  void SetDisconnectMacroRunning(bool running) override { disconnectMacroRunning = running; }
  void SetShutdownMacroRunning(bool running) override { shutdownMacroRunning = running; }
  void OpenDocument(std::u16string_view target) override { Log("open " + U8(target)); }
  int32_t StartProgram(std::u16string_view program, std::u16string_view parameters) override {
    return Logged("start [" + U8(program) + "] [" + U8(parameters) + "]", programResult);
  }
  int32_t RunCommandLine(std::u16string_view commandLine) override {
    return Logged("command [" + U8(commandLine) + "]", programResult);
  }
  void QueueEvent(int32_t eventId, uint64_t wParam, uint64_t /*lParam*/) override {
    events.push_back({eventId, wParam});
    // Application messages also go into the journal, so their place among the other calls can be
    // checked. Other events stay out of it, which keeps the macro's start and end from appearing
    // in each expected journal.
    if (eventId == NEV_APPMSG) Log("app message " + std::to_string(wParam));
  }
  void PostError(int32_t level, int32_t code, const char16_t* text, int32_t /*integer*/) override {
    errors.push_back({level, code, U8(text ? text : u"")});
  }
  TDebugLog* TraceLog() override { return nullptr; }

 private:
  static std::string U8(std::u16string_view text) { return ql::Utf16ToUtf8(text); }
  // Tag 0 leaves no suffix, so expected lines for untagged text stay short.
  static std::string Tag(uint32_t tag) { return tag == 0 ? "" : " #" + std::to_string(tag); }
  void Log(std::string line) { journal.push_back(std::move(line)); }
  // Writes the line and passes the prepared answer through, so an override can do both in one
  // return statement.
  int32_t Logged(std::string line, int32_t result) {
    Log(std::move(line));
    return result;
  }
};

}  // namespace ql::macros::test
