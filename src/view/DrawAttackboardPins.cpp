/*
 * Draws yellow balls on the free pins that a chosen attack board may move to, and single markers
 * on individual pins. A table gives each starting pin its candidate pins in three lists: forward,
 * backward, and always, which covers moves across to the other side. The direction d from
 * BoardCanMove selects which lists apply. AddABPin keeps only unoccupied pins, as bits numbered in
 * attack_pins order. Each kept pin is then tried as a real board move and dropped if RefusalReason
 * objects. In GL_SELECT mode each ball carries the pick names PIN_PICK_NAME and its pin, so a
 * click can identify it.
 */
#include "view.h"
#include "tamzor.h"
#include "board/board.h"
#include "movegen/movegen.h"

namespace {
// Marker bits in the order QL1, QL3, QL5, QL2, QL4, QL6, KL1, KL3, KL5, KL2, KL4, KL6.
const ABWHERE_E attack_pins[12] = {ABW_QL1, ABW_QL3, ABW_QL5, ABW_QL2, ABW_QL4, ABW_QL6,
                                   ABW_KL1, ABW_KL3, ABW_KL5, ABW_KL2, ABW_KL4, ABW_KL6};
// One row for each pin: the pins a board standing on `from` may reach, grouped by the direction of
// the move.
struct CANDIDATES_T {
    ABWHERE_E from;
    ABWHERE_E forward[3], backward[3], always[2];
};
// N is zero, and unused slots in the lists are N, so the tests on the entries in
// DrawAttackboardPins skip them.
constexpr ABWHERE_E N = (ABWHERE_E)0;
const CANDIDATES_T candidates[12] = {
    {ABW_QL1, {ABW_QL2, ABW_QL3, N}, {N, N, N}, {ABW_KL1, N}},
    {ABW_QL2, {ABW_QL4, N, N}, {ABW_QL1, ABW_QL3, N}, {ABW_KL2, ABW_KL5}},
    {ABW_QL3, {ABW_QL2, ABW_QL4, ABW_QL5}, {ABW_QL1, N, N}, {ABW_KL3, N}},
    {ABW_QL4, {ABW_QL6, N, N}, {ABW_QL2, ABW_QL3, ABW_QL5}, {ABW_KL4, N}},
    {ABW_QL5, {ABW_QL4, ABW_QL6, N}, {ABW_QL3, N, N}, {ABW_KL2, ABW_KL5}},
    {ABW_QL6, {N, N, N}, {ABW_QL4, ABW_QL5, N}, {ABW_KL6, N}},
    {ABW_KL1, {ABW_KL2, ABW_KL3, N}, {N, N, N}, {ABW_QL1, N}},
    {ABW_KL2, {ABW_KL4, N, N}, {ABW_KL1, ABW_KL3, N}, {ABW_QL2, ABW_QL5}},
    {ABW_KL3, {ABW_KL2, ABW_KL4, ABW_KL5}, {ABW_KL1, N, N}, {ABW_QL3, N}},
    {ABW_KL4, {ABW_KL6, N, N}, {ABW_KL2, ABW_KL3, ABW_KL5}, {ABW_QL4, N}},
    {ABW_KL5, {ABW_KL4, ABW_KL6, N}, {ABW_KL3, N, N}, {ABW_QL2, ABW_QL5}},
    {ABW_KL6, {N, N, N}, {ABW_KL4, ABW_KL5, N}, {ABW_QL6, N}}};
}  // namespace

// Gives the bit of pin in attack_pins order, or 0 if a board already stands there or the pin is
// not listed. For example, a free ABW_QL2 (index 3) gives 1u << 3.
unsigned int AddABPin(unsigned int pin) {
    if (IsAttackBoardThere(&state.position, pin) != NO_SQUARE) return 0;
    for (int i = 0; i < 12; i++)
        if ((unsigned)attack_pins[i] == pin) return 1u << i;
    return 0;
}

void DrawAttackboardPins(unsigned int ab) {
    POS_T* b = &state.position;
    // The pin the board stands on now; only the table row for that pin is used.
    const SQ_T pin = WhereIsAttackBoard(b, (int)ab);
    int d = 0;
    // Nothing is drawn when BoardCanMove refuses; otherwise d gives the direction the board may
    // move.
    if (!BoardCanMove(b, (int)ab, &d)) return;
    const int rules = LoadShared(state.rules);
    // d >= 0 allows forward moves and d <= 0 allows backward ones, so d == 0 allows both. Under
    // TDCL, d = -2 also allows forward moves and d = 2 also allows backward ones, while d = -1 and
    // d = 1 still allow one direction only.
    const bool f = d >= 0 || (rules == RULES_TDCL && d < -1);
    const bool back = d <= 0 || (rules == RULES_TDCL && d > 1);
    unsigned int mask = 0;
    for (const CANDIDATES_T& c : candidates) {
        // The loop visits all 12 rows but uses only the row for the current pin.
        if ((SQ_T)c.from != pin) continue;
        for (int i = 0; i < 3; i++) {
            if (f && c.forward[i]) mask |= AddABPin(c.forward[i]);
            if (back && c.backward[i]) mask |= AddABPin(c.backward[i]);
        }
        for (int i = 0; i < 2; i++)
            if (c.always[i]) mask |= AddABPin(c.always[i]);
    }
    // a ball only where the rules let the board go now (its king not left
    // in check, say), as a chosen piece marks its cells
    for (int i = 0; i < 12; i++) {
        if (!(mask & (1u << i))) continue;
        MOVE_T move;
        BuildBoardMove(b, (int)ab, (SQ_T)attack_pins[i], &move);
        // The move is built exactly as a click on that pin would build it, so a ball appears only
        // where the move would be accepted.
        if (RefusalReason(b, &move, nullptr, 0)) mask &= ~(1u << i);
    }
    GLint render_mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &render_mode);
    const bool select = render_mode == GL_SELECT;
    // The cell loop's name (the file of the board's corner cell), put back after the markers.
    const GLuint outer_name = (ab - 100) >> 3;
    if (select) {
        GLint depth = 0;
        glGetIntegerv(GL_NAME_STACK_DEPTH, &depth);
        // glLoadName needs a non-empty name stack, so in select mode with an empty stack nothing
        // is drawn.
        if (depth < 1) return;
    }
    GLUquadric* q = gluNewQuadric();
    // The colour set here is restored by glPopAttrib at the end.
    glPushAttrib(GL_CURRENT_BIT);
    SetColor(color_yellow);
    // A ball on the pin's corner, some 20 pixels across at the usual zoom,
    // and picked a good deal wider.
    const double radius = select ? 0.45 : 0.28;
    for (int i = 0; i < 12; i++) {
        if (!(mask & (1u << i))) continue;
        P3D_T c;
        GetCoords(b, XPOS(attack_pins[i]), YPOS(attack_pins[i]), &c);
        // Balls for KL pins (indices 6 to 11) move one cell in x, and balls for pins 2, 4 and 6 (i
        // % 6 >= 3) one cell in y, so each sits on its pin's corner. For example, i = 9 (KL2)
        // gives dx = 1 and dy = 1.
        const float dx = i >= 6 ? 1.0f : 0.0f, dy = (i % 6) >= 3 ? 1.0f : 0.0f;
        glPushMatrix();
        glTranslatef(c.x + dx, c.y + dy, c.z + 0.28f);
        // The pin that Tab has stepped to is drawn white instead of yellow.
        const bool stepped_here = stepped.target == (SQ_T)attack_pins[i] && stepped.kind == PICK_HIT_T::PIN;
        SetColor(stepped_here ? color_white : color_yellow);
        if (select) {
            glLoadName(PIN_PICK_NAME);
            // A hit reports two names, PIN_PICK_NAME and then the pin; the pin is popped after the
            // ball so the names do not pile up on the stack.
            glPushName((GLuint)attack_pins[i]);
        }
        gluSphere(q, radius, 14, 10);
        if (select) glPopName();
        glPopMatrix();
    }
    // Puts the surrounding cell loop's name back, so cells drawn after the markers are picked
    // under the right name.
    if (select) glLoadName(outer_name);
    glPopAttrib();
    gluDeleteQuadric(q);
}

// Draws one ball in the given colour on a pin's corner. It is slightly larger than a candidate
// ball and carries no pick name. It draws nothing for a pin that is not in attack_pins, and it
// does not check whether the pin is occupied.
void DrawPinMarker(unsigned int pin, const COLOR_T& color) {
    for (int i = 0; i < 12; i++) {
        if ((unsigned)attack_pins[i] != pin) continue;
        P3D_T c;
        GetCoords(&state.position, XPOS(attack_pins[i]), YPOS(attack_pins[i]), &c);
        // The same corner offset as for the candidate balls, so a marker lands where a candidate
        // ball would be.
        const float dx = i >= 6 ? 1.0f : 0.0f, dy = (i % 6) >= 3 ? 1.0f : 0.0f;
        GLUquadric* q = gluNewQuadric();
        glPushAttrib(GL_CURRENT_BIT);
        SetColor(color);
        glPushMatrix();
        glTranslatef(c.x + dx, c.y + dy, c.z + 0.28f);
        gluSphere(q, 0.32, 14, 10);
        glPopMatrix();
        glPopAttrib();
        gluDeleteQuadric(q);
    }
}
