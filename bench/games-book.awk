# A book made from real games, for the benchmarks: reads SGF files (one game each) and writes
# "chapters" chapters of book source. Each chapter takes four games, one section each: the game
# data (its first 120 moves), two figures of 25 to 50 moves each followed by a paragraph naming
# the points of the figure's moves ("D4") with bold and italic markup, and a paragraph of plain
# text, a diagram of the position after them, a variation and a problem. About 25 pages a
# chapter in the window's default format.
#
#   awk -v chapters=60 -f bench/games-book.awk /usr/share/goban/*.sgf > book.folian
BEGIN { cols = "ABCDEFGHJKLMNOPQRST"; ng = 0 }
FNR == 1 && NR > 1 { finish() }
{ text = text $0 }
END { finish(); book() }
function finish(   s, n, m, c, r, x) {
    if (text == "") return
    s = text; text = ""; n = 0; m = ""
    while (match(s, /;[BW]\[[a-s][a-s]\]/)) {
        x = substr(s, RSTART + 3, 2)
        c = substr(cols, index("abcdefghijklmnopqrs", substr(x, 1, 1)), 1)
        r = 19 - (index("abcdefghijklmnopqrs", substr(x, 2, 1)) - 1)
        m = m (n ? " " : "") c r
        n++
        s = substr(s, RSTART + RLENGTH)
        if (n >= 120) break
    }
    if (n >= 120) games[ng++] = m
}
function book(   ch, s, g, mv, k, base, a, b, id) {
    print "::book(#generated-games) format=1\ntitle=\"Games of the Masters\"\nauthor=\"Folians benchmarks\"\n"
    for (ch = 1; ch <= chapters; ch++) {
        print "::chapter(#c" ch ")\n::h1 Game " ch "\n"
        print "This chapter follows one professional game from the opening into the middle game, with figures of the moves, diagrams of the positions and problems to try.\n"
        for (s = 1; s <= 4; s++) {
            g = games[(ch * 4 + s) % ng]
            split(g, mv, " ")
            id = ch "-" s
            if (s > 1) print "::h2 Part " s " of game " ch "\n"
            print "::go(#g" id ") sz=19 mv=\"" g "\"\n"
            base = 1
            for (k = 1; k <= 2; k++) {
                len = 25 + (ch * 7 + s * 3 + k) % 26
                print "::fig(#f" id "-" k ") at=" base " to=" (base + len - 1) " ca=\"Moves " base "-" (base + len - 1) "\"\n"
                print "Black " base " at " mv[base] " takes a corner, and White answers at " mv[base + 1] ". The exchange of " mv[base + 2] " for " mv[base + 3] " settles the shape; later " mv[base + 5] " and " mv[base + 7] " show the <b>direction of play</b>. Look at <i>" mv[base + 9] "</i>: count the liberties before you choose. " mv[base + 11] " is the vital point, and " mv[base + 12] " is the answer.\n"
                print "When the position is loose, the quiet move is often the one that holds it together. Strong players treat the one-space jump as a question, not an answer, and many players hurry past the corner enclosure, yet a calm look saves several stones.\n"
                base += len
            }
            print "::dia(#d" id ") at=" (base - 1) " ca=\"The position after move " (base - 1) "\"\n"
            print "Try to read three moves ahead whenever a cutting point appears on the board. If Black ignores the approach, White gains a base and the attack fails.\n"
            # A variation goes on from the diagram before it: the diagram's position is its start.
            print "::var(#v" id ") mv=\"" mv[base + 2] " " mv[base + 3] " " mv[base + 4] "\" width=half align=right ca=\"Another way\"\n"
            a = mv[base]; b = mv[base + 10]
            print "::prb(#p" id ") at=" (base - 1) " correct=\"" a "\" wrong=\"" b "\" ca=\"Problem " id "\"\nWhere should " ((base - 1) % 2 ? "White" : "Black") " play? The answer decides who leads the next fight.\n"
        }
    }
}
