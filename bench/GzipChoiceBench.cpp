// Which deflate for the save file: the records of a ten-factory save
// (about 30 MB) compressed by zlib at each level, by libdeflate at each
// level, and at the game's level in pieces on several threads joined into
// one gzip member (game/persistence/GzipPieces.h), and the
// reading side, zlib's inflate against libdeflate's. Every output is read
// back once by zlib and must give the records again.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <span>
#include <thread>
#include <vector>

#include "bench/FullStateSession.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/GzipPieces.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/SaveSnapshot.h"
#include "game/persistence/nrbf/Writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const Bytes& TenFactoryRecords() {
  static const Bytes records = [] {
    full_factory::FullState full(10);
    return *game::nrbf::Write(game::persistence::BuildSaveGraph(game::TakeSnapshot(full.Data())));
  }();
  return records;
}

// zlib with the game's gzip settings at any level.
Bytes ZlibGzip(std::span<const std::uint8_t> in, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&z, static_cast<uLong>(in.size())));
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
  out.resize(done ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

Bytes LibdeflateGzip(std::span<const std::uint8_t> in, int level) {
  libdeflate_compressor* c = libdeflate_alloc_compressor(level);
  Bytes out(libdeflate_gzip_compress_bound(c, in.size()));
  out.resize(libdeflate_gzip_compress(c, in.data(), in.size(), out.data(), out.size()));
  libdeflate_free_compressor(c);
  return out;
}

// The check and the figures every compression row reports.
template <typename Compress>
void CompressRow(benchmark::State& state, Compress compress) {
  const Bytes& records = TenFactoryRecords();
  Bytes file;
  for (auto _ : state) file = compress(records);
  auto back = game::persistence::GzipDecompress(file);
  if (!back || *back != records) state.SkipWithError("zlib does not read the records back");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
  state.counters["gzip_KB"] = static_cast<double>(file.size()) / 1e3;
  state.counters["records_KB"] = static_cast<double>(records.size()) / 1e3;
}

void BM_GzipZlib(benchmark::State& state) {
  CompressRow(state, [&](const Bytes& in) { return ZlibGzip(in, static_cast<int>(state.range(0))); });
}

void BM_GzipLibdeflate(benchmark::State& state) {
  CompressRow(state, [&](const Bytes& in) { return LibdeflateGzip(in, static_cast<int>(state.range(0))); });
}

// Arguments: piece size in KiB, threads.
void BM_GzipZlibPieces(benchmark::State& state) {
  CompressRow(state, [&](const Bytes& in) {
    return game::persistence::GzipCompressInPieces(in, static_cast<unsigned>(state.range(1)),
                                                   static_cast<std::size_t>(state.range(0)) << 10);
  });
}

// libdeflate on 1 MiB pieces in parallel, each ended as a stream of its
// own: libdeflate cannot prime a window nor leave the last block open, so
// joining them into one member would mean finding and clearing each
// piece's final-block bit. Not a file, only the time and size such a file
// would have (to a few bytes a piece), for the comparison.
void BM_GzipLibdeflatePiecesUnjoined(benchmark::State& state) {
  const Bytes& records = TenFactoryRecords();
  const std::size_t pieceBytes = std::size_t{1} << 20, pieces = (records.size() + pieceBytes - 1) / pieceBytes;
  const int level = static_cast<int>(state.range(0)), threads = static_cast<int>(state.range(1));
  std::size_t total = 0;
  for (auto _ : state) {
    std::vector<std::size_t> sizes(pieces);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      libdeflate_compressor* c = libdeflate_alloc_compressor(level);
      Bytes out(libdeflate_deflate_compress_bound(c, pieceBytes));
      for (std::size_t i; (i = next++) < pieces;) {
        const std::size_t begin = i * pieceBytes, end = std::min(records.size(), begin + pieceBytes);
        sizes[i] = libdeflate_deflate_compress(c, records.data() + begin, end - begin, out.data(), out.size());
        benchmark::DoNotOptimize(libdeflate_crc32(0, records.data() + begin, end - begin));
      }
      libdeflate_free_compressor(c);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    total = 18;
    for (std::size_t n : sizes) total += n;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
  state.counters["gzip_KB"] = static_cast<double>(total) / 1e3;
}

// Reading the game's own file back, zlib's inflate into a growing buffer
// as before against libdeflate told the size.
void BM_GunzipZlib(benchmark::State& state) {
  const Bytes& records = TenFactoryRecords();
  const Bytes file = ZlibGzip(records, 6);
  for (auto _ : state) {
    z_stream z{};
    inflateInit2(&z, 15 + 16);
    Bytes out(records.size());
    z.next_in = const_cast<Bytef*>(file.data());
    z.avail_in = static_cast<uInt>(file.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("zlib did not inflate");
    inflateEnd(&z);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
}

void BM_GunzipLibdeflate(benchmark::State& state) {
  const Bytes& records = TenFactoryRecords();
  const Bytes file = ZlibGzip(records, 6);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  for (auto _ : state) {
    Bytes out(records.size());
    std::size_t produced = 0;
    if (libdeflate_gzip_decompress(d, file.data(), file.size(), out.data(), out.size(), &produced) != LIBDEFLATE_SUCCESS)
      state.SkipWithError("libdeflate did not inflate");
    benchmark::DoNotOptimize(out.data());
  }
  libdeflate_free_decompressor(d);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
}

// The whole read as the game does it.
void BM_GunzipGame(benchmark::State& state) {
  const Bytes& records = TenFactoryRecords();
  const Bytes file = ZlibGzip(records, 6);
  for (auto _ : state) benchmark::DoNotOptimize(game::persistence::GzipDecompress(file)->data());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
}

BENCHMARK(BM_GzipZlib)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipLibdeflate)->DenseRange(1, 12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzipZlibPieces)
    ->ArgsProduct({{1024}, {1, 2, 4, 8}})
    ->ArgsProduct({{256, 4096}, {4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GzipLibdeflatePiecesUnjoined)
    ->ArgsProduct({{4, 5, 6}, {1, 4}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GunzipZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GunzipLibdeflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GunzipGame)->Unit(benchmark::kMillisecond);

}  // namespace
