// Shared ground of the FTP client tests: a sink that records every event.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ftpclient/ftpclient.h"

namespace ql::ftp::test {

// One OnDirEntry event. The fields stand in the order of that call's arguments, because the sink
// fills them by position.
struct DirEntry {
  std::string raw;
  std::string name;
  bool isFolder;
  uint64_t size;
  std::string time;
};

// Keeps the events of each kind in their order of arrival. The order between different kinds is
// not recorded.
class RecordingFtpSink : public FtpClientSink {
 public:
  void OnConnectionStatus(const std::string& text, int code) override { statuses.push_back({code, text}); }
  void OnDirEntry(const std::string& raw, const std::string& name, bool isFolder, uint64_t size,
                  const std::string& time) override {
    entries.push_back({raw, name, isFolder, size, time});
  }
  void OnError(int code, const std::string& description) override { errors.push_back({code, description}); }
  void OnProtocolTrace(int direction, const std::string& text) override {
    trace.push_back({direction, text});
    // Sent lines are kept twice: in trace with their direction, and here alone for tests that look
    // for commands.
    if (direction == kFtpTraceSent) sent.push_back(text);
  }
  void OnTransferProgress(int direction, uint64_t bytes, int percent) override {
    progress.push_back({direction, bytes, percent});
    // Runs after the event is stored, so a hook can read it as progress.back().
    if (onProgress) onProgress();
  }

  // Whether a command beginning with the text was sent.
  bool Sent(const std::string& start) const {
    // The match is at the start of the line only, so "PORT" does not match an "EPRT" command.
    for (const std::string& line : sent)
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }
  // Gives the first entry of that name, or null. The pointer holds only until entries changes.
  const DirEntry* Entry(const std::string& name) const {
    for (const DirEntry& entry : entries)
      if (entry.name == name) return &entry;
    return nullptr;
  }

  // The code is a status, an error or, in trace, the direction of the line.
  struct Coded {
    int code;
    std::string text;
  };
  struct Progress {
    int direction;
    uint64_t bytes;
    int percent;
  };
  std::vector<Coded> statuses;
  std::vector<Coded> errors;
  std::vector<Coded> trace;
  std::vector<std::string> sent;
  std::vector<DirEntry> entries;
  std::vector<Progress> progress;
  // Optional; when empty, progress is only recorded.
  std::function<void()> onProgress;
};

}  // namespace ql::ftp::test
