// Building the per-size constant tables, the size registry and the GoBoardConst singleton.
#include "board/GoBoardConst.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "foundation/List.h"

namespace {

// Registry of built tables by size; entries 2..19 are used. Readers load an entry without
// the lock: it is stored only after its record is complete.
std::atomic<GoBoardConstTables*> g_tables[kMaxBoardSize + 1];

pthread_once_t g_mutexOnce = PTHREAD_ONCE_INIT;
pthread_mutex_t g_mutex;  // recursive; guards building and deleting tables

void CreateRegistryMutex() {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&g_mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    std::atexit([] { DestroyMutex(&g_mutex); });
}

class RegistryLock {
  public:
    RegistryLock() {
        pthread_once(&g_mutexOnce, CreateRegistryMutex);
        pthread_mutex_lock(&g_mutex);
    }
    ~RegistryLock() { pthread_mutex_unlock(&g_mutex); }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
};

GoBoardConst* g_boardConst = nullptr;

constexpr int kOrthDirs[4] = {DirUp, DirLeft, DirRight, DirDown};  // bit order
constexpr int kDiagDirs[4] = {DirUpLeft, DirUpRight, DirDownLeft, DirDownRight};

int LineOf(int index, int size) {
    const int half = (size + 1) / 2;
    return index <= half ? index : size + 1 - index;
}

int SymmetryClass(int row, int col, int lo, int hi, int size) {
    const int half = (size + 1) / 2;
    const int o = half < 7 ? half - 2 : 4;
    if (hi <= o || lo == hi) return (col > half ? 1 : 0) + (row > half ? 2 : 0);
    return 4 + (col <= row ? 1 : 0) + (row + col > size + 1 ? 2 : 0);
}

}  // namespace

void GoBoardConstTables::Build(int size) {
    size = ClampBoardSize(size);
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    const int half = (size + 1) / 2;
    int numPoints = 0;
    for (int r = 1; r <= size; ++r) {
        for (int c = 1; c <= size; ++c) {
            const int p = MakePoint(c, r);
            const int lr = LineOf(r, size);
            const int lc = LineOf(c, size);
            const int lo = std::min(lr, lc);
            const int hi = std::max(lr, lc);
            pointInfo[p] = lo + 16 * hi + 256 * r + 8192 * c;
            lineSets[lo - 1].Add(p);
            if (hi <= 4) {
                cornerArea.Add(p);
            } else if (lo <= 4) {
                sideArea.Add(p);
            } else {
                centreArea.Add(p);
            }
            symmetryClass[p] = uint8_t(SymmetryClass(r, c, lo, hi, size));
            allPoints[numPoints++] = int16_t(p);
        }
    }
    allPoints[numPoints] = 0;

    auto lineAt = [&](int q) { return IsOnBoard(q, size) ? (pointInfo[q] & 15) : -1; };
    for (int i = 0; i < numPoints; ++i) {
        const int p = allPoints[i];
        const int next = (pointInfo[p] & 15) + 1;
        int toward = 0;
        for (int d : kOrthDirs) {
            if (lineAt(p + d) == next) toward = d;
        }
        if (toward == 0) {
            for (int d : kDiagDirs) {
                if (lineAt(p + d) == next) toward = d;
            }
        }
        towardCentre[p] = int8_t(toward);
        if (toward == 0) symmetryClass[p] = 8;
    }

    // Turns: rows 0 and 1 the next direction ccw and cw; rows 2 and 3 the cw and ccw right
    // angle for orthogonals and the two components for the diagonals.
    struct Turn {
        int dir, ccw, cw, row2, row3;
    };
    constexpr Turn kTurns[8] = {
        {DirUp, DirLeft, DirRight, DirRight, DirLeft},
        {DirLeft, DirDown, DirUp, DirUp, DirDown},
        {DirRight, DirUp, DirDown, DirDown, DirUp},
        {DirDown, DirRight, DirLeft, DirLeft, DirRight},
        {DirUpLeft, DirLeft, DirUp, DirUp, DirLeft},
        {DirUpRight, DirUp, DirRight, DirUp, DirRight},
        {DirDownLeft, DirDown, DirLeft, DirDown, DirLeft},
        {DirDownRight, DirRight, DirDown, DirRight, DirDown},
    };
    for (const Turn& t : kTurns) {
        turnTable[0][t.dir + 21] = int8_t(t.ccw);
        turnTable[1][t.dir + 21] = int8_t(t.cw);
        turnTable[2][t.dir + 21] = int8_t(t.row2);
        turnTable[3][t.dir + 21] = int8_t(t.row3);
    }
    for (int d : kOrthDirs) {
        rotate90[0][d + 21] = turnTable[0][d + 21];
        rotate90[1][d + 21] = turnTable[1][d + 21];
    }

    int16_t* pool = linePool;
    for (int line = 1; line <= 10; ++line) {
        lineLists[line - 1] = pool;
        for (int i = 0; i < numPoints; ++i) {
            if ((pointInfo[allPoints[i]] & 15) == line) *pool++ = allPoints[i];
        }
        *pool++ = 0;
    }

    const int16_t cornerPoints[4] = {1, int16_t(size), int16_t(20 * size - 19),
                                     int16_t(21 * size - 20)};
    std::copy(cornerPoints, cornerPoints + 4, corners);
    corners[4] = 0;
    std::copy(cornerPoints, cornerPoints + 4, specialPoints);
    specialPoints[4] = int16_t(half);
    specialPoints[5] = int16_t(20 * half - 19);
    specialPoints[6] = int16_t(size + 20 * half - 20);
    specialPoints[7] = int16_t(half + 20 * size - 20);
    specialPoints[8] = int16_t(21 * half - 20);

    constexpr int kNb4Order[4] = {DirUp, DirRight, DirDown, DirLeft};
    constexpr int kNb8Order[8] = {DirUp,   DirUpRight,  DirRight, DirDownRight,
                                  DirDown, DirDownLeft, DirLeft,  DirUpLeft};
    int16_t* nb4 = nb4Pool;
    int16_t* nb8 = nb8Pool;
    int16_t* diag = diagPool;
    auto fill = [&](int p, const int* dirs, int n, int16_t*& out) {
        const int16_t* start = out;
        for (int i = 0; i < n; ++i) {
            if (IsOnBoard(p + dirs[i], size)) *out++ = int16_t(p + dirs[i]);
        }
        *out++ = 0;
        return start;
    };
    for (int i = 0; i < numPoints; ++i) {
        const int p = allPoints[i];
        neighbours4[p] = fill(p, kNb4Order, 4, nb4);
        neighbours8[p] = fill(p, kNb8Order, 8, nb8);
        diagonals[p] = fill(p, kDiagDirs, 4, diag);
        uint8_t mask = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (IsOnBoard(p + kOrthDirs[bit], size)) mask |= uint8_t(1 << bit);
            if (IsOnBoard(p + kDiagDirs[bit], size)) mask |= uint8_t(1 << (bit + 4));
        }
        onBoardMask[p] = mask;
    }
    for (int p = 0; p < kNumPointSlots; ++p) initialNbBits[p] = onBoardMask[p];
}

void GoBoardConstTables::BuildRings(int size) {
    size = ClampBoardSize(size);
    for (int p = 0; p < kNumPointSlots; ++p) {
        if (!IsOnBoard(p, size)) continue;
        PointSet set;
        set.Add(p);
        for (int k = 0; k < 5; ++k) {
            set.Dilate4(size);
            rings[p][k] = set;
        }
    }
}

const GoBoardConstTables& TablesForSize(int size) {
    size = ClampBoardSize(size);
    if (GoBoardConstTables* tables = g_tables[size].load(std::memory_order_acquire)) {
        return *tables;
    }
    RegistryLock lock;
    GoBoardConstTables* tables = g_tables[size].load(std::memory_order_acquire);
    if (tables == nullptr) {
        auto built = std::make_unique<GoBoardConstTables>();
        built->Build(size);
        built->BuildRings(size);
        tables = built.release();
        g_tables[size].store(tables, std::memory_order_release);
    }
    return *tables;
}

void GoBoardConst::PrepareSize(int size) {
    (void)TablesForSize(size);
}

bool GoBoardConst::InitModule() {
    // The registry starts empty and FiniModule empties it again, so a restart finds it
    // cleared. Tables a caller built before start-up stay: they are complete and may be in use.
    return true;
}

void GoBoardConst::FiniModule() {
    RegistryLock lock;
    for (int size = kMinBoardSize; size <= kMaxBoardSize; ++size) {
        delete g_tables[size].exchange(nullptr, std::memory_order_acq_rel);
    }
}

bool GoBoardConst::BuildDirectionTable() {
    constexpr int kDirs[8] = {DirUp,     DirLeft,    DirRight,    DirDown,
                              DirUpLeft, DirUpRight, DirDownLeft, DirDownRight};
    for (int mask = 0; mask < 256; ++mask) {
        int n = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (mask & (1 << bit)) g_directionTable8[mask][n++] = int8_t(kDirs[bit]);
        }
        while (n < 8) g_directionTable8[mask][n++] = 0;
    }
    return true;
}

bool CreateGoBoardConst() {
    if (g_boardConst == nullptr) g_boardConst = new GoBoardConst;
    InitListModule();
    return true;
}

void DestroyGoBoardConst() {
    ExitListModule();
    delete g_boardConst;
    g_boardConst = nullptr;
}

GoBoardConst* TheGoBoardConst() {
    return g_boardConst;
}

void DestroyMutex(pthread_mutex_t* mutex) {
    pthread_mutex_destroy(mutex);
}
