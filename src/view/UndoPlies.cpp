/*
 * Works out how many plies an undo takes back so that the player, not the computer, is on move
 * again, and words the info line after it.
 */
#include "viewlogic.h"
#include "tamzor.h"

#include <cstdio>

int UndoPlies(int move_num, int first, int n, int computer) {
    // A count of zero or less, or a computer playing neither or both sides, is taken as asked.
    if (n <= 0 || (computer != TAMZOR_WHITE && computer != TAMZOR_BLACK)) return n;
    int target = move_num - n;
    if (target < first) target = first;
    // Ply t has White to move when t is even.
    const int to_move = target % 2 == 0 ? TAMZOR_WHITE : TAMZOR_BLACK;
    // Example: move_num 10, first 0, n 1, computer Black: target 9 is odd, so Black is to move and
    // 2 plies go. At the game's first ply no extra ply is taken.
    return to_move == computer && target > first ? n + 1 : n;
}

void UndoText(int asked, int taken, char* out, size_t size) {
    const char* unit = taken == 1 ? "ply" : "plies";
    // More taken than asked means the computer's reply went too; fewer means the game's start
    // stopped it.
    if (taken <= 0) snprintf(out, size, "nothing to take back");
    else if (taken < asked) snprintf(out, size, "took back %d %s: the game's start", taken, unit);
    else if (taken > asked) snprintf(out, size, "took back %d %s, Tamzor's reply too: your move", taken, unit);
    else snprintf(out, size, "took back %d %s", taken, unit);
}
