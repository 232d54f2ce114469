// Any file as a settings file: reading, the missing-line report and the value check.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/settingsfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The temporary file is made once per process and rewritten for each input; only its name is
    // kept, so the descriptor is closed at once.
    static const std::string path = [] {
        char pattern[] = "/tmp/orven-fuzz-settings-XXXXXX";
        const int fd = ::mkstemp(pattern);
        ::close(fd);
        return std::string(pattern);
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    // An input that cannot be written is skipped rather than reported.
    if (file == nullptr) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    CSettingsFile settings;
    if (settings.open(path, false)) {
        settings_t record;
        settings.readRecord(record);
        settings.missingLine();
        settings.checkValues();
    }
    return 0;
}
