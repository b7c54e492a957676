#include "automationcommon/filterevents.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "api/records.h"

namespace ql::automation {
namespace {

// What the sink left, `count` units at `changed`, handed back to the
// kernel's block.
template <typename Unit>
void HandBack(const Unit* changed, size_t count, std::vector<Unit>& buffer, const void** data, uint64_t* length) {
  if (count == 0) {
    *data = nullptr;
    *length = 0;
    return;
  }
  if (count <= *length) {
    // The kernel's own block, which it shortens to what it is told.
    std::memmove(const_cast<void*>(*data), changed, count * sizeof(Unit));
    *length = count;
    return;
  }
  try {
    if (buffer.size() < count) buffer.resize(count);
  } catch (const std::bad_alloc&) {
    return;
  }
  std::copy_n(changed, count, buffer.begin());
  *data = buffer.data();
  *length = count;
}

}  // namespace

void FilterBytes(EventSource& events, DISPID member, std::vector<uint8_t>& buffer, const void** data,
                 uint64_t* length, int32_t* status, int32_t* tag) {
  EventArguments arguments;
  const auto array = arguments.Bytes(*data, static_cast<uint32_t>(*length));
  if (!array) return;
  if (status) arguments.Variable(status);
  arguments.Variable(tag);
  const size_t modified = arguments.FlagReference(false);
  if (!events.Fire(member, arguments)) return;
  if (!arguments.FlagAt(modified)) return;
  SAFEARRAY* changed = arguments.ArrayAt(*array);
  const size_t count = ElementCount(changed);
  // Bytes only: an array of wider elements says nothing the kernel reads.
  if (count != 0 && changed->cbElements != 1) return;
  void* bytes = nullptr;
  if (count != 0 && SafeArrayAccessData(changed, &bytes) != S_OK) return;
  HandBack(static_cast<const uint8_t*>(bytes), count, buffer, data, length);
  if (count != 0) SafeArrayUnaccessData(changed);
}

void FilterText(EventSource& events, std::vector<char16_t>& buffer, const void** data, uint64_t* length,
                int32_t* tag) {
  EventArguments arguments;
  const auto text = arguments.TextReference({static_cast<const char16_t*>(*data), static_cast<uint32_t>(*length)});
  if (!text) return;
  arguments.Variable(tag);
  const size_t modified = arguments.FlagReference(false);
  if (!events.Fire(QL_DISPID_FILTERKEYTEXT, arguments)) return;
  if (!arguments.FlagAt(modified)) return;
  const BSTR changed = arguments.TextAt(*text);
  HandBack<char16_t>(changed, SysStringLen(changed), buffer, data, length);
}

void FilterKeyPress(EventSource& events, const void** data, uint64_t* count, int32_t* tag) {
  if (!*data || *count == 0) return;
  auto* key = static_cast<KeyPressRecord*>(const_cast<void*>(*data));
  EventArguments arguments;
  const size_t physical = arguments.NumberReference(static_cast<int16_t>(key->virtualKey));
  const size_t virtualKey = arguments.NumberReference(static_cast<int16_t>(key->emulationKey));
  const size_t character = arguments.NumberReference(key->character);
  const size_t shifts = arguments.NumberReference(static_cast<int32_t>(key->shiftState));
  const size_t action = arguments.NumberReference(key->action);
  arguments.Variable(tag);
  const size_t modified = arguments.FlagReference(false);
  if (!events.Fire(QL_DISPID_FILTERKEYPRESS, arguments) || !arguments.FlagAt(modified)) return;
  key->virtualKey = static_cast<uint16_t>(arguments.NumberAt(physical));
  key->emulationKey = static_cast<uint16_t>(arguments.NumberAt(virtualKey));
  key->character = static_cast<int16_t>(arguments.NumberAt(character));
  key->shiftState = static_cast<uint32_t>(arguments.NumberAt(shifts));
  key->action = arguments.NumberAt(action);
}

}  // namespace ql::automation
