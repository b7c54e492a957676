#include "session/graphicsitems.h"

#include <algorithm>
#include <memory>

namespace ql {

void GraphicsItems::Add(TGraphicsItem& item) {
  lastId_ = lastId_ == -1 ? 1 : static_cast<int32_t>(static_cast<uint32_t>(lastId_) + 1);
  item.id = lastId_;
  // The module's object is read through the layout the two share, and its
  // values copied into an object of the kernel's own.
  if (item.Kind() == TGraphicsItem::kKindVectorLines) {
    items_.push_back(std::make_unique<KeptVectorLines>(item.id, static_cast<const TGrVectorLines&>(item)));
    return;
  }
  if (item.Kind() != TGraphicsItem::kKindTextRectangle) return;
  const auto& rectangle = static_cast<const TGrTextRectangle&>(item);
  items_.push_back(std::make_unique<TGrTextRectangle>(rectangle.id, rectangle.top, rectangle.left, rectangle.bottom,
                                                      rectangle.right, rectangle.penWidth));
}

void KeptVectorLines::Assign(const TGrVectorLines& source) {
  if (source.count > 0 && source.lines)
    copy_.assign(source.lines, source.lines + source.count);
  else
    copy_.clear();
  Point();
}

void KeptVectorLines::Point() {
  count = static_cast<int32_t>(copy_.size());
  lines = copy_.data();
}

bool GraphicsItems::Update(const TGraphicsItem& item) {
  const auto found =
      std::find_if(items_.begin(), items_.end(), [&item](const TGraphicsItem& i) { return i.id == item.id; });
  if (found == items_.end()) return false;
  if (found->Kind() == TGraphicsItem::kKindVectorLines && item.Kind() == TGraphicsItem::kKindVectorLines)
    static_cast<KeptVectorLines&>(*found).Assign(static_cast<const TGrVectorLines&>(item));
  return true;
}

bool GraphicsItems::HoldsKind(int32_t id, int32_t kind) const {
  return std::any_of(items_.begin(), items_.end(),
                     [id, kind](const TGraphicsItem& i) { return (id == 0 || i.id == id) && i.Kind() == kind; });
}

void GraphicsItems::Remove(int32_t id) {
  if (id == 0) {
    items_.clear();
    return;
  }
  const auto found = std::find_if(items_.begin(), items_.end(), [id](const TGraphicsItem& i) { return i.id == id; });
  if (found != items_.end()) items_.erase(found);
}

const TGraphicsItem* GraphicsItems::Find(int32_t id) const {
  const auto found = std::find_if(items_.begin(), items_.end(), [id](const TGraphicsItem& i) { return i.id == id; });
  return found == items_.end() ? nullptr : &*found;
}

}  // namespace ql
