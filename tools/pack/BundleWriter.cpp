/*
 * Builds a zip archive entirely in memory with libzip and returns its bytes. Make first checks the
 * entry names, then adds the entries to an archive backed by a growing buffer source, closes it,
 * and reads the finished bytes back from that same source. The order matters: libzip produces the
 * archive only in zip_close, so the buffer holds nothing useful before it. Failures come back as
 * nullopt with the reason in the error argument.
 */
#include "pack/BundleWriter.h"

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <set>

namespace pack {

namespace {

constexpr std::time_t kFixedTime = 1577836800;  // 2020-01-01, so equal inputs give equal archives

// Drops Make's own reference to the buffer on each return path, early or late.
struct SourceHolder {
    zip_source_t* source;
    ~SourceHolder() {
        if (source) zip_source_free(source);
    }
};

// The message belongs to the error object, so it is copied before zip_error_fini releases it.
std::string Take(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

std::optional<std::string> BundleWriter::Make(const std::vector<BundleEntry>& entries, std::string& error,
                                              std::size_t storedUpTo) {
    if (entries.empty()) {
        error = "a bundle needs at least one entry";
        return std::nullopt;
    }
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        // A trailing '/' marks a directory in a zip, so such names are refused along with empty
        // and repeated ones.
        if (entry.name.empty() || entry.name.back() == '/' || !seen.insert(entry.name).second) {
            error = "bad or repeated entry name '" + entry.name + "'";
            return std::nullopt;
        }
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    SourceHolder buffer{zip_source_buffer_create(nullptr, 0, 0, &zerror)};
    if (!buffer.source) {
        error = Take(zerror);
        return std::nullopt;
    }
    // libzip takes over the source only if this succeeds; on failure the holder still has the
    // single reference to free.
    zip_t* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        error = Take(zerror);
        return std::nullopt;
    }
    zip_source_keep(buffer.source);  // the archive's close would free it otherwise
    for (const auto& entry : entries) {
        // The last argument 0 leaves the memory with the caller and libzip does not copy it, so
        // entries must stay alive and unchanged until zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index =
            data ? zip_file_add(archive, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        // A source that was not added still belongs to this function; once added, it belongs to
        // the archive.
        if (index < 0) {
            if (data) zip_source_free(data);
            error = zip_strerror(archive);
            zip_discard(archive);
            return std::nullopt;
        }
        const auto at = static_cast<zip_uint64_t>(index);
        zip_file_set_mtime(archive, at, kFixedTime, 0);
        // With storedUpTo 0 only empty entries match; with 65536, an entry of 65536 bytes is
        // stored and one of 65537 keeps the default compression.
        if (entry.bytes.size() <= storedUpTo && zip_set_file_compression(archive, at, ZIP_CM_STORE, 0) != 0) {
            error = zip_strerror(archive);
            zip_discard(archive);
            return std::nullopt;
        }
    }
    // A failed zip_close leaves the archive open, so it has to be discarded.
    if (zip_close(archive) != 0) {
        error = zip_strerror(archive);
        zip_discard(archive);
        return std::nullopt;
    }
    zip_source_t* source = buffer.source;
    if (zip_source_open(source) != 0 || zip_source_seek(source, 0, SEEK_END) != 0) {
        error = "cannot read the written archive";
        return std::nullopt;
    }
    const zip_int64_t size = zip_source_tell(source);
    std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    const bool ok = size > 0 && zip_source_seek(source, 0, SEEK_SET) == 0 &&
                    zip_source_read(source, bytes.data(), bytes.size()) == size;
    zip_source_close(source);
    if (!ok) {
        error = "cannot read the written archive";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace pack
