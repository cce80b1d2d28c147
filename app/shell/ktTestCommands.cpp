#include "app/shell/ktTestCommands.h"

namespace file_ktTestCommands
{
ktTestCommands* registeredCommands = nullptr;
} // namespace file_ktTestCommands

void RegisterTestCommands(ktTestCommands* commands)
{
    file_ktTestCommands::registeredCommands = commands;
}

ktTestCommands* GetTestCommands()
{
    return file_ktTestCommands::registeredCommands;
}
