#include "ui/testing/view/CountingOutputWindowFactory.h"

#include <wx/panel.h>

namespace
{
class CountedPanel : public wxPanel
{
public:
    CountedPanel(wxWindow* parent, int id, int& destroyed) : wxPanel(parent, id), destroyed_(destroyed) {}
    ~CountedPanel() override { ++destroyed_; }

private:
    int& destroyed_;
};
} // namespace

CountingOutputWindowFactory::CountingOutputWindowFactory()
{
    RegisterOutputWindowFactory(this);
}

CountingOutputWindowFactory::~CountingOutputWindowFactory()
{
    RegisterOutputWindowFactory(nullptr);
}

wxWindow* CountingOutputWindowFactory::CreateOutputWindow(wxWindow* page, int id, std::shared_ptr<ktDoc::ItemLookup>,
                                                          std::shared_ptr<ktDrawView::OutputWindowHandler> given)
{
    ++made;
    handler = std::move(given);
    return new CountedPanel(page, id, destroyed);
}

void CountingOutputWindowFactory::UpdateOnIdle(wxWindow&)
{
    ++idleUpdates;
}

void CountingOutputWindowFactory::RefreshEntry(wxWindow&, const std::weak_ptr<ktItem>&, int)
{
    ++refreshes;
}

void CountingOutputWindowFactory::RelabelItem(wxWindow&, const std::weak_ptr<ktItem>&)
{
    ++relabels;
}

void CountingOutputWindowFactory::SelectResultPage(wxWindow&, const std::weak_ptr<ktItem>& item, int index)
{
    ++pageSelections;
    fronted.emplace_back(item, index);
}
