#include "session/filterchain.h"

#include <algorithm>

#include "framework/kernelerrors.h"
#include "framework/textutil.h"

namespace ql {

namespace {

constexpr size_t kDescriptionUnits = sizeof(FilterInfoRecord::description) / sizeof(char16_t);

}  // namespace

int32_t FilterChain::Register(FilterProc callback, uint64_t userData, std::u16string_view description) {
  if (!callback) return 0;
  const int32_t id = NextId();
  filters_.push_back({id, std::u16string(description.substr(0, kDescriptionUnits - 1)), callback, userData});
  return id;
}

int32_t FilterChain::NextId() {
  if (++lastId_ == 0) lastId_ = 1;
  return static_cast<int32_t>(lastId_);
}

int32_t FilterChain::Unregister(int32_t id) {
  const auto found = Position(id);
  if (found == filters_.end()) return TE_INVALID_HANDLE;
  filters_.erase(found);
  return TE_OK;
}

int32_t FilterChain::GetChain(FilterInfoRecord* records, uint32_t capacity, uint64_t* count) const {
  if (!records) {
    if (count) *count = filters_.size();
    return TE_OK;
  }
  const size_t copied = std::min<size_t>(capacity, filters_.size());
  for (size_t i = 0; i < copied; ++i) {
    records[i].id = filters_[i].id;
    CopyTextW(records[i].description, filters_[i].description.c_str(), kDescriptionUnits);
  }
  if (count) *count = copied;
  return copied < filters_.size() ? TE_BUFFTOOSMALL : TE_OK;
}

int32_t FilterChain::Move(int32_t id, int32_t before) {
  const auto found = Position(id);
  if (found == filters_.end()) return TE_INVALID_HANDLE;
  if (before != 0 && Position(before) == filters_.end()) return TE_INVALID_HANDLE;
  // In front of itself it stays where it is.
  if (before == id) return TE_OK;
  const FilterRecord moved = *found;
  filters_.erase(found);
  filters_.insert(before == 0 ? filters_.end() : Position(before), moved);
  return TE_OK;
}

const FilterChain::FilterRecord* FilterChain::Find(int32_t id) const {
  const auto found = std::find_if(filters_.begin(), filters_.end(), [id](const FilterRecord& f) { return f.id == id; });
  return found == filters_.end() ? nullptr : &*found;
}

std::vector<FilterChain::FilterRecord>::iterator FilterChain::Position(int32_t id) {
  return std::find_if(filters_.begin(), filters_.end(), [id](const FilterRecord& f) { return f.id == id; });
}

template <typename Element>
typename DataPacket<Element>::Ptr FilterChain::Run(uint64_t session, typename DataPacket<Element>::Ptr packet) const {
  if (filters_.empty() || !packet) return packet;
  std::vector<int32_t> order;
  order.reserve(filters_.size());
  for (const FilterRecord& filter : filters_) order.push_back(filter.id);

  for (const int32_t id : order) {
    const FilterRecord* filter = Find(id);
    if (!filter) continue;
    // Copies: the filter may change the chain while it runs.
    const FilterProc callback = filter->callback;
    const uint64_t userData = filter->userData;
    const void* data = packet->Data();
    uint64_t length = packet->Length();
    int32_t tag = packet->Tag();
    int32_t status = packet->Status();
    if (withStatus_) {
      // Host-input filters are registered as every filter is and take the
      // status as well.
      const auto withStatus = reinterpret_cast<HostInputFilterProc>(reinterpret_cast<void (*)()>(callback));
      withStatus(session, userData, &data, &length, &status, &tag);
    } else {
      callback(session, userData, &data, &length, &tag);
    }

    if (!data) return nullptr;
    if (data != packet->Data()) {
      packet = DataPacket<Element>::Make(static_cast<const Element*>(data), length, tag, 0, status);
      continue;
    }
    // In place the data can only become shorter: a longer length would
    // reach past the data into whatever the buffer held before.
    const bool labelChanged = tag != packet->Tag() || (withStatus_ && status != packet->Status());
    if (length < packet->Length() || labelChanged)
      packet->Assign(std::min<uint64_t>(length, packet->Length()), status, tag);
  }
  return packet;
}

template DataPacket<uint8_t>::Ptr FilterChain::Run<uint8_t>(uint64_t, DataPacket<uint8_t>::Ptr) const;
template DataPacket<KeyPressRecord>::Ptr FilterChain::Run<KeyPressRecord>(uint64_t,
                                                                          DataPacket<KeyPressRecord>::Ptr) const;
template DataPacket<char16_t>::Ptr FilterChain::Run<char16_t>(uint64_t, DataPacket<char16_t>::Ptr) const;

}  // namespace ql
