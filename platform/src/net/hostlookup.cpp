#include "hostlookup.h"

#include <netdb.h>

#include <algorithm>
#include <mutex>

#include "platform/errors.h"

namespace ql::net {

// Everything the system reads while it resolves: the request must stay where
// it is until the system has finished with it.
struct HostLookup::Request {
  std::string name;
  std::string service;
  addrinfo hints{};
  gaicb control{};
};

void HostLookup::RequestDeleter::operator()(Request* request) const {
  if (request->control.ar_result) freeaddrinfo(request->control.ar_result);
  delete request;
}

namespace {

using Request = HostLookup::Request;

// Lookups abandoned while the system was resolving them. They are freed once
// finished, checked whenever a lookup starts or is abandoned. The list is never
// destroyed, so no lookup outlives it.
class AbandonedLookups {
 public:
  static AbandonedLookups& Instance() {
    static AbandonedLookups* const list = new AbandonedLookups;
    return *list;
  }

  void Add(Request* request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    FreeFinished();
  }

  void Collect() {
    std::lock_guard lock(mutex_);
    FreeFinished();
  }

 private:
  void FreeFinished() {
    std::erase_if(requests_, [](Request* request) {
      if (gai_error(&request->control) == EAI_INPROGRESS) return false;
      HostLookup::RequestDeleter()(request);
      return true;
    });
  }

  std::mutex mutex_;
  std::vector<Request*> requests_;
};

int FamilyOf(AddressFamily family) {
  switch (family) {
    case AddressFamily::IPv4:
      return AF_INET;
    case AddressFamily::IPv6:
      return AF_INET6;
    case AddressFamily::Any:
      break;
  }
  return AF_UNSPEC;
}

}  // namespace

int HostLookup::Start(const std::string& host, uint16_t port, AddressFamily family) {
  Cancel();
  AbandonedLookups::Instance().Collect();
  std::unique_ptr<Request, RequestDeleter> request(new Request);
  request->name = host;
  request->service = std::to_string(port);
  request->hints.ai_family = FamilyOf(family);
  request->hints.ai_socktype = SOCK_STREAM;
  request->hints.ai_protocol = IPPROTO_TCP;
  request->hints.ai_flags = AI_NUMERICSERV;
  request->control.ar_name = request->name.c_str();
  request->control.ar_service = request->service.c_str();
  request->control.ar_request = &request->hints;
  gaicb* list[] = {&request->control};
  if (const int result = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr)) return WinSockErrorFromGai(result);
  request_ = std::move(request);
  return 0;
}

bool HostLookup::Poll(int& error, std::vector<Endpoint>& addresses) {
  if (!request_) {
    error = WSAEINVAL;
    return true;
  }
  const int result = gai_error(&request_->control);
  if (result == EAI_INPROGRESS) return false;
  error = WinSockErrorFromGai(result);
  addresses.clear();
  for (const addrinfo* entry = request_->control.ar_result; entry; entry = entry->ai_next) {
    const Endpoint address(entry->ai_addr, entry->ai_addrlen);
    if (address.IsValid()) addresses.push_back(address);
  }
  if (error == 0 && addresses.empty()) error = WSANO_DATA;
  request_.reset();
  return true;
}

void HostLookup::Cancel() {
  if (!request_) return;
  if (gai_cancel(&request_->control) == EAI_NOTCANCELED) {
    AbandonedLookups::Instance().Add(request_.release());
    return;
  }
  request_.reset();
}

}  // namespace ql::net
