#include "server/app/settings/profile_record.h"

#include <algorithm>
#include <cstdint>

namespace app {

namespace {

constexpr std::size_t kRecordLength = 128;

// Reads the file a record at a time; each read starts at the next record, whatever the last one used.
class RecordReader {
public:
    explicit RecordReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint32_t Number(std::size_t width) {
        const std::string_view record = Next();
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width && i < record.size(); ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(record[i])) << (8 * i);
        return value;
    }

    std::string Text() {
        const std::string_view record = Next();
        std::size_t length = 0;
        for (std::size_t i = 0; i < 2 && i < record.size(); ++i)
            length |= static_cast<std::size_t>(static_cast<unsigned char>(record[i])) << (8 * i);
        // A length beyond the record cannot be the suite's: the text is what the record holds.
        return std::string(record.substr(std::min<std::size_t>(2, record.size()), length));
    }

    void Skip() { Next(); }

private:
    std::string_view Next() {
        const std::size_t start = std::min(next_ * kRecordLength, bytes_.size());
        ++next_;
        return bytes_.substr(start, kRecordLength);
    }

    std::string_view bytes_;
    std::size_t next_ = 0;
};

}  // namespace

std::optional<std::string> ProfileWorkingFolder(std::string_view fileBytes) {
    RecordReader reader(fileBytes);
    const std::int32_t version = static_cast<std::int32_t>(reader.Number(4));
    if (version > 1) reader.Skip();
    if (version > 32) reader.Skip();
    if (version > 13) reader.Skip();  // a text of exactly 38 characters, unused
    if (version > 1)
        for (int i = 0; i < 6; ++i) reader.Skip();
    if (version <= 1) return std::nullopt;
    return reader.Text();
}

}  // namespace app
