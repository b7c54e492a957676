/*
 * Checks the member table that describes a dispatch interface, and answers name lookups and calls
 * from it. A property with a get and a put has two rows that share a name and a DISPID.
 * CheckInterface compares the rows with each other and with the function table behind them.
 * FindMemberIds turns a name into a DISPID, and InvokeMember takes that DISPID with the call's
 * flags to pick the row whose call runs. Nothing is kept between calls.
 */
#include "automationcommon/membertable.h"

#include <cstring>
#include <vector>

#include "automationcommon/comobject.h"
#include "text/utf16.h"

namespace ql::automation {
namespace {

std::string Named(const Member& member) { return "\"" + Utf16ToUtf8(member.name) + "\""; }

const char* KindName(MemberKind kind) {
  switch (kind) {
    case MemberKind::kMethod:
      return "method";
    case MemberKind::kPropertyGet:
      return "property get";
    case MemberKind::kPropertyPut:
      return "property put";
  }
  return "member";
}

// The member of the DISPID that the call's flags ask for, or null.
const Member* Chosen(std::span<const Member> members, DISPID dispid, WORD flags) {
  const Member* method = nullptr;
  const Member* get = nullptr;
  const Member* put = nullptr;
  for (const Member& member : members) {
    if (member.dispid != dispid) continue;
    if (member.kind == MemberKind::kMethod) method = &member;
    if (member.kind == MemberKind::kPropertyGet) get = &member;
    if (member.kind == MemberKind::kPropertyPut) put = &member;
  }
  // A put never falls back to a get or a method, so assigning to a read-only property finds no
  // member.
  if (flags & DISPATCH_PROPERTYPUT) return put;
  // Script engines may set both the method and the get flag, since the syntax does not tell them
  // apart; the method wins then, and the get is taken when no method has the DISPID.
  if ((flags & DISPATCH_METHOD) && method) return method;
  if (flags & DISPATCH_PROPERTYGET) return get ? get : method;
  return nullptr;
}

bool IsNullId(REFIID iid) { return iid && SameId(*iid, IID_NULL); }

}  // namespace

// Gives the first contradiction found as a sentence, or an empty string when the table holds.
std::string CheckInterface(const DispatchInterface& dispatch) {
  const std::span<const Member> members = dispatch.members;
  for (size_t first = 0; first < members.size(); ++first) {
    for (size_t second = first + 1; second < members.size(); ++second) {
      const Member& a = members[first];
      const Member& b = members[second];
      const bool sameName = EqualsNoCase(a.name, b.name);
      if (sameName && a.dispid != b.dispid) return Named(a) + " has two DISPIDs";
      if (!sameName && a.dispid == b.dispid)
        return "DISPID " + std::to_string(a.dispid) + " has two names, " + Named(a) + " and " + Named(b);
      // The same name and DISPID may stand twice when the kinds differ, as for a get and its put.
      if (sameName && a.kind == b.kind) return Named(a) + " is a " + KindName(a.kind) + " twice";
    }
  }
  std::vector<int> reached(dispatch.entryCount, 0);
  for (const Member& member : members) {
    const size_t slot = member.slot();
    // This bound also keeps the index into reached valid. Slots below kDispatchEntries belong to
    // the dispatch interface itself, so a member may not claim them.
    if (slot < kDispatchEntries || slot >= dispatch.entryCount)
      return Named(member) + " reaches entry " + std::to_string(slot) + ", which is no member's";
    ++reached[slot];
  }
  const auto* entries = static_cast<const char*>(dispatch.entries);
  for (size_t slot = 0; slot < dispatch.entryCount; ++slot) {
    FARPROC entry = nullptr;
    std::memcpy(&entry, entries + slot * sizeof(FARPROC), sizeof entry);
    if (!entry) return "entry " + std::to_string(slot) + " is not set";
    // The dispatch entries must be set, like the others, but no member is expected to reach them.
    if (slot < kDispatchEntries) continue;
    if (reached[slot] == 0) return "no member reaches entry " + std::to_string(slot);
    if (reached[slot] > 1) return "two members reach entry " + std::to_string(slot);
  }
  return {};
}

HRESULT FindMemberIds(std::span<const Member> members, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids) {
  if (!IsNullId(iid)) return DISP_E_UNKNOWNINTERFACE;
  if (!names || !ids || count == 0) return E_INVALIDARG;
  HRESULT answer = S_OK;
  for (UINT index = 0; index < count; ++index) ids[index] = DISPID_UNKNOWN;
  // The first row of the name is enough: rows that share a name share the DISPID, as
  // CheckInterface demands.
  if (names[0]) {
    for (const Member& member : members) {
      if (EqualsNoCase(member.name, View(names[0]))) {
        ids[0] = member.dispid;
        break;
      }
    }
  }
  if (ids[0] == DISPID_UNKNOWN) answer = DISP_E_UNKNOWNNAME;
  // The members' parameters have no names.
  if (count > 1) answer = DISP_E_UNKNOWNNAME;
  return answer;
}

HRESULT InvokeMember(std::span<const Member> members, void* face, DISPID dispid, REFIID iid, WORD flags,
                     DISPPARAMS* arguments, VARIANT* result, UINT* argumentError) {
  if (!IsNullId(iid)) return DISP_E_UNKNOWNINTERFACE;
  DISPPARAMS none{};
  if (!arguments) arguments = &none;
  if (arguments->cArgs > 0 && !arguments->rgvarg) return E_INVALIDARG;
  // Done before the member is chosen, so the later refusals leave an empty result. VariantInit
  // frees nothing the variant held before.
  if (result) VariantInit(result);
  const Member* member = Chosen(members, dispid, flags);
  if (!member) return DISP_E_MEMBERNOTFOUND;
  // A put names its one argument DISPID_PROPERTYPUT (or leaves it unnamed);
  // no other argument has a name.
  const bool putNamed = member->kind == MemberKind::kPropertyPut && arguments->cNamedArgs == 1 &&
                        arguments->rgdispidNamedArgs && arguments->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT;
  if (arguments->cNamedArgs > 0 && !putNamed) return DISP_E_NONAMEDARGS;
  // The count must match exactly; a parameter left out is not filled in.
  if (arguments->cArgs != member->parameters.count) return DISP_E_BADPARAMCOUNT;
  return member->call(face, *arguments, result, argumentError);
}

}  // namespace ql::automation
