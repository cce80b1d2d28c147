#pragma once

// The settings of the HTML expression page exported from a document. The document holds one
// by value and saves it with the figure; the export and the document file give it its fields.
struct ktHtmlSettings
{
};
