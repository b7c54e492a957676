// The field list and its pool of records.
#include "term7561/term7561fields.h"

#include <cstddef>
#include <new>

namespace ql::term7561 {

FieldList::FieldList() { Clear(); }

bool FieldList::Allocate(int32_t cells) {
  try {
    // A field at every cell, and one more while a field that starts at a
    // cell is being replaced by a new one.
    pool_.assign(static_cast<size_t>(cells) + 1, FormField{});
    free_.clear();
    free_.reserve(pool_.size());
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  base_.next = base_.previous = &base_;
  count_ = 0;
  unused_ = pool_.data();
  poolEnd_ = pool_.data() + pool_.size();
  return true;
}

void FieldList::Free() {
  base_.next = base_.previous = &base_;
  count_ = 0;
  pool_.clear();
  pool_.shrink_to_fit();
  free_.clear();
  free_.shrink_to_fit();
  unused_ = poolEnd_ = nullptr;
}

void FieldList::Clear() {
  // Every record goes back to the pool. Those handed out since the last
  // clear lie at its start: they are passed in the order they lie (no
  // walk along the list, each step of which would wait for the link the
  // last one read).
  for (FormField* record = pool_.data(); record != unused_; ++record) record->next = record->previous = nullptr;
  unused_ = pool_.data();
  free_.clear();
  base_ = FormField{};
  base_.templ.field = &base_;
  base_.next = base_.previous = &base_;
  count_ = 0;
}

FormField* FieldList::Make(int32_t row, int32_t column, uint8_t kinds, uint8_t type, const ShadowCell& templ) {
  FormField* field;
  if (unused_ != poolEnd_) {
    field = unused_++;
  } else if (!free_.empty()) {
    field = free_.back();
    free_.pop_back();
  } else {
    return nullptr;
  }
  *field = FormField{.row = row, .column = column, .type = type, .kinds = kinds, .templ = templ};
  field->templ.type = type;
  field->templ.field = field;
  return field;
}

void FieldList::LinkAfter(FormField* before, FormField* field) {
  field->previous = before;
  field->next = before->next;
  before->next->previous = field;
  before->next = field;
  ++count_;
}

void FieldList::Remove(FormField* field) {
  if (field == &base_ || !field->Listed()) return;
  field->previous->next = field->next;
  field->next->previous = field->previous;
  field->next = field->previous = nullptr;
  free_.push_back(field);
  --count_;
}

}  // namespace ql::term7561
