"""The product's look: its palette, the shapes that pictures are made of, and their rendering.

A picture script starts with `from artwork import *` and hands each Picture to png, bitmap, icon or gif under the name of
its resource id. The build runs it as `artwork.py SCRIPT LIST.rc`, which renders the pictures beside that list.
"""

import runpy
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from math import cos, pi, sin
from pathlib import Path
from xml.sax.saxutils import escape

WHITE, INK, GREY, PALE = "#ffffff", "#444444", "#a0a5aa", "#eceff1"
BLUE, DARK_BLUE, LIGHT_BLUE = "#2d88c1", "#1f6fa6", "#e3f2fc"
GREEN, AMBER, RED = "#54a332", "#f0962e", "#e04a3f"
BORDER = "#b4bec6"


class Picture:
    """SVG elements on a transparent canvas of whole pixels."""

    def __init__(self, width, height, *elements):
        self.width, self.height, self.body = width, height, "".join(elements)

    def placed(self, x, y):
        return f'<svg x="{x}" y="{y}" width="{self.width}" height="{self.height}">{self.body}</svg>'


def strip(pictures):
    """Pictures of one size side by side: a control's states, or an animation's frames."""
    pictures = list(pictures)
    width, height = pictures[0].width, pictures[0].height
    return Picture(width * len(pictures), height, *(p.placed(i * width, 0) for i, p in enumerate(pictures)))


# Shapes


def rect(x, y, width, height, fill, border=None, radius=0, opacity=1):
    """A border is one sharp pixel inside the rectangle."""
    inset = 0.5 if border else 0
    return (f'<rect x="{x + inset}" y="{y + inset}" width="{width - 2 * inset}" height="{height - 2 * inset}" '
            f'rx="{radius}" fill="{fill}" stroke="{border or "none"}" opacity="{opacity}"/>')


def circle(x, y, radius, fill, border="none", width=1, opacity=1):
    return (f'<circle cx="{x}" cy="{y}" r="{radius}" fill="{fill}" stroke="{border}" stroke-width="{width}" '
            f'opacity="{opacity}"/>')


def stroke(path, colour, width=1.5):
    return (f'<path d="{path}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>')


def shape(path, fill, opacity=1):
    return f'<path d="{path}" fill="{fill}" opacity="{opacity}"/>'


def text(x, y, caption, colour=INK, size=12, anchor="middle"):
    """`y` is the middle of the line."""
    return (f'<text x="{x}" y="{round(y + size * 0.36)}" font-family="WenQuanYi Micro Hei" font-size="{size}" '
            f'fill="{colour}" text-anchor="{anchor}">{escape(caption)}</text>')


def moved(x, y, *elements, scale=1):
    return f'<g transform="translate({x} {y}) scale({scale})">{"".join(elements)}</g>'


def product_mark(colour, ink):
    """96 pixels square: a building on a shield, with a tick."""
    windows = (rect(x, y, 6, 6, colour) for x in (37, 49) for y in (29, 40, 51))
    return (shape("M46 5l35 11v27c0 22-14 38-35 48C25 81 11 65 11 43V16z", colour) + rect(31, 22, 30, 43, ink, radius=2) +
            "".join(windows) + circle(71, 69, 19, GREEN, WHITE, 3) + stroke("M62 69.5l6.5 6.5 12-13.5", WHITE, 5))


# Controls

# Face, border and ink for each ButtonState: normal, hover, pressed, focused, disabled.
DISABLED = (PALE, "#cdd3d8", GREY)
PLAIN = [(WHITE, BORDER, INK), (LIGHT_BLUE, BLUE, DARK_BLUE), ("#c6e3f6", DARK_BLUE, DARK_BLUE), (WHITE, BLUE, INK),
         DISABLED]
ACCENT = [(BLUE, DARK_BLUE, WHITE), ("#419bd4", BLUE, WHITE), (DARK_BLUE, "#185a88", WHITE), (BLUE, "#0f4366", WHITE),
          DISABLED]
GLYPH_SIZE = 16


def button_face(width, height, colours, caption="", glyph=None, size=12, reserved=0):
    """One state. `glyph(ink)` draws a symbol of GLYPH_SIZE before the caption; `reserved` pixels stay free at the right."""
    face, border, ink = colours
    gap = 6 if glyph and caption else 0
    caption_width = size * len(caption)
    left = (width - reserved - caption_width - gap - (GLYPH_SIZE if glyph else 0)) // 2
    symbol = moved(left, (height - GLYPH_SIZE) // 2, glyph(ink)) if glyph else ""
    words = text(left + gap + (GLYPH_SIZE if glyph else 0), height / 2, caption, ink, size, "start")
    return Picture(width, height, rect(0, 0, width, height, face, border, 3), symbol, words)


def button(width, height, caption="", glyph=None, states=PLAIN, size=12):
    return strip(button_face(width, height, colours, caption, glyph, size) for colours in states)


TITLE_GLYPHS = {
    "close": stroke("M11.5 8.5l9 9M20.5 8.5l-9 9", WHITE),
    "maximize": rect(11, 8, 10, 10, "none", WHITE),
    "restore": rect(11, 10, 8, 8, "none", WHITE) + stroke("M13.5 10V8.5h7v7H19", WHITE, 1),
    "minimize": rect(11, 13, 10, 1, WHITE),
    "help": stroke("M13 10.5a3 3 0 1 1 4.6 2.5c-1.1.7-1.6 1.1-1.6 2.2", WHITE) + circle(16, 18.3, 1, WHITE),
}


def title_button(kind):
    glyph = TITLE_GLYPHS[kind]
    lit, strength = (RED, 1) if kind == "close" else (WHITE, 0.25)
    hover, pressed = rect(0, 0, 32, 26, lit, opacity=strength), rect(0, 0, 32, 26, lit, opacity=strength * 0.6)
    return strip(Picture(32, 26, state) for state in
                 (glyph, hover + glyph, pressed + glyph, glyph, f'<g opacity="0.35">{glyph}</g>'))


def scroll_bar():
    """The track; then, each plain and lit, the thumb and the arrows up, down, left and right."""
    arrows = ("M5 10.5l3.5-4 3.5 4", "M5 6.5l3.5 4 3.5-4", "M10.5 5l-4 3.5 4 3.5", "M6.5 5l4 3.5-4 3.5")
    cells = [rect(0, 0, 17, 17, "#e9edf0")]
    cells += [rect(4, 4, 9, 9, colour, radius=1.5) for colour in ("#b3bfc9", BLUE)]
    cells += [stroke(arrow, colour) for arrow in arrows for colour in ("#7d8a95", BLUE)]
    return strip(Picture(17, 17, cell) for cell in cells)


def check_box(mark=None, border="#8996a1", face=WHITE):
    """14 pixels square; the mark is None, "some" or "all"."""
    marks = {None: "", "some": rect(3, 3, 8, 8, BLUE), "all": stroke("M3.3 7.2l2.6 2.8 4.8-6", GREEN, 2)}
    return Picture(14, 14, rect(0, 0, 14, 14, face, border), marks[mark])


def spinner(size, colour=BLUE, centre="", frames=12):
    """The frames of a ring of dots that goes round `centre`."""

    def frame(step):
        dots = (circle(size / 2 + size * 0.34 * sin(2 * pi * i / frames), size / 2 - size * 0.34 * cos(2 * pi * i / frames),
                       size * 0.058, colour, opacity=1 - (step - i) % frames * 0.07) for i in range(frames))
        return Picture(size, size, centre, *dots)

    return [frame(step) for step in range(frames)]


# Output

_jobs = []


def png(name, picture):
    _jobs.append((name, "PNG", "png", picture, []))


def bitmap(name, picture, background=WHITE):
    """Without transparency."""
    _jobs.append((name, "BITMAP", "bmp", picture, ["-background", background, "-flatten", "-type", "TrueColor",
                                                   "-alpha", "off", "-define", "bmp:format=bmp3"]))


def icon(name, picture):
    _jobs.append((name, "ICON", "ico", picture, ["-type", "TrueColorAlpha"]))


def gif(name, frames, background, frame_ms=80):
    """A GIF's pixels are opaque or clear, so soft edges are blended with the `background` that it will be shown on."""
    _jobs.append((name, "GIF", "gif", strip(frames), [
        "(", "+clone", "-alpha", "extract", "-threshold", "4%", "-write", "mpr:mask", "+delete", ")",
        "-background", background, "-flatten", "mpr:mask", "-alpha", "off", "-compose", "CopyOpacity", "-composite",
        "-crop", f"{frames[0].width}x{frames[0].height}", "+repage",
        "-set", "dispose", "background", "-set", "delay", str(frame_ms // 10), "-loop", "0",
        # The decoder clears to the background colour, which must therefore be the clear one.
        "-background", "none"]))


def _render(folder, name, resource_type, extension, picture, conversion):
    path = folder / f"{name}.{extension}"
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{picture.width}" height="{picture.height}">'
           f"{picture.body}</svg>")
    pixels = subprocess.run(["rsvg-convert"], input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    if conversion:
        subprocess.run(["convert", "png:-", *conversion, path], input=pixels, check=True)
    else:
        path.write_bytes(pixels)
    return f'{name} {resource_type} "{path}"\n'


def _build(script, resource_list):
    runpy.run_path(str(script))
    resource_list.parent.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor() as pool:
        lines = pool.map(lambda job: _render(resource_list.parent, *job), _jobs)
        resource_list.write_text(f'#include "{script.with_suffix(".h")}"\n' + "".join(lines))


if __name__ == "__main__":
    sys.modules["artwork"] = sys.modules[__name__]  # so that the script's import finds this very module
    _build(Path(sys.argv[1]), Path(sys.argv[2]))
