// The host-key check against a real known-hosts file in a temporary home:
// what the lookup finds, what is decided, what the user is asked or shown,
// and what the file holds afterwards.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "commsbase/commscodes.h"
#include "sshlayer/hostkeycheck.h"
#include "testing/contains.h"
#include "testing/otheruser.h"
#include "testing/temphome.h"
#include "text/utf16.h"

namespace ql::sshlayer::test {

namespace {

using ql::HostKeyVerdict;
using ql::KnownHostsResult;

constexpr char kAlgorithm[] = "ssh-ed25519";
constexpr char kSha256[] = "SHA256:Qx7vB2mKp9zL4tWc8yN1eR5uH3jD6fA0sG2iV8oT4kE";
constexpr char kMd5[] = "3f:a1:09:7c:de:42:b8:55:10:6e:9a:cc:21:f0:7b:e4";
constexpr char kOtherSha256[] = "SHA256:Zz0aY1bX2cW3dV4eU5fT6gS7hR8iQ9jP0kO1lN2mM3n";
constexpr char kHost[] = "host.example";
constexpr char kAddress[] = "10.0.0.1";

// Writes an entry in the module's own form, which holds a fingerprint where OpenSSH holds the key.
// The check appends accepted keys in the same form, so the cases also use this to build the file
// they expect afterwards.
std::string KnownLine(const std::string& host, const std::string& fingerprint = kSha256,
                      const std::string& algorithm = kAlgorithm) {
  return host + " " + algorithm + " " + fingerprint + "\r\n";
}

ql::net::SshHostKey OfferedKey() {
  ql::net::SshHostKey key;
  key.algorithm = kAlgorithm;
  key.sha256Fingerprint = kSha256;
  key.md5Fingerprint = kMd5;
  // The length 19 must be given because the literal starts with zero bytes, at which a plain
  // conversion to std::string would stop. It covers a 4-byte length, the 11 letters of the name
  // and another 4-byte length (0x20); with the 32 key bytes the blob has 51 bytes.
  key.key = std::string("\x00\x00\x00\x0bssh-ed25519\x00\x00\x00\x20", 19) + std::string(32, 'k');
  return key;
}

// Takes the user's part in a check: it gives a preset answer and records each text it is handed.
// Texts are narrowed to bytes so that tests can compare them with plain literals.
class RecordingUser : public ql::HostKeyCheckUser {
 public:
  bool TracingBlocks() const override { return tracing; }
  void TraceText(const std::string& text) override { traced += text; }
  int32_t AskUser(const std::u16string& text, const char16_t* caption, int32_t flags) override {
    questions.push_back(ql::Utf16LowBytes(text));
    // EXPECT rather than ASSERT, since ASSERT returns without a value and cannot be used in a
    // function that has to return the answer.
    EXPECT_EQ(std::u16string(caption), u"SSH Connection Warning");
    EXPECT_EQ(flags, kAskYesNoWarning);
    return answer;
  }
  void ShowWarning(const std::u16string& text) override { warnings.push_back(ql::Utf16LowBytes(text)); }

  bool tracing = false;
  // Zero stands for a question that got no answer; the check must then refuse, just as it does for
  // kAnswerNo.
  int32_t answer = 0;
  std::string traced;
  std::vector<std::string> questions;
  std::vector<std::string> warnings;
};

using ql::testing::Contains;

class KnownHostsTest : public ql::testing::TempHomeTest {
 protected:
  // The file named here need not exist: tests that write none start with an unknown host. The port
  // keeps the default of the context, and tests about ports set it themselves.
  ql::HostKeyCheckContext Context(const std::string& host = kHost, const std::string& address = kAddress,
                                  bool strict = true) const {
    ql::HostKeyCheckContext context;
    context.host = host;
    context.address = address;
    context.knownHostsFile = Home().Path("known_hosts2");
    context.strict = strict;
    context.lineEnd = "\r\n";
    return context;
  }
  void WriteKnownHosts(const std::string& content) const { Home().WriteFile("known_hosts2", content); }
  std::string KnownHosts() const { return ql::testing::TempHome::ReadFile(Home().Path("known_hosts2")); }
  // Runs the lookup alone, with a trace callback that drops its text. Seeing the flags apart from
  // the decision shows whether a failing case was misread or misjudged.
  KnownHostsResult LookUp(const ql::HostKeyCheckContext& context) const {
    const ql::net::SshHostKey key = OfferedKey();
    return ql::LookUpKnownHost(context.knownHostsFile, context.host, context.address, context.port,
                               {key.algorithm, key.sha256Fingerprint, key.md5Fingerprint, key.key},
                               [](const std::string&) {});
  }
};

// The flags are a sum: 1 the host's key matches, 2 it differs, 4 the address's key matches, 8 it
// differs. Strictness changes the verdict only where something differs and the host does not
// match. So 9 (1 + 8) asks in both modes, while 8 alone is refused when strict and asked about
// otherwise.
TEST(HostKeyDecisionTest, EveryResultOfTheLookupHasItsVerdict) {
  struct Row {
    uint32_t flags;
    HostKeyVerdict strict;
    HostKeyVerdict lenient;
  };
  const Row rows[] = {
      {0, HostKeyVerdict::AskUnknown, HostKeyVerdict::AskUnknown},
      {1, HostKeyVerdict::Accept, HostKeyVerdict::Accept},
      {4, HostKeyVerdict::Accept, HostKeyVerdict::Accept},
      {5, HostKeyVerdict::Accept, HostKeyVerdict::Accept},
      {9, HostKeyVerdict::AskAddressDiffers, HostKeyVerdict::AskAddressDiffers},
      {2, HostKeyVerdict::RefuseChanged, HostKeyVerdict::AskChanged},
      {6, HostKeyVerdict::RefuseChanged, HostKeyVerdict::AskChanged},
      {8, HostKeyVerdict::RefuseChanged, HostKeyVerdict::AskChanged},
      {10, HostKeyVerdict::RefuseChanged, HostKeyVerdict::AskChanged},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ql::DecideHostKey(row.flags, true), row.strict) << row.flags;
    EXPECT_EQ(ql::DecideHostKey(row.flags, false), row.lenient) << row.flags;
  }
}

// One check: the file before, the connection, the user's answer, and what
// must come of it.
struct CheckCase {
  const char* name;
  std::string knownHosts;
  std::string host;
  std::string address;
  bool strict;
  int32_t answer;
  // What the lookup must report before the check runs, as the sum of bits used in the decision
  // test above.
  uint32_t flags;
  // Lines count from 1. A name without an entry of its own gets the number of the last line read:
  // with three lines, the first for the host and none for the address, hostLine is 1 and
  // addressLine is 3. An absent file gives 0 for both.
  int hostLine;
  int addressLine;
  bool accepted;
  size_t questions;
  size_t warnings;
  // The file afterwards; "=" for unchanged.
  std::string after;
  // A text the question or warning must hold, and one it must not.
  std::string shown;
  // Empty when there is nothing to rule out.
  std::string notShown;
};

// GoogleTest calls this to print a parameter in its messages; without it, a failure would show the
// raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

const std::string kBoth = KnownLine(kHost) + KnownLine(kAddress);

const CheckCase kCheckCases[] = {
    {"UnknownHostTrustedIsAddedWithItsAddress", "", kHost, kAddress, true, kAnswerYes, 0, 0, 0, true, 1, 0,
     KnownLine(kHost) + KnownLine(kAddress), "The authenticity of host 'host.example' can't be established.", ""},
    {"UnknownAddressTrustedIsAddedOnce", "", kAddress, kAddress, true, kAnswerYes, 0, 0, 0, true, 1, 0,
     KnownLine(kAddress), std::string(kAlgorithm) + " key fingerprint is " + kSha256 + ".", ""},
    {"ALastLineWithoutItsEndIsEndedFirst", "other ssh-ed25519 SHA256:x", kHost, kAddress, true, kAnswerYes, 0, 1, 1,
     true, 1, 0, "other ssh-ed25519 SHA256:x\r\n" + KnownLine(kHost) + KnownLine(kAddress), "", ""},
    {"UnknownHostRefused", "", kHost, kAddress, true, kAnswerNo, 0, 0, 0, false, 1, 0, "", "continue connecting?", ""},
    {"UnknownHostWithoutAnswerIsRefused", "", kHost, kAddress, true, 0, 0, 0, 0, false, 1, 0, "", "", ""},
    {"UnknownHostIsAskedWithoutStrictChecksToo", "", kHost, kAddress, false, 0, 0, 0, 0, false, 1, 0, "", "", ""},
    {"KnownHostAndAddressAreTrustedSilently", kBoth, kHost, kAddress, true, 0, 5, 1, 2, true, 0, 0, "=", "", ""},
    {"HostInOtherLetterCaseMatches", KnownLine("HOST.Example"), kHost, kAddress, true, 0, 1, 1, 1, true, 0, 0, "=",
     "", ""},
    {"FingerprintInOtherLetterCaseDiffers",
     KnownLine(kHost, "sha256:qx7vb2mkp9zl4twc8yn1er5uh3jd6fa0sg2iv8ot4ke"), kHost, kAddress, true, 0, 2, 1, 1, false,
     0, 1, "=", "POSSIBLE DNS SPOOFING", "REMOTE HOST IDENTIFICATION"},
    {"Md5FingerprintMatches", KnownLine(kHost, kMd5), kHost, kAddress, true, 0, 1, 1, 1, true, 0, 0, "=", "", ""},
    {"Md5FingerprintWithItsPrefixMatches", KnownLine(kAddress, std::string("MD5:") + kMd5), kAddress, kAddress, true,
     0, 4, 1, 1, true, 0, 0, "=", "", ""},
    {"OnlyTheFirstLineForTheHostCounts", KnownLine(kHost, kOtherSha256) + KnownLine(kHost) + KnownLine("other"),
     kHost, kAddress, true, 0, 2, 1, 3, false, 0, 1, "=",
     "and the key for the according IP address 10.0.0.1\r\nis unknown. This could", "REMOTE HOST IDENTIFICATION"},
    {"AddressKnownWithAnotherKeyIsAskedAndTrusted", KnownLine(kHost) + KnownLine(kAddress, kOtherSha256), kHost,
     kAddress, true, kAnswerYes, 9, 1, 2, true, 1, 0, "=",
     "differs from the key for the IP address '10.0.0.1'\r\nMatching host key in ", ""},
    {"AddressKnownWithAnotherKeyRefused", KnownLine(kHost) + KnownLine(kAddress, kOtherSha256), kHost, kAddress, true,
     kAnswerNo, 9, 1, 2, false, 1, 0, "=", "Offending key for IP in ", ""},
    {"ChangedAddressOnlyShowsTheSecondWarning", KnownLine(kAddress, kOtherSha256), kHost, kAddress, true, 0, 8, 1, 1,
     false, 0, 1, "=", "has changed and you have requested strict checking.", "DNS SPOOFING DETECTED"},
    {"ChangedHostWithAddressUnchanged", KnownLine(kHost, kOtherSha256) + KnownLine(kAddress), kHost, kAddress, true,
     0, 6, 1, 2, false, 0, 1, "=", "\r\nis unchanged. This could", ""},
    {"BothChanged", KnownLine(kHost, kOtherSha256) + KnownLine(kAddress, kOtherSha256), kHost, kAddress, true, 0, 10,
     1, 2, false, 0, 1, "=", "\r\nhas a different value. This could", ""},
    {"ChangedKeyWithoutStrictChecksIsAsked", KnownLine(kAddress, kOtherSha256), kHost, kAddress, false, kAnswerYes, 8,
     1, 1, true, 1, 0, "=", "has changed.\r\n\r\nAre you sure you want to continue connecting?",
     "requested strict checking"},
    {"LineNumbersAreWrittenInFull",
     [] {
       std::string lines;
       for (int i = 0; i < 11; ++i) lines += KnownLine("filler" + std::to_string(i));
       return lines + KnownLine(kAddress, kOtherSha256);
     }(),
     kHost, kAddress, true, 0, 8, 12, 12, false, 0, 1, "=", "known_hosts2:12\r\n", ""},
    {"OverLongLineIsSkipped", std::string(1600, 'x') + "\r\n" + KnownLine(kAddress), kHost, kAddress, true,
     kAnswerNo, 4, 2, 2, true, 0, 1, "=", "Line 1 of the known-hosts file ", "host identification"},
};

class HostKeyCheckTest : public KnownHostsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(HostKeyCheckTest, DecidesAsksAndRecords) {
  const CheckCase& c = GetParam();
  // For an empty text no file is made at all, so these cases also cover a known-hosts file that
  // does not exist yet.
  if (!c.knownHosts.empty()) WriteKnownHosts(c.knownHosts);
  const ql::HostKeyCheckContext context = Context(c.host, c.address, c.strict);
  // Has to come before the check, which may append to the file. In the first case a lookup made
  // afterwards would find both new lines and report 5 instead of 0.
  const KnownHostsResult found = LookUp(context);
  EXPECT_EQ(found.flags, c.flags);
  EXPECT_EQ(found.hostLine, c.hostLine);
  EXPECT_EQ(found.addressLine, c.addressLine);
  RecordingUser user;
  user.answer = c.answer;
  EXPECT_EQ(ql::CheckServerHostKey(OfferedKey(), context, user), c.accepted);
  EXPECT_EQ(user.questions.size(), c.questions);
  EXPECT_EQ(user.warnings.size(), c.warnings);
  // Where an unknown key was refused, the expected text is empty: the check must not leave an
  // entry behind.
  EXPECT_EQ(KnownHosts(), c.after == "=" ? c.knownHosts : c.after);
  std::string shown;
  // Questions and warnings are joined, so a case names the text it expects without saying which of
  // the two carried it; the counts above tell them apart.
  for (const auto* list : {&user.questions, &user.warnings})
    for (const std::string& text : *list) shown += text;
  EXPECT_TRUE(Contains(shown, c.shown)) << shown;
  // An empty text occurs in any string, so looking for it would fail each case that rules nothing
  // out.
  if (!c.notShown.empty()) {
    EXPECT_FALSE(Contains(shown, c.notShown)) << shown;
  }
}

// The names become part of the test names, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, HostKeyCheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The offered key, another key of its type, and a key of another type, in
// base64 as OpenSSH's lines hold them.
constexpr char kOfferedBase64[] = "AAAAC3NzaC1lZDI1NTE5AAAAIGtra2tra2tra2tra2tra2tra2tra2tra2tra2tra2tr";
constexpr char kOtherBase64[] = "AAAAC3NzaC1lZDI1NTE5AAAAIG9vb29vb29vb29vb29vb29vb29vb29vb29vb29vb29v";
constexpr char kRsaBase64[] = "AAAAB3NzaC1yc2EAAAADAQABAAAAAgDF";

// Ends in a bare line feed, unlike KnownLine, so a file that mixes the two forms also mixes the
// two line ends. The last field is a free comment after the key.
std::string OpenSshLine(const std::string& patterns, const std::string& key = kOfferedBase64,
                        const std::string& type = kAlgorithm) {
  return patterns + " " + type + " " + key + " user@machine\n";
}

// Lines in OpenSSH's own form, among lines of the module's own: the key
// they hold is compared, so that the very key is trusted silently and only
// a truly changed one is warned of.
TEST_F(KnownHostsTest, LinesInOpenSshsFormAreReadAsOpenSshReadsThem) {
  struct Case {
    const char* name;
    std::string knownHosts;
    int port;
    uint32_t flags;
    bool accepted;
    size_t questions;
    size_t warnings;
  };
  // One line may name several patterns, separated by commas. Here it speaks for host and address
  // at once, so a matching key gives 1 + 4 = 5 and a changed one 2 + 8 = 10.
  const std::string both = std::string(kHost) + "," + kAddress;
  // A line counts only if its pattern, port and key type fit; otherwise it adds no flag. With the
  // negated pattern, the first line leaves host.example out in spite of its wildcard, so the
  // second line decides and the flags are 1. A revoked line works the other way round: holding the
  // offered key makes it count as a difference, 10 for both names, while holding another key it
  // says nothing.
  const Case cases[] = {
      {"TheSameKeyIsTrustedSilently", OpenSshLine(both), 22, 5, true, 0, 0},
      {"TheSameKeyAtItsPort", OpenSshLine("[host.example]:2222,[10.0.0.1]:2222"), 2222, 5, true, 0, 0},
      {"AChangedKeyIsWarnedOf", OpenSshLine(both, kOtherBase64), 22, 10, false, 0, 1},
      {"AChangedKeyAtItsPort", OpenSshLine("[10.0.0.1]:2222", kOtherBase64), 2222, 8, false, 0, 1},
      {"APlainNameIsPort22Only", OpenSshLine(both, kOtherBase64), 2222, 0, false, 1, 0},
      {"ALineOfAnotherPortSaysNothing", OpenSshLine("[10.0.0.1]:2200", kOtherBase64), 2222, 0, false, 1, 0},
      {"WildcardsName", OpenSshLine("*.EXAMPLE,10.0.0.?"), 22, 5, true, 0, 0},
      {"ANegatedPatternExcludes", OpenSshLine("*.example,!host.example", kOtherBase64) + OpenSshLine(kHost), 22, 1,
       true, 0, 0},
      {"AnotherKeyTypeSaysNothingOfTheKey", OpenSshLine(both, kRsaBase64, "ssh-rsa") + OpenSshLine(kAddress), 22, 4,
       true, 0, 0},
      {"AnotherKeyTypeAloneLeavesTheHostUnknown", OpenSshLine(both, kRsaBase64, "ssh-rsa"), 22, 0, false, 1, 0},
      {"ARevokedKeyIsRefused", "@revoked " + OpenSshLine(both), 22, 10, false, 0, 1},
      {"ARevokedOtherKeySaysNothing", "@revoked " + OpenSshLine(both, kOtherBase64) + OpenSshLine(both), 22, 5,
       true, 0, 0},
      {"ACertificateAuthorityIsPassedOver", "@cert-authority " + OpenSshLine(both, kOtherBase64), 22, 0, false, 1,
       0},
      {"OwnLinesBesideOpenSshLines", OpenSshLine("other.example") + KnownLine(kHost) + OpenSshLine(kAddress), 22, 5,
       true, 0, 0},
      // A key whose base64 is not of its type's encoding is read as the
      // module's own form, whose fingerprint it does not match.
      {"ABrokenKeyIsNoOpenSshLine", OpenSshLine(kHost, kRsaBase64), 22, 2, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one temporary home, so each has to replace what the one before it left.
    WriteKnownHosts(c.knownHosts);
    ql::HostKeyCheckContext context = Context();
    context.port = c.port;
    EXPECT_EQ(LookUp(context).flags, c.flags);
    // The answer stays 0, so a case that asks ends in refusal. That is why the file must be
    // unchanged in each case, even where the host is unknown.
    RecordingUser user;
    EXPECT_EQ(ql::CheckServerHostKey(OfferedKey(), context, user), c.accepted);
    EXPECT_EQ(user.questions.size(), c.questions);
    EXPECT_EQ(user.warnings.size(), c.warnings);
    EXPECT_EQ(KnownHosts(), c.knownHosts);
  }
}

// Hashed names as OpenSSH's own ssh-keygen writes them.
TEST_F(KnownHostsTest, HashedNamesOfOpenSshAreRecognised) {
  for (const int port : {22, 2222}) {
    SCOPED_TRACE(port);
    const auto named = [&](const std::string& host) {
      // OpenSSH writes the bare name for port 22 and brackets with the port for others, as in
      // "[host.example]:2222". The hash is taken over this whole text.
      return port == 22 ? host : "[" + host + "]:" + std::to_string(port);
    };
    // The host gets the offered key and the address another one, so the expected flags differ for
    // the two names, and confusing them would show.
    WriteKnownHosts(OpenSshLine(named(kHost)) + OpenSshLine(named(kAddress), kOtherBase64));
    const std::string file = Context().knownHostsFile;
    // Needs ssh-keygen on the search path. With -H it replaces the names in the file itself by
    // their hashes.
    ASSERT_EQ(std::system(("ssh-keygen -q -H -f '" + file + "' >/dev/null 2>&1").c_str()), 0);
    // Makes sure that the names really were hashed; plain ones would match too, and the test would
    // prove nothing.
    ASSERT_EQ(KnownHosts().find(kHost), std::string::npos) << KnownHosts();
    // Sets the mode outright, whatever the tool left, because a file that the group or others may
    // write is refused.
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
    ql::HostKeyCheckContext context = Context();
    context.port = port;
    EXPECT_EQ(LookUp(context).flags, ql::kKnownHostMatches | ql::kKnownAddressDiffers);
    // Ports 23 and 2223 have no entry. A hash cannot be read back, so the lookup has to form the
    // name with its port, hash that and find no match.
    context.port = port + 1;
    EXPECT_EQ(LookUp(context).flags, 0u);
  }
}

TEST_F(KnownHostsTest, TrustedKeyIsTrustedSilentlyNextTime) {
  RecordingUser user;
  user.answer = kAnswerYes;
  // Stops the test on failure, since the silent checks below rest on the entries written here.
  ASSERT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
  ASSERT_EQ(user.questions.size(), 1u);
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
  // Only the host is on file for this address, which gives flags 1. That is enough to accept, so
  // the count of questions stays at 1.
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(kHost, "10.9.9.9"), user));
  EXPECT_EQ(user.questions.size(), 1u);
}

TEST_F(KnownHostsTest, ChangedKeyWarningNamesEverything) {
  WriteKnownHosts(KnownLine(kHost, kOtherSha256) + KnownLine(kAddress, kOtherSha256));
  RecordingUser user;
  ASSERT_FALSE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
  const std::string file = Context().knownHostsFile;
  const std::string rule(58, '=');
  const std::string expected =
      rule + "\r\n    WARNING: POSSIBLE DNS SPOOFING DETECTED!\r\n" + rule + "\r\n" +
      "The ssh-ed25519 host key for host.example has changed,\r\n"
      "and the key for the according IP address 10.0.0.1\r\nhas a different value. This could either mean that\r\n"
      "DNS SPOOFING is happening or the IP address for the host\r\n"
      "and its host key have been changed at the same time.\r\n"
      "Offending key in " + file + ":2\r\n\r\n" +
      rule + "\r\n     WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!\r\n" + rule + "\r\n" +
      "IT IS POSSIBLE THAT SOMEONE IS DOING SOMETHING NASTY!\r\n"
      "Someone could be eavesdropping on you right now (man-in-the-middle attack)!\r\n"
      "It is possible also possible that the ssh-ed25519 host key has just been changed.\r\n"
      "The fingerprint for the ssh-ed25519 key sent by the remote host is " + kSha256 + "\r\n" +
      "Please contact your system administrator.\r\n"
      "Add the correct host key in " + file + " to get rid of this message.\r\n"
      "Offending key in " + file + ":1\r\n"
      "ssh-ed25519 host key for host.example has changed and you have requested strict checking.";
  // ASSERT, because the next line reads the first element, which must exist.
  ASSERT_EQ(user.warnings.size(), 1u);
  EXPECT_EQ(user.warnings[0], expected);
}

TEST_F(KnownHostsTest, TracesTheKeyAndEveryLineRead) {
  WriteKnownHosts(KnownLine("other") + KnownLine(kHost) + KnownLine(kAddress));
  RecordingUser user;
  user.tracing = true;
  ASSERT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
  // The same 56 dashes that SshTraceBlock puts at the head of each block; the warnings use 58
  // equals signs instead.
  const std::string rule = std::string(56, '-') + "\r\n";
  // The dump begins with the first four bytes of the blob from OfferedKey, the length 11 of the
  // algorithm's name.
  EXPECT_TRUE(user.traced.starts_with(rule + "ServerAuthentication\r\nKeyAlgorithm: ssh-ed25519\r\nFingerprint : " +
                                      kSha256 + "\r\nHostKey     :\r\n0000: 00 00 00 0b "))
      << user.traced;
  EXPECT_TRUE(Contains(user.traced, rule + "Reading KnownHosts file:\r\nother ssh-ed25519 " + kSha256 + "\r\n"))
      << user.traced;
  EXPECT_TRUE(Contains(user.traced, "Host with matching fingerprint found!\r\n"));
  EXPECT_TRUE(Contains(user.traced, "Address with matching fingerprint found!\r\nReading KnownHosts file complete.\r\n"));
  // The same check with tracing off must hand over no trace text at all. The file is still as
  // written above, since a known key adds nothing to it.
  RecordingUser quiet;
  ASSERT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(), quiet));
  EXPECT_EQ(quiet.traced, "");
}

// A first line of many megabytes is read no further than the limit: the
// entries after it are still found, and the user is told of the line.
TEST_F(KnownHostsTest, AHugeLineDoesNotHideTheEntriesAfterIt) {
  WriteKnownHosts(std::string(8 * 1024 * 1024, 'x') + "\r\n" + KnownLine(kHost) + KnownLine(kAddress));
  const KnownHostsResult found = LookUp(Context());
  EXPECT_EQ(found.flags, ql::kKnownHostMatches | ql::kKnownAddressMatches);
  EXPECT_EQ(found.hostLine, 2);
  EXPECT_EQ(found.addressLine, 3);
  RecordingUser user;
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
  // The key is accepted without a question, so this notice is the only thing the user sees.
  ASSERT_EQ(user.warnings.size(), 1u);
  EXPECT_EQ(user.warnings[0], "Line 1 of the known-hosts file " + Context().knownHostsFile +
                                  " has 1499 characters or more; it was skipped.");
}

// A known-hosts file that others could have written vouches for nothing:
// it is neither read nor written, the key is refused and the user is told
// why.
TEST_F(KnownHostsTest, AFileOthersCouldHaveWrittenIsRefused) {
  struct Case {
    const char* name;
    mode_t mode;
    bool otherOwner;
    const char* why;
  };
  const Case cases[] = {
      {"writable by the group", 0620, false, "others than you can change it."},
      {"writable by everyone", 0606, false, "others than you can change it."},
      {"another user's", 0600, true, "it does not belong to you."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With ordinary rights these lines would give flags 5 and silent acceptance, so a refusal can
    // come only from the mode or the owner set below.
    WriteKnownHosts(KnownLine(kHost) + KnownLine(kAddress));
    const std::string file = Context().knownHostsFile;
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    // Only root can give a file to another user. Without that right the case is passed over, and
    // the two about the mode still run.
    if (c.otherOwner && (geteuid() != 0 || chown(file.c_str(), 65534, 65534) != 0)) continue;
    RecordingUser user;
    // A yes is ready, so if the check did ask, the key would be accepted and the test would fail.
    user.answer = kAnswerYes;
    EXPECT_FALSE(ql::CheckServerHostKey(OfferedKey(), Context(), user));
    EXPECT_TRUE(user.questions.empty());
    ASSERT_EQ(user.warnings.size(), 1u);
    EXPECT_EQ(user.warnings[0], "The known-hosts file " + file + " is not used: " + c.why);
    EXPECT_EQ(KnownHosts(), KnownLine(kHost) + KnownLine(kAddress));
  }
}

// The session file in a directory anyone may write, where another user
// made its known-hosts file a link to a file of the user's: the key the
// user accepts is trusted for this connection, and nothing is appended to
// the file the link leads to.
TEST_F(KnownHostsTest, NoKeyIsAppendedThroughAnotherUsersLink) {
  // Making a link that belongs to someone else takes a second user, so the test is skipped where
  // that is not possible.
  ql::testing::OtherUser other;
  if (!other.Available()) GTEST_SKIP() << "needs root and the user nobody to plant a link as another user";
  const std::string victim = Home().WriteFile("victim", "kept\n");
  ASSERT_TRUE(other.PlantLink("known_hosts2", victim));
  ql::HostKeyCheckContext context = Context();
  // The check is given the path of the link, not of the file it leads to.
  context.knownHostsFile = other.Path("known_hosts2");
  RecordingUser user;
  user.answer = kAnswerYes;
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), context, user));
  // One question means that the key counted as unknown: the file behind the link offers no entry
  // for it.
  EXPECT_EQ(user.questions.size(), 1u);
  EXPECT_EQ(ql::testing::TempHome::ReadFile(victim), "kept\n");
}

TEST_F(KnownHostsTest, UnwritableFileStillTrustsTheKeyForThisConnection) {
  ql::HostKeyCheckContext context = Context();
  // The directories above the file do not exist, so there is nothing to read and nowhere to
  // append.
  context.knownHostsFile = Home().Path("missing/dir/known_hosts2");
  RecordingUser user;
  user.answer = kAnswerYes;
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), context, user));
  // The first answer was kept neither on disk nor in memory, so the second check starts from an
  // unknown host and asks once more.
  EXPECT_TRUE(ql::CheckServerHostKey(OfferedKey(), context, user));
  EXPECT_EQ(user.questions.size(), 2u) << "the next connection asks again";
}

}  // namespace

}  // namespace ql::sshlayer::test
