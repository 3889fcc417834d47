#include <cstdio>

#include "viewlogic.h"
#include "tamzor.h"
#include "position/position.h"
#include "search/search.h"

// L and Game > List game: the moves go to the terminal, and the info line
// says so, since a program started from a desktop menu has none to see.
void ListGameForPlayer(bool unused) {
    std::lock_guard<std::recursive_mutex> lock(GameMutex());
    ListGame(unused);
    snprintf(info_string, sizeof info_string, "%s",
             panel_on ? "the moves went to the terminal too" : "the moves went to the terminal; M lists them here");
}
