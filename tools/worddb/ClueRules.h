// Clue rules: turning WordNet glosses into clues and refusing bad ones.
#pragma once

#include <string>
#include <vector>

namespace worddb {

// The first definition of a WordNet gloss, without the quoted examples that follow it, with
// the first letter raised ("a young dog; \"...\"" -> "A young dog"). Empty when the gloss has
// no definition text.
std::string clueFromGloss(const std::string& gloss);

// The word with its most common English endings taken off (plural, past, -ing, -er, -ly,
// -ness ...), a final silent e dropped and a doubled last consonant undone, so "running",
// "runner" and "run" share one root. Lower case in, lower case out.
std::string rootOf(const std::string& word);

// True when the clue gives the answer away: it holds the answer itself, a word with the
// same root, the answer inside a longer word ("house" in "doghouse"), or the answer as the
// start of a longer word with an ordinary ending ("bake" in "baker"). Case-insensitive.
bool clueLeaksAnswer(const std::string& clue, const std::string& answer);

// True when a gloss labels its sense as offensive, vulgar, obscene, a slur or disparaging.
bool glossMarksOffensive(const std::string& gloss);
// True when a gloss calls its sense slang (kept as a word, but not used as its clue).
bool glossMarksSlang(const std::string& gloss);

// Lower-case words of a text, split at everything that is not a letter.
std::vector<std::string> lowerWords(const std::string& text);

}  // namespace worddb
