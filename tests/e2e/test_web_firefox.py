"""The page's tests of test_web, in Firefox ESR: its storage, locks, worker and gamepads are its
own implementations."""

import unittest

import test_web


class FirefoxWebTest(test_web.WebTest):
    engine = "firefox"


if __name__ == "__main__":
    unittest.main()
