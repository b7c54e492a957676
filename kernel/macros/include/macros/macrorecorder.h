// The macro recorder of a session. While it records, the session's
// keyboard, selection, clipboard, print and connection paths and its host
// input report what the user does and what the host sends; SaveToFile
// writes the actions as a script in the product's BASIC dialect, which
// replays the keystrokes as key strings and waits for the host text that
// came before each burst of typing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ql {

enum class MacroActionKind : int32_t {
  Key = 1,
  KeyboardState = 2,
  Print = 3,
  Clipboard = 4,
  Selection = 5,
  Connection = 7,
  Break = 9,
  EmulationReset = 10,
  UnlockFlow = 11,
  HostData = 13,
  WaitForHostText = 14,
};

// The character of a key action that has none.
inline constexpr char16_t kNoKeyCharacter = 0xFFFF;

// What SaveToFile answers when the file cannot be created.
inline constexpr int32_t kRecorderFileNotCreated = 4;

// One recorded action. The values by kind:
//   Key            PC key code, emulation key id (0: none), character
//                  (kNoKeyCharacter: none); text: the emulation key name
//   KeyboardState  the new state (0: ready)
//   Print          0 print, 1 print (as 0), 2 close the print job
//   Clipboard      0 copy, 1 paste
//   Selection      shape (0 rectangle, 1 continuous, 2 everything), first
//                  row, second row, first column, second column (0-based)
//   Connection     0 connect, 1 disconnect
//   HostData, WaitForHostText: the bytes in text
struct MacroAction {
  int32_t kind;
  std::array<int32_t, 5> values{};
  std::string text;

  static MacroAction Key(int32_t pcKey, int32_t emulationKeyId, char16_t character, std::string keyName);
  static MacroAction KeyboardState(int32_t state);
  static MacroAction Print(int32_t what);
  static MacroAction Clipboard(int32_t what);
  static MacroAction Selection(int32_t shape, int32_t row1, int32_t row2, int32_t col1, int32_t col2);
  static MacroAction Connection(int32_t what);
  static MacroAction HostData(std::string_view bytes);
  static MacroAction Of(MacroActionKind kind);

  MacroActionKind Kind() const { return static_cast<MacroActionKind>(kind); }
};

class MacroRecorder {
 public:
  MacroRecorder() = default;
  ~MacroRecorder() { Stop(); }
  MacroRecorder(const MacroRecorder&) = delete;
  MacroRecorder& operator=(const MacroRecorder&) = delete;

  // Discards the actions and starts recording. 0.
  int32_t Start();
  // Stops recording; the actions stay. 0.
  int32_t Stop();
  // Stores or merges an action while recording; nothing otherwise. Kinds
  // the recorder does not know are dropped; host data only updates the
  // text the next keystrokes wait for.
  void Record(const MacroAction& action);
  // Writes the actions as a script: calls on the "Quillon" object when the
  // file's extension is ".bas", plain statements otherwise. 0, or
  // kRecorderFileNotCreated. The actions and the recording state stay.
  int32_t SaveToFile(const std::string& path) const;
  // The script text SaveToFile writes.
  std::string Script(bool objectForm) const;

  bool Recording() const { return recording_; }
  const std::vector<MacroAction>& Actions() const { return actions_; }

 private:
  // Keeps the last bytes of host output before the next keystrokes.
  void TrackHostData(std::string_view bytes);
  void RecordKey(const MacroAction& key);

  std::vector<MacroAction> actions_;
  bool recording_ = false;
  bool hostTextPending_ = false;
  std::string hostTail_;
};

}  // namespace ql
