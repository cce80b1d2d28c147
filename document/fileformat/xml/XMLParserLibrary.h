#pragma once

// The XML parser library must be initialised once per process before any of its parsers is
// made. Every reader of this layer that makes a parser calls this first (the SAX layer's
// constructor, the DOM reader's first parse and its installation), so neither the program nor a test main has to
// remember to; it is safe to call from any thread, any number of times. The library is never
// terminated: parsers may live in static objects until the process ends.
void StartXMLParserLibrary();
