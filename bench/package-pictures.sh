#!/usr/bin/env bash
# A running program shown packages of large pictures: the installed games (596 real games,
# goban-original-games) open as a book in the desktop program under Xvfb; once its first page
# shows, six second starts hand over one package each (600 bytes: a book whose first page shows
# its two 4000 x 4000 one-colour pictures twice each, four pictures some 120 pixels a side).
# Once the six package windows are mapped (as the X server tells), the games window is given the
# focus and End and Home are pressed in it in turn, each 50 ms after the frame of the one
# before, for PROBE seconds: a probe's delay is the time from the press to the end of the frame
# that shows its page, as bench/key-delay.sh measures it (the press noted by the driver just
# before it hands the key to the X server, the frame's end from the program's key-to-frame
# report on the same monotonic clock). Then the first package's window is resized six times,
# in turn between two sizes: a resize's cost is the time from the request to the X server to
# the first frame drawn at the new size (the program's view report showing the new size).
#
# Then a package of photos (24 pictures of 3000 x 3000, one colour each, each alone on a page)
# opens in a program of its own: Right is pressed once its picture shows, page after page, until
# the 24th shows; the time each takes and the program's peak memory (VmHWM) are printed.
#
#   bash bench/package-pictures.sh path/to/folians [RUNS] [PROBE]
#
# RUNS: programs started in turn, each given the six packages (default 1). PROBE: seconds of
# probes (default 10).
# Goal: every probe answered within 200 ms once the windows are up; every photo shown, with
# peak memory under 1 GB.
#
# Results (Release, the machine shared with other helpers' builds and tests; runs in turn, 10 s
# of probes each):
#   before (2835d20: every draw of a picture scaled the whole of it, on the window's thread)
#     load 16.9 to 19.9   windows mapped 9.6 s after the hand-overs; 73 probes, median 16.0 ms,
#                         highest 2,245.6 ms (3 over 200 ms, all in the first 6 s); resizes
#                         drawn after 505 to 1,022 ms (median 617 ms)
#     load 21.7 to 23.8   windows mapped 14.1 s after; 42 probes, median 20.4 ms, highest
#                         3,557.0 ms (4 over 200 ms); resizes 632 to 1,882 ms (median 1,100 ms)
#   after (each picture scaled once per size drawn, on a worker; the copies kept)
#     load 20.0 to 21.6   windows mapped 4.5 s after; 134 probes, median 22.7 ms, highest
#                         67.9 ms, none over 200 ms; resizes 13 to 31 ms (median 20 ms)
#     load 24.0 to 24.1   windows mapped 5.4 s after; 131 probes, median 22.0 ms, highest
#                         81.2 ms, none over 200 ms; resizes 16 to 31 ms (median 19 ms)
#   pictures decoded when a page draws them, within a budget (load 6.7 to 8.2)
#     windows mapped 1.5 s after; 128 probes, median 20.1 ms, highest 100.5 ms, none over
#     200 ms; resizes median 55.3 ms, highest 87.1 ms. Photos: all 24 shown, 410 to 1,998 ms
#     each from Right (the first two 1,998 and 775 ms), resident 181 MB after the first and
#     309 to 383 MB from the fourth on (the oldest dropped); peak 383,456 kB. Before, photos 8
#     to 24 were never shown (the package's pixels together past 67,108,864).
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-1}"
probe_seconds="${3:-10}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 761

# Writes the package PATH titled TITLE: two 4000 x 4000 pictures of one colour each (PNG, one
# bit a pixel with a palette), each shown twice on the book's first page.
large_picture_package() {
    PYTHONPATH="$here/../tests/gtk" python3 - "$@" << 'PY'
import sys, zipfile
from one_colour_png import one_colour_png
path, title = sys.argv[1], sys.argv[2]
book = '::book(#%s)\ntitle="%s"\n\nFour pictures.\n\n' % (title.replace(" ", "-").lower(), title)
for name in ("red.png", "blue.png", "red.png", "blue.png"):
    book += '::img url="%s" scale=0.45\n\n' % name
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("book.folian", book)
    z.writestr("red.png", one_colour_png(4000, (200, 40, 40)))
    z.writestr("blue.png", one_colour_png(4000, (40, 60, 200)))
PY
}

# The probes and resizes of one program: prints a line a probe and a resize, then summaries.
probe_and_resize() {
    python3 - "$here" "$@" << 'PY'
import re, subprocess, sys, time
sys.path.insert(0, sys.argv.pop(1))
from key_probe import KeyProbe, text, wait
program, frames, rects, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
games_wid = sys.argv[5]
packages = sys.argv[6:]
titles = ["Pictures %d" % (i + 1) for i in range(len(packages))]
probe = KeyProbe(frames)
def mapped(title):
    # Asked of the X server alone: the program need not answer.
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                           capture_output=True, text=True).stdout.split()
    return found[-1] if found else None
if not wait(lambda: re.search(r"^page .* number=1\b", text(rects), re.M), 60):
    sys.exit("the first page was not shown")
handed = time.monotonic()
starts = [subprocess.Popen([program, "--window", p], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL) for p in packages]
if not wait(lambda: all(mapped(t) for t in titles), 600):
    sys.exit("the package windows were not mapped")
up = time.monotonic()
print("  the six windows mapped %.2f s after the hand-overs began" % (up - handed))
subprocess.run(["xdotool", "windowfocus", games_wid])
delays = []
k = 0
while time.monotonic() - up < seconds:
    answer = probe.press("End" if k % 2 == 0 else "Home", 300)
    if answer is None:
        sys.exit("probe %d was not answered" % (k + 1))
    pressed, delay = answer
    delays.append(delay)
    print("  probe %2d at %6.2f s: press to frame %8.1f ms" % (k + 1, pressed - up, delay))
    k += 1
    time.sleep(0.05)
for s in starts:
    s.wait()
delays.sort()
print("  %d probes: median %.1f ms, highest %.1f ms, %d over 200 ms" %
      (len(delays), delays[(len(delays) - 1) // 2], delays[-1], sum(1 for d in delays if d > 200)))
# Resizes of the first package's window, between two sizes.
wid = mapped(titles[0])
def area(title):
    found = re.search(r'^window \S+ \S+ (\S+) (\S+) title="%s"$' % re.escape(title), text(rects), re.M)
    return found.groups() if found else None
costs = []
for i, size in enumerate([(900, 700), (760, 580)] * 3):
    last = area(titles[0])
    asked = time.monotonic()
    subprocess.run(["xdotool", "windowsize", wid, str(size[0]), str(size[1])])
    if not wait(lambda: area(titles[0]) != last, 300):
        sys.exit("resize %d was not drawn" % (i + 1))
    cost = (time.monotonic() - asked) * 1000
    costs.append(cost)
    print("  resize %d to %dx%d: drawn after %8.1f ms" % (i + 1, size[0], size[1], cost))
    time.sleep(0.5)
costs.sort()
print("  %d resizes: median %.1f ms, highest %.1f ms" % (len(costs), costs[(len(costs) - 1) // 2],
                                                        costs[-1]))
PY
}

echo "program: $program"
book=$(games_collection 1)
packages=()
for i in 1 2 3 4 5 6; do
    large_picture_package "$work/pictures-$i.folianz" "Pictures $i"
    packages+=("$work/pictures-$i.folianz")
done
echo "each package $(stat -c %s "${packages[0]}") bytes"
for ((run = 1; run <= runs; run++)); do
    echo "run $run (load $(cut -d ' ' -f 1-3 /proc/loadavg)):"
    rm -rf "$work/config" "$work/data"
    use_scratch_folders
    start_key_window "$book" || exit 1
    games_wid=$(xdotool search --all --onlyvisible --pid "$app_pid" --name "^$(basename "$book")\$" | tail -1)
    probe_and_resize "$program" "$work/frames.txt" "$work/rects.txt" "$probe_seconds" \
        "$games_wid" "${packages[@]}" || exit 1
    echo "  (load $(cut -d ' ' -f 1-3 /proc/loadavg) at the end)"
    kill "$app_pid" 2> /dev/null
    wait "$app_pid" 2> /dev/null
    app_pid=
done

echo "photos (load $(cut -d ' ' -f 1-3 /proc/loadavg)):"
rm -rf "$work/config" "$work/data"
use_scratch_folders
photo_package "$work/photos.folianz" "$work/photo-colours.txt"
"$program" --window "$work/photos.folianz" > "$work/photos-out.txt" 2>&1 &
app_pid=$!
photos=$(window Photos) || { echo "no window of photos"; exit 1; }
photo_shown() { [ "$(colour_pixels "$photos" "$1")" -ge 20000 ] 2> /dev/null; }
n=0
while read -r colour; do
    n=$((n + 1))
    asked=${EPOCHREALTIME/[.,]/}
    [ $n -gt 1 ] && xdotool windowfocus --sync "$photos" key Right
    poll 120 photo_shown "$colour" || { echo "  photo $n not shown within 120 s"; break; }
    echo "  photo $n shown after $(( (${EPOCHREALTIME/[.,]/} - asked) / 1000 )) ms (resident $(awk '/^VmRSS/ { print $2, $3 }' "/proc/$app_pid/status"))"
done < "$work/photo-colours.txt"
echo "  peak memory $(awk '/^VmHWM/ { print $2, $3 }' "/proc/$app_pid/status")"
kill "$app_pid" 2> /dev/null
wait "$app_pid" 2> /dev/null
app_pid=
