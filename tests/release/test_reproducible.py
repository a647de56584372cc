"""tools/release.sh run twice from one commit, in two clones at paths of different lengths, one
after the other, under umask 022 and 077, in UTC and in a zone 5:45 ahead of it, in two locales:
every artifact the same, byte for byte. The libraries' cache is the one the other builds share;
tools/release.sh --own-libraries checks the libraries too (see docs/releasing.md)."""

import os
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def release(folder, umask, environment):
    """The clone's release, made under the umask and the environment: its SHA256SUMS lines."""
    clone = os.path.join(folder, "zobrik")
    subprocess.run(["git", "clone", "--quiet", "--no-hardlinks", SOURCE, clone], check=True)
    out = os.path.join(folder, "out")
    subprocess.run([os.path.join(clone, "tools", "release.sh"), out], check=True,
                   stdout=subprocess.DEVNULL, env=dict(os.environ, **environment),
                   preexec_fn=lambda: os.umask(umask))
    with open(os.path.join(out, "SHA256SUMS")) as sums:
        return dict(reversed(line.split()) for line in sums), out


class ReleaseTest(unittest.TestCase):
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


if __name__ == "__main__":
    unittest.main()
