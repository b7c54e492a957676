// Functions that tell the client about the session.
#include <algorithm>
#include <cstring>

#include "framework/debuglog.h"
#include "hllapi/hllapiserver.h"
#include "runtime/tracegroups.h"
#include "text/utf16.h"

namespace ql {

// 4: 4 while the keyboard is not ready, else 0.
void HllapiServer::Wait(HWND client, const HllapiRequestView&) {
  SendHeader(client, link_->KeyboardState() != 0 ? 4 : 0);
}

// 10: 12 bytes: the short name, the long name (8 bytes, zero-padded),
// 'H', and the presentation space's size in 16 bits.
void HllapiServer::QuerySessions(HWND client, const HllapiRequestView&) {
  const char16_t shortName = link_->ShortName();
  if (TDebugLog* log = link_->Trace())
    log->Print(1, kTraceHllapi, u"Query Sessions: window=0x%lx auto=%c short=%u",
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(client)), link_->AutoShortName() ? u'Y' : u'N',
               static_cast<uint32_t>(shortName));
  HllapiReplyBlock block = NewReply(12);
  uint8_t* data = block.Data();
  data[0] = static_cast<uint8_t>(ToLatin1Byte(shortName));
  const std::string longName = Utf16ToLatin1Lossy(link_->LongName());
  std::copy_n(longName.begin(), std::min<size_t>(longName.size(), 8), data + 1);
  data[9] = 'H';
  const int64_t cells = static_cast<int64_t>(link_->Rows()) * link_->Columns();
  const uint16_t size = static_cast<uint16_t>(std::clamp<int64_t>(cells, 0, 0xFFFF));
  memcpy(data + 10, &size, sizeof size);
  block.SetReturnCode(0);
  SendReplyData(client, block);
}

}  // namespace ql

namespace ql {

// 13: the status line, 103 bytes, zero-terminated.
void HllapiServer::CopyOIA(HWND client, const HllapiRequestView&) {
  constexpr size_t kBytes = 103;
  HllapiReplyBlock block = NewReply(kBytes);
  std::u16string text;
  const bool told = link_->StatusLine(text, kBytes);
  if (told) {
    const std::string narrow = Utf16ToLatin1Lossy(text);
    std::copy_n(narrow.begin(), std::min(narrow.size(), kBytes - 1), block.Data());
  }
  block.SetReturnCode(told ? 0 : 10);
  SendReplyData(client, block);
}

// 22: the names, the session type and the screen's size in the request's
// length (at least 18 bytes).
void HllapiServer::QuerySessionStatus(HWND client, const HllapiRequestView& request) {
  const auto length = static_cast<size_t>(request.Length());
  if (length < 18) return SendHeader(client, 2);
  const char16_t type = link_->SessionTypeLetter();
  Trace(u"Query Session Status");
  HllapiReplyBlock block = NewReply(length);
  uint8_t* data = block.Data();
  data[0] = static_cast<uint8_t>(ToLatin1Byte(link_->ShortName()));
  const std::string longName = Utf16ToLatin1Lossy(link_->LongName());
  std::copy_n(longName.begin(), std::min<size_t>(longName.size(), 7), data + 1);
  data[9] = static_cast<uint8_t>(ToLatin1Byte(type));
  const auto rows = static_cast<uint16_t>(std::clamp(link_->Rows(), 0, 0xFFFF));
  const auto cols = static_cast<uint16_t>(std::clamp(link_->Columns(), 0, 0xFFFF));
  memcpy(data + 11, &rows, sizeof rows);
  memcpy(data + 13, &cols, sizeof cols);
  block.SetReturnCode(0);
  SendReplyData(client, block);
}

// 105 and 106: option 1 names the session, 2 restores its description.
void HllapiServer::ChangePSName(HWND client, const HllapiRequestView& request) {
  const bool longForm = request.Length() == 68;
  const char option = request.Byte(longForm ? 4 : 1);
  const size_t nameAt = longForm ? 5 : 2;
  HllapiReplyBlock block = NewReply(1);
  block.SetReturnCode(0);
  if (option == 1) {
    // The name runs to its zero byte or the data's end.
    const std::string_view bytes = request.Bytes().substr(0, static_cast<size_t>(request.Length()));
    std::string_view name = bytes.size() > nameAt ? bytes.substr(nameAt) : std::string_view();
    name = name.substr(0, name.find('\0'));
    SetDescription(Latin1ToUtf16(name));
  } else if (option == 2) {
    RestoreDescription();
  } else {
    block.SetReturnCode(2);
  }
  SendReplyData(client, block);
}

void HllapiServer::SetDescription(const std::u16string& name) {
  if (!descriptionSaved_) {
    savedDescription_ = link_->Description().substr(0, 200);
    descriptionSaved_ = true;
  }
  link_->SetDescription(name);
}

void HllapiServer::RestoreDescription() {
  if (!descriptionSaved_) return;
  link_->SetDescription(savedDescription_);
  savedDescription_.clear();
  descriptionSaved_ = false;
}

}  // namespace ql
