"""The installed game: the tree that cmake --install makes, its launcher, desktop data and .deb.

Needs ZOBRIK_BUILD_DIR (a configured and built tree), ZOBRIK_GAME_DIR and ZOBRIK_ICON_SIZES, as
CTest sets them.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import harness  # noqa: E402

BUILD = os.environ["ZOBRIK_BUILD_DIR"]
PREFIX = "/usr/local"
ID = "org.zobrik.Zobrik"
ICON_SIZES = [int(size) for size in os.environ["ZOBRIK_ICON_SIZES"].split(",")]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
NOBODY = 65534


def install(destdir):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX], check=True,
                   env=dict(os.environ, DESTDIR=destdir), stdout=subprocess.DEVNULL)
    return destdir + PREFIX


class InstalledTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="zobrik-install-")
        cls.root = install(cls.destdir)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_the_tree_holds_program_launcher_data_and_desktop_files(self):
        for executable in ["lib/zobrik/zobrik", "bin/zobrik"]:
            self.assertTrue(os.access(self.path(executable), os.X_OK), executable)
        for data in ["share/zobrik/img/bg.png", "share/zobrik/img/bg2.png",
                     f"share/applications/{ID}.desktop", f"share/metainfo/{ID}.metainfo.xml"]:
            self.assertTrue(os.path.isfile(self.path(data)), data)
        for size in ICON_SIZES:
            icon = self.path(f"share/icons/hicolor/{size}x{size}/apps/{ID}.png")
            with open(icon, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", icon)
        font = self.path("share/zobrik/font/font.ttf")
        self.assertTrue(os.path.islink(font), "the font is a link, not a copy")
        self.assertEqual(os.readlink(font), FONT)

    def test_desktop_entry_and_metainfo_validate(self):
        subprocess.run(["desktop-file-validate", self.path(f"share/applications/{ID}.desktop")],
                       check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net",
                        self.path(f"share/metainfo/{ID}.metainfo.xml")],
                       check=True, stdout=subprocess.DEVNULL)

    def test_the_launcher_runs_the_game_in_a_folder_of_the_players_own(self):
        home = tempfile.mkdtemp(prefix="zobrik-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        folder = os.path.join(home, ".local", "share", "zobrik")
        record = os.path.join(folder, "record")
        with harness.Xvfb() as xvfb:
            links = []
            for start in ["first", "second"]:
                with self.subTest(start):
                    game = self._launch(xvfb, {"HOME": home, "XDG_DATA_HOME": ""})
                    self.assertTrue(harness.wait_until(lambda: os.path.exists(record), timeout=10))
                    with open(record) as f:
                        self.assertEqual(f.read(), "0")
                    img = os.path.join(folder, "img")
                    self.assertEqual(os.readlink(img), self.path("share/zobrik/img"))
                    links.append(os.lstat(img).st_ino)
                    self.assertTrue(self._has_icon(xvfb, game.window), "the window has our icon")
                    game.request_close()
                    self.assertEqual(game.wait(), 0, game.stderr)
            self.assertEqual(links[0], links[1], "a link that is right is not made again")

    def test_the_launcher_plays_in_a_folder_it_cannot_write_and_says_the_record_is_not_kept(self):
        home = tempfile.mkdtemp(prefix="zobrik-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        folder = os.path.join(home, ".local", "share", "zobrik")
        os.makedirs(folder)
        for part in ["img", "font"]:
            os.symlink(self.path("share/zobrik", part), os.path.join(folder, part))
        # As an ordinary user for whom the home is read-only, as on a live system: root could
        # write anywhere.
        for place in [self.destdir, home, os.path.dirname(folder), os.path.dirname(os.path.dirname(folder))]:
            os.chmod(place, 0o755)
        os.chmod(folder, 0o555)
        with harness.Xvfb() as xvfb:
            game = self._launch(xvfb, {"HOME": home, "XDG_DATA_HOME": ""}, user=NOBODY)
            self.assertIsNone(game.process.poll(), "the game plays")
            game.request_close()
            self.assertEqual(game.wait(), 0, game.stderr)
        self.assertIn("cannot read the record (it is missing and cannot be created", game.stderr)
        self.assertEqual(len(game.stderr.strip().splitlines()), 1, "said once")

    def _launch(self, xvfb, env, user=None):
        def as_user():
            os.setgid(user)
            os.setuid(user)

        game = harness.Game(xvfb, links=(), command=[self.path("bin/zobrik")], env=env,
                            preexec=as_user if user is not None else None)
        self.addCleanup(game.stop)
        game.wait_for_window()
        return game

    @staticmethod
    def _has_icon(xvfb, window):
        icon = window.get_full_property(xvfb.x.intern_atom("_NET_WM_ICON"), 0)
        return icon is not None and list(icon.value[:2]) == [64, 64]

    def test_a_launcher_that_cannot_start_says_why_in_one_line(self):
        broken = tempfile.mkdtemp(prefix="zobrik-broken-")
        self.addCleanup(shutil.rmtree, broken, ignore_errors=True)
        shutil.copytree(self.root, broken, symlinks=True, dirs_exist_ok=True)
        shutil.rmtree(os.path.join(broken, "share", "zobrik", "img"))
        cases = [
            ("no home", self.path("bin/zobrik"), {"HOME": "", "XDG_DATA_HOME": ""}, "HOME"),
            ("no folder can be made", self.path("bin/zobrik"),
             {"HOME": "/proc/zobrik", "XDG_DATA_HOME": ""}, "no folder to run the game in"),
            ("missing shared data", os.path.join(broken, "bin", "zobrik"), {}, "img is missing"),
        ]
        for name, launcher, env, words in cases:
            with self.subTest(name):
                result = subprocess.run([launcher], env=dict(os.environ, **env), capture_output=True,
                                        text=True, timeout=30)
                self.assertNotEqual(result.returncode, 0)
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(words, lines[0])


class DebianPackageTest(unittest.TestCase):
    def test_the_package_holds_the_game_and_depends_on_sdl_and_the_font(self):
        out = tempfile.mkdtemp(prefix="zobrik-deb-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config",
                        os.path.join(BUILD, "CPackConfig.cmake")], check=True,
                       stdout=subprocess.DEVNULL)
        debs = [f for f in os.listdir(out) if f.endswith(".deb")]
        self.assertEqual(len(debs), 1, os.listdir(out))
        deb = os.path.join(out, debs[0])
        contents = subprocess.run(["dpkg-deb", "--contents", deb], check=True, capture_output=True,
                                  text=True).stdout
        expected = ["./usr/lib/zobrik/zobrik", "./usr/bin/zobrik", "./usr/share/zobrik/img/bg.png",
                    "./usr/share/zobrik/img/bg2.png", "./usr/share/zobrik/font/font.ttf -> " + FONT,
                    f"./usr/share/applications/{ID}.desktop", f"./usr/share/metainfo/{ID}.metainfo.xml"]
        expected += [f"./usr/share/icons/hicolor/{s}x{s}/apps/{ID}.png" for s in ICON_SIZES]
        for path in expected:
            self.assertIn(path, contents)
        depends = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], check=True, capture_output=True,
                                 text=True).stdout
        for package in ["libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "fonts-dejavu-core"]:
            self.assertIn(package, depends)


if __name__ == "__main__":
    unittest.main()
