// Big-endian helpers of the packed stage form.
#pragma once

// Big-endian helpers of the packed stage form: most significant byte (or bit) first.

// Value of the `n` bytes at `p`, the last byte least significant; 0 when `n` is 0. Bytes
// beyond the fourth shift the earlier ones out (32-bit wrap-around).
int bytesToInt(const unsigned char* p, unsigned n);
// Writes the low `len` bytes of `v` to `p`, most significant first (sign-extended past 4).
void intToByte(int v, unsigned char* p, int len);

// 32 characters '0'/'1', most significant bit first. The text lives in a static buffer that
// the next call of either function overwrites.
const char* intToBinary(int v);
const char* uintToBinary(unsigned v);
// Inverse of the above: every character adds one bit (its code minus '0'), first is highest.
int binaryToInt(const char* s);
unsigned binaryToUint(const char* s);
