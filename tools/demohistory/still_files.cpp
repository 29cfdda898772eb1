/*
 * Builds the folder and file names a recorder gives a day's stills and encodes a rendered QImage
 * as JPEG through the platform JPEG layer. StillFileName puts DayFolderName's six digits in front
 * of the time of day and the hundredths. EncodeJpeg takes only BGR888 images, points the layer at
 * their rows in place, and copies the compressed bytes out of a buffer sized for the worst case.
 */
#include "tools/demohistory/still_files.h"

#include <cstdio>
#include <vector>

#include "platform/jpeg/jpeg_library.h"

namespace demohistory {

std::string DayFolderName(const Day& day) {
    char name[16];
    // year % 100 keeps two digits; month and day are zero-padded to two.
    std::snprintf(name, sizeof name, "%02d%02d%02d", day.year % 100, day.month, day.day);
    return name;
}

std::string StillFileName(const Day& day, const StillTime& time) {
    char name[32];
    // Second 45296 with 7 hundredths adds "12345607", making 14 digits plus ".jpg", well within 32
    // characters.
    std::snprintf(name, sizeof name, "%s%02d%02d%02d%02d.jpg", DayFolderName(day).c_str(), time.second / 3600,
                  time.second / 60 % 60, time.second % 60, time.hundredths);
    return name;
}

std::optional<std::string> EncodeJpeg(const QImage& image, int quality) {
    // Other formats are refused because the layer is told to expect three channels in BGR order.
    if (image.format() != QImage::Format_BGR888 || image.isNull()) return std::nullopt;
    namespace jpeg = platform::jpeg;
    jpeg::CoreProperties properties;
    if (jpeg::Init(properties) != jpeg::kOk) return std::nullopt;

    const int rowBytes = image.width() * 3;
    // The layer writes straight from our rows; the image is only read.
    properties.DIBBytes = const_cast<unsigned char*>(image.constBits());
    properties.DIBWidth = image.width();
    properties.DIBHeight = image.height();  // positive: top-down rows, as QImage keeps them
    // QImage pads each row to a 32-bit boundary; a 640-pixel row is 1920 bytes, so the padding
    // there is 0.
    properties.DIBPadBytes = static_cast<std::int32_t>(image.bytesPerLine()) - rowBytes;
    properties.DIBChannels = 3;
    properties.DIBColor = jpeg::Color::kBgr;
    properties.JPGWidth = image.width();
    properties.JPGHeight = image.height();
    properties.JPGChannels = 3;
    properties.jquality = quality;

    // The buffer is sized for the worst case so the whole image is written in one call.
    std::vector<unsigned char> room(static_cast<std::size_t>(jpeg::WorstCaseJpegSize(image.width(), image.height())));
    properties.JPGBytes = room.data();
    properties.JPGSizeBytes = static_cast<std::int32_t>(room.size());
    const jpeg::Status status = jpeg::Write(properties, jpeg::WriteMode::kBufferWholeImage);
    // The layer's state is freed before the status is checked, so it is released on failure too.
    jpeg::Free(properties);
    if (status != jpeg::kOk) return std::nullopt;
    // The copy uses JPGSizeBytes as read back after Write.
    return std::string(reinterpret_cast<const char*>(room.data()), static_cast<std::size_t>(properties.JPGSizeBytes));
}

}  // namespace demohistory
