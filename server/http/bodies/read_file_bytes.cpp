#include "server/http/bodies/read_file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace server::http {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& buffer) {
    // "rb" never creates the file.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return false;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);  // fails for a folder
    if (error) return false;
    std::setvbuf(file.get(), nullptr, _IONBF, 0);  // one read straight into the buffer
    std::string contents(size, '\0');
    if (size != 0) std::fread(contents.data(), 1, contents.size(), file.get());
    buffer = std::move(contents);
    return true;
}

}  // namespace server::http
