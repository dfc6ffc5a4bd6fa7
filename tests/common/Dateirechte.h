#pragma once

// Root passes every permission check, so a test of refused access would prove nothing
// when it runs as root (as CI does). While this object lives, the calling thread gives up
// the capabilities that override file permissions and is held to the mode bits like any
// user; the destructor takes them back. For other users it changes nothing.
class DateirechteGelten
{
public:
    DateirechteGelten();
    ~DateirechteGelten();
    DateirechteGelten(const DateirechteGelten&) = delete;
    DateirechteGelten& operator=(const DateirechteGelten&) = delete;

    // False when the thread could not give up the capabilities it holds; a test of
    // refused access must then be skipped instead of passing for the wrong reason.
    bool wirksam() const { return wirksam_; }

private:
    bool wirksam_ = false;
    bool geaendert_ = false;
    unsigned effektivAlt_[2] = {};
};
