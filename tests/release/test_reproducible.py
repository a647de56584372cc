"""A release of the commit, made by tools/release.sh in a clone under umask 077, in a zone 5:45
ahead of UTC and in another locale, is the same byte for byte as what
./test.sh built from the same commit (or, where its builds are not of that commit alone, as a
second release in another clone, under umask 022, in UTC); and its source tarball,
unpacked inside another git repository, builds the same .deb. The libraries' cache is the one the
other builds share; tools/release.sh --own-libraries checks the libraries too (see
docs/releasing.md)."""

import hashlib
import os
import shutil
import subprocess
import tarfile
import tempfile
import unittest

from e2e.source_tree import needs_a_clone

SOURCE = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def release(folder, umask, environment):
    """The clone's release, made under the umask and the environment: its artifacts by name. Its
    builds run at the priority of ./test.sh's own, beside which they go on: the tests that take
    the quiet wait for both."""
    clone = os.path.join(folder, "zobrik")
    subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", SOURCE, clone], check=True)
    out = os.path.join(folder, "out")

    subprocess.run([os.path.join(clone, "tools", "release.sh"), out], check=True,
                   stdout=subprocess.DEVNULL, env=dict(os.environ, **environment),
                   preexec_fn=lambda: os.umask(umask))
    with open(os.path.join(out, "SHA256SUMS")) as sums:
        return {name: os.path.join(out, name) for _, name in map(str.split, sums)}


def head(folder):
    return subprocess.run(["git", "-C", folder, "rev-parse", "HEAD"], check=True,
                          capture_output=True, text=True).stdout.strip()


def tests_builds_ended_well():
    """Whether the builds that ./test.sh runs beside the tests (ZOBRIK_CROSS_BUILDS, writing into
    ZOBRIK_BUILD_LOGS) all succeeded, once they have all ended; true where there are none."""
    logs = os.environ.get("ZOBRIK_BUILD_LOGS")
    names = [name for name in os.environ.get("ZOBRIK_CROSS_BUILDS", "").split(",") if name]
    if not logs or not names:
        return True
    return subprocess.run([os.path.join(SOURCE, "tools", "wait-for-builds.sh"), logs, *names],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def built_by_the_tests():
    """What ./test.sh built, by name, as a release names it (ZOBRIK_BUILT_ARTIFACTS), if it was all
    built from the commit checked out now, with no changes of its own (ZOBRIK_BUILT_FROM)."""
    paths = [path for path in os.environ.get("ZOBRIK_BUILT_ARTIFACTS", "").split(os.pathsep)
             if path]
    if (os.environ.get("ZOBRIK_BUILT_FROM") != head(SOURCE) or not paths
            or not tests_builds_ended_well()
            or not all(os.path.isfile(path) for path in paths)):
        return None
    return {os.path.basename(path): path for path in paths}


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class ReleaseTest(unittest.TestCase):
    def setUp(self):
        needs_a_clone(SOURCE)

    def folder(self, prefix):
        made = tempfile.mkdtemp(prefix=prefix)
        self.addCleanup(shutil.rmtree, made, ignore_errors=True)
        return made

    def test_a_release_is_the_same_byte_for_byte_as_the_same_commit_built_elsewhere(self):
        release_out = release(self.folder("zobrik-release-built-elsewhere-"), 0o077,
                              {"TZ": "Asia/Kathmandu", "LANG": "de_DE.UTF-8", "LC_ALL": ""})
        self.assertEqual(len(release_out), 6, release_out)
        # The tests' own builds are of the commit only where its tree had no changes of its own
        # when they were made; elsewhere a second release is made to compare with. The tests
        # build no tarball: the release's is tried below, where it must build the release's .deb.
        tests_built = built_by_the_tests()
        if tests_built is None:
            other = release(self.folder("zobrik-release-"), 0o022, {"TZ": "UTC", "LANG": "C.UTF-8"})
            self.assertEqual(sorted(release_out), sorted(other))
        else:
            other = tests_built
            self.assertEqual(sorted(name for name in release_out if not name.endswith(".tar.gz")),
                             sorted(other))
        differing = [name for name in other if sha256(release_out[name]) != sha256(other[name])]
        if differing and shutil.which("diffoscope"):
            for name in differing:
                report = subprocess.run(["diffoscope", "--text", "-", other[name],
                                         release_out[name]], capture_output=True, text=True).stdout
                print(f"{name}:\n{report[:20000]}")
        self.assertEqual(differing, [], "these artifacts differ between the two builds")

        # A packager who keeps the sources in a repository of their own, committed at another
        # time: the time the tarball carries is the one built with.
        packaging = self.folder("zobrik-packaging-")
        [tarball] = [name for name in release_out if name.endswith(".tar.gz")]
        with tarfile.open(release_out[tarball]) as archive:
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
                       stdout=subprocess.DEVNULL, env=dict(os.environ, ZOBRIK_DEB_BUILD=os.path.join(packaging, "build")))
        [deb] = [name for name in release_out if name.endswith("_amd64.deb")]
        with open(os.path.join(built, deb), "rb") as mine, open(release_out[deb], "rb") as released:
            self.assertEqual(mine.read(), released.read(),
                             "the tarball inside another repository builds the release's .deb")


if __name__ == "__main__":
    unittest.main()
