#include "emulbase/printerjob.h"

#include "framework/kernelerrors.h"
#include "kernelbinding/kernelinterface.h"

namespace ql {

bool PrinterJob::Open(int32_t mode, uint64_t flag) {
  if (!open_) open_ = kernel_.Call(kernel_.ExpPrnOpen, TE_FAIL, mode, uint64_t{0}, flag) == TE_OK;
  return open_;
}

void PrinterJob::Write(const char16_t* text, size_t count) {
  if (open_ && count > 0)
    kernel_.Call(kernel_.ExpPrnWriteBlock, TE_OK, uint64_t{0}, text, static_cast<uint32_t>(count));
}

void PrinterJob::Close() {
  if (!open_) return;
  open_ = false;
  kernel_.Call(kernel_.ExpPrnClose, TE_OK, uint64_t{0}, uint64_t{0}, uint64_t{0});
}

}  // namespace ql
