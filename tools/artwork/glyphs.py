#!/usr/bin/env python3
"""Writes the button glyphs (forms/glyphs/*.xpm) and the application icon
(forms/mainicon.xpm) from the pixel art held below as character grids.

Run from anywhere:  python3 tools/artwork/glyphs.py
(writes into the forms/ folder next to tools/).

Every picture uses only the 16 standard system colours.  In a glyph the
character '.' is the background: it takes the glyph's background colour, and
the loader makes the colour of the bottom-left pixel transparent, so the
background colour must not appear anywhere else in the drawing.  In the icon
'.' is the transparent surround ("None").
"""

import os
import sys

# The 16 standard system colours, one character each.
PALETTE = {
    'k': '#000000',  # black
    'm': '#800000',  # maroon
    'g': '#008000',  # green
    'o': '#808000',  # olive
    'n': '#000080',  # navy
    'p': '#800080',  # purple
    't': '#008080',  # teal
    's': '#C0C0C0',  # silver
    'a': '#808080',  # gray
    'r': '#FF0000',  # red
    'l': '#00FF00',  # lime
    'y': '#FFFF00',  # yellow
    'b': '#0000FF',  # blue
    'f': '#FF00FF',  # fuchsia
    'c': '#00FFFF',  # aqua
    'w': '#FFFFFF',  # white
}

GREEN = 'g'
SILVER = 's'

# name -> (background colour key, 16 rows of 16 pixels)
GLYPHS = {
    # A printer: grey body with a yellow light, a white sheet standing in
    # its top.
    'print': (GREEN, [
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwaaaawk....",
        "....kwwwwwwk....",
        "....kwaaaawk....",
        "..kkkwwwwwwkkk..",
        ".kssskkkkkksssk.",
        "kwwwwwwwwwwwwwak",
        "kwssssssssssssak",
        "kwsssssssyyssaak",
        "kwsssssssaasssak",
        "kaaaaaaaaaaaaaak",
        ".kkkkkkkkkkkkkk.",
        "..kk........kk..",
        "................",
    ]),
    # A large cyan W outlined in black, a small black triangle pointing
    # upwards at its lower left.
    'export': (SILVER, [
        "kkkk........kkkk",
        "kcck........kcck",
        "kcck........kcck",
        "kkckk.kkkk.kkckk",
        ".kcck.kcck.kcck.",
        ".kcckkkcckkkcck.",
        ".kkcckcccckcckk.",
        "..kcckcccckcck..",
        "..kcccckkcccck..",
        "..kkccckkccckk..",
        "...kcckkkkcck...",
        "...kkkk..kkkk...",
        "..k.............",
        ".kkk............",
        "kkkkk...........",
        "................",
    ]),
    # A globe with blue seas and green land, a black-and-white chain link
    # at its lower right.
    'internet': (SILVER, [
        ".....kkkk.......",
        "...kkbggbkk.....",
        "..kbggggbbbk....",
        ".kbbgggbbgggk...",
        ".kbbbggbggggk...",
        "kbbbbgbbbggbbk..",
        "kbbbbbbbbgbbbk..",
        "kbbggbbbbbbbbk..",
        "kbgggggbbbbbbk..",
        ".kbggggbbbkkkkk.",
        ".kbbgggbbkwwwwwk",
        "..kbbgkkkkwkkkwk",
        "...kkkwwwwwkwwwk",
        ".....kwkkkwkkkk.",
        ".....kwwwwwk....",
        "......kkkkk.....",
    ]),
    # A closed purple book with a yellow question mark on its cover.
    'help': (GREEN, [
        "................",
        "..kkkkkkkkkkk...",
        "..kfppppppppkk..",
        "..kfpppyyyppkwk.",
        "..kfppyypyypkwk.",
        "..kfpppppyypkwk.",
        "..kfppppyyppkwk.",
        "..kfppppyyppkwk.",
        "..kfppppppppkwk.",
        "..kfppppyyppkwk.",
        "..kfppppyyppkwk.",
        "..kfppppppppkwk.",
        "..kfppppppppkwk.",
        "..kkkkkkkkkkkwk.",
        "...kwwwwwwwwwwk.",
        "....kkkkkkkkkkk.",
    ]),
    # A clipboard (olive board, yellow clip) with a white sheet edged in
    # navy in front of it at the lower right.
    'paste': (GREEN, [
        "....kkkkkk......",
        ".kkkkyyyykkkk...",
        ".kookyyyykook...",
        ".kookkkkkkook...",
        ".koooooooooook..",
        ".koooooooooook..",
        ".koooonnnnnnnnn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".koooonwwwwwwwn.",
        ".kkkkknwwwwwwwn.",
        "......nnnnnnnnn.",
    ]),
    # Two sheets of paper with lines: one edged in black at the upper left,
    # one edged in navy overlapping it at the lower right.
    'copy': (SILVER, [
        ".kkkkkkkk.......",
        ".kwwwwwwk.......",
        ".kwkkkkwk.......",
        ".kwwwwwwk.......",
        ".kwkkkkwk.......",
        ".kwwwnnnnnnnnn..",
        ".kwkknwwwwwwwn..",
        ".kwwwnwnnnnnwn..",
        ".kwkknwwwwwwwn..",
        ".kwwwnwnnnnnwn..",
        ".kkkknwwwwwwwn..",
        ".....nwnnnnnwn..",
        ".....nwwwwwwwn..",
        ".....nwnnnnnwn..",
        ".....nwwwwwwwn..",
        ".....nnnnnnnnn..",
    ]),
    # A dark-red X with white highlights.
    'clear': (SILVER, [
        "................",
        ".ww..........ww.",
        ".wmm........wmm.",
        "..wmm......wmm..",
        "...wmm....wmm...",
        "....wmm..wmm....",
        ".....wmmwmm.....",
        "......wmmm......",
        "......wmmm......",
        ".....wmmmmm.....",
        "....wmm..wmm....",
        "...wmm....wmm...",
        "..wmm......wmm..",
        ".wmm........wmm.",
        ".mm..........mm.",
        "................",
    ]),
    # A small window (navy title bar, grey lines on white, black frame)
    # with a dark-red arrow pointing out of it to the upper right.
    'exit': (SILVER, [
        "................",
        ".........mmmmmm.",
        "..........mmmmm.",
        "...........mmmm.",
        "..........mmmmm.",
        "kkkkkkkkkmmm.mm.",
        "knnnnnnnmmmk..m.",
        "knnnnnnmmmnk....",
        "kwwwwwmmmwwk....",
        "kwaaaammwwwk....",
        "kwwwwwwwwwwk....",
        "kwaaaaaaawwk....",
        "kwwwwwwwwwwk....",
        "kwaaaaawwwwk....",
        "kkkkkkkkkkkk....",
        "................",
    ]),
}

# The application icon, 32 x 32: a silver gateway of two columns under a
# lintel, in front of a cyan disc, set in a downward-pointing triangle drawn
# in red and olive, with a small yellow-and-red square between the columns.
# '.' is transparent.
ICON = [
    "................................",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    ".rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr.",
    "..rroooooooooooooooooooooooorr..",
    "..rrooooooooccccccccoooooooorr..",
    "...rrooooooccccccccccoooooorr...",
    "...rroooooccccccccccccooooorr...",
    "....rroowwwwwwwwwwwwwwwwkorr....",
    "....rroosssssssssssssssskorr....",
    ".....rroaaaaaaaaaaaaaaaakrr.....",
    ".....rrockkkkkkkkkkkkkkkkrr.....",
    "......rrccwsaccccccwsaccrr......",
    "......rrccwsaccccccwsaccrr......",
    ".......rrcwsacrrrrcwsacrr.......",
    ".......rrcwsacryyrcwsacrr.......",
    "........rrwsacryyrcwsarr........",
    "........rrwsacrrrrcwsarr........",
    ".........rwsaccccccwsar.........",
    ".........rwsaccccccwsar.........",
    "..........kkkooooookkk..........",
    "..........rroooooooorr..........",
    "...........rroooooorr...........",
    "...........rroooooorr...........",
    "............rroooorr............",
    "............rroooorr............",
    ".............rroorr.............",
    ".............rroorr.............",
    "..............rrrr..............",
    "..............rrrr..............",
    "...............rr...............",
    "...............rr...............",
    "................................",
]


def check_grid(name, rows, size):
    if len(rows) != size or any(len(r) != size for r in rows):
        sys.exit(f"{name}: the picture must be {size} x {size}")
    for r in rows:
        for ch in r:
            if ch != '.' and ch not in PALETTE:
                sys.exit(f"{name}: unknown colour character {ch!r}")


def write_xpm(path, var, rows, colours):
    """colours: character -> XPM colour ('#RRGGBB' or 'None'), in the order
    they are listed."""
    size = len(rows)
    lines = [
        "/* XPM */",
        f"static const char *const {var}[] = {{",
        f'"{size} {size} {len(colours)} 1",',
    ]
    lines += [f'"{ch} c {value}",' for ch, value in colours.items()]
    lines += [f'"{r}",' for r in rows[:-1]]
    lines.append(f'"{rows[-1]}"')
    lines.append("};")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def used_colours(rows):
    used = {ch for r in rows for ch in r if ch != '.'}
    return {ch: PALETTE[ch] for ch in PALETTE if ch in used}


def main():
    forms = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "..", "..", "forms"))
    glyph_dir = os.path.join(forms, "glyphs")
    os.makedirs(glyph_dir, exist_ok=True)

    for name, (background, rows) in GLYPHS.items():
        check_grid(name, rows, 16)
        if rows[-1][0] != '.':
            sys.exit(f"{name}: the bottom-left pixel must be background")
        if any(background in r for r in rows):
            sys.exit(f"{name}: the background colour is used inside the drawing")
        colours = {'.': PALETTE[background]}
        colours.update(used_colours(rows))
        write_xpm(os.path.join(glyph_dir, name + ".xpm"), name + "_xpm", rows, colours)

    check_grid("mainicon", ICON, 32)
    colours = {'.': 'None'}
    colours.update(used_colours(ICON))
    write_xpm(os.path.join(forms, "mainicon.xpm"), "mainicon_xpm", ICON, colours)


if __name__ == "__main__":
    main()
