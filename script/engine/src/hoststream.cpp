#include "basicengine/hoststream.h"

namespace ql::basic {

void HostStream::Open() {
  buffer_.clear();
  open_ = true;
  state_ = kIdle;
}

void HostStream::Close() {
  buffer_.clear();
  open_ = false;
  state_ = kIdle;
}

std::optional<std::string> HostStream::Append(std::string_view data, size_t& dropped) {
  dropped = 0;
  if (!open_) return std::nullopt;
  if (data.size() >= kCapacity) {
    dropped = buffer_.size() + data.size() - kCapacity;
    buffer_.assign(data.substr(data.size() - kCapacity));
  } else {
    if (buffer_.size() + data.size() > kCapacity) {
      dropped = buffer_.size() + data.size() - kCapacity;
      buffer_.erase(0, dropped);
    }
    buffer_.append(data);
  }
  if (state_ != kLinePending) return std::nullopt;
  return SearchLine();
}

std::string HostStream::TakeAll() {
  std::string all;
  all.swap(buffer_);
  return all;
}

std::optional<std::string> HostStream::BeginLine(std::string terminator) {
  terminator_ = terminator.empty() ? std::string("\r") : std::move(terminator);
  state_ = kLinePending;
  return SearchLine();
}

std::string HostStream::TimeOut() {
  state_ = kTimedOut;
  return buffer_;
}

std::optional<std::string> HostStream::SearchLine() {
  const size_t found = buffer_.find(terminator_);
  if (found == std::string::npos) return std::nullopt;
  // The line keeps the terminator's first byte; the rest of a longer
  // terminator starts the next line.
  std::string line = buffer_.substr(0, found + 1);
  buffer_.erase(0, found + 1);
  state_ = kIdle;
  return line;
}

}  // namespace ql::basic
