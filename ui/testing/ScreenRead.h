#pragma once

// Reading back what the tests' X server shows, for the tests and benchmarks of any test main.

class wxImage;
class wxRect;

// What the screen shows in the rectangle (screen coordinates), read from the X server at the
// moment of the call; a part off the screen is black. Not through the toolkit's screen DC: its
// drawing library keeps the first picture of the screen it read in a process and hands that
// out again, so a window shown or painted after that first read would never show in it. An
// image that is not Ok when the toolkit runs on no X server or the read fails.
wxImage ReadScreen(const wxRect& rect);
