"""The Linux arm64 build, cross-compiled here, under qemu-user in an Xvfb window: the program
itself runs under qemu-aarch64-static with Debian's arm64 libraries (the sysroot its build was
made against), the game folder's images and font being the native build's. ZOBRIK_ARM64_BUILD is
its build folder; ZOBRIK_ARM64_DIST holds its package and the native one."""

import os
import shutil
import subprocess
import tempfile
import time
import unittest

from PIL import ImageChops

from e2e import displays, picture, program, waiting

BUILD = os.environ.get("ZOBRIK_ARM64_BUILD", "")
GAME = os.path.join(BUILD, "game", "zobrik")
DIST = os.environ.get("ZOBRIK_ARM64_DIST", "")
VERSION = os.environ.get("ZOBRIK_VERSION", "")


def sysroot():
    """The arm64 libraries the build was made against, as its CMake cache names them: read when
    the test runs, the build being made beside the tests that come before it."""
    with open(os.path.join(BUILD, "CMakeCache.txt")) as cache:
        for line in cache:
            name, _, value = line.rstrip("\n").partition("=")
            if name.split(":")[0] == "ZOBRIK_SYSROOT":
                return value
    raise AssertionError(f"{BUILD} names no ZOBRIK_SYSROOT")


def four_cells(game):
    """A screenshot once the falling figure shows in it."""
    return waiting.wait_until(
        lambda: (lambda s: s if len(picture.playfield_cells(s)) == 4 else None)(game.screenshot()),
        timeout=20)


class Arm64Test(unittest.TestCase):
    def test_under_qemu_the_picture_is_the_native_programs_and_a_key_moves_the_figure(self):
        self.assertTrue(os.path.isfile(GAME), GAME)
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)
        started = time.monotonic()
        game = program.Game(xvfb, command=["qemu-aarch64-static", "-L", sysroot(), GAME])
        self.addCleanup(game.stop)
        game.wait_for_window()
        shot = four_cells(game)
        self.assertIsNotNone(shot, "the falling figure never showed")
        print(f"first frame with the figure after {time.monotonic() - started:.2f} s")

        native = program.Game(xvfb)
        self.addCleanup(native.stop)
        native.wait_for_window()
        native_shot = four_cells(native)
        native.stop()
        squares = picture.figure_squares(shot) + picture.figure_squares(native_shot)
        self.assertIsNone(ImageChops.difference(picture.masked(shot, squares),
                                                picture.masked(native_shot, squares)).getbbox(),
                          "title, panel, record, score and empty playfield as on amd64")

        program.assert_left_moves(self, game, shot, game.screenshot)
        self.assertEqual(game.first_record(), "0")

    def test_its_package_is_lintian_clean_and_depends_on_what_the_native_one_does(self):
        def package(architecture):
            return os.path.join(DIST, f"zobrik_{VERSION}_{architecture}.deb")

        def field(deb, name):
            return subprocess.run(["dpkg-deb", "-f", deb, name], check=True, capture_output=True,
                                  text=True).stdout.strip()

        arm64 = package("arm64")
        self.assertEqual(field(arm64, "Architecture"), "arm64")
        self.assertEqual(field(arm64, "Depends"), field(package("amd64"), "Depends"))
        unpacked = tempfile.mkdtemp(prefix="zobrik-arm64-")
        self.addCleanup(shutil.rmtree, unpacked, ignore_errors=True)
        subprocess.run(["dpkg-deb", "-x", arm64, unpacked], check=True)
        described = subprocess.run(["file", "-b", os.path.join(unpacked, "usr/lib/games/zobrik/zobrik")],
                                   check=True, capture_output=True, text=True).stdout
        self.assertIn("ARM aarch64", described)
        found = subprocess.run(["lintian", "--fail-on", "warning", arm64], capture_output=True,
                               text=True)
        self.assertEqual(found.returncode, 0, found.stdout + found.stderr)


if __name__ == "__main__":
    unittest.main()
