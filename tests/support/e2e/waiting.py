"""Waiting for what a test expects, within a timeout."""

import time


def wait_until(condition, timeout, step=0.02):
    """The first true result of condition(), tried every step until the timeout; then its last."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()
