// Connecting: the details asked of the user, the emulation's terminal, the
// known-hosts file, the host's alias, and the settings handed to the SSH
// layer.
#include <algorithm>

#include "api/emulationmessages.h"
#include "api/kernelmessages.h"
#include "commsbase/commscodes.h"
#include "commsbase/moduleglobals.h"
#include "commssession.h"
#include "framework/kernelerrors.h"
#include "text/format.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr size_t kPromptUnits = 300;
constexpr size_t kConfigPathUnits = 500;
constexpr size_t kKeysDirUnits = 260;
constexpr size_t kTerminalTypeUnits = 256;

// A wide buffer of the size holding the text (cut to fit).
std::u16string PromptBuffer(const std::u16string& text) {
  std::u16string buffer(kPromptUnits, u'\0');
  std::copy_n(text.begin(), std::min(text.size(), kPromptUnits - 1), buffer.begin());
  return buffer;
}

std::u16string BufferText(const std::u16string& buffer) { return std::u16string(ql::View(buffer.c_str())); }

const char* YesNo(bool value) { return value ? "yes" : "no"; }

const char* Provided(const std::string& secret) { return secret.empty() ? "** blank **" : "** provided **"; }

}  // namespace

bool CommsSession::QueryConnectDetails() {
  CopyWorkingValues();
  int32_t prompt = properties_.PromptForHost;
  for (;;) {
    const bool complete = !properties_.WorkingHost.empty() && !properties_.WorkingUsername.empty() &&
                          (!properties_.PasswordReqd || !properties_.WorkingPassword.empty());
    if (prompt == TSshProperties::kPromptNever) return complete;
    if (prompt == TSshProperties::kPromptIfBlank && complete) return true;
    std::u16string host = PromptBuffer(properties_.WorkingHost);
    std::u16string user = PromptBuffer(properties_.WorkingUsername);
    std::u16string password = PromptBuffer(properties_.WorkingPassword);
    ConnectPromptRequest request;
    request.text1 = host.data();
    request.capacity1 = kPromptUnits;
    request.text2 = user.data();
    request.capacity2 = kPromptUnits;
    request.text3 = password.data();
    request.capacity3 = kPromptUnits;
    request.kind = kPromptSshLogon;
    if (KernelMessage(kKernelMsgConnectPrompt, 0, reinterpret_cast<LPARAM>(&request)) != TE_OK ||
        request.answered != 0)
      return false;
    for (std::u16string* buffer : {&host, &user, &password}) buffer->back() = 0;
    properties_.WorkingHost = BufferText(host);
    properties_.WorkingUsername = BufferText(user);
    properties_.WorkingPassword = BufferText(password);
    prompt = TSshProperties::kPromptIfBlank;
  }
}

uint8_t CommsSession::connect_IO() {
  SetTraceLevel(properties_.DoDebug, properties_.Verbose);
  if (properties_.DoDebug && properties_.Verbose > 0 && !logOpen_) {
    logOpen_ = LogOpen({debugFile_, 'w', false, 10000, false});
    if (logOpen_) LogPrint("CommsSession::connect_IO ():\n- About to connect\n");
  }
  if (properties_.WorkingHost.empty() || properties_.WorkingUsername.empty()) {
    ql::LastConnectErrorText() =
        u"Configuration details incomplete.\n\nPlease go back to SSH configuration to correct.";
    return kNoChannel;
  }
  const HostField field = ReadHostField(properties_.WorkingHost);
  if (!field.error.empty()) {
    ql::LastConnectErrorText() = field.error;
    return kNoChannel;
  }
  QueryEmulation();
  SetKnownHostsPaths();
  const ql::SshLayerParams params = ConnectParams(field);
  ssh_.SetTrace(properties_.DoDebug, properties_.Verbose);
  ssh_.SetParams(params);
  TraceSettings(params);
  if (ssh_.Connect() != 0) {
    SetState(kStateIdle);
    ssh_.Disconnect();
    return kNoChannel;
  }
  active_ = true;
  SetState(kStateIntermediate);
  RememberHost();
  return 0;
}

void CommsSession::QueryEmulation() {
  TerminalInfoRecord type;
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsgTerminalType, WPARAM{0},
                    reinterpret_cast<LPARAM>(&type)) == TE_OK &&
      type.size >= sizeof(TerminalInfoRecord)) {
    type.names[kTerminalTypeUnits] = 0;
    emulationTerminalType_ = ql::View(type.names);
    rows_ = type.rows;
    columns_ = type.columns;
  }
  WindowSizeRecord size;
  if (Kernel().Call(Kernel().ExpEmulMsg, TE_NOMODULE, kEmMsgWindowSize, WPARAM{0},
                    reinterpret_cast<LPARAM>(&size)) == TE_OK &&
      size.status == 0) {
    rows_ = size.rows;
    columns_ = size.columns;
  }
}

void CommsSession::SetKnownHostsPaths() {
  std::u16string path(kConfigPathUnits, u'\0');
  if (Kernel().Call(Kernel().ExpGetConfigFile, TE_NOMODULE, path.data(), static_cast<uint32_t>(kConfigPathUnits)) !=
      TE_OK)
    return;
  path.back() = 0;
  std::u16string directory(ql::View(path.c_str()));
  const size_t slash = directory.find_last_of(u"\\/");
  directory.resize(slash == std::u16string::npos ? 0 : slash + 1);
  knownHostsPath_ = ql::Utf16ToUtf8(directory + u"known_hosts");
  knownHostsPath2_ = knownHostsPath_ + "2";
}

std::string CommsSession::ResolveHostAlias(const std::u16string& host) {
  HostLookupRecord lookup;
  lookup.host = host.c_str();
  const int32_t answer = KernelMessage(kKernelMsgHostLookup, 0, reinterpret_cast<LPARAM>(&lookup));
  // A kernel without a hosts table leaves the host as it is.
  if (answer == TE_UNKNOWN_MSG) return ql::Utf16ToUtf8(host);
  if (answer != TE_OK) return {};
  lookup.answer[std::size(lookup.answer) - 1] = 0;
  return ql::Utf16ToUtf8(lookup.found ? std::u16string(ql::View(lookup.answer)) : host);
}

std::string CommsSession::KeyFilePath() {
  if (properties_.AuthKeyFile.empty()) return {};
  if (properties_.AuthKeyFile.front() == u'/') return ql::Utf16ToUtf8(properties_.AuthKeyFile);
  std::u16string directory(kKeysDirUnits, u'\0');
  KernelMessage(kKernelMsgSshKeysDir, kKeysDirUnits, reinterpret_cast<LPARAM>(directory.data()));
  directory.back() = 0;
  std::u16string path(ql::View(directory.c_str()));
  if (!path.empty() && path.back() != u'/' && path.back() != u'\\') path += u'/';
  return ql::Utf16ToUtf8(path + properties_.AuthKeyFile);
}

ql::SshLayerParams CommsSession::ConnectParams(const HostField& field) {
  ql::SshLayerParams params;
  params.host = ResolveHostAlias(field.host);
  params.port = field.port != 0 ? field.port : properties_.WorkingPort;
  params.family = properties_.UseIpv6 ? ql::net::AddressFamily::IPv6 : ql::net::AddressFamily::IPv4;
  params.userName = ql::Utf16ToUtf8(properties_.WorkingUsername);
  params.password = ql::Utf16ToUtf8(properties_.WorkingPassword);
  params.strictHostKeys = properties_.StrictSecurity;
  params.terminalType = ql::Utf16LowBytes(properties_.OverrideTermType ? properties_.TermType : emulationTerminalType_);
  params.rows = rows_;
  params.columns = columns_;
  params.knownHostsFile = knownHostsPath2_;
  params.keyFile = KeyFilePath();
  params.passPhrase = ql::Utf16ToUtf8(properties_.AuthKeyPassphrase);
  params.fips = properties_.UseFIPS140;
  params.keepAliveMs = static_cast<uint32_t>(std::max(properties_.KeepAliveTime, 0)) * 1000;
  return params;
}

void CommsSession::TraceSettings(const ql::SshLayerParams& params) {
  std::string dump;
  const auto line = [&dump](const char* label, const std::string& value) { dump += label + value + "\r\n"; };
  line("Host            = ", params.host);
  line("Port            = ", std::to_string(params.port));
  line("UseIpv6         = ", YesNo(properties_.UseIpv6));
  line("Username        = ", params.userName);
  line("Password        = ", Provided(params.password));
  line("PublicKey       = ", "");
  line("ChangeUseSSH    = ", YesNo(true));
  line("UseSSH1         = ", YesNo(true));
  line("UseSSH2         = ", YesNo(true));
  line("StrictSecurity  = ", YesNo(params.strictHostKeys));
  line("TermType        = ", params.terminalType);
  line("TermRows        = ", std::to_string(params.rows));
  line("TermCols        = ", std::to_string(params.columns));
  line("KnownHosts      = ", knownHostsPath_);
  line("KnownHosts2     = ", knownHostsPath2_);
  line("AuthKeyFile     = ", params.keyFile);
  line("AuthKeyPassphrase = ", Provided(params.passPhrase));
  line("UseFIPS140      = ", YesNo(params.fips));
  line("KeepAliveTime   = ", std::to_string(params.keepAliveMs));
  ssh_.Trace(1, dump);
}

void CommsSession::RememberHost() {
  if (properties_.WorkingHost == properties_.Host || !properties_.RememberHost) return;
  properties_.Host = properties_.WorkingHost;
  KernelMessage(kKernelMsgConfigModified, 0, 0);
}

// ---- transfers ---------------------------------------------------------------

int32_t CommsSession::disconnect_IO(bool /*userRequest*/) {
  if (busyIO_) {
    Trace(4, "\ndisconnect_IO() -- WriteBusy \n");
    return COMM_BUSY;
  }
  ssh_.Disconnect();
  active_ = false;
  if (logOpen_) {
    LogClose();
    logOpen_ = false;
  }
  return COMM_OK;
}

bool CommsSession::InputPending() { return ssh_.PendingBytes() > 0; }

int32_t CommsSession::read_block_IO(uint8_t* buffer, uint32_t& count) {
  if (busyIO_) {
    Trace(4, "\nread_block_IO() -- WriteBusy \n");
    return COMM_BUSY;
  }
  const int64_t read = ssh_.Read(buffer, count);
  if (read < 0) {
    count = 0;
    active_ = false;
  } else {
    count = static_cast<uint32_t>(read);
  }
  return active_ ? COMM_OK : COMM_DEVICE_ERROR;
}

int32_t CommsSession::write_block_IO(uint32_t& count) {
  if (busyIO_) {
    Trace(4, "\nwrite_block_IO() -- WriteBusy \n");
    return COMM_BUSY;
  }
  if (count == 0) {
    ShowErrorBox(u"0 length write attempted");
  } else {
    busyIO_ = true;
    const size_t sent = ssh_.Send(IoBuffer(), count);
    busyIO_ = false;
    if (sent == 0) return COMM_BUSY;
    count = static_cast<uint32_t>(sent);
  }
  return active_ ? COMM_OK : COMM_DEVICE_ERROR;
}

}  // namespace ql
