#pragma once
// The command line and the start of the game, windowed or headless.
namespace game {
int runApp(int argc, char** argv);
}
