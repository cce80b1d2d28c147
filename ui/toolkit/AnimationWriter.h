#pragma once

// What the animation export talks to: creates the encoder of the kind asked for on the chosen
// path and forwards to it. Closing (or destroying) the writer completes the file.

#include <wx/string.h>

#include <memory>

class wxAnimationEncoder;
class wxImage;

class AnimationWriter
{
public:
    enum Kind
    {
        kImageSequence = 1,
        kAnimatedGif = 2,
    };

    // Any other kind makes no encoder, and the writer is not ok.
    AnimationWriter(const wxString& path, int kind);
    ~AnimationWriter();
    AnimationWriter(const AnimationWriter&) = delete;
    AnimationWriter& operator=(const AnimationWriter&) = delete;

    void Close();
    bool IsOk() const;
    // Only an animated GIF loops (0: without end); call it before the first frame.
    void SetLoopCount(int count);
    void SetFramesPerSecond(double framesPerSecond);
    // The rate the file will really play; the requested one when there is no encoder.
    double GetActualFramesPerSecond(double framesPerSecond) const;
    bool AddFrame(const wxImage& image);

private:
    int kind_;
    std::unique_ptr<wxAnimationEncoder> encoder_;
};
