// The reader faces bytes from disk and from the cloud: whatever they hold,
// it must answer with a graph or an error, never crash, hang or allocate
// what the bytes merely claim.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/nrbf/CanonicalJson.h"
#include "game/persistence/nrbf/GraphBuilder.h"
#include "game/persistence/nrbf/GraphView.h"
#include "game/persistence/nrbf/Reader.h"
#include "game/persistence/nrbf/Writer.h"
#include "support/MonoSample.h"

namespace {

using namespace game::nrbf;

// Hand-made streams, record by record.
struct Stream {
  std::vector<std::uint8_t> bytes;
  Stream& U8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Stream& I32(std::int32_t v) {
    // Little-endian, lowest byte first: 1 becomes 01 00 00 00. The cast to unsigned makes the
    // shift bring in zeros for negative values, so -1 becomes four ff bytes.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  // The length prefix holds seven bits a byte, the high bit meaning that more follow, so one byte
  // serves up to 127 characters.
  Stream& Str(const std::string& s) {
    U8(static_cast<std::uint8_t>(s.size()));  // short strings only
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Record type 0, the root's id, a header id of -1, then format version 1.0. The root id names
  // the object that Read must return as the graph's root.
  Stream& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
  Stream& End() { return U8(11); }
  // A system class "Box" with one member "v" of binary type `type`.
  Stream& BoxClass(std::int32_t id, std::uint8_t type, std::uint8_t info = 0) {
    // Record 4 gives the id, class name, member count, names and then types. Only the definition
    // is written here; the caller appends the member's value.
    U8(4).I32(id).Str("Box").I32(1).Str("v").U8(type);
    // Some binary types carry more after the type byte: 0 and 7 a primitive type code, 3 a class
    // name.
    if (type == 0 || type == 7) U8(info);
    if (type == 3) Str("Box");
    return *this;
  }
};

constexpr std::int32_t kMaxId = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinId = std::numeric_limits<std::int32_t>::min();

std::vector<std::uint8_t> SampleStream() { return *Write(testing_support::BuildMonoSample()); }

TEST(NrbfMalformedInput, EveryTruncationFailsCleanly) {
  const auto full = SampleStream();
  ASSERT_TRUE(Read(full));
  // Each prefix below 2000 bytes is tried, then every 11th, which keeps the number of reads down.
  // n stays below full.size(), so every prefix lacks at least the last byte.
  for (std::size_t n = 0; n < full.size(); n += (n < 2000 ? 1 : 11)) {
    std::vector<std::uint8_t> cut(full.begin(), full.begin() + n);
    auto r = Read(cut);
    EXPECT_FALSE(r) << "prefix of " << n << " bytes";
    if (!r) {
      EXPECT_EQ(r.error().rfind("at byte ", 0), 0u) << r.error();
    }
  }
}

TEST(NrbfMalformedInput, DamagedBytesNeverCrash) {
  const auto full = SampleStream();
  for (std::size_t at = 0; at < full.size(); at += (at < 600 ? 1 : 13)) {
    // 0x7f is the longest one-byte length and 0x80 the continuation bit alone. As the top byte of
    // an integer, 0x7f makes it huge, while 0x80 and 0xff make it negative.
    for (std::uint8_t v : {0x00, 0x7f, 0x80, 0xff}) {
      auto damaged = full;
      damaged[at] = v;
      auto r = Read(damaged);  // either outcome is fine; the sanitizers watch the rest
      if (r) {
        EXPECT_NE(r->root, nullptr);
      }
    }
  }
}

TEST(NrbfMalformedInput, EachFaultHasItsError) {
  struct Case {
    const char* name;
    Stream stream;
    const char* error;
  } cases[] = {
      {"empty", Stream{}, "unexpected end"},
      {"not a header", Stream{}.U8(0x1f).U8(0x8b).I32(0), "not an NRBF stream header"},
      {"other version", Stream{}.U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "unsupported format version"},
      {"no message end", Stream{}.Header().U8(6).I32(1).Str("x"), "unexpected end"},
      {"unknown record", Stream{}.Header().U8(0x55).End(), "unexpected record type 85"},
      {"string past the end", Stream{}.Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0x03).End(), "past the end"},
      {"length prefix too long",
       Stream{}.Header().U8(6).I32(1).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x10).End(), "over 2^31"},
      {"negative array length", Stream{}.Header().U8(16).I32(1).I32(-1).End(), "negative array length"},
      {"primitive array past the end", Stream{}.Header().U8(15).I32(1).I32(0x7fffffff).U8(8).End(), "past the end"},
      {"null run past the array", Stream{}.Header().U8(16).I32(1).I32(3).U8(13).U8(4).End(), "past the end of the array"},
      {"member count past the end", Stream{}.Header().U8(4).I32(1).Str("Box").I32(0x40000000).End(), "past the end"},
      {"unknown binary type", Stream{}.Header().BoxClass(1, 9).End(), "unknown binary type"},
      {"decimal member", Stream{}.Header().BoxClass(1, 0, 5).End(), "unsupported primitive type 5"},
      {"missing reference", Stream{}.Header().BoxClass(1, 2).U8(9).I32(42).End(), "reference to missing object 42"},
      {"id used twice", Stream{}.Header().U8(6).I32(1).Str("a").U8(6).I32(1).Str("b").End(), "used twice"},
      {"unknown metadata", Stream{}.Header().U8(1).I32(1).I32(7).End(), "unknown metadata 7"},
      {"unknown library",
       Stream{}.Header().U8(5).I32(1).Str("Box").I32(0).I32(3).End(), "unknown library 3"},
      {"untyped class", Stream{}.Header().U8(2).I32(1).Str("Box").I32(0).End(), "without member types"},
      {"null run as a member", Stream{}.Header().BoxClass(1, 2).U8(13).U8(2).End(), "run of nulls as a class member"},
      {"message end inside an object", Stream{}.Header().BoxClass(1, 2).End(), "inside an object"},
      {"root missing", Stream{}.Header(9).U8(6).I32(1).Str("x").End(), "root object 9 is missing"},
      // Ids far from the others, and those below zero, are kept apart from
      // the run of small ones but refused alike.
      {"largest id used twice",
       Stream{}.Header(kMaxId).U8(6).I32(kMaxId).Str("a").U8(6).I32(kMaxId).Str("b").End(), "used twice"},
      {"negative id used twice", Stream{}.Header(-4).U8(6).I32(-4).Str("a").U8(6).I32(-4).Str("b").End(), "used twice"},
      {"smallest id used twice",
       Stream{}.Header(kMinId).U8(6).I32(kMinId).Str("a").U8(6).I32(kMinId).Str("b").End(), "used twice"},
      {"missing far reference", Stream{}.Header().BoxClass(1, 2).U8(9).I32(kMaxId).End(), "missing object 2147483647"},
      {"missing negative reference", Stream{}.Header().BoxClass(1, 2).U8(9).I32(-42).End(), "missing object -42"},
      {"root missing far away", Stream{}.Header(kMaxId).U8(6).I32(1).Str("x").End(), "is missing"},
      {"unknown far metadata", Stream{}.Header().U8(1).I32(1).I32(kMaxId).End(), "unknown metadata 2147483647"},
  };
  for (const Case& c : cases) {
    auto r = Read(c.stream.bytes);
    ASSERT_FALSE(r) << c.name;
    EXPECT_NE(r.error().find(c.error), std::string::npos) << c.name << ": " << r.error();
  }
}

// Any id of the int32 range names an object, however far it lies from
// the others: a box whose member refers to a string defined after it.
TEST(NrbfMalformedInput, ObjectsOfAnyIdAreFound) {
  const struct {
    std::int32_t box, text;
  } cases[] = {{1, 2}, {1, kMaxId}, {kMaxId, 3}, {-3, 7}, {5, kMinId}, {kMinId, kMaxId}, {0, -1}};
  for (const auto& c : cases) {
    auto r = Read(Stream{}.Header(c.box).BoxClass(c.box, 2).U8(9).I32(c.text).U8(6).I32(c.text).Str("x").End().bytes);
    ASSERT_TRUE(r) << c.box << " " << c.text << ": " << r.error();
    auto text = ToString(*MemberOf(Value::Ref(r->root), "v"));
    ASSERT_TRUE(text) << c.box << " " << c.text;
    EXPECT_EQ(*text, std::optional<std::string>("x")) << c.box << " " << c.text;
  }
}

TEST(NrbfMalformedInput, StructsNestedTooDeepStopTheReader) {
  // Box { v: Box } inline in itself, a hundred thousand deep: no stack
  // overflow, an error.
  Stream s;
  s.Header().BoxClass(1, 3);
  // Record 1 reuses the class of object 1, so each new Box is the value of the v before it. Ids
  // run -2, -3 and on down, so none repeats and the check for ids used twice does not answer
  // first.
  for (int i = 0; i < 100000; ++i) s.U8(1).I32(-2 - i).I32(1);
  auto r = Read(s.bytes);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("nested too deep"), std::string::npos) << r.error();
}

TEST(NrbfMalformedInput, HugeNullArraysCostNothingUntilUsed) {
  // Ten bytes claim an array of two billion nulls: fine to hold, since
  // nothing is allocated for them ...
  Stream huge;
  huge.Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(0x7fffffff).End();
  auto r = Read(huge.bytes);
  ASSERT_TRUE(r) << r.error();
  // The claimed length is kept apart in lengths, while elements holds only what was stored, so a
  // trailing run of nulls leaves it empty.
  EXPECT_EQ(static_cast<const ArrayObject*>(r->root)->elements.size(), 0u);

  // ... but a list that claims them all as items is refused.
  Graph graph;
  GraphBuilder b(graph);
  Value list = b.List(DotNetType::String(), {});
  // Built with no elements and then given a length by hand, so the array claims 2147483647 items
  // that it does not store. _size is set to agree with it, so the list is not refused for a size
  // past its capacity.
  ArrayObject* items = graph.NewArray(MemberType::String(), 0);
  items->lengths = {0x7fffffff};
  AsClass(list)->values = {Value::Ref(items), Value::Int32(0x7fffffff), Value::Int32(0)};
  auto listed = ListItems(list);
  ASSERT_FALSE(listed);
  EXPECT_NE(listed.error().find("too many null items"), std::string::npos);

  // Nulls before a later element must be stored, and have a budget.
  Stream interior;
  // The runs add up to the length exactly: 1073741824 nulls, one string, 1073741822 nulls. The
  // string at index 1073741824 is what forces the first run to be stored.
  interior.Header().U8(16).I32(1).I32(0x7fffffff).U8(14).I32(1 << 30).U8(6).I32(2).Str("x").U8(14).I32(0x7fffffff - (1 << 30) - 1).End();
  auto refused = Read(interior.bytes);
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("too many null array elements"), std::string::npos) << refused.error();
}

TEST(NrbfMalformedInput, BytesAfterMessageEndAreIgnored) {
  auto bytes = SampleStream();
  bytes.insert(bytes.end(), {0xde, 0xad, 0xbe, 0xef});
  EXPECT_TRUE(Read(bytes));
}

// 46 bytes found by fuzzing: arrays that hold the same arrays again, level
// under level. Printed where they stand (as the dump does) they ask for
// gigabytes; the printer stops at its limit and still answers.
TEST(NrbfMalformedInput, SharedArraysPrintWithinALimit) {
  const std::vector<std::uint8_t> bytes = {
      0x00, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x90, 0xff, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x11, 0x0a, 0x0a, 0x0a, 0x0a, 0x09, 0x00, 0x00, 0x00, 0x0a, 0x09, 0x0a, 0x0a, 0x0a, 0x0a,
      0x09, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0a, 0x0b, 0x00, 0xf6, 0x00};
  auto graph = Read(bytes);
  ASSERT_TRUE(graph) << graph.error();
  const std::string printed = CanonicalJson(*graph);
  EXPECT_LE(printed.size(), (std::size_t{64} << 20) + 4096);
  EXPECT_NE(printed.find("\"...\""), std::string::npos) << "the cut is marked";
}

}  // namespace
