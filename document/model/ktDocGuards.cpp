#include "document/model/ktDocGuards.h"

#include "document/model/ktDoc.h"

ktDocEditGuard::ktDocEditGuard(ktDoc* document, const wxString& name) : document_(document)
{
    if (document_)
        document_->BeginEdit(name);
}

ktDocEditGuard::~ktDocEditGuard()
{
    if (document_)
        document_->EndEdit(unchanged);
}

void ktDocEditGuard::MarkRollback()
{
    if (document_)
        document_->MarkRollback();
}

ktDocUpdateGuard::ktDocUpdateGuard(ktDoc* document) : document_(document)
{
    if (document_)
        document_->BeginUpdate();
}

ktDocUpdateGuard::~ktDocUpdateGuard()
{
    if (document_)
        document_->EndUpdate();
}

ktDocReadGuard::ktDocReadGuard(ktDoc* document) : document_(document)
{
    if (document_)
        document_->BeginRead();
}

ktDocReadGuard::~ktDocReadGuard()
{
    if (document_)
        document_->EndRead();
}
