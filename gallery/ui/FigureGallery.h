#pragma once

// Start-up of the figure gallery: the figure browser registered with the draw view's import and
// browse commands and with the frame's import from the online figure service.
void StartFigureGallery();
// Gives both registrations up (tests).
void StopFigureGallery();
