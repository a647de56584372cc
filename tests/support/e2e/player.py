"""A player who watches the picture and places each figure where it fills rows best, as a person
playing for points would: turned to the chosen way, shifted to the chosen column, dropped. It
reads what the game shows (a window's screenshot or the page's canvas, through picture) and acts
through the keys alone, one request at a time, each waited for until the picture shows it."""

import time

from e2e import picture
from e2e.waiting import wait_until

COLUMNS, ROWS = 10, 20


def turnings(shape):
    """The figure's shapes, as picture.shape gives them, in each of its four ways."""
    shapes, cells = [], shape
    for _ in range(4):
        cells = picture.shape([(-y, x) for x, y in cells])
        if cells not in shapes:
            shapes.append(cells)
    return shapes


def landed(pile, shape, left):
    """Where the shape comes to rest dropped straight down with its leftmost column at `left`,
    or None where it does not fit."""
    if left < 0 or left + max(x for x, _ in shape) >= COLUMNS:
        return None
    placed = None
    for top in range(ROWS - max(y for _, y in shape)):
        cells = {(left + x, top + y) for x, y in shape}
        if cells & pile:
            break
        placed = cells
    return placed


def merit(pile, cells):
    """How good the pile is with the cells settled: rows filled count for, holes (an empty cell
    under a filled one), height and unevenness against."""
    settled = pile | cells
    full = full_rows(settled)
    kept = {(x, y + sum(1 for row in full if row > y)) for x, y in settled if y not in full}
    tops = [min((y for cx, y in kept if cx == x), default=ROWS) for x in range(COLUMNS)]
    holes = sum(1 for x, y in {(x, y) for x in range(COLUMNS) for y in range(ROWS)} - kept
                if y > tops[x])
    height = sum(ROWS - top for top in tops)
    unevenness = sum(abs(a - b) for a, b in zip(tops, tops[1:]))
    return 8 * len(full) - 4 * holes - 0.5 * height - 0.3 * unevenness


def best_place(pile, figure):
    """The shape and leftmost column to put the falling figure at."""
    places = [(merit(pile, cells), shape, left) for shape in turnings(picture.shape(figure))
              for left in range(COLUMNS) if (cells := landed(pile, shape, left))]
    _, shape, left = max(places, key=lambda place: place[0])
    return shape, left


class Player:
    """Plays through look(), which gives the game's 430 x 540 picture, and press(key), which
    presses and lets go one of "ArrowLeft", "ArrowRight", "ArrowUp" and "ArrowDown"."""

    def __init__(self, look, press):
        self.look = look
        self.press = press

    def falling(self, timeout=2):
        """The falling figure and what has settled, once the figure is whole in sight."""
        def seen():
            image = self.look()
            figure = picture.falling_figure(image)
            if figure is None:
                return None
            return figure, set(picture.playfield_cells(image)) - set(figure)
        return wait_until(seen, timeout)

    def act(self, key, changed, timeout=1.0):
        """Presses the key and waits until changed(figure) is true; gives that figure, or None."""
        self.press(key)
        found = wait_until(lambda: (lambda f: f and changed(f[0]) and f[0])(self.falling(0.1)),
                           timeout)
        return found or None

    def place_one(self):
        """Places the figure now falling. Gives what had settled before it and what has settled
        after, once any rows it filled are gone; or None when no figure came in sight."""
        seen = self.falling()
        if seen is None:
            return None
        figure, pile = seen
        shape, left = best_place(pile, figure)
        for _ in range(3):
            if picture.shape(figure) == shape:
                break
            now = picture.shape(figure)
            figure = self.act("ArrowUp", lambda f: picture.shape(f) != now) or figure
        while picture.leftmost(figure) != left:
            step = "ArrowLeft" if picture.leftmost(figure) > left else "ArrowRight"
            now = picture.leftmost(figure)
            moved = self.act(step, lambda f: picture.leftmost(f) != now)
            if moved is None:
                break  # blocked: it drops where it stands
            figure = moved
        self.press("ArrowDown")
        # The next figure falls over what has settled, and rows filled stay in sight a moment.
        after = wait_until(lambda: (lambda f: f and f[1] != pile and not full_rows(f[1]) and f[1])(
            self.falling(0.1)), 5)
        return (pile, after) if after else None

    def play_until_rows_removed(self, timeout=90):
        """Places figures until one removes rows; gives what had settled before it and what is
        left after, or None at the timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            placed = self.place_one()
            if placed is not None and len(placed[1]) < len(placed[0]) + 4:
                return placed
        return None


def full_rows(cells):
    return [y for y in range(ROWS) if all((x, y) in cells for x in range(COLUMNS))]
