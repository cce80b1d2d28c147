#pragma once

// The settings of the interactive app exported from a document. The document holds one by
// value and saves it with the figure; the app export and the document file give it its
// fields.
struct ktAppletSettings
{
};
