#!/usr/bin/env python3
"""Writes the wood shop's designer data under assets/: textures, customers,
the practice orders with their order levels and previews, the order card,
the stars screen's view, the progress bar's templates, the Level01 scene and
the brush practice (its order and the PracticeBrush scene).
Run it after changing any of the modules beside it; the output is committed."""
import customers
import level01
import orders
import practice
import textures
import ui

if __name__ == "__main__":
    textures.build()
    customers.build()
    orders.build()
    ui.build()
    level01.build()
    practice.build()
