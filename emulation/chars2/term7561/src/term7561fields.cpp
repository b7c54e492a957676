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
    for (auto it = pool_.rbegin(); it != pool_.rend(); ++it) free_.push_back(&*it);
  } catch (const std::bad_alloc&) {
    Free();
    return false;
  }
  base_.next = base_.previous = &base_;
  count_ = 0;
  return true;
}

void FieldList::Free() {
  base_.next = base_.previous = &base_;
  count_ = 0;
  pool_.clear();
  pool_.shrink_to_fit();
  free_.clear();
  free_.shrink_to_fit();
}

void FieldList::Clear() {
  // Every record not in the list is free already.
  for (FormField* field = base_.next; field && field != &base_;) {
    FormField* next = field->next;
    field->next = field->previous = nullptr;
    free_.push_back(field);
    field = next;
  }
  base_ = FormField{};
  base_.templ.field = &base_;
  base_.next = base_.previous = &base_;
  count_ = 0;
}

FormField* FieldList::Make(int32_t row, int32_t column, uint8_t kinds, uint8_t type, const ShadowCell& templ) {
  if (free_.empty()) return nullptr;
  FormField* field = free_.back();
  free_.pop_back();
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
