"""What tools/release.sh refuses, in a clone of the tree, before it builds or deletes anything: a
tree with uncommitted changes (its release would not be its commit), an OUTDIR inside the work
folder that each release makes afresh, and a work folder that no release made."""

import os
import shutil
import subprocess
import tempfile
import unittest

from e2e.source_tree import needs_a_clone
from test_reproducible import SOURCE


class ReleaseChecksTest(unittest.TestCase):
    def setUp(self):
        needs_a_clone(SOURCE)
        self.root = tempfile.mkdtemp(prefix="zobrik-release-checks-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.clone = os.path.join(self.root, "zobrik")
        subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", SOURCE, self.clone], check=True)

    def release(self, out, **environment):
        return subprocess.run([os.path.join(self.clone, "tools", "release.sh"), out],
                              cwd=self.clone, capture_output=True, text=True, timeout=120,
                              env=dict(os.environ, **environment))

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)

    def assert_refused(self, result, *words):
        self.assertNotEqual(result.returncode, 0)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        for word in words:
            self.assertIn(word, lines[0])
        self.assertEqual(result.stdout, "", "nothing was built")

    def test_a_tree_with_uncommitted_changes_is_refused_naming_them(self):
        main = os.path.join(self.clone, "src", "main.cpp")
        with open(main) as file:
            text = file.read()
        self.assertIn("return 0;", text)
        self.write(main, text.replace("return 0;", "return 3;", 1))
        self.write(os.path.join(self.clone, "notes.txt"), "untracked, and not in any release")
        out = os.path.join(self.root, "out")
        result = self.release(out)
        self.assert_refused(result, "uncommitted", "src/main.cpp")
        self.assertNotIn("notes.txt", result.stderr, "an untracked file is no release's")
        self.assertFalse(os.path.exists(out))

    def test_an_outdir_inside_the_work_folder_and_a_work_folder_no_release_made_are_refused(self):
        earlier = os.path.join(self.clone, "build-release")
        self.write(os.path.join(earlier, ".zobrik-release"), "")
        mine = os.path.join(self.root, "mine")
        cases = [
            ("an OUTDIR inside the work folder an earlier release made", "build-release/out",
             {}, os.path.join(earlier, "out", "packager's.txt"), ["inside", "work folder"]),
            ("the work folder itself as OUTDIR", "build-release", {},
             os.path.join(earlier, "packager's.txt"), ["inside", "work folder"]),
            ("a work folder that no release made", os.path.join(self.root, "out"),
             {"ZOBRIK_RELEASE_BUILD": mine}, os.path.join(mine, "packager's.txt"),
             ["no release made"]),
        ]
        for name, out, environment, kept, words in cases:
            with self.subTest(name):
                self.write(kept, "the packager's")
                self.assert_refused(self.release(out, **environment), *words)
                with open(kept) as file:
                    self.assertEqual(file.read(), "the packager's", "nothing deleted")


if __name__ == "__main__":
    unittest.main()
