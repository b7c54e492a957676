// The trace of a block-mode emulation: the texts it logs (sequences it did
// not know, commands it does not carry out), which may hold host bytes, go
// to the session's trace log and never to a file of their own. Closed, it
// takes nothing more.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql {
class EmulSession;
}

namespace ql::block {

class BlockTraceLog {
 public:
  explicit BlockTraceLog(EmulSession& session) : session_(session) {}

  // The text to the session's trace: 0, or 10 once closed.
  int32_t Write(std::u16string_view text);
  void Close() { open_ = false; }
  bool Open() const { return open_; }

 private:
  EmulSession& session_;
  bool open_ = true;
};

}  // namespace ql::block
