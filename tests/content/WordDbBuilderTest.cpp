// The word database builder: clue rules, filtering and the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tools/worddb/ClueRules.h"
#include "tools/worddb/WordDbBuilder.h"
#include "tools/worddb/WordNetReader.h"

namespace {

using worddb::Lemma;
using worddb::Sense;

TEST(ClueRules, FindsAnswersHiddenInClues) {
    struct Case {
        const char* clue;
        const char* answer;
        bool leaks;
    };
    const Case cases[] = {
        {"A young dog", "DOG", true},
        {"Dogs kept as pets", "DOG", true},
        {"Make an addition (to)", "ADD", true},
        {"An adult person who is male (as opposed to a woman)", "MAN", true},
        {"A small doghouse", "HOUSE", true},
        {"Make sharp or sharper", "SHARPEN", true},
        {"Someone who runs", "RUNNER", true},
        {"The act of baking", "BAKE", true},
        {"Feeling obedience", "OBEDIENT", true},
        // The list checker's rule: the answer's letters inside any word, and a shared start
        // of four letters when one of the two words is short.
        {"The sense organ for hearing", "EAR", true},
        {"Bestow glory upon", "GLORIFY", true},
        {"Someone who writes plays", "PLAYWRIGHT", true},
        {"Specs, eyeglasses", "SPECTACLES", true},
        // The answer is a clue word with a prefix.
        {"Not known", "UNKNOWN", true},
        {"Appear again", "REAPPEAR", true},
        {"Fail to notice", "OVERLOOK", false},
        {"Cancel, do away with", "UNDO", false},  // "un" would leave too little
        {"A member of the genus Canis", "DOG", false},
        {"The sense organ", "EAR", false},
        {"A room for sleeping", "BEDROOM", false},  // a part of a compound may clue it
        {"Glossy paint", "GLORIFY", false},
        {"A domesticated feline", "CAT", true},
        {"A feline kept as a pet", "CAT", false},
        {"A vessel with a wide mouth", "JAR", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worddb::clueLeaksAnswer(c.clue, c.answer), c.leaks)
            << c.clue << " / " << c.answer;
    }
}

TEST(ClueRules, CutsAClueShortBeforeItsGiveawayOnlyWhereAPhraseEnds) {
    struct Case {
        const char* clue;
        const char* answer;
        bool noun;
        const char* cut;
    };
    const Case cases[] = {
        {"A book with blank pages for recording notes or memoranda", "NOTEBOOK", true,
         "A book with blank pages"},
        {"A small sphere of camphor or naphthalene used to keep moths away", "MOTHBALL", true,
         "A small sphere of camphor or naphthalene"},
        {"Marked by excessive self-indulgence and moral decay", "DECADENT", false,
         "Marked by excessive self-indulgence"},
        {"A cgs unit of work or energy", "ERG", true, "A cgs unit of work"},
        // Clause cuts are for noun phrases only.
        {"A book with blank pages for recording notes", "NOTEBOOK", false, ""},
        // No cut before the first word, half a chain, a dangling word, a participle, an
        // adjective, a lone head noun or a relative clause without its object.
        {"Myths collectively", "MYTHOLOGY", true, ""},
        {"Having or deserving or conferring glory", "GLORIOUS", false, ""},
        {"Of or relating to or characterized by facts", "FACTUAL", false, ""},
        {"Distance measured in miles", "MILEAGE", true, ""},
        {"A person active in party politics", "POLITICO", true, ""},
        {"A person who makes or repairs shoes", "SHOEMAKER", true, ""},
        {"The quantity that a cap will hold", "CAPFUL", true, ""},
        {"An intermission between the first and second half", "HALFTIME", true, ""},
        {"Made or consisting of (entirely or in part) wood", "WOODEN", false, ""},
        {"A singer whose voice lies in the alto range", "ALTO", true, ""},
        // An "or" far before the giveaway joins words the clue needs.
        {"Exert oneself by doing mental or physical work for a purpose", "WORK", false, ""},
        // A clean clue is left as it is.
        {"A feline kept as a pet", "CAT", true, "A feline kept as a pet"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(worddb::clueCutBeforeLeak(c.clue, c.answer, c.noun), c.cut) << c.clue;
    }
}

TEST(ClueRules, TakesTheFirstDefinitionOfAGloss) {
    const std::map<std::string, std::string> cases = {
        {"a member of the genus Canis; occurs in many breeds; \"the dog barked\"",
         "A member of the genus Canis"},
        {"(botany) a plant part (especially; in ferns); \"x\"",
         "(botany) a plant part (especially; in ferns)"},
        {"move fast by using one's feet, \"don't run\"", "Move fast by using one's feet"},
        {"`quoted' thing", "'quoted' thing"},
        {"\"only an example\"", ""},
        {"", ""},
    };
    for (const auto& [gloss, clue] : cases) EXPECT_EQ(worddb::clueFromGloss(gloss), clue) << gloss;
}

TEST(ClueRules, RecognisesLabelsOfOffensiveAndSlangSenses) {
    EXPECT_TRUE(worddb::glossMarksOffensive("(ethnic slur) an offensive term for a person"));
    EXPECT_TRUE(worddb::glossMarksOffensive("vulgar slang for a body part"));
    EXPECT_TRUE(worddb::glossMarksOffensive("a DISPARAGING name"));
    EXPECT_FALSE(worddb::glossMarksOffensive("a domesticated feline"));
    EXPECT_TRUE(worddb::glossMarksSlang("British slang for a look"));
    EXPECT_FALSE(worddb::glossMarksSlang("a small vessel for travel on water"));
}

Sense sense(const char* gloss, bool lower = true) {
    Sense s;
    s.gloss = gloss;
    s.writtenLower = lower;
    return s;
}

Lemma lemma(const std::string& word, std::vector<Sense> senses, int tagged = 0) {
    Lemma l;
    l.word = word;
    l.senses = std::move(senses);
    l.taggedCount = tagged;
    return l;
}

std::map<std::string, Lemma> sampleLemmas() {
    std::map<std::string, Lemma> lemmas;
    auto add = [&](Lemma l) { lemmas[l.word] = std::move(l); };
    add(lemma("boat", {sense("a small vessel for travel on water")}, 40));
    add(lemma("cat", {sense("a feline kept as a pet")}, 90));
    add(lemma("paris", {sense("the capital of France", false)}));  // only "Paris"
    Sense instance = sense("a famous scientist");
    instance.isInstance = true;
    add(lemma("curie", {instance}));
    add(lemma("jerk", {sense("a sudden pull"), sense("an offensive term for a foolish person")}));
    Sense obscene = sense("sexual sense");
    obscene.offensiveUsage = true;
    add(lemma("romp", {sense("play boisterously"), obscene}));
    add(lemma("crap", {sense("a game of dice")}));  // on the block list
    add(lemma("dogs", {sense("several dogs")}));    // every clue gives it away
    Sense slang = sense("slang for a jail");
    add(lemma("clink", {slang, sense("a short light metallic sound")}));
    add(lemma("ice_age", {sense("a cold period")}));
    add(lemma("tv", {sense("a receiver")}));
    add(lemma("mph", {sense("miles per hour")}));
    add(lemma("marvellously", {sense("in a marvellous way")}));
    return lemmas;
}

TEST(WordDbBuilder, KeepsCommonCleanWordsWithCluesThatHideThem) {
    worddb::WordDbBuilder builder;
    builder.setBlocklist({"crap"});
    const std::vector<worddb::WordEntry> entries = builder.build(sampleLemmas());
    std::map<std::string, std::string> clues;
    std::vector<std::string> order;
    for (const auto& entry : entries) {
        clues[entry.answer] = entry.clue;
        order.push_back(entry.answer);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"CAT", "BOAT", "CLINK"}));  // common first
    EXPECT_EQ(clues["CLINK"], "A short light metallic sound");             // not the slang one
    EXPECT_EQ(builder.counts().offensive, 3);                              // JERK, ROMP, CRAP
    EXPECT_EQ(builder.counts().properOnly, 2);                             // PARIS, CURIE
    EXPECT_EQ(builder.counts().noCleanClue, 1);                            // DOGS
    EXPECT_EQ(builder.counts().badShape, 4);  // ice_age, tv, mph, marvellously
}

TEST(WordDbBuilder, RanksByWordListTierAndKeepsSpecialistAndRareWordsOffTheStages) {
    constexpr int kAnimal = 5;
    constexpr int kPlant = 20;
    std::map<std::string, Lemma> lemmas;
    std::map<std::string, int> tiers;
    struct Case {
        const char* word;
        int tier;
        int tagged;
        int lexFile;
        bool topic;
        const char* gloss;
    };
    const Case cases[] = {
        {"sofa", worddb::kTierStandard, 900, 6, false, "an upholstered seat for more than one"},
        {"boat", worddb::kTierSmall, 40, 6, false, "a small vessel for travel on water"},
        {"cat", worddb::kTierSmall, 90, kAnimal, false, "a feline kept as a pet"},
        {"oak", worddb::kTierSmall, 30, kPlant, false, "a deciduous tree of the genus Quercus"},
        {"dog", worddb::kTierSmall, 20, kAnimal, false,
         "a member of the genus Canis (probably descended from the common wolf) that has been "
         "domesticated by man since prehistoric times"},
        {"quango", worddb::kTierLarge, 800, 14, false, "a quasi nongovernmental organization"},
        {"mapinguari", 0, 700, kAnimal, false, "supposed human-sized sloth-like creature"},
        {"metoprolol", worddb::kTierSmall, 600, 6, false,
         "beta blocker (trade name Lopressor) used in treating hypertension"},
        {"scablands", worddb::kTierStandard, 500, 17, true, "flat elevated land with poor soil"},
        {"fern", worddb::kTierStandard, 400, kPlant, false, "any of numerous flowerless plants"},
        {"rotifer", worddb::kTierStandard, 300, kAnimal, false,
         "minute aquatic multicellular "
         "organisms"},
    };
    for (const Case& c : cases) {
        Sense s = sense(c.gloss);
        s.lexFile = c.lexFile;
        s.inTopicDomain = c.topic;
        lemmas[c.word] = lemma(c.word, {s}, c.tagged);
        if (c.tier != 0) tiers[c.word] = c.tier;
    }
    // A word whose first sense is a field term is clued by its everyday sense.
    Sense computing = sense("a hand-operated electronic device that controls a cursor");
    computing.inTopicDomain = true;
    Sense rodent = sense("any of numerous small rodents with pointed snouts");
    rodent.lexFile = kAnimal;
    lemmas["mouse"] = lemma("mouse", {computing, rodent}, 10);
    tiers["mouse"] = worddb::kTierSmall;

    worddb::WordDbBuilder builder;
    builder.setFrequencyTiers(tiers);
    const std::vector<worddb::WordEntry> entries = builder.build(lemmas);
    std::vector<std::string> onStage, offStage;
    std::map<std::string, std::string> clues;
    for (const auto& entry : entries) {
        (entry.onStage ? onStage : offStage).push_back(entry.answer);
        clues[entry.answer] = entry.clue;
    }
    // The small list first, each tier by corpus frequency; SOFA's count does not lift it.
    EXPECT_EQ(onStage, (std::vector<std::string>{"CAT", "BOAT", "OAK", "DOG", "MOUSE", "SOFA"}));
    // Every stage word comes before every other, so the stage builder's order holds only them.
    EXPECT_EQ(offStage, (std::vector<std::string>{"METOPROLOL", "SCABLANDS", "FERN", "ROTIFER",
                                                  "QUANGO", "MAPINGUARI"}));
    ASSERT_EQ(entries.size(), onStage.size() + offStage.size());
    for (size_t i = 0; i < onStage.size(); ++i) EXPECT_TRUE(entries[i].onStage) << i;
    EXPECT_EQ(clues["MOUSE"], "Any of numerous small rodents with pointed snouts");
    // A long gloss loses its aside in brackets.
    EXPECT_EQ(clues["DOG"],
              "A member of the genus Canis that has been domesticated by man since prehistoric "
              "times");
    EXPECT_EQ(builder.counts().onStage, 6);
    // MAPINGUARI is an animal outside the small list before it is a word in no list.
    EXPECT_EQ(builder.counts().specialist, 5);      // + METOPROLOL, FERN, ROTIFER, SCABLANDS
    EXPECT_EQ(builder.counts().rareOrUnlisted, 1);  // QUANGO
}

TEST(WordDbBuilder, CluesALongGlossWithTwoKnownSynonymsThatHideTheWord) {
    const std::map<std::string, int> tiers = {
        {"repair", 1}, {"mend", 1},      {"grey", 1},      {"ash", 1},  {"silver", 1},
        {"slate", 2},  {"most", 1},      {"nearly", 1},    {"beta", 1}, {"blocker", 2},
        {"bent", 1},   {"virtually", 2}, {"crookback", 3},
    };
    struct Case {
        const char* word;
        std::vector<std::string> synonyms;
        const char* clue;
    };
    const Case cases[] = {
        {"fix", {"repair", "mend", "sort out"}, "Repair, mend"},
        // Spelling variants and pieces of the word give it away.
        {"gray", {"grey", "ash grey", "silver", "slate"}, "Silver, slate"},
        {"almost", {"most", "nearly", "virtually"}, "Nearly, virtually"},
        // A capital is a trade name; a synonym rarer than the stage tiers explains nothing.
        {"metoprolol", {"Lopressor", "beta blocker"}, ""},
        {"hunchback", {"crookback", "bent"}, ""},
        {"lone", {}, ""},
    };
    for (const Case& c : cases) {
        Sense s = sense("a gloss");
        s.synonyms = c.synonyms;
        EXPECT_EQ(worddb::synonymClue(s, c.word, tiers), c.clue) << c.word;
    }
    // Within a build, the synonyms replace a gloss only when it is long.
    std::map<std::string, Lemma> lemmas;
    Sense longGloss = sense(
        "restore by replacing a part or putting together what is torn or broken and working again");
    longGloss.synonyms = {"repair", "mend"};
    lemmas["fix"] = lemma("fix", {longGloss});
    Sense shortGloss = sense("a grey colour");
    shortGloss.synonyms = {"silver", "slate"};
    lemmas["gray"] = lemma("gray", {shortGloss});
    worddb::WordDbBuilder builder;
    builder.setFrequencyTiers(tiers);
    std::map<std::string, std::string> clues;
    for (const auto& entry : builder.build(lemmas)) clues[entry.answer] = entry.clue;
    EXPECT_EQ(clues["FIX"], "Repair, mend");
    EXPECT_EQ(clues["GRAY"], "A grey colour");
    EXPECT_EQ(builder.counts().synonymClues, 1);
}

TEST(WordDbBuilder, MendsAGiveawayWithinItsSenseBeforeTakingARarerOne) {
    const std::map<std::string, int> tiers = {{"bill", 1},   {"notice", 1}, {"poster", 1},
                                              {"laud", 2},   {"extol", 2},  {"placard", 2},
                                              {"glorify", 2}};
    std::map<std::string, Lemma> lemmas;
    auto add = [&](const std::string& word, std::vector<Sense> senses) {
        lemmas[word] = lemma(word, std::move(senses));
    };
    Sense book = sense("a book with blank pages for recording notes or memoranda");
    Sense computer = sense("a small compact portable computer");
    add("notebook", {book, computer});
    // No cut ends on a whole phrase ("A sign posted"): the sense's synonyms clue it.
    Sense placard = sense("a sign posted in a public place as an advertisement");
    placard.synonyms = {"bill", "notice", "poster"};
    add("placard", {placard});
    Sense glorify = sense("bestow glory upon");
    glorify.pos = 'v';
    glorify.synonyms = {"laud", "extol"};
    add("glorify", {glorify});
    // The trailing aside gives it away; without it the first sense is clean.
    add("man", {sense("an adult person who is male (as opposed to a woman)"),
                sense("someone who serves in the armed forces")});
    // Only a later sense is clean.
    Sense music = sense("a composition of verses that are sung");
    add("song", {sense("a short musical song"), music});
    // A bare phrase cut from a rarer sense would mislead: the word is left out rather than
    // clued "A personified abstraction".
    add("teacher", {sense("a person whose occupation is teaching"),
                    sense("a personified abstraction that teaches")});
    // A trailing aside that gives the word away goes, unless the rest stops short.
    add("strum",
        {sense("sound the strings of (a string instrument)"), sense("play lightly on a guitar")});
    // No sense gives a clean clue: the word is left out.
    add("pianist", {sense("a person who plays the piano")});

    worddb::WordDbBuilder builder;
    builder.setFrequencyTiers(tiers);
    std::map<std::string, std::string> clues;
    for (const auto& entry : builder.build(lemmas)) {
        clues[entry.answer] = entry.clue;
        EXPECT_FALSE(worddb::clueLeaksAnswer(entry.clue, entry.answer)) << entry.clue;
    }
    EXPECT_EQ(clues["NOTEBOOK"], "A book with blank pages");
    EXPECT_EQ(clues["PLACARD"], "Bill, notice");
    EXPECT_EQ(clues["GLORIFY"], "Laud, extol");
    EXPECT_EQ(clues["MAN"], "An adult person who is male");
    EXPECT_EQ(clues["SONG"], "A composition of verses that are sung");
    EXPECT_EQ(clues["STRUM"], "Play lightly on a guitar");
    EXPECT_EQ(clues.count("PIANIST"), 0u);
    EXPECT_EQ(clues.count("TEACHER"), 0u);
    EXPECT_EQ(builder.counts().noCleanClue, 2);
    EXPECT_EQ(builder.counts().synonymClues, 2);
}

TEST(WordDbBuilder, KeepsEveryKeyAcrossRebuilds) {
    worddb::WordDbBuilder first;
    const auto before = first.build(sampleLemmas());
    // A word that was in the last build but is not any more still holds its key.
    std::map<std::string, int> registry = first.keyRegistry();
    registry["OLDWORD"] = 50;
    std::map<std::string, Lemma> lemmas = sampleLemmas();
    lemmas["apple"] = lemma("apple", {sense("fruit with red or yellow or green skin")}, 500);
    worddb::WordDbBuilder second;
    second.setKeyRegistry(registry);
    const auto after = second.build(lemmas);
    std::map<std::string, int> keyOf;
    for (const auto& entry : after) keyOf[entry.answer] = entry.key;
    for (const auto& entry : before) EXPECT_EQ(keyOf[entry.answer], entry.key) << entry.answer;
    EXPECT_EQ(keyOf["APPLE"], 51);
    EXPECT_EQ(second.keyRegistry().at("OLDWORD"), 50);
}

TEST(WordDbBuilder, WritesTheDatabaseAndALetterPoolEndingInACommaAndLineBreak) {
    std::vector<worddb::WordEntry> entries(2);
    entries[0] = {"EEL", "A \"long\" fish\\", "noun", 0, 1, worddb::kTierSmall, true, 7};
    entries[1] = {"ZOO", "Animals on show", "noun", 0, 1, 0, false, 9};
    const std::string json = worddb::databaseJson(entries);
    EXPECT_NE(json.find("\"textlenlist\": [3]"), std::string::npos);
    EXPECT_NE(json.find("\"textlencntlist\": [2]"), std::string::npos);
    EXPECT_NE(
        json.find(R"({"i": 0, "q": "A \"long\" fish\\", "a": "noun", "c": "EEL", "p": 7, "s": 1})"),
        std::string::npos);
    EXPECT_NE(json.find(R"("c": "ZOO", "p": 9, "s": 0})"), std::string::npos);
    const std::string pool = worddb::letterPoolCsv(entries, 12);
    ASSERT_GE(pool.size(), 2u);
    EXPECT_EQ(pool.substr(pool.size() - 2), ",\n");
    // E and O are 2 of 6 letters each: 4 of 12 entries; every other letter at least once.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'E'), 4 + 1);  // + the spare last entry
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'O'), 4);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 'Q'), 1);
}

}  // namespace
