#include "framework/propertysnapshot.h"

#include <type_traits>
#include <utility>

namespace ql {
namespace {

// The member a definition points at, when it is of a kind the snapshot
// holds: the visitor gets the typed pointer.
template <typename Visitor>
bool VisitMember(const TValuePtr& member, Visitor&& visit) {
  return std::visit(
      [&](auto alternative) {
        using Alternative = decltype(alternative);
        if constexpr (std::is_pointer_v<Alternative>) {
          using T = std::remove_pointer_t<Alternative>;
          if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, bool> ||
                        std::is_same_v<T, uint8_t> || std::is_same_v<T, std::string> ||
                        std::is_same_v<T, std::u16string>) {
            if (!alternative) return false;
            visit(*alternative);
            return true;
          }
        }
        return false;
      },
      member);
}

}  // namespace

TPropertySnapshot::TPropertySnapshot(TPropertySet& set) : set_(set) {
  for (const TPropertyDef& definition : set.Definitions()) {
    if (definition.kind == kPropCharSetList) continue;
    VisitMember(definition.value, [&](auto& member) {
      using T = std::decay_t<decltype(member)>;
      entries_.push_back({definition.value, &member, Stored(std::in_place_type<T>, member),
                          Stored(std::in_place_type<T>, member)});
    });
  }
}

TPropertySnapshot::Entry* TPropertySnapshot::Find(const void* address) {
  for (Entry& entry : entries_)
    if (entry.address == address) return &entry;
  return nullptr;
}

const TPropertySnapshot::Entry* TPropertySnapshot::Find(const void* address) const {
  for (const Entry& entry : entries_)
    if (entry.address == address) return &entry;
  return nullptr;
}

void TPropertySnapshot::Take() {
  for (Entry& entry : entries_)
    VisitMember(entry.member, [&](auto& member) { std::get<std::decay_t<decltype(member)>>(entry.kept) = member; });
}

void TPropertySnapshot::Swap() {
  for (Entry& entry : entries_)
    VisitMember(entry.member, [&](auto& member) {
      using std::swap;
      swap(member, std::get<std::decay_t<decltype(member)>>(entry.kept));
    });
}

int32_t TPropertySnapshot::SaveNotify(std::u16string_view file, int32_t group) {
  Swap();
  const int32_t result = set_.SaveNotify(file, group);
  Swap();
  return result;
}

int32_t TPropertySnapshot::Save(std::u16string_view file, int32_t group) {
  Swap();
  const int32_t result = set_.Save(file, group);
  Swap();
  return result;
}

void TPropertySnapshot::BeforeSet() {
  for (Entry& entry : entries_)
    VisitMember(entry.member, [&](auto& member) {
      using T = std::decay_t<decltype(member)>;
      std::get<T>(entry.live) = member;
      member = std::get<T>(entry.kept);
    });
}

void TPropertySnapshot::AfterSet() {
  for (Entry& entry : entries_)
    VisitMember(entry.member, [&](auto& member) {
      using T = std::decay_t<decltype(member)>;
      T& kept = std::get<T>(entry.kept);
      if (member != kept)
        kept = member;
      else
        member = std::get<T>(entry.live);
    });
}

}  // namespace ql
