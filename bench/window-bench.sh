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
#   press_keys FRAMES RECTS GAP KEY@AT...  keys through XTest at times after the first page
#                                      (see below)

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
#   prints for each "PRESS AFTER": the monotonic time (s) just before the key went to the X
#   server, and the seconds since the first page was seen. 1 when a key is not reported.
press_keys() {
    python3 - "$@" << 'PY'
import ctypes, os, re, sys, time
frames, rects, gap, keys = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4:]
x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(x11.XOpenDisplay(os.environ["DISPLAY"].encode()))
def reported():
    with open(frames) as f:
        return sum(1 for _ in f)
def first_page_shown():
    try:
        with open(rects) as f:
            return re.search(r"^page .* number=1\b", f.read(), re.M) is not None
    except OSError:
        return False
deadline = time.monotonic() + 60
while not first_page_shown():
    if time.monotonic() > deadline:
        sys.exit("the first page was not shown")
    time.sleep(0.001)
shown = time.monotonic()
for k, key in enumerate(keys):
    name, at = key.split("@")
    code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
    wait = max(shown + float(at), time.monotonic() + (gap if k > 0 else 0)) - time.monotonic()
    if wait > 0:
        time.sleep(wait)
    pressed = time.monotonic()
    xtst.XTestFakeKeyEvent(display, code, 1, 0)
    xtst.XTestFakeKeyEvent(display, code, 0, 0)
    x11.XFlush(display)
    print("%.6f %.3f" % (pressed, pressed - shown), flush=True)
    deadline = time.monotonic() + 20
    while reported() <= k and time.monotonic() < deadline:
        time.sleep(0.001)
    if reported() <= k:
        sys.exit("key %d was not reported" % (k + 1))
PY
}
