#pragma once

// Start-up of the export layer: the dialogs the view's commands reach only through the seams
// the view declares are registered here. Call it once at start-up, beside StartOutput;
// calling it again is harmless.
void StartExport();
