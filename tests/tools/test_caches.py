"""The cache of built libraries as the build scripts fill it, with one step made to fail once by a
stand-in for a tool it runs, as a cut-off download or a full disk would: the script stops naming
the step, nothing is taken as whole, and the next run makes the whole cache. Each case makes a
small cache of its own (one library, one package and what it needs) in a folder of its own: the
same steps as the real ones, with less to fetch and build."""

import glob
import os
import shutil
import subprocess
import tempfile
import textwrap
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")


class CacheTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zobrik-caches-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.cache = os.path.join(self.root, "cache")
        self.stand_ins = os.path.join(self.root, "bin")
        os.makedirs(self.stand_ins)

    def fail_once(self, tool, when, how):
        """A stand-in for the tool, first on the PATH: the first call whose arguments match the
        shell pattern WHEN does HOW and fails; every other call is the real tool's."""
        real = shutil.which(tool)
        failed = os.path.join(self.root, f"{tool}.failed")
        path = os.path.join(self.stand_ins, tool)
        with open(path, "w") as script:
            script.write(textwrap.dedent(f"""\
                #!/bin/sh
                case "$*" in
                    {when})
                        if [ ! -e {failed} ]; then
                            touch {failed}
                            {how}
                            exit 2
                        fi ;;
                esac
                exec {real} "$@"
                """))
        os.chmod(path, 0o755)

    def run_script(self, script):
        """The bash lines, as the build scripts run them, with the tools' functions sourced."""
        return subprocess.run(
            ["bash", "-c", "set -euo pipefail; shopt -s inherit_errexit; " + script],
            cwd=TOOLS, capture_output=True, text=True, timeout=600,
            env=dict(os.environ, ZOBRIK_DEPS_CACHE=self.cache,
                     PATH=self.stand_ins + os.pathsep + os.environ["PATH"]))

    def whole(self):
        """The cache's folders that are marked whole, and the rest (but the locks)."""
        names = set(os.listdir(self.cache)) if os.path.isdir(self.cache) else set()
        marked = {name for name in names if os.path.isfile(os.path.join(self.cache, name, ".complete"))}
        return marked, {name for name in names - marked if not name.endswith(".lock")}

    def assert_fails_then_makes_it_whole(self, script, told):
        first = self.run_script(script)
        self.assertNotEqual(first.returncode, 0, first.stderr)
        self.assertIn(told, first.stderr, "the step that failed is named")
        marked, _ = self.whole()
        self.assertEqual(marked, set(), "nothing is taken as whole")
        self.assertEqual(glob.glob(os.path.join(self.cache, "**", ".complete"), recursive=True), [])

        second = self.run_script(script)
        self.assertEqual(second.returncode, 0, second.stderr)
        folder = second.stdout.strip()
        marked, rest = self.whole()
        self.assertEqual(marked, {os.path.basename(folder)})
        self.assertEqual(rest, set(), "nothing half-made is left beside it")
        return folder

    def test_an_arm64_package_cut_short_while_unpacking(self):
        # dpkg-deb stopping half-way through a package's files, as on a full disk.
        self.fail_once("dpkg-deb", "*--fsys-tarfile*",
                       f'{shutil.which("dpkg-deb")} "$@" | head -c 20000')
        root = self.assert_fails_then_makes_it_whole(
            "source cross-deps.sh; source arm64-sysroot.sh; ARM64_SYSROOT_PACKAGES=(libgcc-s1); "
            "root=$(arm64_sysroot); echo \"$root\"", "unpacking gcc-12-base_")
        for library in ["libc.so.6", "libgcc_s.so.1"]:
            self.assertTrue(os.path.isfile(os.path.join(root, "usr", "lib", "aarch64-linux-gnu",
                                                         library)), library)
        self.assertTrue(os.path.isfile(os.path.join(root, "usr", "share", "doc", "gcc-12-base",
                                                    "copyright")), "the package first unpacked")

    def test_a_library_whose_terms_could_not_be_copied(self):
        self.fail_once("cp", "*/licenses/*", "echo 'cp: No space left on device' >&2")
        prefix = self.assert_fails_then_makes_it_whole(
            "source cross-deps.sh; CROSS_DEPS_PACKAGES=(freetype); "
            "prefix=$(cross_deps_prefix native \"$(c++ --version | head -n 1)\" shared cmake); "
            "echo \"$prefix\"",
            "copying the terms of freetype failed")
        self.assertTrue(os.path.isfile(os.path.join(prefix, "licenses", "freetype.txt")))
        self.assertTrue(glob.glob(os.path.join(prefix, "lib*", "libfreetype.so*")), "and the library")
        self.assertFalse(os.path.exists(os.path.join(prefix, "src")), "its sources removed")


if __name__ == "__main__":
    unittest.main()
