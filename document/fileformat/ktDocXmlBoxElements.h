#pragma once

// The picture and text boxes in the document text: "picture" and "text".
//
// Each box is made at the start of its element, so that the display-property groups act on it
// directly; its content follows the groups as one CDATA section, and only that section's text
// is taken, never the line breaks and indentation around it, so that a text box's HTML stays
// the same however often it is written and read.
//
// A picture's data is the base64 text of an image file, written only when the writer embeds
// data. Without data the picture takes the store's image under its key, else the image of its
// file, else a blank image of its source size. Paths and sizes come from outside: the store
// reads only a regular file within its size cap, and a blank image beyond the pixel cap of the
// picture loads is not made (the box stays, without an image).

class ktDocXmlParser;

// Registers the "picture" and "text" handlers with the reader.
void RegisterBoxElements(ktDocXmlParser& reader);
