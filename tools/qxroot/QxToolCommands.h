// The subcommands of qxroot. Each adds itself to the application with its options and its action.
#pragma once

#include <CLI/CLI.hpp>

namespace qxtool {

void addUnitsCommand(CLI::App& app);
void addNumberCommand(CLI::App& app);
void addColorCommand(CLI::App& app);
void addTimeCommand(CLI::App& app);
void addTextCommand(CLI::App& app);
// modules load and demo.
void addModulesCommand(CLI::App& app);

}  // namespace qxtool
