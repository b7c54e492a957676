// The emulation's key lists as arrays: the key names of kernel message 91
// and the key buttons of message 100, both the emulation module's own
// tables, which the members copy and never free.
#include <initializer_list>
#include <vector>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "automationcommon/emulationmembers.h"
#include "automationcommon/variantarrays.h"
#include "memberconventions.h"

namespace ql::automation::members {
namespace {

static_assert(sizeof(KeyTableRequestRecord) == 8);
static_assert(sizeof(EmKeyListEntry) == 12);
static_assert(sizeof(EmKeyDescriptionEntry) == 28);

// The module's table of the message; null when it has none.
int64_t AskKeyTable(KernelClient& client, uint32_t message, const void*& table) {
  KeyTableRequestRecord request{};
  const int64_t code = client.entries.CustomMessage(client.session, message, 0, reinterpret_cast<uint64_t>(&request));
  table = request.table;
  return code;
}

// The entries before the first whose key id is 0 or below.
template <typename Entry>
size_t EntriesOf(const Entry* table) {
  size_t count = 0;
  while (table[count].id > 0) ++count;
  return count;
}

// Clears the variants for their arrays; the members' refusals come first.
void ClearAll(std::initializer_list<VARIANT*> variants) {
  for (VARIANT* variant : variants) VariantClear(variant);
}

}  // namespace

HRESULT EmKeyList(KernelClient& client, VARIANT* ids, VARIANT* names, INT* result) {
  if (!AllGiven(ids, names)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadData, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    ClearAll({ids, names});
    client.lastResult = 0;
    const void* table = nullptr;
    const int64_t code = AskKeyTable(client, kKernelMsgKeyNameTable, table);
    if (code == 0 && table) {
      const auto* entries = static_cast<const EmKeyListEntry*>(table);
      std::vector<uint32_t> keyIds;
      std::vector<const char16_t*> keyNames;
      const size_t count = EntriesOf(entries);
      for (size_t index = 0; index < count; ++index) {
        keyIds.push_back(static_cast<uint32_t>(entries[index].id));
        // The entries are packed: their members are copied, never referred to.
        const char16_t* name = entries[index].name;
        keyNames.push_back(name);
      }
      // Both arrays or neither.
      if (!keyIds.empty() && !(MakeArray(*ids, keyIds) && MakeArray(*names, keyNames))) ClearAll({ids, names});
    }
    return Report(client, result, code);
  });
}

HRESULT EmKeyButtonsList(KernelClient& client, VARIANT* ids, VARIANT* mnemonics, VARIANT* bitmapNames, VARIANT* groups,
                         VARIANT* shifts, INT* result) {
  if (!AllGiven(ids, mnemonics, bitmapNames, groups, shifts)) return E_POINTER;
  if (auto refused = Refusal(client, result, client.entries.EmReadData, client.entries.CustomMessage)) return *refused;
  return Guarded([&] {
    ClearAll({ids, mnemonics, bitmapNames, groups, shifts});
    client.lastResult = 0;
    const void* table = nullptr;
    const int64_t code = AskKeyTable(client, kKernelMsgSecondKeyTable, table);
    if (code == 0 && table) {
      const auto* entries = static_cast<const EmKeyDescriptionEntry*>(table);
      std::vector<uint32_t> keyIds;
      std::vector<const char16_t*> keyMnemonics;
      std::vector<const char16_t*> pictures;
      std::vector<uint32_t> keyGroups;
      std::vector<uint32_t> shiftStates;
      // The closing entry's values as the last elements.
      const size_t count = EntriesOf(entries);
      for (size_t index = 0; index <= count; ++index) {
        // The entries are packed: their members are copied, never referred to.
        const char16_t* mnemonic = entries[index].text1;
        const char16_t* picture = entries[index].text2;
        keyIds.push_back(static_cast<uint32_t>(entries[index].id));
        keyMnemonics.push_back(mnemonic);
        pictures.push_back(picture);
        keyGroups.push_back(uint32_t{entries[index].value1});
        shiftStates.push_back(uint32_t{entries[index].value2});
      }
      if (!(MakeArray(*ids, keyIds) && MakeArray(*mnemonics, keyMnemonics) && MakeArray(*bitmapNames, pictures) &&
            MakeArray(*groups, keyGroups) && MakeArray(*shifts, shiftStates)))
        ClearAll({ids, mnemonics, bitmapNames, groups, shifts});
    }
    return Report(client, result, code);
  });
}

}  // namespace ql::automation::members
