#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "server/http/connection/answered_request.h"

namespace server::http {

/// Where the access log goes: standard output, or a file it appends to. Each line is written and flushed
/// as its request is reported, so a follower of the log (the journal, `tail -f`) sees it at once.
class AccessLog {
public:
    /// Standard output for "-", else the file, created when missing and appended to. Nothing when the file
    /// cannot be opened; `error` then tells why.
    static std::unique_ptr<AccessLog> Open(const std::string& destination, std::string& error);

    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    /// Writes the request's line. A failed write is not retried and ends nothing.
    void Record(const AnsweredRequest& answered);

private:
    explicit AccessLog(std::ostream& out) : out_(&out) {}
    explicit AccessLog(std::ofstream file) : file_(std::move(file)), out_(&file_) {}

    std::ofstream file_;
    std::ostream* out_;
};

}  // namespace server::http
