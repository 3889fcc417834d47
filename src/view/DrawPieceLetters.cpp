#include <cmath>

#include "view.h"
#include "tamzor.h"
#include "board/board.h"

namespace {
// Heights of the pieces' tops, pawn .. king, a little above the models.
const float tops[7] = {0, 0.8f, 1.07f, 1.15f, 0.92f, 1.38f, 1.55f};
}  // namespace

// Seen from above every piece is a round top: each gets its letter there
// (dark on White's, light on Black's). A piece under another one (a main
// level's cell below an attack board) would be hidden: its letter goes,
// smaller and never hidden, in its cell's corner.
void DrawPieceLetters() {
    const double r = M_PI / 180;
    if (std::cos(state.xang * r) * std::cos(state.yang * r) < 0.85) return;  // not looking down
    POS_T* b = &state.position;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    void* font = GLUT_BITMAP_HELVETICA_18;
    P3D_T at[64];
    for (int sq = 0; sq < 64; sq++)
        if (b->board[sq]) GetCoords(b, XPOS(sq), YPOS(sq), &at[sq]);
    for (int sq = 0; sq < 64; sq++) {
        const int piece = b->board[sq];
        if (!piece) continue;
        const int kind = piece < 0 ? -piece : piece;
        const P3D_T& c = at[sq];
        bool covered = false;
        for (int over = 0; over < 64 && !covered; over++)
            covered = over != sq && b->board[over] && std::fabs(at[over].x - c.x) < 0.5f &&
                      std::fabs(at[over].y - c.y) < 0.5f && at[over].z > c.z;
        if (piece > 0) glColor3f(covered ? 0.95f : 0.2f, covered ? 0.9f : 0.12f, covered ? 0.6f : 0.05f);
        else glColor3f(covered ? 0.55f : 1, covered ? 0.6f : 1, 1);
        void* f = covered ? GLUT_BITMAP_HELVETICA_12 : font;
        const char letter = "?PNBRQK"[kind];
        if (covered) {
            glDisable(GL_DEPTH_TEST);
            glRasterPos3f(c.x + 0.84f, c.y + 0.12f, c.z + tops[kind]);
        } else {
            glRasterPos3f(c.x + 0.5f, c.y + 0.5f, c.z + tops[kind]);
        }
        glBitmap(0, 0, 0, 0, -glutBitmapWidth(f, letter) / 2.0f, covered ? -4 : -6, nullptr);
        glutBitmapCharacter(f, letter);
        if (covered) glEnable(GL_DEPTH_TEST);
    }
    glPopAttrib();
}
