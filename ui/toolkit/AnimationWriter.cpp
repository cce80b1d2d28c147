#include "ui/toolkit/AnimationWriter.h"

#include "ui/toolkit/AnimationEncoder.h"

AnimationWriter::AnimationWriter(const wxString& path, int kind) : kind_(kind)
{
    if (kind == kImageSequence)
        encoder_ = std::make_unique<wxAnimationImageSequenceEncoder>(path);
    else if (kind == kAnimatedGif)
        encoder_ = std::make_unique<wxAnimationGIFEncoder>(path);
}

AnimationWriter::~AnimationWriter() = default;

void AnimationWriter::Close()
{
    encoder_.reset();
}

bool AnimationWriter::IsOk() const
{
    return encoder_ != nullptr && encoder_->IsOk();
}

void AnimationWriter::SetLoopCount(int count)
{
    if (kind_ == kAnimatedGif && encoder_ != nullptr)
        static_cast<wxAnimationGIFEncoder&>(*encoder_).SetLoopCount(count);
}

void AnimationWriter::SetFramesPerSecond(double framesPerSecond)
{
    if (encoder_ != nullptr)
        encoder_->SetFramesPerSecond(framesPerSecond);
}

double AnimationWriter::GetActualFramesPerSecond(double framesPerSecond) const
{
    return encoder_ != nullptr ? encoder_->GetActualFramesPerSecond(framesPerSecond) : framesPerSecond;
}

bool AnimationWriter::AddFrame(const wxImage& image)
{
    return encoder_ != nullptr && encoder_->AddFrame(image);
}
