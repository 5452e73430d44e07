// bmfont: draws the game's number fonts (the digits and ",") from a TrueType font into a text
// ".fnt" file and its page picture.
//
//   bmfont --font DejaVuSans-Bold.ttf --size 44 --fill FFFFFF [--fill-bottom FFFFFF]
//          [--outline 3 --outline-colour 0F4F5E] [--shadow 2] [--chars "0123456789,"]
//          --out assets/BMFont/numnumCom.fnt
//
// Each glyph is the fill (a top-to-bottom gradient when --fill-bottom differs) over an outline
// of the given width, over a soft drop shadow. The page is "<name>.png" beside the ".fnt".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1, and the default is fully transparent black.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

struct Options {
    std::string font;
    int size = 40;
    std::string fill = "FFFFFF";
    std::string fillBottom;
    int outline = 0;
    std::string outlineColour = "000000";
    int shadow = 0;
    std::string chars = "0123456789,";
    std::string out;
};

// Takes exactly six hex digits, so "0F4F5E" gives 15/255, 79/255 and 94/255. Anything else returns
// the default with alpha 0, which makes over() skip an outline in that colour; mix() sets alpha to
// 1, so a fill still gets painted.
Rgba parseColour(const std::string& hex) {
    Rgba c;
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return c;
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    c.r = static_cast<float>((v >> 16) & 0xFF) / 255.0f;
    c.g = static_cast<float>((v >> 8) & 0xFF) / 255.0f;
    c.b = static_cast<float>(v & 0xFF) / 255.0f;
    c.a = 1;
    return c;
}

// A picture as straight-alpha floats, easy to composite by hand.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    // There is no bounds check, so callers keep x and y inside the canvas; over() does it by
    // skipping pixels that fall outside.
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
    const Rgba& at(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }

    // Paints `colour` through the coverage `alpha` placed at (ox, oy), under what is there.
    void over(const std::vector<float>& alpha, int aw, int ah, int ox, int oy,
              const std::vector<Rgba>& rowColour) {
        for (int y = 0; y < ah; ++y) {
            for (int x = 0; x < aw; ++x) {
                const int cx = x + ox, cy = y + oy;
                if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
                // One colour per row of the coverage is enough for both a flat colour and a
                // vertical gradient, so `rowColour` needs at least `ah` entries.
                const Rgba src = rowColour[static_cast<size_t>(y)];
                const float sa = alpha[static_cast<size_t>(y * aw + x)] * src.a;
                if (sa <= 0) continue;
                Rgba& dst = at(cx, cy);
                // The new paint lands on top of what is already there, so callers paint from back
                // to front. Coverage 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Dividing by
                // that turns the weighted sums back into straight colour, and it cannot be zero
                // because `sa` is above zero here.
                const float oa = sa + dst.a * (1 - sa);
                dst.r = (src.r * sa + dst.r * dst.a * (1 - sa)) / oa;
                dst.g = (src.g * sa + dst.g * dst.a * (1 - sa)) / oa;
                dst.b = (src.b * sa + dst.b * dst.a * (1 - sa)) / oa;
                dst.a = oa;
            }
        }
    }
};

// Coverage of one character rendered white, as alpha floats.
bool coverage(TTF_Font* font, const std::string& ch, std::vector<float>& alpha, int& w, int& h) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, ch.c_str(), white);
    if (!rendered) return false;
    // Converting to RGBA32 puts alpha in the fourth byte of each pixel on any byte order, which
    // the read below relies on. Rows are stepped by `pitch`, since a surface row may be wider than
    // w * 4 bytes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    w = rgba->w;
    h = rgba->h;
    alpha.assign(static_cast<size_t>(w * h), 0);
    const auto* bytes = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] =
                static_cast<float>(bytes[y * rgba->pitch + x * 4 + 3]) / 255.0f;
    SDL_FreeSurface(rgba);
    return true;
}

// A finished character: `pixels` is cropped to its visible part, the offsets and advance go into
// the ".fnt", and x and y are its place on the page, set only during packing.
struct Glyph {
    uint32_t id = 0;
    Canvas pixels{0, 0};
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int x = 0, y = 0;
};

// Options come in key and value pairs, and a repeated key keeps its last value. Returns false for
// an unknown key, a missing font or output path, or a number out of range; "--size abc" reads as 0
// and is rejected that way.
bool parseArgs(int argc, char** argv, Options& o) {
    std::map<std::string, std::string*> text{{"--font", &o.font},
                                             {"--fill", &o.fill},
                                             {"--fill-bottom", &o.fillBottom},
                                             {"--outline-colour", &o.outlineColour},
                                             {"--chars", &o.chars},
                                             {"--out", &o.out}};
    std::map<std::string, int*> numbers{
        {"--size", &o.size}, {"--outline", &o.outline}, {"--shadow", &o.shadow}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (text.count(key)) {
            *text[key] = argv[i + 1];
        } else if (numbers.count(key)) {
            *numbers[key] = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "bmfont: unknown option %s\n", key.c_str());
            return false;
        }
    }
    // Together with the program name, complete pairs make `argc` odd. An even count means a key
    // was left without its value.
    if (argc % 2 != 1) return false;
    if (o.fillBottom.empty()) o.fillBottom = o.fill;
    return !o.font.empty() && !o.out.empty() && o.size > 4 && o.size < 512 && o.outline >= 0 &&
           o.outline < 32 && o.shadow >= 0 && o.shadow < 32;
}

// The lead byte tells how long each character is: "," is below 0x80 and takes one byte, while a
// lead byte of 0xE2 takes three.
std::vector<std::string> splitUtf8(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// Expects one whole character from splitUtf8(). Bytes E2 82 AC give 0x2000 | 0x80 | 0x2C = 0x20AC.
uint32_t codePoint(const std::string& ch) {
    const auto* b = reinterpret_cast<const unsigned char*>(ch.data());
    if (ch.size() == 1) return b[0];
    if (ch.size() == 2) return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    if (ch.size() == 3) return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    return ((b[0] & 0x07u) << 18) | ((b[1] & 0x3Fu) << 12) | ((b[2] & 0x3Fu) << 6) | (b[3] & 0x3Fu);
}

Rgba mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bmfont --font file.ttf --size N --fill RRGGBB [--fill-bottom "
                     "RRGGBB] [--outline N --outline-colour RRGGBB] [--shadow N] [--chars S] "
                     "--out file.fnt\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "bmfont: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(o.font.c_str(), o.size);
    // The outline width is a setting of the font handle, so the same file is opened twice: one
    // handle renders the plain fill, the other the widened shape.
    TTF_Font* outlined = TTF_OpenFont(o.font.c_str(), o.size);
    if (!font || !outlined) {
        std::fprintf(stderr, "bmfont: cannot open %s: %s\n", o.font.c_str(), TTF_GetError());
        return 1;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(outlined, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(outlined, o.outline);

    // The outline adds its width above and below the text and the shadow adds its drop below: a
    // font height of 52 with outline 3 and shadow 2 gives 52 + 6 + 2 = 60. The baseline moves down
    // by the top outline only.
    const int lineHeight = TTF_FontHeight(font) + 2 * o.outline + o.shadow;
    const int base = TTF_FontAscent(font) + o.outline;
    const Rgba top = parseColour(o.fill), bottom = parseColour(o.fillBottom);
    const Rgba edge = parseColour(o.outlineColour);

    std::vector<Glyph> glyphs;
    for (const std::string& ch : splitUtf8(o.chars)) {
        std::vector<float> fill, ring;
        int fw = 0, fh = 0, ow = 0, oh = 0;
        // A character that cannot be rendered is left out and the rest go on; the run fails only
        // if no glyph remains.
        if (!coverage(font, ch, fill, fw, fh)) continue;
        if (o.outline > 0) {
            if (!coverage(outlined, ch, ring, ow, oh)) continue;
        } else {
            // Without an outline the plain shape stands in for the widened one, so the shadow and
            // the canvas size need no separate case.
            ring = fill;
            ow = fw;
            oh = fh;
        }
        Canvas canvas(ow + o.shadow, oh + o.shadow);
        if (o.shadow > 0) {
            const std::vector<Rgba> shade(static_cast<size_t>(oh), Rgba{0, 0.12f, 0.16f, 0.35f});
            // The shadow is the outlined shape moved straight down by `shadow` pixels. It is
            // painted first so that the outline and fill cover it.
            canvas.over(ring, ow, oh, 0, o.shadow, shade);
        }
        if (o.outline > 0) {
            const std::vector<Rgba> edgeRows(static_cast<size_t>(oh), edge);
            canvas.over(ring, ow, oh, 0, 0, edgeRows);
        }
        std::vector<Rgba> rows(static_cast<size_t>(fh));
        // The gradient spans the ascent rather than the surface height, so parts below the
        // baseline are wholly in the bottom colour. With an ascent of 40, row 10 is a quarter of
        // the way and rows from 40 on stay at 1.
        const int ascent = std::max(1, TTF_FontAscent(font));
        for (int y = 0; y < fh; ++y)
            rows[static_cast<size_t>(y)] = mix(
                top, bottom, std::min(1.0f, static_cast<float>(y) / static_cast<float>(ascent)));
        // The outlined surface is larger by the outline width on each side, so shifting the fill
        // by that much centres it in its ring.
        canvas.over(fill, fw, fh, o.outline, o.outline, rows);

        // Crop to what is drawn.
        int minX = canvas.w, minY = canvas.h, maxX = -1, maxY = -1;
        for (int y = 0; y < canvas.h; ++y)
            for (int x = 0; x < canvas.w; ++x)
                if (canvas.at(x, y).a > 0.004f) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // `maxX` is still -1 when no pixel passed the threshold, as with a blank character, which
        // therefore gets no entry in the ".fnt".
        if (maxX < 0) continue;
        Glyph g;
        g.id = codePoint(ch);
        g.pixels = Canvas(maxX - minX + 1, maxY - minY + 1);
        for (int y = 0; y < g.pixels.h; ++y)
            for (int x = 0; x < g.pixels.w; ++x) g.pixels.at(x, y) = canvas.at(x + minX, y + minY);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // Only the advance is used; the box comes from the crop, which also covers outline and
        // shadow.
        TTF_GlyphMetrics32(font, g.id, &minx, &maxx, &miny, &maxy, &advance);
        // Measured from where the fill surface starts: with outline 3, a crop starting at column 0
        // gives -3, so the outline hangs left of the pen.
        g.xOffset = minX - o.outline;
        // The canvas top is the top of the line, outline included, so the cropped rows are the
        // whole offset and agree with `base`.
        g.yOffset = minY;
        g.xAdvance = advance + o.outline;
        glyphs.push_back(std::move(g));
    }
    TTF_CloseFont(font);
    TTF_CloseFont(outlined);
    TTF_Quit();
    if (glyphs.empty()) {
        std::fprintf(stderr, "bmfont: no glyph could be drawn\n");
        return 1;
    }

    // One shelf after another on a page whose width is a power of two.
    const int pad = 2;
    // The width doubles until all glyphs fit in one row, up to 512: 110 pixels of padded glyphs
    // plus the left pad need 112 and get 128. Longer sets wrap onto further shelves.
    int pageW = 64;
    int total = 0;
    for (const Glyph& g : glyphs) total += g.pixels.w + pad;
    while (pageW < std::min(total + pad, 512)) pageW *= 2;
    int x = pad, y = pad, shelf = 0;
    for (Glyph& g : glyphs) {
        // A new shelf starts below the tallest glyph of the last one. The padding keeps neighbours
        // from bleeding into each other when the page is drawn with smoothing.
        if (x + g.pixels.w + pad > pageW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        x += g.pixels.w + pad;
        shelf = std::max(shelf, g.pixels.h);
    }
    int pageH = 16;
    while (pageH < y + shelf + pad) pageH *= 2;

    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pageW, pageH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!page) {
        std::fprintf(stderr, "bmfont: %s\n", SDL_GetError());
        return 1;
    }
    SDL_memset(page->pixels, 0, static_cast<size_t>(page->pitch * pageH));
    auto* bytes = static_cast<uint8_t*>(page->pixels);
    // Adds a half so the cast rounds to nearest: 0.35 becomes 89.75 and is stored as 89. The cap
    // holds 1.0 at 255.
    auto byte = [](float v) { return static_cast<uint8_t>(std::min(255.0f, v * 255.0f + 0.5f)); };
    for (const Glyph& g : glyphs)
        for (int gy = 0; gy < g.pixels.h; ++gy)
            for (int gx = 0; gx < g.pixels.w; ++gx) {
                const Rgba& p = g.pixels.at(gx, gy);
                uint8_t* d = bytes + (g.y + gy) * page->pitch + (g.x + gx) * 4;
                d[0] = byte(p.r);
                d[1] = byte(p.g);
                d[2] = byte(p.b);
                d[3] = byte(p.a);
            }

    // "assets/BMFont/numnumCom.fnt" splits into "assets/BMFont/" and "numnumCom.png". Without a
    // slash the folder is empty and the page goes to the working directory.
    const size_t slash = o.out.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : o.out.substr(0, slash + 1);
    std::string name = o.out.substr(folder.size());
    name = name.substr(0, name.find_last_of('.')) + ".png";
    if (IMG_SavePNG(page, (folder + name).c_str()) != 0) {
        std::fprintf(stderr, "bmfont: cannot write %s%s: %s\n", folder.c_str(), name.c_str(),
                     IMG_GetError());
        SDL_FreeSurface(page);
        return 1;
    }
    SDL_FreeSurface(page);

    // Opened only after the page has been saved, so a failed picture leaves an earlier ".fnt"
    // untouched.
    std::ofstream fnt(o.out, std::ios::binary);
    const std::string face = o.font.substr(o.font.find_last_of('/') + 1);
    fnt << "info face=\"" << face.substr(0, face.find_last_of('.')) << "\" size=" << o.size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0"
        << " spacing=" << pad << "," << pad << " outline=" << o.outline << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW
        << " scaleH=" << pageH
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    // The page is named without its folder, so the two files have to stay side by side.
    fnt << "page id=0 file=\"" << name << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.pixels.w
            << " height=" << g.pixels.h << " xoffset=" << g.xOffset << " yoffset=" << g.yOffset
            << " xadvance=" << g.xAdvance << " page=0 chnl=15\n";
    // If the file could not be opened the stream is already in a failed state and the writes above
    // did nothing, so one check here covers that too.
    if (!fnt) {
        std::fprintf(stderr, "bmfont: cannot write %s\n", o.out.c_str());
        return 1;
    }
    return 0;
}
