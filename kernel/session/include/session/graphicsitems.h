// The graphics items of a session: every item a module adds is numbered,
// and the session keeps a copy of its own of each text rectangle, in the
// order added, for the terminal window to draw.
#pragma once

#include <boost/ptr_container/ptr_vector.hpp>
#include <cstdint>

#include "api/kernelmessages.h"

// How the list copies its items: through their own Clone, which is the
// kernel's, as the list only ever holds objects the kernel made.
inline TGraphicsItem* new_clone(const TGraphicsItem& item) { return item.Clone(); }

class GraphicsItems {
 public:
  // The numbering goes on from `lastId`.
  explicit GraphicsItems(int32_t lastId = 0) : lastId_(lastId) {}

  // Gives the item the next id (after -1 comes 1: 0 is never given) and
  // keeps a copy of it when it is a text rectangle. The item itself is
  // neither kept nor freed: it may belong to a module.
  void Add(TGraphicsItem& item);
  // Removes the first item of that id; id 0 removes them all.
  void Remove(int32_t id);
  // The kept item of that id, or null.
  const TGraphicsItem* Find(int32_t id) const;
  const boost::ptr_vector<TGraphicsItem>& Items() const { return items_; }

 private:
  int32_t lastId_;
  boost::ptr_vector<TGraphicsItem> items_;
};
