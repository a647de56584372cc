"""Reading what the game shows, in its own 430 x 540 pixels: a desktop window's screenshot or the
page's canvas alike. The cells of the playfield and the preview, the falling figure, the
end-of-game mosaic, the side panel's texts."""

from PIL import Image, ImageDraw

TILE = 25
PLAYFIELD = (20, 20)
PREVIEW = (210, 90)
# The side panel's texts with their plates, in the picture: the title, "record:" with its 0,
# "score:" with its 0. (The preview between them shows a random figure.)
PANEL_TEXTS = [(280, 20, 430, 70), (285, 225, 425, 320), (285, 345, 425, 440)]

SQUARE = frozenset({(0, 0), (1, 0), (0, 1), (1, 1)})  # the figure that looks the same turned


def is_figure(cells):
    """Four cells, each touching another by a side: the shape of every figure."""
    return len(cells) == 4 and all(
        any(abs(x - a) + abs(y - b) == 1 for a, b in cells) for x, y in cells)


def is_uniform(image, box):
    """The one colour that fills the box (left, top, right, bottom) wholly, or None."""
    colours = image.crop(box).getcolors(1)
    return colours[0][1] if colours else None


def figure_colour(colour):
    return colour is not None and min(colour) >= 30


def filled_cells(image, origin, columns, rows):
    """Cells whose 23 x 23 square is filled with one colour of the kind figures get."""
    cells = {}
    for y in rows:
        for x in columns:
            left, top = origin[0] + x * TILE, origin[1] + y * TILE
            colour = is_uniform(image, (left, top, left + TILE - 2, top + TILE - 2))
            if figure_colour(colour):
                cells[(x, y)] = colour
    return cells


def playfield_cells(image):
    return filled_cells(image, PLAYFIELD, range(10), range(20))


def preview_cells(image):
    return filled_cells(image, PREVIEW, range(3, 7), range(0, 3))


def scene(image):
    """The image once it shows a game under way, or None: four cells in the playfield (the
    falling figure, alone) and four in the preview (the next one)."""
    if image and len(playfield_cells(image)) == 4 and len(preview_cells(image)) == 4:
        return image
    return None


def figure_squares(image):
    """The corners of the squares where a figure shows, in the playfield or the preview."""
    return ([(PLAYFIELD[0] + x * TILE, PLAYFIELD[1] + y * TILE) for x, y in playfield_cells(image)]
            + [(PREVIEW[0] + x * TILE, PREVIEW[1] + y * TILE) for x, y in preview_cells(image)])


def masked(image, squares):
    """The image with each of these playfield or preview squares (their corners) painted out."""
    image = image.copy()
    draw = ImageDraw.Draw(image)
    for left, top in squares:
        draw.rectangle((left, top, left + TILE - 1, top + TILE - 1), fill=(0, 0, 0))
    return image


def falling_figure(image):
    """The falling figure's cells while it is clear of what has settled, or None. What has settled
    is joined to the floor, cell by cell, side by side or one on another; so however high the pile
    has grown, the four cells left are the falling figure's."""
    cells = set(playfield_cells(image))
    settled = {cell for cell in cells if cell[1] == 19}
    reached = list(settled)
    while reached:
        x, y = reached.pop()
        for neighbour in [(x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)]:
            if neighbour in cells and neighbour not in settled:
                settled.add(neighbour)
                reached.append(neighbour)
    falling = sorted(cells - settled, key=lambda cell: (cell[1], cell[0]))
    return falling if len(falling) == 4 else None


def leftmost(cells):
    return min(x for x, _ in cells) if cells else None


def shape(cells):
    """The figure's cells wherever it stands (it turned if this changed), or None."""
    if not cells:
        return None
    left, top = min(x for x, _ in cells), min(y for _, y in cells)
    return frozenset((x - left, y - top) for x, y in cells)


def mosaic_squares(image):
    """Playfield squares filled whole (all 25 x 25, over the grid) with one figure colour."""
    count = 0
    for y in range(20):
        for x in range(10):
            left, top = PLAYFIELD[0] + x * TILE, PLAYFIELD[1] + y * TILE
            if figure_colour(is_uniform(image, (left, top, left + TILE, top + TILE))):
                count += 1
    return count


def unscaled(image, scale):
    """The picture an image shows at a whole scale, if every scale x scale block of it is of one
    colour, or None."""
    small = image.resize((image.width // scale, image.height // scale), Image.NEAREST)
    return small if small.resize(image.size, Image.NEAREST).tobytes() == image.tobytes() else None


def shrunk_from(image, size):
    """Where each pixel of the picture shrunk to `size` comes from: for a pixel at (x, y) there,
    the picture's pixel nearest to its centre."""
    width, height = size
    return lambda x, y: (((2 * x + 1) * image.width) // (2 * width),
                         ((2 * y + 1) * image.height) // (2 * height))


def shrunk_playfield_cells(image, place):
    """The playfield's cells filled by a figure in the picture shrunk to `place` (left, top,
    width, height) of an image, each read at the pixel its middle became."""
    left, top, width, height = place
    cells = {}
    for y in range(20):
        for x in range(10):
            middle = (PLAYFIELD[0] + x * TILE + TILE // 2, PLAYFIELD[1] + y * TILE + TILE // 2)
            colour = image.getpixel((left + middle[0] * width // 430,
                                     top + middle[1] * height // 540))
            if figure_colour(colour):
                cells[(x, y)] = colour
    return cells


def assert_panel_shrunk_as(test, shot, place, reference, where):
    """That the picture shrunk (or not) to `place` (left, top, width, height) in a screenshot shows
    the side panel's texts as the reference at its own size does, each pixel the reference's
    nearest to its centre; and that all around the place is black."""
    left, top, width, height = place
    for band in [(0, 0, shot.width, top), (0, top + height, shot.width, shot.height),
                 (0, top, left, top + height), (left + width, top, shot.width, top + height)]:
        if band[2] > band[0] and band[3] > band[1]:
            test.assertEqual(shot.crop(band).getextrema(), ((0, 0),) * 3,
                             f"{where}: black around the picture, at {band}")
    source = shrunk_from(reference, (width, height))
    pixels, expected = shot.load(), reference.load()
    for y in range(height):
        for x in range(width):
            at = source(x, y)
            if any(a <= at[0] < c and b <= at[1] < d for a, b, c, d in PANEL_TEXTS) and \
                    pixels[left + x, top + y] != expected[at]:
                test.fail(f"{where}: ({left + x}, {top + y}) is {pixels[left + x, top + y]}, "
                          f"not {expected[at]} of {at}")


def find_picture(image, patch, start=(0, 0)):
    """Where the patch stands in the image, pixel for pixel, or None."""
    width, height = patch.size
    first = patch.getpixel((0, 0))
    pixels = image.load()
    patch_pixels = patch.load()
    for y in range(start[1], image.height - height + 1):
        for x in range(start[0], image.width - width + 1):
            if pixels[x, y] == first and all(
                    pixels[x + i, y + j] == patch_pixels[i, j]
                    for j in range(height) for i in range(width)):
                return x, y
    return None


def assert_panel_as(test, shot, reference, where):
    """That a picture shows the side panel's texts as the reference does, pixel for pixel."""
    for box in PANEL_TEXTS:
        test.assertEqual(shot.crop(box).tobytes(), reference.crop(box).tobytes(),
                         f"the panel at {box} {where}")
