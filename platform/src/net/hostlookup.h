// Resolution of a host name without blocking the caller: the system resolves
// in the background (getaddrinfo_a) and the owner polls for the answer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/endpoint.h"

namespace ql::net {

class HostLookup {
 public:
  HostLookup() = default;
  ~HostLookup() { Cancel(); }
  HostLookup(const HostLookup&) = delete;
  HostLookup& operator=(const HostLookup&) = delete;

  // Starts resolving host for TCP on port, cancelling an earlier lookup;
  // 0 or a WinSock code.
  int Start(const std::string& host, uint16_t port, AddressFamily family);
  // Without waiting: false while the answer is pending; else true with error
  // 0 and the addresses in the system's order, or a WinSock code. The lookup
  // is over after it returned true.
  bool Poll(int& error, std::vector<Endpoint>& addresses);
  // Drops a pending lookup; a lookup the system is working on is freed once
  // it finishes.
  void Cancel();
  bool IsPending() const { return request_ != nullptr; }

  // What the system works on, kept alive until it has finished.
  struct Request;
  struct RequestDeleter {
    void operator()(Request* request) const;
  };

 private:
  std::unique_ptr<Request, RequestDeleter> request_;
};

}  // namespace ql::net
