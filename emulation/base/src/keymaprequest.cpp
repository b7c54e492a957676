// EmKeyMapMngr: the kernel's questions about the key map and key names.
#include "emulbase/emulsession.h"

namespace ql {

namespace {

enum : int32_t {
  kKeyNameTable = 1,
  kEmulationKeyOf = 2,
  kSetMapping = 3,
  kPcKeysOf = 4,
  kSaveKeyMap = 5,
  kLoadKeyMap = 6,
  kKeyName = 7,
  kSecondKeyTable = 8,
  kKeyPairs = 9,
  kInstallKeyPairs = 10,
};

uint64_t Address(const void* pointer) { return reinterpret_cast<uint64_t>(pointer); }

}  // namespace

uint64_t EmulSession::KeyMapRequest(int32_t request, int64_t argument, void* pointer) {
  switch (request) {
    case kKeyNameTable: return Address(descriptor_.KeyNames);
    case kEmulationKeyOf:
      return static_cast<uint64_t>(static_cast<int64_t>(keyMap_->Lookup(static_cast<uint16_t>(argument))));
    case kSetMapping:
      keyMap_->SetMapping(static_cast<uint16_t>(argument), static_cast<int16_t>(reinterpret_cast<uintptr_t>(pointer)));
      return 0;
    case kPcKeysOf: return Address(keyMap_->PcKeysOf(static_cast<int16_t>(argument)));
    case kSaveKeyMap:
      if (pointer) keyMap_->Save(static_cast<const char16_t*>(pointer), ModuleWord());
      return 0;
    case kLoadKeyMap:
      if (pointer) keyMap_->Load(static_cast<const char16_t*>(pointer), ModuleWord());
      return 0;
    case kKeyName:
      for (const EmKeyListEntry* name = descriptor_.KeyNames; name && name->id >= 0; ++name)
        if (name->id == argument) return Address(name->name);
      return 0;
    case kSecondKeyTable: return Address(descriptor_.SecondKeyTable);
    case kKeyPairs: return Address(keyMap_->Pairs());
    case kInstallKeyPairs: keyMap_->Install(static_cast<const KeyPair*>(pointer)); return 0;
    default: return 0;
  }
}

}  // namespace ql
