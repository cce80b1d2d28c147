#pragma once

// Apart from the application's header, which declares the application object: a benchmark or
// a tool loads the program's layouts without becoming the program.

class wxXmlResource;

// Loads the layouts: every layout of the resource archive, or the program's layout files of
// the resource folder (and, with testLayouts, the test layouts too). Both through
// ktApp::GetResourcePath, so layouts and the other resources come from the same place. A
// missing or broken archive or file is logged; loading goes on. The resource is told not to
// read its layout files again for changes: they stay as loaded for the program's run.
void LoadProgramLayouts(wxXmlResource& resource, bool testLayouts);
