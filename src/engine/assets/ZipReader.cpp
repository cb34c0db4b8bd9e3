#include "engine/assets/ZipReader.h"

#include <zip.h>

#include <memory>

namespace engine {

namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;

std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

std::optional<std::vector<ZipReader::Entry>> ReadEntries(zip_t* archive, std::string& error) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    std::vector<ZipReader::Entry> entries;
    std::size_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            error = zip_strerror(archive);
            return std::nullopt;
        }
        std::string name = (stat.valid & ZIP_STAT_NAME) && stat.name ? stat.name : "";
        if (name.empty() || name.back() == '/') continue;
        if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > ZipReader::kMaxTotalBytes - total) {
            error = "entry too large: " + name;
            return std::nullopt;
        }
        FilePtr file(zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0));
        if (!file) {
            error = zip_strerror(archive);
            return std::nullopt;
        }
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        std::size_t filled = 0;
        while (filled < bytes.size()) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + filled, bytes.size() - filled);
            if (n <= 0) break;
            filled += static_cast<std::size_t>(n);
        }
        // One more read past the end makes libzip compare the checksum.
        char probe = 0;
        const zip_int64_t tail = zip_fread(file.get(), &probe, 1);
        if (filled != bytes.size() || tail != 0) {
            error = "damaged entry " + name + ": " + zip_file_strerror(file.get());
            return std::nullopt;
        }
        total += bytes.size();
        entries.push_back({std::move(name), std::move(bytes)});
    }
    return entries;
}

}  // namespace

std::optional<std::vector<ZipReader::Entry>> ZipReader::ReadFile(const std::filesystem::path& path,
                                                                 std::string& error) {
    int code = 0;
    ArchivePtr archive(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        zip_error_t zerror;
        zip_error_init_with_code(&zerror, code);
        error = ErrorText(zerror);
        return std::nullopt;
    }
    return ReadEntries(archive.get(), error);
}

std::optional<std::vector<ZipReader::Entry>> ZipReader::ReadMemory(std::string_view bytes,
                                                                   std::string& error) {
    zip_error_t zerror;
    zip_error_init(&zerror);
    // The source borrows the bytes; the archive is discarded before this function returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zerror);
    if (!source) {
        error = ErrorText(zerror);
        return std::nullopt;
    }
    ArchivePtr archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror));
    if (!archive) {
        zip_source_free(source);
        error = ErrorText(zerror);
        return std::nullopt;
    }
    zip_error_fini(&zerror);
    return ReadEntries(archive.get(), error);
}

bool ZipReader::HasZipSignature(std::string_view bytes) {
    return bytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           bytes.starts_with(std::string_view("PK\x05\x06", 4));
}

}  // namespace engine
