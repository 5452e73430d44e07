// Where lines of drawn text may break, on top of the UTF-8 codec of the core.
#pragma once

#include "engine/core/Utf8.h"

namespace lge {

// Scripts written without spaces between words: a line may break before or after any of
// their characters. Also drawn a full em wide.
bool isWideCodePoint(char32_t codePoint);
bool isBreakingSpace(char32_t codePoint);

}  // namespace lge
