"""The installed game: the tree that cmake --install makes, its launcher, desktop data and .deb.

Needs ZOBRIK_BUILD_DIR (a configured and built tree), ZOBRIK_GAME_DIR and ZOBRIK_ICON_SIZES, as
CTest sets them.
"""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from e2e import displays, program, waiting  # noqa: E402
from e2e.source_tree import needs_a_clone  # noqa: E402

BUILD = os.environ["ZOBRIK_BUILD_DIR"]
PREFIX = "/usr/local"
ID = "org.zobrik.Zobrik"
ICON_SIZES = [int(size) for size in os.environ["ZOBRIK_ICON_SIZES"].split(",")]
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
NOBODY = 65534


def install(destdir, prefix=PREFIX):
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   env=dict(os.environ, DESTDIR=destdir), stdout=subprocess.DEVNULL)
    return destdir + prefix


def tree(root):
    """Every file, link and folder below root, as paths relative to it."""
    found = set()
    for folder, folders, files in os.walk(root):
        for name in folders + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


class InstalledTreeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.destdir = tempfile.mkdtemp(prefix="zobrik-install-")
        cls.root = install(cls.destdir)
        # The font link is relative, to where the font package puts its file on the system; in a
        # tree below DESTDIR that place is given the real font, as the font package would.
        font = cls.destdir + FONT
        os.makedirs(os.path.dirname(font))
        os.symlink(FONT, font)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.destdir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)

    def test_the_tree_holds_program_launcher_data_and_desktop_files_in_the_games_paths(self):
        for executable in ["lib/games/zobrik/zobrik", "games/zobrik"]:
            self.assertTrue(os.access(self.path(executable), os.X_OK), executable)
        for data in ["lib/games/zobrik/zobrik-vulkan-answer.so",  # beside the program, for Wayland
                     "share/games/zobrik/img/bg.png", "share/games/zobrik/img/bg2.png",
                     f"share/applications/{ID}.desktop", f"share/metainfo/{ID}.metainfo.xml",
                     "share/doc/zobrik/copyright", "share/doc/zobrik/changelog.gz",
                     "share/man/man6/zobrik.6.gz"]:
            self.assertTrue(os.path.isfile(self.path(data)), data)
        for size in ICON_SIZES:
            icon = self.path(f"share/icons/hicolor/{size}x{size}/apps/{ID}.png")
            with Image.open(icon) as png:
                self.assertEqual((png.format, png.size), ("PNG", (size, size)), icon)
        font = self.path("share/games/zobrik/font/font.ttf")
        self.assertTrue(os.path.islink(font), "the font is a link, not a copy")
        self.assertFalse(os.path.isabs(os.readlink(font)), "a relative link")
        self.assertEqual(os.path.realpath(font), os.path.realpath(self.destdir + FONT))

    def test_desktop_entry_metainfo_and_manual_page_validate(self):
        subprocess.run(["desktop-file-validate", self.path(f"share/applications/{ID}.desktop")],
                       check=True)
        subprocess.run(["appstreamcli", "validate", "--no-net", "--pedantic",
                        self.path(f"share/metainfo/{ID}.metainfo.xml")],
                       check=True, stdout=subprocess.DEVNULL)
        man = subprocess.run(["man", "--warnings", "-l", self.path("share/man/man6/zobrik.6.gz")],
                             capture_output=True, text=True, env=dict(os.environ, MANWIDTH="80"))
        self.assertEqual(man.returncode, 0, man.stderr)
        self.assertEqual(man.stderr, "", "no warnings")
        for section in ["CONTROLS", "FILES", "ENVIRONMENT", "XDG_DATA_HOME", "EXIT STATUS",
                        "record"]:
            self.assertIn(section, man.stdout)

    def test_the_manual_page_is_dated_by_the_newest_release_in_the_changelog(self):
        with open(os.path.join(SOURCE, "CHANGELOG.md")) as f:
            newest = re.search(r"^## ([0-9.]+) \(([0-9-]+)\)$", f.read(), re.M)
        with gzip.open(self.path("share/man/man6/zobrik.6.gz"), "rt") as f:
            heading = f.readline().split()
        self.assertEqual(heading[:4], [".TH", "ZOBRIK", "6", newest.group(2)])
        self.assertIn(newest.group(1) + '"', heading)

    def test_the_metainfo_names_the_developer_the_program_its_controls_and_colours(self):
        component = ElementTree.parse(self.path(f"share/metainfo/{ID}.metainfo.xml")).getroot()
        self.assertEqual(component.findtext("developer_name"), "The ZOBRIK developers")
        binaries = [b.text for b in component.findall("provides/binary")]
        self.assertEqual(binaries, ["zobrik"])
        self.assertTrue(os.access(self.path("games", binaries[0]), os.X_OK), "on the games path")
        controls = {c.text for c in component.findall("supports/control")}
        self.assertEqual(controls, {"keyboard", "gamepad"})
        colours = {c.get("scheme_preference"): c.text
                   for c in component.findall("branding/color[@type='primary']")}
        self.assertEqual(set(colours), {"light", "dark"})
        for colour in colours.values():
            self.assertRegex(colour, r"^#[0-9a-f]{6}$")

    def test_the_scalable_icon_drawn_at_its_size_is_the_pixel_icon_of_that_size(self):
        svg = ElementTree.parse(self.path(f"share/icons/hicolor/scalable/apps/{ID}.svg")).getroot()
        size = int(svg.get("width"))
        self.assertIn(size, ICON_SIZES)
        self.assertEqual(svg.get("viewBox"), f"0 0 {size} {size}")
        drawn = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        paint = ImageDraw.Draw(drawn)
        rects = svg.findall("{http://www.w3.org/2000/svg}rect")
        self.assertTrue(rects)
        for rect in rects:
            x, y, w, h = (int(rect.get(k)) for k in ("x", "y", "width", "height"))
            paint.rectangle([x, y, x + w - 1, y + h - 1], fill=rect.get("fill"))
        with Image.open(self.path(f"share/icons/hicolor/{size}x{size}/apps/{ID}.png")) as png:
            self.assertEqual(list(drawn.getdata()), list(png.convert("RGBA").getdata()))

    def test_the_launcher_runs_the_game_in_a_folder_of_the_players_own(self):
        home = tempfile.mkdtemp(prefix="zobrik-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        folder = os.path.join(home, ".local", "share", "zobrik")
        record = os.path.join(folder, "record")
        with displays.Xvfb() as xvfb:
            links = []
            for start in ["first", "second"]:
                with self.subTest(start):
                    game = self._launch(xvfb, {"HOME": home, "XDG_DATA_HOME": ""})
                    self.assertTrue(waiting.wait_until(lambda: os.path.exists(record), timeout=10))
                    with open(record) as f:
                        self.assertEqual(f.read(), "0")
                    img = os.path.join(folder, "img")
                    self.assertEqual(os.readlink(img), self.path("share/games/zobrik/img"))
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
            os.symlink(self.path("share/games/zobrik", part), os.path.join(folder, part))
        # As an ordinary user for whom the home is read-only, as on a live system: root could
        # write anywhere.
        for place in [self.destdir, home]:
            os.chmod(place, 0o755)
        os.chmod(folder, 0o555)
        with displays.Xvfb() as xvfb:
            game = self._launch(xvfb, {"HOME": home, "XDG_DATA_HOME": ""}, user=NOBODY)
            self.assertIsNone(game.process.poll(), "the game plays")
            game.request_close()
            self.assertEqual(game.wait(), 0, game.stderr)
        self.assertIn("cannot read the record (it is missing and cannot be created", game.stderr)
        self.assertEqual(len(game.stderr.strip().splitlines()), 1, "said once")

    def test_a_folder_it_cannot_write_and_without_the_links_is_said_not_played_in(self):
        home = tempfile.mkdtemp(prefix="zobrik-home-")
        self.addCleanup(shutil.rmtree, home, ignore_errors=True)
        folder = os.path.join(home, ".local", "share", "zobrik")
        os.makedirs(folder)
        for place in [self.destdir, home]:
            os.chmod(place, 0o755)
        os.chmod(folder, 0o555)

        def as_nobody():
            os.setgid(NOBODY)
            os.setuid(NOBODY)

        result = subprocess.run([self.path("games/zobrik")],
                                env=dict(os.environ, HOME=home, XDG_DATA_HOME=""),
                                preexec_fn=as_nobody, capture_output=True, text=True, timeout=30)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.strip().splitlines(),
                         [f"zobrik: cannot link the game's img into {folder}, where it runs: "
                          f"failed to create symbolic link '{folder}/img': Permission denied"])

    def _launch(self, xvfb, env, user=None):
        def as_user():
            os.setgid(user)
            os.setuid(user)

        game = program.Game(xvfb, links=(), command=[self.path("games/zobrik")], env=env,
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
        shutil.rmtree(os.path.join(broken, "share", "games", "zobrik", "img"))
        cases = [
            ("no home", self.path("games/zobrik"), {"HOME": "", "XDG_DATA_HOME": ""}, "HOME"),
            ("no folder can be made", self.path("games/zobrik"),
             {"HOME": "/proc/zobrik", "XDG_DATA_HOME": ""}, "no folder to run the game in"),
            ("missing shared data", os.path.join(broken, "games", "zobrik"), {}, "img is missing"),
        ]
        for name, launcher, env, words in cases:
            with self.subTest(name):
                result = subprocess.run([launcher], env=dict(os.environ, **env), capture_output=True,
                                        text=True, timeout=30)
                self.assertNotEqual(result.returncode, 0)
                lines = result.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertIn(words, lines[0])


def make_package(out, umask=0o022, env=None):
    """The .deb that cpack makes into the folder, under the umask and with the environment."""
    subprocess.run(["cpack", "-G", "DEB", "-B", out, "--config",
                    os.path.join(BUILD, "CPackConfig.cmake")], check=True,
                   stdout=subprocess.DEVNULL, env=dict(os.environ, **(env or {})),
                   preexec_fn=lambda: os.umask(umask))
    debs = [f for f in os.listdir(out) if f.endswith(".deb")]
    assert len(debs) == 1, os.listdir(out)
    return os.path.join(out, debs[0])


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.mkdtemp(prefix="zobrik-deb-")
        cls.deb = make_package(cls.out)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def contents(self):
        listing = subprocess.run(["dpkg-deb", "--contents", self.deb], check=True,
                                 capture_output=True, text=True).stdout
        paths = set()
        for line in listing.splitlines():
            path = line.split(None, 5)[5].split(" -> ")[0]
            paths.add(os.path.normpath(path.removeprefix("./")))
        return paths - {"."}

    def made(self, umask, env):
        out = tempfile.mkdtemp(prefix="zobrik-deb-")
        self.addCleanup(shutil.rmtree, out, ignore_errors=True)
        return make_package(out, umask, env)

    def test_built_under_umask_077_its_folders_are_every_players_to_read(self):
        listing = subprocess.run(["dpkg-deb", "--contents", self.made(0o077, {})], check=True,
                                 capture_output=True, text=True).stdout.splitlines()
        folders = [line.split()[0] + " " + line.split()[-1] for line in listing
                   if line.startswith("d")]
        self.assertTrue(folders)
        self.assertEqual([f for f in folders if not f.startswith("drwxr-xr-x ")], [])

    def test_made_again_later_in_another_time_zone_it_is_the_same_to_the_byte(self):
        made = []
        for zone in ["UTC", "Pacific/Kiritimati"]:
            made.append(self.made(0o022, {"SOURCE_DATE_EPOCH": "1766534400", "TZ": zone}))
            time.sleep(1.1)  # a time stamp of its own would differ
        with open(made[0], "rb") as first, open(made[1], "rb") as second:
            self.assertEqual(first.read(), second.read())

    def test_lintian_finds_no_error_and_no_warning(self):
        result = subprocess.run(["lintian", "--display-info", "--pedantic", "--no-tag-display-limit",
                                 self.deb], capture_output=True, text=True)
        print(result.stdout, end="")
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], "\n".join(tags))
        self.assertNotIn("E:", result.stderr)

    def test_the_package_holds_exactly_what_cmake_installs(self):
        destdir = tempfile.mkdtemp(prefix="zobrik-usr-")
        self.addCleanup(shutil.rmtree, destdir, ignore_errors=True)
        install(destdir, "/usr")
        self.assertEqual(self.contents(), tree(destdir))

    def test_its_program_and_library_are_stripped_of_the_compilers_comment_as_debian_strips(self):
        subprocess.run(["dpkg-deb", "-x", self.deb, os.path.join(self.out, "unpacked")], check=True)
        for name in ["zobrik", "zobrik-vulkan-answer.so"]:
            binary = os.path.join(self.out, "unpacked", "usr", "lib", "games", "zobrik", name)
            sections = subprocess.run(["readelf", "-S", "-W", binary], check=True,
                                      capture_output=True, text=True).stdout
            self.assertIn(".text", sections, name)
            for section in [".comment", ".symtab"]:
                self.assertNotIn(section + " ", sections, name)

    def test_the_package_depends_on_the_sdl_libraries_and_the_font(self):
        depends = subprocess.run(["dpkg-deb", "-f", self.deb, "Depends"], check=True,
                                 capture_output=True, text=True).stdout
        for package in ["libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0",
                        "fonts-dejavu-core"]:
            self.assertIn(package, depends)

    @unittest.skipUnless(os.geteuid() == 0, "installing a package needs root")
    def test_apt_installs_the_package_and_purge_leaves_none_of_its_files(self):
        installed = subprocess.run(["dpkg-query", "-W", "zobrik"], capture_output=True).returncode == 0
        self.assertFalse(installed, "a zobrik package is installed already: remove it first")
        apt = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        subprocess.run(["apt-get", "install", "-y", "-q", "--no-install-recommends", self.deb],
                       check=True, env=apt, stdout=subprocess.DEVNULL)
        try:
            self.assertTrue(os.access("/usr/games/zobrik", os.X_OK))
            self.assertTrue(os.path.isfile("/usr/share/games/zobrik/font/font.ttf"), "the font")
        finally:
            subprocess.run(["apt-get", "purge", "-y", "-q", "zobrik"], check=True, env=apt,
                           stdout=subprocess.DEVNULL)
        files = [p for p in self.contents() if not os.path.isdir("/" + p)]
        left = [p for p in files if os.path.lexists("/" + p)]
        self.assertEqual(left, [])
        self.assertFalse(os.path.exists("/usr/share/games/zobrik"))


class DebianSourcePackageTest(unittest.TestCase):
    """debian/ as a distribution takes it: the source package made from the tree (its tracked
    files) and checked by lintian. tools/check-debian-package.sh builds it in full."""

    @classmethod
    def setUpClass(cls):
        needs_a_clone(SOURCE)  # its tracked files are the sources
        cls.work = tempfile.mkdtemp(prefix="zobrik-source-")
        changelog = os.path.join(SOURCE, "debian", "changelog")
        cls.version = subprocess.run(["dpkg-parsechangelog", "-l", changelog, "-S", "Version"],
                                     check=True, capture_output=True, text=True).stdout.strip()
        upstream = cls.version.rsplit("-", 1)[0]
        tree = os.path.join(cls.work, f"zobrik-{upstream}")
        os.makedirs(tree)
        files = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z"], check=True,
                               capture_output=True).stdout
        packed = subprocess.run(["tar", "-C", SOURCE, "--null", "-T", "-", "-cf", "-"],
                                input=files, check=True, capture_output=True).stdout
        subprocess.run(["tar", "-C", tree, "-xf", "-"], input=packed, check=True)
        # The upstream tarball holds the sources without debian/, which the Debian tarball carries.
        subprocess.run(["tar", "--exclude", f"zobrik-{upstream}/debian", "-czf",
                        f"zobrik_{upstream}.orig.tar.gz", f"zobrik-{upstream}"], cwd=cls.work,
                       check=True)
        made = subprocess.run(["dpkg-source", "-b", f"zobrik-{upstream}"], cwd=cls.work,
                              capture_output=True, text=True)
        assert made.returncode == 0, made.stdout + made.stderr
        cls.dsc = os.path.join(cls.work, f"zobrik_{cls.version}.dsc")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_its_upstream_version_is_the_projects(self):
        with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
            project = re.search(r"^CMAKE_PROJECT_VERSION:STATIC=(.*)$", f.read(), re.M).group(1)
        self.assertEqual(self.version.rsplit("-", 1)[0], project)

    def test_lintian_finds_no_error_and_no_warning_in_the_source_package(self):
        result = subprocess.run(["lintian", "--pedantic", "--display-info",
                                 "--tag-display-limit", "0", self.dsc],
                                capture_output=True, text=True)
        print(result.stdout, end="")
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], "\n".join(tags))
        self.assertNotIn("E:", result.stderr)


if __name__ == "__main__":
    unittest.main()
