# Keys pressed in the program's focused window through XTest, each timed from the press to the
# end of the frame that answers it, as the program reports it (FOLIANS_KEY_FRAME_TIMES, "at S
# s" on the same monotonic clock as time.monotonic). Imported by the benchmarks' drivers.
import ctypes
import os
import re
import time


def text(path):
    """The file's text; empty when it cannot be read."""
    try:
        with open(path) as f:
            return f.read()
    except OSError:
        return ""


def wait(condition, seconds):
    """Waits until condition() holds; False when it still does not after seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.001)
    return True


class KeyProbe:
    def __init__(self, frames):
        self.frames = frames  # the program's key-to-frame report
        self.x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        self.xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.display = ctypes.c_void_p(self.x11.XOpenDisplay(os.environ["DISPLAY"].encode()))

    def frame_ends(self):
        return [float(m) for m in re.findall(r" at ([0-9.]+) s", text(self.frames))]

    def press(self, key, limit):
        """Presses key (an X key name); (the press's monotonic time, the milliseconds to the end
        of its frame), or None when no frame was reported within limit seconds."""
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(key.encode()))
        before = len(self.frame_ends())
        pressed = time.monotonic()
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)
        if not wait(lambda: len(self.frame_ends()) > before, limit):
            return None
        return pressed, (self.frame_ends()[before] - pressed) * 1000
