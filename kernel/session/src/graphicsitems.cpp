#include "session/graphicsitems.h"

#include <algorithm>
#include <memory>

void GraphicsItems::Add(TGraphicsItem& item) {
  lastId_ = lastId_ == -1 ? 1 : static_cast<int32_t>(static_cast<uint32_t>(lastId_) + 1);
  item.id = lastId_;
  if (item.Kind() != TGraphicsItem::kKindTextRectangle) return;
  // The module's object is read through the layout the two share, and its
  // values copied into an object of the kernel's own.
  const auto& rectangle = static_cast<const TGrTextRectangle&>(item);
  items_.push_back(std::make_unique<TGrTextRectangle>(rectangle.id, rectangle.top, rectangle.left, rectangle.bottom,
                                                      rectangle.right, rectangle.penWidth));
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
