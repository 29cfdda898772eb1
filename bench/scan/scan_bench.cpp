// Scan of a day of stills, one a second, against a plain read of the same folder.
//
//   scan_bench [--stills N] [--runs R]
//
// Builds a day folder of N empty stills with file-name times in a temporary folder, then, R times each
// and interleaved, times:
//   - the reference: a plain directory read that parses the same names;
//   - the staged scan (StartImageLoad, ImageLoadPass until FALSE, FinishImageLoad) of the control module
//     lying beside this program, driven by dispatch id as a host drives it, with its panel made in a
//     hidden window as replayhost makes it (the scan disables and enables the panel's controls);
//   - the same staged scan on a PlaybackPanel directly, without the dispatch layer.
// Prints the best time of each: first, the module's first scan after Clear (what a new viewer pays; target
// within 1.5x of the reference), then rescans that reuse the catalogue's memory, and the memory the
// catalogue holds per still. Exits non-zero only when a scan's result is wrong.
#include <dirent.h>
#include <malloc.h>
#include <unistd.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "contract/playback_control_contract.h"
#include "control/module/identifiers.h"
#include "control/panel/catalogue.h"
#include "control/panel/playback_panel.h"
#include "platform/automation/host.h"

namespace {

constexpr int16_t kDay = 12185;  // 12 May 2003
const char* const kDayFolder = "20030512";

struct Options {
    int stills = 86400;
    int runs = 5;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--stills")
            options.stills = std::clamp(std::atoi(argv[i + 1]), 1, 86400);
        else if (flag == "--runs")
            options.runs = std::max(std::atoi(argv[i + 1]), 1);
    }
    return options;
}

std::string MakeDayFolder(const std::filesystem::path& history, int stills) {
    const std::filesystem::path day = history / kDayFolder;
    std::filesystem::create_directories(day);
    char name[32];
    for (int second = 0; second < stills; ++second) {
        std::snprintf(name, sizeof name, "%s%02d%02d%02d.jpg", kDayFolder, second / 3600, second / 60 % 60,
                      second % 60);
        std::ofstream((day / name).string()).flush();
    }
    return day.string();
}

double Milliseconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The reference: list the folder, keep the .jpg names, read hh mm ss from each.
long PlainRead(const std::string& folder, int* count) {
    long checksum = 0;
    *count = 0;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() < 14 || !name.ends_with(".jpg")) continue;
        int fields[3] = {0, 0, 0};
        for (int f = 0; f < 3; ++f) std::from_chars(name.data() + 8 + 2 * f, name.data() + 10 + 2 * f, fields[f]);
        checksum += (fields[0] * 60 + fields[1]) * 60 + fields[2];
        ++*count;
    }
    closedir(dir);
    return checksum;
}

class SilentEvents : public replaypane::ControlEvents {
    void UpdateImage(const std::string&) override {}
    void LoadingSequence(int16_t) override {}
    void OnError(int16_t) override {}
    void OnPlay() override {}
    void OnStop() override {}
    void MarkerChanged(int16_t, const std::string&) override {}
};

std::string ModuleBesideMe() {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return {};
    self[length] = '\0';
    return (std::filesystem::path(self).parent_path() / "libreplaypane.so").string();
}

struct Best {
    double ms = std::numeric_limits<double>::max();
    void Take(double sample) { ms = std::min(ms, sample); }
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget hiddenWindow;
    const Options options = ParseOptions(argc, argv);
    bool correct = true;

    const std::filesystem::path tempRoot = std::filesystem::temp_directory_path() / "scan-bench-XXXXXX";
    std::string root = tempRoot.string();
    if (mkdtemp(root.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    std::printf("building a day folder of %d stills...\n", options.stills);
    const std::string folder = MakeDayFolder(root, options.stills);

    // The module, created the way a host creates it, but straight from its file: no registration needed.
    std::shared_ptr<platform::automation::Object> control;
    const std::string modulePath = ModuleBesideMe();
    std::shared_ptr<platform::automation::Module> module;
    if (std::filesystem::exists(modulePath)) module = platform::automation::Module::Load(modulePath);
    if (module) module->CreateInstance(replaypane::kControlClassId, &control);
    if (control) control->CreateView(&hiddenWindow);
    platform::automation::Dispatch* members = control ? control->GetDispatch() : nullptr;
    if (members != nullptr) {
        members->PutProperty(contract::dispid::HistoryDir, platform::automation::Variant::FromText(root));
        members->PutProperty(contract::dispid::UseFilename, platform::automation::Variant::FromBool(true));
        members->PutProperty(contract::dispid::Date, platform::automation::Variant::FromInt16(kDay));
    } else {
        std::printf("control module not found beside this program: timing the panel directly only\n");
    }

    SilentEvents events;
    replaypane::PlaybackPanel panel(events);
    panel.SetHistoryDir(root);
    panel.SetUseFilename(true);
    panel.SetDate(kDay);

    const auto scanViaModule = [&] {
        members->CallMethod(contract::dispid::StartImageLoad);
        while (members->CallMethod(contract::dispid::ImageLoadPass).value.Boolean()) {}
        members->CallMethod(contract::dispid::FinishImageLoad);
    };
    double finishMs = 0;  // of the last direct scan: closing it orders the stills that came out of order
    const auto scanDirectly = [&] {
        panel.StartImageLoad();
        while (panel.ImageLoadPass()) {}
        finishMs = Milliseconds([&] { panel.FinishImageLoad(); });
    };

    // The headline is a first scan after Clear, what a new viewer pays: the catalogue grows its memory from
    // nothing. A rescan reuses that memory (each scan empties the day list but keeps its entries' memory)
    // and is shown apart. The first of the first scans also gives the heap the catalogue holds.
    size_t moduleHeap = 0;
    scanDirectly();

    Best plain, firstScan, viaModule, direct, finish;
    for (int run = 0; run < options.runs; ++run) {
        int listed = 0;
        plain.Take(Milliseconds([&] { PlainRead(folder, &listed); }));
        correct = correct && listed == options.stills;

        if (members != nullptr) {
            members->CallMethod(contract::dispid::Clear);
            const size_t before = HeapInUse();
            firstScan.Take(Milliseconds(scanViaModule));
            if (run == 0) moduleHeap = HeapInUse() - before;
            correct = correct && members->GetProperty(contract::dispid::Images).value.Int32() == options.stills;
            viaModule.Take(Milliseconds(scanViaModule));
            correct = correct && members->GetProperty(contract::dispid::Images).value.Int32() == options.stills;
        }

        direct.Take(Milliseconds(scanDirectly));
        finish.Take(finishMs);
        correct = correct && panel.Images() == options.stills && panel.GetCatalogue().Count() == size_t(options.stills);
    }

    const double stills = options.stills;
    std::printf("stills in the day folder:                      %d (best of %d runs each)\n", options.stills,
                options.runs);
    std::printf("reference, plain directory read + name parse:  %8.2f ms\n", plain.ms);
    if (members != nullptr) {
        std::printf("first scan after Clear, module by dispatch id: %8.2f ms   ratio %.2fx (target <= 1.5x)\n",
                    firstScan.ms, firstScan.ms / plain.ms);
        std::printf("rescan, module by dispatch id (memory kept):   %8.2f ms   ratio %.2fx\n", viaModule.ms,
                    viaModule.ms / plain.ms);
    }
    std::printf("rescan, PlaybackPanel directly:                %8.2f ms   ratio %.2fx\n", direct.ms,
                direct.ms / plain.ms);
    std::printf("  of which FinishImageLoad (ordering):         %8.2f ms\n", finish.ms);
    std::printf(
        "catalogue memory per still:                    %8.1f bytes (entry %zu bytes; pool + index "
        "tables %zu bytes)\n",
        panel.GetCatalogue().DayListBytes() / stills, sizeof(replaypane::FrameEntry),
        panel.GetCatalogue().DayListBytes());
    if (members != nullptr)
        std::printf("heap the module's catalogue holds per still:   %8.1f bytes (measured by the allocator)\n",
                    moduleHeap / stills);

    control.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (!correct) std::printf("WRONG RESULT: a scan did not catalogue every still\n");
    return correct ? 0 : 1;
}
