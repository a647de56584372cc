"""The Windows installer as a player runs it, under Wine with a fresh prefix: installed silently,
started through its Start-menu shortcut, installed again over a record, and uninstalled.

Needs ZOBRIK_WINDOWS_SETUP and ZOBRIK_WINDOWS_ZIP (what tools/build-windows.sh wrote), as CTest
sets them.
"""

import glob
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import zipfile

from e2e import displays, program, waiting

SETUP = os.environ.get("ZOBRIK_WINDOWS_SETUP", "")
ZIP = os.environ.get("ZOBRIK_WINDOWS_ZIP", "")
VERSION = os.path.basename(ZIP).split("-")[1] if ZIP else ""
UNINSTALL_KEY = r"[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZOBRIK]"


def shortcut(path):
    """A .lnk file's target and its strings (name, working folder, arguments, icon)."""
    with open(path, "rb") as file:
        data = file.read()
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76  # past the header
    if flags & 0x1:  # a list of the target's shell items
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if flags & 0x2:  # where the target is
        size, _, info_flags, _, base = struct.unpack_from("<IIIII", data, at)
        if info_flags & 0x1:
            target = data[at + base:data.index(b"\0", at + base)].decode("latin-1")
        at += size
    strings = {}
    for flag, name in [(0x4, "name"), (0x8, "relative"), (0x10, "working"), (0x20, "arguments"),
                       (0x40, "icon")]:
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            text = data[at + 2:at + 2 + 2 * count].decode("utf-16-le")
            at += 2 + 2 * count
            strings[name] = text.rstrip("\0")  # Wine counts the final NUL
    return target, strings


def registry_key(prefix, header):
    """The values of a key of the player's registry, as Wine keeps it in user.reg, or None."""
    with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as file:
        lines = file.read().splitlines()
    for number, line in enumerate(lines):
        if line.startswith(header + " "):
            values = {}
            for entry in lines[number + 1:]:
                if not entry:
                    break
                if entry.startswith('"'):
                    name, value = entry.split("=", 1)
                    values[name.strip('"')] = value
            return values
    return None


def entries(prefix):
    """The game's entries in the installed apps: {name: {value: text}}."""
    with open(os.path.join(prefix, "user.reg"), encoding="utf-8", errors="replace") as file:
        names = re.findall(r"^\[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall"
                           r"\\\\(ZOBRIK[^\]]*)\]", file.read(), re.MULTILINE)
    found = {}
    for name in names:
        values = registry_key(prefix, UNINSTALL_KEY[:-len("ZOBRIK]")] + name + "]")
        found[name] = {key: text(value) for key, value in values.items() if value.startswith('"')}
    return found


def text(value):
    """A string value of user.reg, as the program wrote it."""
    return re.sub(r"\\(.)", r"\1", value[1:-1])


class WindowsSetupTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Making a prefix is most of what a case would wait for: one is made once and never used,
        # and each case starts from a copy of its own, as fresh as a player's first.
        cls.unused = tempfile.mkdtemp(prefix="zobrik-setup-unused-")
        cls.addClassCleanup(shutil.rmtree, cls.unused, ignore_errors=True)
        cls.unused_prefix = os.path.join(cls.unused, "prefix")
        made = subprocess.run([program.WINE_RUN, ".", "cmd", "/c", "exit"], cwd=cls.unused,
                              capture_output=True, timeout=180,
                              env=dict(os.environ, ZOBRIK_WINEPREFIX=cls.unused_prefix))
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=cls.unused_prefix),
                       timeout=60)
        if not os.path.isfile(os.path.join(cls.unused_prefix, "system.reg")):
            raise AssertionError(f"Wine made no prefix: {made.stderr.decode(errors='replace')}")

    def setUp(self):
        self.assertTrue(os.path.isfile(SETUP), f"no installer at {SETUP!r}: run tools/build-windows.sh")
        self.root = tempfile.mkdtemp(prefix="zobrik-setup-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.prefix = os.path.join(self.root, "prefix")
        shutil.copytree(self.unused_prefix, self.prefix, symlinks=True)
        self.addCleanup(self.end_wine_programs)

    def end_wine_programs(self):
        """Ends every program Wine runs in the test's prefix: a game started through `start`
        runs on after that command ends, holding its output pipes open."""
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=self.prefix),
                       timeout=60)

    def wine(self, *command, wait_for_all=True):
        """Runs a Windows program in the test's prefix, and waits for all that Wine started
        (unless something else, a game, runs on meanwhile)."""
        result = subprocess.run([program.WINE_RUN, ".", *command], cwd=self.root, capture_output=True,
                                env=dict(os.environ, ZOBRIK_WINEPREFIX=self.prefix), timeout=180)
        if wait_for_all:
            subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=self.prefix),
                           timeout=60)
        return result

    def test_installs_starts_from_its_shortcut_keeps_the_record_and_uninstalls_all_but_it(self):
        # A silent install: a 64-bit program, exiting 0, is taken as proof only with its files.
        self.assertEqual(self.wine(SETUP, "/S").returncode, 0)
        found = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "AppData", "Local",
                                       "Programs", "ZOBRIK"))
        self.assertEqual(len(found), 1, "installed in %LOCALAPPDATA%\\Programs\\ZOBRIK")
        folder = found[0]
        user = folder.split(os.sep)[-5]
        windows_folder = f"C:\\users\\{user}\\AppData\\Local\\Programs\\ZOBRIK"
        with zipfile.ZipFile(ZIP) as archive:
            shipped = {name.split("/")[1] for name in archive.namelist() if name.count("/") >= 1}
        shipped.discard("")

        with self.subTest("the zip's files and the uninstaller"):
            self.assertEqual(set(os.listdir(folder)),
                             shipped | {"uninstall.exe", "installed-files.txt"})

        link = os.path.join(self.prefix, "drive_c", "users", user, "AppData", "Roaming", "Microsoft",
                            "Windows", "Start Menu", "Programs", "ZOBRIK.lnk")
        with self.subTest("the Start-menu shortcut"):
            target, strings = shortcut(link)
            self.assertEqual(target, windows_folder + "\\zobrik.exe")
            self.assertEqual(strings.get("working"), windows_folder)

        with self.subTest("the entry in the installed apps"):
            entry = registry_key(self.prefix, UNINSTALL_KEY)
            self.assertIsNotNone(entry)
            self.assertEqual(text(entry["DisplayName"]), "ZOBRIK")
            self.assertEqual(text(entry["DisplayVersion"]), VERSION)
            self.assertEqual(text(entry["Publisher"]), "The ZOBRIK developers")
            self.assertEqual(text(entry["DisplayIcon"]), windows_folder + "\\zobrik.exe")
            self.assertGreater(int(entry["EstimatedSize"].split(":")[1], 16), 1000, "in KB")
            uninstaller = windows_folder + "\\uninstall.exe"
            self.assertEqual(text(entry["UninstallString"]), f'"{uninstaller}"')
            self.assertEqual(text(entry["QuietUninstallString"]), f'"{uninstaller}" /S')

        with self.subTest("started through its shortcut, it plays in its folder"):
            xvfb = displays.Xvfb()
            self.addCleanup(xvfb.close)
            game = program.Game(xvfb, folder=self.root, links=(),
                                command=[program.WINE_RUN, ".", "start", "/unix", link],
                                env={"ZOBRIK_WINEPREFIX": self.prefix})
            self.addCleanup(game.stop, remove=False)
            # First, if the test fails early: the game's end lets game.stop read its output out.
            self.addCleanup(self.end_wine_programs)
            window = program.find_window(xvfb, timeout=program.WINE_START)
            program.set_normal_state(xvfb, window)
            record = os.path.join(folder, "record")
            self.assertTrue(waiting.wait_until(lambda: os.path.exists(record), timeout=20))
            game.window = window
            game.request_close()
            subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=self.prefix),
                           timeout=60)
            with open(record) as file:
                self.assertEqual(file.read(), "0")

        with self.subTest("installed again over a record of 4711, it keeps it"):
            with open(os.path.join(folder, "record"), "w") as file:
                file.write("4711")
            self.assertEqual(self.wine(SETUP, "/S").returncode, 0)
            with open(os.path.join(folder, "record")) as file:
                self.assertEqual(file.read(), "4711")
            self.assertIn("zobrik.exe", os.listdir(folder))

        with self.subTest("uninstalled silently: all gone but the record"):
            self.wine(os.path.join(folder, "uninstall.exe"), "/S")
            self.assertEqual(os.listdir(folder), ["record"])
            self.assertFalse(os.path.exists(link))
            self.assertIsNone(registry_key(self.prefix, UNINSTALL_KEY))

    def installed_folder(self):
        found = glob.glob(os.path.join(self.prefix, "drive_c", "users", "*", "AppData", "Local",
                                       "Programs", "ZOBRIK"))
        self.assertEqual(len(found), 1, "installed in %LOCALAPPDATA%\\Programs\\ZOBRIK")
        return found[0]

    def start_game(self, folder):
        """The installed game, started as its shortcut starts it, once its window shows."""
        xvfb = displays.Xvfb()
        self.addCleanup(xvfb.close)
        game = program.Game(xvfb, folder=self.root, links=(),
                            command=[program.WINE_RUN, ".", "start", "/unix",
                                     os.path.join(folder, "zobrik.exe")],
                            env={"ZOBRIK_WINEPREFIX": self.prefix})
        self.addCleanup(game.stop, remove=False)
        # First, if the test fails early: the game's end lets game.stop read its output out.
        self.addCleanup(self.end_wine_programs)
        game.window = program.find_window(xvfb, timeout=program.WINE_START)
        program.set_normal_state(xvfb, game.window)
        return game

    def test_the_players_own_files_in_its_folder_stay_through_install_reinstall_and_uninstall(self):
        self.wine("cmd", "/c", "exit")  # the prefix, made
        games = os.path.join(self.prefix, "drive_c", "Games")
        own = os.path.join(games, "ZOBRIK")
        # Named as the game's files are, in the folder the player picks and in the game's own.
        players = [os.path.join(folder, *name.split("/")) for folder in (games, own)
                   for name in ["other.dll", "img/holiday.png", "font/mine.ttf",
                                "licenses/mine.txt", "notes.txt", "record.tmp.old"]]
        for path in players:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as file:
                file.write("the player's")

        def assert_players_files_stay(when):
            for path in players:
                with self.subTest(when, path=os.path.relpath(path, games)):
                    with open(path) as file:
                        self.assertEqual(file.read(), "the player's")

        # A folder of the player's gets one of the game's own in it.
        for when in ["installed", "installed again"]:
            self.assertEqual(self.wine(SETUP, "/S", "/D=C:\\Games").returncode, 0)
            self.assertTrue(os.path.isfile(os.path.join(own, "zobrik.exe")), when)
            self.assertTrue(os.path.isfile(os.path.join(own, "img", "bg.png")), when)
            assert_players_files_stay(when)
        self.wine(os.path.join(own, "uninstall.exe"), "/S")
        assert_players_files_stay("uninstalled")
        left = {os.path.relpath(os.path.join(top, name), own)
                for top, _, names in os.walk(own) for name in names}
        self.assertEqual(left, {os.path.relpath(path, own) for path in players
                                if path.startswith(own + os.sep)}, "the game's own files gone")

    def install_in(self, folder):
        """A silent install with /D=FOLDER, its status. Through cmd, which passes the command line
        as it stands: the installer takes /D= only unquoted, and Wine would quote an argument
        with a space."""
        setup = "Z:" + SETUP.replace("/", "\\")
        return self.wine("cmd", "/c", f"{setup} /S /D={folder}").returncode

    def drive_c(self, *path):
        return os.path.join(self.prefix, "drive_c", *path)

    def start_menu(self):
        found = glob.glob(self.drive_c("users", "*", "AppData", "Roaming", "Microsoft", "Windows",
                                       "Start Menu", "Programs"))
        self.assertEqual(len(found), 1)
        return found[0]

    def shortcuts(self):
        return sorted(name for name in os.listdir(self.start_menu()) if name.endswith(".lnk"))

    def test_a_folder_in_program_files_is_refused_however_it_is_written(self):
        self.wine("cmd", "/c", "mkdir C:\\Games")  # the prefix made, and a folder of the player's
        # Wine gives no folder a short name (PROGRA~1), so those are not tried here.
        for folder in ["C:\\Program Files\\ZOBRIK", "C:\\Games\\..\\Program Files\\Games",
                       "C:/Program Files/Games", "c:\\program files\\.\\Games\\"]:
            with self.subTest(folder):
                self.assertEqual(self.install_in(folder), 2)
                for inside in ["ZOBRIK", "Games"]:
                    self.assertFalse(os.path.exists(self.drive_c("Program Files", inside)))
        self.assertEqual(entries(self.prefix), {})

    def test_a_file_in_the_way_of_the_games_folder_is_refused(self):
        self.wine("cmd", "/c", "mkdir C:\\Games")
        in_the_way = self.drive_c("Games", "ZOBRIK")
        with open(in_the_way, "w") as file:
            file.write("the player's")
        for folder in ["C:\\Games", "C:\\Games\\ZOBRIK"]:
            with self.subTest(folder):
                self.assertEqual(self.install_in(folder), 2)
                with open(in_the_way) as file:
                    self.assertEqual(file.read(), "the player's")
                self.assertEqual(entries(self.prefix), {}, "no entry")
                self.assertEqual(self.shortcuts(), [], "no shortcut")

    def test_two_installs_each_have_an_entry_and_a_shortcut_and_uninstall_only_their_own(self):
        self.wine("cmd", "/c", "mkdir C:\\A && mkdir C:\\B")
        for folder in ["C:\\A", "C:\\B"]:
            self.assertEqual(self.install_in(folder), 0)
        installs = {entry["InstallLocation"]: name for name, entry in entries(self.prefix).items()}
        self.assertEqual(sorted(installs), ["C:\\A\\ZOBRIK", "C:\\B\\ZOBRIK"])

        def shortcut_of(folder):
            return os.path.join(self.start_menu(), installs[folder] + ".lnk")

        for folder in installs:
            with self.subTest("each listed, with a shortcut of its own", folder=folder):
                entry = entries(self.prefix)[installs[folder]]
                self.assertEqual(entry["DisplayName"], installs[folder])
                self.assertEqual(entry["QuietUninstallString"], f'"{folder}\\uninstall.exe" /S')
                self.assertEqual(shortcut(shortcut_of(folder))[0], folder + "\\zobrik.exe")

        self.wine(self.drive_c("A", "ZOBRIK", "uninstall.exe"), "/S")
        with self.subTest("the one uninstalled: its entry, shortcut and files gone"):
            self.assertNotIn(installs["C:\\A\\ZOBRIK"], entries(self.prefix))
            self.assertFalse(os.path.exists(shortcut_of("C:\\A\\ZOBRIK")))
            self.assertFalse(os.path.exists(self.drive_c("A", "ZOBRIK")))
        with self.subTest("the other still listed, its shortcut kept"):
            self.assertEqual(entries(self.prefix)[installs["C:\\B\\ZOBRIK"]]["InstallLocation"],
                             "C:\\B\\ZOBRIK")
            self.assertEqual(shortcut(shortcut_of("C:\\B\\ZOBRIK"))[0], "C:\\B\\ZOBRIK\\zobrik.exe")
            self.assertTrue(os.path.isfile(self.drive_c("B", "ZOBRIK", "zobrik.exe")))
        with self.subTest("and uninstallable from its entry"):
            self.wine(self.drive_c("B", "ZOBRIK", "uninstall.exe"), "/S")
            self.assertEqual(entries(self.prefix), {})
            self.assertEqual(self.shortcuts(), [])
            self.assertFalse(os.path.exists(self.drive_c("B", "ZOBRIK")))

    def test_what_an_earlier_version_installed_and_this_one_has_not_is_removed(self):
        self.assertEqual(self.wine(SETUP, "/S").returncode, 0)
        folder = self.installed_folder()
        earlier = ["SDL2_mixer.dll", "img/bg3.png", "music/theme.ogg"]
        players = ["notes.txt", "img/holiday.png"]

        def as_an_earlier_version_left_it():
            for name in earlier + players:
                path = os.path.join(folder, *name.split("/"))
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as file:
                    file.write(name)
            with open(os.path.join(folder, "installed-files.txt"), "a", newline="") as listed:
                listed.write("".join(name.replace("/", "\\") + "\r\n" for name in earlier))
                # What no installer writes, and no install may remove.
                listed.write("..\\outside.txt\r\nC:\\outside.txt\r\n\\outside.txt\r\n")
            for outside in [os.path.join(os.path.dirname(folder), "outside.txt"),
                            self.drive_c("outside.txt")]:
                with open(outside, "w") as file:
                    file.write("not the game's")

        def assert_only_the_earlier_files_gone(when):
            for name in earlier:
                self.assertFalse(os.path.exists(os.path.join(folder, *name.split("/"))), (when, name))
            self.assertFalse(os.path.exists(os.path.join(folder, "music")), (when, "its folder"))
            for name in players:
                self.assertTrue(os.path.exists(os.path.join(folder, *name.split("/"))), (when, name))
            for outside in [os.path.join(os.path.dirname(folder), "outside.txt"),
                            self.drive_c("outside.txt")]:
                self.assertTrue(os.path.exists(outside), (when, outside))

        as_an_earlier_version_left_it()
        self.assertEqual(self.wine(SETUP, "/S").returncode, 0)
        with self.subTest("installed over it"):
            assert_only_the_earlier_files_gone("installed")
            self.assertTrue(os.path.isfile(os.path.join(folder, "zobrik.exe")))
            with open(os.path.join(folder, "installed-files.txt")) as listed:
                self.assertNotIn("SDL2_mixer.dll", listed.read(), "the list is this version's")

        as_an_earlier_version_left_it()
        self.wine(os.path.join(folder, "uninstall.exe"), "/S")
        with self.subTest("uninstalled"):
            assert_only_the_earlier_files_gone("uninstalled")
            left = {os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
                    for top, _, names in os.walk(folder) for name in names}
            self.assertEqual(left, set(players))

    def test_while_the_game_runs_uninstalling_and_installing_fail_and_leave_the_install_whole(
            self):
        self.assertEqual(self.wine(SETUP, "/S").returncode, 0)
        folder = self.installed_folder()
        before = sorted(os.listdir(folder))
        game = self.start_game(folder)
        windows_folder = "C:" + folder.split("drive_c", 1)[1].replace("/", "\\")
        # Waited for (_?=, which keeps it from running from a copy of itself): its status shows.
        uninstall = self.wine(os.path.join(folder, "uninstall.exe"), "/S", "_?=" + windows_folder,
                              wait_for_all=False)
        self.assertEqual(uninstall.returncode, 2, "a silent uninstall fails")
        self.assertEqual(self.wine(SETUP, "/S", wait_for_all=False).returncode, 2,
                         "a silent install fails too")
        self.assertLessEqual(set(before), set(os.listdir(folder)), "the install is whole")
        self.assertIsNotNone(registry_key(self.prefix, UNINSTALL_KEY), "and still uninstallable")

        game.request_close()
        subprocess.run(["wineserver", "-w"], env=dict(os.environ, WINEPREFIX=self.prefix),
                       timeout=60)
        self.wine(os.path.join(folder, "uninstall.exe"), "/S")
        self.assertEqual(os.listdir(folder), ["record"], "uninstalled once the game is closed")
        self.assertIsNone(registry_key(self.prefix, UNINSTALL_KEY))


if __name__ == "__main__":
    unittest.main()
