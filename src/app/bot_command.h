// The `bot` subcommand's options on the command line.
#pragma once

#include <CLI/CLI.hpp>

#include "app/bot.h"

namespace bw {

CLI::App* add_bot_command(CLI::App& cli, BotOptions& options);

}  // namespace bw
