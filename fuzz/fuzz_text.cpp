// The text layer's conversions: the first byte picks one, the rest is the
// field (or, for the edit-descriptor engine, a format and a value).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/edit_format.h"
#include "foundation/str_convert.h"
#include "support/fuzz_env.h"

// Uses the first byte to choose a conversion and passes it the remaining bytes as text. The
// results and the status are not checked, so text that does not convert also ends the run with 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrel;
    // Without a first byte there is nothing to choose by, and size - 1 would wrap round to a huge
    // length.
    if (size < 1) return 0;
    fuzz::fuzz_setup();
    const std::string_view fld = fuzz::as_text(data + 1, size - 1);
    int status = 0;
    // Remainders 0 to 10 have cases of their own and 11 goes to the default: a byte of 25 gives 1,
    // a byte of 23 gives 11.
    switch (data[0] % 12) {
        case 0: {
            std::int32_t v = 0;
            str_to_i4(fld, 0, v, status);
            break;
        }
        case 1: {
            std::int64_t v = 0;
            str_to_i8(fld, 0, v, status);
            break;
        }
        case 2: {
            float v = 0;
            str_to_r4(fld, 0.0f, v, status);
            break;
        }
        case 3: {
            double v = 0;
            str_to_r8(fld, 0.0, v, status);
            break;
        }
        case 4: {
            bool v = false;
            str_to_l4(fld, false, v, status);
            break;
        }
        case 5: {
            float v = 0;
            str_to_r4meters(fld, 1, 0.0f, v, status);
            break;
        }
        case 6: {
            float v = 0;
            str_to_r4azimuth(fld, 0.0f, v, status);
            break;
        }
        case 7: {
            double v = 0;
            str_to_r8line(fld, 0.0, v, status);
            break;
        }
        case 8: {
            double v = 0;
            str_to_r8time(fld, 0.0, v, status);
            break;
        }
        case 9: {
            int v = 0;
            str_to_julianday(fld, 0, v, status);
            break;
        }
        case 10: {
            std::int32_t v = 0;
            str_to_i4version(fld, 0, v, status);
            str_to_i4index(fld, v, status);
            break;
        }
        default: {
            // "format|value": the value read as a real, written with the format.
            const std::size_t bar = fld.find('|');
            double v = 0.0;
            // For "F8.2|3.5" the value text is "3.5" and the format "F8.2". With no bar the value
            // text is empty and the whole field becomes the format.
            str_to_r8(bar == std::string_view::npos ? std::string_view() : fld.substr(bar + 1), 1.0, v, status);
            const std::string_view format = fld.substr(0, bar);
            fortran_format(format, v);
            fortran_format(format, static_cast<float>(v));
            // A value beyond 9.0E18 either way is replaced by 0: 1.0E19 exceeds the int64 limit
            // near 9.22E18, and that cast would be undefined.
            fortran_format(format, static_cast<std::int64_t>(v > 9.0E18 || v < -9.0E18 ? 0.0 : v));
            break;
        }
    }
    return 0;
}
