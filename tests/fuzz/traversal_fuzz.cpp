// Feeds arbitrary request URIs to the check that keeps a request path inside the program's folder. A path
// it lets through, joined to the program's folder and resolved by the file system's own rules, must land in
// that folder; a path it refuses must hold a parent-folder step, a backslash or a zero byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "server/app/router/request_paths.h"
#include "server/http/request/request_parsing.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

constexpr std::string_view kAppPath = "/srv/replay/program/";

// True when `path`, read as a file path, steps up a folder somewhere.
bool HasParentStep(std::string_view path) {
    for (const auto& part : std::filesystem::path(std::string(path))) {
        if (part == "..") return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view uri(reinterpret_cast<const char*>(data), size);
    // The router checks the decoded path; the raw text is checked too, as a path a client could send decoded.
    for (const std::string& path : {server::http::SplitUri(uri).path, std::string(uri)}) {
        if (app::ClimbsOutOfAppPath(path)) {
            Require(HasParentStep(path) || path.find('\\') != std::string::npos ||
                    path.find('\0') != std::string::npos);
            continue;
        }
        const std::filesystem::path joined = std::filesystem::path(std::string(kAppPath) + path).lexically_normal();
        const std::string resolved = joined.string();
        Require(resolved.starts_with(kAppPath) || resolved + "/" == kAppPath);
    }
    return 0;
}
