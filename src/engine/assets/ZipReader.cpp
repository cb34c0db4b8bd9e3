/*
 * Unpacks a whole zip archive from memory into named byte strings. `ReadMemory` finds the end
 * record, takes from it where the central directory lies, then walks that directory and has
 * `ReadEntry` locate, unpack and checksum each file. Offsets and sizes from the archive are
 * checked against the buffer before they are used, and one damaged entry fails the whole read.
 */
#include "engine/assets/ZipReader.h"

#include <libdeflate.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/FileUtil.h"

namespace engine {

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

// Little-endian: the bytes 0x50 0x4B give 0x4B50. The casts to `unsigned char` stop bytes from
// 0x80 up being sign-extended. There is no bounds check, so callers must know that `at + 1` is
// inside the buffer.
uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | static_cast<uint32_t>(U16(b, at + 2)) << 16;
}

// The end record: the last one whose comment reaches exactly to the end of the archive.
std::optional<std::size_t> FindEnd(std::string_view b) {
    if (b.size() < kEndSize) return std::nullopt;
    // A zip comment has a 16-bit length, so the end record can start at most 65535 bytes before
    // its position in an archive without one.
    const std::size_t lowest = b.size() > kEndSize + 0xFFFF ? b.size() - kEndSize - 0xFFFF : 0;
    // The decrement sits in the condition so that offset 0 can be tested without unsigned wrap:
    // for 100 bytes `at` runs from 78 down to 0.
    for (std::size_t at = b.size() - kEndSize + 1; at-- > lowest;) {
        if (U32(b, at) == kEndSignature && at + kEndSize + U16(b, at + 20) == b.size()) return at;
    }
    return std::nullopt;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// One decompressor per thread, kept: making one costs a large allocation.
libdeflate_decompressor* Decompressor() {
    thread_local const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

// `out` must already have the entry's declared size; data that inflates to fewer or more bytes
// fails.
bool Inflate(std::string_view packed, std::string& out, std::string& error) {
    libdeflate_decompressor* decompressor = Decompressor();
    if (!decompressor) {
        error = "cannot start inflating";
        return false;
    }
    // Without a size out, success means exactly out.size() bytes came out.
    const libdeflate_result result = libdeflate_deflate_decompress(decompressor, packed.data(), packed.size(),
                                                                   out.data(), out.size(), nullptr);
    if (result == LIBDEFLATE_SUCCESS) return true;
    error = result == LIBDEFLATE_INSUFFICIENT_SPACE ? "truncated data" : "bad compressed data";
    return false;
}

// One entry of the central directory, checked against its local header.
struct Central {
    uint16_t flags;
    uint16_t method;
    uint32_t crc;
    uint32_t packedSize;
    uint32_t size;
    uint32_t localOffset;
    // A view into the archive's buffer, valid only while that buffer lives.
    std::string_view name;
};

bool ReadEntry(std::string_view b, const Central& c, std::string& bytes, std::string& error) {
    if (c.flags & 1) return (error = "encrypted entry"), false;
    if (c.method != kStored && c.method != kDeflated) return (error = "unsupported compression"), false;
    // The offset is compared first, so the subtraction cannot wrap and the signature is read only
    // when a full local header fits.
    if (c.localOffset > b.size() || b.size() - c.localOffset < kLocalSize ||
        U32(b, c.localOffset) != kLocalSignature)
        return (error = "no local header"), false;
    // Name and extra lengths come from the local header, since its extra field may differ from the
    // central one. A header at 100 with a 5-byte name and no extra field puts the data at 135.
    const std::size_t data =
        c.localOffset + kLocalSize + U16(b, c.localOffset + 26) + U16(b, c.localOffset + 28);
    if (U16(b, c.localOffset + 8) != c.method || data > b.size() || b.size() - data < c.packedSize)
        return (error = "inconsistent local header"), false;
    const std::string_view packed = b.substr(data, c.packedSize);
    bytes.assign(c.size, '\0');
    if (c.method == kStored) {
        // Must come before the copy: `bytes` holds `c.size` bytes, and a larger packed size would
        // write past its end.
        if (c.packedSize != c.size) return (error = "inconsistent sizes"), false;
        std::memcpy(bytes.data(), packed.data(), packed.size());
    } else if (!Inflate(packed, bytes, error)) {
        return false;
    }
    if (libdeflate_crc32(0, bytes.data(), bytes.size()) != c.crc) return (error = "checksum mismatch"), false;
    return true;
}

}  // namespace

std::optional<std::vector<ZipReader::Entry>> ZipReader::ReadFile(const std::filesystem::path& path,
                                                                 std::string& error) {
    const auto bytes = FileUtil::ReadAll(path);
    if (!bytes) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // The entries own copies of their names and contents, so they outlive the local `bytes`.
    return ReadMemory(*bytes, error);
}

std::optional<std::vector<ZipReader::Entry>> ZipReader::ReadMemory(std::string_view b, std::string& error) {
    const auto end = FindEnd(b);
    if (!end) {
        error = "not a zip archive";
        return std::nullopt;
    }
    const std::size_t count = U16(b, *end + 10);
    const std::size_t directorySize = U32(b, *end + 12);
    const std::size_t directory = U32(b, *end + 16);
    // Archives split over several disks are refused, and the directory has to end at or before the
    // end record. Comparing by subtraction after `directory > *end` avoids wrap.
    if (U16(b, *end + 4) != 0 || U16(b, *end + 6) != 0 || U16(b, *end + 8) != count || directory > *end ||
        *end - directory < directorySize) {
        error = "inconsistent end record";
        return std::nullopt;
    }
    std::vector<Entry> entries;
    entries.reserve(count);
    std::size_t at = directory;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // `at` stays at or below the directory's end, because `next` is checked before it is taken
        // over, so this difference cannot wrap.
        if (directory + directorySize - at < kCentralSize || U32(b, at) != kCentralSignature) {
            error = "damaged central directory";
            return std::nullopt;
        }
        const std::size_t nameSize = U16(b, at + 28);
        // The record's size varies: 46 fixed bytes, then name, extra field and comment. A record
        // at 200 with a 5-byte name and nothing else ends at 251.
        const std::size_t next = at + kCentralSize + nameSize + U16(b, at + 30) + U16(b, at + 32);
        if (next > directory + directorySize) {
            error = "damaged central directory";
            return std::nullopt;
        }
        const Central c{U16(b, at + 8),
                        U16(b, at + 10),
                        U32(b, at + 16),
                        U32(b, at + 20),
                        U32(b, at + 24),
                        U32(b, at + 42),
                        b.substr(at + kCentralSize, nameSize)};
        // Advanced before the skip below, so that `continue` still moves on to the next record.
        // Names ending in "/" are folders and give no entry.
        at = next;
        if (c.name.empty() || c.name.back() == '/') continue;
        // Checked on the declared size before `ReadEntry` allocates it. `total` never passes the
        // limit, so the subtraction cannot wrap.
        if (c.size > kMaxTotalBytes - total) {
            error = "entry too large: " + std::string(c.name);
            return std::nullopt;
        }
        std::string bytes;
        if (!ReadEntry(b, c, bytes, error)) {
            error = "damaged entry " + std::string(c.name) + ": " + error;
            return std::nullopt;
        }
        total += bytes.size();
        entries.push_back({std::string(c.name), std::move(bytes)});
    }
    return entries;
}

// The second form is an end record right at the start, which is how an archive without entries
// begins.
bool ZipReader::HasZipSignature(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

}  // namespace engine
