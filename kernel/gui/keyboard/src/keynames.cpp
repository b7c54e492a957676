#include "guikeyboard/keynames.h"

#include <array>

#include "framework/inicache.h"
#include "framework/paths.h"
#include "guikeyboard/physicalkeys.h"
#include "text/utf16.h"

namespace ql {
namespace {

// Units of the buffer a described name is read into.
constexpr DWORD kNameUnits = 200;
constexpr char16_t kDefaultDescriptionFile[] = u"default.key";
constexpr char16_t kUnknownKey[] = u"Unknown key";
// Scan code of right Shift, in bits 16-22 of a key message's lParam.
constexpr LPARAM kRightShiftScan = 0x36;
constexpr uint16_t kRightShift = 0x4010;

const PhysicalKey* RowOf(int32_t code) {
  for (const PhysicalKey& row : PhysicalKeyTable())
    if (row.code == code) return &row;
  return nullptr;
}

}  // namespace

TKeyNames::TKeyNames(const TGuiSessionProperties& settings, std::u16string globalConfigDir)
    : settings_(settings), globalConfigDir_(std::move(globalConfigDir)) {
  for (const PhysicalKey& row : PhysicalKeyTable()) keyCodes_.push_back(row.code);
  keyCodes_.push_back(-1);
}

std::u16string TKeyNames::DescriptionFile() const {
  const std::u16string& name = settings_.UserKeyDescrFName.empty() ? kDefaultDescriptionFile : settings_.UserKeyDescrFName;
  return IsAbsolutePath(name) ? name : MakeFullPath(globalConfigDir_, name);
}

std::u16string TKeyNames::DescriptionSection() const { return settings_.KeyLayout + u" Default"; }

std::u16string TKeyNames::GetKeyName(int32_t code) const {
  std::u16string name = ReadKeyName(code);
  return name.empty() ? BuiltInKeyName(code) : name;
}

std::u16string TKeyNames::ReadKeyName(int32_t code) const {
  std::array<char16_t, kNameUnits> name{};
  IniReadString(DescriptionSection().c_str(), ToString(code).c_str(), u"", name.data(), kNameUnits,
                DescriptionFile().c_str());
  return name.data();
}

std::u16string TKeyNames::BuiltInKeyName(int32_t code) {
  const PhysicalKey* row = RowOf(code);
  if (!row) return kUnknownKey;
  const char16_t* text = PhysicalKeyText(row->textId);
  return text ? text : u"";
}

int32_t TKeyNames::GetShiftMask(int32_t code) {
  const PhysicalKey* row = RowOf(code);
  return row ? row->shiftMask : kAllModifiers;
}

int32_t TKeyNames::FilterKey(KeyPressRecord& record, int /*virtualKey*/, LPARAM lParam) {
  if (record.virtualKey == VK_SHIFT && ((lParam >> kKeyScanShift) & 0x7F) == kRightShiftScan)
    record.virtualKey = kRightShift;
  return 1;
}

}  // namespace ql
