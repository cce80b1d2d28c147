#pragma once

// Start-up of the symbolic engine. The kernel (engine/core) reaches the classes above it only
// through what is registered here: the node classes it reads object graphs with, and the
// vector and point holders. Call it once at start-up, before any evaluation thread runs;
// calling it again is harmless.
void StartEngine();
