#include "app/SystemCommands.h"

#include "app/RenderTileCommand.h"

void SystemCommands::registerAll() { RenderTileCommand::registerCommand(); }
