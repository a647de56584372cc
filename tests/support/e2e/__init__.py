"""What the end-to-end tests and the benchmarks share, a module for each job:

- displays: the servers a game is shown on (Xvfb; weston nested in one; i3 on one; sway
  headless, run as an ordinary user), each started, giving its clients' environment, and stopped
  alike;
- program: the real program in a game folder of its own, its window, keys and close requests;
  the Windows build through Wine;
- picture: reading what a screenshot or the page's canvas shows: cells, figures, the preview, the
  mosaic, the panel;
- measure: a process's CPU and memory, the frame rate and the first frame seen from outside;
- browser: Chromium or Firefox driven from here behind one interface, and a local web server
  for the page;
- waiting: waiting for a condition, as a player watching the screen would;
- source_tree: whether the tree is a clone, for the tests that need one (a source tarball is not).
"""
