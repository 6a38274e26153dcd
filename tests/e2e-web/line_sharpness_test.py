"""The sharpness measure on small pictures whose screenshots are made here: it must tell a
crisp enlargement from a soft one, along both axes, and count only lines that stand alone."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import line_sharpness  # pylint: disable=wrong-import-position

WIDTH, HEIGHT = 9, 7


def picture(lit):
    """A WIDTH x HEIGHT RGB picture with the given pixels lit."""
    data = bytearray(WIDTH * HEIGHT * 3)
    for x, y in lit:
        data[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = b"\xff\xff\xff"
    return bytes(data)


def column(x):
    return picture([(x, y) for y in range(HEIGHT)])


def row(y):
    return picture([(x, y) for x in range(WIDTH)])


def shot(source, factor, kernel=(1,), across_x=True):
    """The picture enlarged by a whole factor with the nearest pixel, then blurred across
    the lines (along x for vertical lines) with the kernel, which sums to 1."""
    width, height = WIDTH * factor, HEIGHT * factor
    levels = [[source[((y // factor) * WIDTH + x // factor) * 3] for x in range(width)]
              for y in range(height)]
    reach = len(kernel) // 2

    def level(x, y):
        if 0 <= x < width and 0 <= y < height:
            return levels[y][x]
        return 0

    rgb = bytearray()
    for y in range(height):
        for x in range(width):
            value = sum(weight * (level(x + i - reach, y) if across_x else level(x, y + i - reach))
                        for i, weight in enumerate(kernel))
            rgb += bytes([round(value)] * 3)
    return width, height, bytes(rgb)


class MeasureTest(unittest.TestCase):
    CASES = [
        # name, picture, factor, kernel, kind, (lines, dimmest core, widest spread)
        ("vertical, nearest x3", column(4), 3, (1,), "vertical", (5, 255, 0)),
        ("vertical, half a pixel off", column(4), 3, (0.5, 0.5), "vertical", (5, 255, 1)),
        ("vertical, two partial pixels a side", column(4), 3, (1 / 3, 1 / 3, 1 / 3),
         "vertical", (5, 255, 2)),
        ("vertical, no core at x1", column(4), 1, (0.25, 0.5, 0.25), "vertical", (5, 128, 3)),
        ("horizontal, nearest x2", row(3), 2, (1,), "horizontal", (7, 255, 0)),
        ("horizontal, half a pixel off", row(3), 2, (0.5, 0.5), "horizontal", (7, 255, 1)),
        ("horizontal, softened at x2", row(3), 2, (0.25, 0.5, 0.25), "horizontal",
         (7, 191, 4)),
    ]

    def test_figures(self):
        for name, source, factor, kernel, kind, expected in self.CASES:
            with self.subTest(name):
                across_x = kind == "vertical"
                figures = line_sharpness.measure(source, (WIDTH, HEIGHT),
                                                 shot(source, factor, kernel, across_x))
                figure = figures[kind]
                self.assertEqual((figure["lines"], figure["core"], figure["spread"]), expected)

    def test_lines_too_close_are_not_measured(self):
        # Two columns one dark pixel apart: each one's edge reaches into the other's measure.
        source = picture([(x, y) for y in range(HEIGHT) for x in (3, 5)])
        figures = line_sharpness.measure(source, (WIDTH, HEIGHT), shot(source, 2))
        self.assertEqual(figures["vertical"]["lines"], 0)

    def test_a_dot_is_no_line(self):
        source = picture([(4, 3)])
        figures = line_sharpness.measure(source, (WIDTH, HEIGHT), shot(source, 2))
        self.assertEqual((figures["vertical"]["lines"], figures["horizontal"]["lines"]), (0, 0))


if __name__ == "__main__":
    unittest.main()
