// Room tests along a line and the 8-direction offset table.
#include "board/PointCode.h"

int8_t g_directionTable8[256][8];

bool HasRoomInDirection(int point, int steps, int direction, int size) {
    const int col = PointColumn(point);
    const int row = PointRow(point);
    switch (direction) {
        case DirRight:
            return col + steps <= size;
        case DirDown:
            return row + steps <= size;
        case DirUp:
            return row - 1 >= steps;
        case DirLeft:
            return col > steps;
        default:
            return false;
    }
}
