/*
 * Turns a request path into a path below the prefix, then reads that file whole from the root
 * folder.
 */
#include "localserver/AssetFiles.h"

#include <fstream>
#include <iterator>

namespace localserver {

AssetFiles::AssetFiles(std::filesystem::path root, std::string prefix)
    : root_(std::move(root)), prefix_(std::move(prefix)) {}

std::optional<std::string> AssetFiles::Relative(const std::string& requestPath) const {
    const std::string wanted = "/" + prefix_ + "/";
    // Any ".." is refused, even inside a name such as "a..b".
    if (requestPath.rfind(wanted, 0) != 0 || requestPath.find("..") != std::string::npos ||
        requestPath.find('\\') != std::string::npos || requestPath.find('\0') != std::string::npos)
        return std::nullopt;
    std::string relative = requestPath.substr(wanted.size());
    // A leading slash would make the path absolute, and joining it to root_ would drop the root.
    if (relative.empty() || relative.front() == '/') return std::nullopt;
    return relative;
}

std::optional<std::string> AssetFiles::Read(const std::string& relative) const {
    const std::filesystem::path path = root_ / relative;
    std::error_code ec;
    // With an error code, a failed lookup gives nothing instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace localserver
