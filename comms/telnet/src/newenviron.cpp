#include "newenviron.h"

#include <iterator>
#include <string>

#include "commssession.h"
#include "pwsub.h"
#include "telnetoptions.h"
#include "telnetstream.h"
#include "text/utf16.h"

namespace ql::telnet {

namespace {

// Requests the DO of NEW-ENVIRON arms: the sub-state of the entry.
constexpr uint16_t kEnvironArmed = 4;
// The longest received name kept; the bytes after it are dropped.
constexpr size_t kNameLimit = 30;
constexpr std::string_view kSeedPrefix = "IBMRSEED";
constexpr size_t kSeedLength = 8;

struct EnvironVariable {
  uint8_t kind;
  const char* name;
  // Kept out of the reply to a request for all user variables: sent only
  // when the host names it.
  bool onlyByName;
};

constexpr EnvironVariable kVariables[] = {
    {kEnvironVar, "USER", false},
    {kEnvironVar, "JOB", false},
    {kEnvironVar, "ACCT", false},
    {kEnvironVar, "PRINTER", false},
    {kEnvironVar, "SYSTEMTYPE", false},
    {kEnvironVar, "DISPLAY", false},
    {kEnvironUserVar, "DEVNAME", false},
    {kEnvironUserVar, "KBDTYPE", false},
    {kEnvironUserVar, "CODEPAGE", false},
    {kEnvironUserVar, "CHARSET", false},
    {kEnvironUserVar, "IBMRSEED", true},
    {kEnvironUserVar, "IBMSUBSPW", true},
    {kEnvironUserVar, "IBMCURLIB", false},
    {kEnvironUserVar, "IBMIMENU", false},
    {kEnvironUserVar, "IBMPROGRAM", false},
    {kEnvironUserVar, "IBMIGCFEAT", false},
    {kEnvironUserVar, "IBMMSGQNAME", false},
    {kEnvironUserVar, "IBMMSGQLIB", false},
    {kEnvironUserVar, "IBMFONT", false},
    {kEnvironUserVar, "IBMFORMFEED", false},
    {kEnvironUserVar, "IBMTRANSFORM", false},
    {kEnvironUserVar, "IBMMFRTYPMDL", false},
    {kEnvironUserVar, "IBMPPRSRC1", false},
    {kEnvironUserVar, "IBMPPRSRC2", false},
    {kEnvironUserVar, "IBMENVELOPE", false},
    {kEnvironUserVar, "IBMASCII899", false},
    {kEnvironUserVar, "IBMWSCSTNAME", false},
    {kEnvironUserVar, "IBMWSCSTLIB", false},
    {kEnvironUserVar, "IBMELF", false},
    {kEnvironUserVar, "IBMAPPLID", false},
};
static_assert(std::size(kVariables) == TTelnetPropertiesEx::kEnvironVariables);

// Places in the table.
enum : size_t {
  kDevName = 6,
  kKbdType = 7,
  kCodePage = 8,
  kCharSet = 9,
  kRandomSeed = 10,
  kSubstitutedPassword = 11,
  kCurrentLibrary = 12,
  kInitialMenu = 13,
  kProgram = 14,
  kExpressLogon = 28,
  kApplicationId = 29,
};

using Bytes = std::basic_string<uint8_t>;

// Names and values as sent: ESC before the codes 0 to 3, which would
// otherwise end or split them, and 0xFF doubled.
void AppendEscaped(Bytes& out, std::string_view text) {
  for (const char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    if (b <= kEnvironUserVar) out.push_back(kEnvironEsc);
    out.push_back(b);
    if (b == IAC) out.push_back(IAC);
  }
}

void PutItem(uint8_t channel, uint8_t kind, std::string_view name, std::string_view value) {
  Bytes item(1, kind);
  AppendEscaped(item, name);
  item.push_back(kEnvironValue);
  AppendEscaped(item, value);
  PUT_DATA(channel, item.data(), item.size());
}

// The entry a received name asks for: the first whose name begins with it,
// and IBMRSEED for any name that begins with "IBMRSEED" (the host's seed
// follows the name). The password answers only to its whole name. -1 when
// none.
int FindVariable(const std::string& name) {
  for (size_t i = 0; i < std::size(kVariables); ++i) {
    const std::string_view entry = kVariables[i].name;
    if (i == kSubstitutedPassword && entry != name) continue;
    if (entry.starts_with(name) || (i == kRandomSeed && name.starts_with(kSeedPrefix))) return static_cast<int>(i);
  }
  return -1;
}

// One answer to a SEND: the requested items in the order asked, with the
// values the session assigns to them.
class SendReply {
 public:
  explicit SendReply(uint8_t channel)
      : channel_(channel), session_(*Channel(channel).session), p_(session_.Properties()) {}

  void Run() {
    p_.environValues[kDevName] = p_.LUname;
    static constexpr uint8_t kHead[4] = {IAC, SB, kOptNewEnviron, kEnvironIs};
    PUT_DATA(channel_, kHead, sizeof kHead);
    const size_t length = SubnegotiationLength(channel_);
    if (length <= 1) {
      WholeKind(kEnvironVar);
      WholeKind(kEnvironUserVar);
    } else {
      ReadList(length);
    }
    if (Channel(channel_).telnetMode == kMode5250) TrailingUserVariables();
    static constexpr uint8_t kTail[2] = {IAC, SE};
    PUT_DATA(channel_, kTail, sizeof kTail);
  }

 private:
  // VAR and USERVAR begin an item; a list that begins with a name begins
  // with a VAR item. ESC makes the byte after it part of the name.
  void ReadList(size_t length) {
    bool open = false;
    uint8_t kind = kEnvironVar;
    std::string name;
    for (size_t i = 1; i < length; ++i) {
      uint8_t b = SubnegotiationByte(channel_, i);
      if (b == kEnvironVar || b == kEnvironUserVar) {
        if (open) Item(kind, name);
        open = true;
        kind = b;
        name.clear();
        continue;
      }
      open = true;
      if (b == kEnvironEsc) {
        if (++i == length) break;
        b = SubnegotiationByte(channel_, i);
      }
      if (name.size() < kNameLimit) name.push_back(static_cast<char>(b));
    }
    if (open) Item(kind, name);
  }

  void Item(uint8_t kind, const std::string& name) {
    if (name.empty()) {
      WholeKind(kind);
      return;
    }
    const int found = FindVariable(name);
    if (found < 0) return;
    const auto type = static_cast<size_t>(found);
    Assign(type, name);
    if (type == kKbdType || type == kCodePage || type == kCharSet) return;
    Put(type);
  }

  // Every variable of the kind that has a value; user variables sent only
  // by name are left out.
  void WholeKind(uint8_t kind) {
    for (size_t i = 0; i < std::size(kVariables); ++i) {
      const EnvironVariable& variable = kVariables[i];
      if (variable.kind != kind || p_.environValues[i].empty()) continue;
      if (kind == kEnvironUserVar && variable.onlyByName) continue;
      Put(i);
    }
  }

  void Put(size_t type) {
    PutItem(channel_, kVariables[type].kind, kVariables[type].name, Utf16ToLatin1Lossy(p_.environValues[type]));
  }

  void Assign(size_t type, const std::string& name) {
    std::u16string& value = p_.environValues[type];
    switch (type) {
      case kRandomSeed:
        if (name.size() == kSeedPrefix.size() + kSeedLength && p_.EncryptionReqd &&
            Channel(channel_).telnetMode == kMode5250)
          Substitute(name.substr(kSeedPrefix.size()));
        break;
      case kSubstitutedPassword:
        // The password exists for the 5250 automatic sign-on; any other
        // host that asks gets an empty value, and the password in clear
        // goes only over TLS unless the session allows it.
        if (Channel(channel_).telnetMode != kMode5250)
          value.clear();
        else if (!p_.EncryptionReqd)
          value = ClearPasswordAllowed() ? p_.Password : std::u16string();
        else if (substituted_)
          value = Latin1ToUtf16(substitution_.password);
        break;
      case kCurrentLibrary: value = p_.IBMCURLIB; break;
      case kInitialMenu: value = p_.IBMIMENU; break;
      case kProgram: value = p_.IBMPROGRAM; break;
      case kExpressLogon: value = p_.ELFEnabled ? u"YES" : u"NO"; break;
      case kApplicationId: value = p_.ELFEnabled ? p_.ELFApplId : std::u16string(); break;
      default: break;
    }
  }

  bool ClearPasswordAllowed() const { return p_.SSLEnabled == TTelnetProperties::kSecuritySsl || p_.PasswordInClear; }

  // Without the module the reply fails closed: both outputs stay empty.
  void Substitute(const std::string& seed) {
    if (!SubstitutePassword(seed, Utf16ToLatin1Lossy(p_.User), Utf16ToLatin1Lossy(p_.Password), substitution_)) {
      session_.Trace(0, "Password substitution module pwsub.dll not found\n");
      session_.ShowErrorBox(u"Password substitution module pwsub.dll not found");
    }
    substituted_ = true;
    p_.environValues[kRandomSeed] = Latin1ToUtf16(substitution_.seed);
  }

  void TrailingUserVariables() {
    send_uservar(channel_, "DEVNAME", Utf16ToLatin1Lossy(p_.LUname));
    const std::pair<const char*, const std::u16string*> settings[] = {
        {"KBDTYPE", &p_.KBDTYPE}, {"CODEPAGE", &p_.CODEPAGE}, {"CHARSET", &p_.CHARSET},
        {"IBMSENDCONFREC", &p_.IBMSENDCONFREC}};
    for (const auto& [name, value] : settings) {
      if (!value->empty()) send_uservar(channel_, name, Utf16ToLatin1Lossy(*value));
    }
  }

  uint8_t channel_;
  CommsSession& session_;
  TTelnetPropertiesEx& p_;
  bool substituted_ = false;
  SubstitutedPassword substitution_;
};

}  // namespace

void do_new_environ(uint8_t channel, int e) {
  TelnetChannel& c = Channel(channel);
  TelnetOptionState& o = c.options[e];
  negotiation_trace(channel, "NEW-ENVRON");
  switch (ReceivedCommand(channel)) {
    case DO:
      if (c.telnetMode != kMode3270 && c.telnetMode != kMode5250) {
        o.local = kSideRefuse;
        send_negotiation(channel, WONT, kOptNewEnviron);
      } else if (AnswerDo(channel, e)) {
        o.subState = kEnvironArmed;
      }
      break;
    case DONT: {
      const uint16_t was = o.local;
      o.local = kSideRefuse;
      if (was & kSideOn) send_negotiation(channel, WONT, kOptNewEnviron);
      break;
    }
    default: negotiation_trace(channel, " - Unsupported NEW-ENVRON option negotiation"); break;
  }
}

void sub_new_environ(uint8_t channel, int e) {
  if (!(Channel(channel).options[e].local & kSideOn) || SubnegotiationLength(channel) == 0) return;
  negotiation_trace(channel, "NEW-ENVIRON sub");
  switch (SubnegotiationByte(channel, 0)) {
    case kEnvironIs: negotiation_trace(channel, " IS"); break;
    case kEnvironInfo: negotiation_trace(channel, " INFO"); break;
    case kEnvironSend:
      negotiation_trace(channel, " SEND");
      SendReply(channel).Run();
      break;
    default: break;
  }
}

void send_uservar(uint8_t channel, std::string_view name, std::string_view value) {
  PutItem(channel, kEnvironUserVar, name, value);
}

void send_applid(uint8_t channel, std::string_view applicationId) {
  Bytes message = {IAC, SB, kOptNewEnviron, kEnvironInfo, kEnvironUserVar};
  AppendEscaped(message, "IBMAPPLID");
  message.push_back(kEnvironValue);
  AppendEscaped(message, applicationId);
  message.push_back(IAC);
  message.push_back(SE);
  PUT_DATA(channel, message.data(), message.size());
}

}  // namespace ql::telnet
