/*
 * Carries requests to the host's link window and brings its answers back. Everything here goes
 * through SendLinkRequest, which sends synchronously; requests, query blocks and text buffers can
 * therefore live on the caller's stack.
 */
#include "cfgrunner/linkmessages.h"

#include <algorithm>
#include <new>
#include <vector>

#include "cfgrunner/configrunner.h"
#include "framework/kernelerrors.h"
#include "platform/loader.h"
#include "platform/messages.h"

namespace ql::cfg {

// A request carries addresses of this process: a window of another one
// (a published window's stand-in) never gets it, and neither does a
// number that names no window.
int64_t SendLinkRequest(HWND window, uint32_t message, int32_t type, uint64_t value, void* data) {
  if (!window || message == 0) return 0;
  DWORD process = 0;
  // The call answers 0 for a handle that names no window.
  if (GetWindowThreadProcessId(window, &process) == 0 || process != GetCurrentProcessId()) return 0;
  LinkRequest request{static_cast<uint32_t>(type), value, data};
  return SendMessageW(window, message, 0, reinterpret_cast<LPARAM>(&request));
}

int64_t TConfigRunner::SendLinkMessage(int32_t type, uint64_t value, void* data) const {
  return SendLinkRequest(LinkWindowHandle(), LinkMessage, type, value, data);
}

HWND TConfigRunner::LinkWindowHandle() const { return reinterpret_cast<HWND>(static_cast<uintptr_t>(LinkWindow)); }

// Asks the host for a text, growing the buffer once if needed; failures give an empty text. If the
// first buffer is too small and the host reports a length of 5000, the second try gets 5000 units,
// provided that is within kQueryReplyMostUnits.
std::u16string QueryHostText(int32_t type, const TConfigRunner& runner, std::u16string_view query) {
  const std::u16string text(query);
  std::vector<char16_t> reply;
  LinkQueryBlock block;
  block.request = text.c_str();
  uint64_t room = kQueryReplyUnits;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (room == 0 || room > kQueryReplyMostUnits) return {};
    try {
      reply.assign(room, u'\0');
    } catch (const std::bad_alloc&) {
      return {};
    }
    block.reply = reply.data();
    block.replyCapacity = room;
    block.replyLength = 0;
    // The low 32 bits of the answer are its code.
    const auto answer = static_cast<int32_t>(runner.SendLinkMessage(type, 0, &block));
    // Without a NUL in the reply the whole buffer is taken.
    if (answer == TE_OK) return std::u16string(reply.begin(), std::find(reply.begin(), reply.end(), u'\0'));
    if (answer != TE_BUFFTOOSMALL) return {};
    room = block.replyLength;
  }
  return {};
}

std::u16string QueryEmulationName(const TConfigRunner& runner) {
  static constexpr char16_t kNone[] = u"";
  // The host overwrites this pointer; starting at a valid string keeps it readable if no answer
  // comes.
  const char16_t* name = kNone;
  runner.SendLinkMessage(LR_EMULATION_NAME, 0, &name);
  return name ? std::u16string(name) : std::u16string();
}

void ShowHelpTopic(const TConfigRunner& runner, std::u16string_view topic) {
  // A copy, because the message takes a pointer to data that is not const.
  std::u16string text(topic.empty() ? std::u16string_view(runner.TopicName) : topic);
  runner.SendLinkMessage(LR_SHOW_HELP, 0, text.data());
}

}  // namespace ql::cfg
