#include "macros/macrorecorder.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "framework/fileio.h"
#include "platform/files.h"
#include "text/utf16.h"

namespace ql {

namespace {

// How many bytes of host output a WaitForString waits for at most.
constexpr size_t kHostTailLength = 10;

MacroAction WithValues(MacroActionKind kind, std::initializer_list<int32_t> values) {
  MacroAction action = MacroAction::Of(kind);
  std::copy(values.begin(), values.end(), action.values.begin());
  return action;
}

bool IsStoredKind(MacroActionKind kind) {
  switch (kind) {
    case MacroActionKind::Key:
    case MacroActionKind::KeyboardState:
    case MacroActionKind::Print:
    case MacroActionKind::Clipboard:
    case MacroActionKind::Selection:
    case MacroActionKind::Connection:
    case MacroActionKind::Break:
    case MacroActionKind::EmulationReset:
    case MacroActionKind::UnlockFlow:
    case MacroActionKind::WaitForHostText:
      return true;
    case MacroActionKind::HostData:
      break;
  }
  return false;
}

}  // namespace

MacroAction MacroAction::Key(int32_t pcKey, int32_t emulationKeyId, char16_t character, std::string keyName) {
  MacroAction action = WithValues(MacroActionKind::Key, {pcKey, emulationKeyId, character});
  action.text = std::move(keyName);
  return action;
}

MacroAction MacroAction::KeyboardState(int32_t state) { return WithValues(MacroActionKind::KeyboardState, {state}); }

MacroAction MacroAction::Print(int32_t what) { return WithValues(MacroActionKind::Print, {what}); }

MacroAction MacroAction::Clipboard(int32_t what) { return WithValues(MacroActionKind::Clipboard, {what}); }

MacroAction MacroAction::Selection(int32_t shape, int32_t row1, int32_t row2, int32_t col1, int32_t col2) {
  return WithValues(MacroActionKind::Selection, {shape, row1, row2, col1, col2});
}

MacroAction MacroAction::Connection(int32_t what) { return WithValues(MacroActionKind::Connection, {what}); }

MacroAction MacroAction::HostData(std::string_view bytes) {
  MacroAction action = Of(MacroActionKind::HostData);
  action.text = bytes;
  return action;
}

MacroAction MacroAction::Of(MacroActionKind kind) { return MacroAction{static_cast<int32_t>(kind), {}, {}}; }

int32_t MacroRecorder::Start() {
  actions_.clear();
  hostTail_.clear();
  hostTextPending_ = false;
  recording_ = true;
  return 0;
}

int32_t MacroRecorder::Stop() {
  recording_ = false;
  hostTail_.clear();
  hostTextPending_ = false;
  return 0;
}

void MacroRecorder::Record(const MacroAction& action) {
  if (!recording_) return;
  const MacroActionKind kind = action.Kind();
  if (kind == MacroActionKind::HostData) {
    TrackHostData(action.text);
  } else if (kind == MacroActionKind::Key) {
    RecordKey(action);
  } else if (kind == MacroActionKind::Selection && !actions_.empty() &&
             actions_.back().Kind() == MacroActionKind::Selection && actions_.back().values[0] == action.values[0]) {
    // Dragging a selection reports every step: only its last corners count.
    actions_.back().values = action.values;
  } else if (IsStoredKind(kind)) {
    actions_.push_back(action);
  }
}

// Before the first keystroke after host output, the script waits for the
// output's last bytes.
void MacroRecorder::RecordKey(const MacroAction& key) {
  if (hostTextPending_ && !hostTail_.empty()) {
    MacroAction wait = MacroAction::Of(MacroActionKind::WaitForHostText);
    wait.text = std::move(hostTail_);
    actions_.push_back(std::move(wait));
    hostTail_.clear();
  }
  hostTextPending_ = false;
  if (key.values[2] == kNoKeyCharacter && key.text.empty()) return;
  actions_.push_back(key);
}

// The tail holds up to ten bytes of the host's latest output; a control
// byte inside a block starts the tail afresh, so that a prompt after a line
// break is waited for without the lines before it.
void MacroRecorder::TrackHostData(std::string_view bytes) {
  const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 32; };
  const auto lastControl = std::find_if(bytes.rbegin(), bytes.rend(), isControl);
  const bool hasControl = lastControl != bytes.rend();
  if (hasControl && lastControl != std::prev(bytes.rend()) && hostTextPending_) hostTail_.clear();
  if (!hasControl && !hostTextPending_) return;
  const size_t n = std::min(bytes.size(), kHostTailLength);
  if (hostTail_.size() > kHostTailLength - n) hostTail_.erase(0, hostTail_.size() - (kHostTailLength - n));
  hostTail_.append(bytes.substr(bytes.size() - n));
  hostTextPending_ = true;
}

int32_t MacroRecorder::SaveToFile(const std::string& path) const {
  const size_t dot = path.rfind('.');
  const bool objectForm = dot != std::string::npos && ql::EqualsNoCaseA(std::string_view(path).substr(dot), ".bas");
  HANDLE file = OpenFileRetryA(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr, 0);
  if (file == INVALID_HANDLE_VALUE) return kRecorderFileNotCreated;
  const std::string script = Script(objectForm);
  WriteFileBlock(file, script.data(), static_cast<DWORD>(script.size()), nullptr);
  CloseFile(file);
  return 0;
}

}  // namespace ql
