/*
 * Holds the one shared set of flags; reset overwrites it in place, so references from get stay
 * valid.
 */
#include "services/PlayNotices.h"

namespace {
PlayNotices notices;
}

PlayNotices& PlayNotices::get() {
    return notices;
}

void PlayNotices::reset() {
    notices = PlayNotices();
}
