// The known-hosts reader and the host-key check on arbitrary file contents.
// The first byte chooses the port (bit 0: 22 or 2222) and the user's answer
// (bit 1: Yes or No); the rest is the file. The lookup's bits must be
// consistent and its line numbers within the file; the check must decide
// as its verdict says, asking only where the verdict asks; the file may
// change only by the lines of a newly trusted host, after which the very
// key is found. Each line is also read as OpenSSH's form and its patterns
// matched.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "commsbase/commscodes.h"
#include "fuzzfail.h"
#include "scratchfile.h"
#include "sshlayer/hostkeycheck.h"
#include "sshlayer/knownhosts.h"
#include "sshlayer/opensshknownhosts.h"
#include "text/utf16.h"

namespace ql::fuzz {

namespace {

// Both names go to the direct lookup as well as to the full check, so the two are asked about the
// same host and can be compared.
constexpr char kHost[] = "host.example";
constexpr char kAddress[] = "10.0.0.1";

ql::net::SshHostKey OfferedKey() {
  ql::net::SshHostKey key;
  key.algorithm = "ssh-ed25519";
  key.sha256Fingerprint = "SHA256:Qx7vB2mKp9zL4tWc8yN1eR5uH3jD6fA0sG2iV8oT4kE";
  key.md5Fingerprint = "3f:a1:09:7c:de:42:b8:55:10:6e:9a:cc:21:f0:7b:e4";
  // The key blob is a big-endian length 11, the 11 letters of the algorithm, a length 32 and 32
  // bytes of 'k'. The explicit 19 (4 + 11 + 4) is needed because the literal holds zero bytes, at
  // which a plain C string would end.
  key.key = std::string("\x00\x00\x00\x0bssh-ed25519\x00\x00\x00\x20", 19) + std::string(32, 'k');
  return key;
}

// Gives the same answer to every question and counts questions and warnings, so that the caller
// can tell a silent decision from one that involved the user.
class User : public ql::HostKeyCheckUser {
 public:
  explicit User(int32_t answer) : answer_(answer) {}
  bool TracingBlocks() const override { return true; }
  void TraceText(const std::string& text) override { traced_ += text.size(); }
  int32_t AskUser(const std::u16string& text, const char16_t*, int32_t) override {
    if (text.empty()) Fail("an empty question");
    ++questions;
    return answer_;
  }
  void ShowWarning(const std::u16string& text) override {
    if (text.empty()) Fail("an empty warning");
    ++warnings;
  }
  int questions = 0;
  int warnings = 0;

 private:
  int32_t answer_;
  size_t traced_ = 0;
};

// A file that does not open reads as empty text, so losing a file that had contents shows up as a
// change.
std::string ReadAll(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

void CheckOpenSshForms(std::string_view text, int port) {
  size_t start = 0;
  while (start < text.size()) {
    // A last line without a line end stops at the text's size. For "a\nb" the ends are 1 and 3,
    // and start then becomes 4, which ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    OpenSshKnownHost line;
    if (ParseOpenSshKnownHost(text.substr(start, end - start), line)) {
      if (line.keyType.empty() || line.key.empty() || line.patterns.empty()) Fail("an OpenSSH line without a field");
      OpenSshPatternsName(line.patterns, kHost, port);
    }
    start = end + 1;
  }
}

}  // namespace

int TestOneInput(const uint8_t* data, size_t size) {
  // The settings byte must exist, or size - 1 below would wrap around.
  if (size == 0) return 0;
  static const ScratchFile scratch("known_hosts2");
  const int port = (data[0] & 1) ? 2222 : 22;
  const int32_t answer = (data[0] & 2) ? kAnswerYes : kAnswerNo;
  // The file is written anew on each run, since the check may have added a host to it the last
  // time.
  scratch.Write(data + 1, size - 1);
  const std::string file = Utf16ToUtf8(scratch.Path());
  const std::string before(reinterpret_cast<const char*>(data + 1), size - 1);
  CheckOpenSshForms(before, port);

  const ql::net::SshHostKey hostKey = OfferedKey();
  const OfferedHostKey key{hostKey.algorithm, hostKey.sha256Fingerprint, hostKey.md5Fingerprint, hostKey.key};
  int lines = 0;
  // This lookup must come before CheckServerHostKey, which may add a line: the flags have to
  // describe the file as the check will find it.
  const KnownHostsResult found =
      LookUpKnownHost(file, kHost, kAddress, port, key, [&](const std::string& line) {
        if (line.find('\n') != std::string::npos) Fail("a trace line holds a line end");
        // The number of traced lines is the upper bound for both line numbers, so with nothing
        // traced both must be 0.
        ++lines;
      });
  const uint32_t flags = found.flags;
  if ((flags & kKnownHostMatches) && (flags & kKnownHostDiffers)) Fail("the host both matches and differs");
  if ((flags & kKnownAddressMatches) && (flags & kKnownAddressDiffers)) Fail("the address both matches and differs");
  if (found.hostLine < 0 || found.addressLine < 0 || found.hostLine > lines || found.addressLine > lines)
    Fail("a line number outside the file");
  if (!(flags & (kKnownHostMatches | kKnownHostDiffers)) && found.hostLine != found.addressLine)
    Fail("the host's line is not the address's when the host was not found");

  ql::HostKeyCheckContext context;
  context.host = kHost;
  context.address = kAddress;
  context.port = port;
  context.knownHostsFile = file;
  User user(answer);
  const bool accepted = CheckServerHostKey(hostKey, context, user);
  const std::string after = ReadAll(file);
  // The expected verdict comes from the earlier lookup's flags and is held against what the check
  // really did.
  switch (DecideHostKey(flags, true)) {
    case HostKeyVerdict::Accept:
      if (!accepted || user.questions != 0) Fail("a known key was not trusted silently");
      break;
    case HostKeyVerdict::AskAddressDiffers:
    case HostKeyVerdict::AskUnknown:
      if (user.questions != 1 || accepted != (answer == kAnswerYes)) Fail("a question not asked or not heeded");
      break;
    case HostKeyVerdict::RefuseChanged:
      if (accepted || user.questions != 0 || user.warnings == 0) Fail("a changed key not refused with a warning");
      break;
    case HostKeyVerdict::AskChanged:
      Fail("strict checks asked of a changed key");
  }
  // Only an unknown host that was accepted may alter the file. A Yes to AskAddressDiffers must
  // leave it byte for byte as it was.
  const bool added = DecideHostKey(flags, true) == HostKeyVerdict::AskUnknown && accepted;
  if (!added && after != before) Fail("the file changed without a newly trusted host");
  if (added) {
    // The old contents must still be the beginning of the file, so new text may only follow them.
    if (after.compare(0, before.size(), before) != 0) Fail("the file lost what it held");
    // This user answers No, so acceptance can only come from the line just stored, and not from a
    // reply.
    User again(kAnswerNo);
    if (!CheckServerHostKey(hostKey, context, again) || again.questions != 0)
      Fail("a newly trusted key is not found the next time");
  }
  return 0;
}

}  // namespace ql::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ql::fuzz::TestOneInput(data, size); }
