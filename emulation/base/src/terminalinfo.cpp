#include "emulbase/terminalinfo.h"

#include <algorithm>
#include <iterator>

#include "api/emulationmessages.h"
#include "framework/kernelerrors.h"

namespace ql {
namespace {

void WriteNames(TerminalInfoRecord& record, std::initializer_list<std::u16string_view> names) {
  // The last unit of the list always stays NUL.
  const size_t capacity = std::size(record.names) - 1;
  size_t at = 0;
  for (std::u16string_view name : names) {
    const size_t taken = std::min(name.size(), capacity - std::min(at, capacity));
    std::copy_n(name.begin(), taken, record.names + at);
    at += taken;
    if (at < capacity) record.names[at++] = 0;
  }
  std::fill(record.names + std::min(at, capacity), std::end(record.names), u'\0');
}

}  // namespace

int32_t FillTerminalInfo(void* record, std::initializer_list<std::u16string_view> names, int32_t rows, int32_t columns,
                         TerminalSizeFill fill, int32_t kind) {
  auto* info = static_cast<TerminalInfoRecord*>(record);
  if (!info) return TE_INVALID_PARAM;
  if (info->size < sizeof(TerminalInfoRecord)) return TE_OK;
  if (info->names[0] == 0) WriteNames(*info, names);
  if (fill == TerminalSizeFill::kWhenRowsZero) {
    if (info->rows == 0) {
      info->rows = rows;
      info->columns = columns;
    }
  } else {
    if (info->rows == 0) info->rows = rows;
    if (info->columns == 0) info->columns = columns;
  }
  if (info->kind == 0) info->kind = kind;
  info->size = sizeof(TerminalInfoRecord);
  return TE_OK;
}

}  // namespace ql
