#pragma once

// The style records of the plot and table boxes, held whole by a display-property record and
// copied as a whole. Plain values: what the configuration keeps of them and nothing more.
// The plot box draws up to ten layers, each with its own line style, colour and width;
// layer numbers outside 0 to 9 are ignored by the setter and read as a new layer's style.

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <array>

// One of the ten layers of a plot: its pen's colour, width and style.
struct ktPlotLayer
{
    wxColour colour;
    int width = 1;
    int style = 100;
};

// The 10-point swiss font that styles text nobody styled; one shared instance, so copying it
// into a record costs no allocation.
const wxFont& DefaultDisplayFont();

class ktPlotProperties
{
public:
    static constexpr int kLayerCount = 10;

    ktPlotProperties();

    wxColour axesColour;
    int axesStyle = 100;
    int axesWidth = 1;
    wxColour axesTextColour;
    wxFont axesFont;
    // The plot's title over the axes; its font stays unset (not Ok) until someone chooses one,
    // and the plot then uses its own.
    wxString title;
    wxColour titleColour;
    wxFont titleFont;

    // A layer outside 0 to 9 reads as pen style 100, width 2 and an unset colour.
    int GetLayerLineStyle(int layer) const;
    int GetLayerLineThickness(int layer) const;
    wxColour GetLayerColour(int layer) const;
    void SetLayerColour(int layer, const wxColour& colour, int width, int style);

    bool operator==(const ktPlotProperties& other) const;

private:
    static bool InRange(int layer) { return layer >= 0 && layer < kLayerCount; }

    std::array<ktPlotLayer, kLayerCount> layers_;
};

class ktTableProperties
{
public:
    ktTableProperties();

    wxColour textColour;
    wxFont font;
    int horizontalAlignment = 0;
    int verticalAlignment = 0;
    bool showLabels = true;
    // The title over the grid; its font unset until chosen, as the plot's.
    wxString title;
    wxColour titleColour;
    wxFont titleFont;

    bool operator==(const ktTableProperties& other) const;
};
