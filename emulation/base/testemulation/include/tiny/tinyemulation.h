// A tiny emulation on the base, for tests, the benchmark and the fuzz
// target: a handful of ANSI-style control functions and a second table, two
// character maps, key strings and a key map. It writes text, erases and
// moves the cursor through the screen operations, and can record every text
// run and control function it receives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "api/cellattr.h"
#include "emulbase/charmap.h"
#include "emulbase/emulsession.h"
#include "emulbase/moduledescriptor.h"
#include "emulbase/screenoperations.h"

namespace ql::tiny {

// Handler numbers.
enum : uint16_t {
  kBell,
  kBackspace,
  kTab,
  kLineFeed,
  kCarriageReturn,
  kIndex,
  kSaveCursor,
  kDesignate,
  kIgnored,
  kCursorPosition,
  kEraseDisplay,
  kSelectGraphic,
  kDeviceStatus,
  kSetMode,
  kResetMode,
  kOperatingSystem,
  kCursorUp,
  kDirectAddress,
  kLeaveTable1,
  kEnterTable1,
};

// Emulation keys of the default key map and key strings.
enum : int16_t { kKeyPf1 = 1, kKeyPf2 = 2, kKeyAbc = 5, kKeyLong = 6 };

// A recorded parameter: its kind, value or text, and where it lay.
struct Param {
  uint16_t kind;
  uint16_t value;
  std::u16string text;
  int16_t start;
  int16_t length;
  bool operator==(const Param&) const = default;
};

// A text run (handler -1) or a control function with what it read: the
// records of every parameter and, from its parameter record, the numbers,
// which of them were written and which came after a ":" (bit i), the
// private marker and the intermediates.
struct Event {
  int32_t handler;
  std::u16string text;  // the run, or the collected sequence
  std::vector<Param> params{};
  std::vector<uint16_t> numbers{};
  uint32_t given = 0;
  uint32_t joined = 0;
  char16_t privateMarker = 0;
  std::u16string intermediates{};
  // Where a run's characters came from (EmulSession::InputKind).
  int32_t source = 0;
  // What EmulSession::IsPrintableAsciiRun told of the run.
  bool printableAscii = false;
};

// The module word and names.
inline constexpr char16_t kModuleWord[] = u"TINY";
inline constexpr char16_t kShortName[] = u"tiny";

class TinyEmulation : public EmulWrapperBase {
 public:
  explicit TinyEmulation(EmulSession& session);

  // Events are recorded unless switched off (the benchmark).
  void SetRecording(bool on) { recording_ = on; }
  const std::vector<Event>& Events() const { return events_; }
  void ClearEvents() { events_.clear(); }
  // The texts of the recorded events joined, runs as they are and control
  // functions as "<handler>".
  std::u16string Transcript() const;
  // Names of the base's calls of the virtual operations, in order.
  const std::vector<std::string>& Calls() const { return calls_; }

  void Reset(uint64_t, uint64_t, uint64_t) override { Note("Reset"); }
  void ClearScreen(uint64_t, uint64_t, uint64_t) override;
  void Notify(int32_t type) override { Note("Notify" + std::to_string(type)); }
  void SetDefaults(uint64_t, uint64_t, uint64_t) override { Note("SetDefaults"); }
  void Load(const char16_t*) override { Note("Load"); }
  void AfterLoad(const char16_t*, uint64_t) override { Note("AfterLoad"); }
  void Save(const char16_t*) override { Note("Save"); }
  bool HasChanged() override { return changed_; }
  std::span<TEmCharMap* const> CharMaps() override { return maps_; }
  std::span<const DefaultKeyStringTable> DefaultKeyStrings() override { return keyStrings_; }
  void Start() override { Note("Start"); }
  void PeriodicNotify(int32_t type, uint64_t, uint64_t) override { Note("PeriodicNotify" + std::to_string(type)); }
  void Stop() override { Note("Stop"); }
  void WriteText(const char16_t* text, int32_t count) override;
  // With filterPasses, every character as it came, counted in filtered;
  // else the base's (each dropped).
  int32_t FilterChar(char16_t character, int32_t inputKind) override {
    ++filtered;
    if (onFilter) onFilter(Session());
    return filterPasses ? character : EmulWrapperBase::FilterChar(character, inputKind);
  }
  void SetValueList(std::u16string_view property, std::u16string_view values) override;

  // What the tests set and read.
  bool changed_ = false;
  bool filterPasses = false;
  int32_t filtered = 0;
  // Called by FilterChar at each character it sees, before it answers.
  void (*onFilter)(EmulSession& session) = nullptr;
  DefaultKeyStringTable keyStrings_[2];
  std::u16string charmapValues;
  std::u16string languageValues;

  // Control functions; each records itself with its parameters.
  void Bell(const ControlParameters& parameters);
  void Backspace(const ControlParameters& parameters);
  void LineFeed(const ControlParameters& parameters);
  void CarriageReturn(const ControlParameters& parameters);
  void CursorPosition(const ControlParameters& parameters);
  void EraseDisplay(const ControlParameters& parameters);
  void SelectGraphic(const ControlParameters& parameters);
  void DeviceStatus(const ControlParameters& parameters);
  void EnterTable1(const ControlParameters& parameters);
  void LeaveTable1(const ControlParameters& parameters);
  // A control function that only records itself.
  template <uint16_t Handler>
  void Recorded(const ControlParameters& parameters) {
    Record(Handler, parameters);
  }

 private:
  void Note(std::string call) {
    if (recording_) calls_.push_back(std::move(call));
  }
  void Record(uint16_t handler, const ControlParameters& parameters);
  void MoveCursor(int32_t row, int32_t column);

  bool recording_ = true;
  std::vector<Event> events_;
  std::vector<std::string> calls_;
  int32_t row_ = 0;
  int32_t column_ = 0;
  CellAttr attribute_{0, 0, 7};
  TEmCharMap ascii_;
  TEmCharMap graphics_;
  TEmCharMap* maps_[2];
  ScreenOperations screen_;
};

// The tiny module: switches Start, Stop, WriteText on, the others off;
// empty numeric parameters allowed; tab stops every 8 columns.
const EmModuleDescriptor& Descriptor();

}  // namespace ql::tiny
