/*
 * Checks the conversion between regions and their byte form, and the banded rectangles a region is
 * kept in. Put and Data build byte blocks by hand, independently of GetRegionData, so that reader
 * and writer are each tested against a known layout: a 32-byte header, then 16 bytes per
 * rectangle. THeader lets a test falsify single header fields while the rest stay consistent.
 * Other tests compare regions pixel by pixel with the rectangles they came from, or probe the
 * limits of coordinates and complexity.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "platform/vcl/RegionData.h"

namespace {

using vcl::ExtCreateRegion;
using vcl::GetRegionData;
using vcl::TRect;
using vcl::TRegion;
using Bytes = std::vector<uint8_t>;

// Appends the value low byte first, whatever the byte order of the machine: 0x102 becomes 2, 1, 0,
// 0.
void Put(Bytes& Out, uint32_t Value) {
  for (int shift = 0; shift < 32; shift += 8) Out.push_back(static_cast<uint8_t>(Value >> shift));
}

// The defaults describe a well-formed header. An unset optional is filled in by Data from the
// rectangles, so a test names only the field it wants wrong, as in {.Count = 3}.
struct THeader {
  uint32_t Size = 32;
  uint32_t Type = 1;
  std::optional<uint32_t> Count = {};      // default: the number of rectangles
  std::optional<uint32_t> RectBytes = {};  // default: 16 per rectangle
  TRect Bound{};
};

// Negative coordinates are written as their two's complement bits, so -1 becomes four bytes of
// 255.
void Put(Bytes& Out, const TRect& Rect) {
  for (const int32_t v : {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom}) Put(Out, static_cast<uint32_t>(v));
}

// Writes the five header parts in their fixed order and then the rectangles, without any checking,
// so that invalid data can be built too. Two rectangles give 32 + 2 * 16 = 64 bytes.
Bytes Data(const std::vector<TRect>& Rects, const THeader& Header = {}) {
  Bytes out;
  const auto count = static_cast<uint32_t>(Rects.size());
  Put(out, Header.Size);
  Put(out, Header.Type);
  Put(out, Header.Count.value_or(count));
  Put(out, Header.RectBytes.value_or(count * 16));
  Put(out, Header.Bound);
  for (const TRect& r : Rects) Put(out, r);
  return out;
}

// value() throws when FromRects gives no region, so a test fails at once instead of going on with
// an empty optional.
TRegion Union(const std::vector<TRect>& Rects) { return TRegion::FromRects(Rects).value(); }

TEST(RegionData, OneRectangleIsFortyEightBytesAndRoundTrips) {
  const TRegion region = Union({{10, 20, 110, 70}});
  const Bytes data = GetRegionData(region);
  const Bytes expected = {
      32, 0, 0, 0, 1,  0, 0, 0, 1,   0, 0, 0, 16, 0, 0, 0,   // size, type, count, rect bytes
      10, 0, 0, 0, 20, 0, 0, 0, 110, 0, 0, 0, 70, 0, 0, 0,   // bound
      10, 0, 0, 0, 20, 0, 0, 0, 110, 0, 0, 0, 70, 0, 0, 0};  // the rectangle
  EXPECT_EQ(data, expected);
  const std::optional<TRegion> back = ExtCreateRegion(data);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, region);
  EXPECT_EQ(GetRegionData(*back), data);
}

TEST(RegionData, EmptyRegionIsAHeaderWithoutRectangles) {
  const Bytes data = GetRegionData(TRegion());
  // Only the 32 header bytes remain, with count, rect bytes and bound all zero.
  EXPECT_EQ(data, Data({}));
  const std::optional<TRegion> back = ExtCreateRegion(data);
  ASSERT_TRUE(back);  // a region that covers nothing is still a region
  EXPECT_TRUE(back->IsEmpty());
}

// The same shape, however it is cut into rectangles, gives one banded form and the same bytes.
TEST(RegionData, SameShapeGivesSameBytes) {
  struct TCase {
    const char* Name;
    std::vector<TRect> A;
    std::vector<TRect> B;
    // The expected result: bands from top to bottom, and spans from left to right within a band.
    std::vector<TRect> Banded;
  };
  // In the first case the edges at y = 0, 5, 10 and 15 cut the shape into three bands: only the
  // first square spans 0 to 10, both together span 0 to 15, and only the second spans 5 to 15.
  // Touching spans and stacked bands with equal spans must merge, while a gap keeps bands apart.
  const TCase cases[] = {
      {"overlap in any order",
       {{0, 0, 10, 10}, {5, 5, 15, 15}},
       {{5, 5, 15, 15}, {0, 0, 10, 10}, {6, 6, 9, 9}},
       {{0, 0, 10, 5}, {0, 5, 15, 10}, {5, 10, 15, 15}}},
      {"touching side by side", {{0, 0, 5, 10}, {5, 0, 10, 10}}, {{0, 0, 10, 10}}, {{0, 0, 10, 10}}},
      {"stacked with equal spans",
       {{0, 0, 10, 5}, {0, 5, 10, 10}},
       {{0, 0, 10, 10}, {0, 0, 0, 0}},
       {{0, 0, 10, 10}}},
      {"two spans in a band",
       {{20, 0, 30, 10}, {0, 0, 10, 10}},
       {{0, 0, 10, 4}, {0, 4, 10, 10}, {20, 0, 30, 10}},
       {{0, 0, 10, 10}, {20, 0, 30, 10}}},
      {"gap between bands",
       {{0, 0, 10, 5}, {0, 8, 10, 12}},
       {{0, 8, 10, 12}, {0, 0, 10, 5}},
       {{0, 0, 10, 5}, {0, 8, 10, 12}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRegion a = Union(c.A);
    EXPECT_EQ(a.Rects(), c.Banded);
    EXPECT_EQ(a, Union(c.B));
    EXPECT_EQ(GetRegionData(a), GetRegionData(Union(c.B)));
  }
}

// Random unions on a small grid: the banded region covers exactly the pixels of the rectangles, and
// its data read back give the same region.
TEST(RegionData, BandedRegionCoversExactlyTheUnion) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> coordinate(-3, 24);
  // Zero is included, so some rounds can test a union of no rectangles.
  std::uniform_int_distribution<int> howMany(0, 8);
  for (int round = 0; round < 300; ++round) {
    std::vector<TRect> rects;
    for (int n = howMany(random); n > 0; --n) {
      const int32_t x1 = coordinate(random), x2 = coordinate(random), y1 = coordinate(random),
                    y2 = coordinate(random);
      // Ordering the corners keeps right and bottom from lying before left and top. Equal draws
      // still give empty rectangles, which FromRects has to accept.
      rects.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    }
    const TRegion region = Union(rects);
    // The scan goes one pixel beyond the drawn range of -3 to 24 on each side, so coverage
    // spilling over an outer edge is caught.
    for (int32_t y = -4; y <= 25; ++y)
      for (int32_t x = -4; x <= 25; ++x) {
        bool inside = false;
        for (const TRect& r : rects) inside = inside || r.Contains(x, y);
        ASSERT_EQ(region.Contains(x, y), inside) << "round " << round << " at " << x << "," << y;
      }
    for (size_t i = 1; i < region.Rects().size(); ++i) {
      const TRect& p = region.Rects()[i - 1];
      const TRect& r = region.Rects()[i];
      // Neighbours either start a lower band or share the band exactly. Within a band the left
      // edge must lie strictly beyond the previous right edge, because spans such as 0 to 5 and 5
      // to 10 have to be merged into one.
      ASSERT_TRUE(r.Top >= p.Bottom || (r.Top == p.Top && r.Bottom == p.Bottom && r.Left > p.Right))
          << "round " << round;
    }
    const std::optional<TRegion> back = ExtCreateRegion(GetRegionData(region));
    ASSERT_TRUE(back);
    ASSERT_EQ(*back, region);
  }
}

TEST(RegionData, BoundIsComputedNotTaken) {
  // The header claims a bound that has nothing to do with the rectangles; reading must neither
  // reject it nor clip to it.
  const Bytes data = Data({{4, 6, 8, 9}, {1, 7, 3, 12}}, {.Bound = {-100, -100, 0, 0}});
  const std::optional<TRegion> region = ExtCreateRegion(data);
  ASSERT_TRUE(region);
  // Smallest left of 4 and 1, smallest top of 6 and 7, largest right of 8 and 3, largest bottom of
  // 9 and 12.
  EXPECT_EQ(region->Bounds(), (TRect{1, 6, 8, 12}));
  const Bytes out = GetRegionData(*region);
  // The bound is at bytes 16 to 31, after four fields of four bytes.
  EXPECT_EQ(Bytes(out.begin() + 16, out.begin() + 32),
            Bytes({1, 0, 0, 0, 6, 0, 0, 0, 8, 0, 0, 0, 12, 0, 0, 0}));
}

TEST(RegionData, ExtremeCoordinatesRoundTrip) {
  constexpr int32_t kLo = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHi = std::numeric_limits<int32_t>::max();
  // The width here is 2^32 - 1, which does not fit in int32_t, so code that subtracts edges in 32
  // bits would break. The second rectangle lies inside the first and must vanish.
  const TRegion region = Union({{kLo, kLo, kHi, kHi}, {kLo, 0, 0, kHi}});
  EXPECT_EQ(region.Rects(), (std::vector<TRect>{{kLo, kLo, kHi, kHi}}));
  EXPECT_TRUE(region.Contains(kHi - 1, kLo));
  // Right edges are exclusive: kHi - 1 is the last column covered.
  EXPECT_FALSE(region.Contains(kHi, 0));
  EXPECT_EQ(ExtCreateRegion(GetRegionData(region)), region);
}

TEST(RegionData, DataThatFormNoRegionGiveNone) {
  const std::vector<TRect> two = {{0, 0, 10, 10}, {20, 0, 30, 10}};
  Bytes trailing = Data(two);
  trailing.push_back(0);
  Bytes cut = Data(two);
  cut.pop_back();
  Bytes partOfHeader = Data({});
  partOfHeader.pop_back();
  struct TCase {
    const char* Name;
    Bytes Data;
  };
  // Each row spoils one thing. For the overflowing count, 0x10000002 * 16 is 0x100000020, which 32
  // bits cut to 32, exactly the rect bytes of the two rectangles present; only a wider product or
  // a limit on the count tells them apart. The last two rows have a consistent header but a
  // rectangle with its edges swapped.
  const TCase cases[] = {
      {"nothing", {}},
      {"part of a header", partOfHeader},
      {"header size 40", Data(two, {.Size = 40})},
      {"header size 0", Data(two, {.Size = 0})},
      {"type 2", Data(two, {.Type = 2})},
      {"count above the rectangles", Data(two, {.Count = 3, .RectBytes = 32})},
      {"count below the rectangles", Data(two, {.Count = 1, .RectBytes = 32})},
      {"count that overflows 32 bits", Data(two, {.Count = 0x10000002u})},
      {"rectangle size not the count's", Data(two, {.RectBytes = 48})},
      {"a byte missing", cut},
      {"a byte too many", trailing},
      {"right left of left", Data({{0, 0, 10, 10}, {5, 0, 4, 10}})},
      {"bottom above top", Data({{0, 5, 10, 4}})},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_FALSE(ExtCreateRegion(c.Data));
  }
}

TEST(RegionData, ToleratedData) {
  // Zero rect bytes is accepted as a field left unset, unlike the wrong value 48 in the test
  // above.
  const std::optional<TRegion> noRectBytes = ExtCreateRegion(Data({{0, 0, 10, 10}}, {.RectBytes = 0}));
  ASSERT_TRUE(noRectBytes);
  EXPECT_EQ(*noRectBytes, Union({{0, 0, 10, 10}}));

  // Rectangles of zero width or height are skipped; only swapped edges make the data invalid.
  const std::optional<TRegion> withEmpty =
      ExtCreateRegion(Data({{3, 3, 3, 9}, {0, 0, 10, 10}, {4, 4, 8, 4}}));
  ASSERT_TRUE(withEmpty);
  EXPECT_EQ(*withEmpty, Union({{0, 0, 10, 10}}));
}

TEST(RegionData, TooComplexUnionIsNoRegion) {
  // Nested rectangles: n of them cross up to n bands each, about n * n rectangles to visit.
  std::vector<TRect> nested;
  // The innermost rectangle, 2999 to 3001, still has an area, so all 3000 count.
  for (int32_t i = 0; i < 3000; ++i) nested.push_back({i, i, 6000 - i, 6000 - i});
  EXPECT_FALSE(TRegion::FromRects(nested));
  // The data are well formed, so the refusal comes from the union and not from the header checks.
  EXPECT_FALSE(ExtCreateRegion(Data(nested)));

  nested.resize(1000);  // about a million visits: still fine
  EXPECT_TRUE(TRegion::FromRects(nested));
}

}  // namespace
