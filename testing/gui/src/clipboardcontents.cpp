/*
 * Moves text and raw bytes between a test and the clipboard. The reads build on one another: bytes
 * are copied out of the global block, regrouped as UTF-16 units, then cut at the terminator. The
 * xclip check goes through another process instead, which this one has to answer.
 */
#include "testing/gui/clipboardcontents.h"

#include <cstring>

#include "platform/globalmemory.h"
#include "testing/childprocess.h"
#include "testing/gui/wxtestapp.h"
#include "testing/inetdspawner.h"
#include "text/utf16.h"

namespace ql::testing {

bool PutClipboardText(const std::u16string& text) {
  if (!OpenClipboard(nullptr)) return false;
  // The terminator is counted, so two letters take 6 bytes.
  const size_t bytes = (text.size() + 1) * sizeof(char16_t);
  HGLOBAL block = GlobalAlloc(GHND, bytes);
  bool put = false;
  if (EmptyClipboard() && block) {
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    put = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
  }
  // Once SetClipboardData succeeds the system owns the block, so it is freed only when it was not
  // handed over.
  if (!put && block) GlobalFree(block);
  return CloseClipboard() && put;
}

std::optional<std::string> ClipboardBytes(UINT format) {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::string> bytes;
  if (HANDLE block = GetClipboardData(format)) {
    bytes = std::string(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return bytes;
}

std::optional<std::u16string> ClipboardUnits(UINT format) {
  const std::optional<std::string> bytes = ClipboardBytes(format);
  if (!bytes) return std::nullopt;
  // The division drops an odd last byte: 7 bytes give 3 units.
  std::u16string units(bytes->size() / sizeof(char16_t), u'\0');
  std::memcpy(units.data(), bytes->data(), units.size() * sizeof(char16_t));
  return units;
}

std::u16string ClipboardText() {
  const std::optional<std::u16string> units = ClipboardUnits(CF_UNICODETEXT);
  return units ? std::u16string(ql::View(units->c_str())) : u"(none)";
}

std::string XclipReads() {
  ChildProcess xclip(FindProgram("xclip"), {"-o", "-selection", "clipboard"});
  std::optional<int> status;
  // Polled without waiting so that events are served between looks; blocking here would keep xclip
  // from the data it asks for.
  if (!RunUntil([&] { return (status = xclip.WaitForExit(0)).has_value(); })) return "(no answer)";
  return xclip.Unread();
}

}  // namespace ql::testing
