// The packaged files: every name the game can ask for exists under assets/, and the fonts,
// skeletons, sprite sheet, pictures and sounds are what the scenes expect of them.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageHeader.h"
#include "engine/platform/SpriteFrameCache.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/SkeletonData.h"

namespace {

namespace fs = std::filesystem;

// LG_SOURCE_DIR comes from the build. kAssets is built from this string, so the order of the two
// definitions matters.
const std::string kRepo = LG_SOURCE_DIR;
const std::string kAssets = kRepo + "/assets/";

// Binary mode keeps the bytes as they are, which the picture and sound parsers need. A missing
// file gives an empty string rather than an error; callers notice when the parse fails.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A folder of that name does not count.
bool exists(const std::string& name) {
    return fs::is_regular_file(kAssets + name);
}

// One name to a line; blank lines and lines starting with '#' are skipped. A missing manifest
// gives an empty list, which is why the tests check how many names they got.
std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::istringstream in(readFile(kRepo + "/content/asset-manifest.txt"));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.push_back(line);
    return names;
}

// False when the file is missing, as its empty content does not parse as a picture.
bool readHeader(const std::string& name, lge::ImageHeader& header) {
    const std::string bytes = readFile(kAssets + name);
    return lge::ImageHeader::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   header);
}

// ---- names the code asks for ---------------------------------------------------------------

// Files the game writes in its own folder rather than reads from the package.
const std::set<std::string> kWritableFiles = {"data.json", "ingame.json", "UserSettings.json"};

// Formats whose pieces are not in the literal itself, with what they become.
const std::map<std::string, std::vector<std::string>> kKnownPatterns = {
    // The badge of installed games: "%s_%d.webp" with "moregame/gotit" and 1 or 2.
    {"%s_%d.webp", {"moregame/gotit_1.webp", "moregame/gotit_2.webp"}},
    // Word databases: English is the one every other language falls back to.
    {"stage/db_%s.json", {"stage/db_en.json"}},
};

// The order counts: expand() keeps it, and tests pick the Japanese and Korean variants by index 1
// and 2.
const std::vector<std::string> kPictureLanguages = {"en", "ja", "ko"};

// expand() fills one list and leaves the other empty, so a caller can go through both without
// asking which rule applied.
struct Expanded {
    std::vector<std::string> all;  // each must exist
    std::vector<std::string> any;  // at least one must exist
};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

// The packaged names one literal of the code stands for.
Expanded expand(const std::string& literal) {
    // The rules are tried from the most special to the most general, and the first three return at
    // once: known patterns, then formats, then bare names. What is left is a plain path, which may
    // gain variants by language folder or by suffix.
    Expanded out;
    // Comes before the '%' rule, because these literals hold format marks too and would otherwise
    // be filled with languages and numbers that do not belong to them.
    const auto known = kKnownPatterns.find(literal);
    if (known != kKnownPatterns.end()) {
        out.all = known->second;
        return out;
    }
    if (literal.find('%') != std::string::npos) {
        // "%s" picks a picture language; a number picks one of a numbered set.
        std::vector<std::string> names{literal};
        // Each name becomes three, one for each picture language: "main/side/%s/slide_help.webp"
        // gives the en, ja and ko paths in that order.
        if (literal.find("%s") != std::string::npos) {
            std::vector<std::string> next;
            for (const std::string& lang : kPictureLanguages)
                for (const std::string& n : names) next.push_back(replaceAll(n, "%s", lang));
            names = next;
        }
        // Matches %d with an optional zero and width, such as "%02d".
        static const std::regex number("%0?[0-9]*d");
        std::smatch m;
        if (std::regex_search(literal, m, number)) {
            // How many files a numbered set has is not known here, so numbers 0 to 99 are offered
            // and one existing file is enough. Just the matched mark serves as the format: "%02d"
            // with 9 gives "09", which then replaces the mark in the name. With a language mark as
            // well, the list holds 3 * 100 names.
            for (const std::string& n : names)
                for (int k = 0; k < 100; ++k) {
                    char digits[16];
                    std::snprintf(digits, sizeof digits, m.str().c_str(), k);
                    out.any.push_back(std::regex_replace(n, number, digits));
                }
        } else {
            out.all = names;
        }
        return out;
    }
    // A bare name that does exist at the top of assets/ is not taken for a side panel picture and
    // falls through to the plain rule.
    if (literal.find('/') == std::string::npos && !exists(literal)) {
        // A bare name is joined to a language folder of the side panel.
        for (const std::string& lang : kPictureLanguages)
            out.all.push_back("main/side/" + lang + "/" + literal);
        return out;
    }
    // The literal itself comes first, so index 0 is the English name when variants follow.
    out.all.push_back(literal);
    if (literal.find("/en/") != std::string::npos) {
        for (const char* lang : {"ja", "ko"})
            out.all.push_back(replaceAll(literal, "/en/", std::string("/") + lang + "/"));
    }
    // The group keeps the extension: "main/main_img_title_en.webp" also asks for "_ja.webp" and
    // "_ko.webp". The '$' limits this to a language mark right before the extension.
    static const std::regex english("_en\\.(webp|png)$");
    if (std::regex_search(literal, english)) {
        for (const char* lang : {"ja", "ko"})
            out.all.push_back(
                std::regex_replace(literal, english, "_" + std::string(lang) + ".$1"));
    }
    return out;
}

// Reads the sources as plain text and collects quoted strings that look like asset names. It does
// not tell code from comments, so a quoted file name in a comment is collected too. The set drops
// repeats.
std::set<std::string> literalsOfTheCode() {
    // A quoted run on one line; a backslash takes the next character with it, so an escaped quote
    // does not end the literal.
    static const std::regex literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    // At least one character must stand before the extension, so a lone ".webp" used to put a name
    // together is not collected. '%' is allowed so that formats reach expand().
    static const std::regex assetName("^[A-Za-z0-9_/.%-]+\\.(webp|png|fnt|json|atlas|wav|plist)$");
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(kRepo + "/src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string text = readFile(entry.path().string());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal);
             it != std::sregex_iterator(); ++it) {
            const std::string s = (*it)[1].str();
            // Absolute paths and files the game writes itself are not part of the package.
            if (s.empty() || s[0] == '/' || kWritableFiles.count(s)) continue;
            if (std::regex_match(s, assetName)) found.insert(s);
        }
    }
    return found;
}

// Guards the rules the next test relies on: a rule that gave too few names would let a missing
// file go unnoticed.
TEST(AssetNames, TheExpansionRulesGiveTheLanguageVariants) {
    const Expanded folder = expand("main/side/en/slide_bgm_on.webp");
    EXPECT_EQ(folder.all, (std::vector<std::string>{"main/side/en/slide_bgm_on.webp",
                                                    "main/side/ja/slide_bgm_on.webp",
                                                    "main/side/ko/slide_bgm_on.webp"}));
    const Expanded suffix = expand("main/main_img_title_en.webp");
    ASSERT_EQ(suffix.all.size(), 3u);
    EXPECT_EQ(suffix.all[2], "main/main_img_title_ko.webp");
    EXPECT_EQ(expand("slide_help.webp").all.size(), 3u);
    EXPECT_EQ(expand("main/side/%s/slide_help.webp").all[1], "main/side/ja/slide_help.webp");
    const Expanded numbered = expand("main/shop/shop_gold%d.webp");
    EXPECT_TRUE(numbered.all.empty());
    // Numbering starts at 0, so the index equals the number in the name.
    EXPECT_EQ(numbered.any[5], "main/shop/shop_gold5.webp");
    EXPECT_EQ(expand("sound/snd_%02d.wav").any[9], "sound/snd_09.wav");
}

TEST(AssetNames, EveryFileTheCodeNamesIsPackaged) {
    const std::set<std::string> literals = literalsOfTheCode();
    ASSERT_FALSE(literals.empty()) << "no asset names found in src/: is LG_SOURCE_DIR right?";
    size_t checked = 0;
    for (const std::string& literal : literals) {
        const Expanded names = expand(literal);
        for (const std::string& name : names.all) {
            ++checked;
            EXPECT_TRUE(exists(name)) << name << " (from \"" << literal << "\" in src/)";
        }
        // A numbered set counts as one check, however many of its candidates exist.
        if (!names.any.empty()) {
            ++checked;
            EXPECT_TRUE(std::any_of(names.any.begin(), names.any.end(), exists))
                << "no file matches \"" << literal << "\"";
        }
    }
    std::printf("%zu names of the code, %zu files checked\n", literals.size(), checked);
}

TEST(AssetNames, EveryFileOfTheManifestIsPackaged) {
    const std::vector<std::string> names = manifest();
    // A lower bound, so that a missing or cut manifest cannot pass by having nothing to check.
    ASSERT_GT(names.size(), 150u);
    for (const std::string& name : names) EXPECT_TRUE(exists(name)) << name;
}

TEST(AssetNames, TheManifestHasTheLanguageSetsOfThePictures) {
    const std::vector<std::string> names = manifest();
    const std::set<std::string> listed(names.begin(), names.end());
    // Sixteen failure messages, one per interface language the failure popup knows.
    size_t failTexts = 0;
    for (const std::string& n : names)
        if (n.rfind("ingame/fail_text_", 0) == 0 && n.find("hintitem") == std::string::npos)
            ++failTexts;
    EXPECT_EQ(failTexts, 16u);
    // Thirteen pictures in three languages, 39 names. The spellings must match the file names
    // letter for letter.
    for (const char* side :
         {"slide_langauge", "slide_bgm_on", "slide_bgm_off", "slide_effect_on", "slide_effect_off",
          "slide_reward", "slide_leader", "slide_achieve", "slide_help", "slide_share",
          "slide_review", "slide_signin", "slide_signout"})
        for (const std::string& lang : kPictureLanguages)
            EXPECT_TRUE(listed.count("main/side/" + lang + "/" + side + ".webp"))
                << side << " " << lang;
    EXPECT_TRUE(listed.count("moregame/gotit_1.webp"));
    EXPECT_TRUE(listed.count("moregame/gotit_2.webp"));
}

// ---- pictures ------------------------------------------------------------------------------

// Every picture source has been rasterised at the size it declares.
TEST(Pictures, EachSourceIsBuiltAtItsDeclaredSize) {
    // Each entry is a source and its output separated by white space, so neither path may contain
    // a space. Reading stops at the first incomplete pair.
    std::istringstream outputs(readFile(kRepo + "/content/art/outputs.txt"));
    // Expects whole numbers, with height following width after a single space, within the opening
    // svg tag. A source written otherwise fails the ASSERT below.
    static const std::regex size("<svg[^>]*width=\"([0-9]+)\" height=\"([0-9]+)\"");
    size_t count = 0;
    for (std::string src, out; outputs >> src >> out;) {
        ++count;
        const std::string svg = readFile(kRepo + "/content/art/" + src);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, size)) << src;
        lge::ImageHeader header;
        ASSERT_TRUE(readHeader(out, header)) << out << " is missing or not a picture";
        // Names ending in ".png" must hold PNG data, anything else WebP, whatever the extension
        // says. The length is tested first because subtracting 4 from a shorter size would wrap
        // around.
        EXPECT_EQ(header.format, out.size() > 4 && out.substr(out.size() - 4) == ".png"
                                     ? lge::ImageHeader::Format::Png
                                     : lge::ImageHeader::Format::WebP)
            << out;
        EXPECT_EQ(header.width, static_cast<uint32_t>(std::stoi(m[1]))) << out;
        EXPECT_EQ(header.height, static_cast<uint32_t>(std::stoi(m[2]))) << out;
    }
    // Fails when the list could not be read, since the loop would then have checked nothing.
    EXPECT_GT(count, 190u);
}

// Each board size n has its own cell scale, and the scaled picture must fit a pitch of 720 / n.
// That division is in whole numbers, so 13 cells give 55 and not 55.4. The 13-cell board is the
// tightest: 55 / 0.77 allows 71 pixels, while the 10-cell board allows 72.
TEST(Pictures, BoardCellsFitTheCellPitchOfEveryBoardSize) {
    const std::pair<int, float> scales[] = {{10, 1.0f},  {11, 0.9f},  {12, 0.83f},
                                            {13, 0.77f}, {14, 0.71f}, {15, 0.66f}};
    for (const char* cell : {"ingame_emptybox", "ingame_questionbox", "ingame_correctbox",
                             "ingame_cursorbox_0", "ingame_cursorbox_1", "ingame_correctbox_cursor",
                             "ingame_questionpoint", "ingame_hint", "ingame_answerbox"}) {
        lge::ImageHeader header;
        ASSERT_TRUE(readHeader(std::string("ingame/") + cell + ".webp", header)) << cell;
        EXPECT_EQ(header.width, header.height) << cell;
        for (const auto& [n, scale] : scales)
            EXPECT_LE(static_cast<float>(header.width) * scale, static_cast<float>(720 / n))
                << cell << " on a board of " << n;
    }
    // Eight keys to a row at a pitch of 77, the hint and backspace buttons beside them.
    lge::ImageHeader key, hint;
    ASSERT_TRUE(readHeader("ingame/ingame_keyboard.webp", key));
    EXPECT_LE(key.width, 77u);
    EXPECT_LE(key.height, 77u);
    ASSERT_TRUE(readHeader("ingame/ingame_btn_item.webp", hint));
    // The keys take 8 * 77 = 616 of the 720, which leaves 104 for the button.
    EXPECT_LE(8 * 77 + hint.width, 720u);
}

// The language variants of one picture are drawn at one size, so the scenes lay out the same.
TEST(Pictures, LanguageVariantsShareTheirSize) {
    const std::vector<std::string> names = manifest();
    std::map<std::string, std::pair<uint32_t, uint32_t>> sizes;
    static const std::regex lang("(_en|_ja|_ko|/en/|/ja/|/ko/)");
    for (const std::string& n : names) {
        if (n.find(".webp") == std::string::npos || !std::regex_search(n, lang)) continue;
        lge::ImageHeader h;
        ASSERT_TRUE(readHeader(n, h)) << n;
        const std::string key = std::regex_replace(n, lang, "@");
        // The first variant met stores its size; emplace leaves the entry alone for later ones,
        // which are compared with it. Which language comes first therefore does not matter.
        const auto [it, fresh] = sizes.emplace(key, std::make_pair(h.width, h.height));
        if (!fresh) {
            EXPECT_EQ(it->second.first, h.width) << n;
            EXPECT_EQ(it->second.second, h.height) << n;
        }
    }
    // Counts groups, not files, so the test fails if the pattern stops matching the manifest's
    // names.
    EXPECT_GT(sizes.size(), 20u);
}

// ---- bitmap fonts ----------------------------------------------------------------------------

int commonValue(const std::string& fnt, const std::string& key) {
    // Stays on the line of "common", because the class before the key excludes line breaks, and
    // the word boundary keeps a key from matching the tail of a longer one. Gives -1 when the key
    // is missing, which no page size can equal.
    const std::regex re("common[^\\n]*\\b" + key + "=([0-9]+)");
    std::smatch m;
    return std::regex_search(fnt, m, re) ? std::stoi(m[1]) : -1;
}

// Checks each font against its own page picture: the page has the size the font declares, and each
// needed glyph lies inside the page and inside the line height. The glyphs are those of a coin
// number such as "1,250".
TEST(BitmapFonts, EachHasTheDigitsAndTheCommaOnItsPage) {
    for (const char* name : {"BMFont/NUM_stage.fnt", "BMFont/numFont_0.fnt", "BMFont/numnum1.fnt",
                             "BMFont/numnum3.fnt", "BMFont/numnumCom.fnt"}) {
        SCOPED_TRACE(name);
        const std::string text = readFile(kAssets + name);
        lge::BitmapFont font;
        std::string error;
        ASSERT_TRUE(lge::BitmapFont::parse(text, "BMFont/", font, error)) << error;
        ASSERT_EQ(font.pageFiles.size(), 1u);
        lge::ImageHeader page;
        ASSERT_TRUE(readHeader(font.pageFiles[0], page)) << font.pageFiles[0];
        EXPECT_EQ(page.format, lge::ImageHeader::Format::Png);
        EXPECT_EQ(static_cast<int>(page.width), commonValue(text, "scaleW"));
        EXPECT_EQ(static_cast<int>(page.height), commonValue(text, "scaleH"));
        EXPECT_GT(font.lineHeight, 20);
        EXPECT_GT(font.base, 0);
        EXPECT_LE(font.base, font.lineHeight);
        int digitAdvance = -1;
        // The comma must stay last: by then digitAdvance holds the advance of '0', against which
        // it is compared.
        for (char32_t c : std::u32string(U"0123456789,")) {
            const lge::BitmapFont::Glyph* g = font.findGlyph(c);
            ASSERT_NE(g, nullptr) << static_cast<char>(c);
            EXPECT_GT(g->width, 0);
            EXPECT_LE(g->x + g->width, static_cast<int>(page.width));
            EXPECT_LE(g->y + g->height, static_cast<int>(page.height));
            EXPECT_LE(g->yOffset + g->height, font.lineHeight);
            if (c == U',') {
                // The comma has to be narrower than a digit.
                EXPECT_LT(g->xAdvance, digitAdvance);
            } else if (digitAdvance < 0) {
                digitAdvance = g->xAdvance;
            } else {
                // Counting coins must not make the number jitter.
                EXPECT_EQ(g->xAdvance, digitAdvance) << static_cast<char>(c);
            }
        }
    }
}

// ---- skeletons -------------------------------------------------------------------------------

struct SkeletonCase {
    const char* name;
    std::vector<std::pair<const char*, std::pair<float, float>>> animations;  // duration range
    // Names listed here are checked for a clean loop only if they also appear in animations, since
    // the test goes through that list.
    std::set<std::string> loops;
};

// The ranges are in seconds and both ends are allowed: "start" of main_title may last from 0.8 to
// 1.2. A new skeleton is covered by adding a row, with its files at spine/<name>.json and
// spine/<name>.atlas.
const SkeletonCase kSkeletons[] = {
    {"main_title", {{"start", {0.8f, 1.2f}}, {"idle", {1, 2}}, {"end", {0.4f, 0.6f}}}, {"idle"}},
    {"cursor", {{"cursor", {1, 2}}}, {"cursor"}},
    {"result", {{"animation", {1, 2.5f}}, {"idle", {1, 2}}}, {"idle"}},
    {"tutorial", {{"line", {1, 2}}, {"touch", {1, 2}}}, {"line", "touch"}},
    {"daily_coin", {{"daily_start", {0.5f, 1.5f}}, {"daily_idle", {1, 2}}}, {"daily_idle"}},
};

// Parses each file twice, once with the plain JSON reader and once with the engine's loader, so
// the loader's counts can be held against the file's own. It then follows each attachment to its
// atlas region and checks the length and loop of each listed animation.
TEST(Skeletons, EachLoadsWithItsAnimationsAndDrawsOnlyWhatItsAtlasHolds) {
    for (const SkeletonCase& sc : kSkeletons) {
        SCOPED_TRACE(sc.name);
        const std::string json = readFile(kAssets + "spine/" + sc.name + ".json");
        const std::string atlas = readFile(kAssets + "spine/" + sc.name + ".atlas");
        Json::Value root;
        ASSERT_TRUE(Json::Reader().parse(json, root));
        EXPECT_EQ(root["skeleton"]["spine"].asString(), "3.8.99");

        lge::SkeletonData data;
        std::string error;
        ASSERT_TRUE(data.parseSkeletonJson(json, 1.0f, error)) << error;
        ASSERT_TRUE(data.parseAtlas(atlas, "spine/", error)) << error;
        // Nothing of the file is skipped: every bone and slot is read.
        EXPECT_EQ(data.bones.size(), root["bones"].size());
        EXPECT_EQ(data.slots.size(), root["slots"].size());

        ASSERT_EQ(data.atlasPages.size(), 1u);
        lge::ImageHeader page;
        ASSERT_TRUE(readHeader(data.atlasPages[0].file, page)) << data.atlasPages[0].file;
        // The atlas states its page size in text, which must agree with the picture, or the
        // regions would cut the wrong pixels.
        EXPECT_EQ(static_cast<float>(page.width), data.atlasPages[0].size.width);
        EXPECT_EQ(static_cast<float>(page.height), data.atlasPages[0].size.height);
        for (const auto& [regionName, region] : data.atlasRegions) {
            EXPECT_LE(region.rect.origin.x + region.rect.size.width, static_cast<float>(page.width))
                << regionName;
            EXPECT_LE(region.rect.origin.y + region.rect.size.height,
                      static_cast<float>(page.height))
                << regionName;
        }
        // Every attachment a slot can show is a region of the atlas.
        for (size_t slot = 0; slot < data.slots.size(); ++slot) {
            // Gathers what this slot can show: its attachment in the setup pose and each name its
            // keyframes switch to. An empty name means that the slot shows nothing, so there is no
            // region to look for.
            std::set<std::string> shown;
            if (!data.slots[slot].attachment.empty()) shown.insert(data.slots[slot].attachment);
            for (const auto& [name, animation] : data.animations) {
                const auto keys = animation.slotAttachments.find(static_cast<int>(slot));
                if (keys == animation.slotAttachments.end()) continue;
                for (const lge::AttachmentKeyframe& k : keys->second)
                    if (!k.name.empty()) shown.insert(k.name);
            }
            for (const std::string& att : shown) {
                // Two lookups, because an attachment's path, not its name, names the region and
                // the two may differ.
                const lge::RegionAttachment* a = data.findAttachment(static_cast<int>(slot), att);
                ASSERT_NE(a, nullptr) << data.slots[slot].name << "/" << att;
                EXPECT_NE(data.findRegion(a->path), nullptr) << a->path;
            }
        }
        for (const auto& [animName, range] : sc.animations) {
            const lge::SkeletonAnimation* a = data.findAnimation(animName);
            ASSERT_NE(a, nullptr) << animName;
            EXPECT_GE(a->duration, range.first) << animName;
            EXPECT_LE(a->duration, range.second) << animName;
            EXPECT_FALSE(a->bones.empty()) << animName;
            // Animations played once may end in another pose, so the checks below are for loops.
            if (!sc.loops.count(animName)) continue;
            // A loop ends where it starts: same place and size; a turn may only step by a
            // symmetry of the rays (30 degrees).
            for (const lge::BoneTimelines& t : a->bones) {
                const std::string bone = data.bones[static_cast<size_t>(t.bone)].name;
                // Both timelines have the same key type and get the same test. A bone without keys
                // does not move and passes; otherwise the first key must be at 0 and the last at
                // the full duration, so no part of the loop is left without keys.
                for (const auto* keys : {&t.translate, &t.scale}) {
                    if (keys->empty()) continue;
                    EXPECT_FLOAT_EQ(keys->front().time, 0) << animName << " " << bone;
                    EXPECT_FLOAT_EQ(keys->back().time, a->duration) << animName << " " << bone;
                    EXPECT_FLOAT_EQ(keys->front().x, keys->back().x) << animName << " " << bone;
                    EXPECT_FLOAT_EQ(keys->front().y, keys->back().y) << animName << " " << bone;
                }
                if (!t.rotate.empty()) {
                    // The angle of a rotation key is kept in x. A turn from 0 to 360 or from 0 to
                    // 30 leaves no remainder and passes; one of 45 leaves 15 and fails.
                    const float turn = t.rotate.back().x - t.rotate.front().x;
                    EXPECT_NEAR(std::fmod(std::fabs(turn), 30.0f), 0.0f, 1e-3)
                        << animName << " " << bone;
                }
            }
        }
    }
}

// ---- sprite sheet ---------------------------------------------------------------------------

TEST(SpriteSheet, TheGdprSheetHoldsEveryGdprPictureAtItsOwnSize) {
    // The data root and the frame cache are shared by the whole process, so the cache is emptied
    // before the test, to find just this sheet's frames, and again at its end.
    lge::FileUtils::getInstance().setDataRoot(kAssets);
    lge::SpriteFrameCache& cache = lge::SpriteFrameCache::getInstance();
    cache.removeSpriteFrames();
    size_t pictures = 0;
    const size_t added = cache.addSpriteFramesWithFile("pList/gdpr.plist");
    for (const std::string& name : manifest()) {
        // Takes the manifest's names under "gdpr/"; frames are looked up by that same full path.
        if (name.rfind("gdpr/", 0) != 0) continue;
        ++pictures;
        const lge::SpriteFrame* frame = cache.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_NE(frame->getTexture(), nullptr) << name;
        // A frame stored rotated would have its sides swapped in the sheet, and the size
        // comparison below takes them as they are.
        EXPECT_FALSE(frame->isRotated());
        lge::ImageHeader file;
        ASSERT_TRUE(readHeader(name, file)) << name;
        EXPECT_EQ(frame->getRect().size.width, static_cast<float>(file.width)) << name;
        EXPECT_EQ(frame->getRect().size.height, static_cast<float>(file.height)) << name;
    }
    EXPECT_EQ(pictures, 12u);
    // Together with the lookups above this shows that the sheet holds the manifest's pictures and
    // no others.
    EXPECT_EQ(added, pictures);
    cache.removeSpriteFrames();
}

// ---- sounds ----------------------------------------------------------------------------------

struct Wav {
    // Zeros stay in place when a file has no "fmt " chunk, so the test's format check fails.
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Walks the chunks of a RIFF file and keeps the format fields and the samples. Returns false for a
// wrong header, a length that does not match, a chunk running past the end, or a file without
// samples; the output may be partly filled then.
bool readWav(const std::string& path, Wav& wav) {
    const std::string b = readFile(path);
    // Puts the number together byte by byte, lowest first, so the result does not depend on the
    // machine's byte order. Each char goes through uint8_t because a negative char would otherwise
    // spread its sign over the higher bits. The bytes 44 AC 00 00 give 44100.
    auto u32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
    };
    auto u16 = [&](size_t at) {
        return static_cast<int>(static_cast<uint8_t>(b[at]) |
                                static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
    };
    // 44 bytes are the smallest usual header: 12 for RIFF and WAVE, 24 for the format chunk and 8
    // for the data chunk's head.
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    // The stored size leaves out the first eight bytes, so a file of 1044 bytes must say 1036.
    // This catches cut files.
    if (u32(4) + 8 != b.size()) return false;
    // at stands on a chunk's eight-byte head, four of name and four of size, and the condition
    // makes sure that the head is there before it is read.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = u32(at + 4);
        if (at + 8 + size > b.size()) return false;
        if (id == "fmt ") {
            // The chunk's body starts at at + 8, so the bit depth at at + 22 is the field 14 bytes
            // into it.
            wav.format = u16(at + 8);
            wav.channels = u16(at + 10);
            wav.rate = static_cast<int>(u32(at + 12));
            wav.bits = u16(at + 22);
        } else if (id == "data") {
            // Takes two bytes to a sample whatever the bit depth says; the test checks for 16 bits
            // afterwards.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(u16(at + 8 + i * 2));
        }
        // A chunk of odd size is followed by a padding byte that its size does not count: a size
        // of 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return !wav.samples.empty();
}

// Sound 1 is the music and is judged as a loop, sounds 2 to 9 as short effects. Format, loudness
// and being different from each other are checked for both kinds.
TEST(Sounds, NineShortMonoPcmSoundsAndAMusicThatLoopsWithoutAClick) {
    std::set<std::string> contents;
    for (int i = 1; i <= 9; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/snd_%02d.wav", i);
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(readWav(kAssets + name, wav));
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.bits, 16);
        EXPECT_TRUE(wav.rate == 22050 || wav.rate == 44100) << wav.rate;
        // With one channel the number of samples is also the number of frames, so 22050 samples at
        // 22050 Hz last one second.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        int peak = 0;
        double step = 0;
        for (size_t k = 0; k < wav.samples.size(); ++k) {
            peak = std::max(peak, std::abs(static_cast<int>(wav.samples[k])));
            // The first sample has no predecessor, so n samples give n - 1 steps, which is the
            // divisor below. Samples 0, 100 and 50 give an average step of 75.
            if (k) step += std::abs(wav.samples[k] - wav.samples[k - 1]);
        }
        step /= static_cast<double>(wav.samples.size() - 1);
        EXPECT_GT(peak, 8000) << "too quiet";
        // 32767 is the largest 16-bit sample; a peak there suggests that the wave was cut off.
        EXPECT_LT(peak, 32767) << "clipped";
        const int first = wav.samples.front(), last = wav.samples.back();
        if (i == 1) {
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
            // Played on a loop: the jump from the last sample to the first is no bigger than
            // the music's ordinary steps.
            EXPECT_LE(std::abs(first - last), 4 * step + 1) << first << " -> " << last;
        } else {
            EXPECT_GE(seconds, 0.03);
            EXPECT_LE(seconds, 2.0);
            // Effects start and stop at silence, so they do not click.
            EXPECT_LT(std::abs(first), 300);
            EXPECT_LT(std::abs(last), 300);
        }
        // insert() reports false in second when the same bytes are already in the set, so a copied
        // file is caught under any name.
        EXPECT_TRUE(contents.insert(readFile(kAssets + name)).second) << "same as another sound";
    }
}

}  // namespace
