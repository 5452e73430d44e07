// SoakSize: the quick size of a soak test in `make test`, the full one under `make soak`.
#pragma once

#include <cstdlib>
#include <cstring>

namespace lgsoak {

// `quick` normally; `full` when LG_SOAK=1 (set by `make soak`).
inline int scaled(int quick, int full) {
    const char* soak = std::getenv("LG_SOAK");
    return soak && std::strcmp(soak, "1") == 0 ? full : quick;
}

}  // namespace lgsoak
