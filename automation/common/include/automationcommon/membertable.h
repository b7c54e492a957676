// The members of a dispatch interface as readable data: one row per entry
// of the interface's table (a method, a property get, a property put), with
// the member's name, DISPID, kind and parameter types, and the call that
// carries an Invoke out on the entry. A property's get and put are two rows
// of one name and DISPID.
//
//   constexpr Member kMembers[] = {
//       Method<&IQuillon4Vtbl::Run>(u"Run", 0x1),
//       PropertyGet<&IQuillon4Vtbl::get_PreRunDisplayMode>(u"PreRunDisplayMode", 0xd7),
//       PropertyPut<&IQuillon4Vtbl::put_PreRunDisplayMode>(u"PreRunDisplayMode", 0xd7),
//   };
//
// The parameter types come from the entry's C parameters
// (automationcommon/dispatcharguments.h); a method's and a get's last
// parameter is the result.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "automationcommon/dispatcharguments.h"

namespace ql::automation {

inline constexpr size_t kMaxParameters = 12;
// The entries every dispatch interface begins with: IUnknown's and
// IDispatch's.
inline constexpr size_t kDispatchEntries = 7;

enum class MemberKind : uint8_t { kMethod, kPropertyGet, kPropertyPut };

// The arguments a caller passes, in the entry's order (VT_BYREF for in/out
// parameters), and the type of the result (VT_EMPTY: none).
struct ParameterTypes {
  std::array<VARTYPE, kMaxParameters> types{};
  size_t count = 0;
  VARTYPE result = VT_EMPTY;
};

// Calls the entry on the interface with the caller's arguments, whose
// number the row's count has been checked against.
using EntryCall = HRESULT (*)(void* face, DISPPARAMS& arguments, VARIANT* result, UINT* argumentError);

struct Member {
  std::u16string_view name;
  DISPID dispid;
  MemberKind kind;
  ParameterTypes parameters;
  // The position of the entry in the interface's table.
  size_t (*slot)();
  EntryCall call;
};

namespace detail {

template <auto Entry>
struct EntryShape;
template <typename Table, typename Face, typename... Args, HRESULT (*Table::*Entry)(Face*, Args...)>
struct EntryShape<Entry> {
  static constexpr size_t kCount = sizeof...(Args);
  using Last = std::tuple_element_t<kCount - 1, std::tuple<Args...>>;

  static size_t Slot() {
    const Table probe{};
    return static_cast<size_t>(reinterpret_cast<const char*>(&(probe.*Entry)) -
                               reinterpret_cast<const char*>(&probe)) /
           sizeof(FARPROC);
  }

  template <bool kResult>
  static constexpr ParameterTypes Types() {
    static_assert(kCount - (kResult ? 1 : 0) <= kMaxParameters);
    ParameterTypes types;
    const VARTYPE all[] = {ParameterTypeOf<Args>()..., VT_EMPTY};
    types.count = kCount - (kResult ? 1 : 0);
    for (size_t index = 0; index < types.count; ++index) types.types[index] = all[index];
    if constexpr (kResult) {
      static_assert(ByReference<Last>::value, "the result is the last parameter, a pointer");
      types.result = VariantTypeOf<std::remove_pointer_t<Last>>::kType;
    }
    return types;
  }

  // The holder of parameter `index`.
  template <bool kResult, size_t kIndex>
  using Holder = std::conditional_t<
      kResult && kIndex == kCount - 1, ResultArgument<std::remove_pointer_t<Last>>,
      std::conditional_t<ByReference<std::tuple_element_t<kIndex, std::tuple<Args...>>>::value,
                         RefArgument<std::remove_pointer_t<std::tuple_element_t<kIndex, std::tuple<Args...>>>>,
                         InArgument<std::tuple_element_t<kIndex, std::tuple<Args...>>>>>;

  template <bool kResult, size_t... kIndex>
  static HRESULT CallWith(Face* face, DISPPARAMS& arguments, VARIANT* result, UINT* argumentError,
                          std::index_sequence<kIndex...>) {
    std::tuple<Holder<kResult, kIndex>...> holders;
    HRESULT taken = S_OK;
    // Parameter i is argument cArgs - 1 - i: COM passes them in reverse.
    const auto take = [&](auto& holder, size_t index) {
      if constexpr (requires { holder.Take(arguments.rgvarg[0]); }) {
        if (taken != S_OK) return;
        const size_t position = arguments.cArgs - 1 - index;
        taken = holder.Take(arguments.rgvarg[position]);
        if (taken != S_OK && argumentError) *argumentError = static_cast<UINT>(position);
      }
    };
    (take(std::get<kIndex>(holders), kIndex), ...);
    if (taken != S_OK) return taken;
    const HRESULT answer = (face->lpVtbl->*Entry)(face, std::get<kIndex>(holders).Pass()...);
    const auto finish = [&](auto& holder) {
      if constexpr (requires { holder.Finish(); })
        holder.Finish();
      else if (answer == S_OK)
        holder.Store(result);
    };
    (finish(std::get<kIndex>(holders)), ...);
    return answer;
  }

  template <bool kResult>
  static HRESULT Call(void* face, DISPPARAMS& arguments, VARIANT* result, UINT* argumentError) {
    return CallWith<kResult>(static_cast<Face*>(face), arguments, result, argumentError,
                             std::make_index_sequence<kCount>());
  }
};

}  // namespace detail

namespace detail {

template <auto Entry, bool kResult>
constexpr Member Row(std::u16string_view name, DISPID dispid, MemberKind kind) {
  using Shape = EntryShape<Entry>;
  return {name, dispid, kind, Shape::template Types<kResult>(), &Shape::Slot, &Shape::template Call<kResult>};
}

}  // namespace detail

template <auto Entry>
constexpr Member Method(std::u16string_view name, DISPID dispid) {
  return detail::Row<Entry, true>(name, dispid, MemberKind::kMethod);
}

template <auto Entry>
constexpr Member PropertyGet(std::u16string_view name, DISPID dispid) {
  static_assert(detail::EntryShape<Entry>::kCount == 1, "a property get has its value alone");
  return detail::Row<Entry, true>(name, dispid, MemberKind::kPropertyGet);
}

template <auto Entry>
constexpr Member PropertyPut(std::u16string_view name, DISPID dispid) {
  static_assert(detail::EntryShape<Entry>::kCount == 1, "a property put takes its value alone");
  return detail::Row<Entry, false>(name, dispid, MemberKind::kPropertyPut);
}

// A dispatch interface: its members and its table of entries.
struct DispatchInterface {
  std::span<const Member> members;
  // The table, and its number of entries.
  const void* entries;
  size_t entryCount;
};

template <typename Table>
constexpr DispatchInterface DescribeInterface(std::span<const Member> members, const Table& entries) {
  return {members, &entries, sizeof(Table) / sizeof(FARPROC)};
}

// The first fault of the interface, empty when it has none: a name (without
// regard to case) with two DISPIDs, a DISPID with two names, two members of
// one kind for a name, an entry that no member reaches or two that reach
// the same, an entry that is not set.
std::string CheckInterface(const DispatchInterface& dispatch);

// IDispatch::GetIDsOfNames over the members: the DISPID of names[0],
// without regard to case; parameters have no names.
HRESULT FindMemberIds(std::span<const Member> members, REFIID iid, LPOLESTR* names, UINT count, DISPID* ids);

// IDispatch::Invoke over the members, on the interface pointer.
HRESULT InvokeMember(std::span<const Member> members, void* face, DISPID dispid, REFIID iid, WORD flags,
                     DISPPARAMS* arguments, VARIANT* result, UINT* argumentError);

// The four IDispatch entries of an interface whose members the function
// gives.
template <typename Face, std::span<const Member> (*Members)()>
struct DispatchEntries {
  static HRESULT GetTypeInfoCount(Face*, UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  static HRESULT GetTypeInfo(Face*, UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  static HRESULT GetIDsOfNames(Face*, REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    return FindMemberIds(Members(), iid, names, count, ids);
  }
  static HRESULT Invoke(Face* self, DISPID dispid, REFIID iid, LCID, WORD flags, DISPPARAMS* arguments,
                        VARIANT* result, EXCEPINFO*, UINT* argumentError) {
    return InvokeMember(Members(), self, dispid, iid, flags, arguments, result, argumentError);
  }
};

}  // namespace ql::automation
