#pragma once
// Temporary files for the test binaries and the fuzz targets alike, which
// need no GoogleTest for it.

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testsupport {

// The path of a new empty file under TMPDIR (/tmp when it is unset or
// empty), its name `prefix` and six random characters; "" when none can be
// made. The caller removes it.
inline std::string newTemporaryPath(const std::string& prefix) {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern =
        std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + prefix + "XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        return "";
    }
    close(fd);
    return pattern;
}

}  // namespace testsupport
