/*
 * Test helpers for building a history folder and naming its days. One small JPEG is encoded with
 * TurboJPEG once, and the same bytes are written under every requested name. Calendar dates become
 * the control's day numbers by counting days from 1 January 1970.
 */
#include "tests/control/module/day_folder.h"

#include <turbojpeg.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace replaypane::testing_support {

namespace {

std::vector<unsigned char> EncodeStill() {
    constexpr int kWidth = 12;
    constexpr int kHeight = 9;
    std::vector<unsigned char> pixels(kWidth * kHeight * 3);
    // Any pattern serves; i * 7 wraps modulo 256, so the bytes vary across the 12 by 9 RGB image.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<unsigned char>(i * 7);

    std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    if (!encoder ||
        tjCompress2(encoder.get(), pixels.data(), kWidth, 0, kHeight, TJPF_RGB, &jpeg, &size, TJSAMP_420, 75, 0) != 0)
        throw std::runtime_error("cannot encode a test still");
    std::vector<unsigned char> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    return bytes;
}

}  // namespace

void WriteStills(const std::filesystem::path& folder, const std::vector<std::string>& names) {
    // A function-local static: encoding happens on the first call only, and later calls write the
    // same bytes.
    static const std::vector<unsigned char> still = EncodeStill();
    std::filesystem::create_directories(folder);
    for (const std::string& name : names) {
        std::ofstream file(folder / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(still.data()), static_cast<std::streamsize>(still.size()));
        if (!file) throw std::runtime_error("cannot write " + (folder / name).string());
    }
}

int DayNumber(int year, unsigned month, unsigned day) {
    using namespace std::chrono;
    const sys_days date{std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day)};
    // Days since 1 January 1970 plus one: that date gives 0 + 1 = 1, and 12 May 2003 gives 12184 +
    // 1 = 12185, which still fits the control's 16-bit Date.
    return static_cast<int>((date - sys_days{1970y / January / 1}).count()) + 1;
}

}  // namespace replaypane::testing_support
