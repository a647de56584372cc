"""tools/release.sh run twice from one commit, in two clones at paths of different lengths, one
after the other, under umask 022 and 077, in UTC and in a zone 5:45 ahead of it, in two locales:
every artifact the same, byte for byte; and its source tarball, unpacked inside another git
repository, builds the same .deb. The libraries' cache is the one the other builds share;
tools/release.sh --own-libraries checks the libraries too (see docs/releasing.md)."""

import os
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from e2e.source_tree import needs_a_clone

SOURCE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


class ReleaseTest(unittest.TestCase):
    def setUp(self):
        needs_a_clone(SOURCE)

    def folder(self, prefix):
        made = tempfile.mkdtemp(prefix=prefix)
        self.addCleanup(shutil.rmtree, made, ignore_errors=True)
        return made

    def test_two_releases_of_one_commit_are_the_same_byte_for_byte(self):
        first, first_out = release(self.folder("zobrik-release-"), 0o022,
                                   {"TZ": "UTC", "LANG": "C.UTF-8"})
        second, second_out = release(self.folder("zobrik-release-built-elsewhere-"), 0o077,
                                     {"TZ": "Asia/Kathmandu", "LANG": "de_DE.UTF-8",
                                      "LC_ALL": ""})
        self.assertEqual(sorted(first), sorted(second))
        self.assertEqual(len(first), 6, first)
        differing = [name for name in first if first[name] != second[name]]
        if differing and shutil.which("diffoscope"):
            for name in differing:
                report = subprocess.run(["diffoscope", "--text", "-", os.path.join(first_out, name),
                                         os.path.join(second_out, name)],
                                        capture_output=True, text=True).stdout
                print(f"{name}:\n{report[:20000]}")
        self.assertEqual(differing, [], "these artifacts differ between the two builds")

        # A packager who keeps the sources in a repository of their own, committed at another
        # time: the time the tarball carries is the one built with.
        packaging = self.folder("zobrik-packaging-")
        [tarball] = [name for name in first if name.endswith(".tar.gz")]
        with tarfile.open(os.path.join(first_out, tarball)) as archive:
            archive.extractall(packaging)
        tree = os.path.join(packaging, tarball[:-len(".tar.gz")])
        committer = {"GIT_AUTHOR_NAME": "packager", "GIT_AUTHOR_EMAIL": "packager@localhost",
                     "GIT_COMMITTER_NAME": "packager", "GIT_COMMITTER_EMAIL": "packager@localhost",
                     "GIT_AUTHOR_DATE": "2001-02-03T04:05:06Z",
                     "GIT_COMMITTER_DATE": "2001-02-03T04:05:06Z"}
        for command in [["init", "--quiet"], ["add", "."], ["commit", "--quiet", "-m", "1.0"]]:
            subprocess.run(["git", "-C", tree, *command], check=True, stdout=subprocess.DEVNULL,
                           env=dict(os.environ, **committer))
        built = os.path.join(packaging, "out")
        subprocess.run([os.path.join(tree, "tools", "build-deb.sh"), built], check=True,
                       stdout=subprocess.DEVNULL,
                       env=dict(os.environ, ZOBRIK_DEB_BUILD=os.path.join(packaging, "build")))
        [deb] = [name for name in first if name.endswith("_amd64.deb")]
        with open(os.path.join(built, deb), "rb") as mine, \
                open(os.path.join(first_out, deb), "rb") as released:
            self.assertEqual(mine.read(), released.read(),
                             "the tarball inside another repository builds the release's .deb")


if __name__ == "__main__":
    unittest.main()
