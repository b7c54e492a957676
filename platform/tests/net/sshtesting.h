// Helpers for the SSH tests: sinks that record what a client or forward
// reports and answer its questions as told, loops that drive them as an
// owner would, and a fixture with a real sshd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/sshclient.h"
#include "platform/net/sshforward.h"
#include "testing/sshdserver.h"
#include "testing/temphome.h"

namespace ql::net::test {

struct SshEvent {
  enum class Kind { HostKey, Prompt, Banner, Connected, ChannelOpened, ChannelClosed, Disconnected, ReadyToSend, DataIn };
  Kind kind;
  int status = 0;
  bool operator==(const SshEvent&) const = default;
};

std::string Describe(const std::vector<SshEvent>& events);

// What was reported, and how questions are answered.
class SshRecord {
 public:
  size_t Count(SshEvent::Kind kind) const;
  // Every text the callbacks carried: notes, descriptions, banners, prompts.
  std::string AllTexts() const;

  std::vector<SshEvent> events;
  std::vector<SshHostKey> hostKeys;
  std::vector<SshKeyboardPrompt> prompts;
  std::vector<std::string> banners;
  std::vector<std::string> notes;
  std::vector<std::string> descriptions;
  std::string received;
  PeerDecision hostKeyAnswer = PeerDecision::Accept;
  PeerDecision promptAnswer = PeerDecision::Accept;
  std::string promptResponse;
  std::function<void(const SshEvent&)> hook;

 protected:
  void Record(const SshEvent& event);

 private:
  std::thread::id owner_ = std::this_thread::get_id();
};

// The events both sinks have.
template <class Sink>
class LogonRecorder : public Sink, public SshRecord {
 public:
  PeerDecision OnHostKey(const SshHostKey& key) override {
    hostKeys.push_back(key);
    Record({SshEvent::Kind::HostKey, 0});
    return hostKeyAnswer;
  }
  PeerDecision OnKeyboardPrompt(const SshKeyboardPrompt& prompt, std::string& answer) override {
    prompts.push_back(prompt);
    Record({SshEvent::Kind::Prompt, 0});
    answer = promptResponse;
    return promptAnswer;
  }
  void OnBanner(const std::string& text) override {
    banners.push_back(text);
    Record({SshEvent::Kind::Banner, 0});
  }
  void OnStatus(const std::string& note) override { notes.push_back(note); }
  void OnConnected(int status, const std::string& description) override {
    descriptions.push_back(description);
    Record({SshEvent::Kind::Connected, status});
  }
  void OnChannelOpened(int status, const std::string& description) override {
    descriptions.push_back(description);
    Record({SshEvent::Kind::ChannelOpened, status});
  }
  void OnDisconnected(int status, const std::string& description) override {
    descriptions.push_back(description);
    Record({SshEvent::Kind::Disconnected, status});
  }
};

class ClientRecorder : public LogonRecorder<SshClientSink> {
 public:
  void OnChannelClosed() override { Record({SshEvent::Kind::ChannelClosed, 0}); }
  void OnReadyToSend() override { Record({SshEvent::Kind::ReadyToSend, 0}); }
  void OnDataIn(const uint8_t* data, size_t length) override {
    received.append(reinterpret_cast<const char*>(data), length);
    Record({SshEvent::Kind::DataIn, 0});
  }
};

using ForwardRecorder = LogonRecorder<SshForwardSink>;

// Polls as an owner's loop would and calls DoEvents until done() holds.
// Gives up, returning false, after a minute: a bound against
// hanging, not a measure of speed.
bool PumpUntil(SshClient& client, const std::function<bool()>& done);
bool PumpUntil(SshForward& forward, const std::function<bool()>& done);

// A test with a temporary home and the means to start a real sshd.
class SshTest : public ql::testing::TempHomeTest {
 protected:
  // Starts a server (the test fails when it cannot).
  std::unique_ptr<ql::testing::SshdServer> StartServer(const ql::testing::SshdSettings& settings = {});
  // Options that log on to the server with a new key.
  static void UseKey(ql::testing::SshdServer& server, SshOptions& options);
  // Connects, logs on and opens a shell of 80 x 24 "xterm" cells.
  void OpenShell(SshClient& client, ClientRecorder& sink, uint16_t port);
  // Types a line into the shell and pumps until the output holds the text.
  static bool Run(SshClient& client, ClientRecorder& sink, const std::string& line, const std::string& expected);
};

}  // namespace ql::net::test
