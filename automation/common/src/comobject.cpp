#include "automationcommon/comobject.h"

#include <atomic>
#include <cstring>

namespace ql::automation {
namespace {

std::atomic<long> locks{0};

}  // namespace

bool SameId(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void LibraryLocks::Add() { ++locks; }
void LibraryLocks::Remove() { --locks; }
long LibraryLocks::Count() { return locks; }

ComObject::ComObject() { LibraryLocks::Add(); }

ComObject::~ComObject() { LibraryLocks::Remove(); }

ULONG ComObject::AddRef() { return ++references_; }

ULONG ComObject::Release() {
  const ULONG left = --references_;
  if (left == 0) {
    // Held while the object ends, so that a reference taken and given
    // back meanwhile does not delete it twice.
    references_ = 1;
    FinalRelease();
    delete this;
  }
  return left;
}

HRESULT ComObject::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = iid ? InterfaceFor(*iid) : nullptr;
  if (!*object) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

}  // namespace ql::automation
