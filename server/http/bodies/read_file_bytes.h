#pragma once

#include <string>

namespace server::http {

// Reads the whole file at `path` into `buffer`, one byte per character. False when the file cannot
// be opened (missing, unreadable, not a regular file), and then `buffer` is left as it was. An
// empty file gives true and an empty buffer; a file that shrinks while being read leaves the tail
// of the buffer zero.
bool ReadFileBytes(const std::string& path, std::string& buffer);

}  // namespace server::http
