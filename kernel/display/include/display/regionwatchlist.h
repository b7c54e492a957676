// Watched regions of a screen: each change notification that touches a
// watch and changes its text calls the watch's callback.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ql {

class ScreenImage;

// Called with the watch's name and its corners and kind; the result is
// ignored.
using RegionWatchCallback = uint8_t (*)(const char16_t* name, int32_t row1, int32_t col1, int32_t row2, int32_t col2,
                                        int32_t kind);

// Kind 1 watches a stream region; any other kind a rectangle.
inline constexpr int32_t kRegionWatchStream = 1;

class RegionWatchList {
 public:
  explicit RegionWatchList(ScreenImage& image) : image_(image) {}

  // Appends a watch; its snapshot is taken at the first change that
  // touches it.
  void Add(std::u16string name, int32_t row1, int32_t col1, int32_t row2, int32_t col2, int32_t kind,
           RegionWatchCallback callback);
  // Removes the watches of that name; false when there was none.
  bool Remove(const std::u16string& name);
  size_t Count() const { return watches_.size(); }

  // For every watch in order that the changed rectangle touches and whose
  // text differs from its snapshot: the snapshot is renewed and the
  // callback called.
  void Notify(int32_t row1, int32_t col1, int32_t row2, int32_t col2);

 private:
  struct Watch {
    int32_t row1, col1, row2, col2;
    int32_t kind;
    std::u16string name;
    RegionWatchCallback callback;
    std::u16string snapshot;
    bool hasSnapshot = false;
  };

  bool Touches(const Watch& watch, int32_t row1, int32_t col1, int32_t row2, int32_t col2) const;
  // The watch's current text: the stream from its start, or the
  // rectangle's rows one after another (empty when its corners give none).
  void ReadText(const Watch& watch, std::u16string& text) const;

  ScreenImage& image_;
  std::vector<Watch> watches_;
};

}  // namespace ql
