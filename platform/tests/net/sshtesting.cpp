#include "sshtesting.h"

#include <poll.h>

#include <algorithm>
#include <chrono>

namespace ql::net::test {

namespace {

using WallClock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(60);

const char* KindName(SshEvent::Kind kind) {
  switch (kind) {
    case SshEvent::Kind::HostKey:
      return "HostKey";
    case SshEvent::Kind::Prompt:
      return "Prompt";
    case SshEvent::Kind::Banner:
      return "Banner";
    case SshEvent::Kind::Connected:
      return "Connected";
    case SshEvent::Kind::ChannelOpened:
      return "ChannelOpened";
    case SshEvent::Kind::ChannelClosed:
      return "ChannelClosed";
    case SshEvent::Kind::Disconnected:
      return "Disconnected";
    case SshEvent::Kind::ReadyToSend:
      return "ReadyToSend";
    case SshEvent::Kind::DataIn:
      return "DataIn";
  }
  return "?";
}

int Bounded(int timeout) { return timeout < 0 || timeout > 50 ? 50 : timeout; }

}  // namespace

std::string Describe(const std::vector<SshEvent>& events) {
  std::string text;
  for (const SshEvent& event : events) text += std::string(KindName(event.kind)) + "(" + std::to_string(event.status) + ") ";
  return text;
}

size_t SshRecord::Count(SshEvent::Kind kind) const {
  return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&](const SshEvent& e) { return e.kind == kind; }));
}

std::string SshRecord::AllTexts() const {
  std::string texts;
  for (const auto* list : {&notes, &descriptions, &banners})
    for (const std::string& text : *list) texts += text + "\n";
  for (const SshKeyboardPrompt& prompt : prompts) texts += prompt.name + prompt.instruction + prompt.prompt + "\n";
  return texts;
}

void SshRecord::Record(const SshEvent& event) {
  EXPECT_EQ(std::this_thread::get_id(), owner_) << "callback on another thread";
  events.push_back(event);
  if (hook) hook(event);
}

bool PumpUntil(SshClient& client, const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + kPatience;
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    pollfd entry{client.Fd(), client.PollEvents(), 0};
    poll(&entry, 1, Bounded(client.PollTimeoutMs()));
    client.DoEvents();
  }
  return true;
}

bool PumpUntil(SshForward& forward, const std::function<bool()>& done) {
  const auto giveUp = WallClock::now() + kPatience;
  while (!done()) {
    if (WallClock::now() > giveUp) return false;
    std::vector<pollfd> fds;
    forward.AddPollFds(fds);
    poll(fds.data(), fds.size(), Bounded(forward.PollTimeoutMs()));
    forward.DoEvents();
  }
  return true;
}

std::unique_ptr<ql::testing::SshdServer> SshTest::StartServer(const ql::testing::SshdSettings& settings) {
  auto server = std::make_unique<ql::testing::SshdServer>(settings);
  EXPECT_TRUE(server->Started()) << "sshd did not start";
  return server;
}

void SshTest::UseKey(ql::testing::SshdServer& server, SshOptions& options) {
  options.userName = server.UserName();
  options.keyFile = server.MakeClientKey();
  ASSERT_FALSE(options.keyFile.empty());
}

void SshTest::OpenShell(SshClient& client, ClientRecorder& sink, uint16_t port) {
  ASSERT_EQ(client.Connect("127.0.0.1", port), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.Count(SshEvent::Kind::Connected) > 0; }));
  ASSERT_EQ(client.State(), SshState::Connected) << Describe(sink.events) << sink.AllTexts();
  ASSERT_EQ(client.OpenShell("xterm", 80, 24), 0);
  ASSERT_TRUE(PumpUntil(client, [&] { return sink.Count(SshEvent::Kind::ChannelOpened) > 0; }));
  ASSERT_EQ(client.ChannelState(), SshChannelState::Open) << Describe(sink.events) << sink.AllTexts();
}

bool SshTest::Run(SshClient& client, ClientRecorder& sink, const std::string& line, const std::string& expected) {
  const size_t from = sink.received.size();
  const std::string typed = line + "\n";
  const SendResult sent = client.Send(typed.data(), typed.size());
  if (sent.error || sent.accepted != typed.size()) return false;
  return PumpUntil(client, [&] { return sink.received.find(expected, from) != std::string::npos; });
}

}  // namespace ql::net::test
