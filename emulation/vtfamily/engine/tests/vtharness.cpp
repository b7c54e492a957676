#include "vtharness.h"

#include <stdexcept>

#include "text/utf16.h"
#include "vtengine/vtstandard.h"

namespace ql::vt::test {

VtProfile TestProfile() {
  VtProfile profile = StandardProfile();
  profile.shortName = u"strat105";
  profile.moduleName = u"STRAT105";
  profile.emulationName = u"STRATUS STRAT105";
  profile.variant = 8;
  return profile;
}

const VtProfile kTestProfile = TestProfile();

VtHarness::VtHarness(const EmModuleDescriptor& descriptor) : module_(descriptor) {
  if (module_.OpenSession(kernel_.Session(), ql::testing::DisplayKernel::Module(), &session_) != 0 || !session_ ||
      !session_->Emulation())
    throw std::runtime_error("the VT engine did not open on the display kernel: " + module_.Tables().Error());
}

VtHarness::~VtHarness() {
  if (session_) module_.CloseSession(session_);
}

VtHarness& VtHarness::Feed(std::string_view bytes) {
  session_->DisplayString(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), 0);
  return *this;
}

VtHarness& VtHarness::PressPcKey(uint16_t pcKey, uint16_t character) {
  session_->KeybPress(PcKeyEvent{pcKey, character, 0, ql::kKeyPressed, 0}, 0);
  return *this;
}

std::u16string VtHarness::KeyString(int32_t key, bool useDefaults) const {
  const auto text = session_->GetKeyString(key, useDefaults);
  return text ? std::u16string(*text) : u"(none)";
}

int32_t VtHarness::Rows() const { return kernel_.Display().Image().Rows(); }
int32_t VtHarness::Columns() const { return kernel_.Display().Image().Cols(); }

std::string VtHarness::Line(int32_t row) const {
  const ScreenImage& image = kernel_.Display().Image();
  std::u16string line(image.CharAt(row, 0), image.Cols());
  line.erase(line.find_last_not_of(u' ') + 1);
  return Utf16ToUtf8(line);
}

char16_t VtHarness::Char(int32_t row, int32_t column) const { return *kernel_.Display().Image().CharAt(row, column); }
CellAttr VtHarness::Attr(int32_t row, int32_t column) const { return *kernel_.Display().Image().AttrAt(row, column); }
uint8_t VtHarness::LineAttr(int32_t row) const { return *kernel_.Display().Image().LineAttrAt(row); }

std::pair<int32_t, int32_t> VtHarness::Cursor() const {
  int32_t row = 0;
  int32_t column = 0;
  kernel_.Display().GetCursorPos(row, column);
  return {row, column};
}

VTEx& VtHarness::Engine() const { return *static_cast<VTEx*>(session_->Emulation()); }

}  // namespace ql::vt::test
