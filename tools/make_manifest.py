#!/usr/bin/env python3
"""Builds assets/manifest.tsv from the asset inventory (design/assets.md).

Run once when the inventory changes:
    python3 tools/make_manifest.py /work/shared/design/assets.md assets/manifest.tsv

Pictures and sheet frames come from the section-1 tables (their file-pixel sizes are the
bracketed numbers), sheets from section 2.1, particles from 4, sounds and music from 5.
Font rows are read from the committed .fnt files in assets/graphics/, so run tools/fontgen
first. Standard library only.
"""
import math
import os
import re
import sys

SIZE_RE = re.compile(r"^[\d.]+ x [\d.]+ \((\d+) x (\d+)\)$")
NAME_RE = re.compile(r"^`([A-Za-z0-9_.\-]+)`$")

# The two Asia sheets split the six Asia regions as proposed in the inventory.
ASIA_SPLIT = {
    "worldoil_asia1.plist": ["central", "east", "north"],
    "worldoil_asia2.plist": ["south", "southeast", "middleeast"],
}

# Sizes of our own choice where the inventory's guess does not fit the layout (file pixels). The
# main head bar is 110u high, so that the production-rate line 166u under the top, with the 20u
# tap strip between, reads clear of it.
SIZE_CHOICES = {
    "head_bgline_main.pvr": (768, 55),
    # The CONQUER button: the 250u plate that holds its texts and a 50u pointer, so that the buttons
    # of the regions nearest the window's edges (x 320u, or 1218u mirrored) stay inside a 1536u window.
    "worldoil_expand.png": (150, 65),
    # The workplace's reserves bubble holds its 576u caption "World Oil Reserves" with a margin.
    "workplace_worldoil_bubble.png": (360, 75),
    # The small white button holds its widest pair of lines, "CLAIM FREE SPIN!" over "watch a
    # trailer" at 0.72 (395u), with room for its round ends.
    # Asia's plate stands at 1280u: 496u wide, it ends inside the 1536u window.
    "worldoil_popup_asia.png": (248, 65),
    "btn_small_white_normal.png": (290, 110),
    "btn_small_white_selected.png": (290, 110),
    # The green button holds the quiz's "Test your knowledge about oil and earn cash." at 0.7 (972u)
    # clear of its round ends.
    "btn_big_green_normal.png": (540, 90),
    "btn_big_green_selected.png": (540, 90),
    # The cloud save button holds "CLOUD SAVE" at 0.6 with room, and still ends left of the gear.
    "btn_cloudsave.png": (190, 55),
    # The settings' panel holds the reset question's YES and NO, 220u tall 400u under its middle,
    # with 10u of the panel under them.
    "settings_credits.png": (660, 520),
}

# Pictures of our own that the inventory does not list (file pixels): the newcomer each of the
# town's bonus popups shows on its platform's deck.
OWN_PICTURES = [
    ("town_popup_bonus_monsters.png", 40, 48),
    ("town_popup_bonus_zombies.png", 40, 48),
    ("town_popup_bonus_aliens.png", 40, 48),
    ("town_popup_bonus_robot.png", 40, 48),
]

# Particle textures named by the generated particle property lists (all drawn white, the
# emitter colours tint them).
PARTICLE_TEXTURES = [
    ("particle_dot.png", 32, 32),
    ("particle_smoke.png", 64, 64),
    ("particle_spark.png", 32, 32),
    ("particle_bubble.png", 32, 32),
    ("particle_ring.png", 64, 64),
]

FONTS = [
    "font_small.fnt", "font_big.fnt", "font.fnt",
    "font_cn.fnt", "font_ru.fnt", "font_kr.fnt", "font_jp.fnt",
    "font_nooutline.fnt", "font_nooutline_cn.fnt", "font_nooutline_ru.fnt",
    "font_nooutline_kr.fnt", "font_nooutline_jp.fnt",
]


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def sections(text):
    """Yields (heading, table rows) for every '### ' section."""
    heading, rows = None, []
    for line in text.split("\n"):
        if line.startswith("#"):
            if heading is not None:
                yield heading, rows
            heading, rows = line, []
        elif line.startswith("| `"):
            rows.append(cells(line))
    if heading is not None:
        yield heading, rows


def fail(msg):
    sys.stderr.write("make_manifest: " + msg + "\n")
    sys.exit(1)


def frame_sheet(name, sheets):
    for sheet, frames in sheets.items():
        if name in frames:
            return sheet
    return None


def eyes_extra(name, evidence, sizes):
    """'eyes=X,Y': where the open-eyes picture's bottom-left corner sits on a body picture,
    in design units from the body's bottom-left, so the generator can draw the head there."""
    eyes = name[:-4] + "_eyes.png"
    m = re.search(r"eyes at \((\d+), *(\d+)\)", evidence)
    if m:
        return "eyes=%s,%s" % (m.group(1), m.group(2))
    m = re.search(r"eyes centred at \+\((\d+)u, *(\d+)u\)", evidence)
    if m and eyes in sizes:
        # Centre given from the bottom-centre anchor: convert to the eyes' bottom-left corner.
        bw = sizes[name][0] * 2
        ew, eh = sizes[eyes][0] * 2, sizes[eyes][1] * 2
        return "eyes=%d,%d" % (bw // 2 + int(m.group(1)) - ew // 2, int(m.group(2)) - eh // 2)
    return ""


def feet_extra(name, evidence):
    """'feet=X': where across an investor's picture the game stands it (its anchor's x), so that
    the generator draws the investor there."""
    m = re.match(r"anchor \((0\.\d+),0\)", evidence)
    return "feet=" + m.group(1) if m and name.startswith("investor") else ""


def grid_size(count, fw, fh):
    cols = math.ceil(math.sqrt(count))
    rows = math.ceil(count / cols)
    return cols * fw, rows * fh


def read_fnt(path):
    common, page = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("common "):
                common = dict(re.findall(r"(\w+)=(\S+)", line))
            elif line.startswith("page "):
                page = re.search(r'file="([^"]+)"', line).group(1)
    if page is None or "scaleW" not in common:
        fail(path + ": no common/page line")
    return page, int(common["scaleW"]), int(common["scaleH"])


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else "/work/shared/design/assets.md"
    out = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "assets", "manifest.tsv")
    graphics = os.path.join(os.path.dirname(os.path.abspath(out)), "graphics")
    text = open(src, encoding="utf-8").read()

    pictures = []  # (name, w, h, tint)
    evidence = {}  # picture name -> layout evidence text
    sheets = {}  # plist -> [frame names]
    textures = {}  # plist -> texture png
    particles = []  # (name, oneshot)
    sounds = []  # (name, looped)
    music = []

    for heading, rows in sections(text):
        if heading.startswith("### 1."):
            for c in rows:
                if len(c) != 6:
                    fail("picture row with %d cells: %s" % (len(c), c[0]))
                m, s = NAME_RE.match(c[0]), SIZE_RE.match(c[4])
                if not m or not s:
                    fail("bad picture row: " + " | ".join(c[:1] + c[4:5]))
                tinted = "tint" in c[5] or "tinted" in c[2] or "tinted" in c[3]
                w, h = SIZE_CHOICES.get(m.group(1), (int(s.group(1)), int(s.group(2))))
                pictures.append((m.group(1), w, h, tinted))
                evidence[m.group(1)] = c[3]
        elif heading.startswith("### 2.1"):
            for c in rows:
                plist = NAME_RE.match(c[0]).group(1)
                tex = re.findall(r"`([^`]+)`", c[3])[0]
                if plist in ASIA_SPLIT:
                    frames = ["worldoil_asia_%s.png" % r for r in ASIA_SPLIT[plist]]
                else:
                    frames = re.findall(r"`([^`]+\.png)`", c[2])
                sheets[plist], textures[plist] = frames, tex
        elif heading.startswith("### 5."):
            for c in rows:
                m = re.match(r"^`([^`]+\.mp3)`", c[1])
                if not m:
                    fail("bad sound row: " + c[0])
                looped = c[3] == "looped"
                if heading.startswith("### 5.1"):
                    music.append((m.group(1), looped))
                else:
                    sounds.append((m.group(1), looped))

    # Section 4 rows start with the kind number, not a backtick: parse them separately.
    part4 = text.split("## 4. Particle systems", 1)[1].split("\n## 5.", 1)[0]
    for line in part4.split("\n"):
        if re.match(r"^\| \d+ \|", line):
            c = cells(line)
            oneshot = c[3] == "one-shot"
            for name in re.findall(r"`([^`]+\.plist)`", c[1]):
                particles.append((name, oneshot))

    rows = ["# Asset manifest: every picture, sheet, font, particle system and sound the game uses.",
            "# Made by tools/make_manifest.py from the asset inventory; do not edit by hand.",
            "# name<TAB>kind<TAB>width_px<TAB>height_px<TAB>extra",
            "# Sizes are file pixels of the 768x1024 resource set. extra: frame -> its sheet plist;",
            "# sheet -> its texture; picture -> 'tint' (drawn white, tinted by the code),",
            "# 'committed' (a font page kept in assets/graphics), 'eyes=X,Y' (a body whose eyes",
            "# picture sits X,Y design units from its bottom-left) or 'feet=X' (a figure the game",
            "# stands at X across its width); particle -> oneshot/endless;",
            "# sound/music -> oneshot/loop."]
    seen = set()

    def add(name, kind, w, h, extra):
        if name in seen:
            fail("duplicate name " + name)
        seen.add(name)
        rows.append("\t".join([name, kind, str(w), str(h), extra]))

    rows.append("# pictures")
    sizes = {name: (w, h) for name, w, h, _ in pictures}
    for name, w, h, tint in pictures:
        sheet = frame_sheet(name, sheets)
        if sheet:
            add(name, "frame", w, h, sheet)
        else:
            extra = "tint" if tint else (eyes_extra(name, evidence.get(name, ""), sizes) or
                                         feet_extra(name, evidence.get(name, "")))
            add(name, "picture", w, h, extra)

    for name, w, h in OWN_PICTURES:
        add(name, "picture", w, h, "")

    rows.append("# sprite sheets and their textures")
    for plist, frames in sheets.items():
        for f in frames:
            if f not in sizes:
                fail("sheet %s names unknown frame %s" % (plist, f))
        fw = max(sizes[f][0] for f in frames)
        fh = max(sizes[f][1] for f in frames)
        w, h = grid_size(len(frames), fw, fh)
        add(plist, "sheet", w, h, textures[plist])
        add(textures[plist], "picture", w, h, "tint")

    rows.append("# particle textures")
    for name, w, h in PARTICLE_TEXTURES:
        add(name, "picture", w, h, "tint")

    rows.append("# bitmap fonts and their pages")
    pages = {}
    for fnt in FONTS:
        path = os.path.join(graphics, fnt)
        if not os.path.exists(path):
            fail("missing " + path + " (run fontgen first)")
        page, w, h = read_fnt(path)
        add(fnt, "font", 0, 0, page)
        pages.setdefault(page, (w, h))
    for page, (w, h) in pages.items():
        add(page, "picture", w, h, "committed")

    rows.append("# particle systems")
    for name, oneshot in particles:
        add(name, "particle", 0, 0, "oneshot" if oneshot else "endless")

    rows.append("# music and sounds")
    for name, looped in music:
        add(name, "music", 0, 0, "loop" if looped else "oneshot")
    for name, looped in sounds:
        add(name, "sound", 0, 0, "loop" if looped else "oneshot")

    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(rows) + "\n")
    print("%s: %d pictures, %d sheets, %d fonts, %d particles, %d sounds" %
          (out, len(pictures), len(sheets), len(FONTS), len(particles), len(sounds) + len(music)))


if __name__ == "__main__":
    main()
