// The `play` command's options on the command line (docs/cli.md).
#pragma once

#include <CLI/CLI.hpp>

#include "app/runner.h"

namespace bw {

CLI::App* add_play_command(CLI::App& cli, PlayOptions& options);

}  // namespace bw
