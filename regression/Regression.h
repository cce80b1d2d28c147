#pragma once

// Start-up of the regression layer: registers the test menu's commands with the frame.
void StartRegression();
