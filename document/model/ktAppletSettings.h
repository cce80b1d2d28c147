#pragma once

// The settings of the interactive app exported from a document. The document holds one by
// value and saves it with the figure; the app export and the document file give it its
// fields.

#include "document/model/ktExportSettings.h"
#include "engine/geometry/NumericRegion.h"

#include <cstdint>

struct ktAppletSettings : ktExportSettings
{
    static constexpr std::uint32_t kDefaultCanvasSize = 350;

    // The canvas is scaled to the page when set, else kept at width by height pixels.
    bool autoScale = true;
    std::uint32_t width = kDefaultCanvasSize;
    std::uint32_t height = kDefaultCanvasSize;
    wxString title;
    wxString header;
    wxString footer;
    // The simulation controls the app offers: at all, a start and stop button, a speed
    // control.
    bool simWanted = false;
    bool simStartStop = false;
    bool simSpeed = false;
    wxFileName cssFile;
    wxFileName jsFile;
    // The world region the app shows and the region of its canvas. The export commands set
    // them from the view before every export; they are not saved with the document.
    s_region bounds;
    s_region canvasRegion;

    // Both regions become the world region.
    void SetBounds(const s_region& region)
    {
        bounds = region;
        canvasRegion = region;
    }
    void SetCanvasRegion(const s_region& region) { canvasRegion = region; }

    // The Java applet's class name, which also names its file (the class name + ".java"):
    // javac takes a public class only from the file of its name, so both come from here. The
    // app name with each character other than an ASCII letter, digit or "_" made "_", "App"
    // in front of a name that does not begin with a letter, and "_" after a word Java
    // reserves ("my app" gives my_app, "2D" App2D, "class" class_).
    wxString JavaClassName() const;
};
