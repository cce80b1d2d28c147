#pragma once

// Start-up of the export layer: the drawing view's copy and copy-as commands get their
// expression texts and formula pictures from the data-object factory through the services it
// declares (ui/view/ktClipboardServices.h). Call it once at start-up, after StartEngine and
// StartOutput (the function texts come from the code generators); calling it again is
// harmless.
void StartExport();
