#include <cstdio>
#include <string>

#include "viewlogic.h"
#include "tamzor.h"
#include "position/position.h"
#include "search/search.h"
#include "search/thinking.h"
#include "shell/shell.h"

namespace {
// The game ends drawn by agreement, kept as a resignation is.
void AgreeDraw(POS_T* b) {
    b->winner = 2;
    given_up = GIVEN_UP_T{b->winner, b->move_num, b->hash1};
    state.demo_mode = 0;
    StoreShared(state.tamzor, TAMZOR_OFF);
    StoreShared(state.stop_search, 1);
    timers.GameOver();
}
}  // namespace

// Game > Offer draw. The computer agrees when its last search found its side
// half a pawn or more worse; two players at the board agree by the offer.
void OfferDrawForPlayer() {
    std::lock_guard<std::recursive_mutex> lock(GameMutex());
    POS_T* b = &state.position;
    const int tamzor = state.demo_mode ? TAMZOR_BOTH : LoadShared(state.tamzor);
    if (b->winner) {
        snprintf(info_string, sizeof info_string, "the game is over already");
    } else if (replay != -1) {
        snprintf(info_string, sizeof info_string, "no draw offers while you look back: End returns to the game");
    } else if (tamzor == TAMZOR_BOTH) {
        snprintf(info_string, sizeof info_string, "the computer plays both sides: F10 stops it first");
    } else if (tamzor == TAMZOR_OFF) {
        AgreeDraw(b);
        snprintf(info_string, sizeof info_string, "%s", ResultLine(b));
    } else {
        const THINKING_T t = ThinkingNow();
        const ETYPE_T own = tamzor == TAMZOR_WHITE ? t.white_value : -t.white_value;
        if (!t.any || t.book || !ThoughtInGame(t.root_hash)) {
            snprintf(info_string, sizeof info_string, "Tamzor declines the draw: the game has hardly begun");
        } else if (own > -PAWN_SCORE / 2) {
            snprintf(info_string, sizeof info_string, "Tamzor declines the draw: it judges its side %s",
                     PanelScoreText(own).c_str());
        } else {
            AgreeDraw(b);
            snprintf(info_string, sizeof info_string, "Tamzor accepts: %s", ResultLine(b));
        }
    }
    printf("\n%s", info_string);
    fflush(stdout);
    CallRedraw();
}
