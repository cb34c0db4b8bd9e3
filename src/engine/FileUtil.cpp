#include "engine/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace engine {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `size` bytes at `out`; the count read (short at the end of the file), or -1 on an error.
long long ReadSome(int fd, char* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, out + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// A regular file in as few system calls as it takes (open, size, read, close): the start-up
// reads dozens of files. `handled` stays false for what is no regular file, left to the stream form.
std::optional<std::string> ReadRegularFile(const char* path, bool& handled) {
    handled = true;
    const FileDescriptor fd(::open(path, O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        handled = false;
        return std::nullopt;
    }
    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    const long long got = ReadSome(fd.get(), data.data(), data.size());
    if (got < 0) return std::nullopt;
    data.resize(static_cast<std::size_t>(got));
    // The size at opening is the file; only a file that tells no size (as the kernel's own files do) is
    // read on to its end.
    if (!data.empty()) return data;
    char more[4096];
    for (long long n; (n = ReadSome(fd.get(), more, sizeof more)) != 0;) {
        if (n < 0) return std::nullopt;
        data.append(more, static_cast<std::size_t>(n));
    }
    return data;
}

}  // namespace

bool FileUtil::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    auto temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool FileUtil::Exists(const std::string& path) {
    // One system call on the text as it is: no path object to build for a look-up made per file.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<std::string> FileUtil::ReadAll(const std::filesystem::path& path) {
    return Read(path.c_str());
}

std::optional<std::string> FileUtil::ReadAll(const std::string& path) {
    return Read(path.c_str());
}

std::optional<std::string> FileUtil::Read(const char* path) {
    bool handled = false;
    if (auto data = ReadRegularFile(path, handled); handled) return data;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::string data;
    // The size seen at opening in one read, rather than a character at a time into a growing string.
    if (const std::streamoff size = in.tellg(); size > 0) {
        data.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(data.data(), size);
        data.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        in.clear();
    }
    // Whatever lies past that size (a file still growing, or one whose size is not known up front).
    data.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

}  // namespace engine
