// The graphics items of a session: every item a module adds is numbered,
// and the session keeps a copy of its own of each text rectangle and each
// set of vector lines, in the order added, for the terminal window to draw.
#pragma once

#include <boost/ptr_container/ptr_vector.hpp>
#include <cstdint>
#include <vector>

#include "api/kernelmessages.h"

namespace ql {

// How the list copies its items: through their own Clone, which is the
// kernel's, as the list only ever holds objects the kernel made.
inline TGraphicsItem* new_clone(const TGraphicsItem& item) { return item.Clone(); }

// The session's copy of a set of vector lines: the lines are its own.
class KeptVectorLines : public TGrVectorLines {
 public:
  KeptVectorLines(int32_t itemId, const TGrVectorLines& source) : TGrVectorLines(itemId, 0, nullptr) { Assign(source); }
  KeptVectorLines(const KeptVectorLines& other) : TGrVectorLines(other), copy_(other.copy_) { Point(); }
  KeptVectorLines& operator=(const KeptVectorLines&) = delete;
  TGraphicsItem* Clone() const override { return new KeptVectorLines(*this); }
  // The source's lines copied; a negative count or no lines is an empty
  // set.
  void Assign(const TGrVectorLines& source);

 private:
  void Point();
  std::vector<TGrVectorLine> copy_;
};

class GraphicsItems {
 public:
  // The numbering goes on from `lastId`.
  explicit GraphicsItems(int32_t lastId = 0) : lastId_(lastId) {}

  // Gives the item the next id (after -1 comes 1: 0 is never given) and
  // keeps a copy of it when it is a text rectangle or vector lines. The
  // item itself is neither kept nor freed: it may belong to a module.
  void Add(TGraphicsItem& item);
  // The kept copy of the item's id takes the item's lines again when both
  // are vector lines; nothing else of a kept item changes. Whether the id
  // is kept.
  bool Update(const TGraphicsItem& item);
  // Removes the first item of that id; id 0 removes them all.
  void Remove(int32_t id);
  // Whether a kept item of that id (0: any) is of the kind.
  bool HoldsKind(int32_t id, int32_t kind) const;
  // The kept item of that id, or null.
  const TGraphicsItem* Find(int32_t id) const;
  const boost::ptr_vector<TGraphicsItem>& Items() const { return items_; }

 private:
  int32_t lastId_;
  boost::ptr_vector<TGraphicsItem> items_;
};

}  // namespace ql
