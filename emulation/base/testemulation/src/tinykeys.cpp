// The tiny module's keys: the default key map, the key names and the
// strings of the two key-string tables.
#include "tiny/tinyemulation.h"
#include "tiny/tinytables.h"

namespace ql::tiny {
namespace {

constexpr KeyPair kKeyMap[] = {
    {0x70, kKeyPf1},          // F1
    {0x71, kKeyPf2},          // F2
    {0x41 | 0x200, kKeyAbc},  // Ctrl+A
    {0, 0},
};

constexpr EmKeyListEntry kKeyNames[] = {
    {kKeyPf1, u"PF1"},
    {kKeyPf2, u"PF2"},
    {kKeyAbc, u"ABC"},
    {-1, nullptr},
};

constexpr char16_t kLongKeyString[] =
    u"0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789";

constexpr KeyStringEntry kMainStrings[] = {
    {kKeyPf1, u"\x1bOP"},
    {kKeyPf2, u"\x1bOQ"},
    {kKeyAbc, u"ABC"},
    {kKeyLong, kLongKeyString},
};
constexpr KeyStringEntry kOtherStrings[] = {
    {kKeyPf1, u"other"},
};

}  // namespace

const KeyPair* KeyMap() { return kKeyMap; }
const EmKeyListEntry* KeyNames() { return kKeyNames; }
std::span<const KeyStringEntry> MainKeyStrings() { return kMainStrings; }
std::span<const KeyStringEntry> OtherKeyStrings() { return kOtherStrings; }

}  // namespace ql::tiny
