#pragma once

// A file written under a temporary name in its destination's folder and renamed into place only when it
// is complete, so a failed or cancelled export leaves nothing behind: no half file at the destination
// and no temporary one beside it.

#include <string>

namespace video {

class PartFile {
public:
    explicit PartFile(std::string destination);
    ~PartFile();  // removes the temporary file unless it was committed
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Creates the empty temporary file. Returns the error text, empty on success.
    std::string Create();
    // The temporary file's path, once created.
    const std::string& Path() const { return path_; }
    // Renames the temporary file over the destination; on failure it is removed. Error text or empty.
    std::string Commit();
    // Removes the temporary file, if any.
    void Discard();

private:
    std::string destination_;
    std::string path_;
};

}  // namespace video
