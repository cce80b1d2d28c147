#!/usr/bin/env python3
"""The expected text corners of BothAppsDrawRootsAndSumsWhereTheirPartsMeasure, worked out from
the layout rules alone (boxes as dicts: dx, dy, w, h, axis), for the page's stand-in (7 pixels a
character, size * 3 / 2 high) and the Lua host's (7 a byte, 12 high)."""

from fractions import Fraction as F


def page_metrics():
    width = lambda text: 7 * len(text)
    height = lambda level: (11, 8)[level] * 3 // 2
    return width, height, 7, 16, 7, 16


def lua_metrics():
    width = lambda text: 7 * len(text.encode("utf-8"))
    height = lambda level: 12
    return width, height, 7, 12, 14, 12


def text(t, level, m):
    width, height = m[0], m[1]
    return {"t": t, "dx": 0, "dy": 0, "w": F(width(t)), "h": F(height(level)), "axis": F(height(level)) / 2}


def fraction(num, den, m):
    xh = m[3]
    gap, margin = F(3, 10) * xh, F(1, 4) * xh
    w = max(num["w"], den["w"])
    num["dx"] = (w - num["w"]) / 2 + margin
    den["dx"] = (w - den["w"]) / 2 + margin
    den["dy"] = num["h"] + gap
    return {"kids": [num, den], "dx": 0, "dy": 0, "w": w + 2 * margin, "h": num["h"] + den["h"] + gap,
            "axis": num["h"] + gap / 2}


def corners(box, x=0, y=0):
    x, y = x + box["dx"], y + box["dy"]
    if "t" in box:
        return [(box["t"], float(x), float(y))]
    return [c for kid in box["kids"] for c in corners(kid, x, y)]


def sum_case(m):
    upper, lower = text("n", 1, m), text("i", 1, m)
    summand = fraction(fraction(text("a", 0, m), text("b", 0, m), m), text("c", 0, m), m)
    sign = {"t": "\u03a3", "dx": 0, "dy": 0, "w": F(m[4]), "h": F(m[5])}
    block_w = max(upper["w"], sign["w"])
    upper["dx"], sign["dx"] = (block_w - upper["w"]) / 2, (block_w - sign["w"]) / 2
    sign["dy"] = upper["h"]
    block_h = upper["h"] + sign["h"]
    # A wider lower limit leaves the block at the left.
    lower["dx"] = max(0, (block_w - lower["w"]) / 2)
    lower["dy"] = block_h
    axis = upper["h"] + sign["h"] / 2
    summand["dx"] = max(block_w, lower["w"])
    summand["dy"] = axis - summand["axis"]
    top = min(summand["dy"], upper["dy"])
    for part in (upper, lower, sign, summand):
        part["dy"] -= top
    return corners({"kids": [upper, lower, sign, summand], "dx": 0, "dy": 0})


def root_case(m):
    return [("x", 0.875 * m[2], 0.1 * m[3])]


for name, metrics in (("page", page_metrics()), ("lua", lua_metrics())):
    print(name, "square root", root_case(metrics))
    print(name, "sum", sum_case(metrics))
