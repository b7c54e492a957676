#include "hllapilib/asyncrequests.h"

#include <algorithm>

namespace ql::hllapi {

bool WaitTiming::Expired(DWORD now) const {
  if (mode != WaitMode::kTimed) return false;
  if (start < deadline) return now >= deadline || now < start;
  return now >= deadline && now < start;
}

const AsyncRequest* AsyncRequests::Find(uint64_t handle) const {
  const auto found = std::find_if(requests_.begin(), requests_.end(),
                                  [&](const AsyncRequest& request) { return request.handle == handle; });
  return found == requests_.end() ? nullptr : &*found;
}

const AsyncRequest* AsyncRequests::OfFunction(uint32_t function) const {
  const auto found = std::find_if(requests_.begin(), requests_.end(),
                                  [&](const AsyncRequest& request) { return request.function == function; });
  return found == requests_.end() ? nullptr : &*found;
}

const AsyncRequest& AsyncRequests::AddAsyncRequest(uint32_t function, HWND window, char shortName) {
  requests_.insert(requests_.begin(), AsyncRequest{++lastHandle_, function, shortName, window});
  return requests_.front();
}

void AsyncRequests::Remove(uint64_t handle) {
  std::erase_if(requests_, [&](const AsyncRequest& request) { return request.handle == handle; });
}

std::vector<uint64_t> AsyncRequests::Handles() const {
  std::vector<uint64_t> handles;
  for (const AsyncRequest& request : requests_) handles.push_back(request.handle);
  return handles;
}

}  // namespace ql::hllapi
