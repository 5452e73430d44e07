// Text splitting and number reading for the game's data files.
#pragma once

#include <string>
#include <vector>

// Splits `s` at each `separator`. Consecutive separators give empty pieces, a separator at
// the very end gives no empty last piece, and an empty text gives no pieces at all: the
// same pieces a line-by-line stream read with that delimiter would give.
std::vector<std::string> split(const std::string& s, char separator);

// `split`, then each piece read like atoi (leading white space, optional sign, digits up to
// the first other character, 0 without digits). Values beyond the 32-bit range saturate
// instead of overflowing, so a corrupt file cannot trigger undefined behaviour.
std::vector<int> split_int(const std::string& s, char separator);

// The atoi-like conversion used by `split_int`.
int leadingInt(const std::string& piece);
