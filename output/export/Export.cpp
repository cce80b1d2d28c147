#include "output/export/Export.h"

#include "output/export/ktDataObjectFactory.h"
#include "output/export/ktHtmlExportDialog.h"
#include "output/export/ktImageExportDialog.h"
#include "ui/toolkit/wxEnhMetaFileDC.h"
#include "ui/view/ktClipboardServices.h"

#include <wx/dataobj.h>

namespace file_Export
{
// The factory as the view's text and picture sources.
class FactoryClipboardSources : public ktCopyTextSource, public ktFormulaPictureSource
{
public:
    wxString MakeText(ktDoc& document, int format) override
    {
        return ktDataObjectFactory::CreateExpressionText(document, format);
    }
    std::unique_ptr<wxDataObjectSimple> MakeBitmap(ktDoc& document) override
    {
        return ktDataObjectFactory::CreateSelectionBitmapDataObject(document);
    }
    std::unique_ptr<wxDataObjectSimple> MakeMetafile(ktDoc& document) override
    {
        return ktDataObjectFactory::CreateSelectionMetafileDataObject(document);
    }
};
} // namespace file_Export

void StartExport()
{
    static file_Export::FactoryClipboardSources sources;
    RegisterCopyTextSource(&sources);
    RegisterFormulaPictureSource(&sources);
    RegisterImageExportDialog();
    RegisterHtmlPageExport();
}
