#!/usr/bin/env python3
"""Prints an SVG mock-up of a scene built from the picture sources, placed where the scenes
put them (design space 720 x 1280, origin at the lower left), to judge sizes and contrast
together before looking at the game itself.

  tools/art/mockup.py content/art play|menu|popups > mock.svg
"""

import os
import re
import sys

ART = sys.argv[1]
SCENE = sys.argv[2] if len(sys.argv) > 2 else "play"
_n = [0]


def source(name):
    base = name.rsplit(".", 1)[0]
    with open(os.path.join(ART, base + ".svg"), encoding="utf-8") as f:
        t = f.read()
    w, h = (float(v) for v in re.search(r'width="([\d.]+)" height="([\d.]+)"', t).groups())
    body = re.search(r"<svg[^>]*>(.*)</svg>", t, re.S).group(1)
    _n[0] += 1
    p = f"m{_n[0]}_"
    body = re.sub(r'id="([^"]+)"', lambda g: f'id="{p}{g.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda g: f"url(#{p}{g.group(1)})", body)
    return w, h, body


def put(name, x, y, scale=1.0, anchor=(0.5, 0.5)):
    """Draws picture `name` with its anchor at design point (x, y)."""
    w, h, body = source(name)
    left = x - w * scale * anchor[0]
    top = 1280 - (y + h * scale * (1 - anchor[1]))
    return (f'<svg x="{left:.1f}" y="{top:.1f}" width="{w * scale:.1f}" height="{h * scale:.1f}" '
            f'viewBox="0 0 {w:g} {h:g}">{body}</svg>')


def child(parent, name, x, y):
    """Position of a child given in its parent's own coordinates (lower left origin)."""
    pw, ph, _ = source(parent)
    px, py = parent_pos[parent]
    return put(name, px - pw / 2 + x, py - ph / 2 + y)


parent_pos = {}


def label(x, y, s, size, colour, weight="bold"):
    return (f'<text x="{x}" y="{1280 - y + size * 0.36:.1f}" font-family="DejaVu Sans" '
            f'font-size="{size}" font-weight="{weight}" fill="{colour}" '
            f'text-anchor="middle">{s}</text>')


def digits(x, y, s, size, fill, edge):
    return (f'<text x="{x}" y="{1280 - y + size * 0.36:.1f}" font-family="DejaVu Sans" '
            f'font-size="{size}" font-weight="bold" fill="{fill}" stroke="{edge}" '
            f'stroke-width="{size / 10:.1f}" paint-order="stroke" text-anchor="middle">{s}</text>')


def play():
    out = put("bg.webp", 360, 640)
    # A small crossword: (col, row, dir, word)
    words = [(0, 0, 0, "GROVE"), (0, 0, 1, "GLOW"), (4, 0, 1, "EARTH"), (0, 3, 0, "WORD"),
             (2, 3, 1, "RIVER"), (4, 4, 0, "HELLO"), (6, 2, 1, "TREE"), (5, 6, 0, "OAK"),
             (2, 7, 0, "REST"), (8, 4, 1, "LEAF")]
    grid = {}
    starts = set()
    for c, r, d, w in words:
        starts.add((c, r))
        for i, ch in enumerate(w):
            grid[(c + i * (d == 0), r + i * (d == 1))] = ch
    selected = [(0, 3 + i) for i in range(0)] + [(2, 3 + i) for i in range(5)]
    locked = {(0, 0), (1, 0), (2, 0), (3, 0), (4, 0)}
    hinted = {(4, 1), (4, 2), (4, 3)}
    wrong = {(5, 4), (6, 4), (7, 4)}
    shown = {(0, 0): "G", (1, 0): "R", (2, 0): "O", (3, 0): "V", (4, 0): "E", (2, 3): "R",
             (2, 4): "I", (4, 1): "A", (4, 2): "R", (4, 3): "T", (5, 4): "A", (6, 4): "L",
             (7, 4): "P", (0, 3): "W", (8, 5): "E"}
    n, pitch, top = 10, 72, 1011
    cursor = (2, 5)
    for y in range(n):
        for x in range(n):
            cx, cy = pitch * 0.5 + pitch * x, top - pitch * y
            if (x, y) not in grid:
                out += put("ingame/ingame_emptybox.webp", cx, cy)
                continue
            box = "ingame/ingame_questionbox.webp"
            colour = "#004D5E"
            if (x, y) in locked:
                box, colour = "ingame/ingame_correctbox.webp", "#0B5A00"
            if (x, y) in hinted:
                box, colour = "ingame/ingame_hint.webp", "#0B5A00"
            if (x, y) in wrong:
                box, colour = "ingame/ingame_answerbox.webp", "#5D0000"
            if (x, y) in selected:
                box, colour = "ingame/ingame_cursorbox_1.webp", "#532800"
            if (x, y) == cursor:
                box = "ingame/ingame_cursorbox_0.webp"
            out += put(box, cx, cy)
            if (x, y) in selected and (x, y) in locked | {(2, 3)}:
                out += put("ingame/ingame_correctbox_cursor.webp", cx, cy)
            if (x, y) in starts:
                out += put("ingame/ingame_questionpoint.webp", cx, cy)
            if (x, y) in shown:
                out += label(cx, cy + 4, shown[(x, y)], 32, colour)
    ccx, ccy = pitch * 0.5 + pitch * cursor[0], top - pitch * cursor[1]
    with open(os.path.join(ART, "spine", "cursor.svg"), encoding="utf-8") as f:
        page = f.read()
    frame = re.search(r'(<svg x="2" y="2".*?</svg>)', page, re.S).group(1)
    out += (f'<g transform="translate({ccx - 42 - 2},{1280 - (ccy + 4) - 42 - 2 + 4})">'
            f'{frame}</g>')
    out += put("ingame/ingame_img_keyboardbg.webp", 0, 0, anchor=(0, 0))
    out += put("ingame/ingame_img_questionpanel.webp", 0, 165, anchor=(0, 0))
    out += label(360, 250, "A stream of water flowing to the sea", 30, "#000000", "normal")
    keys = "RIVEKSTANMOPLEDU"
    for r in range(2):
        for c in range(8):
            x, y = 38.5 + 77 * c, 120 - 77 * r
            out += put("ingame/ingame_keyboard.webp", x, y)
            spent = (r, c) in ((0, 0), (0, 1))
            out += label(x, y, keys[r * 8 + c], 40, "#525252" if spent else "#532800")
    out += put("ingame/ingame_btn_item.webp", 672, 120)
    out += put("ingame/ingame_img_item_coin.webp", 672 - 24.2, 120 - 13)
    out += digits(672 + 8.5, 120 - 11.8, "30", 26, "#FFFFFF", "#0F4F5E")
    out += put("ingame/ingame_btn_delete.webp", 672, 41.5)
    out += put("main/main_img_coinpanel.webp", 450, 1095)
    out += digits(450, 1095 - 48 + 55, "1,250", 37, "#FFFFFF", "#0F4F5E")
    out += put("main/main_btn_coinplus.webp", 580, 1100)
    out += put("ingame/ingame_btn_adreward.webp", 135, 1095)
    out += put("ingame/ingame_btn_pause.webp", 660, 1095)
    return out


def menu():
    out = put("bg.webp", 360, 640)
    level = 11
    for cell in range(3):
        for i in range(8):
            x = 100 + 170 * (i if i < 4 else 7 - i)
            y = 92 + cell * 320 + (230 if i < 4 else 70)
            j = 8 * cell + 8 - i
            if y > 951:
                continue
            state = "clear" if j <= level else "play" if j == level + 1 else "lock"
            out += put(f"main/stage_btn_{state}.webp", x, y)
            col = {"clear": ("#FFFFFF", "#2E7D32"), "play": ("#FFFFFF", "#A34F00"),
                   "lock": ("#7D939C", "#F2F7F9")}[state]
            out += digits(x, y + 62 - 62, str(j), 38, *col)
    out += put("main/top_img_panel.webp", 360, 1130)
    out += put("main/main_img_title_en.webp", 360, 1190)
    out += put("main/main_img_coinpanel.webp", 520, 1040)
    out += digits(520, 1040 - 48 + 55, "330", 37, "#FFFFFF", "#0F4F5E")
    out += put("main/main_btn_coinplus.webp", 650, 1045)
    out += put("main/main_btn_adreward_en.webp", 180, 1040)
    out += put("main/main_btn_exit.webp", 685, 1245)
    out += put("main/bottom_img_panel.webp", 360, 45)
    for name, x in (("top_btn_google", 60), ("top_btn_share", 260), ("top_btn_moregame", 460),
                    ("top_btn_option", 660)):
        out += put(f"main/{name}.webp", x, 50)
    return out


def popups():
    out = put("bg.webp", 360, 640)
    out += '<rect width="720" height="1280" fill="#000" opacity="0.78"/>'
    out += put("main/popup_daily.webp", 360, 600)
    parent_pos["main/popup_daily.webp"] = (360, 600)
    out += child("main/popup_daily.webp", "common/popup_txt_daily.webp", 260, 480)
    with open(os.path.join(ART, "spine", "daily_coin.svg"), encoding="utf-8") as f:
        page = f.read()
    coin = re.findall(r'(<svg x="\d+" y="\d+" width="150" height="150".*?</svg>)', page, re.S)[0]
    coin = re.sub(r'<svg x="\d+" y="\d+"', '<svg x="0" y="0"', coin, 1)
    out += f'<g transform="translate({360 - 75},{1280 - 654 - 75})">{coin}</g>'
    out += digits(360, 530, "30", 60, "#FFC83D", "#7A3A00")
    out += put("common/btn_ok.webp", 360, 420)
    return out


def gdpr():
    out = put("bg.webp", 360, 640)
    out += '<rect width="720" height="1280" fill="#000" opacity="0.8"/>'
    bw, bh, _ = source("gdpr/board.webp")
    bx, by = 360, 640
    parent_pos["gdpr/board.webp"] = (bx, by)
    out += put("gdpr/board.webp", bx, by)
    left, bottom = bx - bw / 2, by - bh / 2
    tw, th, _ = source("gdpr/title_gdpr.webp")
    out += put("gdpr/title_gdpr.webp", left + 254, bottom + 610)
    out += put("gdpr/content_gdpr.webp", left + 254 - tw / 2 + 290, bottom + 610 - th / 2 - 153)
    out += put("gdpr/learnmore.webp", left + 555, bottom + 292)
    out += put("gdpr/bt_agree_b.webp", left + 180, bottom + 130)
    out += put("gdpr/bt_disagree.webp", left + 496, bottom + 130)
    return out


def agree():
    out = '<rect width="720" height="1280" fill="#000"/>'
    bw, bh, _ = source("agree/Board.png")
    k = min(720 / bw, 1280 / bh)
    out += put("agree/Board.png", 360, 640, k)
    left, bottom = 360 - bw * k / 2, 640 - bh * k / 2

    def at(name, x, y, anchor=(0.5, 0.5)):
        return put(name, left + x * k, bottom + y * k, k, anchor)
    out += at("agree/InBoard.png", bw / 2, bh - 15, (0.5, 1))
    out += at("agree/CheckButton_Service.png", bw / 2, bh / 2 + 75)
    out += at("agree/CheckButton_Privacy.png", bw / 2, bh / 2 - 15)
    rw, _, _ = source("agree/CheckButton_Service.png")
    for y in (bh / 2 + 75, bh / 2 - 15):
        out += at("agree/LinkButton.png", bw / 2 + rw / 2 - 20, y, (1, 0.5))
        out += at("agree/Check.png", bw / 2 - rw / 2 + 30, y)
    out += at("agree/OkButton.png", bw / 2, 10, (0.5, 0))
    return out


def skeleton_pose(name, x, y):
    """The setup pose of a skeleton (bones without parents' rotation or scale), from its atlas
    page and JSON, drawn with its origin at design point (x, y)."""
    import json
    with open(os.path.join(ART, "spine", name + ".json"), encoding="utf-8") as f:
        sk = json.load(f)
    with open(os.path.join(ART, "spine", name + ".svg"), encoding="utf-8") as f:
        page = f.read()
    with open(os.path.join(ART, "spine", name + ".atlas"), encoding="utf-8") as f:
        atlas = f.read()
    regions = dict((m[0], (int(m[1]), int(m[2]), int(m[3]), int(m[4]))) for m in re.findall(
        r"\n(\w+)\n  rotate: false\n  xy: (\d+), (\d+)\n  size: (\d+), (\d+)", atlas))
    bones = {b["name"]: b for b in sk["bones"]}

    def world(bone):
        b = bones[bone]
        px, py = world(b["parent"]) if b.get("parent") else (0, 0)
        return px + b.get("x", 0), py + b.get("y", 0)
    out = ""
    atts = sk["skins"][0]["attachments"]
    for slot in sk["slots"]:
        if not slot.get("attachment"):
            continue
        a = atts[slot["name"]][slot["attachment"]]
        rx, ry, rw, rh = regions[slot["attachment"]]
        bx, by = world(slot["bone"])
        cx, cy = x + bx + a.get("x", 0), y + by + a.get("y", 0)
        rot = -(bones[slot["bone"]].get("rotation", 0) + a.get("rotation", 0))
        body = re.search(rf'<svg x="{rx}" y="{ry}" width="{rw}" height="{rh}"[^>]*>(.*?)</svg>',
                         page, re.S).group(1)
        out += (f'<g transform="rotate({rot} {cx} {1280 - cy})"><svg x="{cx - rw / 2}" '
                f'y="{1280 - cy - rh / 2}" width="{rw}" height="{rh}" viewBox="0 0 {rw} {rh}">'
                f'{body}</svg></g>')
    return out


def result():
    out = play()
    out += '<rect width="720" height="1280" fill="#000" opacity="0.78"/>'
    out += skeleton_pose("result", 360, 640)
    out += put("ingame/result_img_stage.webp", 360, 640 + 330)
    out += digits(360, 640 + 280, "12", 64, "#FFC83D", "#7A3A00")
    out += put("ingame/result_btn_mainmenu.webp", 360 - 270, 640 - 280)
    out += put("ingame/result_btn_next.webp", 360 + 90, 640 - 280)
    return out


def title():
    out = put("bg.webp", 360, 640)
    out += skeleton_pose("main_title", 360, 640)
    out += put("main/main_img_gauge_0.webp", 360, 50)
    return out


body = {"result": result, "title": title, "gdpr": gdpr, "agree": agree, "play": play, "menu": menu, "popups": popups}[SCENE]()
print('<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280" viewBox="0 0 720 1280">')
print(body)
print("</svg>")
