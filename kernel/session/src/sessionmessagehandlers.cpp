// The kernel messages a session answers through its message-handler table:
// INI-file access for modules, the emulation's key tables, the colour-set
// request, the client interface check, error posting and trace writing.
// Each checks the record it reads: 20 for none, the size word where the
// record has one.
#include <algorithm>
#include <limits>

#include <pugixml.hpp>

#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "session/sessionmessages.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The emulation module's key-table requests.
constexpr int32_t kKeyNameTableRequest = 1;
constexpr int32_t kSecondKeyTableRequest = 8;

TSession& SessionOf(void* owner) { return *static_cast<TSession*>(owner); }

// A capacity of the record as the INI functions take it.
DWORD Units(uint64_t capacity) {
  return static_cast<DWORD>(std::min<uint64_t>(capacity, std::numeric_limits<DWORD>::max()));
}

LRESULT ReadProfileString(void* /*owner*/, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<ProfileReadStringRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(ProfileReadStringRecord)) return TE_PARAM_SIZE_ERROR;
  record->result = IniReadString(record->section, record->key, record->defaultValue, record->buffer,
                                 Units(record->capacity), record->fileName);
  return TE_OK;
}

LRESULT ReadProfileStringNarrow(void* /*owner*/, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<ProfileReadStringNarrowRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(ProfileReadStringNarrowRecord)) return TE_PARAM_SIZE_ERROR;
  record->result = IniReadStringM(record->section, record->key, record->defaultValue, record->buffer,
                                  Units(record->capacity), record->fileName);
  return TE_OK;
}

LRESULT ReadProfileInt(void* /*owner*/, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<ProfileReadIntRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(ProfileReadIntRecord)) return TE_PARAM_SIZE_ERROR;
  record->result =
      IniReadInt(record->section, record->key, static_cast<int32_t>(record->defaultValue), record->fileName);
  return TE_OK;
}

LRESULT WriteProfileString(void* /*owner*/, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<ProfileWriteStringRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(ProfileWriteStringRecord)) return TE_PARAM_SIZE_ERROR;
  record->result = IniWriteString(record->section, record->key, record->value, record->fileName) ? 1 : 0;
  return TE_OK;
}

LRESULT WriteProfileSection(void* /*owner*/, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<ProfileWriteSectionRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->size != sizeof(ProfileWriteSectionRecord)) return TE_PARAM_SIZE_ERROR;
  record->result = IniWriteSection(record->section, record->text, record->fileName) ? 1 : 0;
  return TE_OK;
}

// The table the emulation module answers to the request; null without a
// module. The module's own result is not passed on.
LRESULT AskKeyTable(TSession& session, void* data, int32_t request) {
  auto* record = static_cast<KeyTableRequestRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  EmulLink& link = session.Emulation();
  uint64_t table = 0;
  if (link.EmKeyMapMngr) link.EmKeyMapMngr(link.Handle, request, 0, nullptr, &table);
  record->table = reinterpret_cast<const void*>(table);
  return TE_OK;
}

LRESULT KeyNameTable(void* owner, WPARAM /*argument*/, void* data) {
  return AskKeyTable(SessionOf(owner), data, kKeyNameTableRequest);
}

LRESULT SecondKeyTable(void* owner, WPARAM /*argument*/, void* data) {
  return AskKeyTable(SessionOf(owner), data, kSecondKeyTableRequest);
}

// A well-formed request is answered 10: colour sets are neither read nor
// changed through this message.
LRESULT ColourSetRequest(void* /*owner*/, WPARAM /*argument*/, void* data) {
  const auto* record = static_cast<const ColourSetRequestRecord*>(data);
  if (!record || !record->request) return TE_INVALID_PARAM;
  if (record->size != sizeof(ColourSetRequestRecord)) return TE_WRONGSIZE;
  pugi::xml_document document;
  if (!document.load_string(ql::Utf16ToUtf8(ql::View(record->request)).c_str())) return TE_XMLERROR;
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "colourset") return TE_XMLERROR;
  const std::string_view operation = root.attribute("op").value();
  return operation == "get" || operation == "set" ? TE_FAIL : TE_XMLERROR;
}

LRESULT InterfaceCheck(void* /*owner*/, WPARAM argument, void* data) {
  return argument != 0 || reinterpret_cast<LPARAM>(data) == kInterfaceCheckValue ? TE_OK : TE_WRONGVER;
}

LRESULT PostErrorMessage(void* owner, WPARAM /*argument*/, void* data) {
  const auto* post = static_cast<const ErrorPostRecord*>(data);
  if (!post) return TE_INVALID_PARAM;
  if (post->Size != sizeof(ErrorPostRecord)) return TE_WRONGSIZE;
  SessionOf(owner).PostError(post->level, post->errorId, post->text, post->intParam);
  return TE_OK;
}

LRESULT WriteTraceMessage(void* owner, WPARAM /*argument*/, void* data) {
  const auto* trace = static_cast<const TraceWriteRecord*>(data);
  if (!trace || !trace->text) return TE_INVALID_PARAM;
  const int group = trace->group == -1 ? ql::kTraceUser : trace->group;
  SessionOf(owner).TraceLog()->PrintText(trace->level, group, trace->text);
  return TE_OK;
}

}  // namespace

const TMessageHandlerEntry kSessionMessageHandlers[] = {
    {kKernelMsgReadProfileString, ReadProfileString},
    {kKernelMsgReadProfileStringNarrow, ReadProfileStringNarrow},
    {kKernelMsgReadProfileInt, ReadProfileInt},
    {kKernelMsgWriteProfileString, WriteProfileString},
    {kKernelMsgWriteProfileSection, WriteProfileSection},
    {kKernelMsgKeyNameTable, KeyNameTable},
    {kKernelMsgSecondKeyTable, SecondKeyTable},
    {kKernelMsgColourSet, ColourSetRequest},
    {kKernelMsgInterfaceCheck, InterfaceCheck},
    {kKernelMsgPostError, PostErrorMessage},
    {kKernelMsgWriteTrace, WriteTraceMessage},
    {0, nullptr},
};

}  // namespace ql
