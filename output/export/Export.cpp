#include "output/export/Export.h"

#include "output/export/ktImageExportDialog.h"

void StartExport()
{
    RegisterImageExportDialog();
}
