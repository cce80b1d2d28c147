#pragma once

// Marks a call whose machinery is not built yet. It stops the program with a message
// rather than returning a made-up answer.
[[noreturn]] void Unfinished(const char* what);
