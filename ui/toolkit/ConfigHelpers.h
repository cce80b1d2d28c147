#pragma once

// The one road to the program's settings. GetConfig hands out the installed configuration,
// SetConfig installs one (and makes it the toolkit's global one too); the helpers store a
// colour or a font under a key. The installed configuration belongs to whoever installed it
// (the application deletes its own at shut-down); callers never keep the pointer.
//
// Stored formats, kept for existing settings files: a colour is one integer 0xRRGGBB (alpha
// is not stored); a font is seven entries, the key followed by ".PointSize", ".Family",
// ".Style", ".Weight", ".Underlined", ".FaceName" and ".Encoding", holding the toolkit's own
// codes. Reading stops at the first entry that is missing or that holds a value the toolkit
// would refuse (settings files are edited by hand), so callers set defaults first and read
// over them. Main thread only.

#include <wx/string.h>

class wxColour;
class wxConfigBase;
class wxFont;

// The installed configuration. With create true and nothing installed, a new wxConfigEx
// under the running application's names is made and installed; null when the toolkit
// cannot supply a configuration at all.
wxConfigBase* GetConfig(bool create);
// Installs the configuration (may be null), also as the toolkit's global one, and returns
// the previous one without deleting or flushing it.
wxConfigBase* SetConfig(wxConfigBase* config);

// Every helper answers false at once for a null configuration.
// False at once for a null colour; false, leaving the colour alone, when the entry is
// missing or not an integer. Only the low 24 bits count; alpha becomes 255.
bool ReadColourSetting(wxConfigBase* config, const wxString& key, wxColour* colour);
bool WriteColourSetting(wxConfigBase* config, const wxString& key, const wxColour& colour);
// Applies point size, family, style, weight, face name, underline and encoding in this order
// as each is read; false at the first missing or unusable entry, keeping what was applied. A
// face name this system has no font for is passed over: the family's face stays.
bool ReadFontSetting(wxConfigBase* config, const wxString& key, wxFont* font);
// Writes the seven entries; false at the first write that fails.
bool WriteFontSetting(wxConfigBase* config, const wxString& key, const wxFont& font);
