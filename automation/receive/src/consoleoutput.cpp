#include "receive/consoleoutput.h"

#include "text/utf16.h"

namespace ql::receive {

void ConsoleOutput::Print(std::u16string_view text) {
  text_ += text;
  if (!stream_) return;
  const std::string bytes = Utf16ToUtf8(text);
  fwrite(bytes.data(), 1, bytes.size(), stream_);
  fflush(stream_);
}

}  // namespace ql::receive
