#include "app/shell/ktApp.h"

// The toolkit's entry point checks its build options against ours before it creates the app.
wxIMPLEMENT_APP(ktApp);
