/*
 * Hands the command line to runApp and returns its result.
 */
#include "game/App.h"

int main(int argc, char** argv) { return game::runApp(argc, argv); }
