#pragma once

// The user's style sheet: one default display-property record per display kind (37), which
// every record's getters fall back to. The application builds the table with fixed start-up
// values, overlays the user's saved defaults from the configuration before any document
// exists, and writes the table back at shut-down; in between only the default-table setters
// and ktDisplayProperties::StoreAsDefaults change it. Main thread only.
//
// Configuration: one group per kind, "/DP_00" to "/DP_36", of plain integer and boolean
// entries, colours as one integer 0xRRGGBB and fonts as groups of seven entries
// (ui/toolkit/ConfigHelpers.h). The settings file is edited by hand: an entry of the wrong
// type, a value the setter refuses or an incomplete font group is ignored and leaves the
// start-up value. Axis units, the visibility condition and the permanent flag are not kept.
//
// While the table exists the evaluation reads its display-kind-16 values (intermediate
// complexity, angle mode) through the hook of document/evaluation/ktEvaluationDefaults.h.

#include "document/display/ktPropertyMask.h"

class ktDisplayProperties;

// The kind's default record; null while the table does not exist or outside 0 to 36.
ktDisplayProperties* GetDefaultDisplayProperties(ktDisplayKind kind);

// Creates the table of 37 empty records unless it exists.
void AllocateDefaultDisplayProperties();
// Allocates the table if needed and fills it with the start-up values.
void InitDefaultDisplayProperties();
// Allocates the table if needed and overlays every record with the configuration's entries.
void LoadDefaultDisplayProperties();
// Writes every record to the configuration when the table exists.
void SaveDefaultDisplayProperties();
// Writes every record and has the configuration write its store at once, so that a default
// the user changed outlives an abnormal end of the program, not only a clean exit.
void StoreDefaultDisplayProperties();
// Destroys the table.
void FreeDefaultDisplayProperties();

// The angle mode (0 radians, 1 degrees) that a record holding nothing reports for kind 16.
int GetDefaultAngleMode();
// The program's default angle mode: kind 16's default record, the one store that
// GetDefaultAngleMode reads. Nothing happens while the table does not exist.
void SetDefaultAngleMode(int mode);
