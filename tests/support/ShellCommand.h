// Running outside programs from tests (xmllint, poppler-utils, rsvg-convert ...).
#pragma once

#include <string>

// Runs a shell command, stdout and stderr into output; answers its exit status (-1 when it
// could not be started).
int RunCommand(const std::string& command, std::string& output);
// Whether the shell finds the program.
bool HaveProgram(const char* name);
