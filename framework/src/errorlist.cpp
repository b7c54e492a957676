#include "framework/errorlist.h"

#include "framework/kernelerrors.h"
#include "text/utf16.h"

namespace ql {

void TErrorList::Add(int32_t code, const char16_t* text) {
  entries_.push_back({code, std::u16string(ql::View(text))});
}

void TErrorList::Clear() { entries_.clear(); }

size_t TErrorList::Count() const { return entries_.size(); }

int32_t TErrorList::CodeAt(size_t n) const {
  return n < entries_.size() ? entries_[entries_.size() - 1 - n].code : TE_INVALID_PARAM;
}

std::u16string TErrorList::TextAt(size_t n) const {
  return n < entries_.size() ? entries_[entries_.size() - 1 - n].text : std::u16string();
}

const TErrorList::Entry& TErrorList::Last() const { return entries_.back(); }

int32_t TErrorList::LastCode() const { return entries_.empty() ? 0 : entries_.back().code; }

}  // namespace ql
