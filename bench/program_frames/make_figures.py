#!/usr/bin/env python3
"""Writes the figure documents the program-frames benchmark opens: figure-100.pz,
figure-1000.pz and figure-5000.pz beside this script.

Each figure is a grid of cells of ten objects: four points (each shown with its label), three
segments joining them in a chain, a circle about the third point through the fourth, a
distance constraint of 2 on the first segment and a distance measurement of the second. The
files are written once and kept; run again only when the figure's shape changes.

    python3 make_figures.py [folder]
"""
import os
import sys
import zlib

SIZES = (100, 1000, 5000)
CELL_OBJECTS = 10
COLUMNS = 25
CELL_WIDTH = 7.0
CELL_HEIGHT = 4.0


def cell_elements(cell, next_id):
    """The elements of one cell with ids from next_id on; the next free id."""
    x0 = (cell % COLUMNS) * CELL_WIDTH
    y0 = (cell // COLUMNS) * CELL_HEIGHT
    p = [next_id + k for k in range(4)]
    # The first segment is already 2 long: the constraint holds the figure as drawn.
    spots = [(x0, y0), (x0 + 2.0, y0), (x0 + 3.0, y0 + 1.5), (x0 + 4.0, y0 + 2.0)]
    lines = [f'<point id="{p[k]}" x="{spots[k][0]:g}" y="{spots[k][1]:g}"/>' for k in range(4)]
    ident = next_id + 4
    for k in range(3):
        lines.append(f'<line_segment id="{ident}"><parent id="{p[k]}"/><parent id="{p[k + 1]}"/></line_segment>')
        ident += 1
    lines.append(f'<circle id="{ident}" center="{p[2]}" radius="{p[3]}"/>')
    ident += 1
    lines.append(f'<distance_constraint id="{ident}"><parent id="{p[0]}"/><parent id="{p[1]}"/>'
                 '<symscalar name="value"><![CDATA[<math><cn>2</cn></math>]]></symscalar></distance_constraint>')
    ident += 1
    lines.append(f'<distance_measure id="{ident}"><parent id="{p[1]}"/><parent id="{p[2]}"/></distance_measure>')
    ident += 1
    return lines, ident


def figure_text(objects, name):
    lines = ['<?xml version="1.0" encoding="UTF-16"?>', '<kt app="Plimsy" version="3.0.44">',
             f'<document name="{name}" id="0" type="geometry" title="{name}">']
    next_id = 1
    for cell in range(objects // CELL_OBJECTS):
        cell_lines, next_id = cell_elements(cell, next_id)
        lines.extend(cell_lines)
    lines += ['<settings><math_properties angle_mode="degrees"/></settings>', '</document>', '</kt>', '']
    return '\n'.join(lines)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for objects in SIZES:
        name = f'figure-{objects}.pz'
        data = zlib.compress(figure_text(objects, name).encode('utf-16-le'), 9)
        with open(os.path.join(folder, name), 'wb') as out:
            out.write(data)


if __name__ == '__main__':
    main()
