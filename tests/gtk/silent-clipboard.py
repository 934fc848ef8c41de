#!/usr/bin/env python3
# Holds the X clipboard as a program that offers text but never sends it, as one with a text
# too large to send in time does: a read of the text waits until the reader gives up. Prints
# "ready" once it owns the clipboard; runs until another program takes the clipboard or it is
# killed. Talks to libX11 through ctypes, so it needs nothing but python3 and the X library.
import ctypes
import ctypes.util
import sys

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Atom = Window = Time = ctypes.c_ulong


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("owner", Window), ("requestor", Window),
                ("selection", Atom), ("target", Atom), ("property", Atom), ("time", Time)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", Window), ("selection", Atom),
                ("target", Atom), ("property", Atom), ("time", Time)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", SelectionRequest),
                ("pad", ctypes.c_long * 24)]


SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY = 29, 30, 31
XA_ATOM = 4
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = Window
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window] + [ctypes.c_int] * 4 + \
    [ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, Atom, Window, Time]
x11.XGetSelectionOwner.restype = Window
x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, Atom]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
x11.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int, ctypes.c_int,
                                ctypes.c_void_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(SelectionNotify)]
x11.XFlush.argtypes = [ctypes.c_void_p]

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("no display")
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
clipboard = x11.XInternAtom(display, b"CLIPBOARD", 0)
targets = x11.XInternAtom(display, b"TARGETS", 0)
offered = [targets] + [x11.XInternAtom(display, name, 0) for name in
                       (b"UTF8_STRING", b"STRING", b"TEXT", b"text/plain;charset=utf-8",
                        b"text/plain")]
x11.XSetSelectionOwner(display, clipboard, window, 0)
x11.XFlush(display)
if x11.XGetSelectionOwner(display, clipboard) != window:
    sys.exit("the clipboard was not taken")
print("ready", flush=True)

event = Event()
while True:
    x11.XNextEvent(display, ctypes.byref(event))
    if event.type == SELECTION_CLEAR:
        break
    if event.type != SELECTION_REQUEST:
        continue
    request = event.request
    # The kinds of text offered are told at once; the text itself never comes.
    if request.target != targets:
        continue
    atoms = (Atom * len(offered))(*offered)
    x11.XChangeProperty(display, request.requestor, request.property, XA_ATOM, 32, 0,
                        ctypes.cast(atoms, ctypes.c_void_p), len(offered))
    notify = SelectionNotify(SELECTION_NOTIFY, 0, 1, display, request.requestor,
                             request.selection, request.target, request.property, request.time)
    x11.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(notify))
    x11.XFlush(display)
