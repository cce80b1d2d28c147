#pragma once

// Apart from the application's header, which declares the application object: a benchmark or
// a test registers the program's templates without becoming the program.

class wxClassInfo;
class wxDocManagerEx;

// The four document templates, in this order: the plain-XML one (only with xmlDocuments),
// the document one, the hidden workbook one (which a ".plb" path opened silently finds) and
// the workbook one the file dialogs list. Their documents are of the class given (a ktDoc or
// derived from it; ktDoc when none is), their views drawing views.
void RegisterDocumentTemplates(wxDocManagerEx& manager, bool xmlDocuments, wxClassInfo* documentClass = nullptr);
