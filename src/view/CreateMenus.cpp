/*
 * Builds the GLUT right-click menu tree once. Settings menus mark their current value in their
 * labels through SettingLabel, plain menus come from fixed entry tables, and the Game, View, Edit
 * and Main menus hold them as submenus. Each settings menu's id and the value it shows are
 * recorded, so RefreshMenuMarks can later relabel only the menus StaleMarks reports. It does
 * nothing before the menus exist or while a menu is open. A submenu must be created before the
 * menu that adds it, which fixes the order of the calls in CreateMenus.
 */
#include "view.h"
#include "tamzor.h"

// Menu ids returned by glutCreateMenu, kept global so other code can select and change these
// menus.
int TimeControlMenu, ThreadsMenu, PonderMenu;
int MainMenu, GameMenu, CompMenu, DifficultyMenu, TimeLimitMenu, UndoMenu, PiecesMenu, ModeMenu,
    RulesMenu, NotationMenu, SpreadMenu, ViewMenu, ProjMenu, AxesMenu, OpacityMenu, CapturedMenu,
    EditMenu, PieceMenuWhite, PieceMenuBlack;
// Set only at the end of CreateMenus; it guards against building the menus twice and against
// relabelling menus that do not exist yet.
bool menus_ready = false;
int thinking_entry = 0;  // the View menu's "Show thinking", counted from 1

namespace {
// GLUT menu id of each settings menu, indexed by its SET_ constant.
int setting_menu_ids[SETTING_MENUS];
int marks_shown[SETTING_MENUS];  // the value each settings menu marks on screen

// A settings menu, its current value marked; the value is noted as shown.
int SettingsMenu(void (*handler)(int), int which) {
    // glutCreateMenu also makes the new menu current, so the entries added below go into it.
    const int id = glutCreateMenu(handler);
    const SETTING_MENU_T& m = SettingMenu(which);
    const int current = CurrentSetting(which);
    for (int i = 0; i < m.count; i++) {
        char label[32];
        // SettingLabel writes into the 32-byte label and its result is the entry text; the entry's
        // value is what the handler later receives.
        glutAddMenuEntry(SettingLabel(which, i, current, label, sizeof label), m.entries[i].value);
    }
    setting_menu_ids[which] = id;
    // Recorded as the value on screen so StaleMarks can later tell which menus need new labels.
    marks_shown[which] = current;
    return id;
}

// A menu of fixed labels with no mark; it returns the new menu's id.
int PlainMenu(void (*handler)(int), const MENU_ENTRY_T* entries, int n) {
    const int id = glutCreateMenu(handler);
    for (int i = 0; i < n; i++) glutAddMenuEntry(entries[i].label, entries[i].value);
    return id;
}
}  // namespace

void RefreshMenuMarks() {
    // GLUT refuses changes to its menus while one is open.
    if (!menus_ready || menu_in_use) return;
    // One bit per settings menu: bit i set means menu i needs new labels. For example, stale 0b101
    // relabels menus 0 and 2.
    const unsigned stale = StaleMarks(marks_shown);
    if (!stale) return;
    // glutSetMenu below changes the current menu, so the current one is saved here and restored at
    // the end. glutGetMenu gives 0 when no menu is current, hence the check before restoring.
    const int current_menu = glutGetMenu();
    for (int which = 0; which < SETTING_MENUS; which++) {
        if (!(stale & (1u << which))) continue;
        glutSetMenu(setting_menu_ids[which]);
        const SETTING_MENU_T& m = SettingMenu(which);
        for (int i = 0; i < m.count; i++) {
            char label[32];
            // GLUT counts menu entries from 1, so entry i of the table is entry i + 1.
            glutChangeToMenuEntry(i + 1, SettingLabel(which, i, marks_shown[which], label, sizeof label),
                                  m.entries[i].value);
        }
    }
    if (current_menu) glutSetMenu(current_menu);
}

void CreateMenus() {
    // A second call builds nothing again and only asks for a redraw.
    if (menus_ready) {
        glutPostRedisplay();
        return;
    }
    // Runs before any menu is built, so every first label is made from normalised settings.
    NormaliseMenuSettings();
    // The values are plies: "1 move" is 2 and "4 moves" is 8.
    static const MENU_ENTRY_T undo[] = {{"1 ply", 1}, {"1 move", 2}, {"2 moves", 4}, {"4 moves", 8}, {"8 moves", 16}};
    // The value is the board's dimension.
    static const MENU_ENTRY_T mode[] = {{"2D", 2}, {"3D", 3}};
    // Piece values 11 to 16 (white) and 5 to 10 (black) are the same numbers the status line uses
    // to index its "add ... where?" texts.
    static const MENU_ENTRY_T white[] = {{"Pawn", 11}, {"Knight", 12}, {"Bishop", 13}, {"Rook", 14}, {"Queen", 15}, {"King", 16}};
    static const MENU_ENTRY_T black[] = {{"Pawn", 5}, {"Knight", 6}, {"Bishop", 7}, {"Rook", 8}, {"Queen", 9}, {"King", 10}};

    // These submenus are created first because the Game menu below attaches them by id.
    CompMenu = SettingsMenu(DoComputerMenu, SET_COMPUTER);
    DifficultyMenu = SettingsMenu(DoDifficultyMenu, SET_DIFFICULTY);
    TimeLimitMenu = SettingsMenu(DoTimeLimitMenu, SET_TIME_LIMIT);
    UndoMenu = PlainMenu(DoUndoMenu, undo, 5);
    TimeControlMenu = SettingsMenu(DoTimeControlMenu, SET_TIME_CONTROL);
    ThreadsMenu = SettingsMenu(DoThreadsMenu, SET_THREADS);
    PonderMenu = SettingsMenu(DoPonderMenu, SET_PONDER);
    // The game's actions: a new one is a line here and a case in DoGameMenu.
    static const MENU_ENTRY_T game[] = {{"New game", 0},     {"List game", 2},        {"Save game", 5},
                                        {"Restore game", 6}, {"Save game as PGN", 7}, {"Load PGN", 8},
                                        {"Review game", 9}};
    // A settings menu like the others, but its id is kept only locally because nothing else refers
    // to it.
    const int book_menu = SettingsMenu(DoBookMenu, SET_BOOK);
    // Creating the Game menu makes it current, so the submenus and entries that follow are added
    // to it in the order listed.
    GameMenu = glutCreateMenu(DoGameMenu);
    glutAddSubMenu("Tamzor", CompMenu);
    glutAddSubMenu("Level", DifficultyMenu);
    glutAddSubMenu("TimeLimit", TimeLimitMenu);
    glutAddSubMenu("Undo", UndoMenu);
    for (const MENU_ENTRY_T& e : game) glutAddMenuEntry(e.label, e.value);
    glutAddSubMenu("Clock", TimeControlMenu);  // the entries above keep their rows
    glutAddMenuEntry("Hint (I)", 10);
    glutAddSubMenu("Threads", ThreadsMenu);
    glutAddSubMenu("Think on your time", PonderMenu);
    glutAddSubMenu("Opening book", book_menu);
    glutAddMenuEntry("Resign", 11);
    glutAddMenuEntry("Offer draw", 12);
    PiecesMenu = SettingsMenu(DoPiecesMenu, SET_PIECES);
    ModeMenu = PlainMenu(DoModeMenuEntry, mode, 2);
    RulesMenu = SettingsMenu(DoRulesMenu, SET_RULES);
    NotationMenu = SettingsMenu(DoNotationMenu, SET_NOTATION);
    SpreadMenu = SettingsMenu(DoSpreadMenu, SET_SPREAD);
    ProjMenu = SettingsMenu(DoProjMenu, SET_PROJECTION);
    AxesMenu = SettingsMenu(DoAxesMenu, SET_AXES);
    OpacityMenu = SettingsMenu(DoOpacityMenu, SET_OPACITY);
    CapturedMenu = SettingsMenu(DoCapturedMenu, SET_CAPTURED);
    ViewMenu = glutCreateMenu(DoViewMenu);
    glutAddSubMenu("Projection", ProjMenu);
    glutAddSubMenu("Axes", AxesMenu);
    glutAddSubMenu("Opacity", OpacityMenu);
    glutAddSubMenu("Captured", CapturedMenu);
    glutAddMenuEntry("BlackView", 4);
    glutAddMenuEntry("Reset View", 3);
    glutAddMenuEntry("Move list on/off", 5);
    glutAddMenuEntry("Cell names on/off", 6);
    // The label comes from ThinkingMenuLabel so the entry shows the current on/off state.
    glutAddMenuEntry(ThinkingMenuLabel(), 7);
    // The item count right after adding is this entry's 1-based position (9: four submenus and
    // five entries), which is needed to change its label later.
    thinking_entry = glutGet(GLUT_MENU_NUM_ITEMS);
    PieceMenuWhite = PlainMenu(DoPieceMenu, white, 6);
    PieceMenuBlack = PlainMenu(DoPieceMenu, black, 6);
    // Edit entry values 1 to 4 (remove, clear, White's move, Black's move) match the first four
    // edit texts on the status line.
    EditMenu = glutCreateMenu(DoEditMenu);
    glutAddSubMenu("Add white ...", PieceMenuWhite);
    glutAddSubMenu("Add black ...", PieceMenuBlack);
    glutAddMenuEntry("Remove piece", 1);
    glutAddMenuEntry("White's move", 3);
    glutAddMenuEntry("Black's move", 4);
    glutAddMenuEntry("Clear board", 2);
    // The Main menu is created last because every menu it adds as a submenu must already exist.
    MainMenu = glutCreateMenu(DoMainMenu);
    glutAddSubMenu("Game", GameMenu);
    glutAddSubMenu("Pieces", PiecesMenu);
    glutAddSubMenu("Mode", ModeMenu);
    glutAddSubMenu("Rules", RulesMenu);
    glutAddSubMenu("Notation", NotationMenu);
    glutAddSubMenu("Spread", SpreadMenu);
    glutAddSubMenu("View", ViewMenu);
    glutAddSubMenu("Edit", EditMenu);
    glutAddMenuEntry("Quit", 3);
    // glutAttachMenu attaches the current menu, which is MainMenu here, to the right mouse button.
    glutAttachMenu(GLUT_RIGHT_BUTTON);
    // Set only after every menu is built, so RefreshMenuMarks never touches a partly built tree.
    menus_ready = true;
}
