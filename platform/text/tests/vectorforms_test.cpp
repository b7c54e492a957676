// Every vector form of each operation against its plain form, on the same
// inputs: lengths 0 to 70 at every alignment up to the widest register,
// random contents and the edge values of each operation at every place.
// Inputs lie at the end of allocations of their exact size, so that a form
// reading or writing past what the operation allows is caught by the
// address checker; outputs carry a mark past what may be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "text/vectorbytes.h"
#include "text/vectorcells.h"
#include "text/vectorforms.h"
#include "text/vectorrows.h"

namespace ql::text::test {
namespace {

namespace vectors = ql::vectors;
using vectors::Level;

constexpr size_t kLongest = 70;
// Offsets in bytes up to the widest register.
constexpr size_t kAlignments = 64;

// The forms of an operation this machine runs, the plain one first.
template <typename Fn>
struct Form {
  const char* name;
  Fn run;
};

template <typename Fn>
std::vector<Form<Fn>> FormsOf(Fn plain, Fn sse2, Fn avx2, Fn avx512) {
  std::vector<Form<Fn>> forms{{"plain", plain}};
  if (sse2) forms.push_back({"sse2", sse2});
  if (avx2 && vectors::MachineLevel() >= Level::kAvx2) forms.push_back({"avx2", avx2});
  if (avx512 && vectors::MachineLevel() >= Level::kAvx512) forms.push_back({"avx512", avx512});
  return forms;
}

#if QL_VECTOR_FORMS_128
#define QL_SSE2_FORM(f) (f)
#else
#define QL_SSE2_FORM(f) nullptr
#endif
#if QL_VECTOR_FORMS_WIDE
#define QL_WIDE_FORM(f) (f)
#else
#define QL_WIDE_FORM(f) nullptr
#endif

// count values at an offset of `offset` values from an address aligned to
// the widest register, ending where the allocation ends.
template <typename T>
class Buffer {
 public:
  Buffer(size_t count, size_t offset, T fill = T{})
      : storage_(static_cast<T*>(::operator new((offset + count) * sizeof(T) + 1, std::align_val_t{kAlignments}))),
        offset_(offset),
        count_(count) {
    for (size_t i = 0; i < offset + count; ++i) storage_[i] = fill;
  }
  ~Buffer() { ::operator delete(storage_, std::align_val_t{kAlignments}); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  T* data() { return storage_ + offset_; }
  T& operator[](size_t i) { return data()[i]; }
  std::vector<T> Values() const { return {storage_ + offset_, storage_ + offset_ + count_}; }

 private:
  T* storage_;
  size_t offset_;
  size_t count_;
};

std::mt19937& Random() {
  static std::mt19937 random(131);
  return random;
}

template <typename T>
T RandomBetween(T low, T high) {
  return static_cast<T>(std::uniform_int_distribution<uint32_t>(low, high)(Random()));
}

// The places an edge value goes to in the cases of count values at an
// offset, count standing for none: every place at the first two offsets,
// and at the others none, the first, the last and one at random.
std::vector<size_t> Places(size_t count, size_t offset) {
  if (offset < 2 || count == 0) {
    std::vector<size_t> all(count + 1);
    for (size_t place = 0; place <= count; ++place) all[place] = place;
    return all;
  }
  return {count, 0, count - 1, RandomBetween<size_t>(0, count - 1)};
}

// Where a case stands, for a failure's message.
std::string Where(const char* form, size_t count, size_t offset, const std::string& more = "") {
  return std::string(form) + ": count " + std::to_string(count) + ", offset " + std::to_string(offset) +
         (more.empty() ? "" : ", " + more);
}

// ---- bytes and units ------------------------------------------------------------------------

TEST(VectorForms, WidenedBytesAreTheUnitsOfTheirValues) {
  using Fn = void (*)(const uint8_t*, size_t, size_t, char16_t*);
  const auto forms = FormsOf<Fn>(vectors::plain::WidenBytes, QL_SSE2_FORM(vectors::sse2::WidenBytes), nullptr, nullptr);
  constexpr char16_t kMark = u'\uFFFE';
  for (const auto& form : forms) {
    for (size_t count = 0; count <= kLongest; ++count) {
      // No more bytes to read than the count, and up to more than a block.
      for (const size_t more : {size_t{0}, size_t{1}, size_t{15}, size_t{16}, size_t{20}}) {
        const size_t readable = count + more;
        // The units that may be written: up to the next multiple of
        // sixteen, no further than the bytes that may be read.
        const size_t room = std::max(count, std::min(readable, (count + 15) / 16 * 16));
        for (size_t offset = 0; offset < kAlignments; ++offset) {
          Buffer<uint8_t> bytes(readable, offset);
          for (size_t i = 0; i < readable; ++i) bytes[i] = RandomBetween<uint8_t>(0, 255);
          Buffer<char16_t> out(room + 1, offset / 2, kMark);
          form.run(bytes.data(), count, readable, out.data());
          const std::string where = Where(form.name, count, offset, "readable " + std::to_string(readable));
          for (size_t i = 0; i < count; ++i) ASSERT_EQ(out[i], bytes[i]) << where << ", unit " << i;
          ASSERT_EQ(out[room], kMark) << where << ": a unit past the room was written";
        }
      }
    }
  }
}

TEST(VectorForms, PrintableAsciiIsTakenUpToTheFirstOtherByte) {
  using Fn = const uint8_t* (*)(const uint8_t*, const uint8_t*, char16_t*&);
  const auto forms =
      FormsOf<Fn>(vectors::plain::TakePrintableAscii, QL_SSE2_FORM(vectors::sse2::TakePrintableAscii), nullptr, nullptr);
  constexpr uint8_t kOthers[] = {0x00, 0x1F, 0x7F, 0x80, 0xA0, 0xFF};
  constexpr char16_t kMark = u'\uFFFE';
  for (const auto& form : forms) {
    for (size_t count = 0; count <= kLongest; ++count) {
      for (size_t offset = 0; offset < kAlignments; ++offset) {
        // No other byte (place == count), then one of each kind at each
        // place.
        for (const size_t place : Places(count, offset)) {
          for (const uint8_t other : kOthers) {
            Buffer<uint8_t> bytes(count, offset);
            for (size_t i = 0; i < count; ++i) bytes[i] = RandomBetween<uint8_t>(0x20, 0x7E);
            if (place < count) bytes[place] = other;
            // Room for the units to the end and a mark after them.
            Buffer<char16_t> out(count + 1, offset / 2, kMark);
            char16_t* to = out.data();
            const uint8_t* const stop = form.run(bytes.data(), bytes.data() + count, to);
            const std::string where = Where(form.name, count, offset, "other byte at " + std::to_string(place));
            ASSERT_EQ(stop, bytes.data() + place) << where;
            ASSERT_EQ(to, out.data() + place) << where;
            for (size_t i = 0; i < place; ++i) ASSERT_EQ(out[i], bytes[i]) << where << ", unit " << i;
            ASSERT_EQ(out[count], kMark) << where << ": a unit past the bytes was written";
            if (place == count) break;
          }
        }
      }
    }
  }
}

TEST(VectorForms, UnitsLieInARangeOnlyWhenEveryOneDoes) {
  using Fn = bool (*)(const char16_t*, size_t, char16_t, char16_t);
  const auto forms =
      FormsOf<Fn>(vectors::plain::AllUnitsBetween, QL_SSE2_FORM(vectors::sse2::AllUnitsBetween), nullptr, nullptr);
  struct Range {
    char16_t low;
    char16_t high;
    // Just outside the range, and far from it with bits of it.
    std::vector<char16_t> outside;
  };
  const Range ranges[] = {
      {0x20, 0x7E, {0x1F, 0x7F, 0x00, 0x120, 0x8020, 0xFFFF}},
      {0x01, 0x08, {0x00, 0x09, 0x101, 0x8001, 0xFFFF}},
  };
  for (const auto& form : forms) {
    for (const Range& range : ranges) {
      for (size_t count = 0; count <= kLongest; ++count) {
        for (size_t offset = 0; offset < kAlignments / 2; ++offset) {
          for (const size_t place : Places(count, offset)) {
            for (const char16_t other : range.outside) {
              Buffer<char16_t> units(count, offset);
              for (size_t i = 0; i < count; ++i) units[i] = RandomBetween<char16_t>(range.low, range.high);
              // The range's ends themselves at the first and last place.
              if (count > 0) units[0] = range.low, units[count - 1] = range.high;
              if (place < count) units[place] = other;
              const std::string where = Where(form.name, count, offset, "outside at " + std::to_string(place));
              ASSERT_EQ(form.run(units.data(), count, range.low, range.high), place == count) << where;
              if (place == count) break;
            }
          }
        }
      }
    }
  }
}

// The starts a form hands to its check, in order, the check answering true
// at the stopAt-th.
using PairFn = std::vector<size_t> (*)(const uint8_t*, size_t, size_t, uint8_t, uint8_t, size_t);

template <bool kVector>
std::vector<size_t> PairStarts(const uint8_t* data, size_t starts, size_t gap, uint8_t first, uint8_t last,
                               size_t stopAt) {
  std::vector<size_t> seen;
  const auto check = [&](size_t start) {
    seen.push_back(start);
    return seen.size() == stopAt;
  };
#if QL_VECTOR_FORMS_128
  if (kVector) {
    const bool found = vectors::sse2::AnyBytePair(data, starts, gap, first, last, check);
    EXPECT_EQ(found, stopAt > 0 && seen.size() == stopAt);
    return seen;
  }
#endif
  const bool found = vectors::plain::AnyBytePair(data, starts, gap, first, last, check);
  EXPECT_EQ(found, stopAt > 0 && seen.size() == stopAt);
  return seen;
}

TEST(VectorForms, BytePairsAreFoundInOrderUntilOneIsTaken) {
  const auto forms = FormsOf<PairFn>(PairStarts<false>, QL_SSE2_FORM(PairStarts<true>), nullptr, nullptr);
  for (const auto& form : forms) {
    for (size_t starts = 0; starts <= kLongest; ++starts) {
      for (const size_t gap : {size_t{0}, size_t{1}, size_t{2}, size_t{15}, size_t{16}, size_t{17}, size_t{40}}) {
        for (size_t offset = 0; offset < kAlignments; ++offset) {
          // Three bytes, so that pairs are many; the pair's bytes include
          // the highest, which signed compares would take for negative.
          Buffer<uint8_t> data(starts == 0 ? 0 : starts - 1 + gap + 1, offset);
          for (size_t i = 0; i < (starts == 0 ? 0 : starts + gap); ++i) data[i] = RandomBetween<uint8_t>(0, 2) * 0x7F;
          const std::vector<size_t> all = PairStarts<false>(data.data(), starts, gap, 0xFE, 0x7F, 0);
          for (const size_t stopAt : {size_t{0}, size_t{1}, all.size() / 2 + 1}) {
            const std::vector<size_t> expected = PairStarts<false>(data.data(), starts, gap, 0xFE, 0x7F, stopAt);
            ASSERT_EQ(form.run(data.data(), starts, gap, 0xFE, 0x7F, stopAt), expected)
                << Where(form.name, starts, offset, "gap " + std::to_string(gap) + ", stop at " + std::to_string(stopAt));
          }
        }
      }
    }
  }
}

// ---- cells ----------------------------------------------------------------------------------

TEST(VectorForms, UnitsAreStoredAsCellsUpToTheFirstOtherOne) {
  using Fn = size_t (*)(const uint16_t*, uint16_t*, size_t, uint16_t, uint16_t);
  const auto forms =
      FormsOf<Fn>(vectors::plain::StoreUnitsAsCells, QL_SSE2_FORM(vectors::sse2::StoreUnitsAsCells), nullptr, nullptr);
  constexpr uint16_t kLowest = 0x40;
  constexpr uint16_t kExcluded = 0xFF;
  constexpr uint16_t kOthers[] = {kExcluded, kLowest - 1, 0x00};
  for (const auto& form : forms) {
    for (size_t count = 0; count <= kLongest; ++count) {
      for (size_t offset = 0; offset < kAlignments / 2; ++offset) {
        for (const size_t place : Places(count, offset)) {
          for (const uint16_t other : kOthers) {
            Buffer<uint16_t> units(count, offset);
            for (size_t i = 0; i < count; ++i) {
              do {
                units[i] = RandomBetween<uint16_t>(kLowest, 0xFFFF);
              } while (units[i] == kExcluded);
            }
            if (place < count) units[place] = other;
            Buffer<uint16_t> cells(2 * count, offset);
            for (size_t i = 0; i < 2 * count; ++i) cells[i] = RandomBetween<uint16_t>(0, 0xFFFF);
            const std::vector<uint16_t> before = cells.Values();
            const size_t stored = form.run(units.data(), cells.data(), count, kLowest, kExcluded);
            const std::string where = Where(form.name, count, offset, "other unit at " + std::to_string(place));
            ASSERT_EQ(stored, place) << where;
            for (size_t i = 0; i < count; ++i) {
              const bool taken = i < stored;
              ASSERT_EQ(cells[2 * i], taken ? 0 : before[2 * i]) << where << ", cell " << i;
              ASSERT_EQ(cells[2 * i + 1], taken ? units[i] : before[2 * i + 1]) << where << ", cell " << i;
            }
            if (place == count) break;
          }
        }
      }
    }
  }
}

TEST(VectorForms, CodeCellsAreWrittenUpToTheFirstOtherCell) {
  using Fn = size_t (*)(const uint16_t*, size_t, uint16_t, const char16_t*, uint64_t, char16_t*, void*);
  const auto forms = FormsOf<Fn>(vectors::plain::WriteCodeCells, QL_SSE2_FORM(vectors::sse2::WriteCodeCells), nullptr,
                                 QL_WIDE_FORM(vectors::avx512::WriteCodeCells));
  constexpr uint16_t kOtherFlags = 0x0300;
  // A table whose entries all differ, so that a code looked up in the wrong
  // quarter shows.
  std::vector<char16_t> table(256);
  for (size_t code = 0; code < table.size(); ++code) table[code] = static_cast<char16_t>(0x4E00 + 3 * code);
  // Every byte of the record differs, so that a pattern out of step shows;
  // the two bytes above it are not written.
  constexpr uint64_t kRecord = 0xEEFF'BC9A'1234'5678ull;
  constexpr char16_t kMark = u'\uFFFE';
  constexpr uint8_t kRecordMark = 0xA5;
  // A flag of the others (each of them), and codes past the table.
  struct Other {
    uint16_t flags;
    uint16_t code;
  };
  constexpr Other kOthers[] = {{0x0100, 0x41}, {0x0200, 0x41}, {0x0000, 0x100}, {0x0000, 0xFF00}};
  constexpr size_t kCells = 100;
  for (const auto& form : forms) {
    // Longer runs than elsewhere, for three blocks of 32 and more.
    for (size_t count = 0; count <= kCells; ++count) {
      for (size_t offset = 0; offset < kAlignments / 4; ++offset) {
        for (const size_t place : Places(count, offset)) {
          for (const Other& other : kOthers) {
            Buffer<uint16_t> cells(2 * count, 2 * offset);
            for (size_t i = 0; i < count; ++i) {
              // Flags the operation does not look at, and codes of every
              // quarter of the table.
              cells[2 * i] = RandomBetween<uint16_t>(0, 3) * 0x1001;
              cells[2 * i + 1] = RandomBetween<uint16_t>(0, 255);
            }
            if (place < count) cells[2 * place] = other.flags, cells[2 * place + 1] = other.code;
            Buffer<char16_t> characters(count + 1, offset, kMark);
            Buffer<uint8_t> records(vectors::kRecordBytes * count + 1, 2 * offset, kRecordMark);
            const size_t written =
                form.run(cells.data(), count, kOtherFlags, table.data(), kRecord, characters.data(), records.data());
            const std::string where = Where(form.name, count, offset, "other cell at " + std::to_string(place));
            ASSERT_EQ(written, place) << where;
            for (size_t i = 0; i < written; ++i) {
              ASSERT_EQ(characters[i], table[cells[2 * i + 1]]) << where << ", cell " << i;
              ASSERT_EQ(std::memcmp(&records[vectors::kRecordBytes * i], &kRecord, vectors::kRecordBytes), 0)
                  << where << ", record " << i;
            }
            ASSERT_EQ(characters[count], kMark) << where << ": a character past the cells was written";
            ASSERT_EQ(records[vectors::kRecordBytes * count], kRecordMark) << where << ": a record past the cells";
            if (place == count) break;
          }
        }
      }
    }
  }
}

// ---- rows -----------------------------------------------------------------------------------

TEST(VectorForms, SixteenUnitsGiveTheirMasks) {
  using Fn = void (*)(const char16_t*, char16_t, char16_t, uint32_t&, uint32_t&);
  const auto forms =
      FormsOf<Fn>(vectors::plain::SixteenUnitMasks, QL_SSE2_FORM(vectors::sse2::SixteenUnitMasks), nullptr, nullptr);
  for (const auto& form : forms) {
    for (size_t offset = 0; offset < kAlignments / 2; ++offset) {
      for (int round = 0; round < 200; ++round) {
        Buffer<char16_t> units(17, offset);
        // Few values, so that neighbours are often equal; the range's ends
        // and the units just outside it among them.
        constexpr char16_t kValues[] = {0x0000, 0x0001, 0x0008, 0x0009, 0x0020, 0x8001, 0xFFFF};
        for (size_t i = 0; i < 17; ++i) units[i] = kValues[RandomBetween<size_t>(0, std::size(kValues) - 1)];
        uint32_t equalNext = 0;
        uint32_t inRange = 0;
        uint32_t expectedEqual = 0;
        uint32_t expectedRange = 0;
        for (int i = 0; i < 16; ++i) {
          expectedEqual |= uint32_t{units[i] == units[i + 1]} << i;
          expectedRange |= uint32_t{units[i] >= 1 && units[i] <= 8} << i;
        }
        form.run(units.data(), 1, 8, equalNext, inRange);
        ASSERT_EQ(equalNext, expectedEqual) << Where(form.name, 16, offset);
        ASSERT_EQ(inRange, expectedRange) << Where(form.name, 16, offset);
      }
    }
  }
}

TEST(VectorForms, RecordsAreTheSameOnlyWhenEveryByteIs) {
  using Fn = bool (*)(const void*, size_t);
  const auto forms = FormsOf<Fn>(vectors::plain::SameRecords, nullptr, QL_WIDE_FORM(vectors::avx2::SameRecords), nullptr);
  for (const auto& form : forms) {
    for (size_t count = 0; count <= kLongest; ++count) {
      for (size_t offset = 0; offset < kAlignments; ++offset) {
        const size_t length = 6 * count;
        // Every byte alike, then each one different in turn.
        for (const size_t place : Places(length, offset)) {
          Buffer<uint8_t> records(length, offset);
          for (size_t i = 0; i < length; ++i) records[i] = static_cast<uint8_t>(0x11 * (i % 6 + 1));
          if (place < length) records[place] ^= 0x80;
          ASSERT_EQ(form.run(records.data(), count), place == length || count == 1)
              << Where(form.name, count, offset, "byte " + std::to_string(place) + " differs");
        }
      }
    }
  }
}

TEST(VectorForms, TheRunThatEndsUnitsStartsWhereTheyFirstEqualTheLast) {
  using Fn = size_t (*)(const char16_t*, size_t);
  const auto forms = FormsOf<Fn>(vectors::plain::TrailingRunStart, QL_SSE2_FORM(vectors::sse2::TrailingRunStart),
                                 QL_WIDE_FORM(vectors::avx2::TrailingRunStart), nullptr);
  for (const auto& form : forms) {
    for (size_t count = 1; count <= kLongest; ++count) {
      for (size_t offset = 0; offset < kAlignments / 2; ++offset) {
        for (size_t run = 1; run <= count; ++run) {
          Buffer<char16_t> units(count, offset);
          // Equal units before the run too, apart from the one just before.
          for (size_t i = 0; i < count; ++i) units[i] = RandomBetween<char16_t>(0, 1) ? u' ' : u'x';
          for (size_t i = count - run; i < count; ++i) units[i] = u' ';
          if (run < count) units[count - run - 1] = u'\u8020';
          ASSERT_EQ(form.run(units.data(), count), count - run)
              << Where(form.name, count, offset, "run " + std::to_string(run));
        }
      }
    }
  }
}

// Each form of CopyPlainText, and the form of IsPlainText of the same
// level, which must answer as it does.
TEST(VectorForms, PlainTextIsCopiedAndToldFromTextWithRunsOrUnitsInTheRange) {
  using Fn = bool (*)(const char16_t*, size_t, size_t, char16_t, char16_t, uint16_t*);
  using CheckFn = bool (*)(const char16_t*, size_t, size_t, char16_t, char16_t);
  const auto forms = FormsOf<Fn>(vectors::plain::CopyPlainText, QL_SSE2_FORM(vectors::sse2::CopyPlainText),
                                 QL_WIDE_FORM(vectors::avx2::CopyPlainText), nullptr);
  const auto checks = FormsOf<CheckFn>(vectors::plain::IsPlainText, QL_SSE2_FORM(vectors::sse2::IsPlainText),
                                       QL_WIDE_FORM(vectors::avx2::IsPlainText), nullptr);
  ASSERT_EQ(checks.size(), forms.size());
  constexpr uint16_t kMark = 0xFFFE;
  // What is planted: nothing, a run of four at a place, a unit in the range
  // (each end of it) at a place, a run of three that is not one.
  enum class Plant { kNothing, kRunOfFour, kLow, kHigh, kRunOfThree };
  for (size_t level = 0; level < forms.size(); ++level) {
    const auto& form = forms[level];
    for (size_t text = 0; text <= kLongest; ++text) {
      // The starts of a whole row (the last three cannot start a run), of a
      // text before a folded run (all of it), and a few others.
      for (const size_t starts : {text, text >= 3 ? text - 3 : 0, text / 2, size_t{0}}) {
        const size_t readable = std::max(text, starts + 3);
        for (size_t offset = 0; offset < kAlignments / 2; ++offset) {
          for (const size_t place : Places(readable, offset)) {
            for (const Plant plant : {Plant::kNothing, Plant::kRunOfFour, Plant::kLow, Plant::kHigh, Plant::kRunOfThree}) {
              if (plant == Plant::kNothing && place != 0) continue;
              Buffer<char16_t> units(readable, offset);
              // Neighbours always differ: "ab" over and over with other
              // letters among them.
              for (size_t i = 0; i < readable; ++i) units[i] = static_cast<char16_t>(u'a' + i % 2 + 2 * RandomBetween(0, 3));
              bool plainText = true;
              if (plant == Plant::kRunOfFour && place + 4 <= readable) {
                // The only run of four starts at place.
                for (size_t i = place; i < place + 4; ++i) units[i] = u'z';
                plainText = place >= starts;
              } else if (plant == Plant::kRunOfThree && place + 3 <= readable) {
                for (size_t i = place; i < place + 3; ++i) units[i] = u'z';
              } else if ((plant == Plant::kLow || plant == Plant::kHigh) && place < readable) {
                units[place] = plant == Plant::kLow ? 1 : 8;
                plainText = place >= text;
              } else if (plant != Plant::kNothing) {
                continue;
              }
              Buffer<uint16_t> out(text + 1, offset, kMark);
              const bool result = form.run(units.data(), text, starts, 1, 8, out.data());
              const std::string where =
                  Where(form.name, text, offset,
                        "starts " + std::to_string(starts) + ", plant " + std::to_string(static_cast<int>(plant)) +
                            " at " + std::to_string(place));
              ASSERT_EQ(result, plainText) << where;
              ASSERT_EQ(checks[level].run(units.data(), text, starts, 1, 8), plainText)
                  << checks[level].name << ": " << where;
              for (size_t i = 0; i < text; ++i) ASSERT_EQ(out[i], units[i]) << where << ", unit " << i;
              ASSERT_EQ(out[text], kMark) << where << ": a word past the text was written";
            }
          }
        }
      }
    }
  }
}

// ---- the switch -----------------------------------------------------------------------------

TEST(VectorForms, TheEnvironmentSwitchLeavesOnlyThePlainForms) {
  const Level expected = std::getenv("QL_NARROW_VECTORS") ? Level::kPlain : vectors::MachineLevel();
  EXPECT_EQ(vectors::ActiveLevel(), expected);
#if QL_VECTOR_FORMS_128
  EXPECT_GE(vectors::MachineLevel(), Level::kSse2);
#endif
}

}  // namespace
}  // namespace ql::text::test
