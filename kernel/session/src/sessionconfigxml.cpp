// The configuration XML exchange: one part of a session's configuration
// (the kernel's settings or a bound module's) handed to a configuration
// client as a document of its metadata, its values and the modules that
// could replace it, and the client's edited document applied back.
#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/modulemessages.h"
#include "framework/configdirs.h"
#include "framework/configxml.h"
#include "framework/kernelerrors.h"
#include "runtime/kernellanguage.h"
#include "runtime/tracegroups.h"
#include "session/configxmlreader.h"
#include "session/session.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

// The first sizes asked for; a module that needs more says so once.
constexpr uint64_t kMetadataUnits = 20000;
constexpr uint64_t kStringsUnits = 32000;
constexpr char16_t kMetadataMarker[] = u"<DTD_marker />";
// What a trace shows in place of a password.
constexpr char kHiddenValue[] = "********";

enum ConfigId : int32_t { kKernelId = 0, kCommsId = 1, kEmulationId = 2, kFileTransferId = 3 };

void SetAttribute(pugi::xml_node node, const char* name, std::u16string_view value) {
  node.append_attribute(name).set_value(ql::Utf16ToUtf8(value).c_str());
}

// The units a list request filled, with a NUL after them whatever the
// answer wrote; an answer of TE_BUFFTOOSMALL is asked once more with the
// size it needs. None when the final answer is not TE_OK.
template <typename Request>
std::optional<std::vector<char16_t>> FetchList(uint64_t capacity, Request request) {
  std::vector<char16_t> buffer;
  for (int attempt = 0; attempt < 2; ++attempt) {
    buffer.assign(capacity + 1, u'\0');
    uint64_t needed = 0;
    const int32_t result = request(buffer.data(), capacity, &needed);
    if (result == TE_OK) return buffer;
    if (result != TE_BUFFTOOSMALL) break;
    capacity = needed;
  }
  return std::nullopt;
}

// "telnet.dll" gives "telnet.index", a name without "." the whole name's.
std::u16string HelpTopic(const std::u16string& name) {
  return ql::ToLowerCopy(std::u16string_view(name).substr(0, name.rfind(u'.'))) + u".index";
}

void WriteModuleList(pugi::xml_node config, const TSession::ConfigElementInfo& info, const char16_t* connected) {
  pugi::xml_node list = config.append_child("ModuleList");
  SetAttribute(list, "Type", info.kind);
  SetAttribute(list, "Current", info.name);
  if (connected) SetAttribute(list, "Connected", connected);
  for (const auto& [name, description] : info.catalogue->Entries()) {
    pugi::xml_node module = list.append_child("Module");
    SetAttribute(module, "Name", name);
    SetAttribute(module, "Description", description);
  }
}

// The names of the properties the metadata marks as passwords; none when
// the metadata cannot be read.
std::optional<std::vector<std::string>> PasswordNames(const std::u16string& metadata) {
  pugi::xml_document fragments;
  if (!XmlParseText(fragments, u"<Metadata>" + metadata + u"</Metadata>")) return std::nullopt;
  std::vector<std::string> names;
  for (const pugi::xml_node dtd : fragments.document_element().children("DTD")) {
    for (const pugi::xml_node element : dtd.children("Element")) {
      if (std::string_view(element.attribute("password").value()) == "1")
        names.emplace_back(element.attribute("Name").value());
    }
  }
  return names;
}

// The document's text with the values of password items hidden; with
// metadata that cannot be read, every value is.
std::u16string TraceableText(const pugi::xml_document& document, const std::u16string& metadata) {
  pugi::xml_document copy;
  copy.reset(document);
  const std::optional<std::vector<std::string>> passwords = PasswordNames(metadata);
  const auto hidden = [&](pugi::xml_node item) {
    if (!passwords) return true;
    const std::string_view name = item.attribute("Element").value();
    return std::any_of(passwords->begin(), passwords->end(),
                       [&](const std::string& password) { return ql::EqualsNoCaseA(name, password); });
  };
  for (const pugi::xml_node data : copy.document_element().children()) {
    if (!XmlNameIs(data, "Data")) continue;
    for (const pugi::xml_node item : data.children()) {
      if (item.attribute("Value") && hidden(item)) item.attribute("Value").set_value(kHiddenValue);
    }
  }
  return XmlDocumentToString(copy);
}

}  // namespace

// ---- what an id names ------------------------------------------------------

int32_t TSession::GetConfigElementInfo(int32_t id, ConfigElementInfo& info) {
  switch (id) {
    case kKernelId: info = {u"Kernel", nullptr, u"Kernel"}; return TE_OK;
    case kCommsId: info = {Comms().GetModuleName(), commsList_.get(), u"Comms"}; return TE_OK;
    case kEmulationId: info = {Emulation().GetModuleName(), emulList_.get(), u"Emul"}; return TE_OK;
    case kFileTransferId: info = {FileTransfer().GetModuleName(), fileXferList_.get(), u"FXfer"}; return TE_OK;
    default: return TE_MODULE_INVALID;
  }
}

std::u16string TSession::ConfigMetadata(int32_t id) {
  const auto metadata = FetchList(kMetadataUnits, [&](char16_t* buffer, uint64_t capacity, uint64_t* needed) {
    if (id == kKernelId) return propertySets_.GetMetadataXML(buffer, capacity, needed);
    return AskModuleList(id, kModuleMsgPropGetMetadata, buffer, capacity, needed);
  });
  return metadata ? std::u16string(metadata->data()) : std::u16string();
}

std::vector<std::string> TSession::PasswordSettingNames() {
  std::vector<std::string> names;
  for (int32_t id = kKernelId; id <= kFileTransferId; ++id) {
    const std::optional<std::vector<std::string>> passwords = PasswordNames(ConfigMetadata(id));
    if (passwords) names.insert(names.end(), passwords->begin(), passwords->end());
  }
  return names;
}

std::u16string TSession::WriteConfigSchema(pugi::xml_node config, int32_t id) {
  const std::u16string metadata = ConfigMetadata(id);
  XmlAddElementDef(config.append_child("DTD"), u"EmulationKeys", u"keylist", nullptr);
  config.append_child("DTD_marker");
  return metadata;
}

void TSession::WriteConfigData(pugi::xml_node config, int32_t id) {
  if (id < kKernelId || id > kFileTransferId) return;
  pugi::xml_node data = config.append_child("Data");
  const auto strings = FetchList(kStringsUnits, [&](char16_t* buffer, uint64_t capacity, uint64_t* needed) {
    return PropGetStrings(id, buffer, capacity, needed);
  });
  if (strings) XmlAddStringItems(data, std::u16string_view(strings->data(), strings->size()));
  XmlAddItem(data, u"EmulationKeys", nullptr);
  pugi::xml_node keys = data.last_child();
  const EmKeyListEntry* entries = nullptr;
  int32_t count = 0;
  if (EmGetKeyList(&entries, &count) != TE_OK) return;
  for (int32_t index = 0; index < count; ++index) {
    pugi::xml_node key = keys.append_child("Key");
    key.append_attribute("Id").set_value(entries[index].id);
    SetAttribute(key, "Name", ql::View(entries[index].name));
  }
}

// ---- the document handed out -----------------------------------------------

int32_t TSession::ConfigGetXML(int32_t id, char16_t* buffer, uint64_t length, uint64_t* needed) {
  log_.Print(1, ql::kTraceApi, u"ConfigGetetXML(ModuleId=%d, BufferLen=%d)", id, length);
  log_.Indent(1);
  int32_t result = TE_XMLERROR;
  try {
    result = BuildConfigXML(id, buffer, length, needed);
  } catch (const std::exception&) {
    result = TE_XMLERROR;
  }
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigGetXML() returned %d", result);
  return result;
}

int32_t TSession::BuildConfigXML(int32_t id, char16_t* buffer, uint64_t length, uint64_t* needed) {
  ConfigElementInfo info;
  if (const int32_t result = GetConfigElementInfo(id, info); result != TE_OK) {
    errorList_->Add(result, nullptr);
    return result;
  }
  pugi::xml_document document;
  pugi::xml_node config = document.append_child("Config");
  WriteLinkInfo(config);
  SetAttribute(config, "ModuleType", info.kind);
  SetAttribute(config, "IniFile", configDirs_->IniPath());
  SetAttribute(config, "LangId", ql::KernelLanguageId());
  SetAttribute(config, "LangDir", ql::KernelLanguageDir());
  pugi::xml_node help = config.append_child("Help");
  SetAttribute(help, "base_file", static_cast<const TPropertySet&>(*globalConfig_).HelpFile());
  SetAttribute(help, "topic_name", HelpTopic(info.name));
  const std::u16string metadata = WriteConfigSchema(config, id);
  WriteConfigData(config, id);
  if (info.catalogue) WriteModuleList(config, info, id == kCommsId ? (Comms().IsConnected() ? u"1" : u"0") : nullptr);

  const std::u16string text = ReplaceFirst(XmlDocumentToString(document), kMetadataMarker, metadata);
  if (TracesConfigText()) TraceConfigText(ReplaceFirst(TraceableText(document, metadata), kMetadataMarker, metadata));
  if (needed) *needed = text.size() + 1;
  if (!buffer || text.size() >= length) return TE_BUFFTOOSMALL;
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = u'\0';
  return TE_OK;
}

// ---- the document handed back ----------------------------------------------

int32_t TSession::ConfigSetXML(int32_t id, const char16_t* text) {
  log_.Print(1, ql::kTraceApi, u"ConfigSetXML(ModuleId=%d)", id);
  log_.Indent(1);
  const int32_t result = ApplyConfigXML(id, ql::View(text));
  // Whatever the document held, the configuration counts as changed.
  properties_->ConfigModified = true;
  log_.Indent(-1);
  log_.Print(1, ql::kTraceApi, u"ConfigSetXML() returned %d", result);
  RefreshWindow();
  return result;
}

int32_t TSession::ApplyConfigXML(int32_t id, std::u16string_view text) {
  if (TracesConfigText()) {
    pugi::xml_document received;
    TraceConfigText(XmlParseText(received, text) ? TraceableText(received, ConfigMetadata(id))
                                                 : ql::Format(u"(%d characters that are not XML)", text.size()));
  }
  bool connect = false;
  ql::session::ConfigXmlReader reader;
  const auto directive = [&](ql::session::ConfigDirective kind, const std::u16string& module) {
    switch (kind) {
      case ql::session::ConfigDirective::kChangeEmul: LoadEmModule(module); break;
      case ql::session::ConfigDirective::kChangeComms: LoadCommsModule(module); break;
      case ql::session::ConfigDirective::kChangeFXfer: LoadFXferModule(module); break;
      case ql::session::ConfigDirective::kCommConnect: connect = true; break;
    }
  };
  const auto item = [&](pugi::xml_node node) { return ApplyConfigXml(node); };
  switch (reader.Read(text, directive, item)) {
    case ql::session::ConfigXmlReader::Outcome::kNotXml: return TE_FAIL;
    case ql::session::ConfigXmlReader::Outcome::kNotConfig: return TE_OK;
    case ql::session::ConfigXmlReader::Outcome::kRead: break;
  }
  int32_t result = reader.Overflowed() ? TE_BUFFTOOSMALL : TE_OK;
  if (!reader.Strings().empty()) result = PropSetStrings(id, reader.Strings());
  if (connect) CommConnect();
  return result;
}

// ---- tracing ---------------------------------------------------------------

bool TSession::TracesConfigText() { return log_.Verbosity() > 5 && log_.IsEnabled(6, ql::kTraceApi); }

void TSession::TraceConfigText(std::u16string_view text) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = std::min(text.find_first_of(u"\r\n", start), text.size());
    if (end > start) log_.Print(6, ql::kTraceApi, u"%s", text.substr(start, end - start));
    start = end + 1;
  }
}

}  // namespace ql
