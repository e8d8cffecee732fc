// The command line of qxroot: every subcommand and option is defined here, once, and parsed here.
#pragma once

namespace qxtool {

// Parses the arguments and runs the subcommand. Returns the exit status of help, version and usage
// errors (printed here, with a hint to the help); the subcommand's own failures propagate.
int runCommandLine(int argc, char** pArgv);

}  // namespace qxtool
