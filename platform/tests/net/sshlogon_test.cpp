// Logging on to a real sshd: the host key put to the owner before anything
// is sent for the user, the authentication methods and their failures, the
// banner, the ciphers, and the times allowed.
#include <openssl/evp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "nettesting.h"
#include "platform/errors.h"
#include "platform/net/sshcodes.h"
#include "sshtesting.h"
#include "testing/childprocess.h"
#include "testing/closedport.h"
#include "testing/contains.h"
#include "testing/inetdspawner.h"

namespace ql::net::test {

namespace {

using ql::testing::SshdServer;
using ql::testing::SshdSettings;
using Kind = SshEvent::Kind;

using ql::testing::Contains;

// The part has to lie within a single text. Pieces spread over two entries don't count.
bool AnyContains(const std::vector<std::string>& texts, const std::string& part) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) { return Contains(text, part); });
}

// Turns padded Base64, in whole groups of four characters, into bytes, to compare a public key
// file with the raw key the client reports.
std::string DecodeBase64(const std::string& text) {
  std::string bytes(text.size() / 4 * 3, '\0');
  const int count = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (count < 0) return {};
  // EVP_DecodeBlock counts three bytes for every four characters, padding included, so one byte is
  // taken off for each '=' at the end. "QUI=" decodes to a count of 3, and with one '=' the result
  // is the 2 bytes "AB".
  bytes.resize(static_cast<size_t>(count) - std::count(text.end() - 2, text.end(), '='));
  return bytes;
}

// The n-th space-separated field of a line.
std::string Field(const std::string& line, int n) {
  // Fields count from zero, and the line must hold at least n spaces. In "ssh-rsa AAAA me" field 1
  // starts after the space at 7, so at 8, and ends before the next space.
  size_t start = 0;
  for (int i = 0; i < n; ++i) start = line.find(' ', start) + 1;
  return line.substr(start, line.find_first_of(" \n", start) - start);
}

// The fingerprint that ssh-keygen gives a public key file in the form
// ("sha256" or "md5").
std::string KeygenFingerprint(const std::string& publicKeyFile, const std::string& form) {
  ql::testing::ChildProcess keygen(ql::testing::FindProgram("ssh-keygen"), {"-l", "-E", form, "-f", publicKeyFile});
  const auto line = keygen.ReadLine();
  // The line reads as key size, fingerprint, comment and type, so the fingerprint is field 1. No
  // output gives an empty string, which then fails the comparison in the test.
  return line ? Field(*line, 1) : std::string();
}

class SshLogonTest : public SshTest {
 protected:
  // Waits for the outcome, not for success: a failed attempt reports Connected too, with a status
  // other than 0, followed by Disconnected. Callers therefore check the events or the state
  // themselves.
  void ConnectAndSettle(uint16_t port) {
    ASSERT_EQ(client_.Connect("127.0.0.1", port), 0);
    ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; })) << Describe(sink_.events);
  }

  // Comes before client_, which is built from it and is destroyed first.
  ClientRecorder sink_;
  SshClient client_{sink_};
};

struct HostKeyCase {
  const char* type;
  const char* algorithm;
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const HostKeyCase& c, std::ostream* os) { *os << c.type; }

class SshHostKeyTest : public SshLogonTest, public ::testing::WithParamInterface<HostKeyCase> {};

TEST_P(SshHostKeyTest, HostKeyComesBeforeTheLogonWithItsFingerprintsAndEncoding) {
  SshdSettings settings;
  settings.hostKeyType = GetParam().type;
  const auto server = StartServer(settings);
  UseKey(*server, client_.Options());
  ConnectAndSettle(server->Port());
  const std::vector<SshEvent> expected = {{Kind::HostKey, 0}, {Kind::Connected, 0}};
  // This must stop the test on a mismatch, because the next line takes the first host key and
  // would throw if there were none.
  ASSERT_EQ(sink_.events, expected) << Describe(sink_.events) << sink_.AllTexts();
  const SshHostKey& key = sink_.hostKeys.at(0);
  EXPECT_EQ(key.algorithm, GetParam().algorithm);
  const std::string publicKey = server->HostPublicKey();
  // The .pub line holds the type, the Base64 key and a comment. Field 1 decoded is the same binary
  // encoding that the server sends.
  EXPECT_EQ(key.key, DecodeBase64(Field(publicKey, 1)));
  const std::string publicKeyFile = server->Directory() + "/host_key.pub";
  EXPECT_EQ(key.sha256Fingerprint, KeygenFingerprint(publicKeyFile, "sha256"));
  // The client gives the MD5 form without its prefix, while the SHA-256 form already carries the
  // one ssh-keygen prints. That is why "MD5:" is added here only.
  EXPECT_EQ("MD5:" + key.md5Fingerprint, KeygenFingerprint(publicKeyFile, "md5"));
  SshHostKey kept;
  // The key can also be fetched after the event, so an owner need not copy it while handling the
  // event.
  ASSERT_TRUE(client_.HostKey(kept));
  EXPECT_EQ(kept.key, key.key);
  EXPECT_EQ(client_.RemoteEndpoint().Address(), "127.0.0.1");
  EXPECT_EQ(client_.RemoteEndpoint().Port(), server->Port());
  EXPECT_TRUE(AnyContains(sink_.notes, "Server version: SSH-2.0-OpenSSH")) << sink_.AllTexts();
  EXPECT_TRUE(AnyContains(sink_.notes, "Host key " + key.algorithm + " " + key.sha256Fingerprint));
}

// The second value is the type named in the key, not the signature algorithm. An RSA key is
// therefore "ssh-rsa" whichever hash its signatures use.
INSTANTIATE_TEST_SUITE_P(Types, SshHostKeyTest,
                         ::testing::Values(HostKeyCase{"ed25519", "ssh-ed25519"},
                                           HostKeyCase{"ecdsa", "ecdsa-sha2-nistp256"},
                                           HostKeyCase{"rsa", "ssh-rsa"}));

TEST_F(SshLogonTest, RefusedHostKeyEndsTheAttemptBeforeAnythingIsSentForTheUser) {
  SshdSettings settings;
  // A server sends its banner during user authentication. With a banner set, the absence of a
  // Banner event below also shows that authentication did not begin.
  settings.banner = "Only after the host key\n";
  const auto server = StartServer(settings);
  UseKey(*server, client_.Options());
  sink_.hostKeyAnswer = PeerDecision::Refuse;
  ConnectAndSettle(server->Port());
  const std::vector<SshEvent> expected = {
      {Kind::HostKey, 0}, {Kind::Connected, kSshHostKeyRefused}, {Kind::Disconnected, kSshHostKeyRefused}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  EXPECT_EQ(client_.State(), SshState::Disconnected);
  EXPECT_EQ(client_.Fd(), -1);
  // The server heard the goodbye and never an authentication request.
  ASSERT_TRUE(server->WaitForLog("Received disconnect")) << server->Log();
  // Looked for only after the disconnect has been logged. Checked earlier, the absence could just
  // mean that the server had not got that far.
  EXPECT_FALSE(Contains(server->Log(), "userauth-request"));
}

TEST_F(SshLogonTest, ChangedHostKeyIsPresentedAsItIsNow) {
  const auto server = StartServer();
  UseKey(*server, client_.Options());
  ConnectAndSettle(server->Port());
  // The same client and sink are used for both connections, so the first must be ended before
  // Connect is allowed again.
  client_.Disconnect();
  ASSERT_TRUE(server->ReplaceHostKey());
  ASSERT_EQ(client_.Connect("127.0.0.1", server->Port()), 0);
  // The sink keeps the events of the first connection, so the second logon is done when the count
  // passes 1.
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 1; }));
  ASSERT_EQ(sink_.hostKeys.size(), 2u);
  EXPECT_NE(sink_.hostKeys[0].sha256Fingerprint, sink_.hostKeys[1].sha256Fingerprint);
  EXPECT_EQ(sink_.hostKeys[1].key, DecodeBase64(Field(server->HostPublicKey(), 1)));
}

class SshLaterAnswerTest : public SshLogonTest, public ::testing::WithParamInterface<bool> {};

// Runs once with the key accepted and once with it refused. In both cases the client must stand
// still until the answer comes.
TEST_P(SshLaterAnswerTest, HostKeyAnsweredLaterHoldsTheLogonAndItsTime) {
  const auto server = StartServer();
  ManualClock clock;
  ClientRecorder sink;
  // A client of its own is needed because the one in the fixture is not built with the manual
  // clock.
  SshClient client(sink, clock);
  UseKey(*server, client.Options());
  client.Options().connectTimeoutMs = 1000;
  client.Options().authTimeoutMs = 1000;
  sink.hostKeyAnswer = PeerDecision::Later;
  ASSERT_EQ(client.Connect("127.0.0.1", server->Port()), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.Count(Kind::HostKey) > 0; }));
  // A timeout of -1 lets poll wait without limit, and with no events requested either, only the
  // owner's answer can move the client on.
  EXPECT_EQ(client.PollTimeoutMs(), -1);
  EXPECT_EQ(client.PollEvents(), 0);
  // This is sixty times each of the two limits, so a limit that kept running while the owner
  // thinks would end the attempt in the rounds below.
  clock.Advance(60000);
  for (int i = 0; i < 5; ++i) client.DoEvents();
  EXPECT_EQ(sink.Count(Kind::Connected), 0u) << Describe(sink.events);
  // A prompt answer doesn't fit a pending host key question. It is refused and leaves the question
  // open, as the next call shows.
  EXPECT_EQ(client.AnswerKeyboardPrompt(true, "x"), WSAEINVAL);
  ASSERT_EQ(client.AnswerHostKey(GetParam()), 0);
  // Each question takes one answer, so a repeated one is refused.
  EXPECT_EQ(client.AnswerHostKey(GetParam()), WSAEINVAL);
  // The answer causes no socket activity that would wake a poll. The timeout of 0 makes the
  // caller's loop run the client again at once.
  EXPECT_EQ(client.PollTimeoutMs(), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink.events.back().status, GetParam() ? 0 : kSshHostKeyRefused) << Describe(sink.events);
}

INSTANTIATE_TEST_SUITE_P(Answers, SshLaterAnswerTest, ::testing::Bool());

// One logon: how the options are set, and what comes of it.
struct LogonCase {
  // Also becomes the end of the test's name, so it must be unique in the table and use only
  // characters that GoogleTest allows there.
  const char* name;
  // Needs the server's own account with its password.
  bool needsPassword;
  // A plain function pointer, so the lambdas in the table can't capture anything and get all they
  // change as arguments.
  void (*setUp)(SshdServer& server, SshOptions& options, ClientRecorder& sink);
  // Zero means logged on. Any other value is expected in the final Disconnected event.
  int status;
  // A note that must have been given.
  const char* note;
};

// Shared by the cases and the test body, which searches everything shown to the owner for it.
constexpr char kPassPhrase[] = "open sesame 42";

const LogonCase kLogonCases[] = {
    {"PublicKey", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       options.userName = server.UserName();
       options.keyFile = server.MakeClientKey();
     }, 0, "Authenticated by public key"},
    {"EncryptedKey", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       options.userName = server.UserName();
       options.keyFile = server.MakeClientKey(kPassPhrase);
       options.passPhrase = kPassPhrase;
     }, 0, "Authenticated by public key"},
    {"WrongPassPhrase", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       // The key file is opened only when its method is tried, so Connect succeeds and the note
       // about trying comes first. The failure keeps its own code rather than becoming a general
       // authentication failure.
       options.userName = server.UserName();
       options.keyFile = server.MakeClientKey(kPassPhrase);
       options.passPhrase = "not it";
     }, kSshKeyFileUnreadable, "Trying public key authentication"},
    {"MissingKeyFile", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       // The name points to nothing in the server's directory, and the file error itself becomes
       // the status of the logon.
       options.userName = server.UserName();
       options.keyFile = server.Directory() + "/no such key";
     }, ERROR_FILE_NOT_FOUND, "Trying public key authentication"},
    {"KeyNotAuthorized", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       // The key can be read, but the server was not told to accept it, so here it is the server
       // that refuses.
       options.userName = server.UserName();
       options.keyFile = server.MakeClientKey("", false);
     }, kSshAuthenticationFailed, "The server refused public key authentication"},
    {"NoUsableMethod", false, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       // Both methods are allowed, but neither a password nor a key file is set, so there is
       // nothing to try. The note gives the methods in the server's order, not in that of
       // authMethods.
       options.userName = server.UserName();
       options.authMethods = {SshAuthMethod::Password, SshAuthMethod::PublicKey};
     }, kSshAuthenticationFailed, "Authentication methods offered: publickey,password"},
    {"Password", true, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       options.userName = server.UserName();
       options.password = server.Password();
     }, 0, "Authenticated by password"},
    {"WrongPassword", true, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       options.userName = server.UserName();
       options.password = server.Password() + "x";
       options.authMethods = {SshAuthMethod::Password};
     }, kSshAuthenticationFailed, "The server refused password authentication"},
    {"KeyboardInteractive", true, [](SshdServer& server, SshOptions& options, ClientRecorder& sink) {
       // The password goes in as the recorder's answer to the prompt and not through the options,
       // so this logon depends on the prompt being put to the owner.
       options.userName = server.UserName();
       options.authMethods = {SshAuthMethod::KeyboardInteractive};
       sink.promptResponse = server.Password();
     }, 0, "Authenticated by keyboard-interactive"},
    // A refused method gives way to the next. (Not a refused password: the
    // server's PAM keeps that failure and may then refuse to set up the
    // session of a later method.)
    {"RefusedKeyThenPassword", true, [](SshdServer& server, SshOptions& options, ClientRecorder&) {
       // The order in authMethods decides what is tried first. The expected note is about the
       // refused key, which proves that the key was really tried before the password succeeded.
       options.userName = server.UserName();
       options.keyFile = server.MakeClientKey("", false);
       options.password = server.Password();
       options.authMethods = {SshAuthMethod::PublicKey, SshAuthMethod::Password};
     }, 0, "The server refused public key authentication"},
    {"PromptRefused", true, [](SshdServer& server, SshOptions& options, ClientRecorder& sink) {
       // Here the owner declines to answer, and the attempt ends as a failed authentication.
       options.userName = server.UserName();
       options.authMethods = {SshAuthMethod::KeyboardInteractive};
       sink.promptAnswer = PeerDecision::Refuse;
     }, kSshAuthenticationFailed, "Trying keyboard-interactive authentication"},
};

void PrintTo(const LogonCase& c, std::ostream* os) { *os << c.name; }

class SshMethodTest : public SshLogonTest, public ::testing::WithParamInterface<LogonCase> {};

TEST_P(SshMethodTest, LogsOnOrFailsWithItsCodeAndNeverShowsSecrets) {
  const LogonCase& logon = GetParam();
  const auto server = StartServer();
  // Skipped rather than failed, because a password can only be tested with an account whose
  // password the test knows.
  if (logon.needsPassword && !server->HasPassword()) GTEST_SKIP() << "password logons need an account of the test's own (root)";
  logon.setUp(*server, client_.Options(), sink_);
  ConnectAndSettle(server->Port());
  // A failed logon ends with Disconnected carrying the same status, while a successful one must
  // have nothing after Connected.
  EXPECT_EQ(sink_.events.back(), (SshEvent{logon.status ? Kind::Disconnected : Kind::Connected, logon.status}))
      << Describe(sink_.events) << sink_.AllTexts();
  EXPECT_EQ(client_.State(), logon.status ? SshState::Disconnected : SshState::Connected);
  EXPECT_TRUE(AnyContains(sink_.notes, logon.note)) << sink_.AllTexts();
  const std::string texts = sink_.AllTexts();
  for (const std::string& secret : {server->Password(), std::string(kPassPhrase), sink_.promptResponse}) {
    // An empty string is contained in every text, so a secret that the case doesn't use has to be
    // left out.
    if (!secret.empty()) {
      EXPECT_FALSE(Contains(texts, secret)) << "a secret was shown";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SshMethodTest, ::testing::ValuesIn(kLogonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SshLogonTest, KeyboardInteractiveQuestionsComeOneByOneAndMayBeAnsweredLater) {
  const auto server = StartServer();
  if (!server->HasPassword()) GTEST_SKIP() << "keyboard-interactive logons need an account of the test's own (root)";
  client_.Options().userName = server->UserName();
  client_.Options().authMethods = {SshAuthMethod::KeyboardInteractive};
  // With Later the client stops at the prompt and waits for AnswerKeyboardPrompt, instead of
  // taking the answer from the recorder.
  sink_.promptAnswer = PeerDecision::Later;
  ASSERT_EQ(client_.Connect("127.0.0.1", server->Port()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Prompt) > 0; }));
  const SshKeyboardPrompt& prompt = sink_.prompts.at(0);
  EXPECT_EQ(prompt.prompt, "Password: ");
  EXPECT_FALSE(prompt.echo);
  // The index counts from zero, so 0 of 1 is the first and only question.
  EXPECT_EQ(prompt.index, 0u);
  EXPECT_EQ(prompt.count, 1u);
  // As with a host key left open, no time limit runs while the question is with the owner.
  EXPECT_EQ(client_.PollTimeoutMs(), -1);
  // An answer of the wrong kind is refused without using up the prompt, which the next call still
  // answers.
  EXPECT_EQ(client_.AnswerHostKey(true), WSAEINVAL);
  ASSERT_EQ(client_.AnswerKeyboardPrompt(true, server->Password()), 0);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Connected, 0})) << Describe(sink_.events) << sink_.AllTexts();
}

TEST_F(SshLogonTest, BannerArrivesBeforeTheLogonEnds) {
  SshdSettings settings;
  settings.banner = "Authorised use only.\nSecond line.\n";
  const auto server = StartServer(settings);
  UseKey(*server, client_.Options());
  ConnectAndSettle(server->Port());
  // The banner has to come after the host key was accepted and before the result, so that an owner
  // can show it during the logon.
  const std::vector<SshEvent> expected = {{Kind::HostKey, 0}, {Kind::Banner, 0}, {Kind::Connected, 0}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
  ASSERT_EQ(sink_.banners.size(), 1u);
  // Both lines arrive in one event with their line breaks kept.
  EXPECT_EQ(sink_.banners[0], settings.banner);
}

struct CipherCase {
  const char* name;
  // The server's only cipher; empty for its defaults.
  const char* serverCipher;
  bool fips;
  int status;
  // A note that must have been given.
  const char* note;
};

void PrintTo(const CipherCase& c, std::ostream* os) { *os << c.name; }

class SshCipherTest : public SshLogonTest, public ::testing::WithParamInterface<CipherCase> {};

TEST_P(SshCipherTest, FipsModeOffersOnlyAesInGcmAndCtrModes) {
  SshdSettings settings;
  // An empty name adds no Ciphers line, so the server keeps its default list.
  if (*GetParam().serverCipher) settings.configuration.push_back(std::string("Ciphers ") + GetParam().serverCipher);
  const auto server = StartServer(settings);
  UseKey(*server, client_.Options());
  client_.Options().fipsCiphers = GetParam().fips;
  ConnectAndSettle(server->Port());
  EXPECT_EQ(sink_.events.back().status, GetParam().status) << Describe(sink_.events) << sink_.AllTexts();
  // A successful case names its cipher in a note, while a mismatch is explained in the description
  // that comes with the failure. One column of the table serves both.
  EXPECT_TRUE(AnyContains(sink_.notes, GetParam().note) || AnyContains(sink_.descriptions, GetParam().note))
      << sink_.AllTexts();
}

// In SSH the first cipher on the client's list that the server also has is taken. Against the
// server's defaults the result thus shows the client's own first choice, and against a single
// cipher it shows whether that one is offered at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, SshCipherTest,
    ::testing::Values(CipherCase{"FipsAgainstDefaults", "", true, 0, "cipher aes256-gcm@openssh.com"},
                      CipherCase{"FipsAgainstCtr", "aes128-ctr", true, 0, "cipher aes128-ctr"},
                      CipherCase{"FipsAgainstChaCha", "chacha20-poly1305@openssh.com", true, kSshProtocolError,
                                 "no match for method encryption"},
                      CipherCase{"DefaultsAgainstChaCha", "chacha20-poly1305@openssh.com", false, 0,
                                 "cipher chacha20-poly1305@openssh.com"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unencrypted SSH packet around the payload: length, padding length,
// payload and zero padding to a multiple of eight bytes.
std::string SshPacket(const std::string& payload) {
  // The 5 stands for the four length bytes and the padding length byte. For a payload of 10 bytes,
  // 15 % 8 is 7, which gives a padding of 1.
  size_t padding = 8 - (5 + payload.size()) % 8;
  // SSH demands at least four bytes of padding, so the 1 from a payload of 10 becomes 9. The
  // packet is then 4 + 1 + 10 + 9 = 24 bytes, a multiple of eight.
  if (padding < 4) padding += 8;
  // The length leaves out its own four bytes, so the same packet of 24 bytes states 20.
  const uint32_t length = static_cast<uint32_t>(1 + payload.size() + padding);
  std::string packet;
  // Goes out with the highest byte first, as SSH sends its numbers.
  for (int shift = 24; shift >= 0; shift -= 8) packet += static_cast<char>(length >> shift & 0xff);
  packet += static_cast<char>(padding);
  return packet + payload + std::string(padding, '\0');
}

// A key exchange offer of one algorithm per kind, the cipher as given.
std::string KeyExchangeOffer(const std::string& cipher) {
  // A name list is a four-byte length followed by the names. Three bytes are fixed at zero, so the
  // names must stay below 256 characters.
  const auto nameList = [](const std::string& names) {
    std::string list(3, '\0');
    return list + static_cast<char>(names.size()) + names;
  };
  std::string payload(1, '\x14');  // SSH_MSG_KEXINIT
  // The 16 bytes of the cookie, which a real server fills at random. A fixed value will do, as the
  // exchange ends at the choice of cipher.
  payload += std::string(16, '\x5a');
  // The order of the lists is set by the protocol: key exchange, host key, then cipher, MAC,
  // compression and language, the last four once for each direction. That makes ten lists, and a
  // missing one would shift the meaning of those after it.
  for (const char* names : {"curve25519-sha256", "ssh-ed25519"}) payload += nameList(names);
  payload += nameList(cipher) + nameList(cipher);
  payload += nameList("hmac-sha2-256") + nameList("hmac-sha2-256") + nameList("none") + nameList("none");
  payload += nameList("") + nameList("");
  payload += std::string(5, '\0');  // no guessed packet follows; reserved
  return SshPacket(payload);
}

// The server's version and its offer are waiting together when the client
// first reads: the client finds no cipher in common while its own offer is
// still queued, closes, and must say why, not that the server reset the
// connection.
TEST_F(SshLogonTest, FipsModeReportsTheCipherMismatchWhenTheOfferCameWithTheVersion) {
  // A plain listener stands in for the server, because the test must control exactly which bytes
  // the client finds on its first read.
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  client_.Options().userName = "someone";
  client_.Options().fipsCiphers = true;
  ASSERT_EQ(client_.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  // Both parts go out in a single send. Sent apart, the client could read the version alone and
  // get its own offer out before it sees the mismatch.
  const std::string greeting = "SSH-2.0-OpenSSH_9.2\r\n" + KeyExchangeOffer("chacha20-poly1305@openssh.com");
  ASSERT_EQ(send(peer.Get(), greeting.data(), greeting.size(), MSG_NOSIGNAL), static_cast<ssize_t>(greeting.size()));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  // The first event is already the failure. No host key was put to the owner, since the ciphers
  // are settled before the server shows its key.
  EXPECT_EQ(sink_.events.front().status, kSshProtocolError) << Describe(sink_.events) << sink_.AllTexts();
  EXPECT_TRUE(AnyContains(sink_.descriptions, "no match for method encryption")) << sink_.AllTexts();
}

TEST_F(SshLogonTest, HandshakeMustEndWithinTheConnectTime) {
  // The kernel completes the TCP connection from the listener's queue although nobody accepts it,
  // so the client is connected but hears no version.
  TcpListener silent;
  ASSERT_EQ(silent.Listen(), 0);
  ManualClock clock;
  ClientRecorder sink;
  SshClient client(sink, clock);
  client.Options().userName = "someone";
  client.Options().connectTimeoutMs = 5000;
  ASSERT_EQ(client.Connect("127.0.0.1", silent.LocalEndpoint().Port()), 0);
  // Waits until TCP is connected, so that the time which runs out is that of the SSH handshake and
  // not of the connect itself.
  ASSERT_TRUE(PumpUntil(client, [&] { return AnyContains(sink.notes, "Connected to 127.0.0.1"); }));
  EXPECT_GT(client.PollTimeoutMs(), 0);
  EXPECT_LE(client.PollTimeoutMs(), 5000);
  // Reaching the limit exactly is enough. The clock need not pass it.
  clock.Advance(5000);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.Count(Kind::Disconnected) > 0; }));
  const std::vector<SshEvent> expected = {{Kind::Connected, WSAETIMEDOUT}, {Kind::Disconnected, WSAETIMEDOUT}};
  EXPECT_EQ(sink.events, expected) << Describe(sink.events);
}

TEST_F(SshLogonTest, ServerOfferingOnlySsh1FailsTheProtocol) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  client_.Options().userName = "someone";
  ASSERT_EQ(client_.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  RawSocket peer = AcceptRaw(listener);
  ASSERT_GE(peer.Get(), 0);
  // A server that also speaks version 2 would announce 2.0 or 1.99, so this greeting leaves the
  // client no common version.
  const std::string reply = "SSH-1.5-OldServer\r\n";
  ASSERT_EQ(send(peer.Get(), reply.data(), reply.size(), MSG_NOSIGNAL), static_cast<ssize_t>(reply.size()));
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink_.events.front().status, kSshProtocolError) << Describe(sink_.events) << sink_.AllTexts();
}

TEST_F(SshLogonTest, ServerThatClosesAtOnceResetsTheConnection) {
  TcpListener listener;
  ASSERT_EQ(listener.Listen(), 0);
  client_.Options().userName = "someone";
  ASSERT_EQ(client_.Connect("127.0.0.1", listener.LocalEndpoint().Port()), 0);
  // The connection is closed before a version line was sent. The client must report this as a
  // reset and not as a protocol error.
  AcceptRaw(listener).Close();
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  EXPECT_EQ(sink_.events.front().status, WSAECONNRESET) << Describe(sink_.events) << sink_.AllTexts();
}

TEST_F(SshLogonTest, RefusedPortFailsTheAttempt) {
  client_.Options().userName = "someone";
  const ql::testing::ClosedPort refusing;
  ConnectAndSettle(refusing.Port());
  // The failed TCP connect gives its code to both events, and there is no HostKey event because no
  // server was reached.
  const std::vector<SshEvent> expected = {{Kind::Connected, WSAECONNREFUSED}, {Kind::Disconnected, WSAECONNREFUSED}};
  EXPECT_EQ(sink_.events, expected) << Describe(sink_.events);
}

TEST_F(SshLogonTest, CallsOutOfTurnAndBadArgumentsAreRefusedWithoutEvents) {
  EXPECT_EQ(client_.Connect("127.0.0.1", 22), WSAEINVAL) << "no user name";
  client_.Options().userName = "someone";
  EXPECT_EQ(client_.Connect("", 22), WSAEINVAL);
  EXPECT_EQ(client_.Connect("127.0.0.1", 0), WSAEINVAL);
  EXPECT_EQ(client_.Connect("127.0.0.1", 65536), WSAEINVAL);
  // The length of 11 keeps the zero byte and the x in the string. Read as a C string it would end
  // at the zero and look like a good address, so it has to be refused as a whole.
  EXPECT_EQ(client_.Connect(std::string("127.0.0.1\0x", 11), 22), WSAEINVAL);
  // The same holds for a password, which would be cut to "a" if read up to its zero byte.
  client_.Options().password = std::string("a\0b", 3);
  EXPECT_EQ(client_.Connect("127.0.0.1", 22), WSAEINVAL);
  client_.Options().password.clear();
  client_.Options().receiveQueueLimit = 0;
  EXPECT_EQ(client_.Connect("127.0.0.1", 22), WSAEINVAL);
  // One byte is the smallest limit allowed. It stays set, so the real logon further down also has
  // to work with it.
  client_.Options().receiveQueueLimit = 1;
  EXPECT_EQ(client_.OpenShell("xterm", 80, 24), WSAENOTCONN);
  EXPECT_EQ(client_.SetWindowSize(80, 24), WSAENOTCONN);
  EXPECT_EQ(client_.AnswerHostKey(true), WSAEINVAL);
  EXPECT_EQ(client_.Send("x", 1).error, WSAENOTCONN);
  // Disconnect without a connection is allowed and raises no event, as the next check shows.
  client_.Disconnect();
  EXPECT_TRUE(sink_.events.empty()) << Describe(sink_.events);
  EXPECT_EQ(client_.Fd(), -1);

  const auto server = StartServer();
  UseKey(*server, client_.Options());
  ASSERT_EQ(client_.Connect("127.0.0.1", server->Port()), 0);
  EXPECT_EQ(client_.Connect("127.0.0.1", server->Port()), WSAEALREADY);
  // During an attempt the answer is to try later, unlike the WSAENOTCONN given above when no
  // attempt was running.
  EXPECT_EQ(client_.Send("x", 1).error, WSAEWOULDBLOCK);
  ASSERT_TRUE(PumpUntil(client_, [&] { return sink_.Count(Kind::Connected) > 0; }));
  ASSERT_EQ(client_.State(), SshState::Connected) << sink_.AllTexts();
  EXPECT_EQ(client_.Connect("127.0.0.1", server->Port()), WSAEISCONN);
  // These arguments are checked only now because without a connection OpenShell answers
  // WSAENOTCONN first.
  EXPECT_EQ(client_.OpenShell("", 80, 24), WSAEINVAL);
  EXPECT_EQ(client_.OpenShell("xterm", 0, 24), WSAEINVAL);
  EXPECT_EQ(client_.OpenShell("xterm", 80, 65536), WSAEINVAL);
  // The window belongs to the shell, so being logged on is not enough for setting its size.
  EXPECT_EQ(client_.SetWindowSize(80, 24), WSAENOTCONN);
  EXPECT_EQ(client_.Send("x", 1).error, WSAEWOULDBLOCK) << "no shell yet";
  client_.Disconnect();
  // Disconnect reports the end before it returns, with status 0 because the owner asked for it.
  EXPECT_EQ(sink_.events.back(), (SshEvent{Kind::Disconnected, 0}));
  EXPECT_EQ(client_.State(), SshState::Disconnected);
}

}  // namespace

}  // namespace ql::net::test
