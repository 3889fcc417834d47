/*
 * Two-press confirmation for keys and menu entries that would end a game in progress. The first
 * press of such a key arms it, puts its question on the info line and returns false; a second
 * press of the same key returns true so the caller acts. The armed key, its question and the tick
 * it was armed at are shared by all the functions here. ForgetStaleConfirm is meant to be called
 * with the current tick so that an unanswered question lapses after CONFIRM_MS. ConfirmMenuAction
 * turns a menu action into its question.
 */
#include <cstdio>
#include <cstring>

#include "viewlogic.h"
#include "tamzor.h"
#include "shell/shell.h"

namespace {
int armed = 0;           // the key whose first press was taken, 0 for none
char question[64] = "";  // its question, to take it off the info line again
uint64_t armed_at = 0;   // when, in milliseconds of TickCount
}  // namespace

bool ConfirmKey(int key, const char* text, bool at_risk) {
    // A second press of the armed key, or any key when nothing is at risk, acts at once and clears
    // the arming.
    if (armed == key || !at_risk) {
        ForgetConfirm();
        return true;
    }
    // Pressing a different risky key drops the earlier question before this one is armed.
    ForgetConfirm();
    armed = key;
    armed_at = TickCount();
    snprintf(question, sizeof question, "%s", text);
    // The question is kept in two places: question, so ForgetConfirm can later tell whether
    // info_string still shows it.
    snprintf(info_string, sizeof info_string, "%s", text);
    return false;
}

void ForgetConfirm() {
    // info_string is cleared only while it still shows this question, so a message put there since
    // is not wiped.
    if (armed && strcmp(info_string, question) == 0) info_string[0] = 0;
    armed = 0;
    question[0] = 0;
}

bool ForgetStaleConfirm(uint64_t now) {
    // Example: armed at tick 1000 stays armed while now is below 1000 + CONFIRM_MS, and is
    // forgotten on the first call at or after that tick.
    if (!armed || now < armed_at + CONFIRM_MS) return false;
    ForgetConfirm();
    return true;
}

// The action value doubles as the key passed to ConfirmKey, so repeating the same menu entry is
// what confirms it.
bool ConfirmMenuAction(int action, bool at_risk) {
    const char* question;
    switch (action) {
        case CONFIRM_NEW_GAME: question = "New game again: a new game in place of this one"; break;
        case CONFIRM_RESTORE: question = "Restore again: the saved game in place of this one"; break;
        case CONFIRM_LOAD_PGN: question = "Load PGN again: its game in place of this one"; break;
        case CONFIRM_QUIT: question = "Quit again to quit; S saves the game first"; break;
        case CONFIRM_MODE_2D: question = "2D again: a new 2D game in place of this one"; break;
        case CONFIRM_MODE_3D: question = "3D again: a new 3D game in place of this one"; break;
        case CONFIRM_CLEAR_BOARD: question = "Clear board again: the game on it is dropped"; break;
        case CONFIRM_RESIGN: question = "Resign again to give the game up"; break;
        case CONFIRM_DRAW: question = "Offer draw again: the game ends drawn"; break;
        // Actions with no question here act on the first selection.
        default: return true;
    }
    return ConfirmKey(action, question, at_risk);
}
