// The strings the Tandem 6530's keys send by default.
#include "tandem653/tandem653tables.h"

namespace ql::tandem {
namespace {

constexpr KeyStringEntry kKeyStrings[] = {
    {kKeyReturn, u"\r"},
    {kKeyShiftReturn, u"\r"},
    {kKeyBackspace, u"\b"},
    {kKeyLeft, u"\b"},
};

}  // namespace

std::span<const KeyStringEntry> KeyStrings() { return kKeyStrings; }

}  // namespace ql::tandem
