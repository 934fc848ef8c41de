# Sourced by the benchmarks that start the desktop program under Xvfb with real games
# (goban-original-games) and read the program's own reports.
#
#   window_bench_session FIRST        the tools checked, $games set to the installed games (exit
#                                     77 without them), Xvfb on a free display from FIRST on, a
#                                     session bus, scratch folders in $work, no store server
#   games_collection TIMES             the installed games TIMES times over in one SGF file
#                                      in $work (596 games a time); prints its path
#   measure_first_frame LABEL ARGS...  runs "$program --window --first-frame ARGS" $runs times
#                                      and prints the median, lowest and highest first frame
#                                      and the highest peak memory; sets median_ms and peak_kib;
#                                      1 when no run reported a first frame. Needs $work.
#   first_frame_run REPORTS ARGS...    runs "$program --window --first-frame ARGS" once and
#                                      appends its report to the file REPORTS
#   first_frame_summary LABEL REPORTS  prints and sets what measure_first_frame does, from the
#                                      reports gathered in the file REPORTS
#   start_key_window FILE              starts "$program --window FILE" with the view and
#                                      key-to-frame reports on ($work/rects.txt removed and
#                                      $work/frames.txt emptied first; its output in
#                                      $work/out.txt and $work/err.txt; app_pid set) and makes
#                                      the window of FILE (a game file's book, named after the
#                                      file) key as soon as it shows; 1 when none came
#   press_keys FRAMES RECTS GAP KEY@AT...  keys through XTest at times after the first page,
#                                      and menu commands (see below)

window_bench_session() {
    xvfb_require Xvfb xdotool dbus-daemon
    games=(/usr/share/goban/*)
    [ -f "${games[0]}" ] || { echo "SKIP: goban-original-games is not installed"; exit 77; }
    xvfb_app_session
    xvfb_start "$1" $(($1 + 49)) 1024x768
    start_session_bus
    use_scratch_folders
    # The store's server is not reached from the bench: the sync at launch fails at once.
    export https_proxy=http://127.0.0.1:9 http_proxy=http://127.0.0.1:9
}

games_collection() {
    local one="$work/installed-games.sgf" out="$work/games-$1.sgf"
    if ! [ -s "$one" ]; then
        for file in "${games[@]}"; do
            cat "$file"
            printf '\n'
        done > "$one"
    fi
    : > "$out"
    for _ in $(seq "$1"); do cat "$one" >> "$out"; done
    echo "$out"
}

measure_first_frame() {
    local label="$1"
    shift
    : > "$work/reports.txt"
    for _ in $(seq "$runs"); do first_frame_run "$work/reports.txt" "$@"; done
    first_frame_summary "$label" "$work/reports.txt"
}

first_frame_run() {
    local reports="$1"
    shift
    "$program" --window --first-frame "$@" 2> "$work/err.txt" | grep '^first frame' >> "$reports"
}

first_frame_summary() {
    local label="$1" reports="$2"
    [ -s "$reports" ] || { echo "$label: no first frame reported"; cat "$work/err.txt"; return 1; }
    local summary
    summary=$(sed 's/first frame \([0-9.]*\) ms, peak memory \([0-9]*\) KiB/\1 \2/' "$reports" |
        sort -n | awk '
            { ms[NR] = $1; kib[NR] = $2; if ($2 > top) top = $2 }
            END { printf "%.0f %.0f %.0f %d %d", ms[int((NR + 1) / 2)], ms[1], ms[NR], top, NR }')
    local low high count
    read -r median_ms low high peak_kib count <<< "$summary"
    printf '%s: first frame median %s ms (%s to %s), peak memory up to %s MB, %s runs\n' \
        "$label" "$median_ms" "$low" "$high" "$((peak_kib / 1024))" "$count"
}

start_key_window() {
    : > "$work/frames.txt"
    rm -f "$work/rects.txt"
    FOLIANS_VIEW_RECTS="$work/rects.txt" FOLIANS_KEY_FRAME_TIMES="$work/frames.txt" \
        "$program" --window "$1" > "$work/out.txt" 2> "$work/err.txt" &
    app_pid=$!
    # Made key as soon as it shows, so that a key can come 0.1 s after the first page. By its
    # name: the library window may show first.
    local wid="" name
    name="^$(basename "$1")\$"
    for _ in $(seq 6000); do
        wid=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "$name" 2> /dev/null | tail -1)
        [ -n "$wid" ] && break
        sleep 0.01
    done
    [ -n "$wid" ] || { echo "no window of the program"; cat "$work/err.txt"; return 1; }
    xdotool windowactivate --sync "$wid" 2> /dev/null || xdotool windowfocus --sync "$wid"
}

# press_keys FRAMES RECTS GAP KEY@AT...   presses the keys through XTest from this one process
#   (no program started per key): each once the first page has been shown for AT seconds
#   (the view report RECTS names page 1; the moment this process first sees it) and GAP
#   seconds after the program reported the key before in FRAMES (FOLIANS_KEY_FRAME_TIMES);
#   prints for each "PRESS AFTER PAGES": the monotonic time (s) just before the key went to
#   the X server, the seconds since the first page was seen, and the pages laid out then (the
#   report's footer, "Page 1 of PAGES"; "?" without one). 1 when a key is not reported.
#   A KEY "cmd-ID" chooses the program's menu command ID instead (through its actions on the
#   session bus, as the menu does; no key, so no key report), once enabled (asked when the
#   first page is seen): not timed; it prints "# cmd-ID at AFTER s, pages P". With press_taken
#   naming a file, the next key waits (20 s) until the file has another line ("# cmd-ID took
#   at AFTER s"): the command has read what it needs (a clipboard owner's log, say). With
#   press_watch set to a regular expression, the moment the report first matches it is
#   printed too, "# shown at AFTER s, pages P", waited for (60 s) after the last key.
press_keys() {
    python3 - "$@" << 'PY'
import ctypes, os, re, socket, struct, sys, time
frames, rects, gap, keys = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4:]
watch = os.environ.get("press_watch", "")
taken = os.environ.get("press_taken", "")
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(os.environ["DISPLAY"].encode()))
def count_lines(path):
    try:
        with open(path) as f:
            return sum(1 for _ in f)
    except OSError:
        return 0
def reported():
    return count_lines(frames)
def report():
    try:
        with open(rects) as f:
            return f.read()
    except OSError:
        return ""
def first_page_shown():
    return re.search(r"^page .* number=1\b", report(), re.M) is not None
def pages(text):
    found = re.search(r'^footer .*"Page [0-9]* of ([0-9]*)"$', text, re.M)
    return found.group(1) if found else "?"
watched = None
def look():
    global watched
    if watch and watched is None:
        text = report()
        if re.search(watch, text, re.M):
            watched = time.monotonic()
            print("# shown at %.3f s, pages %s" % (watched - shown, pages(text)), flush=True)
def wait_until(end, done=lambda: False):
    while not done() and time.monotonic() < end:
        look()
        time.sleep(0.001)
# The session bus, spoken to from this process: a command goes out at once when chosen (a
# client started then takes tens of ms to reach the program, and its message could come after
# the next key).
class Bus:
    def __init__(self):
        where = dict(f.split("=", 1) for f in
                     os.environ["DBUS_SESSION_BUS_ADDRESS"].split(";")[0][5:].split(","))
        self.sock = socket.socket(socket.AF_UNIX)
        self.sock.connect(where["path"] if "path" in where else "\0" + where["abstract"])
        self.sock.sendall(b"\0AUTH EXTERNAL %s\r\n" % str(os.getuid()).encode().hex().encode())
        if not self.sock.recv(4096).startswith(b"OK"):
            sys.exit("the session bus did not take this process")
        self.sock.sendall(b"BEGIN\r\n")
        self.serial, self.rest = 0, b""
        self.call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "Hello", "", b"")
    @staticmethod
    def pad(data, to):
        return data + b"\0" * (-len(data) % to)
    # A method call's message (little-endian); BODY marshalled for SIGNATURE.
    def message(self, dest, path, interface, member, signature, body, flags):
        self.serial += 1
        fields = b""
        for code, kind, value in ((1, b"o", path), (2, b"s", interface), (3, b"s", member),
                                  (6, b"s", dest), (8, b"g", signature)):
            if not value:
                continue
            text = value.encode()
            length = struct.pack("<B", len(text)) if kind == b"g" else struct.pack("<I", len(text))
            fields = self.pad(fields, 8) + bytes([code, 1]) + kind + b"\0"
            fields = self.pad(fields, len(length)) + length + text + b"\0"
        head = struct.pack("<cBBBIII", b"l", 1, flags, 1, len(body), self.serial, len(fields))
        return self.pad(head + fields, 8) + body
    def read(self, count):
        while len(self.rest) < count:
            got = self.sock.recv(65536)
            if not got:
                sys.exit("the session bus went away")
            self.rest += got
        data, self.rest = self.rest[:count], self.rest[count:]
        return data
    # Calls the method and returns the body of its answer; None for an error.
    def call(self, dest, path, interface, member, signature, body):
        self.sock.sendall(self.message(dest, path, interface, member, signature, body, 0))
        while True:
            head = self.read(16)
            length, count = struct.unpack("<I4xI", head[4:16])
            fields = self.read(count)
            self.read(-count % 8)
            body = self.read(length)
            if head[1] in (2, 3) and self.answered(fields) == self.serial:
                return body if head[1] == 2 else None
    # The serial number a reply's header fields name (REPLY_SERIAL, code 5); None if none.
    @staticmethod
    def answered(fields):
        at = 0
        while at < len(fields):
            at += -at % 8  # each field a struct
            code, count = fields[at], fields[at + 1]
            kind = fields[at + 2:at + 2 + count]
            at += 3 + count
            if kind == b"g":
                at += fields[at] + 2
                continue
            at += -at % 4
            value = struct.unpack("<I", fields[at:at + 4])[0]
            at += 4
            if kind == b"u":
                if code == 5:
                    return value
            else:
                at += value + 1
        return None
    @staticmethod
    def string(text):
        return struct.pack("<I", len(text)) + text.encode() + b"\0"
    def actions(self, member, signature, body, answer=True):
        where = ("org.folians.Folians", "/org/folians/Folians", "org.gtk.Actions", member)
        if answer:
            return self.call(*where, signature, body)
        # NO_REPLY_EXPECTED: not waited for.
        self.sock.sendall(self.message(*where, signature, body, 1))
bus = None
def wait_enabled(command):
    global bus
    bus = bus or Bus()
    end = time.monotonic() + 20
    while True:
        # Describe: (bgav), the first four bytes the item's enabled state.
        answer = bus.actions("Describe", "s", Bus.string(command))
        if answer and struct.unpack("<I", answer[:4])[0] == 1:
            return
        if time.monotonic() > end:
            sys.exit("%s was never enabled" % command)
        wait_until(time.monotonic() + 0.005)
def choose(command):
    before = count_lines(taken) if taken else 0
    # Activate (sava{sv}): the name, no parameter, no platform data (the empty dictionary's
    # length is followed by padding to 8).
    body = Bus.pad(Bus.string(command), 4) + struct.pack("<I", 0)
    body = Bus.pad(body, 4) + struct.pack("<I", 0)
    bus.actions("Activate", "sava{sv}", Bus.pad(body, 8), answer=False)
    print("# %s at %.3f s, pages %s" % (command, time.monotonic() - shown, pages(report())),
          flush=True)
    if taken:
        wait_until(time.monotonic() + 20, lambda: count_lines(taken) > before)
        if count_lines(taken) <= before:
            sys.exit("%s did not take what it reads" % command)
        print("# %s took at %.3f s" % (command, time.monotonic() - shown), flush=True)
deadline = time.monotonic() + 60
while not first_page_shown():
    if time.monotonic() > deadline:
        sys.exit("the first page was not shown")
    time.sleep(0.001)
shown = time.monotonic()
# The commands' menu items enabled first, so that each is chosen at its time.
for key in keys:
    if key.startswith("cmd-"):
        wait_enabled(key.split("@")[0])
k = 0
for key in keys:
    name, at = key.split("@")
    if name.startswith("cmd-"):
        wait_until(shown + float(at))
        choose(name)
        continue
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    wait_until(max(shown + float(at), time.monotonic() + (gap if k > 0 else 0)))
    pressed = time.monotonic()
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    print("%.6f %.3f %s" % (pressed, pressed - shown, pages(report())), flush=True)
    wait_until(time.monotonic() + 20, lambda: reported() > k)
    if reported() <= k:
        sys.exit("key %d was not reported" % (k + 1))
    k += 1
wait_until(time.monotonic() + 60, lambda: not watch or watched is not None)
PY
}
