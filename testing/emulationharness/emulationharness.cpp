/*
 * Opens a module session on the harness's own display kernel, turns test input into session calls
 * and reads results back from the kernel's display image. Each constructor ends in Open, which
 * throws unless there is a session with an emulation, so the other methods use session_ unchecked.
 * Row and column arguments go to the image as they come; callers keep them on the screen.
 */
#include "testing/emulationharness.h"

#include <stdexcept>

#include "text/utf16.h"

namespace ql::testing {

// ownModule_ is declared before module_ and so is built first; in the other order the reference
// would bind to an empty optional.
EmulationHarness::EmulationHarness(const EmModuleDescriptor& descriptor)
    : ownModule_(std::in_place, descriptor), module_(*ownModule_) {
  Open();
}

EmulationHarness::EmulationHarness(const EmModuleDescriptor& descriptor,
                                   const std::function<void(DisplayKernel&)>& prepare)
    : ownModule_(std::in_place, descriptor), module_(*ownModule_) {
  // If this callback throws, no session exists yet, so there is nothing to close.
  prepare(kernel_);
  Open();
}

EmulationHarness::EmulationHarness(EmulModule& module) : module_(module) { Open(); }

void EmulationHarness::Open() {
  // A zero result is not enough: the session pointer must be set and must have an emulation. The
  // null test stands before the call through the pointer.
  if (module_.OpenSession(kernel_.Session(), DisplayKernel::Module(), &session_) != 0 || !session_ ||
      !session_->Emulation())
    throw std::runtime_error("the emulation did not open on the display kernel: " + module_.Tables().Error());
}

EmulationHarness::~EmulationHarness() {
  // Runs before the members are destroyed, while kernel and module still exist. A module passed in
  // by the caller must likewise outlive the harness.
  if (session_) module_.CloseSession(session_);
}

EmulationHarness& EmulationHarness::Feed(std::string_view bytes) {
  session_->DisplayString(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), 0);
  return *this;
}

EmulationHarness& EmulationHarness::FeedByteByByte(std::string_view bytes) {
  // Empty input makes no call at all here, whereas Feed makes one with length 0.
  for (size_t i = 0; i < bytes.size(); ++i) Feed(bytes.substr(i, 1));
  return *this;
}

EmulationHarness& EmulationHarness::PressPcKey(uint16_t pcKey, uint16_t character, uint32_t shiftState) {
  session_->KeybPress(PcKeyEvent{pcKey, character, 0, kKeyPressed, shiftState}, 0);
  return *this;
}

EmulationHarness& EmulationHarness::ReleasePcKey(uint16_t pcKey, uint32_t shiftState) {
  session_->KeybPress(PcKeyEvent{pcKey, kNoCharacter, 0, kKeyReleased, shiftState}, 0);
  return *this;
}

EmulationHarness& EmulationHarness::PressKey(int32_t key) {
  session_->VirtualKey(key, 0);
  return *this;
}

EmulationHarness& EmulationHarness::Type(std::u16string_view text) {
  session_->KeybString(text.data(), static_cast<uint32_t>(text.size()), 0);
  return *this;
}

int32_t EmulationHarness::Message(uint32_t id, WPARAM argument, void* record) {
  return session_->Message(id, argument, record);
}

int32_t EmulationHarness::Rows() const { return kernel_.Display().Image().Rows(); }
int32_t EmulationHarness::Columns() const { return kernel_.Display().Image().Cols(); }

std::string EmulationHarness::Line(int32_t row) const {
  const ScreenImage& image = kernel_.Display().Image();
  std::u16string line(image.CharAt(row, 0), image.Cols());
  // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole line is erased.
  line.erase(line.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(line);
}

char16_t EmulationHarness::Char(int32_t row, int32_t column) const {
  return *kernel_.Display().Image().CharAt(row, column);
}

CellAttr EmulationHarness::Attr(int32_t row, int32_t column) const {
  return *kernel_.Display().Image().AttrAt(row, column);
}

uint8_t EmulationHarness::LineAttr(int32_t row) const { return *kernel_.Display().Image().LineAttrAt(row); }

std::pair<int32_t, int32_t> EmulationHarness::Cursor() const {
  int32_t row = 0;
  int32_t column = 0;
  kernel_.Display().GetCursorPos(row, column);
  return {row, column};
}

std::string EmulationHarness::Printed() const { return Utf16ToUtf8(kernel_.printed); }

std::u16string EmulationHarness::KeyString(int32_t key, bool useDefaults) const {
  const auto text = session_->GetKeyString(key, useDefaults);
  return text ? std::u16string(*text) : u"(none)";
}

}  // namespace ql::testing
