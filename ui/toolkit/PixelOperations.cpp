// The four pixel operations of wxImageEx.h.
#include "ui/toolkit/wxImageEx.h"

#include <wx/colour.h>

namespace
{
bool HasPixels(const wxImage& image)
{
    return image.IsOk() && image.GetData() && image.GetWidth() > 0 && image.GetHeight() > 0;
}

std::size_t PixelCount(const wxImage& image)
{
    return static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
}

unsigned char Blend(unsigned char towards, unsigned char from, double alpha)
{
    return static_cast<unsigned char>(towards * alpha + from * (1 - alpha));
}
} // namespace

namespace
{
// Gives the image an alpha channel and hands every pixel (its three channels and its alpha)
// to visit; false, changing nothing, for an image without pixels.
template <class Visit>
bool VisitPixelsWithAlpha(wxImage& image, Visit visit)
{
    if (!HasPixels(image))
        return false;
    image.SetAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (std::size_t i = 0, n = PixelCount(image); i < n; ++i, rgb += 3)
        visit(rgb, alpha[i]);
    return true;
}
} // namespace

bool ColouriseByBrightness(wxImage& image, unsigned char red, unsigned char green, unsigned char blue,
                           unsigned char opacity)
{
    return VisitPixelsWithAlpha(image, [&](unsigned char* rgb, unsigned char& alpha) {
        const int brightness = (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100;
        alpha = static_cast<unsigned char>((255 - brightness) * opacity / 255);
        rgb[0] = red;
        rgb[1] = green;
        rgb[2] = blue;
    });
}

bool MakeColourTransparent(wxImage& image, unsigned char red, unsigned char green, unsigned char blue)
{
    return VisitPixelsWithAlpha(image, [&](unsigned char* rgb, unsigned char& alpha) {
        if (rgb[0] == red && rgb[1] == green && rgb[2] == blue)
        {
            alpha = wxALPHA_TRANSPARENT;
            rgb[0] = rgb[1] = rgb[2] = 0;
        }
        else
        {
            alpha = wxALPHA_OPAQUE;
        }
    });
}

bool FadeTowardsColour(wxImage& image, unsigned char opacity, const wxColour& colour)
{
    if (!HasPixels(image))
        return false;
    const double alpha = opacity / 255.0;
    const unsigned char target[3] = {colour.Red(), colour.Green(), colour.Blue()};
    unsigned char* rgb = image.GetData();
    for (std::size_t i = 0, n = PixelCount(image) * 3; i < n; ++i)
        rgb[i] = Blend(rgb[i], target[i % 3], alpha);
    return true;
}

wxColour MixColours(unsigned char opacity, const wxColour& foreground, const wxColour& background)
{
    const double alpha = opacity / 255.0;
    return wxColour(Blend(foreground.Red(), background.Red(), alpha), Blend(foreground.Green(), background.Green(), alpha),
                    Blend(foreground.Blue(), background.Blue(), alpha), wxALPHA_OPAQUE);
}
