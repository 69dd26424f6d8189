// The module's names for the page's scripts, written in by the build
// (make_site.mjs) from the module itself (web_names.cpp), so that they are
// there before the module has loaded: each move's number by its name (up,
// left, right, down and end), as web_move takes it, and the game's words in
// the order the game reads them.
export const Moves = /* the moves */ {};
export const Words = /* the words */ [];
