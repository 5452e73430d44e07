#!/usr/bin/env python3
"""Writes the SVG sources of every game picture into content/art/.

The SVG files are the sources the art step rasterises (tools/art/build-art.sh); this script is
how they were made and keeps them in one palette and one look. Run it again after changing the
kit or a picture below, look at docs/art.png, and commit both the SVGs and the built assets.

Also written here, because their layout follows the pictures: the skeleton files and atlas
texts of content/art/spine/, the GDPR sheet (content/art/pList/) and the asset manifest.

  tools/art/make-svg.py [repo-root]
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import *  # noqa: E402,F401,F403

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art")

PICTURES = {}  # asset name -> (width, height, body)
BODIES = {}


def pic(name, w, h, body):
    assert name not in PICTURES, name
    PICTURES[name] = (w, h, body)


LANG3 = ("en", "ja", "ko")


def variant(name, lang, style):
    """Names of the language pictures: style 'suffix' (_ja/_ko, English plain), 'suffix_en'
    (_en/_ja/_ko) or 'folder' (en/ ja/ ko/)."""
    if style == "folder":
        return name.replace("/en/", f"/{lang}/")
    base, ext = name.rsplit(".", 1)
    if style == "suffix":
        return name if lang == "en" else f"{base}_{lang}.{ext}"
    return f"{base}_{lang}.{ext}"


# ---- board cells -----------------------------------------------------------------------------
# A 70-pixel cell fits the 72 pitch of a 10-cell board; smaller boards scale the pictures down
# (0.9 for 11 cells ... 0.66 for 15) and they still fit their pitch.
CELL = 70


def tile(face, edge, sw, lip):
    out = rect(2, 2, CELL - 4, CELL - 4, 12, lip)
    out += rect(2 + sw / 2, 2 + sw / 2, CELL - 4 - sw, CELL - 8 - sw, 11, face, edge, sw)
    return out


def corner_badge(kind):
    cx, cy = CELL - 12.5, 12.5
    if kind == "tick":
        return circle(cx, cy, 7.5, LEAF_DARK, WHITE, 1.5) + check_mark(cx, cy + 0.4, 8.5, WHITE, 2.2)
    if kind == "star":
        return star(cx, cy + 0.5, 9, GOLD, GOLD_DARK, 1.6)
    if kind == "cross":
        return circle(cx, cy, 7.5, CORAL_DARK, WHITE, 1.5) + cross_mark(cx, cy, 8.5, WHITE, 2.2)
    raise ValueError(kind)


def build_cells():
    p = "ingame/"
    c = CELL
    pic(p + "ingame_emptybox.webp", c, c, rect(4, 4, c - 8, c - 8, 12, WHITE, opacity=0.24))
    pic(p + "ingame_questionbox.webp", c, c, tile(WHITE, "#8CC7D8", 2, "#CFE6EE"))
    pic(p + "ingame_cursorbox_1.webp", c, c, tile(SUN_PALE, SUN, 3.5, "#F2C99A"))
    pic(p + "ingame_cursorbox_0.webp", c, c,
        tile("#FFE0B0", SUN_DARK, 5.5, "#C96A10") + rect(c / 2 - 14, c - 17, 28, 5, 2.5, BROWN))
    pic(p + "ingame_correctbox.webp", c, c,
        tile(LEAF_PALE, LEAF_DARK, 3, "#A9D7A0") + corner_badge("tick"))
    hatch = "".join(path(f"M{6 + 9 * i},{c - 9} L{13 + 9 * i},{c - 16}", stroke=CORAL, sw=2,
                         opacity=0.45) for i in range(6))
    pic(p + "ingame_answerbox.webp", c, c,
        tile(CORAL_PALE, CORAL_DARK, 3, "#E9A8A2") + hatch + corner_badge("cross"))
    pic(p + "ingame_hint.webp", c, c,
        tile(GOLD_PALE, GOLD_DARK, 3, "#E9D08A")
        + rect(7.5, 7.5, c - 15, c - 19, 8, "none", GOLD_DARK, 1.5, dash="4 3")
        + corner_badge("star"))
    # Overlays: drawn over the cell box, so mostly transparent.
    pic(p + "ingame_correctbox_cursor.webp", c, c,
        rect(7, 7, c - 14, c - 18, 8, "none", LEAF_DARK, 3) + corner_badge("tick"))
    pic(p + "ingame_questionpoint.webp", c, c,
        poly([(7, 7), (23, 7), (7, 23)], TEAL_DARK, TEAL_DARK, 2.5))


# ---- play scene --------------------------------------------------------------------------------
def build_play():
    p = "ingame/"
    key = rect(2, 2, 68, 68, 14, "#E2B985")
    key += rect(3, 3, 66, 61, 13, CREAM, "#EAD2AE", 2)
    key += rect(9, 6, 54, 22, 10, WHITE, opacity=0.6)
    pic(p + "ingame_keyboard.webp", 72, 72, key)

    gid, g = vgradient("#8FD0E0", "#5FAFC6")
    kb = g + rect(0, 0, 720, 240, 30, f"url(#{gid})")
    kb += rect(0, 0, 720, 5, 0, WHITE, opacity=0.45)
    kb += rect(622, 40, 94, 150, 18, TEAL_DARK, opacity=0.16)
    # Taller than the keys need: its top runs on under the clue panel, so no gap shows.
    pic(p + "ingame_img_keyboardbg.webp", 720, 200, kb)

    # The clue text starts 10 from the screen's left edge: the border runs just outside it,
    # and the badge sits on the top border, above the first line.
    qp = shadow(1, 4, 718, 148, 24, dy=4, opacity=0.15)
    qp += rect(2, 6, 716, 146, 24, SKY_LIGHT, SKY_DEEP, 3)
    qp += circle(40, 9, 9, TEAL, WHITE, 2) + text(40, 9, "?", 13, WHITE)
    pic(p + "ingame_img_questionpanel.webp", 720, 160, qp)

    zb = panel(6, 6, 628, 1086, 36, SKY_LIGHT, TEAL, 6)
    pic(p + "ingame_img_questionzoombg.webp", 640, 1100, zb)

    pic(p + "ingame_img_tutorialmask.webp", 720, 172, rect(0, 0, 720, 172, 26, WHITE))

    hint = raised(2, 2, 88, 70, 18, "sun") + icon("bulb", 46, 22, 30, WHITE)
    pic(p + "ingame_btn_item.webp", 92, 74, hint)
    pic(p + "ingame_btn_delete.webp", 92, 72,
        raised(2, 2, 88, 68, 18, "teal") + icon("backspace", 46, 32, 40, WHITE))
    free = rect(1, 1, 62, 24, 12, LEAF, WHITE, 2) + text(32, 13, "FREE", 15, WHITE)
    pic(p + "ingame_btn_item_free.webp", 64, 26, free)
    pic(p + "ingame_img_item_coin.webp", 26, 26, coin(13, 12, 11))
    pic(p + "ingame_btn_pause.webp", 76, 76,
        raised(4, 4, 68, 68, 34, (WHITE, "#9ACFDF")) + icon("pause", 38, 35, 32, TEAL_DARK))

    for lang, caption in (("en", "Free hint"), ("ja", "無料ヒント"), ("ko", "무료 힌트")):
        pic(variant(p + "ingame_btn_adreward.webp", lang, "suffix"), 210, 80,
            button(210, 80, "violet", caption, lang, "video", size=30))

    # Pause panel: switches at the top, three buttons below.
    pp = panel(0, 0, 530, 560, 34, WHITE, SKY_DEEP, 5)
    pp += band(530, 560, 0, 47, 29, TEAL, 5) + frame(0, 0, 530, 560, 34, SKY_DEEP, 5)
    pp += icon("pause", 265, 25, 26, WHITE)
    pic(p + "pause_panel.webp", 530, 560, pp)
    pause_text = {
        "continue": {"en": "Continue", "ja": "つづける", "ko": "계속하기"},
        "menu": {"en": "Main menu", "ja": "メニュー", "ko": "메인 메뉴"},
        "retry": {"en": "Retry", "ja": "リトライ", "ko": "다시 하기"},
    }
    looks = {"continue": ("leaf", "play"), "menu": ("teal", "home"), "retry": ("sun", "retry")}
    for which, texts in pause_text.items():
        for lang in LANG3:
            colour, ic = looks[which]
            pic(f"ingame/{lang}/pause_btn_{which}.webp", 400, 96,
                button(400, 96, colour, texts[lang], lang, ic, size=38))

    # Clear screen.
    # The buttons stand at x = 90 and 450 on the screen: a narrow menu button and a wide
    # next button keep the pair balanced between the screen's edges.
    home = raised(2, 2, 146, 106, 30, "teal") + icon("home", 75, 38, 40, WHITE)
    home += label(75, 78, "Menu", 24)
    pic(p + "result_btn_mainmenu.webp", 150, 110, home)
    nxt = raised(2, 2, 436, 106, 40, "leaf") + label(190, 50, "Next", 46)
    nxt += circle(350, 50, 26, WHITE, opacity=0.3) + icon("arrow", 352, 50, 34, WHITE)
    pic(p + "result_btn_next.webp", 440, 110, nxt)
    # The stage number stands just below: the word sits high in its picture.
    stage = text(120, 32, "STAGE", 50, SUN_DARK, weight="900")
    stage = stage.replace("<text", '<text stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"', 1)
    stage += text(120, 32, "STAGE", 50, SUN_DARK, weight="900")
    pic(p + "result_img_stage.webp", 240, 80, stage)

    # Failure popup: a sheet over the keyboard with the message and the continue offer.
    fp = rect(0, 0, 720, 380, 36, WHITE, CORAL, 5)
    fp += band(720, 380, 0, 44, 31, CORAL_PALE, 5) + frame(0, 0, 720, 380, 36, CORAL, 5)
    # An exclamation mark, not a cross: the close button in the other corner is the cross.
    fp += circle(54, 52, 26, CORAL_DARK, WHITE, 3)
    fp += path("M54,39 L54,55", stroke=WHITE, sw=6) + circle(54, 65, 3.6, WHITE)
    fp += rect(20, 192, 680, 124, 24, SKY_PALE, SKY_DEEP, 2)
    pic(p + "fail_img_popup.webp", 720, 330, fp)
    fail = {
        "en": "Some words aren't right yet!",
        "da": "Einige Wörter stimmen noch nicht!",
        "es": "¡Algunas palabras aún no son correctas!",
        "fr": "Certains mots ne sont pas encore justes !",
        "ja": "まだ間違っている単語があります！",
        "ko": "아직 틀린 단어가 있어요!",
        "pt-br": "Algumas palavras ainda não estão certas!",
        "ru": "Некоторые слова пока неверны!",
        "zh-hans": "还有单词不正确！",
        "zh-hant": "還有單字不正確！",
        "it": "Alcune parole non sono ancora giuste!",
        "id": "Beberapa kata masih salah!",
        "vi": "Một số từ vẫn chưa đúng!",
        "tr": "Bazı kelimeler henüz doğru değil!",
        "th": "ยังมีคำที่ไม่ถูกต้องอยู่!",
        "hi": "कुछ शब्द अभी सही नहीं हैं!",
    }
    for lang, message in fail.items():
        pic(f"ingame/fail_text_{lang}.webp", 620, 100, message_text(message, lang))
    offer = {"en": ["Watch a video", "to reveal a word"], "ja": ["動画を見て", "単語をひとつ公開"],
             "ko": ["영상을 보고", "단어 하나 공개"]}
    for lang, rows in offer.items():
        pic(f"ingame/fail_text_hintitem_{lang}.webp", 330, 96,
            lines(165, 48, rows, 30, INK, lang, max_width=320))
    for lang, caption in (("en", "Continue"), ("ja", "つづける"), ("ko", "계속하기")):
        pic(variant(p + "fail_btn_ad.webp", lang, "suffix"), 250, 96,
            button(250, 96, "violet", caption, lang, "video", size=34))


def message_text(message, lang, size=40, width=600):
    """One line when it fits at a good size, else two balanced lines (split at a space)."""
    if fit_size(message, size, width) >= size * 0.85 or " " not in message:
        return text(width / 2 + 10, 50, message, size, CORAL_DARK, lang, max_width=width)
    words = message.split(" ")
    best = min(range(1, len(words)), key=lambda i: abs(text_em(" ".join(words[:i]))
                                                       - text_em(" ".join(words[i:]))))
    rows = [" ".join(words[:best]), " ".join(words[best:])]
    return lines(width / 2 + 10, 50, rows, size * 0.9, CORAL_DARK, lang, spacing=1.15,
                 max_width=width)


# ---- shared popups and buttons ---------------------------------------------------------------
def build_common():
    c = "common/"
    pop = panel(0, 0, 520, 520, 34, WHITE, SKY_DEEP, 5)
    pop += band(520, 520, 0, 57, 29, SKY, 5) + frame(0, 0, 520, 520, 34, SKY_DEEP, 5)
    pop += "".join(circle(230 + 30 * i, 29, 7, WHITE, opacity=0.8) for i in range(3))
    pic(c + "popup.webp", 520, 520, pop)
    pic(c + "btn_yes.webp", 200, 84, button(200, 84, "leaf", "Yes", "en", "check", size=34))
    pic(c + "btn_no.webp", 200, 84, button(200, 84, "coral", "No", "en", "close", size=34))
    pic(c + "btn_ok.webp", 220, 84, button(220, 84, "leaf", "OK", "en", "check", size=36))
    close = raised(3, 3, 66, 66, 33, "coral") + icon("close", 36, 33, 30, WHITE)
    pic(c + "btn_close.webp", 72, 72, close)
    big_close = raised(3, 3, 74, 74, 37, "coral") + icon("close", 40, 37, 34, WHITE)
    pic("btn_close.webp", 80, 80, big_close)
    for lang, caption in (("en", "More games"), ("ja", "他のゲーム"), ("ko", "추천 게임")):
        pic(variant(c + "btn_more.webp", lang, "suffix"), 240, 80,
            button(240, 80, "sun", caption, lang, "grid", size=30))
    for name, caption in (("popup_txt_daily", "Daily Reward"), ("popup_txt_reward", "Reward!")):
        body = text(180, 32, caption, 44, SUN_DARK, max_width=350)
        pic(f"{c}{name}.webp", 360, 64, body)


# ---- backgrounds, logo, title ----------------------------------------------------------------
def cloud(cx, cy, s, opacity=0.6):
    parts = [(0, 0, 1.0), (-0.9, 0.25, 0.7), (0.9, 0.25, 0.72), (-0.35, -0.35, 0.75),
             (0.4, -0.3, 0.68)]
    return "".join(circle(cx + dx * 40 * s, cy + dy * 40 * s, r * 40 * s, WHITE, opacity=opacity)
                   for dx, dy, r in parts)


def tree(x, y, s):
    out = rect(x - 5 * s, y - 10 * s, 10 * s, 30 * s, 4 * s, "#8A6A45")
    out += circle(x, y - 30 * s, 28 * s, LEAF_DARK) + circle(x - 16 * s, y - 16 * s, 20 * s, LEAF)
    out += circle(x + 15 * s, y - 20 * s, 22 * s, LEAF) + circle(x - 4 * s, y - 44 * s, 18 * s, "#7CCB7F")
    return out


def build_backgrounds():
    gid, g = vgradient(SKY, "#DDF3F8")
    bg = g + rect(0, 0, 720, 1280, 0, f"url(#{gid})")
    bg += cloud(130, 150, 1.2) + cloud(560, 250, 0.9, 0.5) + cloud(620, 90, 0.7, 0.45)
    bg += cloud(80, 1010, 0.8, 0.35) + cloud(650, 960, 0.7, 0.3)
    bg += path("M0,1120 C140,1060 260,1070 380,1110 C500,1150 610,1080 720,1090 L720,1280 L0,1280 Z",
               "#C6E8B8")
    bg += path("M0,1180 C120,1140 250,1150 360,1185 C480,1222 600,1160 720,1170 L720,1280 L0,1280 Z",
               "#A8D99B")
    bg += tree(90, 1120, 1.0) + tree(610, 1110, 1.15) + tree(500, 1165, 0.8) + tree(210, 1170, 0.75)
    # No letter tiles in the sky: the board lies over this picture, and a faint letter under
    # an empty cell reads as a letter in the cell.
    pic("bg.webp", 720, 1280, bg)

    logo = rect(0, 0, 720, 1280, 0, WHITE)
    logo += rect(260, 430, 200, 200, 48, TEAL) + rect(260, 600, 200, 30, 0, TEAL_DARK, opacity=0.0)
    logo += path("M305,480 L415,480 L315,580 L415,580", stroke=WHITE, sw=26)
    logo += path("M405,455 C440,440 455,470 440,492 C420,490 402,478 405,455 Z", LEAF)
    logo += text(360, 720, "ZENTARO", 70, INK, weight="900")
    logo += text(360, 790, "G A M E S", 30, GREY_DARK)
    pic("etc/CI_zentaro720x1280.webp", 720, 1280, logo)


TILE_COLOURS = [LEAF, TEAL, SUN, CORAL, VIOLET]
TILE_DARK = {LEAF: LEAF_DARK, TEAL: TEAL_DARK, SUN: SUN_DARK, CORAL: CORAL_DARK,
             VIOLET: VIOLET_DARK}


def letter_tile(x, y, w, h, ch, colour, lang="en", angle=0, size=None):
    body = raised(x, y, w, h, min(w, h) * 0.22, (colour, TILE_DARK[colour]), lip=max(4, h * 0.08))
    body += label(x + w / 2, y + (h - max(4, h * 0.08)) / 2, ch, size or h * 0.62, lang)
    if angle:
        body = f'<g transform="rotate({angle} {x + w / 2} {y + h / 2})">{body}</g>'
    return body


def leaf(cx, cy, s, angle=0):
    body = path(f"M{cx},{cy + 18 * s} C{cx - 30 * s},{cy} {cx - 14 * s},{cy - 30 * s} "
                f"{cx + 16 * s},{cy - 28 * s} C{cx + 24 * s},{cy - 4 * s} {cx + 12 * s},{cy + 14 * s} "
                f"{cx},{cy + 18 * s} Z", LEAF, LEAF_DARK, 3 * s)
    body += path(f"M{cx},{cy + 16 * s} C{cx + 2 * s},{cy - 2 * s} {cx + 6 * s},{cy - 14 * s} "
                 f"{cx + 14 * s},{cy - 24 * s}", stroke=LEAF_DARK, sw=2.5 * s)
    if angle:
        body = f'<g transform="rotate({angle} {cx} {cy})">{body}</g>'
    return body


def build_menu_titles():
    for lang, word in (("en", "LEXIGROVE"), ("ja", "レキシグローブ"), ("ko", "렉시그로브")):
        n = len(word)
        gap = 6
        w = min(84, (530 - gap * (n - 1)) / n)
        h = min(84, w * 1.15)
        x0 = (540 - (n * w + (n - 1) * gap)) / 2
        body = ""
        for i, ch in enumerate(word):
            body += letter_tile(x0 + i * (w + gap), (130 - h) / 2 + (4 if i % 2 else -2), w, h, ch,
                                TILE_COLOURS[i % 4], lang, angle=(-4 if i % 2 else 3),
                                size=h * (0.62 if lang == "en" else 0.55))
        body += leaf(x0 + n * (w + gap) - gap - 6, (130 - h) / 2 + 4, 0.8, 20)
        pic(f"main/main_img_title_{lang}.webp", 540, 130, body)


# ---- main menu -------------------------------------------------------------------------------
def build_menu():
    m = "main/"
    gid, g = vgradient(TEAL, TEAL_DARK)
    bp = g + rect(0, 0, 720, 140, 32, f"url(#{gid})") + rect(30, 4, 660, 4, 2, WHITE, opacity=0.3)
    pic(m + "bottom_img_panel.webp", 720, 96, bp)
    gid, g = vgradient(WHITE, SKY_LIGHT)
    tp = g + shadow(0, -40, 720, 336, 40, dy=4, opacity=0.14)
    tp += rect(0, -40, 720, 334, 40, f"url(#{gid})", SKY_DEEP, 4)
    tp += rect(18, 196, 684, 88, 34, SKY, opacity=0.55)
    pic(m + "top_img_panel.webp", 720, 300, tp)

    cp = rect(28, 8, 178, 66, 33, "#0F5566", WHITE, 3, opacity=0.92)
    cp += coin(24, 41, 22)
    pic(m + "main_img_coinpanel.webp", 210, 96, cp)
    pic(m + "main_btn_coinplus.webp", 64, 64,
        raised(3, 3, 58, 58, 29, "leaf", lip=5) + icon("plus", 32, 29, 28, WHITE))
    pic(m + "main_btn_exit.webp", 64, 64,
        raised(3, 3, 58, 58, 29, "coral", lip=5) + icon("power", 32, 29, 28, WHITE))
    for lang, caption in (("en", "Free coins"), ("ja", "無料コイン"), ("ko", "무료 코인")):
        pic(f"{m}main_btn_adreward_{lang}.webp", 220, 80,
            button(220, 80, "violet", caption, lang, "video", size=30))
    round_white = (WHITE, "#9ACFDF")
    for name, ic in (("top_btn_google", "pad"), ("top_btn_share", "share"),
                     ("top_btn_option", "gear")):
        pic(f"{m}{name}.webp", 84, 84,
            raised(4, 4, 76, 76, 38, round_white) + icon(ic, 42, 38, 40, TEAL_DARK))
    for lang, caption in (("en", "More"), ("ja", "おすすめ"), ("ko", "추천 게임")):
        pic(variant(m + "top_btn_moregame.webp", lang, "suffix"), 180, 80,
            button(180, 80, "sun", caption, lang, "grid", size=30))

    ring = circle(60, 60, 44, "none", WHITE, 12, opacity=0.25)
    ring += path("M60,16 A44,44 0 1 1 16,60", stroke=WHITE, sw=12)
    ring += circle(60, 16, 9, GOLD)
    pic(m + "loading_ring.webp", 120, 120, ring)

    pic(m + "main_img_gauge_0.webp", 560, 44,
        rect(2, 2, 556, 40, 20, TEAL_DARK, WHITE, 4, opacity=None).replace(
            f'fill="{TEAL_DARK}"', f'fill="{TEAL_DARK}" fill-opacity="0.45"', 1))
    gid, g = vgradient("#8FE08F", LEAF_DARK)
    gauge = g + rect(2, 2, 556, 40, 20, f"url(#{gid})", WHITE, 4)
    gauge += rect(16, 9, 528, 9, 4.5, WHITE, opacity=0.4)
    pic(m + "main_img_gauge_1.webp", 560, 44, gauge)

    # Stage buttons: the number (a bitmap font) sits in the middle of each 140 x 124 picture.
    # The three states differ in shape and size as well as colour, so they read apart at a
    # glance: a cleared stage is a green tile with a gold star, the next stage a big round sun
    # badge with a white rim and a play mark, a locked stage a small grey stone with a padlock.
    clear = raised(8, 8, 124, 110, 26, "leaf", lip=8)
    clear += star(112, 24, 16, GOLD, GOLD_DARK, 2)
    pic(m + "stage_btn_clear.webp", 140, 124, clear)
    play = circle(70, 62, 61, WHITE, opacity=0.95)
    play += circle(70, 66, 53, SUN_DARK) + circle(70, 60, 53, SUN)
    play += rect(40, 18, 60, 22, 11, WHITE, opacity=0.22)
    play += circle(70, 111, 11, WHITE) + icon("play", 71, 111, 12, SUN_DARK)
    pic(m + "stage_btn_play.webp", 140, 124, play)
    lock = raised(24, 22, 92, 82, 34, ("#DCE7EB", "#B5C7CE"), lip=7, gloss=False)
    lock += circle(106, 28, 14, GREY_DARK) + icon("lock", 106, 27, 16, WHITE)
    pic(m + "stage_btn_lock.webp", 140, 124, lock)
    # One dot of the trail between stage buttons; the list tints it (walked or ahead).
    pic(m + "stage_trail.webp", 18, 18, circle(9, 9, 7, WHITE) + circle(9, 9, 7, "none", "#000000", 1.5, opacity=0.12))

    # Daily reward popup (the coin skeleton sits in the circle, the amount on the plate).
    dp = panel(0, 0, 560, 560, 40, WHITE, GOLD_DARK, 5)
    dp += band(560, 560, 0, 133, 35, GOLD_PALE, 5) + frame(0, 0, 560, 560, 40, GOLD_DARK, 5)
    dp += circle(280, 226, 96, SKY_PALE, SKY_LIGHT, 4)
    dp += rect(170, 318, 220, 64, 32, GOLD_PALE, GOLD, 3)
    pic(m + "popup_daily.webp", 560, 560, dp)


# ---- coin shop -------------------------------------------------------------------------------
PACKS = [300, 500, 1100, 3600, 6500, 15000]


def coin_pile(cx, cy, count):
    out = ""
    cols = min(count, 3)
    columns = []
    for i in range(count):
        col, row = i % cols, i // cols
        columns.append(((col - (cols - 1) / 2) * 36 + (row % 2) * 10, -row * 14))
    for dx, dy in columns:
        out += coin(cx + dx, cy + 16 + dy, 22)
    return out


def build_shop():
    s = "main/shop/"
    sp = panel(0, 0, 680, 1200, 40, SKY_PALE, TEAL, 5)
    sp += band(680, 1200, 0, 162, 35, TEAL, 5) + frame(0, 0, 680, 1200, 40, TEAL, 5)
    sp += rect(296, 58, 230, 46, 23, "#0F5566", WHITE, 2.5)
    sp += coin(318, 81, 20)
    pic(s + "shop_img_panel.webp", 680, 1200, sp)
    for lang, caption in (("en", "Coin Shop"), ("ja", "コインショップ"), ("ko", "코인 상점")):
        # Set from the left, so the end of the caption keeps clear of the coin counter.
        pic(f"{s}shop_text_title_{lang}.webp", 280, 64, label(12, 32, caption, 42, lang,
                                                               max_width=226, anchor="start"))
    for k, amount in enumerate(PACKS):
        card = shadow(4, 4, 592, 140, 28, dy=5, opacity=0.16)
        card += rect(5, 5, 590, 136, 28, WHITE, SKY_DEEP, 3)
        card += circle(100, 73, 56, GOLD_PALE)
        card += coin_pile(100, 62, [1, 2, 3, 5, 7, 9][k])
        # Centred between the coins and the price, and never wider than that gap.
        card += text(270, 73, f"{amount:,}", 54, INK, weight="900", max_width=176)
        card += rect(380, 43, 180, 60, 30, GOLD_PALE, GOLD_DARK, 2.5)
        pic(f"{s}shop_gold{k}.webp", 600, 150, card)
    for pct in (10, 20, 30, 40):
        rib = poly([(4, 8), (126, 8), (114, 32), (126, 56), (4, 56)], CORAL, CORAL_DARK, 3)
        rib += label(60, 32, f"+{pct}%", 28)
        pic(f"{s}shop_bonus{pct}.webp", 130, 64, rib)


# ---- side panel (options), sign-in panel, languages ------------------------------------------
SIDE = {
    "slide_langauge": ("globe", {"en": "Language", "ja": "言語", "ko": "언어 선택"}),
    "slide_leader": ("trophy", {"en": "Leaderboards", "ja": "ランキング", "ko": "리더보드"}),
    "slide_achieve": ("medal", {"en": "Achievements", "ja": "実績", "ko": "업적"}),
    "slide_help": ("help", {"en": "Help", "ja": "ヘルプ", "ko": "도움말"}),
    "slide_share": ("share", {"en": "Share", "ja": "シェア", "ko": "공유하기"}),
    "slide_review": ("star", {"en": "Rate the game", "ja": "レビューする", "ko": "평가하기"}),
    "slide_signin": ("signin", {"en": "Sign in", "ja": "ログイン", "ko": "로그인"}),
    "slide_signout": ("signout", {"en": "Sign out", "ja": "ログアウト", "ko": "로그아웃"}),
}
SWITCHES = {
    "slide_bgm": ("note", {"en": "Music", "ja": "BGM", "ko": "배경음"}),
    "slide_effect": ("speaker", {"en": "Sound", "ja": "効果音", "ko": "효과음"}),
}


def entry(w, h, ic, caption, lang, circle_colour=TEAL, chevron=True):
    body = raised(2, 2, w - 4, h - 4, 22, (WHITE, "#BFE0EA"), lip=6)
    body += rect(3, 3, w - 6, h - 10, 21, "none", "#D6ECF3", 2)
    cy = (h - 10) / 2 + 2
    body += circle(44, cy, 26, circle_colour) + icon(ic, 44, cy, 30, WHITE)
    right = w - (48 if chevron else 20)
    body += text(84, cy, caption, 30, INK, lang, anchor="start", max_width=right - 84)
    if chevron:
        body += icon("arrow", w - 30, cy, 24, SKY_DEEP)
    return body


def switch(w, h, ic, caption, lang, on):
    colour = "leaf" if on else "grey"
    body = raised(2, 2, w - 4, h - 4, (h - 4) / 2, colour, lip=6)
    cy = (h - 10) / 2 + 2
    body += icon(ic, 38, cy, 32, WHITE)
    if not on:
        body += path(f"M24,{cy + 14} L52,{cy - 14}", stroke=GREY_DARK, sw=5)
        body += path(f"M24,{cy + 14} L52,{cy - 14}", stroke=WHITE, sw=2.5)
    body += label(108, cy, caption, 28, lang, max_width=92)
    tx = w - 76
    body += rect(tx, cy - 17, 62, 34, 17, "#00000000", WHITE, 0)
    body += rect(tx, cy - 17, 62, 34, 17, WHITE, opacity=0.35)
    knob = tx + 45 if on else tx + 17
    body += text(tx + 20 if on else tx + 42, cy, "ON" if on else "OFF", 13, WHITE)
    body += circle(knob, cy, 13, WHITE)
    return body


LANGUAGES = [("ko", "한국어", "KO"), ("en", "English", "EN"), ("ja", "日本語", "JA"),
             ("zh-hans", "简体中文", "CN"), ("zh-hant", "繁體中文", "TW"), ("ru", "Русский", "RU"),
             ("fr", "Français", "FR"), ("es", "Español", "ES"), ("pt-br", "Português (BR)", "PT"),
             ("de", "Deutsch", "DE")]


def build_side():
    d = "main/side/"
    for lang in LANG3:
        for name, (ic, texts) in SIDE.items():
            pic(f"{d}{lang}/{name}.webp", 440, 84, entry(440, 84, ic, texts[lang], lang))
        for name, (ic, texts) in SWITCHES.items():
            pic(f"{d}{lang}/{name}_on.webp", 240, 84, switch(240, 84, ic, texts[lang], lang, True))
            pic(f"{d}{lang}/{name}_off.webp", 240, 84, switch(240, 84, ic, texts[lang], lang, False))
        # The reward entry carries the player's id in its white field (a label of the menu).
        caption = {"en": "Reward · your ID", "ja": "報酬・あなたのID", "ko": "보상 받기 · 내 ID"}[lang]
        rw = raised(2, 2, 436, 106, 22, (WHITE, "#BFE0EA"), lip=6)
        rw += circle(52, 50, 30, GOLD_DARK) + icon("gift", 52, 50, 34, WHITE)
        rw += text(104, 26, caption, 24, INK, lang, anchor="start", max_width=300)
        rw += rect(100, 48, 310, 44, 12, WHITE, SKY_DEEP, 2)
        pic(f"{d}{lang}/slide_reward.webp", 440, 110, rw)
    pic(d + "ko/slide_gdpr.webp", 440, 80, entry(440, 80, "shield", "Privacy (GDPR)", "en"))
    pic(d + "slide_youtube.webp", 440, 84, entry(440, 84, "video", "Watch our videos", "en", CORAL))
    pic(d + "slide_facebook.webp", 440, 84, entry(440, 84, "people", "Join the community", "en",
                                                  VIOLET))
    wiki = rect(2, 2, 556, 80, 22, "#0F4A58", "#2A8FA8", 2)
    wiki += icon("book", 30, 24, 26, WHITE) + text(52, 24, "Word wiki", 20, WHITE, anchor="start")
    wiki += icon("arrow", 530, 42, 22, SKY_DEEP)
    pic(d + "slide_img_wiki.webp", 560, 84, wiki)

    sp = panel(0, 0, 600, 1220, 40, WHITE, TEAL, 5)
    sp += band(600, 1220, 0, 153, 35, TEAL, 5)
    sp += circle(70, 76, 34, WHITE, opacity=0.25) + icon("gear", 70, 76, 46, WHITE)
    sp += band(600, 1220, 1080, 140, 35, TEAL_DARK, 5, bottom=True)
    sp += frame(0, 0, 600, 1220, 40, TEAL, 5)
    pic(d + "slide_panel.webp", 600, 1220, sp)

    gp = panel(0, 0, 500, 500, 36, WHITE, TEAL, 5)
    gp += band(500, 500, 0, 95, 31, TEAL, 5) + frame(0, 0, 500, 500, 36, TEAL, 5)
    gp += icon("pad", 250, 48, 56, WHITE)
    pic(d + "slide_google_panel.webp", 500, 500, gp)

    for code, name, short in LANGUAGES:
        body = raised(2, 2, 416, 80, 22, (WHITE, "#BFE0EA"), lip=6)
        body += circle(44, 39, 26, TEAL) + text(44, 39, short, 20, WHITE)
        body += text(228, 39, name, 34, INK, code, max_width=300)
        pic(f"{d}slide_langauge_{code}.webp", 420, 84, body)
    cursor = rect(4, 4, 432, 92, 26, "none", SUN, 7)
    cursor += circle(404, 50, 20, SUN_DARK, WHITE, 3) + check_mark(404, 51, 20, WHITE, 4)
    pic(d + "slide_langauge_cursor.webp", 440, 100, cursor)


# ---- consent screens -------------------------------------------------------------------------
def wrap(s, width_px, size, lang="en"):
    # Chinese and Japanese break between any two characters; the others at spaces.
    if lang in ("ja", "zh-hans", "zh-hant"):
        words, joiner = list(s), ""
    else:
        words, joiner = s.split(" "), " "
    rows, row = [], ""
    for w in words:
        trial = (row + joiner + w).strip() if row else w
        # Closing punctuation never starts a line.
        if text_em(trial) * size > width_px and row and w not in "、。，．！？）」":
            rows.append(row)
            row = w
        else:
            row = trial
    if row:
        rows.append(row)
    return rows


def paragraph(x, y, s, size, width, fill=INK, lang="en", spacing=1.45, height=None):
    # Shrinks the type until the block fits its box.
    while height and y + (len(wrap(s, width, size, lang)) - 1) * size * spacing + size / 2 > height:
        size -= 1
    out = ""
    for i, r in enumerate(wrap(s, width, size, lang)):
        out += text(x, y + i * size * spacing, r, size, fill, lang, weight="normal",
                    anchor="start")
    return out


GDPR_FRAMES = {}

# The dialog's words in the ten puzzle languages: title, text, notice title, notice text,
# "learn more", the first form's agree, agree, disagree, yes, no. English is the sheet
# "pList/gdpr.plist"; every other language has "pList/gdpr_<code>.plist" with the same frames.
GDPR_TEXTS = {
    "en": ("en", "Your privacy (GDPR)",
           "We and our partners use data from your device to show personalised ads and to "
           "understand how the game is played. Please agree so that we may keep doing this. You "
           "can review your choice at any time from the options panel.",
           "Notice",
           "If you withdraw your consent, the game will close now. The next time you start it, "
           "we will ask for your consent again. Do you want to withdraw it?",
           "Learn more", "I agree", "Agree", "Disagree", "Yes", "No"),
    "de": ("de", "Datenschutz (DSGVO)",
           "Wir und unsere Partner nutzen Daten deines Geräts, um personalisierte Werbung zu "
           "zeigen und zu verstehen, wie das Spiel gespielt wird. Bitte stimme zu, damit wir das "
           "weiter tun dürfen. Du kannst deine Wahl jederzeit in den Optionen ändern.",
           "Hinweis",
           "Wenn du deine Einwilligung widerrufst, wird das Spiel jetzt beendet. Beim nächsten "
           "Start fragen wir dich erneut nach deiner Einwilligung. Möchtest du sie widerrufen?",
           "Mehr erfahren", "Ich stimme zu", "Zustimmen", "Ablehnen", "Ja", "Nein"),
    "es": ("es", "Tu privacidad (RGPD)",
           "Nosotros y nuestros socios usamos datos de tu dispositivo para mostrar anuncios "
           "personalizados y entender cómo se juega. Acepta para que podamos seguir haciéndolo. "
           "Puedes revisar tu elección en cualquier momento desde las opciones.",
           "Aviso",
           "Si retiras tu consentimiento, el juego se cerrará ahora. La próxima vez que lo "
           "inicies, volveremos a pedirte tu consentimiento. ¿Quieres retirarlo?",
           "Más información", "Acepto", "Aceptar", "Rechazar", "Sí", "No"),
    "fr": ("fr", "Votre vie privée (RGPD)",
           "Nos partenaires et nous utilisons des données de votre appareil pour afficher des "
           "publicités personnalisées et comprendre comment vous jouez. Veuillez accepter "
           "pour que nous puissions continuer à le faire. Vous pouvez modifier votre choix à tout "
           "moment dans les options.",
           "Attention",
           "Si vous retirez votre consentement, le jeu va se fermer. Au prochain lancement, nous "
           "vous demanderons à nouveau votre consentement. Voulez-vous le retirer ?",
           "En savoir plus", "J'accepte", "Accepter", "Refuser", "Oui", "Non"),
    "ja": ("ja", "プライバシー（GDPR）",
           "当社とパートナーは、パーソナライズ広告の表示とゲームの利用状況の把握のため、"
           "お使いの端末のデータを利用します。今後もデータを利用できるよう、同意をお願いします。"
           "選択はオプションからいつでも変更できます。",
           "確認",
           "同意を取り消すと、ゲームは今すぐ終了します。次回起動時に、あらためて同意をお願いします。"
           "同意を取り消しますか？",
           "詳しく見る", "同意します", "同意する", "同意しない", "はい", "いいえ"),
    "ko": ("ko", "개인정보 보호 (GDPR)",
           "당사와 파트너는 맞춤형 광고를 보여 주고 게임 이용 방식을 파악하기 위해 기기의 데이터를 "
           "사용합니다. 데이터를 계속 사용할 수 있도록 동의해 주세요. 선택은 언제든지 옵션에서 "
           "변경할 수 있습니다.",
           "알림",
           "동의를 철회하면 게임이 바로 종료됩니다. 다음에 게임을 시작하면 다시 동의를 요청합니다. "
           "동의를 철회하시겠습니까?",
           "자세히 보기", "동의합니다", "동의", "동의 안 함", "예", "아니요"),
    "pt": ("pt-br", "Sua privacidade (GDPR)",
           "Nós e nossos parceiros usamos dados do seu dispositivo para mostrar anúncios "
           "personalizados e entender como você joga. Aceite para que possamos continuar fazendo "
           "isso. Você pode alterar sua escolha a qualquer momento nas opções.",
           "Aviso",
           "Se você retirar seu consentimento, o jogo será fechado agora. Na próxima vez que você "
           "o abrir, pediremos seu consentimento novamente. Deseja retirá-lo?",
           "Saiba mais", "Eu aceito", "Aceitar", "Recusar", "Sim", "Não"),
    "ru": ("ru", "Защита данных (GDPR)",
           "Мы и наши партнёры используем данные вашего устройства, чтобы показывать "
           "персонализированную рекламу и понимать, как вы играете. Пожалуйста, дайте "
           "согласие, чтобы мы могли и дальше это делать. Вы можете изменить свой выбор в "
           "любое время в настройках.",
           "Внимание",
           "Если вы отзовёте согласие, игра сейчас закроется. При следующем запуске мы снова "
           "попросим вашего согласия. Отозвать согласие?",
           "Подробнее", "Принимаю", "Принять", "Отклонить", "Да", "Нет"),
    "zh_cn": ("zh-hans", "您的隐私（GDPR）",
              "我们和合作伙伴会使用您设备上的数据来展示个性化广告，并了解您玩游戏的方式。"
              "请同意我们继续这样做。您可以随时在选项中更改您的选择。",
              "提示",
              "如果您撤回同意，游戏将立即关闭。下次启动时，我们会再次征求您的同意。确定要撤回吗？",
              "了解更多", "我同意", "同意", "不同意", "是", "否"),
    "zh_tw": ("zh-hant", "您的隱私（GDPR）",
              "我們和合作夥伴會使用您裝置上的資料來顯示個人化廣告，並了解您玩遊戲的方式。"
              "請同意我們繼續這樣做。您可以隨時在選項中變更您的選擇。",
              "提示",
              "如果您撤回同意，遊戲將立即關閉。下次啟動時，我們會再次徵求您的同意。確定要撤回嗎？",
              "了解更多", "我同意", "同意", "不同意", "是", "否"),
}


def gdpr_frames(code):
    """The sheet's frames for one language: name -> (width, height, body)."""
    (lang, title_text, body, notice, notice_body, more_text, agree_a, agree_b, disagree, yes,
     no) = GDPR_TEXTS[code]
    frames = {}
    # The width estimate is made for English; bold Cyrillic and the longer Latin words run
    # wider, so their boxes are taken narrower.
    fit = {"en": 1.0, "ru": 0.78}.get(code, 0.9)

    def gdpr(name, w, h, body):
        frames["gdpr/" + name] = (w, h, body)

    board = panel(0, 0, 676, 680, 40, WHITE, TEAL, 6)
    board += band(676, 680, 0, 123, 34, SKY_PALE, 6) + frame(0, 0, 676, 680, 40, TEAL, 6)
    gdpr("board.webp", 676, 680, board)
    title = circle(26, 28, 24, TEAL) + icon("shield", 26, 28, 30, WHITE)
    title += text(62, 28, title_text, 32, INK, lang, anchor="start", max_width=345 * fit)
    gdpr("title_gdpr.webp", 412, 56, title)
    gdpr("title_notice.webp", 144, 56, text(72, 28, notice, 34, INK, lang, max_width=140 * fit))
    gdpr("content_gdpr.webp", 600, 240,
         paragraph(8, 26, body, 24, 584 * fit, lang=lang, height=236))
    gdpr("content_notice.webp", 600, 240,
         paragraph(8, 26, notice_body, 24, 584 * fit, lang=lang, height=236))
    more = rect(2, 2, 166, 40, 20, WHITE, TEAL, 2)
    if code == "en":
        more += text(76, 22, more_text, 20, TEAL) + icon("arrow", 146, 22, 16, TEAL)
    else:
        more += text(76, 22, more_text, 20, TEAL, lang, max_width=120 * fit)
        more += icon("arrow", 146, 22, 16, TEAL)
    gdpr("learnmore.webp", 170, 44, more)
    # The captions are fitted by the same estimate, so bold Cyrillic gets smaller type there
    # too; otherwise its longer words run into the buttons' round ends.
    cap = {"ru": 0.85}.get(code, 1.0)
    gdpr("bt_agree_a.webp", 300, 84,
         button(300, 84, "leaf", agree_a, lang, "check", size=34 * cap))
    gdpr("bt_agree_b.webp", 260, 84,
         button(260, 84, "leaf", agree_b, lang, "check", size=32 * cap))
    gdpr("bt_disagree.webp", 260, 84,
         button(260, 84, "grey", disagree, lang, "close", size=30 * cap))
    gdpr("bt_yes.webp", 260, 84, button(260, 84, "leaf", yes, lang, "check", size=34 * cap))
    gdpr("bt_no.webp", 260, 84, button(260, 84, "coral", no, lang, "close", size=34 * cap))
    # Twelve dots: the spinner turns a twelfth of a turn per step.
    dots = "".join(circle(48 + 34 * math.cos(math.radians(-90 + 30 * i)),
                          48 + 34 * math.sin(math.radians(-90 + 30 * i)), 4 + 4 * (i / 11),
                          TEAL, opacity=0.2 + 0.8 * (i / 11)) for i in range(12))
    gdpr("loading.webp", 96, 96, dots)
    return frames


def build_gdpr():
    # The English frames are also loose pictures (the spinner is loaded on its own).
    for name, (w, h, body) in gdpr_frames("en").items():
        GDPR_FRAMES[name] = (w, h, body)
        pic(name, w, h, body)


def build_agree():
    a = "agree/"
    board = panel(0, 0, 680, 1200, 40, WHITE, SKY_DEEP, 5)
    board += band(680, 1200, 0, 212, 35, SKY_PALE, 5) + frame(0, 0, 680, 1200, 40, SKY_DEEP, 5)
    word = "렉시그로브"
    for i, ch in enumerate(word):
        board += (f'<g opacity="0.35">{letter_tile(160 + i * 74, 860 + (8 if i % 2 else 0), 64, 70, ch, TILE_COLOURS[i % 4], "ko", angle=(-4 if i % 2 else 4))}</g>')
    pic(a + "Board.png", 680, 1200, board)
    inb = circle(310, 70, 46, LEAF_PALE) + leaf(308, 76, 1.25)
    inb += text(310, 160, "약관 동의", 48, INK, "ko")
    inb += lines(310, 250, ["렉시그로브를 시작하기 전에", "아래 약관을 확인하고 동의해 주세요."],
                 28, TEAL_DARK, "ko", weight="normal")
    inb += rect(60, 330, 500, 90, 20, SKY_PALE, SKY_LIGHT, 2)
    inb += lines(310, 375, ["두 항목에 모두 동의하면", "게임을 시작할 수 있어요."], 24, GREY_DARK, "ko",
                 weight="normal")
    pic(a + "InBoard.png", 620, 440, inb)
    for name, caption in (("CheckButton_Service", "서비스 이용약관 동의 (필수)"),
                          ("CheckButton_Privacy", "개인정보 처리방침 동의 (필수)")):
        row = rect(2, 2, 616, 76, 20, SKY_PALE, SKY_DEEP, 2.5)
        row += rect(10, 18, 44, 44, 10, WHITE, TEAL, 3)
        row += text(70, 40, caption, 27, INK, "ko", anchor="start", max_width=420)
        pic(f"{a}{name}.png", 620, 80, row)
    pic(a + "Check.png", 40, 40, check_mark(20, 21, 30, WHITE, 10) + check_mark(20, 21, 30, LEAF_DARK, 6))
    link = rect(2, 2, 86, 44, 22, WHITE, TEAL, 2.5) + text(44, 24, "보기", 24, TEAL, "ko")
    pic(a + "LinkButton.png", 90, 48, link)
    pic(a + "OkButton.png", 600, 100, button(600, 100, "leaf", "동의하고 시작하기", "ko", "check",
                                             size=38))


# ---- cross promotion -------------------------------------------------------------------------
def build_moregame():
    g = "moregame/"
    for n, lang in ((1, "ko"), (2, "ja")):
        t = {"ko": "추천 게임", "ja": "おすすめゲーム"}[lang]
        rib = poly([(10, 12), (410, 12), (396, 45), (410, 78), (10, 78), (24, 45)], SUN, SUN_DARK, 3)
        rib += label(210, 45, t, 42, lang, max_width=340)
        pic(f"{g}title_{n}.webp", 420, 90, rib)
        pic(f"{g}more_{n}.webp", 260, 90,
            button(260, 90, "teal", {"ko": "더 보기", "ja": "もっと見る"}[lang], lang, "grid", size=32))
        pic(f"{g}start_{n}.webp", 260, 90,
            button(260, 90, "leaf", {"ko": "게임 시작", "ja": "スタート"}[lang], lang, "play", size=32))
        inst = rect(8, 106, 134, 38, 19, VIOLET, WHITE, 2.5)
        inst += icon("download", 30, 125, 22, WHITE)
        inst += label(86, 125, {"ko": "설치", "ja": "インストール"}[lang], 20, lang, max_width=90)
        pic(f"{g}ad_install_0_{n}.webp", 150, 150, inst)
        done = rect(0, 0, 150, 150, 26, WHITE, opacity=0.35)
        done += circle(75, 70, 30, LEAF, WHITE, 4) + check_mark(75, 71, 32, WHITE, 6)
        pic(f"{g}ad_install_1_{n}.webp", 150, 150, done)
        got = rect(2, 2, 146, 36, 18, LEAF, WHITE, 2.5)
        got += label(75, 20, {"ko": "설치됨", "ja": "インストール済み"}[lang], 20, lang, max_width=130)
        pic(f"{g}gotit_{n}.webp", 150, 40, got)


# ---- a sample more-games catalogue ------------------------------------------------------------
# The maker's content server publishes the real catalogue; the screenshot tour serves this one
# from 127.0.0.1 so the screen can be shown. Not part of the game's assets.
SAMPLES = {}  # file name below tools/screenshots/catalogue/ -> (width, height, body)
SAMPLE_GAMES = [("Word Garden", "grid", LEAF), ("Star Tiles", "star", GOLD),
                ("Quiz Pad", "pad", VIOLET), ("Sky Notes", "note", TEAL),
                ("Bright Ideas", "bulb", SUN), ("Globe Trot", "globe", SKY_DEEP),
                ("Gift Box", "gift", CORAL), ("Book Worm", "book", LEAF_DARK),
                ("Trophy Run", "trophy", GOLD_DARK), ("Team Words", "people", TEAL_DARK),
                ("Lock Pick", "lock", GREY_DARK), ("Home Maze", "home", SUN_DARK),
                ("Medal Quest", "medal", VIOLET_DARK)]


def build_moregame_sample():
    bg = f'<rect width="720" height="1280" fill="url(#{uid("g")})"/>'
    grad_id = bg.split("#")[1].split(")")[0]
    bg = (f'<defs><linearGradient id="{grad_id}" x1="0" y1="0" x2="0" y2="1">'
          f'<stop offset="0" stop-color="{SKY_LIGHT}"/><stop offset="1" stop-color="{SKY}"/>'
          f'</linearGradient></defs>') + bg
    for i in range(9):
        bg += circle(60 + (i * 173) % 680, 160 + (i * 311) % 1000, 22 + (i % 3) * 10, WHITE,
                     opacity=0.35)
    SAMPLES["bg_col.webp"] = (720, 1280, bg)
    SAMPLES["bg_row.webp"] = (1280, 720, bg.replace('height="1280"', 'height="720"')
                              .replace('width="720"', 'width="1280"'))
    # The icon hangs from the frame's top edge; the frame is a plate a little wider than it.
    card = panel(4, 4, 172, 172, 28, SKY_PALE, SKY_DEEP, 4)
    SAMPLES["frame.webp"] = (180, 180, card)
    got = rect(2, 2, 146, 36, 18, LEAF, WHITE, 2.5) + label(75, 20, "Installed", 20, max_width=130)
    SAMPLES["gotit.webp"] = (150, 40, got)
    SAMPLES["more.webp"] = (260, 90, button(260, 90, "teal", "More", "en", "grid", size=32))
    SAMPLES["start.webp"] = (260, 90, button(260, 90, "leaf", "Play", "en", "play", size=32))
    close = circle(40, 40, 34, CORAL, WHITE, 4) + cross_mark(40, 40, 28, WHITE, 6)
    SAMPLES["close.webp"] = (80, 80, close)
    for n, (name, glyph, colour) in enumerate(SAMPLE_GAMES, 1):
        # Store icons carry no name: a glyph on the game's colour.
        body = rect(6, 6, 138, 138, 30, colour, WHITE, 4)
        body += circle(75, 75, 46, WHITE, opacity=0.25) + icon(glyph, 75, 75, 64, WHITE)
        SAMPLES[f"game{n}.webp"] = (150, 150, body)


def write_samples():
    outputs = []
    for name, (w, h, body) in sorted(SAMPLES.items()):
        base = name.rsplit(".", 1)[0]
        write(os.path.join(ART, "samples", "moregame", base + ".svg"), svg(w, h, body))
        outputs.append((f"samples/moregame/{base}.svg", f"tools/screenshots/catalogue/{name}"))
    write(os.path.join(ART, "samples", "outputs.txt"),
          "# Sample catalogue of the screenshot tour: <svg below content/art> <file below the "
          "repository>\n" + "".join(f"{a} {b}\n" for a, b in outputs))


# ---- skeletons -------------------------------------------------------------------------------
def hand(cx, cy, s=1.0):
    """A pointing hand, finger up, fingertip at (cx, cy)."""
    d = (f"M{cx - 9 * s},{cy + 8 * s} L{cx - 9 * s},{cy + 44 * s} C{cx - 20 * s},{cy + 36 * s} "
         f"{cx - 34 * s},{cy + 44 * s} {cx - 26 * s},{cy + 58 * s} L{cx - 10 * s},{cy + 86 * s} "
         f"C{cx - 4 * s},{cy + 96 * s} {cx + 6 * s},{cy + 100 * s} {cx + 18 * s},{cy + 100 * s} "
         f"L{cx + 30 * s},{cy + 100 * s} C{cx + 42 * s},{cy + 100 * s} {cx + 48 * s},{cy + 90 * s} "
         f"{cx + 48 * s},{cy + 78 * s} L{cx + 48 * s},{cy + 52 * s} C{cx + 48 * s},{cy + 44 * s} "
         f"{cx + 38 * s},{cy + 42 * s} {cx + 34 * s},{cy + 48 * s} C{cx + 34 * s},{cy + 38 * s} "
         f"{cx + 22 * s},{cy + 36 * s} {cx + 19 * s},{cy + 44 * s} C{cx + 19 * s},{cy + 34 * s} "
         f"{cx + 8 * s},{cy + 32 * s} {cx + 5 * s},{cy + 40 * s} L{cx + 5 * s},{cy + 8 * s} "
         f"C{cx + 5 * s},{cy - 2 * s} {cx - 9 * s},{cy - 2 * s} {cx - 9 * s},{cy + 8 * s} Z")
    return path(d, WHITE, INK, 4 * s)


def rays(size, colour, n=12, opacity=0.45):
    c = size / 2
    out = ""
    for i in range(n):
        a0 = math.radians(i * 360 / n - 7)
        a1 = math.radians(i * 360 / n + 7)
        out += poly([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                     (c + c * math.cos(a1), c + c * math.sin(a1))], colour, opacity=opacity)
    return out + circle(c, c, c * 0.3, colour, opacity=opacity * 0.8)


def sparkle(s):
    c = s / 2
    pts = []
    for i in range(8):
        r = c if i % 2 == 0 else c * 0.25
        a = math.radians(i * 45 - 90)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    return poly(pts, WHITE, GOLD, 1.5)


def ribbon(w, h, caption):
    out = poly([(0, 22), (70, 22), (70, h - 10), (0, h - 10), (22, (h + 12) / 2)], CORAL_DARK)
    out += poly([(w, 22), (w - 70, 22), (w - 70, h - 10), (w, h - 10), (w - 22, (h + 12) / 2)],
                CORAL_DARK)
    out += rect(40, 6, w - 80, h - 30, 18, CORAL, WHITE, 4)
    out += label(w / 2, 6 + (h - 30) / 2, caption, (h - 30) * 0.62, max_width=w - 130)
    return out


class Skeleton:
    def __init__(self, name, width, height):
        self.name, self.width, self.height = name, width, height
        self.parts = {}  # region name -> (w, h, body)
        self.bones = [{"name": "root"}]
        self.slots = []
        self.attachments = {}
        self.animations = {}

    def part(self, region, w, h, body):
        self.parts[region] = (w, h, body)

    def bone(self, name, parent="root", x=0, y=0, rotation=0, scale=1.0):
        self.bones.append({"name": name, "parent": parent, "x": x, "y": y, "rotation": rotation,
                           "scaleX": scale, "scaleY": scale})

    def slot(self, name, bone, region, x=0, y=0, rotation=0, shown=True):
        w, h, _ = self.parts[region]
        self.slots.append({"name": name, "bone": bone, "attachment": region if shown else None})
        self.attachments.setdefault(name, {})[region] = {"x": x, "y": y, "rotation": rotation,
                                                         "width": w, "height": h}

    def json(self):
        slots = []
        for s in self.slots:
            entry = {"name": s["name"], "bone": s["bone"]}
            if s["attachment"]:
                entry["attachment"] = s["attachment"]
            slots.append(entry)
        return {
            "skeleton": {"hash": f"lexigrove-{self.name}", "spine": "3.8.99",
                         "x": -self.width / 2, "y": -self.height / 2,
                         "width": self.width, "height": self.height, "images": "", "audio": ""},
            "bones": self.bones,
            "slots": slots,
            "skins": [{"name": "default", "attachments": self.attachments}],
            "animations": self.animations,
        }


def keys(kind, frames):
    """Timeline keys from (time, value...) tuples."""
    out = []
    for f in frames:
        if kind == "rotate":
            out.append({"time": round(f[0], 3), "angle": f[1]})
        else:
            out.append({"time": round(f[0], 3), "x": f[1], "y": f[2]})
    return out


def anim(skel, name, bones, slots=None):
    body = {"bones": {b: {k: keys(k, v) for k, v in tl.items()} for b, tl in bones.items()}}
    if slots:
        body["slots"] = slots
    skel.animations[name] = body


def build_skeletons():
    skels = []

    # Title logo: nine letter tiles in two rows, a leaf and a ribbon.
    t = Skeleton("main_title", 560, 420)
    word = "LEXIGROVE"
    t.bone("logo")
    places = [(-162, 80), (-54, 80), (54, 80), (162, 80),
              (-216, -30), (-108, -30), (0, -30), (108, -30), (216, -30)]
    for i, ch in enumerate(word):
        t.part(f"tile_{i}", 100, 100, letter_tile(2, 2, 96, 96, ch, TILE_COLOURS[i % 4]))
        t.bone(f"tile_{i}", "logo", *places[i], rotation=(3 if i % 2 else -3))
        t.slot(f"tile_{i}", f"tile_{i}", f"tile_{i}")
    t.part("leaf", 80, 80, leaf(40, 44, 1.45, 25))
    t.bone("leaf", "logo", 232, 140)
    t.slot("leaf", "leaf", "leaf")
    t.part("ribbon", 400, 90, ribbon(400, 90, "WORD PUZZLE"))
    t.bone("ribbon", "logo", 0, -140)
    t.slot("ribbon", "ribbon", "ribbon")
    start = {}
    for i in range(9):
        t0 = 0.05 * i
        start[f"tile_{i}"] = {
            "translate": [(0, 0, 700), (t0, 0, 700), (t0 + 0.35, 0, -14), (t0 + 0.45, 0, 0)],
            "scale": [(0, 0.6, 0.6), (t0, 0.6, 0.6), (t0 + 0.35, 1.08, 0.92), (t0 + 0.45, 1, 1)],
        }
    start["ribbon"] = {"scale": [(0, 0, 0), (0.6, 0, 0), (0.8, 1.12, 1.12), (0.9, 1, 1)]}
    start["leaf"] = {"scale": [(0, 0, 0), (0.7, 0, 0), (0.85, 1.2, 1.2), (1.0, 1, 1)],
                     "rotate": [(0, -40), (0.7, -40), (0.85, 10), (1.0, 0)]}
    anim(t, "start", start)
    idle = {}
    for i in range(9):
        p = 0.1 * i
        idle[f"tile_{i}"] = {"translate": [(0, 0, 0), (p, 0, 0), (p + 0.5, 0, 8), (p + 1.0, 0, 0),
                                           (2.0, 0, 0)]}
    idle["leaf"] = {"rotate": [(0, 0), (1.0, 10), (2.0, 0)]}
    idle["ribbon"] = {"scale": [(0, 1, 1), (1.0, 1.03, 1.03), (2.0, 1, 1)]}
    anim(t, "idle", idle)
    anim(t, "end", {"logo": {"scale": [(0, 1, 1), (0.15, 1.1, 1.1), (0.5, 0, 0)],
                             "translate": [(0, 0, 0), (0.5, 0, 60)]}})
    skels.append(t)

    # Cursor: four corner brackets around the cursor cell, breathing.
    c = Skeleton("cursor", 84, 84)
    br = ""
    for sx, sy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x0 = 6 if sx == 0 else 78
        y0 = 6 if sy == 0 else 78
        dx = 18 if sx == 0 else -18
        dy = 18 if sy == 0 else -18
        d = f"M{x0},{y0 + dy} L{x0},{y0} L{x0 + dx},{y0}"
        br += path(d, stroke=WHITE, sw=9) + path(d, stroke=SUN_DARK, sw=5)
    c.part("frame", 84, 84, br)
    c.bone("frame")
    c.slot("frame", "frame", "frame", y=-4)  # the node sits 4 above the cell centre
    anim(c, "cursor", {"frame": {"scale": [(0, 1, 1), (0.5, 1.1, 1.1), (1.0, 1, 1)]}})
    skels.append(c)

    # Clear screen: rays, a ribbon and three stars.
    r = Skeleton("result", 600, 560)
    r.part("rays", 560, 560, rays(560, "#FFF3B0", opacity=0.28))
    r.part("ribbon", 520, 140, ribbon(520, 140, "CLEAR!"))
    r.part("star_big", 120, 120, star(60, 62, 56, GOLD, GOLD_DARK, 5))
    r.part("star_small", 90, 90, star(45, 47, 41, GOLD, GOLD_DARK, 4))
    r.part("sparkle", 48, 48, sparkle(48))
    r.bone("rays", y=90)
    r.slot("rays", "rays", "rays")
    r.bone("ribbon", y=40)
    r.bone("star_l", x=-110, y=150, rotation=12)
    r.bone("star_c", y=175)
    r.bone("star_r", x=110, y=150, rotation=-12)
    r.bone("sparkle_a", x=-230, y=120)
    r.bone("sparkle_b", x=220, y=200)
    r.slot("star_l", "star_l", "star_small")
    r.slot("star_r", "star_r", "star_small")
    r.slot("star_c", "star_c", "star_big")
    r.slot("ribbon", "ribbon", "ribbon")
    r.slot("sparkle_a", "sparkle_a", "sparkle")
    r.slot("sparkle_b", "sparkle_b", "sparkle")
    pop = lambda t0: [(0, 0, 0), (t0, 0, 0), (t0 + 0.15, 1.3, 1.3), (t0 + 0.3, 1, 1)]  # noqa: E731
    anim(r, "animation", {
        "rays": {"scale": [(0, 0, 0), (0.2, 0, 0), (0.6, 1, 1)], "rotate": [(0, 0), (1.6, -40)]},
        "ribbon": {"scale": [(0, 0, 0), (0.1, 0, 0), (0.35, 1.15, 1.15), (0.5, 0.95, 0.95),
                             (0.6, 1, 1)]},
        "star_l": {"scale": pop(0.6)}, "star_c": {"scale": pop(0.8)}, "star_r": {"scale": pop(1.0)},
        "sparkle_a": {"scale": pop(1.1), "rotate": [(0, 0), (1.6, 90)]},
        "sparkle_b": {"scale": pop(1.3), "rotate": [(0, 0), (1.6, -90)]},
    })
    twinkle = lambda p: [(0, 1, 1), (p, 1, 1), (p + 0.4, 0.5, 0.5), (p + 0.8, 1, 1), (2.0, 1, 1)]  # noqa: E731
    anim(r, "idle", {
        "rays": {"rotate": [(0, -40), (2.0, -70)]},  # 12 rays: a turn of 30 degrees loops
        "star_l": {"scale": [(0, 1, 1), (1.0, 1.08, 1.08), (2.0, 1, 1)]},
        "star_c": {"scale": [(0, 1, 1), (0.5, 1.08, 1.08), (1.5, 0.96, 0.96), (2.0, 1, 1)]},
        "star_r": {"scale": [(0, 1, 1), (1.0, 1.08, 1.08), (2.0, 1, 1)]},
        "ribbon": {"scale": [(0, 1, 1), (1.0, 1.03, 1.03), (2.0, 1, 1)]},
        "sparkle_a": {"scale": twinkle(0.2)}, "sparkle_b": {"scale": twinkle(1.0)},
    })
    skels.append(r)

    # Tutorial pointer: "line" sweeps along the clue, "touch" taps it.
    tu = Skeleton("tutorial", 560, 200)
    # One solid stroke: the animation stretches it from its left end, which would squash dots.
    tu.part("line", 440, 20, rect(3, 3, 434, 14, 7, GOLD, WHITE, 2.5))
    tu.part("hand", 90, 112, hand(36, 8, 1.0))
    tu.part("ring", 120, 120, circle(60, 60, 52, "none", WHITE, 8) + circle(60, 60, 52, "none", GOLD, 4))
    tu.bone("line", x=-210, y=-20)
    tu.slot("line", "line", "line", x=220)
    tu.bone("ring")
    tu.slot("ring", "ring", "ring", shown=False)
    tu.bone("hand")
    tu.slot("hand", "hand", "hand", x=9, y=-48)  # fingertip on the bone
    anim(tu, "line", {
        "line": {"scale": [(0, 0, 1), (1.2, 1, 1), (1.4, 1, 1), (1.6, 0, 1)]},
        "hand": {"translate": [(0, -210, -20), (1.2, 210, -20), (1.4, 210, -20), (1.6, -210, -20)]},
    }, {"ring": {"attachment": [{"time": 0, "name": None}]},
        "line": {"attachment": [{"time": 0, "name": "line"}]}})
    anim(tu, "touch", {
        "hand": {"translate": [(0, 0, 0), (0.25, 0, -12), (0.45, 0, 0), (1.0, 0, 0)],
                 "scale": [(0, 1, 1), (0.25, 0.92, 0.92), (0.45, 1, 1), (1.0, 1, 1)]},
        "ring": {"scale": [(0, 0.3, 0.3), (0.25, 0.3, 0.3), (0.8, 1.3, 1.3), (0.82, 0.3, 0.3),
                           (1.0, 0.3, 0.3)]},  # hidden from 0.8 s on
    }, {"ring": {"attachment": [{"time": 0, "name": None}, {"time": 0.25, "name": "ring"},
                                {"time": 0.8, "name": None}]},
        "line": {"attachment": [{"time": 0, "name": None}]}})
    skels.append(tu)

    # Daily reward coin: drops in, then bobs in front of turning rays.
    dc = Skeleton("daily_coin", 300, 300)
    dc.part("glow", 300, 300, rays(300, "#FFE68A", opacity=0.45))
    dc.part("coin", 150, 150, coin(75, 72, 66))
    dc.part("sparkle", 48, 48, sparkle(48))
    dc.bone("glow")
    dc.slot("glow", "glow", "glow")
    dc.bone("coin")
    dc.slot("coin", "coin", "coin")
    for name, x, y in (("sparkle_a", -95, 70), ("sparkle_b", 100, -40), ("sparkle_c", 70, 95)):
        dc.bone(name, x=x, y=y)
        dc.slot(name, name, "sparkle")
    anim(dc, "daily_start", {
        "coin": {"translate": [(0, 0, 260), (0.35, 0, 0), (0.45, 0, 14), (0.6, 0, 0)],
                 "scale": [(0, 0.4, 0.4), (0.35, 1.15, 0.9), (0.5, 0.95, 1.05), (0.6, 1, 1)]},
        "glow": {"scale": [(0, 0, 0), (0.3, 0, 0), (0.7, 1, 1)], "rotate": [(0, 0), (1.0, 30)]},
        "sparkle_a": {"scale": [(0, 0, 0), (0.5, 0, 0), (0.65, 1.3, 1.3), (0.8, 1, 1)]},
        "sparkle_b": {"scale": [(0, 0, 0), (0.6, 0, 0), (0.75, 1.3, 1.3), (0.9, 1, 1)]},
        "sparkle_c": {"scale": [(0, 0, 0), (0.7, 0, 0), (0.85, 1.3, 1.3), (1.0, 1, 1)]},
    })
    anim(dc, "daily_idle", {
        "coin": {"translate": [(0, 0, 0), (1.0, 0, 10), (2.0, 0, 0)]},
        "glow": {"rotate": [(0, 30), (2.0, 60)]},  # 12 rays: a turn of 30 degrees loops
        "sparkle_a": {"scale": twinkle(0.0)}, "sparkle_b": {"scale": twinkle(0.6)},
        "sparkle_c": {"scale": twinkle(1.2)},
    })
    skels.append(dc)
    return skels


# ---- sheets: atlas pages and the GDPR sprite sheet -------------------------------------------
def shelf_pack(items, page_w, pad=2):
    """Shelf packing in the given order; returns {name: (x, y)} and the page height."""
    x = y = row_h = 0
    where = {}
    for name, (w, h) in items:
        if x + w + pad * 2 > page_w:
            x, y, row_h = 0, y + row_h, 0
        where[name] = (x + pad, y + pad)
        x += w + pad * 2
        row_h = max(row_h, h + pad * 2)
    return where, y + row_h


def pow2(n):
    p = 64
    while p < n:
        p *= 2
    return p


def write(path_, text_):
    os.makedirs(os.path.dirname(path_), exist_ok=True)
    with open(path_, "w", encoding="utf-8", newline="\n") as f:
        f.write(text_)


def write_skeleton(s):
    items = sorted(((n, (w, h)) for n, (w, h, _) in s.parts.items()), key=lambda i: -i[1][1])
    widest = max(w for _, (w, _) in items) + 4
    page_w = pow2(max(widest, 256 if sum(w * h for _, (w, h) in items) > 40000 else 128))
    where, height = shelf_pack(items, page_w)
    page_h = pow2(height)
    body = "".join(nested(*where[n], w, h, s.parts[n][2]) for n, (w, h) in items)
    write(os.path.join(ART, "spine", f"{s.name}.svg"), svg(page_w, page_h, body))
    atlas = f"\n{s.name}.png\nsize: {page_w},{page_h}\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    for n, (w, h) in sorted(items):
        x, y = where[n]
        atlas += (f"{n}\n  rotate: false\n  xy: {x}, {y}\n  size: {w}, {h}\n  orig: {w}, {h}\n"
                  f"  offset: 0, 0\n  index: -1\n")
    write(os.path.join(ART, "spine", f"{s.name}.atlas"), atlas)
    write(os.path.join(ART, "spine", f"{s.name}.json"), json.dumps(s.json(), indent=1) + "\n")


def gdpr_sheet_name(code):
    return "gdpr" if code == "en" else f"gdpr_{code}"


def write_gdpr_sheet(code):
    frames = GDPR_FRAMES if code == "en" else gdpr_frames(code)
    sheet = gdpr_sheet_name(code)
    items = sorted(((n, (w, h)) for n, (w, h, _) in frames.items()),
                   key=lambda i: (-i[1][1], i[0]))
    page_w = 1024
    where, height = shelf_pack(items, page_w)
    page_h = pow2(height)
    body = "".join(nested(*where[n], w, h, frames[n][2]) for n, (w, h) in items)
    write(os.path.join(ART, "pList", f"{sheet}.svg"), svg(page_w, page_h, body))
    entries = ""
    for n, (w, h) in sorted(items):
        x, y = where[n]
        entries += (f"            <key>{n}</key>\n            <dict>\n"
                    f"                <key>frame</key>\n                <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>\n"
                    f"                <key>offset</key>\n                <string>{{0,0}}</string>\n"
                    f"                <key>rotated</key>\n                <false/>\n"
                    f"                <key>sourceColorRect</key>\n                <string>{{{{0,0}},{{{w},{h}}}}}</string>\n"
                    f"                <key>sourceSize</key>\n                <string>{{{w},{h}}}</string>\n"
                    f"            </dict>\n")
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n'
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
             '<plist version="1.0">\n    <dict>\n        <key>frames</key>\n        <dict>\n'
             f'{entries}        </dict>\n        <key>metadata</key>\n        <dict>\n'
             '            <key>format</key>\n            <integer>2</integer>\n'
             f'            <key>realTextureFileName</key>\n            <string>{sheet}.png</string>\n'
             f'            <key>size</key>\n            <string>{{{page_w},{page_h}}}</string>\n'
             f'            <key>textureFileName</key>\n            <string>{sheet}.png</string>\n'
             '        </dict>\n    </dict>\n</plist>\n')
    write(os.path.join(ART, "pList", f"{sheet}.plist"), plist)


FONTS_FNT = ["BMFont/NUM_stage.fnt", "BMFont/numFont_0.fnt", "BMFont/numnum1.fnt",
             "BMFont/numnum3.fnt", "BMFont/numnumCom.fnt"]
SOUNDS = [f"sound/snd_{i:02d}.wav" for i in range(1, 10)]


def write_manifest(skels):
    names = set(PICTURES) | set(FONTS_FNT) | set(SOUNDS)
    names |= {f"pList/{gdpr_sheet_name(code)}.plist" for code in GDPR_TEXTS}
    for s in skels:
        names |= {f"spine/{s.name}.json", f"spine/{s.name}.atlas"}
    header = ("# Every packaged file the scenes ask for by name, one per line, below assets/.\n"
              "# tests/assets checks that each exists; tools/art/make-svg.py rewrites this list.\n")
    write(os.path.join(ROOT, "content", "asset-manifest.txt"), header + "".join(
        n + "\n" for n in sorted(names)))


def main():
    for build in (build_cells, build_play, build_common, build_backgrounds, build_menu_titles,
                  build_menu, build_shop, build_side, build_gdpr, build_agree, build_moregame):
        build()
    skels = build_skeletons()
    for name, (w, h, body) in sorted(PICTURES.items()):
        base = name.rsplit(".", 1)[0]
        write(os.path.join(ART, base + ".svg"), svg(w, h, body))
    for s in skels:
        write_skeleton(s)
    for code in GDPR_TEXTS:
        write_gdpr_sheet(code)
    # What the art step makes of each SVG: "<svg below content/art> <asset below assets>".
    outputs = [(n.rsplit(".", 1)[0] + ".svg", n) for n in PICTURES]
    outputs += [(f"spine/{s.name}.svg", f"spine/{s.name}.png") for s in skels]
    outputs += [(f"pList/{gdpr_sheet_name(c)}.svg", f"pList/{gdpr_sheet_name(c)}.png")
                for c in GDPR_TEXTS]
    write(os.path.join(ART, "outputs.txt"), "".join(f"{a} {b}\n" for a, b in sorted(outputs)))
    build_moregame_sample()
    write_samples()
    write_manifest(skels)
    print(f"{len(PICTURES)} pictures, {len(skels)} skeletons, {len(GDPR_FRAMES)} sheet frames")


if __name__ == "__main__":
    main()
