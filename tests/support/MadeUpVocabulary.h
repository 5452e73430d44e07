// Made-up stage-builder vocabularies: distinct words over a small alphabet, from a seed.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/stagegen/Vocabulary.h"

namespace testsupport {

// `count` distinct words of 3 to 3 + `lengthSpread` - 1 letters drawn from `letters` by a
// fixed linear congruential sequence started at `seed`; the same arguments always give the
// same list. Word i gets key i + 1 and rank i. A small alphabet makes words cross often.
inline std::vector<stagegen::VocabWord> madeUpVocabulary(size_t count, const std::string& letters,
                                                         uint32_t lengthSpread, uint32_t seed) {
    std::vector<stagegen::VocabWord> words;
    uint32_t state = seed;
    std::set<std::string> seen;
    while (words.size() < count) {
        state = state * 1103515245u + 12345u;
        const size_t length = 3 + (state >> 16) % lengthSpread;
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            text += letters[(state >> 16) % letters.size()];
        }
        if (!seen.insert(text).second) continue;
        const int index = static_cast<int>(words.size());
        words.push_back({text, index + 1, index});
    }
    return words;
}

}  // namespace testsupport
