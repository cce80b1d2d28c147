#pragma once

// The encoders behind the animation export: each takes the rendered frames one by one.
//
// wxAnimationGIFEncoder writes one animated GIF89a file through giflib. The file's header, screen
// descriptor and loop block come with the first frame; every frame then gets a graphic control
// block (its delay, left in place), an image descriptor at the top left with its own size, a local
// colour table from the octree quantizer (OctreeQuantizer.h) and giflib's LZW coding. The file is
// complete only when the encoder is destroyed, which writes the trailer byte 0x3B; an encoder
// destroyed without frames leaves that one byte. A frame larger than the first is still written
// at its own size, beyond the logical screen, as viewers accept.
//
// wxAnimationImageSequenceEncoder saves every frame as its own picture file beside the chosen
// path, numbered from 1 ("anim.png" gives "anim 0001.png", "anim 0002.png", ...).

#include <wx/string.h>

class wxImage;
struct GifFileType;

class wxAnimationEncoder
{
public:
    virtual ~wxAnimationEncoder() = default;
    virtual bool IsOk() const = 0;
    // The rate the encoder will really play for the requested one; does not change the encoder.
    virtual double GetActualFramesPerSecond(double framesPerSecond) const = 0;
    virtual void SetFramesPerSecond(double framesPerSecond) = 0;
    virtual bool AddFrame(const wxImage& image) = 0;
};

class wxAnimationGIFEncoder : public wxAnimationEncoder
{
public:
    // The delay in hundredths of a second when no rate is set, and the shortest one chosen:
    // viewers stretch shorter delays.
    static constexpr int kDefaultDelay = 6;
    // The longest delay the file's 16-bit field holds.
    static constexpr int kMaxDelay = 65535;

    // Creates or truncates the file (readable and writable by the user only); IsOk is false
    // when it cannot be created.
    explicit wxAnimationGIFEncoder(const wxString& path);
    ~wxAnimationGIFEncoder() override;
    wxAnimationGIFEncoder(const wxAnimationGIFEncoder&) = delete;
    wxAnimationGIFEncoder& operator=(const wxAnimationGIFEncoder&) = delete;

    bool IsOk() const override { return gif_ != nullptr; }
    double GetActualFramesPerSecond(double framesPerSecond) const override;
    void SetFramesPerSecond(double framesPerSecond) override { delay_ = DelayFor(framesPerSecond); }
    // True when giflib accepted every part of the frame. Frames wider or higher than 65535
    // pixels, which the file cannot describe, and empty images are refused.
    bool AddFrame(const wxImage& image) override;

    // 0 repeats without end. Takes effect only before the first frame.
    void SetLoopCount(int count) { loopCount_ = count; }

    // floor(100 / rate + 0.5) hundredths of a second; kDefaultDelay for results of 5 or less
    // and for rates of 0 or less, and at most kMaxDelay.
    static int DelayFor(double framesPerSecond);

private:
    bool WriteHeader(int width, int height);

    int delay_ = kDefaultDelay;
    int loopCount_ = 0;
    GifFileType* gif_ = nullptr;
    bool headerWritten_ = false;
};

class wxAnimationImageSequenceEncoder : public wxAnimationEncoder
{
public:
    explicit wxAnimationImageSequenceEncoder(const wxString& basePath) : basePath_(basePath) {}

    bool IsOk() const override { return true; }
    double GetActualFramesPerSecond(double framesPerSecond) const override { return framesPerSecond; }
    void SetFramesPerSecond(double) override {}
    // Saves the frame in the format its extension names; the number advances also when the
    // save fails.
    bool AddFrame(const wxImage& image) override;

private:
    int frameNumber_ = 1;
    wxString basePath_;
};
