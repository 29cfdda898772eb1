/*
 * Opens the log destination once, then writes each answered request as one combined-format line
 * and flushes it. A failed write is cleared so that later lines can still go out.
 */
#include "server/http/access_log/access_log.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/clock/clock.h"
#include "server/http/access_log/combined_log_line.h"

namespace server::http {

std::unique_ptr<AccessLog> AccessLog::Open(const std::string& destination, std::string& error) {
    if (destination == "-") return std::unique_ptr<AccessLog>(new AccessLog(std::cout));
    // Cleared first so that the message reports only an errno the open itself set.
    errno = 0;
    // Binary mode keeps the line break untranslated, and append mode puts every write at the end
    // of the file.
    std::ofstream file(destination, std::ios::binary | std::ios::app);
    if (!file) {
        error = "cannot open the access log " + destination + ": " +
                (errno ? std::string(std::strerror(errno)) : std::string("unknown error"));
        return nullptr;
    }
    return std::unique_ptr<AccessLog>(new AccessLog(std::move(file)));
}

void AccessLog::Record(const AnsweredRequest& answered) {
    const std::string line = CombinedLogLine(answered, platform::clock::LocalTimeOf(answered.received)) + "\n";
    out_->write(line.data(), static_cast<std::streamsize>(line.size()));
    out_->flush();
    // A full disk or a closed pipe leaves the stream failed; the next line tries again.
    out_->clear();
}

}  // namespace server::http
