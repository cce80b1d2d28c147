#pragma once

// Start-up of the output layer. The expression kernel reaches the code generators only through
// the factory registered here (engine/core/CodeGenerator.h), and the engine facade's app-program
// operations reach the app writers registered here (engine/facade/AppProgramWriters.h). Call it
// once at start-up, after StartEngine; calling it again is harmless.
void StartOutput();
