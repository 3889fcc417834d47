#include "shell/clock.h"
#include "viewlogic.h"
#include "tamzor.h"
#include "position/position.h"

const char* ResultLine(POS_T* b) {
    if (!b->winner) return nullptr;
    if (const char* line = TimeLossLine(b)) return line;
    // The rules tell how the position ended; a result they do not see there
    // was given up (the player resigned, or the computer did) or agreed.
    const char *text = nullptr, *line = nullptr;
    if (JudgeReached(b, "", &text, &line) == b->winner && line) return line;
    return b->winner == 1 ? "1-0 Black resigns" : b->winner == -1 ? "0-1 White resigns" : "1/2-1/2 drawn by agreement";
}
