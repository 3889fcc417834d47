// Results the rules do not find on the board: a flag fallen, Game > Resign
// and Game > Offer draw; the last two kept through a rebuild of that
// position as the rules' own are.
#include <cstdio>
#include <string>

#include "viewlogic.h"
#include "tamzor.h"
#include "position/position.h"
#include "search/search.h"
#include "search/thinking.h"
#include "shell/shell.h"

namespace {
// Why the game cannot be given up or agreed drawn now; nullptr when it can.
const char* CannotEnd(const POS_T* b, int tamzor) {
    if (b->winner) return "the game is over already";
    if (replay != -1) return "not while you look back: End returns to the game";
    if (tamzor == TAMZOR_BOTH) return "the computer plays both sides: F10 stops it first";
    return nullptr;
}

// The game ends with `winner`, kept through a rebuild of this position.
void EndGame(POS_T* b, int winner) {
    EndOffTheBoard(b, winner);
    given_up = GIVEN_UP_T{winner, b->move_num, b->hash1};
}

void Said() {
    printf("\n%s", info_string);
    fflush(stdout);
    CallRedraw();
}
}  // namespace

void EndOffTheBoard(POS_T* b, int winner) {
    b->winner = winner;
    state.demo_mode = 0;
    StoreShared(state.tamzor, TAMZOR_OFF);
    StoreShared(state.stop_search, 1);
    timers.GameOver();
}

void ResignForPlayer() {
    std::lock_guard<std::recursive_mutex> lock(GameMutex());
    POS_T* b = &state.position;
    const int tamzor = state.demo_mode ? TAMZOR_BOTH : LoadShared(state.tamzor);
    if (const char* why = CannotEnd(b, tamzor)) {
        snprintf(info_string, sizeof info_string, "%s", why);
    } else {
        // against the computer the player's side; between players the mover
        const int side = tamzor == TAMZOR_WHITE ? TAMZOR_BLACK : tamzor == TAMZOR_BLACK ? TAMZOR_WHITE : NextToPlay(b);
        EndGame(b, side == TAMZOR_WHITE ? -1 : 1);
        snprintf(info_string, sizeof info_string, "%s", ResultLine(b));
    }
    Said();
}

void OfferDrawForPlayer() {
    std::lock_guard<std::recursive_mutex> lock(GameMutex());
    POS_T* b = &state.position;
    const int tamzor = state.demo_mode ? TAMZOR_BOTH : LoadShared(state.tamzor);
    if (const char* why = CannotEnd(b, tamzor)) {
        snprintf(info_string, sizeof info_string, "%s", why);
    } else if (tamzor == TAMZOR_OFF) {
        EndGame(b, 2);
        snprintf(info_string, sizeof info_string, "%s", ResultLine(b));
    } else {
        // the computer's answer is its last search of this game's position
        const THINKING_T t = ThinkingNow();
        const ETYPE_T own = tamzor == TAMZOR_WHITE ? t.white_value : -t.white_value;
        if (!t.any || t.book || !ThoughtInGame(t.root_hash)) {
            snprintf(info_string, sizeof info_string, "Tamzor declines the draw: the game has hardly begun");
        } else if (own > -PAWN_SCORE / 2) {
            snprintf(info_string, sizeof info_string, "Tamzor declines the draw: it judges its side %s",
                     PanelScoreText(own).c_str());
        } else {
            EndGame(b, 2);
            snprintf(info_string, sizeof info_string, "Tamzor accepts: %s", ResultLine(b));
        }
    }
    Said();
}
