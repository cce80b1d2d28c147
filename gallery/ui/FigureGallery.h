#pragma once

// Start-up of the figure gallery: the figure browser and the save dialog registered with the draw
// view's import, browse and save commands, and the browser with the frame's import from the
// online figure service.
void StartFigureGallery();
// Gives both registrations up (tests).
void StopFigureGallery();
