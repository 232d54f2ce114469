// Any four error bytes through the decoders of every module, in every language.
#include <cstddef>
#include <cstdint>

#include "link/deviceerr.h"
#include "multilang/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < DEVICE_ERROR_BYTES + 1) {
        return 0;
    }
    setCurrentLanguage(data[DEVICE_ERROR_BYTES] % (LANGUAGE_COUNT + 1));
    CLPGDeviceErr decoders;
    decoders.buildDecoders();
    deviceErrors_t bytes{};
    for (size_t i = 0; i < DEVICE_ERROR_BYTES; ++i) {
        bytes[i] = data[i];
    }
    decoders.decodeErrors(bytes);
    return 0;
}
