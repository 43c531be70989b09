#!/usr/bin/env python3
"""Writes every game sprite as SVG under assets/sprites/ and the sprite manifest sprites.json.

The SVGs are the committed sources the build rasterizes; rerun this after changing the art code.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import cars, common, fx, menu, road, traffic, ui  # noqa: E402


def main():
    reg = common.Registry()
    road.build(reg)
    cars.build(reg)
    traffic.build(reg)
    fx.build(reg)
    ui.build(reg)
    menu.build(reg)
    reg.write_manifest()
    print("%d sprites" % len(reg.sprites))


if __name__ == "__main__":
    main()
