#pragma once
// The program: parses the command line, prepares the data folder and the log, builds the engine
// and runs the main loop (headless or in the window). Returns the process exit status.

namespace engine {

int RunApp(int argc, char** argv);

}  // namespace engine
