"""Whether the tree under test is a clone: a source tarball, unpacked anywhere (inside another
repository too), has no history of its own, and the tests that need one say so and are skipped."""

import os
import subprocess
import unittest


def is_a_clone(folder):
    """Whether the folder is the top of a git clone of its own."""
    top = subprocess.run(["git", "-C", folder, "rev-parse", "--show-toplevel"],
                         capture_output=True, text=True)
    return top.returncode == 0 and os.path.realpath(top.stdout.strip()) == os.path.realpath(folder)


def needs_a_clone(folder):
    """Skips the test (or the class, from setUpClass), saying why, where the tree is no clone."""
    if not is_a_clone(folder):
        raise unittest.SkipTest(f"needs a git clone, and {os.path.realpath(folder)} is not one "
                                "(a source tarball?)")
