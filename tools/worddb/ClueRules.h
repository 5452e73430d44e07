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
// same root, the answer inside a longer word ("house" in "doghouse", "ear" in "hearing"), a
// piece of the answer's start ("sharp" for "sharpen") or a word with the same stem ("glory"
// for "glorify", "obedience" for "obedient"). The answer without a prefix that makes a new
// word of an old one counts as the answer ("Not known" for UNKNOWN, "Appear again" for
// REAPPEAR); a part of a compound does not ("room" for BEDROOM). Case-insensitive. The list
// checker (tools/lexicon) applies the same rule to English, and this one includes it.
bool clueLeaksAnswer(const std::string& clue, const std::string& answer);

// The clue cut short before the words that give the answer away, or "" when no clean cut
// keeps a phrase of two words or more. Cuts fall before an "or"/"and" that joins the giving
// word to the rest ("Marked by excessive self-indulgence and moral decay" -> "Marked by
// excessive self-indulgence" for DECADENT) and, when `nounPhrase` is set, before a word that
// opens a qualifying clause ("A book with blank pages for recording notes" -> "A book with
// blank pages" for NOTEBOOK). The cut nearest the giving word that leaves no dangling word
// ("of", "the", "used" ...) and no half of a chain ("Having or deserving") wins.
std::string clueCutBeforeLeak(const std::string& clue, const std::string& answer, bool nounPhrase);

// False when the text stops on a word that cannot end a phrase ("of", "around", "the"):
// what followed it was cut off.
bool endsOnWholePhrase(const std::string& text);

// The number of words of a text that carry meaning of their own (not "a", "of", "who" ...).
size_t meaningfulWords(const std::string& text);

// True when a gloss labels its sense as offensive, vulgar, obscene, a slur or disparaging.
bool glossMarksOffensive(const std::string& gloss);
// True when a gloss calls its sense slang (kept as a word, but not used as its clue).
bool glossMarksSlang(const std::string& gloss);

// Lower-case words of a text, split at everything that is not a letter.
std::vector<std::string> lowerWords(const std::string& text);

}  // namespace worddb
