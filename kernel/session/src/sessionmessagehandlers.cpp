// The kernel messages a session answers itself, one handler for each id:
// INI-file access for modules, the emulation's key tables, the colour-set
// request, the client interface check, error posting and trace writing, and
// the session's own requests (connection state, module text, variables, the
// hosts table, graphics items, events for the host program). Each checks the
// record it reads: 20 for none, the size word where the record has one; a
// message whose only output is through lParam writes nothing for a null one.
#include <algorithm>
#include <iterator>
#include <limits>

#include <pugixml.hpp>

#include "api/events.h"
#include "api/kernelmessages.h"
#include "api/records.h"
#include "framework/configdirs.h"
#include "framework/inicache.h"
#include "framework/kernelerrors.h"
#include "framework/textutil.h"
#include "macros/macrosession.h"
#include "runtime/tracegroups.h"
#include "session/session.h"
#include "session/sessionmessages.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The emulation module's key-table requests.
constexpr int32_t kKeyNameTableRequest = 1;
constexpr int32_t kSecondKeyTableRequest = 8;

// Message 111 copies at most this many characters and a terminator.
constexpr size_t kDirectoryUnits = 260;

TSession& SessionOf(void* owner) { return *static_cast<TSession*>(owner); }

// The record's address as the message carried it.
LPARAM RecordParam(void* data) { return reinterpret_cast<LPARAM>(data); }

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

LRESULT ConnectionState(void* owner, WPARAM argument, void* data) {
  SessionOf(owner).SetConnectionState(static_cast<int32_t>(argument), (RecordParam(data) & 0xFFFF) != 0);
  return TE_OK;
}

LRESULT EmulationReset(void* owner, WPARAM argument, void* /*data*/) { return SessionOf(owner).EmReset(argument); }

// The emulation module changes to the named one at the next poll.
LRESULT ChangeEmulation(void* owner, WPARAM /*argument*/, void* data) {
  const auto* name = static_cast<const char16_t*>(data);
  if (!name) return TE_INVALID_PARAM;
  SessionOf(owner).RequestEmulationChange(name);
  return TE_OK;
}

// Holds comms input back (argument nonzero) or lets it flow; the previous
// setting into the byte the record points to.
LRESULT SuspendCommsInput(void* owner, WPARAM argument, void* data) {
  const bool wasSuspended = SessionOf(owner).SuspendCommsInput(argument != 0);
  if (data) *static_cast<uint8_t*>(data) = wasSuspended ? 1 : 0;
  return TE_OK;
}

LRESULT CommsState(void* owner, WPARAM /*argument*/, void* data) {
  if (data) *static_cast<int32_t*>(data) = SessionOf(owner).CommsState();
  return TE_OK;
}

LRESULT ConnectPrompt(void* owner, WPARAM argument, void* data) {
  SessionOf(owner).Events().Fire(NEV_PROMPT_CONNECT_PARAMS, argument, RecordParam(data));
  return TE_OK;
}

LRESULT FtStatus(void* owner, WPARAM /*argument*/, void* data) {
  SessionOf(owner).Events().Fire(NEV_FTSTATUS, 0, RecordParam(data));
  return TE_OK;
}

// The host program hears of the transfer; the message counts as unknown.
LRESULT FileTransfer(void* owner, WPARAM argument, void* data) {
  SessionOf(owner).Events().Fire(NEV_FILEXFER, argument, RecordParam(data));
  return TE_UNKNOWN_MSG;
}

// NEV_APPMSG raised with the application message the id stands for.
template <WPARAM Message>
LRESULT FireAppMessage(void* owner, WPARAM /*argument*/, void* data) {
  SessionOf(owner).Events().Fire(NEV_APPMSG, Message, RecordParam(data));
  return TE_OK;
}

// NEV_APPMSG queued for its clients, with a copy of the record's data when
// it has a length.
LRESULT QueueAppMessage(void* owner, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<AppMessageRecord*>(data);
  if (!record) return TE_INVALID_PARAM;
  if (record->Size != sizeof(AppMessageRecord)) return TE_PARAM_SIZE_ERROR;
  if (record->length > TEventCaller::kQueueDataLimit) return TE_TOOLARGE;
  TEventCaller& events = SessionOf(owner).Events();
  if (record->length != 0)
    events.AsyncNotifyData(NEV_APPMSG, record->message, reinterpret_cast<const void*>(record->value), record->length);
  else
    events.AsyncNotify(NEV_APPMSG, record->message, static_cast<LPARAM>(record->value));
  record->result = 0;
  record->reserved2 = 0;
  return TE_OK;
}

// Four directories: programs, global, user and user-local.
LRESULT ConfigDirectory(void* owner, WPARAM argument, void* data) {
  if (argument >= TConfigDirs::kDirectoryCount || !data) return TE_INVALID_PARAM;
  CopyTextW(static_cast<char16_t*>(data), SessionOf(owner).ConfigDirs().Directory(argument).c_str(), kDirectoryUnits);
  return TE_OK;
}

LRESULT ConfigModified(void* owner, WPARAM /*argument*/, void* /*data*/) {
  SessionOf(owner).Properties().ConfigModified = true;
  return TE_OK;
}

LRESULT SshKeysDir(void* owner, WPARAM argument, void* data) {
  if (data) CopyTextW(static_cast<char16_t*>(data), SessionOf(owner).GlobalConfig().SshKeysDir.c_str(), argument);
  return TE_OK;
}

LRESULT GetModuleText(void* owner, WPARAM argument, void* data) {
  if (data) CopyTextW(static_cast<char16_t*>(data), SessionOf(owner).ModuleText().c_str(), argument);
  return TE_OK;
}

LRESULT SetModuleText(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  SessionOf(owner).SetModuleText(static_cast<const char16_t*>(data));
  return TE_OK;
}

LRESULT GetModuleTextNarrow(void* owner, WPARAM argument, void* data) {
  if (data) CopyTextA(static_cast<char*>(data), ql::Utf16LowBytes(SessionOf(owner).ModuleText()).c_str(), argument);
  return TE_OK;
}

LRESULT SetModuleTextNarrow(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  SessionOf(owner).SetModuleText(ql::Latin1ToUtf16(static_cast<const char*>(data)));
  return TE_OK;
}

LRESULT ConfigReload(void* owner, WPARAM /*argument*/, void* /*data*/) {
  SessionOf(owner).ConfigReload();
  return TE_OK;
}

// Messages 74 to 80, in the order of their ids.
constexpr SessionVars::Operation kVariableOperations[] = {
    &SessionVars::CreateVar,    &SessionVars::DestroyVar, &SessionVars::QueryVar,     &SessionVars::GetIntVar,
    &SessionVars::GetStringVar, &SessionVars::SetIntVar,  &SessionVars::SetStringVar,
};
static_assert(std::size(kVariableOperations) == kKernelMsgSetStringVar - kKernelMsgCreateVar + 1);

// The variable operation of message `Id`.
template <uint32_t Id>
LRESULT VariableMessage(void* owner, WPARAM /*argument*/, void* data) {
  return SessionOf(owner).VariableRequest(kVariableOperations[Id - kKernelMsgCreateVar],
                                          static_cast<SessionVarRecord*>(data));
}

// The address of a name of the hosts table.
LRESULT HostLookup(void* owner, WPARAM /*argument*/, void* data) {
  auto* record = static_cast<HostLookupRecord*>(data);
  if (!record || !record->host) return TE_INVALID_PARAM;
  if (record->size != sizeof(HostLookupRecord)) return TE_PARAM_SIZE_ERROR;
  const std::optional<std::u16string> address = SessionOf(owner).Hosts().Lookup(ql::View(record->host));
  record->found = address ? 1 : 0;
  if (address) CopyTextW(record->answer, address->c_str(), std::size(record->answer));
  return TE_OK;
}

LRESULT HostNames(void* owner, WPARAM argument, void* data) {
  if (data) CopyTextW(static_cast<char16_t*>(data), SessionOf(owner).Hosts().NameList(u',').c_str(), argument);
  return TE_OK;
}

LRESULT HostNamesNarrow(void* owner, WPARAM argument, void* data) {
  if (data)
    CopyTextA(static_cast<char*>(data), ql::Utf16LowBytes(SessionOf(owner).Hosts().NameList(u',')).c_str(), argument);
  return TE_OK;
}

LRESULT AddGraphicsItem(void* owner, WPARAM /*argument*/, void* data) {
  return SessionOf(owner).AddGraphicsItem(static_cast<TGraphicsItem*>(data));
}

LRESULT UpdateGraphicsItem(void* owner, WPARAM /*argument*/, void* data) {
  return SessionOf(owner).UpdateGraphicsItem(static_cast<const TGraphicsItem*>(data));
}

LRESULT RemoveGraphicsItem(void* owner, WPARAM argument, void* /*data*/) {
  return SessionOf(owner).RemoveGraphicsItem(static_cast<int32_t>(argument));
}

LRESULT TraceLogAddress(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  *static_cast<TDebugLog**>(data) = SessionOf(owner).TraceLog();
  return TE_OK;
}

// Busy while the session polls or pumps a message loop of its own.
LRESULT MayClose(void* owner, WPARAM /*argument*/, void* /*data*/) {
  return SessionOf(owner).RunsOwnLoop() ? TE_BUSY : TE_OK;
}

LRESULT QueryUser(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  return SessionOf(owner).QueryUser(static_cast<QueryUserRecord*>(data));
}

LRESULT Translate(void* owner, WPARAM /*argument*/, void* data) {
  return SessionOf(owner).Translate(static_cast<TranslateRecord*>(data));
}

// Fonts are not controlled through messages.
LRESULT FontControl(void* /*owner*/, WPARAM /*argument*/, void* /*data*/) { return TE_FAIL; }

LRESULT HostScriptKeys(void* owner, WPARAM /*argument*/, void* data) {
  if (!data) return TE_INVALID_PARAM;
  return SessionOf(owner).KbdMacro(ql::Latin1ToUtf16(static_cast<const char*>(data)), kMacroTagHostEmbedded);
}

LRESULT ChainScript(void* owner, WPARAM argument, void* data) {
  if (!data) return TE_INVALID_PARAM;
  SessionOf(owner).ChainScript(argument, static_cast<const char*>(data));
  return TE_OK;
}

// Accepted; there is nothing to do.
LRESULT Accept(void* /*owner*/, WPARAM /*argument*/, void* /*data*/) { return TE_OK; }

// The lists the session's handlers are kept in.
const TMessageHandlerEntry* const kSessionHandlerLists[] = {
    kSessionMessageHandlers,
    kSessionCaptureHandlers,
    kSessionWatchHandlers,
};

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
    {kKernelMsgConnectionState, ConnectionState},
    {kKernelMsgEmulationReset, EmulationReset},
    {kKernelMsgChangeEmulation, ChangeEmulation},
    {kKernelMsgSuspendCommsInput, SuspendCommsInput},
    {kKernelMsgCommsState, CommsState},
    {kKernelMsgConnectPrompt, ConnectPrompt},
    {kKernelMsgFtStatus, FtStatus},
    {kKernelMsgFileTransfer, FileTransfer},
    {kKernelMsgUndoAvailable, FireAppMessage<kAppMsgUndoAvailable>},
    {kKernelMsgHelpTopic, FireAppMessage<kAppMsgHelpTopic>},
    {kKernelMsgAppMessage55, FireAppMessage<kAppMsgAboutDialog>},
    {kKernelMsgQueueAppMessage, QueueAppMessage},
    {kKernelMsgConfigDirectory, ConfigDirectory},
    {kKernelMsgConfigModified, ConfigModified},
    {kKernelMsgSshKeysDir, SshKeysDir},
    {kKernelMsgGetModuleText, GetModuleText},
    {kKernelMsgSetModuleText, SetModuleText},
    {kKernelMsgGetModuleTextNarrow, GetModuleTextNarrow},
    {kKernelMsgSetModuleTextNarrow, SetModuleTextNarrow},
    {kKernelMsgConfigReload, ConfigReload},
    {kKernelMsgCreateVar, VariableMessage<kKernelMsgCreateVar>},
    {kKernelMsgDestroyVar, VariableMessage<kKernelMsgDestroyVar>},
    {kKernelMsgQueryVar, VariableMessage<kKernelMsgQueryVar>},
    {kKernelMsgGetIntVar, VariableMessage<kKernelMsgGetIntVar>},
    {kKernelMsgGetStringVar, VariableMessage<kKernelMsgGetStringVar>},
    {kKernelMsgSetIntVar, VariableMessage<kKernelMsgSetIntVar>},
    {kKernelMsgSetStringVar, VariableMessage<kKernelMsgSetStringVar>},
    {kKernelMsgHostLookup, HostLookup},
    {kKernelMsgHostNames, HostNames},
    {kKernelMsgHostNamesNarrow, HostNamesNarrow},
    {kKernelMsgAddGraphicsItem, AddGraphicsItem},
    {kKernelMsgUpdateGraphicsItem, UpdateGraphicsItem},
    {kKernelMsgRemoveGraphicsItem, RemoveGraphicsItem},
    {kKernelMsgTraceLog, TraceLogAddress},
    {kKernelMsgMayClose, MayClose},
    {kKernelMsgQueryUser, QueryUser},
    {kKernelMsgTranslate, Translate},
    {kKernelMsgFontControl, FontControl},
    {kKernelMsgFontControlNarrow, FontControl},
    {kKernelMsgChainScript, ChainScript},
    {kKernelMsgHostScriptKeys, HostScriptKeys},
    {kKernelMsgDataArrived, Accept},
    {kKernelMsgNothing2101, Accept},
    {0, nullptr},
};

LRESULT DispatchSessionMessage(TSession& session, uint32_t id, WPARAM wParam, LPARAM lParam) {
  for (const TMessageHandlerEntry* list : kSessionHandlerLists) {
    for (const TMessageHandlerEntry* entry = list; entry->id != 0; ++entry) {
      if (entry->id == id) return entry->handler(&session, wParam, reinterpret_cast<void*>(lParam));
    }
  }
  return TMessageHandlers::kNotHandled;
}

}  // namespace ql
