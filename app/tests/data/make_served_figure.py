#!/usr/bin/env python3
"""Writes served-figure.pz beside this script: the figure document the online service's peer
serves in the program's end-to-end test of importing from the service. Three points, at (0, 0),
(4, 0) and (1, 3): the corners of a triangle whose sides are 4, sqrt(10) and sqrt(18), so the
test can tell it from any other figure by its shape (sides over the shortest: 1.265 and 1.342). The file is written once and kept; run again only when the figure changes.

    python3 make_served_figure.py [folder]
"""
import os
import sys
import zlib

POINTS = ((0, 0), (4, 0), (1, 3))


def figure_text():
    lines = ['<?xml version="1.0" encoding="UTF-16"?>', '<kt app="Plimsy" version="3.0.44">',
             '<document name="served.pz" id="0" type="geometry" title="served.pz">']
    for k, (x, y) in enumerate(POINTS):
        lines.append(f'<point id="{k + 1}" index="{k}" draw_index="{k}" x="{x}" y="{y}"/>')
    lines += ['<settings><math_properties angle_mode="degrees"/></settings>', '</document>', '</kt>', '']
    return '\n'.join(lines)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(folder, 'served-figure.pz'), 'wb') as out:
        out.write(zlib.compress(figure_text().encode('utf-16-le'), 9))


if __name__ == '__main__':
    main()
