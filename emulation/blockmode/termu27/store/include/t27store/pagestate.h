// What the T27 module keeps of each page of its memory while another page
// is on view: the saved cursor and buffer address, the flags its window
// selects it with, and whether the page holds a form. The store reads the
// forms flags through its link to the module's table.
#pragma once

#include <cstdint>
#include <vector>

#include "t27store/field.h"

namespace ql::t27 {

struct T27PageState {
  CellPosition cursor;
  CellPosition bufferAddress;
  int32_t windowFlags = 0;
  // The page is in forms mode.
  bool forms = false;
  bool blockMode = false;
  // The host wrote to the page in the message being received.
  bool received = false;
};

// Indexed by page number from 1; entry 0 stands for no page.
using PageTable = std::vector<T27PageState>;

}  // namespace ql::t27
