// The emulation base's record of one kernel session: its pointer is the
// handle of the Em* exports. It owns the session's emulation object and
// kernel binding and offers the emulation every base service: the host-data
// parser, key handling, character maps, the send path, profile access and
// the module messages.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsessionproperties.h"
#include "emulbase/keymap.h"
#include "emulbase/keys.h"
#include "emulbase/moduledescriptor.h"
#include "emulbase/sequencecollector.h"
#include "emulbase/tabstops.h"
#include "framework/messagehandlers.h"
#include "framework/moduledefs.h"
#include "framework/propertysetlist.h"
#include "kernelbinding/kernelinterface.h"

namespace ql {

class ApmService;
class EmulModule;
class TDebugLog;
class Utf8Decoder;

// A code-pair table: count entries of {code, value}.
struct CodePair {
  int16_t code;
  int16_t value;
};
struct CodePairTable {
  int16_t count;
  const CodePair* entries;
};
// The value of the first entry with the code; 0 when none.
int16_t LookupCodePair(const CodePairTable& table, int16_t code);

class EmulSession final : public ql::TraceLogOwner {
 public:
  // Where a character sent to the host comes from.
  static constexpr int32_t kSourceTyped = 0;
  static constexpr int32_t kSourceKeyCharacter = 1;
  static constexpr int32_t kSourceKeyString = 2;
  static constexpr int32_t kSourceAnswer = 3;
  // Where an input character came from.
  static constexpr int32_t kInputFromHook = 3;
  static constexpr int32_t kInputFromHost = 4;
  static constexpr int32_t kInputFromQueue = 5;

  static constexpr size_t kWorkAreaBytes = 26416;
  static constexpr size_t kTextRunUnits = 4001;
  // The input queue takes the local echo of typed text, so it holds a whole
  // pasted line (one unit stays free).
  static constexpr size_t kInputQueueUnits = 4096;
  static constexpr size_t kKeyBufferUnits = 80;
  static constexpr size_t kKeyTextUnits = 1024;
  static constexpr size_t kNumberUnits = 50;

  // Parser hooks. The deferred hooks run once at the start of the next
  // EmDisplayStr (the data hook only while no output is pending); the
  // next-character hook takes the next character instead of the parser; the
  // input source supplies characters before the host's (0xFFFF: none); the
  // dispatch hooks run around every control function.
  using DeferredDataHook = void (*)(EmulSession& session, const uint8_t* data, uint32_t length, uint64_t extra);
  using DeferredHook = void (*)(EmulSession& session);
  using NextCharHook = void (*)(EmulSession& session, uint8_t character);
  using InputSourceHook = uint16_t (*)(EmulSession& session);
  using BeforeDispatchHook = void (*)(EmulSession& session, uint16_t handler);
  using AfterDispatchHook = void (*)(EmulSession& session);
  // Third stage of module messages; TE_UNKNOWN_MSG passes the message on.
  using MessageHook = int32_t (*)(EmulSession& session, uint32_t id, WPARAM argument, void* record);
  // What a table does with a sequence it does not know, instead of showing
  // it as text (in kSequenceModeRestart, where nothing is shown, it is told
  // of the dropped sequence and the character that broke it).
  using UnmatchedSequenceHandler = void (*)(EmulSession& session, const char16_t* characters, int32_t count);

  EmulSession(EmulModule& module, std::unique_ptr<TKernelInterface> kernel);
  ~EmulSession();
  EmulSession(const EmulSession&) = delete;
  EmulSession& operator=(const EmulSession&) = delete;

  // ---- the bodies of the Em* exports ----------------------------------
  int32_t Open();
  void Close();
  int32_t Load(const char16_t* configFile, uint64_t value1, uint64_t value2);
  int32_t Save(const char16_t* configFile);
  void SetDefaults(uint64_t value1, uint64_t value2, uint64_t value3);
  bool HasChanged();
  bool OkToConnect();
  void Notify(int32_t type, uint64_t value1, uint64_t value2);
  void Reset(uint64_t value1, uint64_t value2, uint64_t value3);
  void ClearScreen(uint64_t value1, uint64_t value2, uint64_t value3);
  // Answers the number of host bytes taken.
  int32_t DisplayString(const uint8_t* data, uint32_t length, uint64_t extra);
  int32_t ReceivePacket(const uint8_t* data, uint32_t length, int32_t status);
  // Whether the key was used.
  bool KeybPress(const PcKeyEvent& event, uint32_t flags);
  void VirtualKey(int32_t key, uint32_t flags);
  void KeybString(const char16_t* characters, uint32_t count, uint32_t flags);
  uint64_t KeyMapRequest(int32_t request, int64_t argument, void* pointer);
  int32_t Message(uint32_t id, WPARAM argument, void* record);

  // ---- identity ---------------------------------------------------------
  EmulModule& Module() const { return module_; }
  const ql::EmModuleDescriptor& Descriptor() const { return descriptor_; }
  const char16_t* ModuleWord() const { return descriptor_.ModuleName; }
  // Null when the module's factory failed.
  EmulWrapperBase* Emulation() const { return emulation_.get(); }
  TDebugLog* TraceLog() override;

  // ---- the kernel -------------------------------------------------------
  const TKernelInterface& Kernel() const { return *kernel_; }
  void* KernelSession() const { return kernel_->KernelSession(); }
  // Sets a kernel emulation event flag; event 2 also sets the host-input
  // flag. The previous value, 1 when the kernel lacks the callback.
  int32_t EventEnable(uint32_t event, int32_t on);
  // A kernel message; 1 when the kernel lacks ExpQuillonMsg.
  int32_t KernelMessage(uint32_t id, WPARAM argument, LPARAM record);
  // A message to the session's comms module; 1 when the kernel lacks
  // ExpCommsMsg.
  int32_t CommsMessage(uint32_t id, WPARAM argument, LPARAM record);
  // The screen's new size, which the kernel passes on to the comms module
  // as the window size (index 0; the 3270 also sizes its operator row).
  int32_t SendScreenSize(int32_t rows, int32_t columns, WPARAM index = 0);
  int32_t KernelMessage66(uint8_t value);
  int32_t KernelMessage67(uint8_t value);
  // Profile access through the kernel. Characters read; the value; nonzero
  // on success; 0 for each when the kernel refuses or lacks the callback.
  int32_t ReadProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                            char16_t* buffer, uint32_t size, const char16_t* file);
  int32_t ReadProfileInt(const char16_t* section, const char16_t* key, int32_t defaultValue, const char16_t* file);
  uint8_t WriteProfileString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* file);
  // The user's answer (kAnswerOk, kAnswerCancel, kAnswerYes, kAnswerNo), 0
  // when unanswered.
  int32_t QueryUser(const char16_t* text, const char16_t* caption, uint32_t flags);
  // The kernel's default file names as of the last load or save.
  const ModuleDefs& Defs() const { return *defs_; }
  // The character-map file of the kernel's emulation defaults.
  std::u16string CharMapFilePath();

  // ---- host-data parser -------------------------------------------------
  // Installs another text-run buffer; null restores the session's own.
  void SetTextBuffer(char16_t* buffer, uint32_t capacity);
  // Whether the text WriteText was given is the run the session is
  // handing over and each of its characters lies in 0x20 to 0x7E, as the
  // session saw while it took them: the module need not test them again.
  // False for any other text.
  bool IsPrintableAsciiRun(const char16_t* text, int32_t count) const {
    return asciiRun_ && text == asciiRun_ && count == asciiRunLength_;
  }
  void SetDeferredDataHook(DeferredDataHook hook);
  void SetDeferredHook(DeferredHook hook);
  void SetNextCharHook(NextCharHook hook) {
    nextCharHook_ = hook;
    ++inputChanges_;
  }
  void SetInputSourceHook(InputSourceHook hook);
  void SetBeforeDispatchHook(BeforeDispatchHook hook) {
    beforeDispatchHook_ = hook;
    RefreshDispatch();
  }
  void SetAfterDispatchHook(AfterDispatchHook hook) {
    afterDispatchHook_ = hook;
    RefreshDispatch();
  }
  void SetMessageHook(MessageHook hook) { messageHook_ = hook; }
  // Queues a character to be processed like host data before further host
  // bytes (local echo, a character to process again): TE_OK, or TE_FAIL
  // (traced) when the queue is full.
  int32_t QueueInputChar(char16_t character);
  // The characters waiting in the input queue processed now, as the next
  // EmDisplayStr would before host data: a key that acts on the screen
  // itself first lets the text typed before it land. Outside the parser's
  // own steps only (a key, the end of host data).
  void TakeQueuedInput();
  // Makes table n current and resets the collector; other n do nothing.
  int32_t SelectSequenceTable(int32_t table);
  int32_t CurrentSequenceTable() const { return currentTable_; }
  // 0 to 5: what a character that does not fit a sequence does (see
  // CollectSequence).
  void SetSequenceMode(int32_t mode) { collector_.SetMode(mode); }
  int32_t GetSequenceMode() const { return collector_.Mode(); }
  // Entries first to last of the table's printable characters take the
  // value; characters that start a sequence stay unprintable.
  void SetPrintableRange(int32_t table, int32_t first, int32_t last, uint8_t value);
  // Entries first to last of the table print even where a sequence of the
  // table starts with them (shown true), or go back to the rule above: a
  // character set that takes over codes the same table otherwise reads as
  // controls. The codes' printable values are set by SetPrintableRange.
  void SetPrintableOverSequences(int32_t table, int32_t first, int32_t last, bool shown);
  void RefreshPrintable(int32_t table);
  const ql::PrintableTable* PrintableTable(int32_t table) const;
  void SetUnmatchedSequenceHandler(int32_t table, UnmatchedSequenceHandler handler);
  // The control function of handler n, with the dispatch hooks around it,
  // for the sequence the walk collected.
  void CallHandler(uint16_t handler) {
    if (handler >= directHandlers_) {
      CallHookedHandler(handler);
      return;
    }
    dispatch_[handler](*emulation_, collector_.WalkedParameters());
  }
  // Whether a control sequence is being collected; ending it unfinished
  // (what it collected is dropped).
  bool CollectingSequence() const { return collector_.Collecting(); }
  void AbortSequence() { collector_.Reset(); }
  // The sequence being collected: its characters and its parameters so
  // far, the record a control function is called with.
  std::u16string_view CollectedSequence() const { return collector_.Sequence(); }
  const ControlParameters& CollectedParameters() const { return collector_.Parameters(); }
  // The host data after the current character (a control function may look
  // ahead, not consume) and where the character came from.
  const uint8_t* HostDataPosition() const { return hostData_; }
  uint32_t HostDataRemaining() const { return hostRemaining_; }
  // Whether host data is being taken: what a module draws for every move
  // (a position indicator) may wait for EndOfHostData, which follows.
  bool InHostData() const { return hostDataDepth_ > 0; }
  int32_t InputKind() const { return inputKind_; }
  // The characters the emulation's FilterChar is known to pass unchanged
  // (entry c nonzero), which the parser then does not hand to it; null
  // hands it every character. The table must live while it is installed.
  void SetFilterPassTable(const ql::PrintableTable* table) {
    filterPasses_ = table;
    RefreshRunBytes();
  }
  // The installed pass table's entries have changed.
  void FilterPassTableChanged() { RefreshRunBytes(); }
  // Host bytes arrive as UTF-8.
  void SetUtf8Input(bool on) {
    utf8Input_ = on;
    RefreshRunBytes();
  }
  bool Utf8Input() const { return utf8Input_; }

  // ---- keys -------------------------------------------------------------
  void SendKey(int32_t key);
  // The session's string of the key, else (with defaults) the first in the
  // enabled default tables; none when neither has one.
  std::optional<std::u16string_view> GetKeyString(int32_t key, bool useDefaults);
  // Defines the session's string of a key from key-text notation: the text
  // up to its count or a NUL before it, "%x" followed by hex digits
  // becoming "\x" escapes.
  void SetKeyString(int32_t key, const char16_t* text, int32_t count);
  // Defines the session's string of a key as the host sent it: every unit
  // kept, "%" and NUL among them.
  void StoreKeyString(int32_t key, const char16_t* text, int32_t count);
  void AddKeyString(int32_t key, const char16_t* text, int32_t count);
  void RemoveKeyString(int32_t key);
  void ClearKeyStrings() { keyStrings_.Clear(); }
  // Key presses are not handled while suspended; a new session, or the
  // emulation's own reset, resumes them.
  void SuspendKeyHandling() { keysSuspended_ = 1; }
  void ResumeKeyHandling() { keysSuspended_ = 0; }
  EmulKeyMap& KeyMap() { return *keyMap_; }
  void LoadKeyMap(const char16_t* keyboardFile);
  void SaveKeyMap(const char16_t* keyboardFile);
  void ResetKeyMap();
  uint32_t LastKeyFlags() const { return lastKeyFlags_; }
  uint32_t LastTextFlags() const { return lastTextFlags_; }
  void SetShiftMask(uint32_t mask) { shiftMask_ = mask; }

  // ---- character maps ---------------------------------------------------
  void LoadCharMaps(const char16_t* word, std::span<TEmCharMap* const> maps, const char16_t* file,
                    const char16_t* setName);
  void LoadToHostMap(const char16_t* file, const char16_t* section);
  uint16_t MapToHost(uint16_t code) const { return toHost_.Map(code); }
  void MergeToHost(const TWideCharMap& map, int32_t offset, bool clearFirst);
  void ReadCharMapSetNames(const char16_t* file, std::vector<std::u16string>& names);
  void ReloadCharMaps();
  TWideCharMap& ToHostMap() { return toHost_; }
  // The character-map set (language) whose maps are loaded and reloaded.
  const std::u16string& CharMapSet() const { return charMapSet_; }
  void SetCharMapSet(std::u16string set) { charMapSet_ = std::move(set); }
  const std::vector<std::u16string>& CharMapSetNames() const { return charMapSetNames_; }

  // ---- the display map --------------------------------------------------
  // The host codes 0 to 255 as the screen shows them. With `replace` the
  // map is the identity first; then the set's codes are laid over it from
  // `base` + the set's first code on (codes past 255 are left out).
  void SelectCharMap(const TWideCharMap& set, uint16_t base, bool replace);
  // The character a host code shows, 0 when it shows nothing; a code above
  // 255 shows as itself.
  char16_t TranslateChar(char16_t code) const { return code < displayMap_.size() ? displayMap_[code] : code; }
  // One code shown otherwise than its set shows it, until the next select.
  void SetDisplayChar(uint8_t code, char16_t image) {
    displayMap_[code] = image;
    NoteDisplayMap();
  }
  // Whether the map shows each of 0x20 to 0x7E as itself: a run of only
  // those is then shown as it came, without a look-up a character.
  bool DisplayMapKeepsAscii() const { return displayKeepsAscii_; }
  // Changes at every change of the map: a module that keeps a table made
  // from it knows when to make it again.
  uint32_t DisplayMapVersion() const { return displayMapVersion_; }

  // ---- send path --------------------------------------------------------
  // Each answers the kernel's ExpSendData result: TE_OK sent, TE_QUEUED
  // queued, TE_BUFFERFULL queue full, TE_COMMS_NOTCONNECTED not connected,
  // TE_FAIL refused; TE_OK for nothing to send, 1 when the kernel lacks the
  // callback.
  int32_t SendString(const char16_t* text, int32_t source);
  int32_t SendChars(const char16_t* characters, size_t count, int32_t source);
  int32_t SendChar(char16_t character, int32_t source) { return SendChars(&character, 1, source); }
  // The low byte of each unit, untranslated.
  int32_t SendRaw(const char16_t* units, size_t count, int32_t source);
  int32_t SendRawChar(char16_t unit, int32_t source) { return SendRaw(&unit, 1, source); }
  int32_t SendBytes(const uint8_t* bytes, size_t count, int32_t source);
  void SendBreak(uint64_t value1, uint64_t value2);
  void Beep();
  // The character of a screen cell, 0 when unreadable.
  char16_t ReadChar(int32_t row, int32_t column);
  // The attribute of a screen cell (flags 0, colours 0 and 15 when
  // unreadable), stored in and answering `cell`.
  CellAttr* ReadCell(CellAttr* cell, int32_t row, int32_t column);
  // Digits of the value in base 2 to 36, at least minDigits of the last
  // four positions, in the session's number buffer (reused by every call).
  const char16_t* FormatNumber(uint32_t value, uint32_t base, int32_t minDigits);
  TabStops& Tabs() { return *tabs_; }
  uint16_t XoffChar() const { return static_cast<uint16_t>(sessionProperties_.XOFFChar); }
  uint16_t XonChar() const { return static_cast<uint16_t>(sessionProperties_.XONChar); }
  bool XoffSent() const { return xoffSent_; }
  bool OutputPending() const { return outputPending_; }
  bool TypedTextWaiting() const { return typedTextWaiting_; }
  bool HostInputEnabled() const { return hostInput_ != 0; }

  // ---- messages and session state ---------------------------------------
  TMessageHandlers& MessageHandlers() { return *messageHandlers_; }
  TPropertySetList& PropertySets() { return propertySets_; }
  void SetMessageText(std::u16string text) { messageText_ = std::move(text); }
  const std::u16string& MessageText() const { return messageText_; }
  uint8_t* WorkArea() { return workArea_.get(); }
  uint8_t* OneByteBlock() { return oneByte_.get(); }
  ApmService& AuxiliaryPrinter() { return *printer_; }

 private:
  // Start-up and its parts.
  void StartEmulation();
  void InitKeyHandling();
  void ResetParser();
  void InitCollector();
  // Re-reads the kernel's default file names.
  void RefreshDefs(uint64_t value1, uint64_t value2);
  void LoadSessionProperties(const char16_t* file);
  void SaveSessionProperties(const char16_t* file);
  // Brings DisplayMapKeepsAscii up to date after the map changed.
  void NoteDisplayMap();

  // Parser.
  // Nothing but the host supplies characters or takes the next one: no
  // input source, no queued character, no next-character hook, and host
  // input on. Host bytes may then go straight to text runs and sequences.
  bool HostBytesOnly() const { return !inputSourceHook_ && QueueEmpty() && !nextCharHook_ && hostInput_; }
  uint16_t NextInputChar();
  bool TakeHostBytes();
  bool TakeTextRun();
  void TakeChar(uint16_t c);
  // Recomputes runBytes_, hostPasses_ and filterSeesAll_ after a change to
  // what decides them.
  void RefreshRunBytes();
  bool IsPrintable(char16_t c) const {
    if (c > 0xFF) return true;
    if (utf8Input_ && (c & 0x80)) return true;
    return currentPrintable_ && (*currentPrintable_)[c];
  }
  // A run holds the characters of one source: the emulation tells the
  // host's text from local input by it.
  void AppendToRun(char16_t c) {
    if (runLength_ > 0 && runKind_ != inputKind_) FlushRun();
    runKind_ = inputKind_;
    runOutsideAscii_ |= static_cast<char16_t>(c - 0x20) > 0x5E;
    run_[runLength_++] = c;
    if (runLength_ >= runCapacity_ - 1) FlushRun();
  }
  void FlushRun();
  void CollectSequence(char16_t c);
  void EndStep(char16_t c) {
    const uint32_t list = collector_.ListIndex();
    if (list < ql::kSeqHandlerBase) return;
    if (list == ql::kSeqNoContinuation) {
      EndSequence(c);
      return;
    }
    // A complete sequence, the common end: its control function, then the
    // next sequence from the root unless the function began another.
    CallHandler(static_cast<uint16_t>(list - ql::kSeqHandlerBase));
    if (collector_.ListIndex() >= ql::kSeqHandlerBase) collector_.Reset();
  }
  // The control function of the sequence the collector took whole, then
  // the root again.
  void CallTakenHandler() {
    const auto handler = static_cast<uint16_t>(collector_.ListIndex() - ql::kSeqHandlerBase);
    if (handler < directHandlers_)
      dispatch_[handler](*emulation_, collector_.TakenParameters());
    else
      CallHookedHandler(handler);
    collector_.EndTaken();
  }
  // CallHandler with either dispatch hook, without an emulation or with a
  // handler the module lacks.
  void CallHookedHandler(uint16_t handler);
  // Recomputes directHandlers_ after a change to the hooks or the emulation.
  void RefreshDispatch() {
    const bool direct = !beforeDispatchHook_ && !afterDispatchHook_ && emulation_;
    directHandlers_ = direct ? static_cast<uint32_t>(dispatch_.size()) : 0;
  }
  void EndSequence(char16_t c);
  void HandleBrokenSequence(char16_t c);
  void UnmatchedSequence(const char16_t* characters, size_t count);
  // The current table's handler of unmatched sequences, null when none.
  UnmatchedSequenceHandler UnmatchedHandler() const;
  void UpdatePollEvent();
  bool QueueEmpty() const { return queueRead_ == queueWrite_; }

  // Keys.
  void ConvertKeyText(const char16_t* text, int32_t count);

  // Messages.
  int32_t BaseMessage(uint32_t id, WPARAM argument, void* record);
  // The allowed values of the character-map properties, from the maps and
  // sets loaded.
  void RefreshValueLists();
  int32_t CharMapXml(void* record);
  int32_t DeleteCharMapSet(const char16_t* name);
  int32_t CreateCharMapSet(void* record);
  static LRESULT ReadModuleSection(void* owner, WPARAM argument, void* record);
  static LRESULT SelectCharMapSet(void* owner, WPARAM argument, void* record);

  EmulModule& module_;
  const ql::EmModuleDescriptor& descriptor_;
  // The base's own keys of the configuration file.
  TEmulSessionProperties sessionProperties_;
  std::unique_ptr<TKernelInterface> kernel_;
  std::unique_ptr<EmulWrapperBase> emulation_;
  std::unique_ptr<TMessageHandlers> messageHandlers_;
  std::unique_ptr<uint8_t[]> workArea_;
  std::unique_ptr<uint8_t> oneByte_;
  std::unique_ptr<ApmService> printer_;
  std::unique_ptr<ModuleDefs> defs_;
  TPropertySetList propertySets_;
  std::u16string messageText_;

  // Host-data parser.
  std::array<char16_t, kTextRunUnits> ownRun_{};
  char16_t* run_ = ownRun_.data();
  uint32_t runCapacity_ = kTextRunUnits;
  uint32_t runLength_ = 0;
  // Where the run's characters came from (an InputKind).
  int32_t runKind_ = 0;
  // A character of the run may lie outside 0x20 to 0x7E.
  bool runOutsideAscii_ = false;
  // The run being handed to WriteText when all of it is printable ASCII,
  // else null.
  const char16_t* asciiRun_ = nullptr;
  int32_t asciiRunLength_ = 0;
  std::array<char16_t, kInputQueueUnits> queue_{};
  uint32_t queueRead_ = 0;
  uint32_t queueWrite_ = 0;
  const uint8_t* hostData_ = nullptr;
  uint32_t hostRemaining_ = 0;
  int32_t hostDataDepth_ = 0;
  int32_t inputKind_ = 0;
  int32_t hostInput_ = 1;
  bool pollEvent_ = false;
  DeferredDataHook deferredDataHook_ = nullptr;
  DeferredHook deferredHook_ = nullptr;
  NextCharHook nextCharHook_ = nullptr;
  InputSourceHook inputSourceHook_ = nullptr;
  BeforeDispatchHook beforeDispatchHook_ = nullptr;
  AfterDispatchHook afterDispatchHook_ = nullptr;
  // With an emulation and neither dispatch hook, the handlers whose control
  // function is called straight from the dispatch table: all of them, else
  // none.
  uint32_t directHandlers_ = 0;
  MessageHook messageHook_ = nullptr;
  SequenceCollector collector_;
  // The module's dispatch table, entry k the control function of handler
  // k, with no gaps: a handler without one does nothing.
  std::vector<ControlFunction> dispatch_;
  int32_t currentTable_ = 0;
  std::vector<ql::PrintableTable> printable_;
  // Per table, the codes SetPrintableOverSequences lets print though a
  // sequence starts with them.
  std::vector<ql::PrintableTable> overSequences_;
  // The current table's printable characters (null without tables).
  const ql::PrintableTable* currentPrintable_ = nullptr;
  const ql::PrintableTable* filterPasses_ = nullptr;
  // What the emulation's filter means for host bytes taken in bulk: the
  // table of those it passes unchanged (null without a filter), or that it
  // must see every one.
  const ql::PrintableTable* hostPasses_ = nullptr;
  bool filterSeesAll_ = false;
  // Counts the changes to where characters come from and what filters them
  // (hooks, the queue, host input, the filter and the run bytes), so that
  // the bulk path sees with one compare that a control function made one.
  uint32_t inputChanges_ = 0;
  // The host bytes a text run takes as they are: printable in the current
  // table, passed unchanged by the emulation's filter, and (under UTF-8)
  // below 0x80.
  ql::PrintableTable runBytes_{};
  // runBytes_ takes every printable ASCII byte, 0x20 to 0x7E.
  bool asciiRuns_ = false;
  // The host bytes that, with no sequence begun, go to the collector in
  // bulk: passed unchanged by the emulation's filter and not printable
  // (IsPrintable holds for every UTF-8 byte above 0x7F).
  ql::PrintableTable sequenceBytes_{};
  std::vector<UnmatchedSequenceHandler> unmatchedHandlers_;
  std::array<char16_t, SequenceCollector::kSequenceCapacity> unmatchedCopy_{};
  bool utf8Input_ = false;
  std::unique_ptr<ql::Utf8Decoder> utf8_;

  // Keys.
  std::unique_ptr<EmulKeyMap> keyMap_;
  KeyStringTable keyStrings_;
  int32_t keysSuspended_ = 0;
  uint32_t lastKeyFlags_ = 0;
  uint32_t lastTextFlags_ = 0;
  uint32_t lastShiftState_ = 0;
  uint32_t shiftMask_ = 0xFFFF;
  std::array<char16_t, kKeyBufferUnits + 1> keyBuffer_{};
  std::array<char16_t, kKeyTextUnits> keyText_{};
  int32_t keyTextLength_ = 0;
  std::vector<char16_t> typed_;

  // Character maps.
  std::array<char16_t, 256> displayMap_{};
  bool displayKeepsAscii_ = true;
  uint32_t displayMapVersion_ = 0;
  TWideCharMap toHost_;
  std::u16string charMapSet_ = u"English, Latin 1";
  std::vector<std::u16string> charMapSetNames_;

  // Send path.
  std::vector<uint8_t> sendBuffer_;
  std::vector<char16_t> translated_;
  // A packet of host data widened to units, kept between packets.
  std::vector<uint16_t> packetUnits_;
  bool xoffSent_ = false;
  bool outputPending_ = false;
  bool typedTextWaiting_ = false;
  std::array<char16_t, kNumberUnits> number_{};
  std::unique_ptr<TabStops> tabs_;
};

}  // namespace ql
