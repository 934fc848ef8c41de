#!/usr/bin/env bash
# Real sizes opened in the desktop window, first frame and peak memory as the program reports
# them (--window --first-frame), so that the growth with size shows:
#   - game collections shown as books (an SGF file opened without --edit-games): the installed
#     collection of 596 real games (goban-original-games) 1, 21 and 42 times over, and with
#     --huge also 168 times (100,128 games, about 140 MB; one run);
#   - books made from those games by bench/games-book.awk (figures of 25 to 50 moves with the
#     points of their moves named in the paragraphs, diagrams, variations, problems) of 15, 60
#     and 240 chapters (four times the size each step; 0.1, 0.5 and 1.9 MB of source);
#   - the start without a file, which the goals are measured against.
#
#   bash bench/open-sizes.sh path/to/folians [RUNS] [--huge]
#
# Goals: 42 times the games within 2.2 times the time of 21 times, within 8 times the start
# without a file plus 1 s, peak memory within 5 times the file; the 60-chapter book within 1.5
# times the start without a file plus 150 ms, the 240-chapter book within 1.3 times the
# 60-chapter book.
#
# Results (-O2 with debug information, shared 8-core virtual machine at load 30 to 50 from
# other builds, one run each, so the times are inflated several times; the ratios count):
#                             before the first pages alone      now
#   no file                   1,651 ms   50 MB                 1,076 ms   51 MB
#   596 games (0.8 MB)       11,261 ms   92 MB                 2,923 ms   80 MB (97 times the file)
#   12,516 games (17 MB)    100,252 ms  720 MB                35,204 ms  358 MB (20.7 times)
#   25,032 games (34 MB)    146,351 ms 1379 MB                52,698 ms  666 MB (19.2 times);
#                                                              42 / 21 times the games: 1.50
#   book of 15 chapters      1,994 ms   66 MB                  3,478 ms   66 MB
#   book of 60 chapters      2,228 ms   74 MB                  3,264 ms   72 MB
#   book of 240 chapters     3,639 ms   98 MB                  5,484 ms   92 MB; 240 / 60: 1.68
# The same code (Release) on the idle machine (load 1), median of 3 runs:
#   no file 132 ms 43 MB; 596 games 415 ms 72 MB; 12,516 games 2,212 ms 351 MB (20.2 times the
#   file); 25,032 games 4,332 ms 658 MB (19.0 times; 42 / 21 times: 1.96); books of 15, 60 and
#   240 chapters 298, 314 and 507 ms (58, 64, 85 MB; 240 / 60: 1.61). With --huge, one run:
#   100,128 games (138 MB) 20.5 s, 2,504 MB (18 times).
# A collection whose games have no names is one section (no page breaks). The first frame
# used to format that whole section on the main thread; now it fills only the section's first
# pages and the workers format the rest.
# Making the book of the games took about four fifths of the main thread's time before the
# first frame (profile of 12,516 games). Now the main thread marks the figures of the games
# run by run (marking changes the trees) while one thread per processor makes the marked runs
# into chapters; the runs are then moved into the book in order. Same binary with and without
# this, alternated, Release with debug information, shared machine at load 12 to 15 (the times
# inflated several times, the workers short of processors; two runs each):
#                             one thread          several threads
#   12,516 games (17 MB)      4,393-4,775 ms      3,325-3,801 ms
#   25,032 games (34 MB)      6,255-7,095 ms      4,761-5,524 ms
# The whole script at load 16 to 20 with several threads: 42 / 21 times the games 1.92;
# 100,128 games (one run) 18.4 s, 2,507 MB, 18 times the file. In a profile the main thread
# now spends, before the first frame, about a fifth each on reading the games and on marking
# their figures, a tenth on its own runs, moving the runs over and finishing the book, and a
# tenth on building the layout's blocks.
# Peak memory then had not changed (19 times the file). The peak comes while the first pages
# are laid out, after the trees are deleted; it was the book (four fifths), the layout, and the
# node pools' blocks, which deleting the trees did not give back. Now a figure of a game's main
# line holds its moves once (its drawn diagram is its game data, as reading the written
# figure gives it, where it kept a copy besides), and the pools' blocks go back when no tree is
# left open. Same binary state before and after, shared machine at load 10 to 29 (the times too
# noisy to compare; memory does not depend on the load), two or three runs each:
#                             before              now
#   596 games (0.8 MB)         72 MB               69 MB
#   12,516 games (17 MB)      360 MB (20.3 x)     309 MB (17.4 x)
#   25,032 games (34 MB)      676 MB (19.0 x)     573 MB (16.1 x)
# What the heap holds at 25,032 games (heaptrack, Release with debug information; at its peak
# the workers had laid out every page, slowed down as they were):
#   move lists, 16 bytes a move: 189 MB, of which the figures' moves 88 MB and the games' own
#     game data (the base of their figures and variations) 84 MB: each move is still held
#     twice, in the game's data and in its figure;
#   figures: 128 MB (124,656 diagrams of 1,024 bytes: game data, drawn diagram, element);
#   paragraphs: 28 MB (54,474 of 520 bytes); game information and chapters about 25 MB;
#   laid-out pages: pango's lines about 200 MB and page blocks about 60 MB once every page of
#     the section is laid out (before the first frame only the first pages are).
# Five times the file would take move lists of 2 bytes a move held once (some 20 MB) and
# smaller diagrams; that changes the game data's move list, which every reader of it uses.
# For the books, a profile at load 15 (60 and 240 chapters): from the book made to the first
# frame took the same time for both (about 390 and 340 ms, showing the window and drawing);
# reading the book and making its blocks on the main thread took 132 and 495 ms, so that is
# what grows: reading 217 ms and making blocks 138 ms of the 240 chapters, spread over many
# small steps (allocation and first touches of fresh memory the largest) rather than one.
# A profile of the 240 chapters (Release with debug information, load 15) then showed three
# things before the first frame: the main thread reading the book (about 170 ms) and making
# its blocks (150 ms, nine tenths of it building the paragraphs' runs), then 700 ms in which it
# mostly waited for a processor while the layout's 8 workers formatted the 240 sections, and
# the merge of each worker's result with two updates of the view and page numbers (140 ms of
# main-thread time before the first frame). Now the workers run at a lower priority (nice 10),
# results that finish together are merged with one update, and the paragraphs' runs are built
# on one thread per processor before the blocks are made in order. Same machine, before and
# after alternated, medians (the machine loaded by other builds, so the times are inflated):
#                          load 12, 3 runs each           load 30 to 36, 5 runs each
#                          before     after               before     after
#   no file                342 ms     350 ms              1,051 ms   1,146 ms
#   book of 60 chapters    1,011 ms   646 ms              2,847 ms   2,438 ms
#   book of 240 chapters   1,408 ms   852 ms              3,964 ms   3,404 ms
#   240 / 60 chapters      1.39       1.32                1.39       1.40
# (the load-12 run had the merges and priorities only). In a profile after the change (load
# 12) the first frame came 130 ms after the blocks were made, where it came 750 ms after
# before; what still grows with the book is reading it (130 ms of 240 chapters at load 12)
# and making its blocks. With every processor busy (load 30 and more) the runs built on
# several threads gain little, and the ratio stays near 1.4.
# With all of the above together (Release, 6 processors kept free of other work, load 7 on the
# other two), median of 3 runs: no file 123 ms 43 MB; 596 games 297 ms 69 MB; 12,516 games
# 1,036 ms 302 MB (17.4 times); 25,032 games 1,902 ms 561 MB (16.2 times; 42 / 21 times: 1.84;
# within 8 x start + 1 s); books of 15, 60 and 240 chapters 260, 294 and 421 ms (240 / 60: 1.43).
# The blocks of a book's later chapters now wait for the first frame. Before it, the window's
# layout gets the blocks of the chapters that close its first three sections only; right after
# its first draw the rest are made (cut into sections from where the cut stopped, so the
# sections are the same) and only then are the sections queued for the workers. Anything that
# reaches past the first pages before then (a link, find, the last page, a note, the contents)
# makes the rest first. A profile of the 240 chapters (Release, load 15) then showed the main
# thread before the first frame spending 85 in 100 of its samples in BookDocument::Make on
# reading the book (where allocation and first touches of fresh memory take about half), the
# rest on the first section's pages; making the layout fell from 458 to 153 samples. Same
# machine, before and after alternated, load 20 to 24 from other builds (times inflated two to
# five times; medians of 3 runs, three rounds):
#                          before                    after
#   book of 60 chapters    1,535 1,705 1,647 ms      1,785   915 1,456 ms
#   book of 240 chapters   2,255 2,464 2,625 ms      1,216 1,436 1,636 ms
#   240 / 60 (medians)     1.50                      0.99
#   peak memory at the first frame: 60 chapters 63 MB before, 55 MB after; 240 chapters 82
#   and 68 MB.
# What still grows with the book before the first frame is reading it whole.
# Then a game data's moves were made smaller: two bytes each (a move is 12 bits) in one
# buffer that the figures cut from the game point into, so a move is held once. Release with
# debug information, shared machine at load 16 to 33 (memory does not depend on the load; the
# times do, so none are given), one or two runs each:
#                             before              now
#   12,516 games (17 MB)      302 MB (17.4 x)     227 MB (13.1 x)
#   25,032 games (35 MB)      561 MB (16.1 x)     409 MB (11.8 x)
# heaptrack at 12,516 games: the heap's peak went from 394 to 315 MB; the move lists' cells
# (94 MB) are gone but for 8 MB of other lists. What is left is mostly the laid-out pages
# (pango's glyph strings and lines, about 100 MB at that size), the figures (62,328 objects of
# 1,040 bytes, 65 MB), the paragraphs (27,237, 14 MB), the printed diagrams' labels (9 MB) and
# the page blocks (some 25 MB). A figure's rarely used parts (marks, hidden points, the
# problem's sequences and texts, the link) kept apart would take it to 752 bytes: 375 MB
# (10.8 x) at 25,032 games (not done).
# The program's figure is the peak when the first frame is drawn. That peak comes while the
# games are read and made into the book (heaptrack: 461 MB of heap then at 25,032 games, against
# 393 MB once the trees are deleted); after the first frame the workers lay out the rest of the
# section, and the process then grew further: each worker kept a pango layout of every
# paragraph it had set in the run, and every placed block's measured record until the run
# ended. Now a worker keeps the layouts of its last 16 paragraphs (a run asks for a paragraph
# again only while it measures the few blocks ahead), a record goes once the next block is
# placed, and a frame holds a pointer to one shared copy of its font name (frames of 56 bytes
# where they took 96). Release with debug information, 25,032 games, load 15 to 20:
#                                 before          now
#   first frame (program's)       574 MB          574 MB (the reading's peak; 16.1 times)
#   whole run, every page laid    894 MB          658 MB (highest resident size until the
#                                                 program ended, after the workers' last page)
#   heap at its peak (heaptrack)  744 MB          511 MB
#     laid-out pages' share       265 MB          33 MB
#       pango's layouts           210 MB          1.5 MB (16 paragraphs a worker)
#       blocks' records of a run  14 MB           1.5 MB (the list; the records go as placed)
#       frames, pages, lists      41 MB           30 MB: figure and caption frames 14 MB, text
#                                                 frames 7 MB, pages 6 MB, their lists 3 MB
# What the layout still adds is mostly the diagrams' printed caches that measuring a caption
# fills (GoDiagram::Printed: 65 of the 98 MB the layout holds at 25,032 games), which the
# diagrams keep for drawing.
# Then a figure's rarely used parts (marks, labels, hidden points, the problem's sequences and
# texts, the link, the gaps text) were kept apart, made on first use, and its cache lock is one
# of a shared set: a figure object takes 672 bytes where it took 1,040. Measuring a caption no
# longer keeps the diagram's printed labels (only the point names of paragraphs ask for them).
# Release with debug information, shared machine at load 20 to 28 (the times inflated ten
# times and more, so none are given; memory does not depend on the load), one run each:
#                             before              now
#   12,516 games (17 MB)      247 MB (14.2 x)     209 MB (12.0 x)
#   25,032 games (35 MB)      440 MB (12.6 x)     374 MB (10.8 x)
# What the peak holds at 25,032 games (the process's size at the first frame; the heap as the
# allocator counts it): the program without a file 42 MB; the games' trees 88 MB while they
# are made into the book (their cells 48 MB, the node pools 39 MB), gone once it is made; the
# book 205 MB of heap (figures 124,656 objects of 672 bytes, 84 MB; paragraphs 54,474 of 528
# bytes, 29 MB; the rest the figures' and paragraphs' texts, the moves 12 MB, game
# information, chapters and lists); and from the book made to the first frame the blocks,
# paragraph runs and laid-out pages add 46 MB of heap at 12,516 games (so some 90 MB at
# 25,032), for which the trees' freed memory makes room in part.
# Quitting no longer waits for the workers: a worker's run looks at the cancel flag between
# blocks, so a collection whose games have no names (one section of 12,516 games) ended
# 100 s after its first frame, while the workers laid out every page, and now ends 1 s after.
# On the idle machine (load 1), Release, one run: no file 124 ms 44 MB; 596 games 415 ms
# 58 MB; 12,516 games 6,904 ms 204 MB (11.8 times the file); 25,032 games 12,805 ms 365 MB
# (10.5 times; 42 / 21 times: 1.85); books of 15, 60 and 240 chapters 197, 256 and 320 ms
# (51, 54, 66 MB; 240 / 60: 1.25). The collections' times are several times the idle times
# given further up (1,042 and 4,070 ms). Builds of the history, idle, one run each (12,516 and
# 25,032 games): before the later chapters were made after the first draw 1,084 and 2,057 ms;
# with that change 6,116 and 12,202 ms (and peaks of 442 and 832 MB): the slowdown came with
# it, for collections.
# Its cause: while the later chapters wait, no section is queued for the workers, and the first
# section, not queued, was laid out whole on the main thread; a collection of games without
# names is one long section. Now a section waiting with the book gets its first pages only,
# as a queued one does, and the workers lay out the rest once the later chapters are made.
# Also, the first pages' chapters were made one at a time, each too small for its paragraphs'
# runs to be built on several threads: a fifth of the main thread's work before the first frame
# at 25,032 games (profile at load 13). They now come in batches of 1, 2, 4, ...
# On the idle machine (load 1), Release, median of 3 runs: no file 152 ms 43 MB; 596 games
# 308 ms 61 MB; 12,516 games 1,334 ms 204 MB (11.8 times the file); 25,032 games 1,776 ms
# 365 MB (10.5 times; 42 / 21 times: 1.33; within 8 x start + 1 s = 2,216 ms); books of 15,
# 60 and 240 chapters 237, 273 and 316 ms (52, 55, 66 MB; 240 / 60: 1.16). 100,128 games
# (139 MB), one run: 6,798 ms, 1,330 MB (9.6 times the file).
# When the peak comes (25,032 games, the process's resident size read every few tens of ms,
# Release, 374 MB at its highest): 43 MB before reading, 139 MB with the games read as trees,
# 374 MB when the book has been made of them (the peak), 338 MB once the trees are deleted,
# 345 MB at the first frame. Deleting each tree as soon as its chapter is made would lower the
# peak by some 30 to 40 MB only; the book itself (about 200 MB of heap) holds the rest, and
# five times the file takes a book about half its size. The peak was the same with one malloc
# arena (MALLOC_ARENA_MAX=1).
# Then the main thread, between marking runs of games, moves the runs made so far into the book
# and takes their figure marks away, where it marked every run first and took the marks away at
# the end: marking the later runs reuses that memory. Once the trees are deleted, the memory
# left free goes back to the system (malloc_trim), which the pages laid out after the first
# frame would not take up again. Idle machine, Release, median of 5 runs, before and after:
#                             before                    after
#   12,516 games (17 MB)      1,000 ms  204 MB (11.8 x)  1,110 ms  190 MB (11.0 x)
#   25,032 games (35 MB)      2,429 ms  365 MB (10.5 x)  1,781 ms  336 MB (9.7 x)
#   100,128 games (139 MB)    6,798 ms 1,330 MB (9.6 x)  7,723 ms 1,206 MB (8.7 x)
# (100,128 games: one run each; the one before is the run given further up.)
# The times of both come in two groups run to run (about 1.8 and 2.4 s at 25,032 games, for
# either program), so the medians above move with the draw; seven runs of each alternated:
# before 1,822 ms, after 1,832 ms. The whole run with the window left open until every page is
# laid out (highest resident size, 25,032 games): 415 MB before, 360 MB after.
# Deleting each run's trees as soon as its chapters are in the book did not lower the peak:
# the trees' nodes fill the node pools' blocks, which go back only once every node in them is
# free, and finding those blocks as the trees went (every eighth of the way, then handing the
# free memory back) lowered the peak to 301 MB but cost 500 ms before the first frame.
# Then the games are made into chapters while the file is read, in blocks of 4,096 (each
# block's runs on the workers as before): once a block's chapters are made, its games keep
# only their roots, which the sort by name needs, and the chapters move into the book in the
# sorted order at the end. So the trees of one block are held, not those of the collection.
# The file, read in place, gives its pages back behind the reader; a paragraph of fewer than
# 24 runs keeps no merge index (13 MB of maps at 25,032 games); an element's error text and a
# figure's problem text as read take room only when there is one. Idle machine, Release,
# median of 5 runs, the program before and after taken one after the other:
#                             before                    after
#   12,516 games (17 MB)        917 ms  189 MB (10.9 x)  1,043 ms  152 MB (8.8 x)
#   25,032 games (35 MB)      1,614 ms  335 MB (9.6 x)   1,581 ms  247 MB (7.1 x)
#   100,128 games (139 MB)    6,774 ms 1,210 MB (8.7 x)  6,346 ms  824 MB (5.9 x)  (one run)
# (no file 107 and 102 ms; 42 / 21 times the games 1.76 and 1.52.) The resident size at 25,032
# games now: 43 MB before reading, 233 MB when the book is made, 218 MB once the roots are
# deleted, 254 MB at the first frame, which is the peak: the book (some 175 MB) and the blocks,
# runs and first pages the layout makes before the first frame (some 35 MB). Five times the
# file (175 MB) would take a book of half its size: a figure is still a general diagram
# object (124,656 of them), a paragraph 488 bytes (54,474).
# Then the fields of the figures and game data were put in an order that loses no room between
# them (a figure 552 bytes where it took 592). The same run on the idle machine (its times in
# the slower of the machine's two states): no file 118 ms; 12,516 games 1,235 ms 149 MB
# (8.6 x); 25,032 games 1,835 ms 242 MB (7.0 x); 100,128 games 8,487 ms 798 MB (5.7 x, one run).
# Then the flows hold less where nearly all of them leave a field empty: an element's id and
# body, a game data's base id and a paragraph's link and reference take one pointer while empty;
# a run list's merge index, a figure block's link and a diagram's cached caption take room only
# when there is one (the cached caption shares the printed diagram's); a diagram's printed
# entries hang from one pointer; the element, its attribute list, a paragraph and a language
# text lost virtual destructors that nothing needed. A figure takes 400 bytes (was 552), a
# paragraph 288 (was 488); the heap at its peak 158 MB (was 196; heaptrack, 25,032 games). Idle
# machine, Release, median of 5 runs: no file 106 ms 43 MB; 12,516 games 1,094 ms 132 MB
# (7.6 x); 25,032 games 1,682 ms 208 MB (6.0 x; 42 / 21 times: 1.54); 100,128 games 7,371 ms
# 663 MB (4.8 x, one run); books of 15, 60 and 240 chapters 228, 232 and 291 ms (240 / 60: 1.25).
# Of the 208 MB at 25,032 games, 43 MB is the program without a file, so five times the file
# (174 MB) wants the book and its blocks some 35 MB smaller again: the figures take 50 MB (a
# whole diagram each, its position alone 96 bytes), the games' own data 30 MB (moves, game
# information), the paragraphs with their runs and texts 30 MB, the blocks 14 MB. That is a
# book of collections held otherwise, not smaller fields.
# The peak then came twice over: when the book was made (202 MB, the trees of the last block
# and every game's root still held) and at the first frame (213 MB), for which the layout made
# the blocks of all 25,032 chapters, since games without names are one section whose run was
# never cut. Now a run of 256 blocks not yet cut is a section already: its first pages are
# shown, pages near its end wait for more chapters' blocks, and the rest join it after the first
# frame. Chapters made apart drop their paragraphs' display text and runs (the blocks build them
# again), made games keep only their roots' game information, blocks of games are 2,048 (a
# block of 1,024 took 2 MB less and some 400 ms more), and added stones and a move list's
# shared buffer take less room. At 25,032 games the book is made at some 173 MB and the first
# frame comes at some 165 MB; the window left open until every page is laid out reaches 278 MB.
# Idle machine, Release, median of 5 runs: no file 99 ms 43 MB; 12,516 games 685 ms 109 MB
# (6.3 x); 25,032 games 1,259 ms 168 MB (4.9 x; 42 / 21 times: 1.84); 100,128 games 5,144 ms
# 522 MB (3.8 x, one run); books of 15, 60 and 240 chapters 230, 221 and 309 ms. The books'
# times come in two groups run to run on this machine, for the program before this change as
# well: 240 / 60 chapters was 1.17 to 1.58 over four runs of the script, and alternated runs of
# the two books alone (7 each) gave 1.47 and 1.56 before, 1.20 and 1.10 after; 15 runs of each
# book, medians 229 and 279 ms: 1.22.
# Then reading a book's source copied less: a diagram with no problem text, link, choices or
# gap text no longer made its block of rarely used parts, an element's body and a paragraph's
# text take the text read rather than a copy, and an element's few attributes are compared one
# by one for repeats. A 960-chapter book read by the command-line program peaks at 70 MB (was
# 75) with 13,466 page faults (was 14,784). The same idle machine on another day, Release,
# median of 5 runs, two runs of the script: no file 113 and 138 ms 43 MB; 12,516 games 1,058 and
# 1,004 ms 108 MB (6.3 x); 25,032 games 1,934 and 1,938 ms 169 MB (4.9 x; 42 / 21 times: 1.83
# and 1.93); 100,128 games 5,898 ms 523 MB (3.8 x, one run); books of 15, 60 and 240 chapters
# 203 / 265 / 331 and 257 / 281 / 356 ms (240 / 60: 1.25 and 1.27). The collections' times
# come in two groups on this machine (25,032 games: 1,250 to 1,300 ms or 1,850 to 1,980 ms),
# for the program before these changes as well: alternated runs of both, 10 each, gave
# medians of 1,480 ms before and 1,536 after. The books the same way, 15 runs each: 240
# chapters 344 ms before and 330 after, 60 chapters 260 and 263 (240 / 60: 1.32 and 1.25); in
# another batch of 15 the program of today gave 220 and 318 ms (1.45).
# Then reading a book's source did half the work: lines cut a block at a time, a value's plain
# bytes taken as runs, a game's figures replayed once through a cursor kept while the book is
# read, element and attribute names found by hashing (the 240-chapter book: 203 million
# instructions where it took 396, valgrind). In the window the 240-chapter book's source is read
# in 55 to 87 ms (was 75 to 110), the 60-chapter book's in 15 to 22 ms; the rest of its first
# frame is the same for both books. The books now take turns, run after run, so that the
# machine's changes of speed reach them alike, and their variations go on from the diagram
# before them (bench/games-book.awk gave each an 'at' out of range: a message and an error
# paragraph for every variation). Idle machine, Release, median of 15 runs, three runs of the
# script: no file 115 to 130 ms 43 MB; 12,516 games 804 to 850 ms 109 MB (6.3 x); 25,032 games
# 1,276 to 1,746 ms 169 MB (4.9 x; 42 / 21 times: 1.55 to 2.05); 100,128 games 5,353 ms 522 MB
# (3.8 x, one run); books of 15, 60 and 240 chapters 198 / 207 / 251, 218 / 238 / 319 and
# 236 / 254 / 303 ms (240 / 60: 1.21, 1.34 and 1.19); with the corrected books 250 / 262 /
# 316 ms (1.21). The two books' times still come in two groups run to run (the 240-chapter
# book 240 to 260 ms or 300 to 350 ms), which moves the ratio of medians between 1.14 and
# 1.50 in runs of 7.
# Then the books named on the command line are read on a thread while the program starts up
# (the core started, the menus and the rest being made meanwhile); the window takes the book
# when it opens. What is left of the reading on the main thread is the wait for it: none for
# the 60-chapter book, 0 to 35 ms for the 240-chapter book, whose source reads in 64 to 85 ms
# on the thread while the start takes 45 to 60 ms (stamps in the window, not committed). About
# half of that reading is the first touch of the 11 MB it allocates: on this virtual machine a
# fresh page costs 15 to 20 microseconds (a read in memory already touched takes 28 ms).
# The SGF reader also read faster (bench/SgfBench.cpp). Idle machine, Release, median of 15
# runs, three runs of the script: no file 98 to 121 ms 43 MB; 12,516 games 844 ms 109 MB
# (6.3 x); 25,032 games 1,633 ms 169 MB (4.9 x; 42 / 21 times: 1.90 to 2.13); books of 15, 60
# and 240 chapters 182 / 180 / 214, 185 / 194 / 229 and 199 / 198 / 233 ms (240 / 60: 1.19,
# 1.18 and 1.18). The program before and after, in turn with both books, 12 runs each:
# 240 / 60 chapters 1.12 before and 1.01 after (248 / 278 ms before, 229 / 231 ms after).
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
runs="${2:-5}"
huge="${3:-}"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/gtk/xvfb-session.sh"
source "$here/window-bench.sh"
window_bench_session 561

echo "program: $program"
measure_first_frame "no file" || exit 1
start_ms=$median_ms
echo
declare -A ms
for times in 1 21 42 ${huge:+168}; do
    file=$(games_collection "$times")
    size_kib=$(( $(stat -c %s "$file") / 1024 ))
    count=$((times * 596))
    [ "$times" = 168 ] && runs_kept=$runs && runs=1
    measure_first_frame "$count games ($((size_kib / 1024)) MB)" "$file" || exit 1
    [ "$times" = 168 ] && runs=$runs_kept
    ms[$times]=$median_ms
    echo "  peak memory $(awk -v p="$peak_kib" -v s="$size_kib" 'BEGIN { printf "%.1f", p / s }') times the file"
    rm -f "$file"
done
awk -v a="${ms[21]}" -v b="${ms[42]}" -v s="$start_ms" 'BEGIN {
    printf "42 times / 21 times: %.2f (goal at most 2.2); 42 times within 8 x start + 1 s: %s\n",
           b / a, (b <= 8 * s + 1000 ? "yes" : "no") }'
echo
declare -A bookms
for chapters in 15 60 240; do
    awk -v chapters="$chapters" -f "$here/games-book.awk" "${games[@]}" > "$work/book-$chapters.folian"
    : > "$work/reports-$chapters.txt"
done
# The books take turns, run after run, so that a change of the machine's speed meanwhile reaches
# each of them alike: their ratio is what the goal is about.
for _ in $(seq "$runs"); do
    for chapters in 15 60 240; do
        first_frame_run "$work/reports-$chapters.txt" "$work/book-$chapters.folian"
    done
done
for chapters in 15 60 240; do
    book="$work/book-$chapters.folian"
    first_frame_summary "book of $chapters chapters ($(( $(stat -c %s "$book") / 1024 )) KB)" \
        "$work/reports-$chapters.txt" || exit 1
    bookms[$chapters]=$median_ms
done
awk -v a="${bookms[60]}" -v b="${bookms[240]}" -v s="$start_ms" 'BEGIN {
    printf "60 chapters within 1.5 x start + 150 ms: %s; 240 / 60 chapters: %.2f (goal at most 1.3)\n",
           (a <= 1.5 * s + 150 ? "yes" : "no"), b / a }'
