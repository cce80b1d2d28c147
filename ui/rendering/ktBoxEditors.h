#pragma once

// The editors that activating a box opens: the plot window (ktPlotEditDialog), the table
// window (ktTableEditDialog) and the rich-text editor of a text box (ktTextEditor). Each is a
// modal dialog made with what its caller hands it and run through RunModal (the dialog seam,
// ui/toolkit/ModalDialogs.h); afterwards the caller reads back what it edited. Shown for real,
// the text editor is a rich-text field over the box's content (Ctrl+Enter is OK) and the plot
// and table editors ask for the box's title; the controls are made for each showing. Tests
// answer them through a registered modal runner, which may change what they hold as a user
// would.
//
// Each works on what it was given and nothing else: the box editors are handed copies, so a
// cancelled edit leaves the box as it was. Main thread only.

#include "document/items/ktVisualOutputData.h"

#include <wx/dialog.h>
#include <wx/richtext/richtextbuffer.h>

#include <memory>

class ktDoc;

// The caption of a plot's window: its title, or "Plot of " and each plotted result as
// "<result> vs <variable>", separated by ", ", when the title is empty.
wxString PlotCaption(const ktPlotData& plot);
// The caption of a table's window: its title, or "Table" when the title is empty.
wxString TableCaption(const ktTableData& table);

class ktPlotEditDialog : public wxDialog
{
public:
    // range: the part of the plane shown, in plot units; plotSize: the plot's pixel size in
    // its box.
    ktPlotEditDialog(ktDoc* document, std::shared_ptr<ktPlotData> plot, const wxRealRect& range,
                     const wxSize& plotSize, wxWindowID id, const wxString& caption, const wxPoint& position,
                     const wxSize& size, long style, const wxString& name);

    int ShowModal() override;

    // The plot as edited: the one handed in.
    const std::shared_ptr<ktPlotData>& GetPlot() const { return plot_; }
    const wxRealRect& GetRange() const { return range_; }
    const wxSize& GetPlotSize() const { return plotSize_; }
    ktDoc* GetDocument() const { return document_; }

private:
    ktDoc* document_;
    std::shared_ptr<ktPlotData> plot_;
    wxRealRect range_;
    wxSize plotSize_;
};

class ktTableEditDialog : public wxDialog
{
public:
    ktTableEditDialog(ktDoc* document, wxWindow* parent, std::shared_ptr<ktTableData> data, wxWindowID id,
                      const wxString& title, const wxPoint& position, const wxSize& size, long style,
                      const wxString& name);

    int ShowModal() override;

    // The table as edited: the one handed in.
    const std::shared_ptr<ktTableData>& GetData() const { return data_; }
    ktDoc* GetDocument() const { return document_; }

private:
    ktDoc* document_;
    std::shared_ptr<ktTableData> data_;
};

class ktTextEditor : public wxDialog
{
public:
    // viewRect: the box in view units; pixelRect: the box's pixels at zoom factor 1.
    ktTextEditor(wxWindow* parent, wxWindowID id, const wxRealRect& viewRect, const wxRect& pixelRect,
                 const wxString& title, const wxPoint& position, const wxSize& size, long style,
                 const wxString& name);

    int ShowModal() override;

    // The rich-text XML of a text box, read with the style as basic style; false, the content
    // emptied, when it does not read.
    bool SetContent(const wxString& xml, const wxRichTextAttr& basicStyle);
    // The content as HTML, as a text box takes it (ktText::SetHTML).
    wxString GetHTML();
    // What the editor holds, for a runner to edit as the user would.
    wxRichTextBuffer& GetBuffer() { return buffer_; }
    const wxRealRect& GetViewRect() const { return viewRect_; }
    const wxRect& GetPixelRect() const { return pixelRect_; }

private:
    wxRealRect viewRect_;
    wxRect pixelRect_;
    wxRichTextBuffer buffer_;
};
