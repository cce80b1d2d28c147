#pragma once

// What every document test program does around its tests once the toolkit runs: starts the
// engine, installs the evaluation's cancel hook, runs the tests and waits for the workers a
// test abandoned. Returns the tests' result.
int RunDocumentTests();
