"""The Windows zip as a player gets it: unpacked into a folder with a non-ASCII name, zobrik.exe
run under Wine on Xvfb.

Needs ZOBRIK_WINDOWS_ZIP (the zip that tools/build-windows.sh wrote), ZOBRIK_BIN and
ZOBRIK_GAME_DIR (the Linux build, to compare the panel with), as CTest sets them.
"""

import io
import os
import shutil
import subprocess
import tempfile
import time
import unittest
import zipfile

import pefile
from PIL import Image

from e2e import displays, picture, program, waiting

ZIP = os.environ.get("ZOBRIK_WINDOWS_ZIP", "")
PAD_PRELOAD = os.environ.get("ZOBRIK_PAD_PRELOAD", "")
ICON_DIR = os.environ.get("ZOBRIK_ICON_DIR", "")  # the Linux package's icons, painted here
VERSION = os.path.basename(ZIP).split("-")[1] if ZIP else ""
# What every Windows has: the system's own libraries that the program and its DLLs import.
WINDOWS_DLLS = {"advapi32.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
                "ole32.dll", "oleaut32.dll", "setupapi.dll", "shell32.dll", "user32.dll",
                "version.dll", "winmm.dll"}

RECORD_SHOWN = (300, 280, 430, 325)


def manifest(path):
    """The manifest that Windows starts the program with, as its resources hold it."""
    pe = pefile.PE(path)
    for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if kind.id == pefile.RESOURCE_TYPE["RT_MANIFEST"]:
            for name in kind.directory.entries:
                if name.id == 1:  # the one a program starts with
                    data = name.directory.entries[0].data.struct
                    return pe.get_data(data.OffsetToData, data.Size).decode()
    return None


class WindowsZipTest(unittest.TestCase):
    def setUp(self):
        self.assertTrue(os.path.isfile(ZIP), f"no zip at {ZIP!r}: run tools/build-windows.sh")
        self.root = tempfile.mkdtemp(prefix="zobrik-windows-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        player = os.path.join(self.root, "Jürgen Юрий 游戏")
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(player)
            top = {name.split("/")[0] for name in archive.namelist()}
        self.assertEqual(len(top), 1, "one folder in the zip")
        self.folder = os.path.join(player, top.pop())
        self.xvfb = displays.Xvfb()
        self.addCleanup(self.xvfb.close)

    def test_the_zip_holds_the_program_its_libraries_data_and_licenses(self):
        names = set(os.listdir(self.folder))
        self.assertLessEqual({"zobrik.exe", "SDL2.dll", "SDL2_image.dll", "SDL2_ttf.dll", "img",
                              "font", "licenses"}, names)
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "font", "font.ttf")))
        licenses = set(os.listdir(os.path.join(self.folder, "licenses")))
        for license in ["ZOBRIK.txt", "libsdl2.txt", "libsdl2-image.txt", "libsdl2-ttf.txt",
                        "freetype.txt", "dejavu-fonts.txt", "gcc-runtime.txt"]:
            self.assertIn(license, licenses)
        shipped = {name.lower() for name in names if name.endswith(".dll")}
        for binary in ["zobrik.exe"] + [name for name in names if name.endswith(".dll")]:
            imports = subprocess.run(["x86_64-w64-mingw32-objdump", "-p",
                                      os.path.join(self.folder, binary)],
                                     capture_output=True, text=True, check=True).stdout
            for line in imports.splitlines():
                if "DLL Name:" in line:
                    dll = line.split(":")[1].strip().lower()
                    self.assertIn(dll, shipped | WINDOWS_DLLS, f"{binary} needs {dll}")

    def test_zobrik_exe_plays_stores_its_record_beside_itself_and_closes_with_status_0(self):
        game = program.Game(self.xvfb, folder=self.folder, links=(), command=[program.WINE_RUN, ".", "zobrik.exe"])
        self.addCleanup(game.stop)
        game.wait_for_window(timeout=program.WINE_START)
        program.set_normal_state(self.xvfb, game.window)
        self.assertEqual(game.geometry(), (430, 540))
        self.assertEqual(game.window.get_wm_name(), "ZOBRIK")
        shot = waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=20)
        self.assertTrue(shot, "the falling and the next figure never both showed")
        record = os.path.join(self.folder, "record")
        self.assertTrue(waiting.wait_until(lambda: os.path.exists(record), timeout=10))
        with open(record) as f:
            self.assertEqual(f.read(), "0")

        before = min(x for x, _ in picture.playfield_cells(game.screenshot()))
        game.press("Left")
        moved = waiting.wait_until(lambda: self._leftmost(game) == before - 1, timeout=5)
        self.assertTrue(moved, "Left moved the figure one column")

        game.request_close()
        self.assertEqual(game.wait(timeout=30), 0, game.stderr)
        self._assert_panel_as_on_linux(shot)

    def test_a_start_up_failure_goes_to_stderr_when_that_is_a_pipe_and_no_box_blocks(self):
        shutil.rmtree(os.path.join(self.folder, "img"))
        game = program.Game(self.xvfb, folder=self.folder, links=(), command=[program.WINE_RUN, ".", "zobrik.exe"])
        self.addCleanup(game.stop)
        self.assertEqual(game.wait(timeout=30), 1)
        self.assertIn("zobrik: cannot start: img/bg.png", game.stderr)
        self.assertIn("run the game from its folder", game.stderr)

    def test_a_record_saved_by_a_windows_editor_is_shown_and_kept_as_its_digits(self):
        record = os.path.join(self.folder, "record")
        shown = {}
        for name, content in [("plain", b"123"), ("with a UTF-8 byte-order mark", b"\xef\xbb\xbf123"),
                              ("as UTF-16", "\ufeff123\r\n".encode("utf-16-le"))]:
            with self.subTest(name):
                with open(record, "wb") as f:
                    f.write(content)
                game = program.Game(self.xvfb, folder=self.folder, links=(),
                                    command=[program.WINE_RUN, ".", "zobrik.exe"])
                self.addCleanup(game.stop)
                game.wait_for_window(timeout=program.WINE_START)
                program.set_normal_state(self.xvfb, game.window)
                shot = waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=20)
                self.assertTrue(shot, "the falling and the next figure never both showed")
                shown[name] = shot.crop(RECORD_SHOWN).tobytes()
                if name != "plain":
                    self.assertIn("plain", shown, "123 saved plainly was shown first")
                    self.assertEqual(shown[name], shown["plain"], "shown as 123")
                    # Figures dropped straight down end the game with 0, which 123 beats.
                    self.assertGreaterEqual(program.play_until_game_over(game), 60)
                game.request_close()
                self.assertEqual(game.wait(timeout=30), 0, game.stderr)
                with open(record, "rb") as f:
                    self.assertEqual(f.read(), content, "left as it was")

    def test_zobrik_exe_carries_the_games_icon_and_says_what_it_is(self):
        pe = pefile.PE(os.path.join(self.folder, "zobrik.exe"))
        strings = {}
        for info in pe.FileInfo[0]:
            for table in getattr(info, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
        self.assertEqual(strings["ProductName"], "ZOBRIK")
        self.assertEqual(strings["FileVersion"], VERSION)
        self.assertEqual(strings["ProductVersion"], VERSION)
        self.assertIn("ZOBRIK", strings["FileDescription"])
        major, minor, patch = (int(part) for part in VERSION.split("."))
        fixed = pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS),
                         ((major << 16) | minor, patch << 16))

        resources = {kind.id: kind for kind in pe.DIRECTORY_ENTRY_RESOURCE.entries}
        images = {}
        for entry in resources[pefile.RESOURCE_TYPE["RT_ICON"]].directory.entries:
            data = entry.directory.entries[0].data.struct
            png = pe.get_data(data.OffsetToData, data.Size)
            self.assertTrue(png.startswith(b"\x89PNG"), "each size a PNG image")
            image = Image.open(io.BytesIO(png)).convert("RGBA")
            images[image.width] = image
        self.assertEqual(sorted(images), [16, 24, 32, 48, 64, 128, 256])
        for size, image in images.items():
            linux = Image.open(os.path.join(ICON_DIR, f"{size}x{size}.png")).convert("RGBA")
            self.assertEqual(image.tobytes(), linux.tobytes(), f"the Linux package's icon at {size}")

    def test_a_game_controller_plays_through_wines_own_device_bus(self):
        # Wine hands a Windows program its pads through a bus of its own, which runs on the host's
        # SDL in a process that Wine starts with its prefix: a prefix of this test's own, so that
        # the bus is started with the preloaded test pad.
        prefix = os.path.join(self.root, "prefix")
        commands = os.path.join(self.root, "pad-commands")
        open(commands, "w").close()
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix))
        game = program.Game(self.xvfb, folder=self.folder, links=(),
                            command=[program.WINE_RUN, ".", "zobrik.exe"],
                            env={"ZOBRIK_WINEPREFIX": prefix, "LD_PRELOAD": PAD_PRELOAD,
                                 "ZOBRIK_TEST_PAD_BUS": "1", "ZOBRIK_TEST_PAD_COMMANDS": commands})
        self.addCleanup(game.stop)
        game.window = program.find_window(self.xvfb, timeout=program.WINE_START)  # after a new prefix
        program.set_normal_state(self.xvfb, game.window)
        self.assertTrue(waiting.wait_until(lambda: picture.scene(game.screenshot()), timeout=20))

        def send(*lines):
            with open(commands, "a") as file:
                file.write("".join(line + "\n" for line in lines))

        # The program sees the pad about a second after it starts, later on a loaded machine; a
        # press before then goes nowhere, so one is sent until the first shifts the figure.
        deadline = time.monotonic() + 30
        shifted = False
        while not shifted and time.monotonic() < deadline:
            before = self._leftmost(game)
            send("button 0 dpleft 1", "button 0 dpleft 0")
            shifted = waiting.wait_until(lambda: self._leftmost(game) == before - 1, timeout=1)
        self.assertTrue(shifted, "D-pad Left shifted the figure")
        before = self._leftmost(game)
        send("axis 0 leftx 30000", "axis 0 leftx 12000", "axis 0 leftx 25000")
        self.assertTrue(waiting.wait_until(lambda: self._leftmost(game) == before + 1, timeout=2),
                        "the stick pushed right shifted it")
        time.sleep(0.5)
        self.assertEqual(self._leftmost(game), before + 1, "once, while it stays pushed")
        game.request_close()
        self.assertEqual(game.wait(timeout=30), 0, game.stderr)

    def test_at_192_dpi_the_window_is_twice_as_large_and_shows_the_same_picture_in_blocks(self):
        # Wine stretches no program, aware of the DPI or not; Windows stretches one that is not
        # aware, blurring it: the program must say that it is.
        declared = manifest(os.path.join(self.folder, "zobrik.exe")) or ""
        self.assertIn('<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">'
                      'PerMonitorV2</dpiAwareness>', declared)
        self.assertIn('<requestedExecutionLevel level="asInvoker"', declared)

        prefix = os.path.join(self.root, "prefix")  # of its own, at 192 DPI
        self.addCleanup(subprocess.run, ["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=prefix))
        subprocess.run([program.WINE_RUN, ".", "reg", "add", r"HKCU\Control Panel\Desktop", "/v",
                        "LogPixels", "/t", "REG_DWORD", "/d", "192", "/f"], cwd=self.folder,
                       env=dict(os.environ, ZOBRIK_WINEPREFIX=prefix), check=True,
                       capture_output=True, timeout=120)
        xvfb = displays.Xvfb(size="1000x1200x24")
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb, folder=self.folder, links=(), command=[program.WINE_RUN, ".", "zobrik.exe"],
                            env={"ZOBRIK_WINEPREFIX": prefix})
        self.addCleanup(game.stop)
        game.wait_for_window(timeout=program.WINE_START)
        program.set_normal_state(xvfb, game.window)
        self.assertEqual(game.geometry(), (860, 1080), "the client area")
        shot = waiting.wait_until(
            lambda: picture.scene(picture.unscaled(game.screenshot(), 2)),
            timeout=20)
        self.assertTrue(shot, "every pixel a uniform 2 x 2 block, the scene up")
        game.request_close()
        self.assertEqual(game.wait(timeout=30), 0, game.stderr)
        self._assert_panel_as_on_linux(shot)

    def _assert_panel_as_on_linux(self, shot):
        """That the Windows program's picture shows the side panel's texts as the Linux program's
        does, pixel for pixel."""
        linux = program.Game(self.xvfb)
        self.addCleanup(linux.stop)
        linux.wait_for_window()
        linux_shot = waiting.wait_until(lambda: picture.scene(linux.screenshot()), timeout=20)
        picture.assert_panel_as(self, shot, linux_shot, "as on Linux")
        linux.request_close()
        self.assertEqual(linux.wait(), 0)

    @staticmethod
    def _leftmost(game):
        cells = picture.playfield_cells(game.screenshot())
        return min(x for x, _ in cells) if len(cells) == 4 else None


if __name__ == "__main__":
    unittest.main()
