/*
 * Decides whether a connection goes on with the key its server offers. CheckServerHostKey traces
 * the key, has LookUpKnownHost compare it with the known-hosts file, and gives the resulting flags
 * to DecideHostKey, whose verdict picks acceptance, a question or a warning. The text builders
 * only format what the lookup found. All contact with the user and the trace goes through the
 * HostKeyCheckUser passed in, so each kind of connection supplies its own.
 */
#include "sshlayer/hostkeycheck.h"

#include "commsbase/commscodes.h"
#include "sshlayer/sshtrace.h"
#include "text/utf16.h"

namespace ql {

namespace {

constexpr char16_t kWarningCaption[] = u"SSH Connection Warning";
constexpr char kContinueQuestion[] = "Are you sure you want to continue connecting?";

// The title is not centred here, so callers put the leading blanks into it.
std::string Banner(const std::string& title, const std::string& eol) {
  const std::string rule(58, '=');
  return rule + eol + title + eol + rule + eol;
}

}  // namespace

// The flags are compared as a whole, not bit by bit, so a combination without a case of its own
// counts as a changed key. A matching address is enough when the host name is not in the file, but
// a differing host with a matching address falls to the default. Strictness matters in the default
// only: an unknown host, or a known host at a differing address, is asked about either way.
HostKeyVerdict DecideHostKey(uint32_t flags, bool strict) {
  switch (flags) {
    case kKnownHostMatches:
    case kKnownAddressMatches:
    case kKnownHostMatches | kKnownAddressMatches:
      return HostKeyVerdict::Accept;
    case kKnownHostMatches | kKnownAddressDiffers:
      return HostKeyVerdict::AskAddressDiffers;
    case 0:
      return HostKeyVerdict::AskUnknown;
    default:
      return strict ? HostKeyVerdict::RefuseChanged : HostKeyVerdict::AskChanged;
  }
}

std::string AddressDiffersText(const std::string& algorithm, const HostKeyCheckContext& context,
                               const KnownHostsResult& found) {
  const std::string& eol = context.lineEnd;
  const std::string& file = context.knownHostsFile;
  return "Warning: The " + algorithm + " host key for '" + context.host + "' differs from the key for the IP address '" +
         context.address + "'" + eol + "Matching host key in " + file + ":" + std::to_string(found.hostLine) + eol +
         "Offending key for IP in " + file + ":" + std::to_string(found.addressLine);
}

// Up to two blocks, chosen by the flags. A differing host key gives the spoofing block; every
// combination except that flag alone gives the changed-key block. Host and address both differing
// gives both, and an address that differs with no host entry gives the second only.
std::string ChangedKeyText(const OfferedHostKey& key, const HostKeyCheckContext& context,
                           const KnownHostsResult& found) {
  const std::string& eol = context.lineEnd;
  const std::string& file = context.knownHostsFile;
  const std::string& algorithm = key.algorithm;
  std::string text;
  if (found.flags & kKnownHostDiffers) {
    text += Banner("    WARNING: POSSIBLE DNS SPOOFING DETECTED!", eol);
    text += "The " + algorithm + " host key for " + context.host + " has changed," + eol;
    text += "and the key for the according IP address " + context.address;
    if (found.flags & kKnownAddressDiffers)
      text += eol + "has a different value";
    else
      text += eol + "is " + ((found.flags & kKnownAddressMatches) ? "unchanged" : "unknown");
    text += ". This could either mean that" + eol;
    text += "DNS SPOOFING is happening or the IP address for the host" + eol;
    text += "and its host key have been changed at the same time." + eol;
    text += "Offending key in " + file + ":" + std::to_string(found.addressLine) + eol + eol;
  }
  if (found.flags != kKnownHostDiffers) {
    text += Banner("     WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!", eol);
    text += "IT IS POSSIBLE THAT SOMEONE IS DOING SOMETHING NASTY!" + eol;
    text += "Someone could be eavesdropping on you right now (man-in-the-middle attack)!" + eol;
    text += "It is possible also possible that the " + algorithm + " host key has just been changed." + eol;
    text += "The fingerprint for the " + algorithm + " key sent by the remote host is " + key.sha256Fingerprint + eol;
    text += "Please contact your system administrator." + eol;
    text += "Add the correct host key in " + file + " to get rid of this message." + eol;
    // With no host entry found, the lookup has set hostLine to addressLine, so this names the
    // address's line when only the address was found.
    text += "Offending key in " + file + ":" + std::to_string(found.hostLine) + eol;
    text += algorithm + " host key for " + context.host + " has changed";
    // Strict checking ends the text here, since the caller shows it as a plain warning; otherwise
    // the question follows after a blank line.
    text += context.strict ? std::string(" and you have requested strict checking.") : "." + eol + eol;
  }
  if (!context.strict) text += kContinueQuestion;
  return text;
}

std::string UnknownHostText(const OfferedHostKey& key, const HostKeyCheckContext& context) {
  const std::string& eol = context.lineEnd;
  return "The authenticity of host '" + context.host + "' can't be established." + eol + eol + key.algorithm +
         " key fingerprint is " + key.sha256Fingerprint + "." + eol + eol + kContinueQuestion;
}

// True lets the connection go on, false refuses it. The trace comes first, so the offered key is
// on record whatever the outcome.
bool CheckServerHostKey(const net::SshHostKey& hostKey, const HostKeyCheckContext& context, HostKeyCheckUser& user) {
  const OfferedHostKey key{hostKey.algorithm, hostKey.sha256Fingerprint, hostKey.md5Fingerprint, hostKey.key};
  const std::string& eol = context.lineEnd;
  const bool tracing = user.TracingBlocks();
  if (tracing) {
    SshTraceBlock block("ServerAuthentication", eol);
    block.Line("KeyAlgorithm: ", key.algorithm).Line("Fingerprint : ", key.sha256Fingerprint).Line("HostKey     :", "");
    // Opening leaves out the closing rule, so the dump lands inside the frame and Rule closes it
    // afterwards.
    user.TraceText(block.Opening());
    const auto* bytes = reinterpret_cast<const uint8_t*>(hostKey.key.data());
    for (const std::string& line : HexDumpLines(bytes, hostKey.key.size(), eol)) user.TraceText(line);
    user.TraceText(block.Rule());
  }
  const KnownHostsResult found =
      LookUpKnownHost(context.knownHostsFile, context.host, context.address, context.port, key, [&](const std::string& line) {
        if (tracing) user.TraceText(line + eol);
      });
  // A file that others could have written vouches for no key, nor takes
  // one: the connection is refused and the user told why.
  if (!found.refusal.empty()) {
    user.ShowWarning(Latin1ToUtf16(found.refusal));
    return false;
  }
  // Skipped lines do not stop the check, but one of them may have named this host, so the user
  // hears of them before any question about the key.
  if (!found.skipped.empty()) user.ShowWarning(Latin1ToUtf16(found.skipped));
  switch (DecideHostKey(found.flags, context.strict)) {
    case HostKeyVerdict::Accept:
      return true;
    case HostKeyVerdict::AskAddressDiffers:
      // Any answer but yes refuses, here and in the other questions.
      return user.AskUser(Latin1ToUtf16(AddressDiffersText(key.algorithm, context, found)), kWarningCaption,
                          kAskYesNoWarning) == kAnswerYes;
    case HostKeyVerdict::RefuseChanged:
      user.ShowWarning(Latin1ToUtf16(ChangedKeyText(key, context, found)));
      return false;
    case HostKeyVerdict::AskChanged:
      return user.AskUser(Latin1ToUtf16(ChangedKeyText(key, context, found)), kWarningCaption, kAskYesNoWarning) ==
             kAnswerYes;
    // A yes also records the key. The address gets its own line only if it differs from the host
    // name without regard to case, so a connection made by address writes one line, not two.
    case HostKeyVerdict::AskUnknown:
      if (user.AskUser(Latin1ToUtf16(UnknownHostText(key, context)), kWarningCaption, kAskYesNoWarning) != kAnswerYes)
        return false;
      // Trusted for this connection even when the file cannot take it: the
      // next connection asks again.
      AddKnownHost(context.knownHostsFile, context.host, context.address,
                   !EqualsNoCaseA(context.address, context.host), key);
      return true;
  }
  // A verdict that no case handles refuses the key.
  return false;
}

}  // namespace ql
