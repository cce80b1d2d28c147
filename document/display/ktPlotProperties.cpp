#include "document/display/ktPlotProperties.h"

const wxFont& DefaultDisplayFont()
{
    // Never freed: records built by static objects may still copy it while the program ends.
    static const wxFont* font =
        new wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, wxString());
    return *font;
}

namespace
{
// One shared black, so that building a record allocates no colour of its own.
const wxColour& BlackInktPlotProperties()
{
    static const wxColour* black = new wxColour(0, 0, 0);
    return *black;
}

// Two unset fonts are the same; the toolkit's comparison of fonts without data is not asked.
bool SameTitleFont(const wxFont& a, const wxFont& b)
{
    if (!a.IsOk() || !b.IsOk())
        return a.IsOk() == b.IsOk();
    return a == b;
}
} // namespace

ktPlotProperties::ktPlotProperties()
    : axesColour(BlackInktPlotProperties()), axesTextColour(BlackInktPlotProperties()), axesFont(DefaultDisplayFont()),
      titleColour(BlackInktPlotProperties())
{
    for (ktPlotLayer& layer : layers_)
        layer.colour = BlackInktPlotProperties();
}

int ktPlotProperties::GetLayerLineStyle(int layer) const
{
    return InRange(layer) ? layers_[layer].style : 100;
}

int ktPlotProperties::GetLayerLineThickness(int layer) const
{
    return InRange(layer) ? layers_[layer].width : 2;
}

wxColour ktPlotProperties::GetLayerColour(int layer) const
{
    return InRange(layer) ? layers_[layer].colour : wxColour();
}

void ktPlotProperties::SetLayerColour(int layer, const wxColour& colour, int width, int style)
{
    if (!InRange(layer) || !colour.IsOk())
        return;
    layers_[layer] = ktPlotLayer{colour, width, style};
}

bool ktPlotProperties::operator==(const ktPlotProperties& other) const
{
    for (int i = 0; i < kLayerCount; ++i)
        if (layers_[i].colour != other.layers_[i].colour || layers_[i].width != other.layers_[i].width ||
            layers_[i].style != other.layers_[i].style)
            return false;
    return axesColour == other.axesColour && axesStyle == other.axesStyle && axesWidth == other.axesWidth &&
           axesTextColour == other.axesTextColour && axesFont == other.axesFont && title == other.title &&
           titleColour == other.titleColour && SameTitleFont(titleFont, other.titleFont);
}

ktTableProperties::ktTableProperties()
    : textColour(BlackInktPlotProperties()), font(DefaultDisplayFont()), titleColour(BlackInktPlotProperties())
{
}

bool ktTableProperties::operator==(const ktTableProperties& other) const
{
    return textColour == other.textColour && font == other.font &&
           horizontalAlignment == other.horizontalAlignment && verticalAlignment == other.verticalAlignment &&
           showLabels == other.showLabels && title == other.title && titleColour == other.titleColour &&
           SameTitleFont(titleFont, other.titleFont);
}
