#pragma once

// Start-up of the export layer: the drawing view's copy and copy-as commands get their
// expression texts and formula pictures from the data-object factory, and the dialogs the view's
// commands reach only through the seams the view declares are registered, all through the
// services the view declares (ui/view/ktClipboardServices.h and its dialog seams). Call it once
// at start-up, after StartEngine and StartOutput (the function texts come from the code
// generators); calling it again is harmless.
void StartExport();
