#pragma once

#include <wx/string.h>

// A newly generated random (version 4) GUID as 36 characters: lower-case hexadecimal digits
// with hyphens after the 8th, 12th, 16th and 20th digit, without braces.
wxString NewGuidString();
