// The telnet session's construction, its settings and the details of a
// connection it asks the host and the kernel for.
#include "commssession.h"

#include <algorithm>
#include <cstring>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "framework/kernelerrors.h"
#include "framework/paths.h"
#include "securelayer.h"
#include "telnetchannel.h"
#include "telnetspecial.h"
#include "telnettrace.h"
#include "text/utf16.h"

namespace ql {

namespace {

// Counts the closing NUL, so a prompt field holds at most 299 units of text.
constexpr size_t kPromptUnits = 300;
constexpr size_t kConfigPathUnits = 500;
constexpr size_t kLogFileNameUnits = 80;

// The text of a wide buffer up to its first NUL.
std::u16string BufferText(const std::u16string& buffer) { return std::u16string(ql::View(buffer.c_str())); }

}  // namespace

CommsSession::CommsSession(std::unique_ptr<TKernelInterface> kernel) : Communication(std::move(kernel)) {
  properties_ = std::make_unique<TTelnetPropertiesEx>(this, this);
  RegisterPropertySet(properties_.get());
  SetMaxBlock(kMaxBlock);
  AddMessageHandlers(TelnetMessageHandlers());
}

// The channel record points to this session and its secure layer, so the channel is released while
// both still exist. The log closes after that, and the trace code is told to forget the session
// whether or not a log was open.
CommsSession::~CommsSession() {
  if (channel_ != kNoChannel) release_channel(channel_);
  if (logOpen_) LogClose();
  ql::telnet::ForgetLogSession(this);
}

// Rebuilds the BreakType text from the stored code before the properties are read. Codes outside 1
// to 3 read as "Interrupt".
void CommsSession::GroupBeforeGet() {
  static constexpr const char16_t* kBreakTypes[] = {u"Interrupt", u"Break", u"Abort Output", u"Synch"};
  const int32_t code = properties_->specialFunction;
  properties_->BreakType = kBreakTypes[code >= 1 && code <= 3 ? code : 0];
}

// Recomputes the values derived from the properties after they have been set: the working host,
// the terminal types, the break code and the trace levels.
void CommsSession::GroupAfterSet() {
  TTelnetPropertiesEx& p = *properties_;
  p.workingHost = p.Host;
  if (p.CertStore.empty()) p.CertStore = u"My";
  p.configuredTermTypes[0] = p.TermType;
  p.effectiveTermTypes[0] = p.configuredTermTypes[0];
  p.effectiveTermTypes[1] = p.configuredTermTypes[1];
  // Only the first letter counts, in either case: "Abort Output" gives 2, "break" gives 1, "Synch"
  // gives 3. Anything else, an empty text included, gives 0. The codes must match the order of
  // kBreakTypes in GroupBeforeGet.
  switch (p.BreakType.empty() ? u'\0' : p.BreakType[0]) {
    case u'A':
    case u'a': p.specialFunction = 2; break;
    case u'B':
    case u'b': p.specialFunction = 1; break;
    case u'S':
    case u's': p.specialFunction = 3; break;
    default: p.specialFunction = 0; break;
  }
  SetTraceLevel(p.DoDebug, p.Verbose);
  ql::telnet::SetTraceLevel(p.DoDebug, p.Verbose);
}

ql::CommsLogSettings CommsSession::LogSettings() const {
  const TTelnetPropertiesEx& p = *properties_;
  ql::CommsLogSettings settings;
  settings.fileName = p.DebugFile.substr(0, kLogFileNameUnits);
  settings.mode = p.OpenFileMode > 0 ? 'w' : 'a';
  settings.buffered = p.BufferedFlag == 1;
  // A negative size becomes 0 rather than wrapping to a huge unsigned value.
  settings.bufferSize = static_cast<uint32_t>(std::max(0, p.BufferSize));
  settings.closeAfterWrite = p.FileCloseFlag == 1;
  return settings;
}

int32_t CommsSession::Load(const char16_t* file) {
  return properties_->LoadNotify(ql::View(file), -1);
}

// Works on copies of the settings, so what the user types at the prompt doesn't change the stored
// properties here. RememberHost may store the host later.
bool CommsSession::QueryConnectDetails() {
  TTelnetPropertiesEx& p = *properties_;
  p.workingHost = p.Host;
  p.workingSshHost = p.SSHHost;
  p.workingSshUser = p.SSHUsername;
  p.workingSshPassword = p.SSHPassword;
  const bool sshTunnel = p.SSLEnabled == TTelnetProperties::kSecuritySshTunnel;
  int32_t prompt = p.PromptForHost;
  for (;;) {
    // An SSH tunnel needs its host, user and password, and any other connection only the host.
    const bool complete = sshTunnel ? !p.workingSshHost.empty() && !p.workingSshUser.empty() &&
                                          !p.workingSshPassword.empty()
                                    : !p.workingHost.empty();
    if (prompt == TTelnetProperties::kPromptIfBlank && complete) return true;
    if (prompt == TTelnetProperties::kPromptNever) return complete;
    if (!PromptForDetails(sshTunnel)) return false;
    // After one prompt the mode becomes "if blank", whatever it was. If the user confirms with a
    // needed field still empty, the next pass asks again, until the details are complete or the
    // prompt is cancelled.
    prompt = TTelnetProperties::kPromptIfBlank;
    if (complete) return true;
  }
}

bool CommsSession::PromptForDetails(bool sshTunnel) {
  TTelnetPropertiesEx& p = *properties_;
  std::u16string texts[3];
  // The slots match text1 to text3 of the request. A plain connection uses the first alone, and a
  // null entry leaves its buffer empty.
  const std::u16string* initial[3] = {&p.workingHost, nullptr, nullptr};
  if (sshTunnel) {
    initial[0] = &p.workingSshHost;
    initial[1] = &p.workingSshUser;
    initial[2] = &p.workingSshPassword;
  }
  for (int i = 0; i < 3; ++i) {
    if (!initial[i]) continue;
    texts[i].assign(kPromptUnits, u'\0');
    // At most 299 units are copied into a zero-filled buffer, so a longer value is cut and still
    // ends in a NUL.
    std::copy_n(initial[i]->begin(), std::min(initial[i]->size(), kPromptUnits - 1), texts[i].begin());
  }
  ConnectPromptRequest request{};
  request.size = sizeof request;
  // The request points into texts, so these strings must not be resized or destroyed before
  // KernelMessage returns.
  request.text1 = texts[0].data();
  request.capacity1 = static_cast<uint32_t>(texts[0].size());
  if (sshTunnel) {
    request.text2 = texts[1].data();
    request.capacity2 = static_cast<uint32_t>(texts[1].size());
    request.text3 = texts[2].data();
    request.capacity3 = static_cast<uint32_t>(texts[2].size());
  }
  request.kind = sshTunnel ? kPromptSshTunnel : kPromptHost;
  // Preset to "not confirmed": the receiver has to write 0 here, so a message that returns TE_OK
  // without an answer counts as a cancel.
  request.answered = 1;
  if (KernelMessage(kKernelMsgConnectPrompt, 0, reinterpret_cast<LPARAM>(&request)) != TE_OK ||
      request.answered != 0)
    return false;
  // The host may have written up to the buffer's end without a NUL.
  for (std::u16string& text : texts) {
    if (!text.empty()) text.back() = u'\0';
  }
  if (sshTunnel) {
    p.workingSshHost = BufferText(texts[0]);
    p.workingSshUser = BufferText(texts[1]);
    p.workingSshPassword = BufferText(texts[2]);
  } else {
    p.workingHost = BufferText(texts[0]);
  }
  return true;
}

// The host field may name a port too ("host:port", "[v6]:port", "host
// port"); its host is looked up in the kernel's hosts table, and a kernel
// without one leaves the host name as it is.
bool CommsSession::ResolveHostAlias() {
  TTelnetPropertiesEx& p = *properties_;
  // Cleared first, so a failure leaves no address from an earlier attempt. OpenChannel refuses an
  // empty address and shows addressError if there is one.
  p.resolvedAddress.clear();
  const HostField field = ReadHostField(p.workingHost);
  p.addressError = field.error;
  // A port in the host field wins over PortNo: "host:2323" gives 2323, plain "host" gives PortNo.
  p.resolvedPort = field.port != 0 ? field.port : p.PortNo;
  if (!field.error.empty() || field.host.empty()) return false;
  p.resolvedAddress = HostTableAddress(field.host).value_or(field.host);
  return true;
}

// Has to run before the secure layer is made, which is given the first path. When the kernel call
// fails, both paths stay as they were.
void CommsSession::SetKnownHostsPaths() {
  char16_t path[kConfigPathUnits] = {};
  if (Kernel().Call(Kernel().ExpGetConfigFile, TE_NOMODULE, path, static_cast<uint32_t>(kConfigPathUnits)) !=
      TE_OK)
    return;
  path[kConfigPathUnits - 1] = 0;
  const std::u16string directory = AddTrailingSlash(ExtractFileDir(ql::View(path)));
  knownHostsPaths_[0] = directory + u"known_hosts";
  knownHostsPaths_[1] = directory + u"known_hosts2";
}

// Fills in the emulation's side of the settings. OpenChannel calls it before copying the mode,
// terminal type and screen size to the channel. A query that fails leaves the earlier values in
// place.
void CommsSession::QueryEmulation() {
  TTelnetPropertiesEx& p = *properties_;
  TerminalInfoRecord types{};
  types.size = sizeof types;
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsgTerminalType, WPARAM{0},
                    reinterpret_cast<LPARAM>(&types)) == TE_OK &&
      types.size >= sizeof types) {
    constexpr size_t kNameUnits = std::size(types.names);
    types.names[kNameUnits - 1] = 0;
    const std::u16string_view first = ql::View(types.names);
    p.emulationTermTypes[0] = first.substr(0, 255);
    // Two names may lie one after the other, each closed by a NUL: with "VT220" first, the second
    // starts at index 6. If the first fills the buffer, the index equals kNameUnits and the second
    // name is empty.
    const size_t second = first.size() + 1;
    p.emulationTermTypes[1] =
        second < kNameUnits ? std::u16string(ql::View(types.names + second)).substr(0, 255) : std::u16string();
    // Kinds 1 to 4 become modes 0 to 3, and an unknown kind keeps the previous mode.
    switch (types.kind) {
      case 1: p.emulationMode = 0; break;
      case 2: p.emulationMode = 1; break;
      case 3: p.emulationMode = 2; break;
      case 4: p.emulationMode = 3; break;
      default: break;
    }
    p.rows = types.rows;
    p.columns = types.columns;
  }
  WindowSizeRecord size{};
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsgWindowSize, WPARAM{0},
                    reinterpret_cast<LPARAM>(&size)) == TE_OK &&
      size.status == 0) {
    // The window's own size replaces the rows and columns taken from the terminal record above.
    p.rows = size.rows;
    p.columns = size.columns;
  }
  // These depend on emulationMode, so they come after the switch that sets it.
  if (p.emulationMode == 1) Query3270Printer();
  if (p.emulationMode == 2) Query5250Info();
}

void CommsSession::Query3270Printer() {
  TTelnetPropertiesEx& p = *properties_;
  Printer3270Record printer{};
  printer.size = sizeof printer;
  printer.request = 1;
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsg3270Printer, WPARAM{0},
                    reinterpret_cast<LPARAM>(&printer)) != TE_OK)
    return;
  // The size field is read again after the call: the flag is used only if the reply covers at
  // least 8 bytes, and the name below only if it covers the whole record.
  if (printer.size > 7) p.printerSession = printer.printer != 0;
  if (!p.printerSession && printer.size >= sizeof printer)
    p.PrinterSession = printer.name ? std::u16string(ql::View(printer.name)) : std::u16string();
}

void CommsSession::Query5250Info() {
  TTelnetPropertiesEx& p = *properties_;
  Info5250Record info{};
  info.size = sizeof info;
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsg5250Info, WPARAM{0},
                    reinterpret_cast<LPARAM>(&info)) != TE_OK)
    return;
  if (info.size > 7) p.printerSession = info.printer != 0;
  std::u16string* targets[4] = {&p.KBDTYPE, &p.CODEPAGE, &p.CHARSET, &p.IBMSENDCONFREC};
  for (int i = 0; i < 4; ++i) {
    // strnlen stops at the field's end, so a text that fills its field without a NUL is read
    // correctly.
    const std::string text(info.texts[i], strnlen(info.texts[i], sizeof info.texts[i]));
    // An empty text leaves the configured setting alone.
    if (!text.empty()) *targets[i] = ql::Latin1ToUtf16(text);
  }
}

// Asks the emulation afresh, then takes TelnetMode if OverrideEm is set and the emulation's mode
// otherwise. Only 1 and 2 pass through: an emulation mode of 3 gives 0.
int32_t CommsSession::EffectiveTelnetMode() {
  QueryEmulation();
  const int32_t mode = properties_->OverrideEm ? properties_->TelnetMode : properties_->emulationMode;
  return mode == 1 || mode == 2 ? mode : 0;
}

// The base is given the effective mode even when the answer is false. On a match Binary is
// switched on as well, and RequestOptions later asks the host for that option.
bool CommsSession::PacketCapable(uint64_t mode) {
  const int32_t effective = EffectiveTelnetMode();
  SetTelnetMode(static_cast<uint8_t>(effective));
  if (mode != static_cast<uint64_t>(effective)) return false;
  properties_->Binary = true;
  return true;
}

void CommsSession::RememberHost() {
  TTelnetPropertiesEx& p = *properties_;
  // Once Host has been updated the two are equal, so a repeated call sends no second message.
  if (p.workingHost == p.Host || !p.RememberHost) return;
  p.Host = p.workingHost;
  KernelMessage(kKernelMsgConfigModified, 0, 0);
}

void CommsSession::AssociatePrinter() {
  associatedPrinter_ = properties_->PrinterSession;
  associatedDevice_ = properties_->Device;
  PrinterAssociationRecord association{};
  association.size = sizeof association;
  association.printerSession = associatedPrinter_.c_str();
  association.device = associatedDevice_.c_str();
  AppMessageRecord request{};
  request.Size = sizeof request;
  request.message = kAppMsgPrinterAssociation;
  request.value = reinterpret_cast<uint64_t>(&association);
  request.length = sizeof association;
  KernelMessage(kKernelMsgQueueAppMessage, 0, reinterpret_cast<LPARAM>(&request));
}

int32_t CommsSession::HandleMessage(uint32_t id, WPARAM argument, void* record) {
  return TelnetMessage(channel_, id, argument, record);
}

void CommsSession::TraceHexDump(int32_t above, const uint8_t* bytes, size_t count) {
  // The comparison is strict: with above at 2, the dump needs a Verbose of 3 or more.
  if (properties_->DoDebug && properties_->Verbose > above && ql::CommsLogRunning())
    ql::CommsLogHexDump(*this, bytes, count);
}

}  // namespace ql
