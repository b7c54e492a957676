// A job of the kernel's printer as a module holds it: opened once,
// remembered only when the kernel opened it, and closed only when this job
// opened it. When the kernel refuses (printing off, another job open, no
// printer at all) the job stays closed, so that printing the host started
// does not start and its data stays on the screen.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ql {

class TKernelInterface;

class PrinterJob {
 public:
  // How the module opens the printer: for a print of lines or of the screen,
  // or to pass host data through.
  static constexpr int32_t kLines = 0;
  static constexpr int32_t kTransparent = 1;

  explicit PrinterJob(const TKernelInterface& kernel) : kernel_(kernel) {}
  PrinterJob(const PrinterJob&) = delete;
  PrinterJob& operator=(const PrinterJob&) = delete;

  // Opens the job unless it is open: whether it is open now. A kernel
  // without ExpPrnOpen has no printer and refuses. The flag goes to the
  // kernel as the open's last argument; a module that gives it a meaning
  // says which.
  bool Open(int32_t mode, uint64_t flag = 0);
  bool IsOpen() const { return open_; }
  // The characters to the open job; nothing while it is closed.
  void Write(const char16_t* text, size_t count);
  // Closes the job when it is open.
  void Close();
  // The kernel ended the job itself: it is no longer open here and is not
  // closed again.
  void Released() { open_ = false; }

 private:
  const TKernelInterface& kernel_;
  bool open_ = false;
};

}  // namespace ql
