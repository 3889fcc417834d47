#include <cstdio>

#include "viewlogic.h"
#include "tamzor.h"
#include "position/position.h"
#include "search/search.h"
#include "shell/shell.h"

// Game > Resign: the player's side gives the game up, as the computer's
// stops after any result. Against the computer the player's side resigns;
// two players at the board resign for the side to move.
void ResignForPlayer() {
    std::lock_guard<std::recursive_mutex> lock(GameMutex());
    POS_T* b = &state.position;
    const int tamzor = state.demo_mode ? TAMZOR_BOTH : LoadShared(state.tamzor);
    if (b->winner) {
        snprintf(info_string, sizeof info_string, "the game is over already");
    } else if (replay != -1) {
        snprintf(info_string, sizeof info_string, "no resigning while you look back: End returns to the game");
    } else if (tamzor == TAMZOR_BOTH) {
        snprintf(info_string, sizeof info_string, "the computer plays both sides: F10 stops it first");
    } else {
        const int side = tamzor == TAMZOR_WHITE ? TAMZOR_BLACK : tamzor == TAMZOR_BLACK ? TAMZOR_WHITE : NextToPlay(b);
        b->winner = side == TAMZOR_WHITE ? -1 : 1;
        given_up = GIVEN_UP_T{b->winner, b->move_num, b->hash1};
        state.demo_mode = 0;
        StoreShared(state.tamzor, TAMZOR_OFF);
        StoreShared(state.stop_search, 1);
        timers.GameOver();
        snprintf(info_string, sizeof info_string, "%s", ResultLine(b));
    }
    printf("\n%s", info_string);
    fflush(stdout);
    CallRedraw();
}
