"""How sharply a screenshot of the canvas shows the picture's one-pixel lines.

A one-pixel line is a lit picture pixel whose two neighbours across the line are dark, and the
two beyond them too (so that no other line's edge reaches into the measure), while the pixels
along the line are lit. Across each such pixel, on the device row (or column) through its
centre, the screenshot shows a profile: its core is the brightest device pixel, and its spread
on each side the device pixels that are neither dark nor as bright as the core's full colour.
"""

FULL = 250  # of 255: a device pixel at the line's full colour
DARK = 0


def _lit(picture, width, x, y):
    return picture[(y * width + x) * 3 + 1] > 127


def _spread(profile):
    """The partial device pixels before the first full one and after the last one."""
    full = [i for i, level in enumerate(profile) if level >= FULL]
    if not full:  # no core: the whole blur is spread
        partial = sum(1 for level in profile if level > DARK)
        return partial, partial
    before = sum(1 for level in profile[:full[0]] if level > DARK)
    after = sum(1 for level in profile[full[-1] + 1:] if level > DARK)
    return before, after


def measure(picture, picture_size, shot):
    """The figures of the vertical and of the horizontal lines: for each, the number of line
    pixels measured, the dimmest core and the widest spread on one side (in device pixels)."""
    width, height = picture_size
    shot_width, shot_height, rgb = shot
    scale_x = shot_width / width
    scale_y = shot_height / height

    def device(x, y):
        return rgb[(y * shot_width + x) * 3 + 1]

    figures = {}
    for name, across_x in (("vertical", True), ("horizontal", False)):
        count = 0
        dimmest = 255
        widest = 0
        for y in range(height):
            for x in range(width):
                if not _lit(picture, width, x, y):
                    continue
                if across_x:
                    if x < 2 or x > width - 3 or y < 1 or y > height - 2:
                        continue
                    across = [_lit(picture, width, x + d, y) for d in (-2, -1, 1, 2)]
                    along = [_lit(picture, width, x, y + d) for d in (-1, 1)]
                else:
                    if y < 2 or y > height - 3 or x < 1 or x > width - 2:
                        continue
                    across = [_lit(picture, width, x, y + d) for d in (-2, -1, 1, 2)]
                    along = [_lit(picture, width, x + d, y) for d in (-1, 1)]
                if any(across) or not all(along):
                    continue
                if across_x:
                    row = int((y + 0.5) * scale_y)
                    first, last = int((x - 1) * scale_x), int((x + 2) * scale_x + 0.999)
                    profile = [device(c, row) for c in range(first, min(last, shot_width))]
                else:
                    column = int((x + 0.5) * scale_x)
                    first, last = int((y - 1) * scale_y), int((y + 2) * scale_y + 0.999)
                    profile = [device(column, r) for r in range(first, min(last, shot_height))]
                count += 1
                dimmest = min(dimmest, max(profile))
                widest = max(widest, *_spread(profile))
        figures[name] = {"lines": count, "core": dimmest, "spread": widest}
    return figures
