"""Drawing kit for the game's SVG art: palette, fonts, shapes, buttons and icons.

Every picture of the game is built from these pieces so that the whole set keeps one palette
and one look: rounded shapes, a darker "lip" under raised things, a soft gloss on top, white
bold labels with a faint shadow on coloured buttons and deep-teal ink on light panels.
"""

import math
from xml.sax.saxutils import escape

# ---- palette ---------------------------------------------------------------------------------
SKY = "#B3E0ED"  # the fade colour of the scene changes
SKY_LIGHT = "#E4F8FF"
SKY_PALE = "#F2FBFE"
SKY_DEEP = "#7CC3D6"
TEAL = "#2A8FA8"
TEAL_DARK = "#1F6F82"
INK = "#004D5E"  # neutral letters and text on light panels
LEAF = "#5DBB63"
LEAF_DARK = "#3C8F45"
LEAF_PALE = "#E3F5DC"
SUN = "#FFA53D"
SUN_DARK = "#D9791A"
SUN_PALE = "#FFF1DC"
GOLD = "#FFC83D"
GOLD_DARK = "#E0A020"
GOLD_PALE = "#FFF6C9"
CORAL = "#F0645A"
CORAL_DARK = "#C2443D"
CORAL_PALE = "#FFE6E3"
VIOLET = "#8A6DDB"  # anything that plays a video advertisement
VIOLET_DARK = "#6A4FBF"
CREAM = "#FFF8EC"
BROWN = "#532800"
GREY = "#A9BCC4"
GREY_DARK = "#7D939C"
WHITE = "#FFFFFF"

BUTTON_COLOURS = {
    "leaf": (LEAF, LEAF_DARK),
    "sun": (SUN, SUN_DARK),
    "coral": (CORAL, CORAL_DARK),
    "teal": (TEAL, TEAL_DARK),
    "violet": (VIOLET, VIOLET_DARK),
    "gold": (GOLD, GOLD_DARK),
    "grey": (GREY, GREY_DARK),
}

# ---- fonts -----------------------------------------------------------------------------------
FONTS = {
    "latin": "'Noto Sans', 'DejaVu Sans', sans-serif",
    "ko": "'Noto Sans CJK KR', sans-serif",
    "ja": "'Noto Sans CJK JP', sans-serif",
    "sc": "'Noto Sans CJK SC', sans-serif",
    "tc": "'Noto Sans CJK TC', sans-serif",
    "th": "'Noto Sans Thai', 'Noto Sans', sans-serif",
    "hi": "'Noto Sans Devanagari', 'Noto Sans', sans-serif",
}


def script_of(lang):
    return {"ko": "ko", "ja": "ja", "zh-hans": "sc", "zh-hant": "tc", "th": "th",
            "hi": "hi"}.get(lang, "latin")


def char_em(ch):
    """Rough advance of one character in em, for fitting labels into their boxes."""
    o = ord(ch)
    if ch == " ":
        return 0.28
    if 0x1100 <= o <= 0x11FF or 0xAC00 <= o <= 0xD7AF or 0x3040 <= o <= 0x30FF \
            or 0x4E00 <= o <= 0x9FFF or 0xFF00 <= o <= 0xFFEF or 0x3000 <= o <= 0x303F:
        return 1.0
    if 0x0E00 <= o <= 0x0E7F:
        return 0.0 if o in (0x0E31, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E38, 0x0E39, 0x0E3A,
                            0x0E47, 0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C, 0x0E4D) else 0.62
    if 0x0900 <= o <= 0x097F:
        return 0.0 if o in (0x093C, 0x0941, 0x0942, 0x0943, 0x0945, 0x0946, 0x0947, 0x0948,
                            0x0901, 0x0902, 0x094D) else 0.62
    if ch in "il.,:;!|'’":
        return 0.32
    if ch in "mwMW":
        return 0.92
    if ch.isupper() or ch.isdigit():
        return 0.70
    return 0.60


def text_em(s):
    return sum(char_em(c) for c in s)


def fit_size(s, size, max_width):
    em = text_em(s)
    if em <= 0:
        return size
    return min(size, max_width / em)


def text(x, y, s, size, fill, lang="en", weight="bold", anchor="middle", max_width=None,
         opacity=None, baseline_shift=0.36):
    """A single line of text whose visual middle sits at y."""
    if max_width:
        size = fit_size(s, size, max_width)
    family = FONTS[script_of(lang)]
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<text x="{x:.1f}" y="{y + size * baseline_shift:.1f}" font-family="{family}" '
            f'font-size="{size:.1f}" font-weight="{weight}" fill="{fill}" '
            f'text-anchor="{anchor}"{op}>{escape(s)}</text>')


def label(x, y, s, size, lang="en", max_width=None, colour=WHITE, shadow=True, anchor="middle"):
    """A bold label for coloured buttons: white with a soft dark shadow under it."""
    if max_width:
        size = fit_size(s, size, max_width)
    out = ""
    if shadow:
        out += text(x, y + max(1.5, size * 0.06), s, size, "#000000", lang, anchor=anchor,
                    opacity=0.22)
    return out + text(x, y, s, size, colour, lang, anchor=anchor)


def lines(x, y, rows, size, fill, lang="en", weight="bold", spacing=1.3, max_width=None,
          anchor="middle"):
    """Several centred lines whose block is centred on y."""
    if max_width:
        size = min(fit_size(r, size, max_width) for r in rows)
    top = y - (len(rows) - 1) * size * spacing / 2
    return "".join(text(x, top + i * size * spacing, r, size, fill, lang, weight, anchor)
                   for i, r in enumerate(rows))


# ---- shapes ----------------------------------------------------------------------------------
_ids = [0]


def uid(prefix):
    _ids[0] += 1
    return f"{prefix}{_ids[0]}"


def rect(x, y, w, h, r, fill, stroke=None, sw=0, opacity=None, dash=None):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    if dash:
        s += f' stroke-dasharray="{dash}"'
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{r:.1f}" '
            f'fill="{fill}"{s}{op}/>')


def circle(cx, cy, r, fill, stroke=None, sw=0, opacity=None):
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{s}{op}/>'


def poly(points, fill, stroke=None, sw=0, opacity=None, join="round"):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="{join}"' if stroke else ""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<polygon points="{pts}" fill="{fill}"{s}{op}/>'


def path(d, fill="none", stroke=None, sw=0, opacity=None, cap="round"):
    s = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="{cap}" '
         f'stroke-linejoin="round"') if stroke else ""
    op = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="{fill}"{s}{op}/>'


def vgradient(top, bottom):
    gid = uid("g")
    return gid, (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
                 f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
                 f'</linearGradient></defs>')


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, r, fill, stroke=None, sw=0, inner=0.48):
    return poly(star_points(cx, cy, r, r * inner), fill, stroke, sw)


def shadow(x, y, w, h, r, dy=6, opacity=0.18):
    return rect(x, y + dy, w, h, r, "#003040", opacity=opacity)


def panel(x, y, w, h, r=28, fill=WHITE, stroke=SKY_DEEP, sw=4, drop=True):
    """A rounded light panel with a soft drop shadow."""
    out = shadow(x, y, w, h, r, dy=8) if drop else ""
    out += rect(x + sw / 2, y + sw / 2, w - sw, h - sw, r, fill, stroke, sw)
    return out


def frame(x, y, w, h, r, stroke, sw):
    """The border of a panel drawn again over what was painted inside it."""
    return rect(x + sw / 2, y + sw / 2, w - sw, h - sw, r, "none", stroke, sw)


def band(w, h, top, height, r, fill, sw, bottom=False):
    """A coloured header (or footer) strip inside a panel of size w x h with border sw."""
    if bottom:
        y0 = top
        return (rect(sw, y0, w - 2 * sw, height - sw, r, fill)
                + rect(sw, y0, w - 2 * sw, min(r, height - sw), 0, fill))
    return (rect(sw, sw, w - 2 * sw, height - sw, r, fill)
            + rect(sw, max(sw, height - r), w - 2 * sw, min(r, height - sw), 0, fill))


def raised(x, y, w, h, r, colour, lip=6, gloss=True):
    """A raised shape: darker lip at the bottom, face, gloss on the upper half."""
    face, dark = BUTTON_COLOURS[colour] if colour in BUTTON_COLOURS else colour
    out = rect(x, y, w, h, r, dark)
    out += rect(x, y, w, h - lip, r, face)
    if gloss:
        gh = (h - lip) * 0.42
        out += rect(x + r * 0.5 + 4, y + 4, w - 2 * (r * 0.5 + 4), gh, min(r, gh / 2),
                    WHITE, opacity=0.18)
    return out


def button(w, h, colour, caption=None, lang="en", icon_name=None, size=None, r=None,
           icon_colour=WHITE, caption_width=None):
    """A whole button picture: raised pill, optional icon on the left, a white caption."""
    r = h / 2 - 4 if r is None else r
    out = raised(2, 2, w - 4, h - 6, r, colour) + shadow(2, 2, w - 4, h - 6, r, dy=4,
                                                         opacity=0.0)
    face_mid = 2 + (h - 6 - 6) / 2
    if caption is None:
        if icon_name:
            out += icon(icon_name, w / 2, face_mid, min(w, h) * 0.5, icon_colour)
        return out
    size = size or h * 0.40
    if icon_name:
        isz = h * 0.46
        avail = caption_width or (w - 2 * (r * 0.5 + 8) - isz - 10)
        size = fit_size(caption, size, avail)
        group = isz + 10 + text_em(caption) * size
        left = (w - group) / 2
        out += icon(icon_name, left + isz / 2, face_mid, isz, icon_colour)
        out += label(left + isz + 10, face_mid, caption, size, lang, anchor="start")
    else:
        avail = caption_width or (w - 2 * r - 8 if r > 12 else w - 24)
        out += label(w / 2, face_mid, caption, size, lang, max_width=avail)
    return out


def coin(cx, cy, r):
    out = circle(cx, cy + r * 0.12, r, GOLD_DARK)
    out += circle(cx, cy, r, GOLD, "#B97C10", max(1.0, r * 0.08))
    out += circle(cx, cy, r * 0.70, "#FFD866", "#E8A92A", max(1.0, r * 0.07))
    out += star(cx, cy, r * 0.42, "#F5B21F", inner=0.5)
    out += path(f"M{cx - r * 0.55:.1f},{cy - r * 0.35:.1f} A{r * 0.7:.1f},{r * 0.7:.1f} 0 0 1 "
                f"{cx + r * 0.1:.1f},{cy - r * 0.68:.1f}", stroke=WHITE, sw=max(1.0, r * 0.12),
                opacity=0.7)
    return out


def check_mark(cx, cy, s, colour, sw=None):
    sw = sw or s * 0.22
    return path(f"M{cx - s * 0.45:.1f},{cy + s * 0.02:.1f} L{cx - s * 0.12:.1f},{cy + s * 0.34:.1f} "
                f"L{cx + s * 0.48:.1f},{cy - s * 0.32:.1f}", stroke=colour, sw=sw)


def cross_mark(cx, cy, s, colour, sw=None):
    sw = sw or s * 0.22
    d = s * 0.36
    return path(f"M{cx - d:.1f},{cy - d:.1f} L{cx + d:.1f},{cy + d:.1f} M{cx + d:.1f},{cy - d:.1f} "
                f"L{cx - d:.1f},{cy + d:.1f}", stroke=colour, sw=sw)


# ---- icons (drawn in a 24 x 24 box, scaled to `size` and centred on cx, cy) -----------------
def _icon_body(name, c):
    S = f'stroke="{c}" stroke-linecap="round" stroke-linejoin="round" fill="none"'
    if name == "play":
        return f'<polygon points="8,5 19,12 8,19" fill="{c}" stroke="{c}" stroke-width="2" stroke-linejoin="round"/>'
    if name == "pause":
        return f'<rect x="6" y="5" width="4.5" height="14" rx="1.5" fill="{c}"/><rect x="13.5" y="5" width="4.5" height="14" rx="1.5" fill="{c}"/>'
    if name == "close":
        return f'<path d="M6,6 L18,18 M18,6 L6,18" {S} stroke-width="3.6"/>'
    if name == "check":
        return f'<path d="M5,12.5 L10,17.5 L19,7" {S} stroke-width="3.4"/>'
    if name == "plus":
        return f'<path d="M12,5 L12,19 M5,12 L19,12" {S} stroke-width="3.8"/>'
    if name == "arrow":
        return f'<path d="M9,5 L16,12 L9,19" {S} stroke-width="3.6"/>'
    if name == "home":
        return (f'<path d="M4,11.5 L12,4.5 L20,11.5" {S} stroke-width="2.6"/>'
                f'<path d="M6.5,10 L6.5,19.5 L10,19.5 L10,14.5 L14,14.5 L14,19.5 L17.5,19.5 L17.5,10" fill="{c}"/>')
    if name == "retry":
        return (f'<path d="M18.5,12 A6.5,6.5 0 1 1 15.8,6.7" {S} stroke-width="2.8"/>'
                f'<polygon points="13.2,3.2 19.6,5.4 15.4,10.2" fill="{c}"/>')
    if name == "gear":
        teeth = "".join(f'<rect x="10" y="1.5" width="4" height="5" rx="1" fill="{c}" '
                        f'transform="rotate({a} 12 12)"/>' for a in range(0, 360, 45))
        return teeth + f'<circle cx="12" cy="12" r="6.4" {S} stroke-width="4.2"/>'
    if name == "share":
        return (f'<path d="M7,12 L17,6 M7,12 L17,18" {S} stroke-width="2.4"/>'
                f'<circle cx="6.5" cy="12" r="3.2" fill="{c}"/><circle cx="17.5" cy="5.5" r="3.2" fill="{c}"/>'
                f'<circle cx="17.5" cy="18.5" r="3.2" fill="{c}"/>')
    if name == "trophy":
        return (f'<path d="M7,4 L17,4 L17,9 A5,5 0 0 1 7,9 Z" fill="{c}"/>'
                f'<path d="M7,6 L4,6 A3,3 0 0 0 7.5,11 M17,6 L20,6 A3,3 0 0 1 16.5,11" {S} stroke-width="1.8"/>'
                f'<path d="M12,14 L12,17.5" {S} stroke-width="2.6"/><rect x="7.5" y="17.5" width="9" height="3" rx="1" fill="{c}"/>')
    if name == "medal":
        return (f'<path d="M8,3 L11,10 M16,3 L13,10" {S} stroke-width="2.6"/>'
                f'<circle cx="12" cy="15" r="6" fill="{c}"/>'
                f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in star_points(12, 15, 3.6, 1.6))}" fill="{TEAL_DARK}" opacity="0.5"/>')
    if name == "bulb":
        return (f'<path d="M12,3 A6.5,6.5 0 0 1 16,14.6 L16,16.5 L8,16.5 L8,14.6 A6.5,6.5 0 0 1 12,3 Z" fill="{c}"/>'
                f'<rect x="8.5" y="17.6" width="7" height="2" rx="1" fill="{c}"/><rect x="9.5" y="20.4" width="5" height="1.8" rx="0.9" fill="{c}"/>'
                f'<path d="M10,8.5 A2.8,2.8 0 0 1 12.5,6.3" stroke="{TEAL_DARK}" stroke-width="1.4" fill="none" stroke-linecap="round" opacity="0.45"/>')
    if name == "backspace":
        return (f'<path d="M8,5 L20.5,5 A1.5,1.5 0 0 1 22,6.5 L22,17.5 A1.5,1.5 0 0 1 20.5,19 L8,19 L2,12 Z" fill="{c}"/>'
                f'<path d="M11.5,9 L17.5,15 M17.5,9 L11.5,15" stroke="{TEAL_DARK}" stroke-width="2.4" stroke-linecap="round" opacity="0.8"/>')
    if name == "note":
        return (f'<path d="M9,17 L9,5.5 L19,3.5 L19,15" {S} stroke-width="2.4"/>'
                f'<ellipse cx="6.8" cy="17.4" rx="3.2" ry="2.6" fill="{c}"/><ellipse cx="16.8" cy="15.4" rx="3.2" ry="2.6" fill="{c}"/>')
    if name == "speaker":
        return (f'<polygon points="3,9 7,9 12,4.5 12,19.5 7,15 3,15" fill="{c}" stroke="{c}" stroke-width="1.2" stroke-linejoin="round"/>'
                f'<path d="M15,9 A4,4 0 0 1 15,15 M17.5,6.5 A7.5,7.5 0 0 1 17.5,17.5" {S} stroke-width="2.2"/>')
    if name == "globe":
        return (f'<circle cx="12" cy="12" r="8.5" {S} stroke-width="2.2"/>'
                f'<ellipse cx="12" cy="12" rx="3.8" ry="8.5" {S} stroke-width="1.8"/>'
                f'<path d="M3.8,9 L20.2,9 M3.8,15 L20.2,15" {S} stroke-width="1.8"/>')
    if name == "gift":
        return (f'<rect x="4" y="10" width="16" height="10" rx="1.5" fill="{c}"/><rect x="3" y="7" width="18" height="4" rx="1.2" fill="{c}"/>'
                f'<path d="M12,7 L12,20" stroke="{TEAL_DARK}" stroke-width="2" opacity="0.5"/>'
                f'<path d="M12,7 C9,2 5,4 8,7 M12,7 C15,2 19,4 16,7" {S} stroke-width="1.8"/>')
    if name == "book":
        return (f'<path d="M12,6 C9,4 5,4 3,5 L3,19 C5,18 9,18 12,20 C15,18 19,18 21,19 L21,5 C19,4 15,4 12,6 Z" fill="{c}"/>'
                f'<path d="M12,6 L12,20" stroke="{TEAL_DARK}" stroke-width="1.6" opacity="0.5"/>')
    if name == "people":
        return (f'<circle cx="8.5" cy="8" r="3.2" fill="{c}"/><circle cx="16" cy="8.8" r="2.8" fill="{c}"/>'
                f'<path d="M2.5,19 A6,6 0 0 1 14.5,19 Z" fill="{c}"/><path d="M13,19 A5,5 0 0 1 21.5,17.5 L21.5,19 Z" fill="{c}"/>')
    if name == "video":
        return (f'<rect x="2.5" y="5" width="19" height="14" rx="3" fill="{c}"/>'
                f'<polygon points="10,9 15.5,12 10,15" fill="{TEAL_DARK}" opacity="0.7"/>')
    if name == "power":
        return (f'<path d="M7.5,7.5 A7,7 0 1 0 16.5,7.5" {S} stroke-width="2.8"/>'
                f'<path d="M12,3.5 L12,11" {S} stroke-width="2.8"/>')
    if name == "pad":
        return (f'<path d="M7,7 L17,7 A5,5 0 0 1 21.5,13 L20.5,17 A2.6,2.6 0 0 1 16,18 L14.5,15.5 L9.5,15.5 L8,18 A2.6,2.6 0 0 1 3.5,17 L2.5,13 A5,5 0 0 1 7,7 Z" fill="{c}"/>'
                f'<path d="M7.5,9.5 L7.5,13.5 M5.5,11.5 L9.5,11.5" stroke="{TEAL_DARK}" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>'
                f'<circle cx="15.5" cy="10.5" r="1.2" fill="{TEAL_DARK}" opacity="0.6"/><circle cx="17.8" cy="12.8" r="1.2" fill="{TEAL_DARK}" opacity="0.6"/>')
    if name == "help":
        return (f'<circle cx="12" cy="12" r="9" {S} stroke-width="2.2"/>'
                f'<path d="M9.2,9.3 A2.9,2.9 0 1 1 13.2,12 C12.3,12.5 12,13 12,14" {S} stroke-width="2.3"/>'
                f'<circle cx="12" cy="17.3" r="1.4" fill="{c}"/>')
    if name == "star":
        return f'<polygon points="{" ".join(f"{x:.2f},{y:.2f}" for x, y in star_points(12, 12.6, 10, 4.4))}" fill="{c}" stroke="{c}" stroke-width="1.2" stroke-linejoin="round"/>'
    if name == "lock":
        return (f'<path d="M7.5,11 L7.5,8 A4.5,4.5 0 0 1 16.5,8 L16.5,11" {S} stroke-width="2.6"/>'
                f'<rect x="5" y="10.5" width="14" height="10.5" rx="2.4" fill="{c}"/>'
                f'<circle cx="12" cy="15.2" r="1.6" fill="{TEAL_DARK}" opacity="0.6"/>')
    if name == "shield":
        return (f'<path d="M12,2.8 L20,5.8 L20,11.5 C20,16.3 16.6,19.6 12,21.2 C7.4,19.6 4,16.3 4,11.5 L4,5.8 Z" fill="{c}"/>'
                f'<path d="M8.3,12 L11,14.7 L15.8,9.4" stroke="{TEAL_DARK}" stroke-width="2" fill="none" stroke-linecap="round" stroke-linejoin="round" opacity="0.7"/>')
    if name == "link":
        return (f'<path d="M10,14 L14,10" {S} stroke-width="2.4"/>'
                f'<path d="M11,7 L13,5 A3.5,3.5 0 0 1 19,11 L17,13 M13,17 L11,19 A3.5,3.5 0 0 1 5,13 L7,11" {S} stroke-width="2.4"/>')
    if name == "signin":
        return (f'<path d="M13,4 L18.5,4 A1.5,1.5 0 0 1 20,5.5 L20,18.5 A1.5,1.5 0 0 1 18.5,20 L13,20" {S} stroke-width="2.4"/>'
                f'<path d="M4,12 L14,12 M10.5,8 L14.5,12 L10.5,16" {S} stroke-width="2.6"/>')
    if name == "signout":
        return (f'<path d="M11,4 L5.5,4 A1.5,1.5 0 0 0 4,5.5 L4,18.5 A1.5,1.5 0 0 0 5.5,20 L11,20" {S} stroke-width="2.4"/>'
                f'<path d="M9,12 L20,12 M16.5,8 L20.5,12 L16.5,16" {S} stroke-width="2.6"/>')
    if name == "download":
        return (f'<path d="M12,4 L12,14.5 M7.5,10.5 L12,15 L16.5,10.5" {S} stroke-width="2.8"/>'
                f'<path d="M5,18.5 L19,18.5" {S} stroke-width="2.8"/>')
    if name == "grid":
        return "".join(f'<rect x="{3 + 6.5 * i:.1f}" y="{3 + 6.5 * j:.1f}" width="5.2" height="5.2" rx="1.2" fill="{c}"/>'
                       for i in range(3) for j in range(3))
    raise ValueError(f"unknown icon {name}")


def icon(name, cx, cy, size, colour=WHITE):
    k = size / 24.0
    return (f'<g transform="translate({cx - size / 2:.2f},{cy - size / 2:.2f}) scale({k:.4f})">'
            f'{_icon_body(name, colour)}</g>')


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def nested(x, y, w, h, body):
    """Places a picture body inside a larger drawing (sheets, atlas pages, contact sheet)."""
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
            f'overflow="hidden">{body}</svg>')
